#!/usr/bin/env bash
# Checks the installed game, as CI does: installs the release build into a scratch root
# (DESTDIR), runs it from there with no help from the source tree, validates the desktop entry and
# the AppStream file, then builds the Debian package and runs the game unpacked from it too.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$here/.."
bash "$here/setup.sh"
bash "$here/build.sh" release
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
unset PARTYGAME_CONTENT_DIR

# Runs the game at prefix $1 from a folder outside the tree; every warning about a missing file
# fails the check.
run_installed() {
  local bin="$1/usr/bin/partygame" log="$scratch/run.log"
  ( cd "$scratch" && "$bin" --version )
  ( cd "$scratch" && "$bin" --headless --frames 60 --data-dir "$scratch/profile" ) >"$log" 2>&1 || { cat "$log"; exit 1; }
  ( cd "$scratch" && "$bin" --screenshot "$scratch/home.png" --width 640 --height 360 ) >>"$log" 2>&1 || { cat "$log"; exit 1; }
  if grep -i "missing\|damaged" "$log"; then
    echo "the installed game misses files" >&2
    exit 1
  fi
  test -s "$scratch/home.png"
  local status=0
  PARTYGAME_CONTENT_DIR="$scratch/nowhere" "$bin" --headless --frames 1 2>"$log" || status=$?
  if [ "$status" -ne 66 ] || ! grep -q "nowhere" "$log"; then
    echo "a missing content folder gave status $status: $(cat "$log")" >&2
    exit 1
  fi
}

DESTDIR="$scratch/stage" cmake --install "$root/build/release" --prefix /usr >/dev/null
stage="$scratch/stage/usr"
for f in bin/partygame share/partygame/configs.json share/partygame/fonts/DejaVuSans.ttf \
         share/icons/hicolor/scalable/apps/partygame.svg share/man/man6/partygame.6.gz \
         share/bash-completion/completions/partygame; do
  test -f "$stage/$f" || { echo "not installed: $f" >&2; exit 1; }
done
for s in 16 22 24 32 48 64 128 256 512; do
  file "$stage/share/icons/hicolor/${s}x${s}/apps/partygame.png" | grep -q "PNG image data, $s x $s" \
    || { echo "icon $s x $s is wrong" >&2; exit 1; }
done
desktop-file-validate "$stage"/share/applications/*.desktop
appstreamcli validate --no-net "$stage"/share/metainfo/*.metainfo.xml
run_installed "$scratch/stage"

# The package: its dependencies come from the binary, and its files alone run the game.
deb="$(bash "$here/package.sh" | tail -n 1)"
dpkg-deb --field "$deb" Depends | grep -q libsdl2 || { echo "the package depends on no SDL" >&2; exit 1; }
rm -rf "$scratch/stage"
dpkg-deb -x "$deb" "$scratch/unpacked"
run_installed "$scratch/unpacked"
echo "install check passed: $(basename "$deb")"
