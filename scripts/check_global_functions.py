#!/usr/bin/python3
"""Names every function our sources define in the global namespace.

The functions of our own code live in a namespace (HACKING.md, "Names").
Reading the libraries with nm (cmake/GlobalNames.cmake) sees what the
compiler emitted; a file-static function inlined into its callers, or an
inline function of a header, leaves no symbol behind. This reads the sources
instead and sees every definition written at file scope outside a namespace:
static, inline, template or plain.

It follows braces, not the grammar: a brace at namespace scope opens a
namespace (named or anonymous), an extern "C" block, a class, enum or
initializer, or a function's body. A body belongs to a global function when
its name, the one before the last parenthesised list that follows a name, is
not qualified (Class::Name and space::Name are defined elsewhere). The
preprocessor's lines are skipped, so a function a macro makes is left to nm.

Usage: check_global_functions.py ROOT PLACE...   (files or folders relative
to ROOT; a folder is walked whole but for tests/ and build folders). Prints
file:line: name for each one found; exit status 1 when there is any.
"""
import os
import re
import sys

SKIP_FOLDERS = {"tests", ".git"}
SOURCE = re.compile(r"\.(cpp|h)$")
# Comments, preprocessor lines (with their continuations), string and
# character literals, names, numbers, '::' and single marks.
TOKEN = re.compile(
    r"//[^\n]*|/\*.*?\*/|^[ \t]*#(?:\\\n|[^\n])*"
    r"|R\"([^(\s]*)\(.*?\)\1\"|\"(?:\\.|[^\"\\\n])*\"|'(?:\\.|[^'\\\n])*'"
    r"|[A-Za-z_]\w*|\d[\w.']*|::|\n|\S",
    re.S | re.M,
)
# Names before a parenthesised list that are not the function's own.
NOT_A_NAME = {
    "decltype", "noexcept", "requires", "alignas", "sizeof", "alignof", "throw",
    "__attribute__", "__declspec", "static_assert", "operator", "return", "if",
    "while", "for", "switch",
}
CLASS_KEYS = {"class", "struct", "union", "enum"}
IDENT = re.compile(r"[A-Za-z_]\w*$")


def tokens_of(text):
    out = []
    line = 1
    for m in TOKEN.finditer(text):
        t = m.group(0)
        if t.startswith("//") or t.startswith("/*") or t.lstrip().startswith("#"):
            pass
        elif t[0] in "\"'" or t.startswith('R"'):
            out.append(("STR", line))
        elif t != "\n":
            out.append((t, line))
        line += t.count("\n")
    return out


def declarator(stmt):
    """The (name, qualified, line) of the function a statement defines, or None.

    An operator's name is "operator"; the name is the one before the last
    parenthesised list that follows a name, so that a macro's arguments in
    front of it do not count."""
    depth = 0
    found = None
    i = 0
    while i < len(stmt):
        t = stmt[i][0]
        if depth == 0 and t == "operator":
            qualified = i > 0 and stmt[i - 1][0] in ("::", "~")
            found = ("operator", qualified, stmt[i][1])
            i += 1
            if i + 1 < len(stmt) and stmt[i][0] == "(" and stmt[i + 1][0] == ")":
                i += 2  # operator()
            while i < len(stmt) and stmt[i][0] != "(":
                i += 1
            continue
        if t == "(":
            if depth == 0 and i > 0:
                name = stmt[i - 1][0]
                if IDENT.match(name) and name not in NOT_A_NAME:
                    qualified = i >= 2 and stmt[i - 2][0] in ("::", "~")
                    found = (name, qualified, stmt[i - 1][1])
            depth += 1
        elif t == ")":
            depth -= 1
        elif t == ":" and depth == 0 and i > 0 and stmt[i - 1][0] != "?":
            break  # a constructor's initializers follow
        elif t == "=" and depth == 0 and found is None:
            return None  # a variable's initializer: int x = f(1);
        i += 1
    return found


def without_template_heads(stmt):
    """The statement without its "template <...>" heads."""
    out = []
    i = 0
    while i < len(stmt):
        if stmt[i][0] == "template" and i + 1 < len(stmt) and stmt[i + 1][0] == "<":
            depth = 0
            i += 1
            while i < len(stmt):
                depth += {"<": 1, ">": -1, "(": 1, ")": -1}.get(stmt[i][0], 0)
                i += 1
                if depth == 0:
                    break
            continue
        out.append(stmt[i])
        i += 1
    return out


def scope_of(stmt):
    """What a brace opens at namespace scope, from the statement before it."""
    words = [t for t, _ in stmt]
    if "namespace" in words:
        rest = words[len(words) - words[::-1].index("namespace") :]
        if all(IDENT.match(w) or w == "::" for w in rest):
            return "namespace" if rest else "anonymous"
    if words[-2:] == ["extern", "STR"]:
        return "extern"
    depth = 0
    for w in words:
        depth += w == "("
        depth -= w == ")"
        if depth == 0 and w in CLASS_KEYS:
            return "class"
    if any(w == "(" for w in words):
        return "function"
    return "other"


def findings(path, text):
    out = []
    # The open braces: (kind, whether it is a function's body); the global
    # namespace is the bottom of the stack.
    stack = [("global", False)]
    stmt = []
    init_list = False  # between a constructor's ':' and its body
    for t, n in tokens_of(text):
        if stack[-1][0] == "block":
            if t == "{":
                stack.append(("block", False))
            elif t == "}":
                _, body = stack.pop()
                if body:  # a definition ends with its body
                    stmt = []
                    init_list = False
            continue
        # At namespace scope.
        if t == "{":
            stmt = without_template_heads(stmt)
            kind = scope_of(stmt)
            if kind in ("namespace", "anonymous", "extern"):
                stack.append((kind, False))
                stmt = []
            elif init_list and (IDENT.match(stmt[-1][0]) or stmt[-1][0] == ">"):
                stack.append(("block", False))  # a member's braced initializer
            elif kind == "function" and (d := declarator(stmt)):
                name, qualified, line = d
                in_namespace = any(k in ("namespace", "anonymous") for k, _ in stack)
                if not (qualified or in_namespace or name in ("main", "operator")):
                    out.append((path, line, name))
                stack.append(("block", True))
            else:
                stack.append(("block", False))
        elif t == "}":
            if len(stack) > 1:
                stack.pop()
            stmt = []
        elif t == ";":
            stmt = []
            init_list = False
        else:
            if t == ":" and stmt and stmt[-1][0] in (")", "const", "noexcept", "override"):
                init_list = True
            stmt.append((t, n))
    return out


def scan(root, places):
    """The global functions of the files and folders below root."""
    files = []
    for place in places:
        top = os.path.join(root, place)
        if os.path.isfile(top):
            files.append(top)
        for dirpath, dirnames, filenames in os.walk(top):
            dirnames[:] = sorted(
                d for d in dirnames if d not in SKIP_FOLDERS and not d.startswith("build")
            )
            files += [os.path.join(dirpath, n) for n in sorted(filenames) if SOURCE.search(n)]
    found = []
    for path in sorted(set(os.path.normpath(f) for f in files)):
        with open(path, encoding="utf-8", errors="replace") as f:
            found += findings(os.path.relpath(path, root), f.read())
    return found


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    found = scan(argv[1], argv[2:])
    for path, line, name in found:
        print(f"{path}:{line}: {name}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
