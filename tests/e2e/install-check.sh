#!/usr/bin/env bash
# Installs the build tree under a scratch prefix and plays the installed game
# from another folder: it must find the installed content, not the sources.
set -euo pipefail
build="$1"
libdir="$2"
with_display="$(cd "$(dirname "$0")/../engine/app/window" && pwd)/with-display.sh"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/spellpath share/spellpath/content/project.json share/spellpath/content/scenes/startup.scene.json \
            share/applications/spellpath.desktop share/icons/hicolor/256x256/apps/spellpath.png \
            "$libdir/spellpath/spellpath-window.so"; do
  [[ -f "$prefix/$file" ]] || { echo "not installed: $file"; exit 1; }
done
cd /
"$prefix/bin/spellpath" --version | grep -Eq '^spellpath [0-9]+\.[0-9]+\.[0-9]+$'
export XDG_DATA_HOME="$prefix/data"
"$prefix/bin/spellpath" --headless --frames 5 --prefs "$prefix/prefs.json" --report | grep -q '"frames":5'
# A window: the installed game finds its installed window module.
"$with_display" "$prefix/bin/spellpath" --frames 3 --size 135x240 --prefs "$prefix/prefs.json" \
    --screenshot "$prefix/shot.png" --screenshot-frame 2 2>"$prefix/err" || { cat "$prefix/err"; exit 1; }
[[ -s "$prefix/shot.png" ]] || { echo "the installed game drew no window"; cat "$prefix/err"; exit 1; }
# Without its start-up scene the installed content fails: the sources were not used instead.
rm "$prefix/share/spellpath/content/scenes/startup.scene.json"
if "$prefix/bin/spellpath" --headless --frames 5 --prefs "$prefix/prefs.json" 2>"$prefix/err"; then
  echo "the installed game did not read the installed content"; exit 1
fi
grep -q "scenes/startup.scene.json: missing file" "$prefix/err"
echo "installed and ran from /"
