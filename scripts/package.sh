#!/usr/bin/env bash
# Builds the Debian package from the release build: build/release/partygame_<version>_<arch>.deb.
# Install it with `sudo apt install ./build/release/partygame_*.deb`.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
bash "$here/setup.sh"
bash "$here/build.sh" release
cd "$here/../build/release"
rm -f partygame_*.deb
cpack -G DEB >/dev/null
ls "$PWD"/partygame_*.deb
