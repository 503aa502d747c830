#!/usr/bin/env python3
"""The CI's own guards, run from the source tree given, and shown to bite.

    ci_guards_test.py TREE

A guard that stops guarding passes everything, so each is run here as a
step runs it, from TREE's own files: `missing` (scripts/steps.sh) fails
under CI naming what is missing and skips elsewhere; `run_ctest` fails on a
selection that selects nothing, on any alternative of one that selects
nothing, and under CI on a test that skipped itself unless a step runs it
by name; `run_gtest` fails when its program fails and when a pattern of its
filter ran no test; every step runs ctest and test programs through those
two (scripts/direct_test_runs.py); the steps that select tests, run against
a stand-in of TREE's tests (scripts/stand_in_build.py), select some with
each name and label (of the install step, which needs the installed
program, only its lines that select); the alternatives of a selection are
listed after the selection itself, never while a test list written on the
first listing is unwritten; .ci/run runs scripts/test.sh with CI set
whatever its caller's environment holds, and ends as it ends; a selection
is cut into the alternatives checked one by one as its regular expression
means. Then the same checks run against copies of TREE with one guard taken
out each, and must fail there: the text each copy changes must still be in
TREE, so a guard rewritten without its check here fails this test too.
"""
import concurrent.futures
import importlib
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

TREE = None  # set from the command line
STAND_IN_TESTS = None  # the tree's tests as CTest lists them (scripts/stand_in_build.py)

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
# discovery before the first run writes it. CTest reads the file without
# naming its folder: @FOLDER@ stands for it.
LISTED_ON_FIRST_READ = """\
set(list "@FOLDER@/listed.cmake")
if(NOT EXISTS "${list}")
  file(WRITE "${list}" "add_test(A.Listed true)\nset_tests_properties(A.Listed PROPERTIES LABELS a)\n"
                       "add_test(B.Listed true)\nset_tests_properties(B.Listed PROPERTIES LABELS b)\n")
endif()
include("${list}")
"""

# ctest in front of @CTEST@, the real one. run_ctest's check of '^(a|b)$'
# lists ^(a)$ and ^(b)$ at the same moment; here each of those listings
# looks whether the list is written yet, then waits (poll) until the other
# has started before CTest reads the folder: both look before either could
# write it, however the machine is loaded. One that finds it unwritten
# marks @FOLDER@/unwritten: the two would write it over each other. One
# whose partner does not start within the bound fails the check.
STAND_IN_CTEST = """\
#!/usr/bin/env bash
for word; do
  case $word in
    '^(a)$') mine=a other=b ;;
    '^(b)$') mine=b other=a ;;
  esac
done
if [ -n "${mine:-}" ]; then
  [ -e "@FOLDER@/listed.cmake" ] || : >"@FOLDER@/unwritten"
  : >"@FOLDER@/started.$mine"
  source "@STEPS@"
  poll 30 test -e "@FOLDER@/started.$other" || {
    echo "the listing of ^($other)\\$ did not start while ^($mine)\\$ was listed" >&2
    exit 1
  }
fi
exec "@CTEST@" "$@"
"""


def check_lists_written_once(tree):
    """run_ctest's checks of a selection of several alternatives, on a
    folder whose test list is not written yet: it is written before the
    listings that run at the same moment start."""
    with tempfile.TemporaryDirectory() as build:
        with open(os.path.join(build, "CTestTestfile.cmake"), "w", encoding="utf-8") as f:
            f.write(LISTED_ON_FIRST_READ.replace("@FOLDER@", build))
        stubs = os.path.join(build, "stubs")
        os.makedirs(stubs)
        with open(os.path.join(stubs, "ctest"), "w", encoding="utf-8") as f:
            f.write(STAND_IN_CTEST.replace("@FOLDER@", build)
                    .replace("@STEPS@", os.path.join(tree, "scripts", "steps.sh"))
                    .replace("@CTEST@", shutil.which("ctest")))
        os.chmod(os.path.join(stubs, "ctest"), 0o755)
        done = in_steps(tree, f"PATH='{stubs}':$PATH; run_ctest --test-dir '{build}' -L '^(a|b)$' "
                              "|| exit $?", False)
        unwritten = os.path.exists(os.path.join(build, "unwritten"))
    if done.returncode != 0 or unwritten:
        said = ("the listings of ^(a)$ and ^(b)$, at the same moment, found the list unwritten: "
                "both would write it" if unwritten else f"status {done.returncode}")
        yield (f"run_ctest -L '^(a|b)$' on tests listed on the first read: {said}:\n"
               f"{done.stdout}{done.stderr}")


def check_run_ctest(tree):
    yield from check_lists_written_once(tree)
    for case in RUN_CTEST_CASES:
        wrong = run_ctest_case(tree, case)
        if wrong:
            yield wrong


# A test program as run_gtest runs it: A.Runs passes, A.Fails fails and
# A.Skips skips itself; its report holds the tests its filter selects.
STAND_IN_GTEST = """\
import fnmatch, json, sys
options = dict(a.split("=", 1) for a in sys.argv[1:] if "=" in a)
patterns = options["--gtest_filter"].split("-")[0].split(":")
results = {"Runs": "COMPLETED", "Fails": "COMPLETED", "Skips": "SKIPPED"}
ran = [n for n in results if any(fnmatch.fnmatchcase("A." + n, p) for p in patterns)]
with open(options["--gtest_output"][len("json:"):], "w") as f:
    json.dump({"testsuites": [{"name": "A", "testsuite": [
        {"name": n, "status": "RUN", "result": results[n]} for n in ran]}]}, f)
sys.exit(1 if "Fails" in ran else 0)
"""

# run_gtest's filter; whether it must pass, and what its output must hold.
RUN_GTEST_CASES = [
    ("A.Runs", True, ""),
    ("A.Runs:A.Gone", False, "gtest_ran: A.Gone: no such test"),
    ("A.Gone", False, "did not run each test its filter names"),
    ("A.Skips", False, "gtest_ran: A.Skips: skipped, not run"),
    ("A.Runs:A.Fails", False, ""),
]


def check_run_gtest(tree):
    with tempfile.TemporaryDirectory() as work:
        program = os.path.join(work, "stand_in_gtest.py")
        with open(program, "w", encoding="utf-8") as f:
            f.write(STAND_IN_GTEST)
        for filter_text, passes, said in RUN_GTEST_CASES:
            done = in_steps(tree, f"run_gtest '{filter_text}' '{sys.executable}' '{program}' "
                                  "|| exit $?", False)
            output = done.stdout + done.stderr
            if (done.returncode == 0) != passes or said not in output:
                yield (f"run_gtest '{filter_text}': status {done.returncode}, wanted "
                       f"{'0' if passes else 'a failure'} and {said!r} in:\n{output}")


# Stand-in steps, and whether scripts/direct_test_runs.py must name each as
# running tests past run_ctest and run_gtest.
STEP_CASES = [
    ('step "x: tests" ctest --test-dir build -L a', True),
    ("TSAN_OPTIONS=x ctest -R a", True),
    ("timeout 60 ctest --test-dir build", True),
    ("count=$(ctest --test-dir build -N | wc -l)", True),
    ('tests="$build/a/tests/a_tests"\nxvfb-run -a "$tests"', True),
    ('"$build/b/tests/b_tests" --gtest_filter=B.Runs', True),
    ('program=$build/b/tests/b\n"$program" --gtest_filter=B.Runs', True),
    ('IFS=$\'\\t\' read -r a <<<"$line"  # it\'s one\n[ ${#a} -gt 0 ] && ctest -R "$a"', True),
    ('step "x: tests" run_ctest --test-dir build -L "^(a|b)$"', False),
    ('tests="$build/a/tests/a_tests"\n[ -x "$tests" ] || exit 1\nneed_built "$tests"\n'
     'run_gtest A.Runs "$tests"', False),
    ('tests="$build/a/tests/a_tests"\non_x() {\n  run_gtest "$1" xvfb-run -a "$2"\n}\n'
     'on_x A.Runs "$tests"', False),
    ('programs=(a_tests b_tests)\ncmake --build build --target "${programs[@]}" a_tests', False),
    ('# ctest --test-dir build\necho "ctest selects nothing"\ncat <<EOF\nctest\nEOF', False),
]


def check_direct_runs(tree):
    """TREE's steps run their tests through run_ctest and run_gtest, and
    TREE's scripts/direct_test_runs.py names each stand-in step that does not."""
    checker = os.path.join(tree, "scripts", "direct_test_runs.py")
    done = subprocess.run([sys.executable, checker, os.path.join(tree, "scripts")],
                          capture_output=True, text=True, check=False)
    if done.returncode != 0:
        yield f"a step runs tests past run_ctest and run_gtest:\n{done.stderr}"
    with tempfile.TemporaryDirectory() as scripts:
        os.makedirs(os.path.join(scripts, "test.d"))
        with open(os.path.join(scripts, "test.sh"), "w", encoding="utf-8") as f:
            f.write("true\n")
        for number, (text, _) in enumerate(STEP_CASES):
            with open(os.path.join(scripts, "test.d", f"{number:02}.sh"), "w",
                      encoding="utf-8") as f:
                f.write(text + "\n")
        done = subprocess.run([sys.executable, checker, scripts], capture_output=True, text=True,
                              check=False)
        for number, (text, bypasses) in enumerate(STEP_CASES):
            if (f"/test.d/{number:02}.sh:" in done.stderr) != bypasses:
                yield (f"direct_test_runs.py {'passed' if bypasses else 'named'} the step "
                       f"{text!r}:\n{done.stderr}")


# The steps whose test runs need nothing but a build, each run from the
# tree as CI runs it, `cmake` doing nothing and `locale` naming the German
# one, against build folders that stand in for the tree's
# (scripts/stand_in_build.py): each name and label of their selections must
# select a test there, or run_ctest fails the step.
SELECTING_STEPS = ["35-german-locale.sh", "40-analysis-tsan.sh", "60-program-asan.sh"]
# The steps that need the installed program around their selections: only
# the lines that give run_ctest a selection run here, as the step writes
# them, from the top folder with scripts/steps.sh sourced and the step's
# own variables unset.
SELECTING_LINES = ["70-install.sh"]
LINES_ALONE = 'set -eo pipefail; cd "$1"; step=$(basename "$0" .sh); source scripts/steps.sh\n'
# The steps with a selection that cannot run here, and why.
SELECTING_ELSEWHERE = {
    "25-clang.sh": "its labels are the build's own list of its programs (core_tests.txt)",
}
STUBS = {"cmake": "exit 0\n", "locale": "echo de_DE.utf8\n"}
BUILDS = ("build", "build-sanitize", "build-tsan")


def selection_lines(text):
    """The lines of a step that give run_ctest a selection, each with the
    lines it continues onto."""
    lines = text.split("\n")
    found = []
    for first, _ in selecting_commands(text):
        last = first
        while lines[last - 1].endswith("\\"):
            last += 1
        found.append("\n".join(lines[first - 1:last]))
    return found


def run_step(copy, name):
    # Nothing of a run around this test: its table of steps, its build folders.
    env = {k: v for k, v in environment(True).items() if not k.startswith("PELMORAN_")}
    env["PATH"] = os.path.join(copy, "stubs") + os.pathsep + os.environ["PATH"]
    path = os.path.join(copy, "scripts", "test.d", name)
    command, ran, shown = ["bash", path], name, ""
    if name in SELECTING_LINES:
        with open(path, encoding="utf-8") as f:
            lines = "\n".join(selection_lines(f.read()))
        if not lines:
            return f"{name} gives run_ctest no selection (-R, -L) to run here"
        command = ["bash", "-c", LINES_ALONE + lines, path, copy]
        ran, shown = f"{name}'s selecting lines", lines + "\n"
    done = subprocess.run(command, capture_output=True, text=True, check=False, env=env)
    output = done.stdout + done.stderr
    if done.returncode != 0 or "tests passed" not in output:
        return f"{ran}, run against the tree's tests: status {done.returncode}:\n{shown}{output}"
    return None


def check_selections(tree, names=(*SELECTING_STEPS, *SELECTING_LINES)):
    """The selecting steps of TREE named, run against stand-ins of TREE's tests."""
    with tempfile.TemporaryDirectory() as work:
        copy = os.path.join(work, "tree")
        shutil.copytree(os.path.join(tree, "scripts"), os.path.join(copy, "scripts"),
                        ignore=shutil.ignore_patterns("__pycache__", "tests"))
        os.makedirs(os.path.join(copy, "stubs"))
        for name, text in STUBS.items():
            with open(os.path.join(copy, "stubs", name), "w", encoding="utf-8") as f:
                f.write("#!/bin/sh\n" + text)
            os.chmod(os.path.join(copy, "stubs", name), 0o755)
        for build in BUILDS:
            os.makedirs(os.path.join(copy, build))
            with open(os.path.join(copy, build, "CTestTestfile.cmake"), "w",
                      encoding="utf-8") as f:
                f.write(STAND_IN_TESTS)
        with concurrent.futures.ThreadPoolExecutor(len(names)) as pool:
            yield from filter(None, pool.map(lambda name: run_step(copy, name), names))


def tree_module(name):
    """TREE's own scripts/NAME.py."""
    sys.path.insert(0, os.path.join(TREE, "scripts"))
    try:
        return importlib.import_module(name)
    finally:
        sys.path.pop(0)


def selecting_commands(text):
    """(line, words) of each command of a step that gives run_ctest a
    selection (-R, -L)."""
    reader, selecting = tree_module("direct_test_runs"), tree_module("ctest_selects").SELECTING
    return [(line, words) for line, words in reader.Commands(text).found
            if "run_ctest" in words and set(selecting) & set(words)]


def selecting_steps():
    """The steps of TREE that give run_ctest a selection."""
    found = set()
    for path in tree_module("direct_test_runs").steps(os.path.join(TREE, "scripts")):
        with open(path, encoding="utf-8") as f:
            if selecting_commands(f.read()):
                found.add(os.path.basename(path))
    return found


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


CHECKS = {"missing": check_missing, "run_ctest": check_run_ctest, "run_gtest": check_run_gtest,
          ".ci/run": check_ci_run, "steps": check_direct_runs, "selections": check_selections}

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
    ("scripts/steps.sh", '! "$steps_python" "$steps_dir/gtest_ran.py" "$filter" "$report"', "false",
     "run_gtest"),
    ("scripts/steps.sh", 'its filter names" >&2\n    status=1', 'its filter names" >&2\n    :',
     "run_gtest"),
    ("scripts/steps.sh", '--gtest_output="json:$report" || status=$?',
     '--gtest_output="json:$report" || true', "run_gtest"),
    ("scripts/test.sh", 'step "release: tests" run_ctest', 'step "release: tests" ctest', "steps"),
    ("scripts/test.d/25-clang.sh", 'step "clang: tests" run_ctest', 'step "clang: tests" ctest',
     "steps"),
    ("scripts/test.d/40-analysis-tsan.sh", 'step "tsan: tests" run_ctest', 'step "tsan: tests" ctest',
     "steps"),
    ("scripts/test.d/50-window-xvfb.sh", 'run_gtest "$1" xvfb-run -a -s "-screen 0 1280x1024x24" "$2"',
     'xvfb-run -a -s "-screen 0 1280x1024x24" "$2" --gtest_filter="$1"', "steps"),
    ("scripts/direct_test_runs.py", 'if os.path.basename(word) == "ctest":', "if False:", "steps"),
    ("scripts/test.d/40-analysis-tsan.sh", "programs=(analysis_core_tests ",
     "programs=(analysis_core_tests analysis_gone_tests ", "selections"),
    ("scripts/test.d/40-analysis-tsan.sh", "names=(ManyThreads ", "names=(ManyThreads NoSuchTest ",
     "selections"),
    ("scripts/test.d/60-program-asan.sh", "-L pelmoran_process_tests", "-L pelmoran_gone_tests",
     "selections"),
    ("scripts/test.d/35-german-locale.sh", "run_ctest -R German", "run_ctest -R Germany",
     "selections"),
    ("scripts/test.d/70-install.sh", "-L pelmoran_process_tests", "-L pelmoran_gone_tests",
     "selections"),
    ("scripts/test.d/70-install.sh", "-L pelmoran_process_tests -j 7",
     "-L pelmoran_process_tests -E . -j 7", "selections"),
    ("scripts/test.d/70-install.sh", "PELMORAN_TEST_PREFIX=$copy run_ctest",
     "PELMORAN_TEST_PREFIX=$copy true", "selections"),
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
        if check == "selections":  # the step planted in is enough
            checking = check_selections(copy, [os.path.basename(path)])
        else:
            checking = CHECKS[check](copy)
        # The first problem is enough: the check did fail.
        caught = next(checking, None)
        return None if caught else f"{check} passed with {old!r} taken out of {path}"


class CiGuards(unittest.TestCase):
    def test_each_guard_holds(self):
        names = ("missing", "run_gtest", ".ci/run", "steps", "selections")
        with concurrent.futures.ThreadPoolExecutor(len(names)) as pool:
            answers = list(pool.map(lambda name: list(CHECKS[name](TREE)), names))
        for name, problems in zip(names, answers):
            with self.subTest(guard=name):
                self.assertEqual(problems, [], "\n".join(problems))
        with concurrent.futures.ThreadPoolExecutor(len(RUN_CTEST_CASES)) as pool:
            answers = list(pool.map(lambda case: run_ctest_case(TREE, case), RUN_CTEST_CASES))
        for case, wrong in zip(RUN_CTEST_CASES, answers):
            with self.subTest(guard="run_ctest", arguments=case[0], ci=case[1]):
                self.assertIsNone(wrong)
        with self.subTest(guard="run_ctest", lists="written on the first read"):
            problems = list(check_lists_written_once(TREE))
            self.assertEqual(problems, [], "\n".join(problems))

    def test_every_selecting_step_is_run_here_or_said_why_not(self):
        self.assertEqual(selecting_steps(),
                         set(SELECTING_STEPS) | set(SELECTING_LINES) | set(SELECTING_ELSEWHERE),
                         "each step that gives run_ctest a selection (-R, -L) is run here "
                         "(SELECTING_STEPS), its selecting lines are (SELECTING_LINES), or it "
                         "says why not (SELECTING_ELSEWHERE)")

    def test_the_alternatives_of_a_selection(self):
        ctest_selects = tree_module("ctest_selects")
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
    STAND_IN_TESTS = tree_module("stand_in_build").testfile(TREE)
    unittest.main()
