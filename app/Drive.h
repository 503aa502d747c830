#pragma once
// A script that drives the running program for the tests that start it as
// a process (app/tests/ProgramProcessTest.cpp). Only their build of the
// program, pelmoran-driven, links it (Drive.cpp); the shipped one links
// NoDrive.cpp. Nothing happens unless the environment names a script.
// PELMORAN_DRIVE holds steps separated by ';', each run about 200 ms after
// the one before, also inside modal loops. The script starts with the
// program, before its start shows a box: its first steps answer the boxes of
// the start (a language file missing, a file refused, resources lacking what
// the program loads, which a driven start shows even offscreen); a step on
// the main window that comes due while no box is in front waits until the
// start is over, and one due while a box of the start is in front ends the
// run: '... failed: there is no main window yet: the start waits on the
// dialog in front (<caption>)'. A step that names a command,
// file, dialog, control, row, button, field or window that is not there, or
// a step it does not know, ends the program at once with status 3 and one
// line on stderr, so that no test passes on a script that did nothing:
// 'drive: step <n> "<step>" failed: <what is missing>'. So does a step that
// would act on a window behind a modal dialog (cmd, open, bar, activate,
// close, closechild, float while one is in front), which no user can take:
// '... failed: the dialog in front (<caption>) blocks the main window'.
// The steps on the dialog or box in front, and those that only report,
// run as before. The steps:
//   cmd:<name>    a menu command by its name (ID_..., shell/base/ResourceIds.h),
//                 or one of the framework's by number, as picked from the menu
//   open:<path>   a waveform file, as the command line opens one
//   click:<id>    a button of the modal dialog in front; here and below a
//                 control is named by its IDC_ name in its dialog's template
//                 (shell/base/ResourceIds.h), by IDOK or IDCANCEL, or by
//                 number (a dialog made from no template: the window list's)
//   type:<id>:<text>  the text of a control of the modal dialog in front
//   row:<id>:<n>  row n (from 0) the only one selected in a list of the modal
//                 dialog in front
//   active        one line on stderr with the active waveform window's caption:
//                 "drive: active <caption>"
//   focus         one line on stderr saying which window holds the keyboard
//                 focus: "drive: focus <class> in <waveform window's caption>",
//                 "... in the main window", "... in <other window's caption>"
//                 or "drive: focus (none)"
//   awaitclick:<ms>   "drive: awaiting a click" on stderr (with a waveform
//                 window "; the active view's centre is at <x> <y>", on the
//                 screen, after a line "drive: the active window's close box
//                 is at <x> <y>"), then a wait for a mouse press from outside
//                 (a user, xdotool), which must come within <ms>; where it
//                 landed, as focus says it: "drive: clicked <class> in <window>"
//   awaitbox:<ms> "drive: awaiting a box" on stderr, then a wait for a
//                 message box shown at a request from outside (a session
//                 manager's), which must come within <ms>; its text:
//                 "drive: box <text>"
//   items:<id>    one line on stderr with the entries of a combo box of the
//                 modal dialog in front: "drive: items <id> <first>|..."
//   box:<label>   a button of the message box in front, by its text in any of
//                 the languages between '|' ("否|No")
//   boxtext       one line on stderr with the text of the message box in
//                 front, its lines between '|': "drive: boxtext <text>"
//   bar:<id>:<text>   a field of the coordinate bar: a mouse press in it, the
//                 text typed over what it shows, then Tab
//   activate:<title>  the waveform window of that caption made the active one
//   close         the main window's close box
//   closechild    the active waveform window's close box
//   float         a double click on the docked panel's gripper
//   title         one line on stderr with the main window's caption:
//                 "drive: title <caption>"
//   menus         one line on stderr with the menu bar's captions:
//                 "drive: menus <first>|<second>|..."
//   menu:<k>      one line on stderr with the items of the k-th (from 1) of
//                 them, a separator as "-": "drive: menu <first>|-|..."
//   openerwindow:<ms>  how long the documents' openers started after it
//                 (Help's xdg-open) must run to count as having found a
//                 program, 5000 ms before it (WindowServices::SetOpenerWindow)
//   idle:<ms>     the program left alone: after a short settling time, one
//                 line on stderr with its processor time and the number of
//                 paint events during <ms>:
//                 "drive: idle <ms> ms cpu <seconds> s paints <n>"

class CPelmoranApp;

// Starts the script of PELMORAN_DRIVE, if any, before the start.
void StartDrive(CPelmoranApp& app);
// Tells the script that the start is over: the main window is up.
void DriveStartIsOver();
// Whether a script answers the program's boxes, those of the start too.
bool DriveAnswersBoxes();
