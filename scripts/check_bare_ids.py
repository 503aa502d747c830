#!/usr/bin/python3
"""Refuses a message, control or command id written as a bare number where it
is given.

Every message id is named once in waveform/MessageIds.h, every command id
and dialog control once in resources/inventory.txt (the code has them from
shell/base/ResourceIds.h); a call that passes a number instead reads the
right id today and the wrong one after the next renumbering.

Which arguments are ids is read from the declarations, not kept in a list:
- a function's parameter whose name says it is an id (the word "id", "IDD"
  or "IDC" in it: id, nID, nIDFirst, templateId, idOrPopup, IDD), of an
  integer type the ids have; the ids of other things (a thread's, a USB
  vendor's, a language's, a system error's) are DWORD or 16-bit, and a
  hook's kind (idHook) is not one of ours;
- a lambda's so named parameter, and a class's constructors taken from its
  base (using Base::Base);
- a function's WPARAM after its message (SendMessage, PostMessage, ...)
  when the message given is WM_COMMAND; a menu's item (UINT item, flags)
  unless the flags say MF_BYPOSITION;
- a macro's parameter named as an id that it passes to a call in its body
  (ON_COMMAND(id, fn)), and any parameter it passes into another call's id;
  a macro that only makes a name of the number (the id tables themselves)
  takes none;
- an entry of a table, X(...) inside `#define TABLE(X)`, as the macros the
  table is expanded with take it (PELMORAN_VIEW_CONTEXT_MENU's through
  ON_COMMAND).
Every integer literal of 100 or more inside such an argument is reported,
in calls nested at any depth too (MAKEWPARAM(32850, 0) inside
SendMessage(WM_COMMAND, ...)), and in a declared default; numbers in the
other arguments (sizes, counts, colours) are not.

Declarations are read from the scanned folders and from each --declarations
tree (its product sources: every folder but tests, fuzzing, benchmarks and
builds); the calls from the scanned folders' product sources.

Usage: check_bare_ids.py [--declarations DIR]... [--list] ROOT [FOLDER...]
(folders relative to ROOT; all of ROOT when none is given). --list prints
what takes an id, from where, instead of checking. Exit status 1 when a
bare id was found.
"""
import os
import re
import sys

SKIP_FOLDERS = {"tests", "fuzz", "bench", ".git"}
SOURCE = re.compile(r"\.(cpp|h)$")
# Comments, string and character literals, names, numbers, the rest one
# character at a time (newlines kept, for the ends of #define lines).
TOKEN = re.compile(
    r"//[^\n]*|/\*.*?\*/|\"(?:\\.|[^\"\\\n])*\"|'(?:\\.|[^'\\\n])*'"
    r"|[A-Za-z_]\w*|\d[\w.']*|\n|\S",
    re.S,
)
LITERAL = re.compile(r"(0[xX][0-9a-fA-F']+|\d[\d']*)[uUlL]*$")
NAME = re.compile(r"[A-Za-z_]\w*$")
# Words that open a call-like bracket without being a call, or stand before
# a call where a declaration's return type would.
NOT_CALLS = {
    "if", "while", "for", "switch", "return", "sizeof", "alignof", "decltype",
    "static_cast", "reinterpret_cast", "const_cast", "dynamic_cast", "catch",
    "noexcept", "alignas", "static_assert", "defined", "throw", "new", "delete",
    "case", "else", "do", "goto", "co_return", "co_yield", "co_await", "typeid",
    "operator", "requires", "and", "or", "not",
}
NOT_TYPES = NOT_CALLS | {"true", "false", "nullptr", "this"}
# The integer types the program's ids are passed as.
ID_TYPES = {"int", "UINT", "UINT_PTR", "unsigned", "WORD", "long", "LONG", "INT_PTR"}
ID_WORDS = {"id", "idd", "idc"}
# An id of something else, though an int: a hook's kind.
NOT_OURS = {"hook"}
# Lower-case words a declared parameter's type may be made of; any other
# lower-case word before a name makes an expression (a && b), not a type.
BUILTIN = {"int", "unsigned", "signed", "long", "short", "char", "bool", "float", "double",
           "void", "auto", "const", "volatile", "std", "struct", "class", "enum", "typename"}
WORDS = re.compile(r"[A-Z]+(?![a-z])|[A-Z]?[a-z]+|\d+")
HUNGARIAN = re.compile(r"^(?:n|u|w|dw)(?=[A-Z])")


def is_id_name(name):
    """True for the names the code gives an id: id, nID, nIDFirst,
    templateId, idOrPopup, IDD."""
    words = [w.lower() for w in WORDS.findall(HUNGARIAN.sub("", name))]
    return any(w in ID_WORDS for w in words) and not any(w in NOT_OURS for w in words)


def literal_value(text):
    m = LITERAL.match(text)
    if not m:
        return None
    return int(m.group(1).replace("'", ""), 0 if m.group(1)[:2].lower() == "0x" else 10)


class Source:
    """A file's tokens (text, line), without comments, strings and newlines,
    and the function-like macros it defines: (name, params, body start,
    body end) as token indexes."""

    def __init__(self, path, text):
        self.path = path
        raw = []
        line = 1
        for m in TOKEN.finditer(text):
            t = m.group(0)
            if t[0] in "\"'" or t.startswith("//") or t.startswith("/*"):
                t = '""' if t[0] in "\"'" else None
            if t is not None:
                raw.append((t, line, m.start(), m.end()))
            line += m.group(0).count("\n")
        self.tokens = []
        self.macros = []
        i = 0
        while i < len(raw):
            t = raw[i][0]
            if t == "#" and i + 3 < len(raw) and raw[i + 1][0] == "define" \
                    and raw[i + 3][0] == "(" and raw[i + 3][2] == raw[i + 2][3]:
                name = raw[i + 2][0]
                j = i + 4
                params = []
                while j < len(raw) and raw[j][0] != ")":
                    if raw[j][0] not in (",", "\n", "\\"):
                        params.append(raw[j][0])
                    j += 1
                start = len(self.tokens)
                for k in range(i, j + 1):
                    if raw[k][0] not in ("\n", "\\"):
                        self.tokens.append(raw[k][:2])
                body = len(self.tokens)
                j += 1
                while j < len(raw) and not (raw[j][0] == "\n" and raw[j - 1][0] != "\\"):
                    if raw[j][0] not in ("\n", "\\"):
                        self.tokens.append(raw[j][:2])
                    j += 1
                self.macros.append((name, params, start, body, len(self.tokens)))
                i = j
                continue
            if t not in ("\n", "\\"):
                self.tokens.append(raw[i][:2])
            i += 1

    def closing(self, i):
        """The index of the bracket that closes the one at i."""
        depth = 0
        for j in range(i, len(self.tokens)):
            t = self.tokens[j][0]
            if t in "([{":
                depth += 1
            elif t in ")]}":
                depth -= 1
                if depth == 0:
                    return j
        return len(self.tokens) - 1

    def arguments(self, i, angles=False):
        """The top-level arguments of the bracket at i, as (start, end)
        token ranges, and the index of its closing bracket."""
        end = self.closing(i)
        out = []
        depth = 0
        start = i + 1
        for j in range(i + 1, end):
            t = self.tokens[j][0]
            if t in "([{" or (angles and t == "<"):
                depth += 1
            elif t in ")]}" or (angles and t == ">"):
                depth -= 1
            elif t == "," and depth == 0:
                out.append((start, j))
                start = j + 1
        if start < end or out:
            out.append((start, end))
        return out, end


class Signature:
    def __init__(self, origin, count, least, ids, conditions=()):
        self.origin = origin      # file:line of the declaration
        self.count = count        # parameters; None: any number
        self.least = least        # arguments it needs
        self.ids = set(ids)       # the positions that take an id
        # (position, test, id position): an id there when the argument at
        # position passes the test (the message WM_COMMAND given).
        self.conditions = list(conditions)

    def fits(self, n):
        return self.least <= n and (self.count is None or n <= self.count)

    def describe(self):
        told = "".join(f", {p} when {why}" for _, (_, why), p in self.conditions)
        return f"{sorted(self.ids)}{told}"


# The arguments that are ids only when another one says so.
SENT_COMMAND = (lambda toks: toks == ["WM_COMMAND"], "WM_COMMAND is sent")
BY_COMMAND = (lambda toks: "MF_BYPOSITION" not in toks, "not MF_BYPOSITION")


def conditions(params):
    """A WPARAM after its message (UINT) is a command id when the message
    is WM_COMMAND; a menu's UINT item is a command id unless its flags say
    MF_BYPOSITION."""
    out = []
    for k, p in enumerate(params):
        if p is None or p[1] is None:
            continue
        types, name, _ = p
        before = params[k - 1] if k > 0 else None
        if types[-1:] == ["WPARAM"] and before and before[0][-1:] == ["UINT"]:
            out.append((k - 1, SENT_COMMAND, k))
        if types[-1:] == ["UINT"] and name == "item":
            flags = [j for j, q in enumerate(params) if q and q[1] == "flags" and j > k]
            if flags:
                out.append((flags[0], BY_COMMAND, k))
    return out


def parameter(src, start, end):
    """(type words, name, default start) of a declared parameter, or None
    when the tokens are not one (an argument of a call)."""
    default = None
    depth = 0
    for j in range(start, end):
        t = src.tokens[j][0]
        if t in "<([":
            depth += 1
        elif t in ">)]":
            depth -= 1
        elif t == "=" and depth == 0:
            default = j
            break
    stop = default if default is not None else end
    words = []
    depth = 0
    for j in range(start, stop):
        t = src.tokens[j][0]
        if t == "<":
            depth += 1
        elif t == ">":
            depth -= 1
        elif depth == 0:
            if t == "[":
                break
            if NAME.match(t):
                if t in NOT_TYPES:
                    return None
                words.append(t)
            elif t not in ("*", "&", ":"):
                return None
        elif t in (";", "{", "}"):
            return None
    if not words or depth != 0:
        return None
    if len(words) == 1 or words[-1] in ("const", "volatile"):
        return words, None, default  # a type alone
    if not any(w in BUILTIN or w[0].isupper() or w.endswith("_t") for w in words[:-1]):
        return None
    return words[:-1], words[-1], default


def enclosing_class(src, i):
    """The name of the class whose body holds token i, or None."""
    toks = src.tokens
    depth = 0
    for j in range(i - 1, -1, -1):
        t = toks[j][0]
        if t == "}":
            depth += 1
        elif t == "{":
            if depth == 0:
                for k in range(j - 1, max(j - 40, 0) - 1, -1):
                    if toks[k][0] in ("class", "struct") and NAME.match(toks[k + 1][0]):
                        return toks[k + 1][0]
                    if toks[k][0] in (";", "{", "}", ")"):
                        return None
                return None
            depth -= 1
    return None


def declaration(src, i, lambda_at=False):
    """The parameters of the function declared at token i (its name; with
    lambda_at, the bracket of a lambda's parameters), or None when the name
    there is called, not declared."""
    toks = src.tokens
    if lambda_at:
        return parameters(src, i)
    j = i - 1
    while j >= 1 and toks[j][0] == ":" and toks[j - 1][0] == ":":
        j -= 3  # A::B::Name
    if j >= 0 and toks[j][0] == "~":
        j -= 1
    before = toks[j][0] if j >= 0 else ";"
    if not (before in ("*", "&", ">", ";", "{", "}", ":")
            or (NAME.match(before) and before not in NOT_CALLS)):
        return None
    return parameters(src, i + 1)


def parameters(src, i):
    """The parameters in the bracket at token i, or None when they are not
    a declaration's."""
    ranges, _ = src.arguments(i, angles=True)
    params = []
    for start, end in ranges:
        if end - start == 3 and all(src.tokens[k][0] == "." for k in range(start, end)):
            params.append(None)  # ...
            continue
        p = parameter(src, start, end)
        if p is None:
            return None
        params.append(p)
    if params == [(["void"], None, None)]:
        params = []
    if not any(p and p[1] for p in params):
        return None
    return params


class Ids:
    """What takes an id, by name: functions and macros, from their
    declarations, and the tables' entries."""

    def __init__(self):
        self.calls = {}   # name -> [Signature]
        self.macros = {}  # name -> [(Source, params, body start, body end)]
        self.tables = {}  # (table, parameter) -> set of positions
        self.defined = {}  # macro name -> {origin: Signature}
        self.inherits = []  # (class, base) of using Base::Base

    def add(self, name, signature):
        self.calls.setdefault(name, []).append(signature)

    def read(self, src):
        macro_names = set()
        for name, params, start, body, end in src.macros:
            self.macros.setdefault(name, []).append((src, params, body, end))
            macro_names.add(start + 2)
        toks = src.tokens
        for i in range(len(toks) - 1):
            name = toks[i][0]
            if not NAME.match(name) or name in NOT_CALLS or i in macro_names:
                continue
            if toks[i + 1][0] == "(":
                params = declaration(src, i)
                at = i + 1
            elif toks[i + 1][0] == "=" and toks[i + 2][0] == "[":
                # A lambda held by a name: name = [...](...)
                at = src.closing(i + 2) + 1
                params = declaration(src, at, lambda_at=True) \
                    if at < len(toks) and toks[at][0] == "(" else None
            else:
                if name == "using" and i + 5 < len(toks) and toks[i + 1][0] == toks[i + 4][0] \
                        and [t for t, _ in toks[i + 2:i + 4]] == [":", ":"] \
                        and toks[i + 5][0] == ";":
                    self.inherits.append((enclosing_class(src, i), toks[i + 1][0]))
                continue
            if params is None:
                continue
            ids = {k for k, p in enumerate(params)
                   if p and p[1] and is_id_name(p[1]) and any(t in ID_TYPES for t in p[0])}
            told = conditions(params)
            if ids or told:
                variadic = None in params
                least = sum(1 for p in params if p is not None and p[2] is None)
                origin = f"{src.path}:{toks[i][1]}"
                self.add(name, Signature(origin, None if variadic else len(params),
                                         least, ids, told))

    def inherit(self):
        """A class that takes its base's constructors (using Base::Base)
        takes their ids too."""
        for derived, base in self.inherits:
            if derived:
                for s in self.calls.get(base, []):
                    self.add(derived, s)

    def positions(self, name, args, src):
        """The positions of a call's arguments that take an id."""
        out = set()
        for s in self.signatures(name):
            if s.fits(len(args)):
                out |= s.ids
                for at, (test, _), k in s.conditions:
                    if max(at, k) < len(args) and test([t for t, _ in src.tokens[slice(*args[at])]]):
                        out.add(k)
        return out

    def settle(self):
        """Gives each macro the positions that take an id, and each table's
        entries those of the macros it is expanded with, until nothing
        changes (each round can only add)."""
        self.inherit()
        changed = True
        while changed:
            changed = False
            for name, definitions in self.macros.items():
                for src, params, body, end in definitions:
                    origin = f"{src.path}:{src.tokens[body - 1][1]}"
                    ids = {k for k, p in enumerate(params)
                           if self.hands_on(src, p, body, end, named=is_id_name(p))}
                    held = self.defined.setdefault(name, {})
                    if ids and (origin not in held or held[origin].ids != ids):
                        variadic = "." in params
                        held[origin] = Signature(origin, None if variadic else len(params),
                                                 len(params) - (1 if variadic else 0), ids)
                        changed = True
                    # A table: its parameters called in its body are its entries.
                    for k, p in enumerate(params):
                        if not self.called_in(src, p, body, end):
                            continue
                        got = set()
                        for given in self.expansions(name, k):
                            for s in self.signatures(given):
                                got |= s.ids
                        key = (name, p)
                        if not got <= self.tables.get(key, set()):
                            self.tables.setdefault(key, set()).update(got)
                            changed = True

    def signatures(self, name):
        return self.calls.get(name, []) + list(self.defined.get(name, {}).values())

    def called_in(self, src, p, body, end):
        return any(src.tokens[j][0] == p and src.tokens[j + 1][0] == "("
                   and src.tokens[j - 1][0] not in (".", ">", ":")
                   for j in range(body, end - 1))

    def expansions(self, table, k):
        """The names given as the table's k-th parameter where it is
        expanded."""
        for site in self.sites.get(table, []):
            if k < len(site):
                yield site[k]

    def find_sites(self, sources):
        self.sites = {}
        for src in sources:
            toks = src.tokens
            for i in range(len(toks) - 1):
                if toks[i][0] in self.macros and toks[i + 1][0] == "(":
                    ranges, _ = src.arguments(i + 1)
                    names = []
                    for start, end in ranges:
                        names.append(toks[start][0] if end - start == 1 else None)
                    self.sites.setdefault(toks[i][0], []).append(names)

    def hands_on(self, src, p, body, end, named):
        """True when the macro's parameter p goes into a call in its body:
        into any argument when it is named as an id, else into one that
        takes an id."""
        toks = src.tokens
        for j in range(body, end - 1):
            name = toks[j][0]
            if toks[j + 1][0] != "(" or not NAME.match(name) or name in NOT_CALLS:
                continue
            args, _ = src.arguments(j + 1)
            wanted = range(len(args)) if named else self.positions(name, args, src)
            for k in wanted:
                if k < len(args) and any(toks[x][0] == p for x in range(*args[k])):
                    return True
        return False


def findings(src, ids):
    toks = src.tokens
    reported = set()
    out = []
    scopes = [(params, body, end, name) for name, params, _, body, end in src.macros]
    for i in range(len(toks) - 1):
        name = toks[i][0]
        if toks[i + 1][0] != "(" or not NAME.match(name) or name in NOT_CALLS:
            continue
        args, _ = src.arguments(i + 1)
        table = next((t for params, body, end, t in scopes
                      if body <= i < end and name in params), None)
        if table is not None:
            wanted = ids.tables.get((table, name), set())
        else:
            wanted = ids.positions(name, args, src)
            params = declaration(src, i) if wanted else None
            if params is not None:
                # A declaration: only its defaults are given.
                args = [(p[2] + 1, end) if p and p[2] is not None else (start, start)
                        for p, (start, end) in zip(params, src.arguments(i + 1, angles=True)[0])]
        for k in sorted(wanted):
            if k >= len(args):
                continue
            for j in range(*args[k]):
                value = literal_value(toks[j][0])
                if value is not None and value >= 100 and j not in reported:
                    reported.add(j)
                    out.append((toks[j][1], f"{src.path}:{toks[j][1]}: {name}(... {toks[j][0]} "
                                "...): name the id, not its number"))
    return [text for _, text in sorted(out, key=lambda o: o[0])]


def sources(root, folders):
    for folder in folders:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, folder)):
            dirnames[:] = sorted(
                d for d in dirnames if d not in SKIP_FOLDERS and not d.startswith("build")
            )
            for name in sorted(filenames):
                if SOURCE.search(name):
                    path = os.path.join(dirpath, name)
                    with open(path, encoding="utf-8", errors="replace") as f:
                        yield Source(os.path.relpath(path, root), f.read())


def main(argv):
    args = argv[1:]
    declarations = []
    listing = False
    while args and args[0].startswith("--"):
        if args[0] == "--declarations" and len(args) > 1:
            declarations.append(args[1])
            args = args[2:]
        elif args[0] == "--list":
            listing = True
            args = args[1:]
        else:
            break
    if not args or args[0].startswith("--"):
        print(__doc__, file=sys.stderr)
        return 2
    root = args[0]
    scanned = list(sources(root, args[1:] or ["."]))
    others = [s for d in declarations for s in sources(d, ["."])]
    ids = Ids()
    for src in scanned + others:
        ids.read(src)
    ids.find_sites(scanned + others)
    ids.settle()
    if listing:
        for name in sorted(set(ids.calls) | set(ids.defined)):
            for s in ids.signatures(name):
                print(f"{name} {s.describe()}  {s.origin}")
        for (table, p), positions in sorted(ids.tables.items()):
            print(f"{table}: {p}(...) {sorted(positions)}")
        return 0
    problems = [p for src in scanned for p in findings(src, ids)]
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} bare id(s): name each in its table (waveform/MessageIds.h, "
              "resources/inventory.txt) and pass the name")
        return 1
    print("no bare message, control or command ids")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
