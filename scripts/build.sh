#!/usr/bin/env bash
# Configures and builds one preset (default: release).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
preset="${1:-release}"
# PARTY_UNITY=ON (as CI sets it) compiles in batches: a faster clean build, slower rebuilds.
cmake --preset "$preset" -DPARTY_UNITY="${PARTY_UNITY:-OFF}" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
