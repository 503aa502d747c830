#!/usr/bin/python3
"""Refuses a message, control or command id written as a bare number where it
is used.

Every message id is named once in waveform/MessageIds.h, every command id
and dialog control once in resources/inventory.txt (the code has them from
shell/base/ResourceIds.h); a call that passes a number instead reads the
right id today and the wrong one after the next renumbering. This scans the
product's C++ sources (every folder but tests, fuzzing, benchmarks and
builds) for the calls that take such an id, and the WM_COMMAND messages
sent, and reports each integer literal of 100 or more among their arguments
as file:line.

Usage: check_bare_ids.py ROOT [FOLDER...]   (folders relative to ROOT; all
of ROOT when none is given). Exit status 1 when a bare id was found.
"""
import os
import re
import sys

# Calls whose arguments are ids (message texts, controls, commands).
ID_CALLS = {
    # message texts
    "ShowText", "TextOf", "FilledText", "Message", "MessageById",
    # the platform's own calls on a dialog's controls
    "GetDlgItem", "SetDlgItemText", "GetDlgItemText", "SetDlgItemInt",
    "GetDlgItemInt", "SendDlgItemMessage", "CheckDlgButton",
    "IsDlgButtonChecked", "CheckRadioButton", "GotoDlgCtrl",
    # the message maps and the data exchange
    "ON_BN_CLICKED", "ON_BN_DOUBLECLICKED", "ON_EN_CHANGE", "ON_EN_KILLFOCUS",
    "ON_EN_SETFOCUS", "ON_CBN_SELCHANGE", "ON_CBN_EDITCHANGE", "ON_CBN_CLOSEUP",
    "ON_CBN_DROPDOWN", "ON_CBN_KILLFOCUS", "ON_LBN_SELCHANGE", "ON_CONTROL",
    "ON_CONTROL_RANGE", "ON_NOTIFY", "ON_NOTIFY_RANGE", "ON_NOTIFY_EX_RANGE",
    "ON_COMMAND", "ON_COMMAND_RANGE", "ON_UPDATE_COMMAND_UI",
    "ON_UPDATE_COMMAND_UI_RANGE", "DDX_Text", "DDX_Control", "DDX_Radio",
    "DDX_Check", "DDX_CBIndex", "DDX_CBString",
    # the platform's calls on a menu's or toolbar's command
    "CheckMenuItem", "EnableMenuItem", "GetMenuState", "GetMenuString",
    "ModifyMenu", "InsertMenu", "AppendMenu", "RemoveMenu", "DeleteMenu",
    "CommandToIndex", "IsButtonEnabled", "IsButtonChecked", "SetButtonToolTip",
    "PressButton", "SetMessageText",
    # the main frame's own helpers on a command, and the rows of its command
    # table (shell/frame/FrameCommands.h)
    "CheckItem", "EnterLineMode", "CommandCaption", "FindCommandTemplate",
    "FRAME", "VIEW", "APP",
    # the tool dialogs' own helpers on a control by id
    "Enable", "Show", "IsEnabled", "CurSel", "SelectIndex", "FillList",
    "ItemText", "SetText", "ListText", "RemoveTypedBlanks", "FillWaveNames",
    "LimitAmplitudeAbove", "LimitAmplitudeBelow", "RefillIfEmpty",
    "ResetIfNotPositive", "PairUnits", "OnChangeLimited", "OnChangePaired",
    # the tool dialogs' constructors: the main action's and Cancel's buttons
    "CToolDialog", "CMathDialog", "CMathWorkDialog",
}
# Calls whose arguments are ids when one of them is the message named.
ID_MESSAGES = {"SendMessage": "WM_COMMAND", "PostMessage": "WM_COMMAND"}
SKIP_FOLDERS = {"tests", "fuzz", "bench", ".git"}
SOURCE = re.compile(r"\.(cpp|h)$")
# Comments, string and character literals, names, numbers, brackets, commas.
TOKEN = re.compile(
    r"//[^\n]*|/\*.*?\*/|\"(?:\\.|[^\"\\\n])*\"|'(?:\\.|[^'\\\n])*'"
    r"|[A-Za-z_]\w*|\d[\w.']*|[()\[\]{},]|\n|\S",
    re.S,
)
LITERAL = re.compile(r"(0[xX][0-9a-fA-F']+|\d[\d']*)[uUlL]*$")


def literal_value(text):
    m = LITERAL.match(text)
    if not m:
        return None
    return int(m.group(1).replace("'", ""), 0 if m.group(1)[:2].lower() == "0x" else 10)


def findings(path, text):
    tokens = []
    line = 1
    for m in TOKEN.finditer(text):
        t = m.group(0)
        if t[0] not in "/\"'" or t == "/":
            tokens.append((t, line))
        line += t.count("\n")
    tokens = [(t, n) for t, n in tokens if t != "\n"]
    out = []
    for i, (t, n) in enumerate(tokens):
        if t not in ID_CALLS and t not in ID_MESSAGES:
            continue
        if i + 1 >= len(tokens) or tokens[i + 1][0] != "(":
            continue
        depth = 0
        arguments = []  # the call's own arguments' tokens, not those of calls inside it
        for t2, n2 in tokens[i + 1 :]:
            if t2 in "([{":
                depth += 1
            elif t2 in ")]}":
                depth -= 1
                if depth == 0:
                    break
            elif depth == 1:
                arguments.append((t2, n2))
        if t in ID_MESSAGES and ID_MESSAGES[t] not in (a for a, _ in arguments):
            continue
        for t2, n2 in arguments:
            value = literal_value(t2)
            if value is not None and value >= 100:
                out.append(f"{path}:{n2}: {t}(... {t2} ...): name the id, not its number")
    return out


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = argv[1]
    folders = argv[2:] or ["."]
    problems = []
    for folder in folders:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, folder)):
            dirnames[:] = sorted(
                d for d in dirnames if d not in SKIP_FOLDERS and not d.startswith("build")
            )
            for name in sorted(filenames):
                if SOURCE.search(name):
                    path = os.path.join(dirpath, name)
                    with open(path, encoding="utf-8", errors="replace") as f:
                        problems += findings(os.path.relpath(path, root), f.read())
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
