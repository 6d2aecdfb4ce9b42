#!/usr/bin/python3
"""Timing of peers that run in Python, for the tools/bench_<topic>.py scripts.

Each script times a peer library on the work of one bench/<topic>_bench.cpp and writes its figures
with write_results() to bench/results/<topic>.json, in the form of a Google Benchmark JSON file:
rows named "<case>/<peer>" with real_time and cpu_time in the time unit of the zel rows of the same
cases. tools/perf_report.py merges every such file beside bench/results/latest.json, and
`make bench` runs every tools/bench_*.py before regenerating docs/performance.md, so a new peer
only needs a new script.

A row's time is the median over REPEATS runs of the mean time per call, each run calling the
function as often as timeit's autorange finds for at least 0.2 s (like a Google Benchmark row,
which reports the mean over the iterations of its run).
"""
import datetime
import json
import os
import platform
import statistics
import sys
import time
import timeit

REPEATS = 5
UNIT_SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def time_call(fn):
    """The median over REPEATS runs of the mean wall-clock and CPU seconds per call of fn()."""
    timer = timeit.Timer(fn)
    number, _ = timer.autorange()
    walls, cpus = [], []
    for _ in range(REPEATS):
        cpu0 = time.process_time()
        wall = timer.timeit(number)
        cpus.append((time.process_time() - cpu0) / number)
        walls.append(wall / number)
    return statistics.median(walls), statistics.median(cpus), number


def results_path(topic):
    """bench/results/<topic>.json of the repository this script lives in."""
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    return os.path.join(root, "bench", "results", topic + ".json")


def write_results(topic, peer, version, cases, unit):
    """Times every function of cases ({"<case>": fn}) and writes the rows "<case>/<peer>" in
    unit ("ns", "us", "ms" or "s") to bench/results/<topic>.json. version names the peer's
    version on the performance page. Returns the path written."""
    scale = UNIT_SECONDS[unit]
    rows = []
    for case, fn in cases.items():
        wall, cpu, number = time_call(fn)
        rows.append({
            "name": f"{case}/{peer}",
            "run_type": "iteration",
            "iterations": number,
            "real_time": wall / scale,
            "cpu_time": cpu / scale,
            "time_unit": unit,
        })
        print(f"{case}/{peer:<12} {wall / scale:10.3f} {unit}", flush=True)
    report = {
        "context": {
            "date": datetime.datetime.now(datetime.timezone.utc).isoformat(timespec="seconds"),
            "peer": peer,
            "peer_version": version,
            "python": platform.python_version(),
            "script": os.path.relpath(os.path.abspath(sys.argv[0]),
                                      os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
        },
        "benchmarks": rows,
    }
    path = results_path(topic)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(report, f, indent=2)
        f.write("\n")
    return path
