#!/usr/bin/env python3
"""The tests a ctest run did not run, each with why, and whether CI may let it.

    ctest_skips.py STEP JUNIT STEPS_FOLDER

JUNIT is the run's --output-junit file. ctest counts a test that skipped
itself (or is disabled) as passed, so a test that always skips where CI
runs it would check nothing and nobody would see. Each is listed with its
reason. One that a step of STEPS_FOLDER runs by its full name through
run_gtest (scripts/steps.sh), where skipping fails, is let pass here;
under CI (CI set) any other fails the run, named. STEP names the step.
"""
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

NOT_RUN = ("notrun", "disabled")


def reason(output, fallback):
    """Why the test did not run, from its output: the test framework's
    message after its '...: Skipped' line, else a line saying SKIPPED, else
    its last line."""
    lines = [line.strip() for line in output.splitlines() if line.strip()]
    for i, line in enumerate(lines):
        if line.endswith(": Skipped"):
            said = []
            for following in lines[i + 1:]:
                if following.startswith("[  SKIPPED ]"):
                    break
                said.append(following)
            return " ".join(said) or "skipped without a message"
    for line in lines:
        if "SKIPPED" in line:
            return line
    return lines[-1] if lines else fallback


def not_run(junit_text):
    """(name, reason) of each test of the report that did not run."""
    tests = []
    for case in ElementTree.fromstring(junit_text).iter("testcase"):
        if case.get("status") not in NOT_RUN:
            continue
        skipped = case.find("skipped")
        fallback = skipped.get("message", "not run") if skipped is not None else "not run"
        tests.append((case.get("name"), reason(case.findtext("system-out") or "", fallback)))
    return tests


def run_by_name(steps_folder):
    """{test name: step} for each name that a step's run_gtest filter gives
    in full (a pattern with '*' or '?' may match a test that skipped)."""
    names = {}
    for entry in sorted(os.listdir(steps_folder)):
        if not entry.endswith(".sh"):
            continue
        with open(os.path.join(steps_folder, entry), encoding="utf-8") as f:
            text = f.read().replace("\\\n", " ")
        for line in text.splitlines():
            match = re.search(r"\brun_gtest\s+(['\"]?)([^\s'\"]+)\1", line)
            if not match:
                continue
            for pattern in match.group(2).split("-", 1)[0].split(":"):
                if pattern and not re.search(r"[*?$]", pattern):
                    names.setdefault(pattern, entry)
    return names


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    step, junit, steps_folder = argv[1:]
    try:
        with open(junit, encoding="utf-8") as f:
            tests = not_run(f.read())
    except (OSError, ElementTree.ParseError) as error:
        print(f"{step}: FAILED: no report of the run's tests: {error}", file=sys.stderr)
        return 1
    if not tests:
        return 0
    elsewhere = run_by_name(steps_folder)
    under_ci = bool(os.environ.get("CI"))
    unseen = []
    print(f"{step}: {len(tests)} test{'s' if len(tests) > 1 else ''} did not run:")
    for name, why in tests:
        if name in elsewhere:
            print(f"  {name}: {why} (run by name in {elsewhere[name]})")
        else:
            print(f"  {name}: {why}")
            unseen.append(name)
    if unseen and under_ci:
        for name in unseen:
            print(f"{step}: FAILED: {name} did not run, and no step runs it by name",
                  file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
