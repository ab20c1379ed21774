#!/usr/bin/env python3
"""Prints one table of the benchmarks' figures beside their goals.

Usage: table.py GOALS RESULTS_FOLDER
RESULTS_FOLDER holds one Google Benchmark JSON file a program (NAME.json).
The ratio is figure / goal for a time and goal / figure for a rate, so that a
ratio of 1 or less is a goal met whatever the unit. A goal in the unit "x"
is a multiple of a reference measured in the same run, named by the two
columns that follow the unit (program and benchmark): the figure is the
benchmark's time over the reference's, a ceiling, or for two rates the
benchmark's rate over the reference's, a floor. Such goals hold on any
machine. Benchmarks without a goal are listed after the table with their
figure alone.
"""
import json
import os
import sys

TIME_UNITS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}  # to milliseconds


def load_results(folder):
    results = {}
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        program = name[:-5]
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            try:
                data = json.load(f)
            except json.JSONDecodeError:
                continue
        for run in data.get("benchmarks", []):
            if run.get("run_type") == "aggregate":
                continue
            results[(program, run["name"])] = run
    return results


def figure(run, unit):
    """The run's figure in the goal's unit."""
    if unit in ("ms", "us"):
        ms = run["real_time"] * TIME_UNITS[run.get("time_unit", "ns")]
        return ms if unit == "ms" else ms * 1e3
    if unit == "MB/s":
        return run.get("bytes_per_second", 0.0) / 1e6
    if unit == "M/s":
        return run.get("items_per_second", 0.0) / 1e6
    raise ValueError("unknown unit " + unit)


def shown(run):
    if "bytes_per_second" in run:
        return "%.1f MB/s" % (run["bytes_per_second"] / 1e6)
    if "items_per_second" in run:
        return "%.2f M/s" % (run["items_per_second"] / 1e6)
    return "%.4g %s" % (run["real_time"], run.get("time_unit", "ns"))


def table_row(what, run, reference, goal, unit):
    """One line of the table: the figure, its goal, their ratio."""
    if unit == "x":
        is_rate = "bytes_per_second" in run and "bytes_per_second" in reference
        if is_rate:
            value = run["bytes_per_second"] / reference["bytes_per_second"]
        else:
            value = figure(run, "ms") / figure(reference, "ms")
    else:
        is_rate = unit.endswith("/s")
        value = figure(run, unit)
    ratio = goal / value if is_rate else value / goal
    met = "met" if ratio <= 1.0 else "MISSED"
    return (what, "%.4g %s" % (value, unit), "%s %g %s" % (">=" if is_rate else "<=", goal, unit), "%.2f" % ratio,
            met)


def main():
    goals_file, folder = sys.argv[1], sys.argv[2]
    results = load_results(folder)
    rows = []
    seen = set()
    with open(goals_file, encoding="utf-8") as f:
        for line in f:
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.rstrip("\n").split("\t")
            program, name, what, goal, unit = fields[:5]
            goal = float(goal)
            run = results.get((program, name))
            seen.add((program, name))
            reference = None
            if unit == "x":
                reference = results.get((fields[5], fields[6]))
            for needed in [run] + ([reference] if unit == "x" else []):
                if needed is None or needed.get("error_occurred"):
                    rows.append((what, "absent" if needed is None else "error", "%g %s" % (goal, unit), "", ""))
                    break
            else:
                rows.append(table_row(what, run, reference, goal, unit))
    headers = ("what", "figure", "goal", "ratio", "")

    widths = [max(len(str(r[i])) for r in rows + [headers]) for i in range(5)]
    print("  ".join(h.ljust(w) for h, w in zip(headers, widths)).rstrip())
    for row in rows:
        print("  ".join(str(c).ljust(w) for c, w in zip(row, widths)).rstrip())
    others = [(k, r) for k, r in results.items() if k not in seen]
    if others:
        print("\nwithout a goal:")
        for (program, name), run in others:
            print("  %s %s: %s" % (program, name, shown(run)))


if __name__ == "__main__":
    main()
