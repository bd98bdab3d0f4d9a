#!/usr/bin/env bash
# The monkey run: random presses, sticks, taps and waits through the automation driver for
# MINUTES of simulated time (default 60), checking that the driver always answers and that Home
# is reachable every simulated minute. PRESET (default release) picks the build; SEEDS (default
# "1") runs several monkeys one after another.
#   scripts/monkey.sh 60
#   PRESET=asan SEEDS="1 2 3" scripts/monkey.sh 10
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
minutes="${1:-60}"
preset="${PRESET:-release}"
tests="$here/../build/$preset/tests/reliability_tests"
[ -x "$tests" ] || bash "$here/build.sh" "$preset"
for seed in ${SEEDS:-1}; do
  echo "monkey: seed $seed, $minutes simulated minutes ($preset)"
  MONKEY_MINUTES="$minutes" MONKEY_SEED="$seed" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$tests" --gtest_filter='Monkey.*' --gtest_brief=1
done
