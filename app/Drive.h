#pragma once
// A script that drives the running program for the tests that start it as
// a process (app/tests/ProgramProcessTest.cpp). Only their build of the
// program, pelmoran-driven, links it (Drive.cpp); the shipped one links
// NoDrive.cpp. Nothing happens unless the environment names a script.
// PELMORAN_DRIVE holds steps separated by ';', each
// run about 200 ms after the one before, also inside modal loops:
//   cmd:<id>      a menu command, as picked from the menu
//   open:<path>   a waveform file, as the command line opens one
//   click:<id>    a button of the modal dialog in front
//   type:<id>:<text>  the text of a control of the modal dialog in front
//   row:<id>:<n>  row n (from 0) the only one selected in a list of the modal
//                 dialog in front
//   active        one line on stderr with the active waveform window's caption:
//                 "drive: active <caption>"
//   items:<id>    one line on stderr with the entries of a combo box of the
//                 modal dialog in front: "drive: items <id> <first>|..."
//   box:<label>   a button of the message box in front, by its text in any of
//                 the languages between '|' ("否|No")
//   bar:<id>:<text>   a field of the coordinate bar: a mouse press in it, the
//                 text typed over what it shows, then Tab
//   activate:<title>  the waveform window of that caption made the active one
//                 ("drive: no window <title>" on stderr when there is none)
//   close         the main window's close box
//   closechild    the active waveform window's close box
//   float         a double click on the docked panel's gripper
//   title         one line on stderr with the main window's caption:
//                 "drive: title <caption>"
//   menus         one line on stderr with the menu bar's captions:
//                 "drive: menus <first>|<second>|..."
//   idle:<ms>     the program left alone: after a short settling time, one
//                 line on stderr with its processor time and the number of
//                 paint events during <ms>:
//                 "drive: idle <ms> ms cpu <seconds> s paints <n>"

class CPelmoranApp;

// Starts the script of PELMORAN_DRIVE, if any, on the running event loop.
void StartDrive(CPelmoranApp& app);
