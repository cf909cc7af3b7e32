#!/usr/bin/env python3
"""Prints ns per operation and each baseline's time over OrderableEvent's from
a bench_framework JSON report (medians when the run had repetitions).

    bench_framework --benchmark_enable_random_interleaving=true \
        --benchmark_repetitions=12 --benchmark_out=events.json --benchmark_out_format=json
    bench/framework/ratios.py events.json
"""
import json
import re
import sys
from collections import defaultdict

OURS = "Orderable"
AIMS = {"Signals2": ">= 4", "SigcMap": ">= 2", "NaiveMap": ">= 0.67 (ours within 1.5x)"}


def main(path):
    runs = json.load(open(path))["benchmarks"]
    medians = [r for r in runs if r.get("aggregate_name") == "median"]
    rows = medians or [r for r in runs if r.get("run_type") != "aggregate"]
    table = defaultdict(dict)
    for r in rows:
        m = re.match(r"(\w+)<(\w+)>(/\d+)?", r["run_name"] if medians else r["name"])
        case = m.group(1) + (m.group(3) or "")
        table[case][m.group(2)] = (r["real_time"], r.get("allocs/op", float("nan")))
    impls = [OURS] + sorted({i for c in table.values() for i in c} - {OURS})
    print(f"{'case':<24}" + "".join(f"{i + ' ns':>16}" for i in impls) + "".join(f"{i + '/ours':>16}" for i in impls[1:]))
    def order(case):
        name, _, count = case.partition("/")
        return name, int(count or 0)

    for case in sorted(table, key=order):
        cells = table[case]
        ours = cells[OURS][0]
        line = f"{case:<24}" + "".join(f"{cells[i][0]:>11.2f} ({cells[i][1]:.0f})" for i in impls)
        line += "".join(f"{cells[i][0] / ours:>16.2f}" for i in impls[1:])
        print(line)
    print("(n) = heap allocations per operation; aims for baseline/ours:", AIMS)


if __name__ == "__main__":
    main(sys.argv[1])
