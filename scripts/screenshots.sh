#!/usr/bin/env bash
# Takes the AppStream screenshots from the game itself into packaging/screenshots/ (1280 x 720,
# on a fresh profile). They are published on the game's web site, where the metainfo points.
# The game writes uncompressed PNGs; they are recompressed here to keep the repository small.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
bash "$here/build.sh" release
game="$here/../build/release/partygame"
out="$here/../packaging/screenshots"
mkdir -p "$out"
shot() {
  local name="$1"; shift
  "$game" --screenshot "$out/$name.png" --width 1280 --height 720 --seed 7 "$@" >/dev/null
}
shot home --screen Home
shot choose-game --screen ChooseGame
shot ghost-attack --game GhostAttack --map 1 --after 4
shot players --preview players
python3 - "$out"/*.png <<'PY'
import struct, sys, zlib
for path in sys.argv[1:]:
    data = open(path, 'rb').read()
    chunks, i = [], 8
    while i < len(data):
        n = struct.unpack('>I', data[i:i + 4])[0]
        chunks.append((data[i + 4:i + 8], data[i + 8:i + 8 + n]))
        i += 12 + n
    pixels = zlib.decompress(b''.join(d for t, d in chunks if t == b'IDAT'))
    def chunk(t, d):
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    out = b'\x89PNG\r\n\x1a\n' + b''.join(chunk(t, d) for t, d in chunks if t not in (b'IDAT', b'IEND'))
    out += chunk(b'IDAT', zlib.compress(pixels, 9)) + chunk(b'IEND', b'')
    open(path, 'wb').write(out)
PY
ls -l "$out"
