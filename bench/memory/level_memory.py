#!/usr/bin/env python3
"""Peak resident memory of a headless run of every level of the loop.

Each level runs in its own process, from a fresh preference store, with the
autoplayer for --frames frames (40 s: the level, its win or fail screen and
the start of what follows); the table gives the child's peak resident set
(getrusage: ru_maxrss) against the aim.

  python3 bench/memory/level_memory.py [--binary build/release/app/spellpath] [--frames 2400]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
AIM_MIB = 64


def level_names(content):
    with open(os.path.join(content, "templates/progression/level-loop.json")) as f:
        loop = json.load(f)
    for component in loop["object"]["components"]:
        if "_levelsName" in component:
            return component["_levelsName"]
    return []


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=os.path.join(ROOT, "build/release/app/spellpath"))
    parser.add_argument("--content", default=os.path.join(ROOT, "content"))
    parser.add_argument("--frames", type=int, default=2400)
    options = parser.parse_args()

    print(f"{'level':10} {'peak MiB':>9} {'aim':>5}  {'frames':>6}  outcome")
    worst = 0.0
    for level in level_names(options.content):
        with tempfile.TemporaryDirectory() as scratch:
            arguments = [options.binary, "--headless", "--bot", "--report", "--content", options.content,
                         "--scene", level, "--frames", str(options.frames),
                         "--prefs", os.path.join(scratch, "prefs.json")]
            child = subprocess.Popen(arguments, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
            out = child.stdout.read()
            _, status, usage = os.wait4(child.pid, 0)
        if status != 0:
            print(f"{level:10} the run failed (status {status})")
            return 1
        report = json.loads([line for line in out.splitlines() if line.startswith("{")][-1])
        peak = usage.ru_maxrss / 1024  # KiB on Linux
        worst = max(worst, peak)
        outcome = f"won {report.get('levelsWon', 0)}, lost {report.get('levelsFailed', 0)}"
        print(f"{level:10} {peak:9.1f} {AIM_MIB:5}  {report['frames']:6}  {outcome}")
    print(f"worst {worst:.1f} MiB against {AIM_MIB} MiB: {'met' if worst <= AIM_MIB else 'MISSED'}")
    return 0 if worst <= AIM_MIB else 1


if __name__ == "__main__":
    sys.exit(main())
