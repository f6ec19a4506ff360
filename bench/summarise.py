"""Merges the Google Benchmark JSON files of bench/run.sh into one table and one JSON document.

Every figure is a row: a benchmark's time (its median aggregate, or its single run) and each of its
counters ("NAME counter"). A program run several times (rounds) gives the median of its rounds. With a
before side the table shows before, after and after/before; a benchmark that refused to report (its
battle was not running, say) shows "refused" and its reason is listed under the table.
JSON: {"after": {figure: {"value", "unit", "label"}}, "before": {...}, "refused": {...}, "beforeName"}.
"""

import argparse
import glob
import json
import os
import re
import statistics
import sys

RUN_KEYS = {"name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
            "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit",
            "aggregate_name", "aggregate_unit", "error_occurred", "error_message", "label"}


# What Google Benchmark appends to a name for the way it was run, not for what it measures: left out, so a
# benchmark keeps its name when its iterations or repetitions change between the two sides.
RUN_SETTINGS = re.compile(r"/(iterations|repeats|min_time):[^/]*|/(real|manual)_time")


def runs_of(document):
    """The reported run of every benchmark of one program's output: {name: run}."""
    chosen = {}
    for run in document.get("benchmarks", []):
        name = RUN_SETTINGS.sub("", run.get("run_name", run["name"]))
        if run.get("error_occurred"):
            chosen.setdefault(name, run)
            continue
        aggregate = run.get("aggregate_name")
        if aggregate not in (None, "median"):
            continue
        if aggregate is None and name in chosen and not chosen[name].get("error_occurred"):
            continue  # a median of the same benchmark wins over its single runs
        chosen[name] = run
    return chosen


def load_side(folder):
    """Figures of one side: ({figure: {"value", "unit", "label"}}, {benchmark: reason refused})."""
    samples = {}
    refused = {}
    for path in sorted(glob.glob(os.path.join(folder, "*.json"))):
        with open(path, encoding="utf-8") as handle:
            document = json.load(handle)
        for name, run in runs_of(document).items():
            if run.get("error_occurred"):
                refused[name] = run.get("error_message", "failed")
                continue
            label = run.get("label", "")
            samples.setdefault(name, {"unit": run["time_unit"], "label": label, "values": []})
            samples[name]["values"].append(run["real_time"])
            for key, value in run.items():
                if key not in RUN_KEYS and isinstance(value, (int, float)):
                    figure = f"{name} {key}"
                    samples.setdefault(figure, {"unit": "", "label": label, "values": []})
                    samples[figure]["values"].append(value)
    figures = {figure: {"value": statistics.median(sample["values"]), "unit": sample["unit"],
                        "label": sample["label"]} for figure, sample in samples.items()}
    return figures, refused


def describe(figures, refused, figure):
    benchmark = figure.split(" ")[0]
    if figure in figures:
        entry = figures[figure]
        return f"{entry['value']:.4g} {entry['unit']}".rstrip()
    return "refused" if benchmark in refused else "-"


def ratio(before, after, figure):
    if figure not in before or figure not in after or before[figure]["value"] == 0:
        return "-"
    return f"{after[figure]['value'] / before[figure]['value']:.3f}"


def print_table(rows):
    widths = [max(len(row[i]) for row in rows) for i in range(len(rows[0]))]
    for index, row in enumerate(rows):
        print("  ".join(cell.ljust(widths[i]) for i, cell in enumerate(row)).rstrip())
        if index == 0:
            print("  ".join("-" * width for width in widths))


def read_sources(path):
    sources = {}
    if path:
        with open(path, encoding="utf-8") as handle:
            for line in handle:
                program, _, source = line.strip().partition(" ")
                sources[program] = source
    return sources


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--json", required=True)
    parser.add_argument("--after", required=True, help="folder of this build's JSON files")
    parser.add_argument("--before", help="folder of the before commit's JSON files")
    parser.add_argument("--before-name", default="before")
    parser.add_argument("--before-sources", help="lines 'PROGRAM current|own'")
    options = parser.parse_args()
    after, after_refused = load_side(options.after)
    before, before_refused = load_side(options.before) if options.before else ({}, {})
    names = set(after) | set(before) | set(after_refused) | set(before_refused)
    if options.before:
        rows = [("figure", f"before ({options.before_name})", "after", "after/before")]
        for figure in sorted(names):
            rows.append((figure, describe(before, before_refused, figure), describe(after, after_refused, figure),
                         ratio(before, after, figure)))
    else:
        rows = [("figure", "value")]
        for figure in sorted(names):
            rows.append((figure, describe(after, after_refused, figure)))
    print_table(rows)
    labels = sorted({(figure.split(" ")[0], entry["label"]) for figure, entry in after.items() if entry["label"]})
    if labels:
        print("\nhow the battles stood (after):")
        for benchmark, label in labels:
            print(f"  {benchmark}: {label}")
    for side, refused in (("before", before_refused), ("after", after_refused)):
        for benchmark, reason in sorted(refused.items()):
            print(f"refused ({side}): {benchmark}: {reason}")
    own = sorted(program for program, source in read_sources(options.before_sources).items() if source == "own")
    if own:
        print("\nbuilt from the before commit's own benchmark sources (this checkout's do not build there): " +
              ", ".join(own))
    document = {"after": after, "before": before, "refused": {"after": after_refused, "before": before_refused},
                "beforeName": options.before_name if options.before else None}
    with open(options.json, "w", encoding="utf-8") as handle:
        json.dump(document, handle, indent=1, sort_keys=True)
        handle.write("\n")
    print(f"\nJSON: {options.json}")


if __name__ == "__main__":
    sys.exit(main())
