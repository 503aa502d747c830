#!/usr/bin/env python3
"""Whether a test program run with --gtest_filter ran what the filter names.

    gtest_ran.py FILTER REPORT

REPORT is the run's --gtest_output=json file. A filter whose names match no
test runs nothing and succeeds, so a renamed or misspelt test would stop
running unnoticed: each positive pattern of FILTER (those before a '-') must
match at least one test that ran. A test that skipped itself checked
nothing and does not count. Prints each pattern that matched none and
exits 1.
"""
import json
import re
import sys


def positive_patterns(filter_text):
    positive = filter_text.split("-", 1)[0]
    return [p for p in positive.split(":") if p] or ["*"]


def pattern_regex(pattern):
    """The test framework's pattern: '*' any text, '?' one character."""
    parts = {"*": ".*", "?": "."}
    return re.compile("".join(parts.get(c, re.escape(c)) for c in pattern))


def tests_by_outcome(report):
    ran, skipped = [], []
    for suite in report.get("testsuites", []):
        for test in suite.get("testsuite", []):
            name = f"{suite['name']}.{test['name']}"
            if test.get("status") == "RUN" and test.get("result", "COMPLETED") == "COMPLETED":
                ran.append(name)
            else:
                skipped.append(name)
    return ran, skipped


def not_run(filter_text, report):
    """One line for each positive pattern that matched no test that ran."""
    ran, skipped = tests_by_outcome(report)
    lines = []
    for pattern in positive_patterns(filter_text):
        regex = pattern_regex(pattern)
        if any(regex.fullmatch(name) for name in ran):
            continue
        not_ran = [name for name in skipped if regex.fullmatch(name)]
        if not_ran == [pattern]:
            lines.append(f"{pattern}: skipped, not run")
        elif not_ran:
            lines.append(f"{pattern}: matches only tests skipped, not run: {', '.join(not_ran)}")
        else:
            lines.append(f"{pattern}: no such test")
    return lines


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        with open(argv[2], encoding="utf-8") as f:
            report = json.load(f)
    except (OSError, ValueError) as error:
        print(f"gtest_ran: no report of the run: {error}", file=sys.stderr)
        return 1
    lines = not_run(argv[1], report)
    for line in lines:
        print(f"gtest_ran: {line}", file=sys.stderr)
    return 1 if lines else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
