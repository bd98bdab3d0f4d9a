#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite of one preset (default: release).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
preset="${1:-release}"
bash "$here/setup.sh"
bash "$here/build.sh" "$preset"
cd "$here/.."
ctest --preset "$preset" -j "$(nproc)"
