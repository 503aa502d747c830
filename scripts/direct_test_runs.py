#!/usr/bin/env python3
"""The commands of the CI's steps that run tests past their checks.

    direct_test_runs.py SCRIPTS

SCRIPTS is the scripts folder: its test.sh and each step of its test.d
are read. A plain ctest succeeds when its selection selects nothing, and a
test program run with a filter that names no test succeeds too: tests would
stop running unnoticed. So every step runs ctest through run_ctest and a
test program through run_gtest (scripts/steps.sh), or through a function of
its own that calls them. Prints one line for each command that runs ctest
or a test program otherwise (a test program is named *_tests, as
pelmoran_test names them; a --gtest_ option gives one away too) and exits 1
if there is one.
"""
import os
import re
import sys

ROUTES = {"run_ctest", "run_gtest"}
# Commands that look at a program without running it.
LOOKING = {"need_tools", "need_built", "command", "type", "[", "[[", "test", "echo", "printf"}
# Words before a command, or before assignments, that run nothing themselves.
KEYWORDS = {"!", "{", "}", "if", "then", "elif", "else", "fi", "do", "done", "while", "until",
            "time", "exec", "local", "export", "declare", "readonly"}
ASSIGNMENT = re.compile(r"([A-Za-z_]\w*)\+?=(.*)", re.S)
TEST_PROGRAM = re.compile(r"(?:^|/)(\w+_tests)$")


class Commands:
    """The simple commands of a bash script, each as (line, words): quotes
    taken off, expansions left as written, redirections and here-documents
    left out, the commands of $(...) among them. Enough of bash for the
    steps, not all of it."""

    def __init__(self, text):
        self.text, self.i, self.line = text, 0, 1
        self.found = []
        self.heredocs = []
        self.read_commands()

    def char(self, offset=0):
        return self.text[self.i + offset:self.i + offset + 1]

    def read_commands(self, closing=False):
        words, start, depth = [], self.line, 0

        def finish():
            if words:
                self.found.append((start, list(words)))
            words.clear()

        while self.i < len(self.text):
            c = self.char()
            if c == "\n":
                finish()
                self.i += 1
                self.line += 1
                self.skip_heredocs()
            elif c in " \t":
                self.i += 1
            elif c == "\\" and self.char(1) == "\n":
                self.i += 2
                self.line += 1
            elif c == "#":
                end = self.text.find("\n", self.i)
                self.i = len(self.text) if end < 0 else end
            elif c in ";&|()":
                if closing and c == ")" and depth == 0:
                    self.i += 1
                    break
                depth += {"(": 1, ")": -1}.get(c, 0)
                finish()
                self.i += 1
            elif c in "<>":
                if words and words[-1].isdigit() and self.text[self.i - 1].isdigit():
                    words.pop()  # the number of the file it redirects
                self.redirection()
            else:
                if not words:
                    start = self.line
                words.append(self.read_word())
        finish()

    def redirection(self):
        if self.text.startswith("<<<", self.i):
            self.i += 3
        elif self.text.startswith("<<", self.i):
            self.i += 2
            strip = self.char() == "-"
            self.i += strip
            self.skip_blanks()
            self.heredocs.append((self.read_word(), strip))
            return
        else:
            self.i += 1
            while self.char() in (">", "&", "|") and self.char():
                self.i += 1
        self.skip_blanks()
        self.read_word()

    def skip_blanks(self):
        while self.char() in (" ", "\t") and self.char():
            self.i += 1

    def skip_heredocs(self):
        for delimiter, strip in self.heredocs:
            while self.i < len(self.text):
                end = self.text.find("\n", self.i)
                end = len(self.text) if end < 0 else end
                line = self.text[self.i:end]
                self.i = end + 1
                self.line += 1
                if (line.lstrip("\t") if strip else line) == delimiter:
                    break
        self.heredocs.clear()

    def read_word(self):
        out = []
        while self.i < len(self.text):
            c = self.char()
            if c in " \t\n;&|<>)":
                break
            if c == "(":
                if not ASSIGNMENT.fullmatch("".join(out)):
                    break
                self.i += 1
                out.append(" ".join(self.read_array()))
            elif c == "\\":
                if self.char(1) == "\n":
                    self.line += 1
                else:
                    out.append(self.char(1))
                self.i += 2
            elif c == "'":
                end = self.text.find("'", self.i + 1)
                end = len(self.text) if end < 0 else end
                out.append(self.text[self.i + 1:end])
                self.line += out[-1].count("\n")
                self.i = end + 1
            elif c == '"':
                self.i += 1
                out.append(self.read_double_quoted())
            elif c == "$":
                out.append(self.read_dollar())
            else:
                out.append(c)
                self.i += 1
        return "".join(out)

    def read_array(self):
        items = []
        while self.i < len(self.text) and self.char() != ")":
            if self.char() in " \t\n":
                self.line += self.char() == "\n"
                self.i += 1
            else:
                items.append(self.read_word())
        self.i += 1
        return items

    def read_double_quoted(self):
        out = []
        while self.i < len(self.text) and self.char() != '"':
            c = self.char()
            if c == "\\" and self.char(1) in ('"', "\\", "$", "`", "\n"):
                out.append("" if self.char(1) == "\n" else self.char(1))
                self.i += 2
            elif c == "$":
                out.append(self.read_dollar())
            else:
                out.append(c)
                self.i += 1
        self.line += "".join(out).count("\n")
        self.i += 1
        return "".join(out)

    def read_dollar(self):
        start = self.i
        self.i += 1
        if self.char() == "'":  # $'...', escapes inside
            self.i += 1
            while self.i < len(self.text) and self.char() != "'":
                self.i += 2 if self.char() == "\\" else 1
            self.i += 1
        elif self.text.startswith("((", self.i) or self.char() == "{":
            opening, closing = ("(", ")") if self.char() == "(" else ("{", "}")
            depth = 0
            while self.i < len(self.text):
                depth += {opening: 1, closing: -1}.get(self.char(), 0)
                self.i += 1
                if depth == 0:
                    break
        elif self.char() == "(":
            self.i += 1
            self.read_commands(closing=True)
            return "$(...)"
        elif re.match(r"\w", self.char()):
            while re.match(r"\w", self.char()):
                self.i += 1
        elif self.char():
            self.i += 1  # $@, $#, $?, ...
        return self.text[start:self.i]


def routing_functions(text):
    """run_ctest, run_gtest and the functions of the script that call them
    (found by their bodies' text)."""
    bodies = dict(re.findall(r"^\s*([A-Za-z_][\w-]*)\s*\(\)\s*\{\s*\n(.*?)^\s*\}", text, re.M | re.S))
    bodies.update(re.findall(r"^\s*([A-Za-z_][\w-]*)\s*\(\)\s*\{(.*)\}\s*$", text, re.M))
    routes = set(ROUTES)
    while True:
        more = {name for name, body in bodies.items() if name not in routes
                and any(re.search(rf"(^|\s){re.escape(r)}\s", body) for r in routes)}
        if not more:
            return routes
        routes |= more


def expanded(word, variables):
    """The word with the script's own variables in it replaced by their values."""
    for _ in range(5):
        word = re.sub(r"\$\{?(\w+)\}?", lambda m: variables.get(m.group(1), m.group(0)), word)
    return word


def direct_runs(text):
    """(line, what it runs) of each command of the script that runs ctest or
    a test program past run_ctest and run_gtest."""
    commands = Commands(text).found
    routes = routing_functions(text)
    variables = {}
    for _, words in commands:
        for word in words:
            assigned = ASSIGNMENT.fullmatch(word)
            if not assigned:
                break
            variables[assigned.group(1)] = assigned.group(2)
    found = []
    for line, words in commands:
        words = list(words)
        while words and (words[0] in KEYWORDS or ASSIGNMENT.fullmatch(words[0])):
            words.pop(0)
        if not words or words[0] in LOOKING:
            continue
        # What comes after run_ctest or run_gtest (as after `step NAME`) is theirs.
        for index, word in enumerate(expanded(w, variables) for w in words):
            program = TEST_PROGRAM.search(word)
            if word in routes:
                break
            if os.path.basename(word) == "ctest":
                found.append((line, "ctest: run it through run_ctest"))
            elif program and ("/" in word or index == 0):
                found.append((line, f"the test program {program.group(1)}: run it through run_gtest"))
            elif word.startswith("--gtest_"):
                found.append((line, f"a test program ({word}): run it through run_gtest"))
            else:
                continue
            break
    return found


def steps(scripts):
    """The scripts of the run: test.sh, then the steps of test.d in order."""
    folder = os.path.join(scripts, "test.d")
    names = sorted(n for n in os.listdir(folder) if n.endswith(".sh")) if os.path.isdir(folder) else []
    return [os.path.join(scripts, "test.sh")] + [os.path.join(folder, n) for n in names]


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    scripts = os.path.abspath(argv[1])
    lines = []
    for path in steps(scripts):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        name = os.path.relpath(path, os.path.dirname(scripts))
        lines += [f"{name}:{line}: runs {what} (scripts/steps.sh)" for line, what in direct_runs(text)]
    for line in lines:
        print(line, file=sys.stderr)
    return 1 if lines else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
