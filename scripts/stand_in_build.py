#!/usr/bin/env python3
"""The build's tests as CTest lists them, read from the source tree alone.

    stand_in_build.py TREE FOLDER

Writes FOLDER/CTestTestfile.cmake: for each test program that
pelmoran_test declares (cmake/Pelmoran.cmake), a test for each TEST of its
sources, named Suite.Name and labelled with the program's name, as
gtest_discover_tests lists them; each passes at once. A step's selection
can so be run through run_ctest (scripts/steps.sh) without compiling
anything: a name or label that selects no test of the tree fails there as
it would in the build.
"""
import os
import re
import sys

DECLARATION = re.compile(r"\bpelmoran_test\(\s*(\w+)([^)]*)\)")
KEYWORDS = {"SOURCES", "LIBS", "GUI"}
TEST = re.compile(r"^\s*(?:TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\(\s*(\w+)\s*,\s*(\w+)\s*\)",
                  re.M)


def programs(tree):
    """{program: [test name, ...]} of every pelmoran_test of the tree."""
    found = {}
    for folder, dirs, files in os.walk(tree):
        dirs[:] = sorted(d for d in dirs if not d.startswith(("build", ".")))
        if "CMakeLists.txt" not in files:
            continue
        with open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8") as f:
            text = re.sub(r"#.*", "", f.read())
        for name, body in DECLARATION.findall(text):
            sources, listing = [], False
            for word in body.split():
                if word in KEYWORDS:
                    listing = word == "SOURCES"
                elif listing:
                    sources.append(os.path.join(folder, word))
            tests = []
            for source in sources:
                with open(source, encoding="utf-8") as f:
                    tests += [f"{suite}.{test}" for suite, test in TEST.findall(f.read())]
            found[name] = tests
    return found


def testfile(tree):
    """The CTestTestfile.cmake of the tree's tests, each passing at once."""
    lines, seen = [], set()
    for program, tests in sorted(programs(tree).items()):
        for test in tests:
            if test in seen:
                continue
            seen.add(test)
            lines.append(f"add_test([=[{test}]=] true)\n"
                         f"set_tests_properties([=[{test}]=] PROPERTIES LABELS {program})\n")
    return "".join(lines)


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    os.makedirs(argv[2], exist_ok=True)
    with open(os.path.join(argv[2], "CTestTestfile.cmake"), "w", encoding="utf-8") as f:
        f.write(testfile(argv[1]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
