#pragma once
// Where the program finds the files it ships (resources, language files,
// help pages) and where it writes the files that keep a user's choices (the
// language profile, the equation history).
//
// A build folder holds the shipped files beside the program; an installed
// program is <prefix>/bin/pelmoran with its files in <prefix>/share/pelmoran/.
// The program writes beside its shipped files only when they are beside it
// and that folder may be written (a build folder). Otherwise it writes into
// the user's folders (XDG base directories), whose files are read first,
// the shipped ones being the defaults: the files of an installed package
// are never changed, by root neither.

#include <string>

// The folder of the shipped files, ending in '/'.
std::string ShippedFolder();
// True when the files the program writes go beside its shipped files.
bool WritesBesideProgram();
// $XDG_CONFIG_HOME/pelmoran/, or ~/.config/pelmoran/ when that is unset or
// not absolute; ends in '/'.
std::string UserConfigFolder();
// $XDG_DATA_HOME/pelmoran/, or ~/.local/share/pelmoran/ likewise.
std::string UserDataFolder();
// Where the program writes files that are no settings (the equation
// history, screen dumps): the shipped folder where it writes beside it,
// else the user's data folder; ends in '/'.
std::string WritableDataFolder();
