#pragma once
// A language file checked against the key file. Both name each text by its
// key; a file in order lists the key file's keys in its order, and is joined
// by position as the translator always joins. One whose keys do not line up
// (entries missing, added or moved, or the file cut short) would put every
// text after the first difference on the wrong id, so it is joined by key
// instead, and each text it lacks, or whose entry was cut, is the one the
// program carries in its language (shell/base/language/CarriedTexts.h).

#include "shell/base/language/CarriedTexts.h"
#include "shell/base/language/LanguageFile.h"

namespace language {

// Whether the language file read (its entries in g_LngTable) ends cut short:
// its bytes end inside a UTF-8 character, or its last entry is its last line
// without a line end and that entry has no key (cut before its '=') or the
// file holds fewer entries than the key file's `keyEntries`. A last entry
// without a line end in a file as long as the key file, its key in place,
// is taken as it stands: a file saved without a last line end reads so too.
bool CutShort(const FileRead& languageFile, int keyEntries);

// How many of the language file's entries, from the first, are whole: all
// but the last where the cut fell in that entry, all of them where it fell
// in a line that is no entry of the section (a comment, a blank line,
// another section's line), or where the file is not cut short.
int WholeEntries(const FileRead& languageFile, int keyEntries);

// Whether the first `languageEntries` of g_LngTable line up with the first
// `keyEntries` of g_KeyIdTable: as many entries, and at each index the
// same key, or none in the language file (an entry without '=' uses up its
// place, as in a file in order).
bool KeysLineUp(int languageEntries, int keyEntries);

// g_IdTextTable by key: entry i holds the id of the key file's entry i and
// the text of the first of g_LngTable's first `languageEntries` entries with
// that key, or, where none has a text, the carried text of the id in
// `carried`. Key-file entries without a key stay empty, as do those past
// `keyEntries`.
void BuildIdTableByKey(int languageEntries, int keyEntries, CarriedLanguage carried);

// g_IdTextTable holding every text the program carries in `carried`, by its
// id: the table of a load where either file could not be read, so that no
// menu, dialog or box is left in the words it was made with, another
// language's.
void BuildIdTableFromCarried(CarriedLanguage carried);

}  // namespace language
