#!/bin/sh
# Runs a command with an X display: the current one, else a fresh Xvfb. The
# server number starts at a random point so parallel runs do not race for one.
# Under the address sanitizer, leak checks are off here: the GL driver and the
# desktop bus that a window brings in keep allocations to the end of the
# process, and the driver is unloaded by then, so its leaks cannot be told
# apart from ours. Settings given in ASAN_OPTIONS still win.
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
if [ -n "$DISPLAY" ] || ! command -v xvfb-run >/dev/null 2>&1; then
    exec "$@"
fi
exec xvfb-run -a -n "$((100 + $(od -An -N2 -tu2 /dev/urandom) % 5000))" -s "-screen 0 1280x1024x24" "$@"
