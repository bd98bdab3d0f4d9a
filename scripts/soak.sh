#!/usr/bin/env bash
# Soak: plays many spectator matches of every mini-game of this build, on every map, with every
# seat the computer's and with one to four idle people, under the sanitizer build, spread over the
# machine's cores. Reports crashes, sanitizer reports, matches that never end, and the memory of
# the first and the last matches.
#   scripts/soak.sh            500 matches
#   scripts/soak.sh 40         a short one
# SOAK_ALLOW_UNENDED="GameA GameB": games whose unended matches are reported but do not fail the
# run (a known open fault being fixed elsewhere).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$here/.."
matches="${1:-500}"
jobs="${SOAK_JOBS:-$(nproc)}"
game="$root/build/asan/partygame"
if [ ! -x "$game" ]; then
  bash "$here/build.sh" asan
fi
out="$root/build/soak"
rm -rf "$out"
mkdir -p "$out/runs"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:exitcode=66" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=66"

# Every game of the catalogue that this build plays, with its map count (0: a single arena).
plan="$out/plan.txt"
: >"$plan"
while read -r name maps; do
  set +e
  "$game" --simulate "$name" --seed 1 --people 0 >/dev/null 2>"$out/probe.err"
  rc=$?
  set -e
  [ "$rc" -eq 2 ] && continue  # not part of this build yet
  [ "$maps" -lt 1 ] && maps=1
  echo "$name $maps" >>"$plan"
done < <(python3 -c '
import json,sys
for g in json.load(open(sys.argv[1]))["gameDataItems"]:
    print(g["gameState"], g.get("mapCount", 0))' "$root/content/game_data.json")
if [ ! -s "$plan" ]; then
  echo "soak: no mini-game is built"
  exit 1
fi

# Matches round-robin over game, map, people (0 = all computer, 1-4 idle people) and seed.
mapfile -t games <"$plan"
list="$out/matches.txt"
: >"$list"
i=0
while [ "$i" -lt "$matches" ]; do
  for g in "${games[@]}"; do
    read -r name maps <<<"$g"
    map=$(( (i / ${#games[@]}) % maps + 1 ))
    people=$(( (i / ${#games[@]}) % 5 ))
    seed=$(( 1000 + i ))
    echo "$i $name $map $people $seed" >>"$list"
    i=$((i + 1))
    [ "$i" -ge "$matches" ] && break
  done
done

run_one() {
  local n="$1" name="$2" map="$3" people="$4" seed="$5"
  local base="$OUT/runs/$n"
  set +e
  /usr/bin/time -f "%M" -o "$base.mem" "$GAME" --simulate "$name" --map "$map" --people "$people" --seed "$seed" \
    >"$base.out" 2>"$base.err"
  echo $? >"$base.rc"
  echo "$name map=$map people=$people seed=$seed" >"$base.what"
}
export -f run_one
export OUT="$out" GAME="$game"
start=$(date +%s)
xargs -P "$jobs" -L 1 bash -c 'run_one "$@"' _ <"$list"
elapsed=$(( $(date +%s) - start ))

crashes=0 sanitizer=0 unended=0 unendedAllowed=0 ended=0
for rcFile in "$out"/runs/*.rc; do
  base="${rcFile%.rc}"
  rc=$(cat "$rcFile")
  what=$(cat "$base.what")
  if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$base.err"; then
    sanitizer=$((sanitizer + 1))
    echo "SANITIZER REPORT: $what ($base.err)"
  elif [ "$rc" -eq 0 ]; then
    ended=$((ended + 1))
  elif [ "$rc" -eq 1 ]; then
    name=${what%% *}
    if [[ " ${SOAK_ALLOW_UNENDED:-} " == *" $name "* ]]; then
      unendedAllowed=$((unendedAllowed + 1))
    else
      unended=$((unended + 1))
      echo "NEVER ENDED: $what"
    fi
  else
    crashes=$((crashes + 1))
    echo "CRASH (exit $rc): $what ($base.err)"
  fi
done
# Peak memory of the first and the last tenth of the matches (by their order in the plan).
mem() { sort -n | awk '{ s += $1; n++ } END { if (n) printf "%d", s / n / 1024; else printf "?" }'; }
tenth=$(( matches / 10 > 0 ? matches / 10 : 1 ))
memStart=$(for n in $(seq 0 $((tenth - 1))); do tail -1 "$out/runs/$n.mem" 2>/dev/null; done | mem)
memEnd=$(for n in $(seq $((matches - tenth)) $((matches - 1))); do tail -1 "$out/runs/$n.mem" 2>/dev/null; done | mem)
echo "soak: $matches matches of $(tr '\n' ',' <"$plan" | sed 's/ / maps=/g; s/,$//') on $jobs cores in ${elapsed}s"
echo "soak: $ended ended, $crashes crashes, $sanitizer sanitizer reports, $unended never ended" \
  "(plus $unendedAllowed allowed by SOAK_ALLOW_UNENDED), peak memory ${memStart} MiB at the start, ${memEnd} MiB at the end"
echo "soak: $((ended + unendedAllowed)) passed, $((crashes + sanitizer + unended)) failed"
[ $((crashes + sanitizer + unended)) -eq 0 ]
