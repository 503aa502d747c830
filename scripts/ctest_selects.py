#!/usr/bin/env python3
"""Whether each name or label of a ctest run's selection selects a test.

    ctest_selects.py STEP CTEST_ARGUMENTS...

A run whose -R or -L holds several alternatives ('^(a|b|c)$', 'a|b') fails
only when all of them select nothing: a label or name misspelt beside the
others would stop running unnoticed. Each alternative is asked of ctest on
its own (ctest --show-only=json-v1, the run's other options as they are),
so ctest's own regular expressions decide. Prints one line for each that
selects no test and exits 1. STEP names the step in those lines.
"""
import concurrent.futures
import json
import os
import subprocess
import sys

SELECTING = ("-R", "--tests-regex", "-L", "--label-regex")


def structure(regex):
    """(index, character, depth) of each character of regex that is neither
    escaped nor in a bracket class: the ones that group and alternate."""
    i, depth, in_class = 0, 0, False
    while i < len(regex):
        c = regex[i]
        if c == "\\":
            i += 2
            continue
        if in_class:
            in_class = c != "]"
        elif c == "[":
            in_class = True
            if regex[i + 1:i + 2] == "]":
                i += 1  # a ']' first in a class is one of its characters
        else:
            if c == ")":
                depth -= 1
            yield i, c, depth
            if c == "(":
                depth += 1
        i += 1


def top_level_alternatives(regex):
    """The parts of regex between its '|' outside classes and groups."""
    cuts = [i for i, c, depth in structure(regex) if c == "|" and depth == 0]
    bounds = [-1, *cuts, len(regex)]
    return [regex[a + 1:b] for a, b in zip(bounds, bounds[1:])]


def alternatives(regex):
    """Each alternative of regex as a regex of its own; one for a plain one.

    '^(a|b)$' gives '^(a)$' and '^(b)$', each anchored as the whole was;
    'a|b' gives 'a' and 'b'; '^(a)|(b)$' (two groups) gives '^(a)' and
    '(b)$'; '^(a|b)$|c' gives all three."""
    parts = top_level_alternatives(regex)
    if regex.startswith("^(") and regex.endswith(")$"):
        closing = next((i for i, c, depth in structure(regex) if c == ")" and depth == 0), None)
        if closing == len(regex) - 2:
            parts = [f"^({part})$" for part in top_level_alternatives(regex[2:-2])]
    if len(parts) == 1:
        return parts
    return [each for part in parts for each in alternatives(part)]


def narrowed_runs(arguments):
    """(option, alternative, arguments of a run selecting by it alone) for
    each alternative of each -R or -L that holds more than one."""
    runs = []
    for i, argument in enumerate(arguments[:-1]):
        if argument not in SELECTING:
            continue
        parts = alternatives(arguments[i + 1])
        if len(parts) < 2:
            continue
        for part in parts:
            runs.append((argument, part, arguments[:i + 1] + [part] + arguments[i + 2:]))
    return runs


def selected_count(arguments):
    done = subprocess.run(["ctest", "--show-only=json-v1", *arguments], capture_output=True,
                          text=True, check=False)
    if done.returncode != 0:
        raise RuntimeError(done.stderr.strip() or f"ctest exited with {done.returncode}")
    return len(json.loads(done.stdout).get("tests", []))


def selecting_nothing(arguments):
    """One line for each alternative that selects no test."""
    runs = narrowed_runs(arguments)
    if not runs:
        return []
    # The first listing writes the test programs' lists of tests where they
    # are not yet written (gtest's discovery before the first run): listings
    # at the same moment would write the same files over each other.
    selected_count(arguments)
    workers = max(1, min(len(runs), os.cpu_count() or 1))
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        counts = list(pool.map(lambda run: selected_count(run[2]), runs))
    return [f"{option} {part} selects no test"
            for (option, part, _), count in zip(runs, counts) if count == 0]


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    step, arguments = argv[1], argv[2:]
    try:
        lines = selecting_nothing(arguments)
    except (RuntimeError, ValueError) as error:
        print(f"{step}: FAILED: ctest could not list the selection: {error}", file=sys.stderr)
        return 1
    for line in lines:
        print(f"{step}: FAILED: {line}", file=sys.stderr)
    return 1 if lines else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
