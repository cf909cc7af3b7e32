#!/bin/sh
# Runs a command with an X display: the current one, else a fresh Xvfb. The
# server number starts at a random point so parallel runs do not race for one.
if [ -n "$DISPLAY" ] || ! command -v xvfb-run >/dev/null 2>&1; then
    exec "$@"
fi
exec xvfb-run -a -n "$((100 + $(od -An -N2 -tu2 /dev/urandom) % 5000))" -s "-screen 0 1280x1024x24" "$@"
