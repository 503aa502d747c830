#!/usr/bin/env python3
"""The CI's own guards, run from the source tree given, and shown to bite.

    ci_guards_test.py TREE

A guard that stops guarding passes everything, so each is run here as a
step runs it, from TREE's own files: `missing` (scripts/steps.sh) fails
under CI naming what is missing and skips elsewhere; `run_ctest` fails on a
selection that selects nothing, on any alternative of one that selects
nothing, and under CI on a test that skipped itself unless a step runs it
by name; .ci/run runs scripts/test.sh with CI set whatever its caller's
environment holds, and ends as it ends; a selection is cut into the
alternatives checked one by one as its regular expression means. Then the
same checks run against copies of TREE with one guard taken out each, and
must fail there: the text each copy changes must still be in TREE, so a
guard rewritten without its check here fails this test too.
"""
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

TREE = None  # set from the command line

# Tests as CTest reads them from a build folder (its CTestTestfile.cmake),
# no configure needed: ones that pass, one that fails, and ones that skip
# themselves as the test framework's do, one of them a step runs by name.
BY_NAME = "Discovery.TheIpPathFindsARunningSimulatorThroughPort111"
SKIP = "echo 'x.cpp:9: Skipped'; echo 'no frobnicator here'; echo '[  SKIPPED ] it (0 ms)'"
TESTS = [("Alpha.Runs", "a", "echo alpha"), ("Beta.Runs", "b", "echo beta"),
         ("Gamma.Fails", "c", "exit 1"), ("Delta.SkipsItself", "skips", SKIP),
         (BY_NAME, "byname", SKIP)]
TESTFILE = "".join(
    f'add_test({name} sh -c "{command}")\n'
    f'set_tests_properties({name} PROPERTIES LABELS {label} '
    'SKIP_REGULAR_EXPRESSION "\\\\[  SKIPPED \\\\]")\n' for name, label, command in TESTS) + (
    # A check that skips by its status, as CMake scripts do.
    'add_test(Epsilon.NeedsNumpy sh -c "echo no python3 with numpy; exit 77")\n'
    "set_tests_properties(Epsilon.NeedsNumpy PROPERTIES SKIP_RETURN_CODE 77)\n")

# run_ctest's arguments after --test-dir, CI set or not; whether it must
# pass, and what its output must hold. First those that a guard taken out
# fails soonest.
RUN_CTEST_CASES = [
    (["-L", "byname"], True, True, f"  {BY_NAME}: no frobnicator here (run by name in 32-sim-rpcbind.sh)"),
    (["-L", "skips"], True, False, "probe: FAILED: Delta.SkipsItself did not run, and no step runs it by name"),
    (["-R", "NoSuch"], False, False, "No tests were found"),
    (["-L", "^(a|no_such_tests|b)$"], False, False, "probe: FAILED: -L ^(no_such_tests)$ selects no test"),
    (["-R", "Alpha|NoSuch"], False, False, "probe: FAILED: -R NoSuch selects no test"),
    (["-R", "Runs", "-L", "^(a|c)$"], False, False, "probe: FAILED: -L ^(c)$ selects no test"),
    (["-R", "Alpha"], False, True, "Alpha.Runs ...."),
    (["-L", "^(a|b)$"], False, True, "100% tests passed, 0 tests failed out of 2"),
    (["-R", "Gamma"], False, False, "Gamma.Fails"),
    (["-L", "skips"], False, True, "  Delta.SkipsItself: no frobnicator here"),
    (["-R", "Epsilon"], False, True, "  Epsilon.NeedsNumpy: no python3 with numpy"),
]

# A selection's alternatives, each checked on its own (scripts/ctest_selects.py).
ALTERNATIVES = [
    ("plain", ["plain"]),
    ("a|b", ["a", "b"]),
    ("^(a|b|c)$", ["^(a)$", "^(b)$", "^(c)$"]),
    ("^(a)|(b)$", ["^(a)", "(b)$"]),  # two groups, not one round the whole
    ("^(a|(b|c)d)$", ["^(a)$", "^((b|c)d)$"]),
    ("^(a|b)$|c", ["^(a)$", "^(b)$", "c"]),
    ("x[|]y|z", ["x[|]y", "z"]),
    ("[]|]|q", ["[]|]", "q"]),
    (r"x\|y|z", [r"x\|y", "z"]),
    (r"\(a|b\)", [r"\(a", r"b\)"]),
]

# `missing` and what states it, with CI set or not: the status, the output.
MISSING_CASES = [
    ("missing frobnicator", True, 1, "probe: FAILED: missing frobnicator\n"),
    ("missing frobnicator", False, 0, "probe: SKIPPED: missing frobnicator\n"),
    ("need_tools sh no-such-tool", True, 1,
     "probe: FAILED: missing no-such-tool (installed by scripts/setup.sh)\n"),
    ("need_tools sh", True, 0, "reached\n"),
    ("need_built /no/such/program", True, 1,
     "probe: FAILED: missing /no/such/program (not built; is PELMORAN_GUI off?)\n"),
]


def environment(ci):
    env = {k: v for k, v in os.environ.items() if k != "CI"}
    if ci:
        env["CI"] = "true"
    return env


def in_steps(tree, command, ci):
    """The command run in bash after sourcing TREE's scripts/steps.sh, as a
    step named probe."""
    script = f'source "$0/scripts/steps.sh"; step=probe; {command}; echo reached'
    return subprocess.run(["bash", "-c", script, tree], capture_output=True, text=True,
                          env=environment(ci), check=False)


def check_missing(tree):
    for command, ci, status, said in MISSING_CASES:
        done = in_steps(tree, command, ci)
        if (done.returncode, done.stdout) != (status, said):
            yield (f"{command} (CI {'set' if ci else 'unset'}): status {done.returncode}, "
                   f"said {done.stdout!r}; wanted {status}, {said!r}")


def run_ctest_case(tree, case):
    """What is wrong with run_ctest's answer to the case; None if nothing."""
    arguments, ci, passes, said = case
    with tempfile.TemporaryDirectory() as build:
        with open(os.path.join(build, "CTestTestfile.cmake"), "w", encoding="utf-8") as f:
            f.write(TESTFILE)
        quoted = " ".join(f"'{a}'" for a in arguments)
        done = in_steps(tree, f"run_ctest --test-dir '{build}' {quoted} || exit $?", ci)
    output = done.stdout + done.stderr
    if (done.returncode == 0) == passes and said in output:
        return None
    return (f"run_ctest {quoted} (CI {'set' if ci else 'unset'}): status {done.returncode}, "
            f"wanted {'0' if passes else 'a failure'} and {said!r} in:\n{output}")


# Tests whose list is written when CTest first reads the folder, as gtest's
# discovery before the first run writes it. A reader that finds the list
# missing while another is writing it marks the overlap: two listings at
# that moment would write the same file over each other. The writer takes
# a second over it, so that listings started together do overlap. CTest
# reads the file without naming its folder: @FOLDER@ stands for it.
LISTED_ON_FIRST_READ = """\
set(list "@FOLDER@/listed.cmake")
if(NOT EXISTS "${list}")
  file(LOCK "@FOLDER@/writing" GUARD PROCESS TIMEOUT 0 RESULT_VARIABLE held)
  if(NOT held STREQUAL "0")
    file(WRITE "@FOLDER@/overlap" "")
  endif()
  execute_process(COMMAND sleep 1)
  file(WRITE "${list}" "add_test(A.Listed true)\nset_tests_properties(A.Listed PROPERTIES LABELS a)\n"
                       "add_test(B.Listed true)\nset_tests_properties(B.Listed PROPERTIES LABELS b)\n")
endif()
include("${list}")
"""


def check_lists_written_once(tree):
    """run_ctest's checks of a selection of several alternatives, on a
    folder whose test list is not written yet: the listings never write it
    at the same moment."""
    with tempfile.TemporaryDirectory() as build:
        with open(os.path.join(build, "CTestTestfile.cmake"), "w", encoding="utf-8") as f:
            f.write(LISTED_ON_FIRST_READ.replace("@FOLDER@", build))
        done = in_steps(tree, f"run_ctest --test-dir '{build}' -L '^(a|b)$' || exit $?", False)
        overlapped = os.path.exists(os.path.join(build, "overlap"))
    if done.returncode != 0 or overlapped:
        yield (f"run_ctest -L '^(a|b)$' on tests listed on the first read: status "
               f"{done.returncode}, {'two listings wrote the list at once' if overlapped else 'one at a time'}:"
               f"\n{done.stdout}{done.stderr}")


def check_run_ctest(tree):
    yield from check_lists_written_once(tree)
    for case in RUN_CTEST_CASES:
        wrong = run_ctest_case(tree, case)
        if wrong:
            yield wrong


def check_ci_run(tree):
    """.ci/run of TREE, beside a stand-in scripts/test.sh that records CI
    and ends with the status it is given, started from another folder by a
    caller whose environment has no CI."""
    with tempfile.TemporaryDirectory() as work:
        os.makedirs(os.path.join(work, ".ci"))
        os.makedirs(os.path.join(work, "scripts"))
        shutil.copy(os.path.join(tree, ".ci", "run"), os.path.join(work, ".ci", "run"))
        seen = os.path.join(work, "ci.seen")
        with open(os.path.join(work, "scripts", "test.sh"), "w", encoding="utf-8") as f:
            f.write(f'printf %s "${{CI-unset}}" >{seen}\nexit "$(cat status)"\n')
        for status in (0, 3):
            with open(os.path.join(work, "status"), "w", encoding="utf-8") as f:
                f.write(str(status))
            if os.path.exists(seen):
                os.remove(seen)
            done = subprocess.run(["bash", os.path.join(work, ".ci", "run")], cwd="/",
                                  capture_output=True, text=True, env=environment(False),
                                  check=False)
            recorded = None
            if os.path.exists(seen):
                with open(seen, encoding="utf-8") as f:
                    recorded = f.read()
            if (done.returncode, recorded) != (status, "true"):
                yield (f".ci/run with scripts/test.sh ending {status}: status "
                                f"{done.returncode}, the script saw CI={recorded!r}; wanted "
                                f"{status}, 'true' ({done.stderr.strip()})")


CHECKS = {"missing": check_missing, "run_ctest": check_run_ctest, ".ci/run": check_ci_run}

# Each guard taken out: the file, its text, what takes its place, and the
# check that must then fail.
PLANTS = [
    ("scripts/steps.sh", "ctest --no-tests=error ", "ctest ", "run_ctest"),
    ("scripts/steps.sh", '"$steps_python" "$steps_dir/ctest_selects.py" "$name" "$@" || return 1', ":",
     "run_ctest"),
    ("scripts/steps.sh", '"$steps_python" "$steps_dir/ctest_skips.py" "$name" "$report" "$steps_dir/test.d"'
     ' || status=1', ":", "run_ctest"),
    ("scripts/ctest_selects.py", "    selected_count(arguments)\n", "", "run_ctest"),
    ("scripts/test.d/32-sim-rpcbind.sh", f"run_gtest {BY_NAME}", 'run_gtest "Discovery.*"',
     "run_ctest"),
    ("scripts/steps.sh", 'if [ -n "${CI:-}" ]; then', "if false; then", "missing"),
    (".ci/run", "export CI=true\n", "", ".ci/run"),
    (".ci/run", "exec bash scripts/test.sh", "bash scripts/test.sh || true", ".ci/run"),
]


def planted_copy(work, plant):
    """A copy of TREE's CI files with the plant's text replaced; None when
    the text is no longer there."""
    path, old, new, _ = plant
    copy = os.path.join(work, "tree")
    shutil.copytree(os.path.join(TREE, "scripts"), os.path.join(copy, "scripts"),
                    ignore=shutil.ignore_patterns("__pycache__", "tests"))
    shutil.copytree(os.path.join(TREE, ".ci"), os.path.join(copy, ".ci"))
    with open(os.path.join(copy, path), encoding="utf-8") as f:
        text = f.read()
    if old not in text:
        return None
    with open(os.path.join(copy, path), "w", encoding="utf-8") as f:
        f.write(text.replace(old, new))
    return copy


def plant_caught(plant):
    """What is wrong with the plant's check on its copy: nothing when the
    check failed there, as it must."""
    path, old, _, check = plant
    with tempfile.TemporaryDirectory() as work:
        copy = planted_copy(work, plant)
        if copy is None:
            return f"{path} no longer holds {old!r}: take its guard out here anew"
        # The first problem is enough: the check did fail.
        caught = next(CHECKS[check](copy), None)
        return None if caught else f"{check} passed with {old!r} taken out of {path}"


class CiGuards(unittest.TestCase):
    def test_each_guard_holds(self):
        for name in ("missing", ".ci/run"):
            with self.subTest(guard=name):
                problems = list(CHECKS[name](TREE))
                self.assertEqual(problems, [], "\n".join(problems))
        with concurrent.futures.ThreadPoolExecutor(len(RUN_CTEST_CASES)) as pool:
            answers = list(pool.map(lambda case: run_ctest_case(TREE, case), RUN_CTEST_CASES))
        for case, wrong in zip(RUN_CTEST_CASES, answers):
            with self.subTest(guard="run_ctest", arguments=case[0], ci=case[1]):
                self.assertIsNone(wrong)
        with self.subTest(guard="run_ctest", lists="written on the first read"):
            problems = list(check_lists_written_once(TREE))
            self.assertEqual(problems, [], "\n".join(problems))

    def test_the_alternatives_of_a_selection(self):
        sys.path.insert(0, os.path.join(TREE, "scripts"))
        try:
            import ctest_selects  # pylint: disable=import-outside-toplevel
        finally:
            sys.path.pop(0)
        for regex, parts in ALTERNATIVES:
            with self.subTest(regex=regex):
                self.assertEqual(ctest_selects.alternatives(regex), parts)

    def test_each_guard_taken_out_is_caught(self):
        with concurrent.futures.ThreadPoolExecutor(len(PLANTS)) as pool:
            results = list(pool.map(plant_caught, PLANTS))
        for plant, wrong in zip(PLANTS, results):
            with self.subTest(file=plant[0], guard=plant[1]):
                self.assertIsNone(wrong)


if __name__ == "__main__":
    if len(sys.argv) < 2 or not os.path.isdir(sys.argv[1]):
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    TREE = os.path.abspath(sys.argv.pop(1))
    unittest.main()
