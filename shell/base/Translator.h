#pragma once
// The UI texts by numeric id: a language file (key=text) and the key file
// (key=id) in the program folder's "Languages" folder, joined entry by entry
// by position into one lookup table (by key, where the language file's keys
// do not line up with the key file's). Chinese is the default language; the
// chosen one is kept in the language profile Languages/Multilanuage.INI, or
// in the user's own copy when the program's folder is not to be written.

#include "platform/afx/String.h"
#include "platform/window/WinUser.h"
#include "shell/base/language/CarriedTexts.h"
#include "shell/base/language/LanguageFile.h"
#include "shell/base/language/LanguageTables.h"

class CTranslator {
 public:
  // The text of the first entry with this id; empty when there is none.
  CString GetText(int id) const;
  // The text of the id, or `fallback` when the language files have none: a
  // menu keeps its resource caption when its language file is damaged.
  CString GetTextOr(int id, const CString& fallback) const;
  // The text shown for an id: the language file's, else, for a message, the
  // text the program carries in the language loaded
  // (shell/base/language/CarriedTexts.h), so that no box is without words.
  CString ShownText(int id) const;

  void ClearTables();
  // 1: the file of the configured language into g_LngTable; 2: the key file into
  // g_KeyIdTable; other modes do nothing. A file that cannot be read whole (missing,
  // without entries, oversized, damaged) is reported in a box in the carried text of the
  // language (the lookup table is empty while it loads), saying what is used instead. A
  // file holding a byte no entry can hold (shell/base/language/LanguageFile.h) is damaged
  // and none of its texts is taken; a language file cut inside its last character is read,
  // and found cut short by the load.
  void LoadSection(int mode) { LoadSection(mode, ConfiguredLanguage()); }
  void BuildIdTable();
  // The whole load: clear, language file, 500 ms, key file, 500 ms, join; then the
  // language file is checked against the key file: one whose keys do not line up is
  // joined by key instead, with the carried texts for those it lacks, and a box says so
  // (shell/base/language/KeyPairing.h). Where either file could not be read, every text
  // is the carried one of the language.
  void Load();

  // The language chosen in this run that the profile could not keep, else
  // the one named in the user's profile, else in the shipped one ("Chinese"
  // when neither names one).
  CString ConfiguredLanguage() const;
  // Writes the choice into the user's profile; a box says so when it
  // cannot, and false then.
  bool SaveLanguage(const CString& name);
  // Records and loads another language; false (and nothing reloaded) when
  // it is already the configured one. A choice that cannot be recorded is
  // loaded all the same and holds until the program ends.
  bool SwitchLanguage(const CString& name);

  // The section splitting of shell/base/language/LanguageTables.h.
  SectionParseReport ParseLngSection(const char* buffer, size_t size = kLngSectionBytes);
  SectionParseReport ParseKeyIdSection(const char* buffer, size_t size = kKeyIdSectionBytes);
  // False when the line is too long (its entry is then left empty).
  bool ParseLngLine(int index, const CString& line);
  bool ParseKeyIdLine(int index, const CString& line);

  // The dialog convention: the caption becomes the text of the template id
  // (the template's caption stays when there is none), then every child in
  // window order whose id has a text gets it.
  void TranslateDialog(HWND dialog, UINT templateId) const;
  // The children only, as the coordinate bar translates itself.
  void TranslateControls(HWND dialog) const;

 private:
  // LoadSection with the language already read from the profiles (a load
  // reads them once).
  void LoadSection(int mode, const CString& language);

  // After both files are read and joined by position: the language file
  // checked against the key file.
  void CheckAgainstKeys();

  CString m_unkeptChoice;
  // What the last load read of each file, and the language file's path.
  language::FileRead m_languageRead, m_keyRead;
  CString m_languageFile;
  // The language of the file last loaded, as far as the program carries it.
  language::CarriedLanguage m_carried = language::CarriedLanguage::Chinese;
};

extern CTranslator g_Translator;

namespace shell {

// The shipped language profile for a folder of shipped files ending in '/'.
CString LanguageProfilePath(const CString& programFolder);
// The profile the language choice is written to and read from first:
// the shipped one in a build folder, the user's configuration folder's
// Multilanuage.INI otherwise (platform/win/ProgramFiles.h).
CString UserLanguageProfilePath();
// A language name is a plain file name: not empty, no folder separators, no
// leading dot, no control characters.
bool IsPlainLanguageName(const CString& name);

}  // namespace shell