#!/usr/bin/env python3
"""Whole-process measurements of the game beside a floor program of our own, in one run.

Run under an X server (the script starts itself under xvfb-run when $DISPLAY is unset):

    python3 bench/whole_process.py [BUILD_DIR] [--game BIN] [--also BIN] [--quick]

BUILD_DIR (default build/release) holds partygame, bench/floor_program and
bench/first_present_shim.so. --also measures a second game binary in the same run (an older
build, for a before/after table). Prints one table of figures and the ratio to the floor.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

# Every mini-game, as the game names them.
GAMES = ["GhostAttack", "TruckPuller", "Soccer", "Shockwave", "StickBall", "ColorSwitch", "NinjaWarrior",
         "ChickenCatch", "Alive", "Dynamite", "Run", "Faster", "BankRobbery", "CaptureFlag", "PaintBall",
         "SnowBall", "MyGold", "RacingBoiz", "SlamDunk", "Warzone"]


def first_frame(cmd, shim, env_extra, runs):
    """Seconds from starting the process to its first SDL_RenderPresent, one per run."""
    times = []
    for _ in range(runs):
        with tempfile.NamedTemporaryFile(delete=False) as mark:
            path = mark.name
        env = dict(os.environ, LD_PRELOAD=shim, FIRST_PRESENT_FILE=path, FIRST_PRESENT_EXIT="1", **env_extra)
        start = time.time()
        subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
        with open(path) as f:
            text = f.read().strip()
        os.unlink(path)
        if text:
            times.append(float(text) - start)
    return times


def proc_cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / ticks  # utime + stime, every thread


def peak_rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def window_span(cmd, env_extra, warmup, span):
    """CPU of the process over `span` seconds after `warmup`, as % of one core, and its peak memory."""
    env = dict(os.environ, **env_extra)
    p = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(warmup)
        if p.poll() is not None:
            return float("nan"), float("nan")
        c0, t0 = proc_cpu_seconds(p.pid), time.time()
        time.sleep(span)
        if p.poll() is not None:
            return float("nan"), float("nan")
        c1, t1 = proc_cpu_seconds(p.pid), time.time()
        peak = peak_rss_mb(p.pid)
        return 100.0 * (c1 - c0) / (t1 - t0), peak
    finally:
        p.kill()
        p.wait()


def simulate_speed(game_bin, game, seed):
    """Game seconds per wall second of a whole headless --simulate process."""
    start = time.time()
    out = subprocess.run([game_bin, "--simulate", game, "--people", "0", "--seed", str(seed)],
                         capture_output=True, text=True, timeout=600)
    wall = time.time() - start
    m = re.search(r"seconds=([0-9.]+)", out.stdout)
    return float(m.group(1)) / wall if m else float("nan")


def spread(values, fmt="{:.2f}"):
    values = [v for v in values if v == v]
    if not values:
        return "-"
    lo, hi = min(values), max(values)
    return fmt.format(lo) if lo == hi else (fmt + "-" + fmt).format(lo, hi)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build", nargs="?", default="build/release")
    ap.add_argument("--game", help="the game binary (default BUILD/partygame)")
    ap.add_argument("--also", help="a second game binary measured in the same run")
    ap.add_argument("--quick", action="store_true", help="fewer runs and shorter spans")
    a = ap.parse_args()
    if not os.environ.get("DISPLAY"):
        if not shutil.which("xvfb-run"):
            sys.exit("Needs an X server or xvfb-run")
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1920x1080x24", sys.executable] + sys.argv)

    build = os.path.abspath(a.build)
    floor = os.path.join(build, "bench", "floor_program")
    shim = os.path.join(build, "bench", "first_present_shim.so")
    bins = {"game": a.game or os.path.join(build, "partygame")}
    if a.also:
        bins["also"] = a.also
    runs, span, warmup = (3, 4.0, 2.0) if a.quick else (7, 10.0, 3.0)
    profile = tempfile.mkdtemp(prefix="partygame-bench-")
    rows = []

    for label, env in [("default renderer", {}), ("software renderer", {"SDL_RENDER_DRIVER": "software"})]:
        # The programs take turns, start by start, so a busy moment of the machine falls on all
        # of them alike.
        f, g = [], {name: [] for name in bins}
        for _ in range(2 * runs):
            f += first_frame([floor], shim, env, 1)
            for name, b in bins.items():
                g[name] += first_frame([b, "--data-dir", profile], shim, env, 1)
        row = [f"Start to first frame, {label} (s)", spread(f)]
        for name in bins:
            row += [spread(g[name]),
                    "{:.1f} x".format(statistics.median(g[name]) / statistics.median(f)) if f and g[name] else "-"]
        rows.append(row)

    fcpu, fmem = window_span([floor, "--frames", "1000000"], {}, warmup, span)
    cpu_row = ["CPU of a 4-computer Soccer match in a window (% of one core)", "{:.0f}".format(fcpu)]
    mem_match = ["Peak memory, window match (MB)", "{:.0f}".format(fmem)]
    mem_home = ["Peak memory, Home in a window (MB)", "{:.0f}".format(fmem)]
    for name, b in bins.items():
        cpu, mem = window_span([b, "--simulate", "Soccer", "--people", "0", "--window", "--seed", "5",
                                "--data-dir", profile], {}, warmup, span)
        cpu_row += ["{:.0f}".format(cpu), "{:.1f} x".format(cpu / fcpu)]
        mem_match += ["{:.0f}".format(mem), "+{:.0f} MB".format(mem - fmem)]
        _, home = window_span([b, "--data-dir", profile], {}, warmup, 1.0)
        mem_home += ["{:.0f}".format(home), "+{:.0f} MB".format(home - fmem)]
    rows += [cpu_row, mem_home, mem_match]

    for game in GAMES:
        row = [f"--simulate {game}, whole process (game s per wall s)", "-"]
        for name, b in bins.items():
            speeds = [simulate_speed(b, game, seed) for seed in range(1, 4 if a.quick else 6)]
            row += [spread(speeds, "{:.0f}"), ""]
        rows.append(row)

    shutil.rmtree(profile, ignore_errors=True)
    head = ["What", "Floor"]
    for name in bins:
        head += [name, "ratio"]
    print("| " + " | ".join(head) + " |")
    print("|" + "---|" * len(head))
    for r in rows:
        print("| " + " | ".join(r) + " |")


if __name__ == "__main__":
    main()
