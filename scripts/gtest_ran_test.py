#!/usr/bin/env python3
"""Cases of scripts/gtest_ran.py: one report, filters that must pass or fail."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import gtest_ran  # noqa: E402  (beside this file)

CHECK = os.path.join(HERE, "gtest_ran.py")


def test(name, result="COMPLETED", status="RUN"):
    return {"name": name, "status": status, "result": result}


# As the test framework writes it: a typed suite's name carries its prefix,
# a parameterised test's name its index.
REPORT = {
    "testsuites": [
        {"name": "Dialog", "testsuite": [test("OkTakesValues"), test("Renders"),
                                         test("NeedsLocale", result="SKIPPED")]},
        {"name": "Sizes/Grid", "testsuite": [test("Fits/0"), test("Fits/1")]},
        {"name": "Idle", "testsuite": [test("DISABLED_Waits", status="NOTRUN")]},
    ]
}

CASES = [
    # filter, what did not run (nothing: the check passes)
    ("Dialog.OkTakesValues", []),
    ("Dialog.OkTakesValues:Dialog.Renders", []),
    ("Dialog.*", []),
    ("*", []),
    ("", []),
    ("Dialog.Ok*-Dialog.Renders", []),
    ("Dialog.Render?", []),
    ("Sizes/Grid.Fits/*", []),
    ("Dialog.OkTakesValue", ["Dialog.OkTakesValue: no such test"]),
    ("Dialog.Renders:Dialog.OkTakeValues",
     ["Dialog.OkTakeValues: no such test"]),
    ("Review.*", ["Review.*: no such test"]),
    ("Dialog.Render", ["Dialog.Render: no such test"]),
    ("Dialog?Renders", []),
    ("DialogXRenders", ["DialogXRenders: no such test"]),
    ("Sizes.Grid.Fits/0", ["Sizes.Grid.Fits/0: no such test"]),
    ("Dialog.NeedsLocale",
     ["Dialog.NeedsLocale: skipped, not run"]),
    ("Idle.*", ["Idle.*: matches only tests skipped, not run: Idle.DISABLED_Waits"]),
]


class GtestRan(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.report = os.path.join(cls.folder.name, "report.json")
        with open(cls.report, "w", encoding="utf-8") as f:
            json.dump(REPORT, f)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def run_check(self, *arguments):
        return subprocess.run([sys.executable, CHECK, *arguments], capture_output=True,
                              text=True, check=False)

    def test_each_filter(self):
        for filter_text, expected in CASES:
            with self.subTest(filter=filter_text):
                self.assertEqual(gtest_ran.not_run(filter_text, REPORT), expected)

    def test_a_run_of_no_test_fails_the_filter_that_names_all(self):
        for filter_text in ("", "*", "-Dialog.Renders"):
            with self.subTest(filter=filter_text):
                self.assertEqual(gtest_ran.not_run(filter_text, {"testsuites": []}),
                                 ["*: no such test"])

    def test_the_command_fails_naming_what_did_not_run(self):
        done = self.run_check("Dialog.Renders:Dialog.Rendres", self.report)
        self.assertEqual((done.returncode, done.stderr, done.stdout),
                         (1, "gtest_ran: Dialog.Rendres: no such test\n", ""))
        done = self.run_check("Dialog.Renders", self.report)
        self.assertEqual((done.returncode, done.stderr), (0, ""))

    def test_a_run_without_a_report_fails(self):
        done = self.run_check("Dialog.Renders", self.report + ".absent")
        self.assertEqual(done.returncode, 1)
        self.assertIn("gtest_ran: no report of the run", done.stderr)


if __name__ == "__main__":
    unittest.main()
