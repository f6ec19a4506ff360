"""Merges Google Benchmark JSON files into one table of medians (with an optional earlier run beside
it) and one JSON document: {"benchmarks": {name: {"median": time, "unit": "ms", "counters": {...}}}}.
A benchmark with repetitions is reported by its median aggregate; one without by its single run."""

import argparse
import json
import sys


def load_runs(paths):
    results = {}
    for path in paths:
        with open(path, encoding="utf-8") as handle:
            document = json.load(handle)
        for run in document.get("benchmarks", []):
            if run.get("error_occurred"):
                name = run.get("run_name", run["name"])
                results.setdefault(name, {"error": run.get("error_message", "failed")})
                continue
            aggregate = run.get("aggregate_name")
            if aggregate not in (None, "median"):
                continue
            name = run.get("run_name", run["name"])
            if aggregate is None and name in results:
                continue  # a median of the same benchmark wins over its single runs
            counters = {key: value for key, value in run.items() if key not in RUN_KEYS}
            results[name] = {"median": run["real_time"], "unit": run["time_unit"], "counters": counters}
    return results


RUN_KEYS = {"name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
            "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit",
            "aggregate_name", "aggregate_unit", "error_occurred", "error_message"}


def describe(result):
    if result is None:
        return "-"
    if "error" in result:
        return "error"
    text = f"{result['median']:.3f} {result['unit']}"
    counters = result.get("counters", {})
    extras = [f"{key}={value:g}" for key, value in sorted(counters.items())]
    return text + (" (" + ", ".join(extras) + ")" if extras else "")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--json", required=True)
    parser.add_argument("--before")
    parser.add_argument("runs", nargs="+")
    options = parser.parse_args()
    after = load_runs(options.runs)
    before = {}
    if options.before:
        try:
            with open(options.before, encoding="utf-8") as handle:
                before = json.load(handle).get("benchmarks", {})
        except FileNotFoundError:
            before = {}
    rows = [("benchmark", "before", "after", "after/before")] if before else [("benchmark", "median")]
    for name in sorted(set(after) | set(before)):
        now = after.get(name)
        if before:
            was = before.get(name)
            ratio = "-"
            if was and now and "median" in was and "median" in now and was["median"] > 0 \
                    and was["unit"] == now["unit"]:
                ratio = f"{now['median'] / was['median']:.3f}"
            rows.append((name, describe(was), describe(now), ratio))
        else:
            rows.append((name, describe(now)))
    widths = [max(len(row[i]) for row in rows) for i in range(len(rows[0]))]
    for index, row in enumerate(rows):
        print("  ".join(cell.ljust(widths[i]) for i, cell in enumerate(row)).rstrip())
        if index == 0:
            print("  ".join("-" * width for width in widths))
    document = {"benchmarks": after}
    with open(options.json, "w", encoding="utf-8") as handle:
        json.dump(document, handle, indent=1, sort_keys=True)
        handle.write("\n")
    print()
    json.dump(document, sys.stdout, indent=1, sort_keys=True)
    print()


if __name__ == "__main__":
    main()
