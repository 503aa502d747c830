/*
 * Decides how a parsed language file is joined with the key file, and fills g_IdTextTable either
 * way. CutShort and WholeEntries read the file's Ending and entry count, and KeysLineUp compares
 * keys index by index. BuildIdTableByKey joins the two by key, with carried texts filling the
 * gaps. Every function here reads g_LngTable or g_KeyIdTable, so those tables must hold the parsed
 * sections first.
 */
#include "shell/base/language/KeyPairing.h"

#include <string>
#include <unordered_map>

namespace language {

bool CutShort(const FileRead& languageFile, int keyEntries) {
  using Ending = FileRead::Ending;
  if (languageFile.ending == Ending::CutInEntry || languageFile.ending == Ending::CutAfterEntries)
    return true;
  const int entries = languageFile.report.entries;
  if (languageFile.ending != Ending::Open || entries == 0) return false;
  // An Open file shorter than the key file counts as cut: with 300 key entries, 298 entries ending
  // without a line end give true, while 300 entries whose last one has a key give false.
  return entries < keyEntries || g_LngTable[entries - 1].key.IsEmpty();
}

int WholeEntries(const FileRead& languageFile, int keyEntries) {
  using Ending = FileRead::Ending;
  const int entries = languageFile.report.entries;
  const bool lastCut = languageFile.ending == Ending::CutInEntry ||
                       (languageFile.ending == Ending::Open && CutShort(languageFile, keyEntries));
  // CutAfterEntries keeps every entry, because the cut fell outside them; an Open file found cut
  // drops its last entry, so 298 entries give 297.
  return lastCut && entries > 0 ? entries - 1 : entries;
}

bool KeysLineUp(int languageEntries, int keyEntries) {
  if (languageEntries != keyEntries) return false;
  for (int i = 0; i < keyEntries && i < kTranslatorEntries; ++i)
    if (!g_LngTable[i].key.IsEmpty() && g_LngTable[i].key != g_KeyIdTable[i].key) return false;
  return true;
}

void BuildIdTableByKey(int languageEntries, int keyEntries, CarriedLanguage carried) {
  std::unordered_map<std::string, const CString*> texts;  // the first entry of a key wins
  for (int i = 0; i < languageEntries && i < kTranslatorEntries; ++i)
    if (!g_LngTable[i].key.IsEmpty()) texts.emplace(g_LngTable[i].key.str(), &g_LngTable[i].text);
  for (int i = 0; i < kTranslatorEntries; ++i) {
    const CString& key = g_KeyIdTable[i].key;
    if (i >= keyEntries || key.IsEmpty()) {
      g_IdTextTable[i] = IdTextEntry{};
      continue;
    }
    const int id = TranslatorIdValue(g_KeyIdTable[i].idText);
    const auto found = texts.find(key.str());
    // A key whose entry has an empty text also falls back to the carried text, and an id with no
    // carried text gets an empty one.
    g_IdTextTable[i] = IdTextEntry{id, found != texts.end() && !found->second->IsEmpty()
                                           ? *found->second
                                           : CString(CarriedText(id, carried))};
  }
}

void BuildIdTableFromCarried(CarriedLanguage carried) {
  int i = 0;
  ForEachCarriedText(carried, [&i](int id, std::string_view text) {
    // Texts past the table's size are skipped, and the loop below clears the rest, so no entry
    // from an earlier load survives.
    if (i < kTranslatorEntries) g_IdTextTable[i++] = IdTextEntry{id, CString(text)};
  });
  while (i < kTranslatorEntries) g_IdTextTable[i++] = IdTextEntry{};
}

}  // namespace language
