#!/usr/bin/env python3
"""Plays one quick game of Ghost Attack through the automation driver, from the home screen to
the result, and back home. Standard library only.

    tools/play_ghost_attack.py [--game PATH/TO/partygame] [--seed N] [--data-dir DIR]

Exits 0 when the result came and the coins it promised were credited, 1 otherwise. Without
--data-dir a fresh temporary profile is used, so a run never touches your own.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile


class Driver:
    """One running `partygame --automation`: a command in, an answer out."""

    def __init__(self, exe, seed, data_dir):
        self.proc = subprocess.Popen(
            [exe, "--automation", "--seed", str(seed), "--data-dir", data_dir],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def send(self, **command):
        self.proc.stdin.write(json.dumps(command) + "\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            raise RuntimeError("the game closed its output")
        return json.loads(line)

    def ask(self, **command):
        answer = self.send(**command)
        if not answer.get("ok"):
            raise RuntimeError(f"{command} failed: {answer.get('error')}")
        return answer

    def state(self):
        return self.ask(cmd="state")

    def click(self, widget):
        self.ask(cmd="click", widget=widget)
        # Let the page that opens settle for a frame.
        self.ask(cmd="step", seconds=1 / 60)
        return self.state()

    def close(self):
        try:
            self.send(cmd="quit")
        except (RuntimeError, BrokenPipeError):
            pass
        self.proc.stdin.close()
        self.proc.wait(timeout=30)


def find_game(explicit):
    if explicit:
        return explicit
    here = os.path.dirname(os.path.abspath(__file__))
    for folder in ("build", "build/debug", "build/release"):
        candidate = os.path.join(here, "..", folder, "partygame")
        if os.path.exists(candidate):
            return candidate
    return shutil.which("partygame") or "partygame"


def play(driver):
    s = driver.state()
    # A daily reward (or any popup) may greet a launch: close it the way a person would.
    for _ in range(5):
        if s["screen"] == "Home" and s["popup"] is None:
            break
        closers = [b for b in s["buttons"] if b in ("claimBtn", "closeBtn", "close", "back", "exitBtn")]
        if not closers:
            break
        s = driver.click(closers[0])
        # Let the popup's closing animation end.
        driver.ask(cmd="step", seconds=1)
        s = driver.state()
    if s["screen"] != "Home":
        raise RuntimeError(f"expected the home screen, got {s['screen']}")
    coins_before = s["profile"]["Coin"]
    print(f"home: {coins_before} coins", file=sys.stderr)

    for widget, page in (("quickmatchBtn", "ChooseGame"), ("GameItem:GhostAttack", "NumberPlayer"),
                         ("ChooseNumberPlayer:One", "ChooseMap"), ("MapItem:1", "GamePlay")):
        s = driver.click(widget)
        if s["screen"] != page:
            raise RuntimeError(f"after {widget} expected {page}, got {s['screen']}")
    print("playing Ghost Attack", file=sys.stderr)

    # Seat 0 is ours: walk a slow circle and keep tapping; the computer plays the other seats.
    directions = [(1, 0), (0.7, 0.7), (0, 1), (-0.7, 0.7), (-1, 0), (-0.7, -0.7), (0, -1), (0.7, -0.7)]
    for second in range(600):
        s = driver.state()
        if s["playState"] == "Win" and s["lastResult"] and s["popup"] == "QuickGameEnd":
            break
        x, y = directions[second % len(directions)]
        driver.ask(cmd="stick", seat=0, x=x, y=y)
        driver.ask(cmd="tab", seat=0, down=True)
        driver.ask(cmd="step", seconds=0.5)
        driver.ask(cmd="tab", seat=0, down=False)
        driver.ask(cmd="step", seconds=0.5)
    else:
        raise RuntimeError("no result after ten minutes of play")
    driver.ask(cmd="stick", seat=0, x=0, y=0)
    result = s["lastResult"]
    print(f"result: scores {result['scores']} ranking {result['ranking']} coins {result['coins']}",
          file=sys.stderr)

    s = driver.click("home")
    driver.ask(cmd="step", seconds=1)
    s = driver.state()
    if s["screen"] != "Home":
        raise RuntimeError(f"expected the home screen after the result, got {s['screen']}")
    credited = s["profile"]["Coin"] - coins_before
    if credited != result["coins"]:
        raise RuntimeError(f"{result['coins']} coins promised, {credited} credited")
    print(f"back home: {s['profile']['Coin']} coins (+{credited})", file=sys.stderr)
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", help="the partygame program (default: build/partygame, then PATH)")
    parser.add_argument("--seed", type=int, default=3)
    parser.add_argument("--data-dir", help="the profile folder (default: a fresh temporary one)")
    args = parser.parse_args()

    scratch = None if args.data_dir else tempfile.mkdtemp(prefix="partygame-client-")
    driver = Driver(find_game(args.game), args.seed, args.data_dir or scratch)
    try:
        result = play(driver)
    except (RuntimeError, KeyError, ValueError) as error:
        print(f"FAILED: {error}", file=sys.stderr)
        return 1
    finally:
        driver.close()
        if scratch:
            shutil.rmtree(scratch, ignore_errors=True)
    print(json.dumps(result))
    return 0


if __name__ == "__main__":
    sys.exit(main())
