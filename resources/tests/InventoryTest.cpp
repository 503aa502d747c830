// The table of resources and texts: its rules, the translator's limits, and
// the generated files in the tree being what the table gives today.
#include "resources/gen/Inventory.h"
#include "resources/tests/ShippedTable.h"
#include "shell/base/language/CarriedTexts.h"
#include "shell/base/language/LanguageMessages.h"
#include "waveform/MessageIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

TEST(Inventory, TheGeneratedFilesAreCurrent) {
  std::map<std::string, std::string> files;
  std::string error;
  ASSERT_TRUE(resgen::GenerateAll(Table(), files, error)) << error;
  for (const auto& [path, content] : files)
    EXPECT_TRUE(resgen::ReadTextFile(std::string(RESOURCES_DIR) + "/" + path) == content)
        << "resources/" << path
        << " is stale or edited by hand: build the resources_generate target";
  // Every generated file carries the stamp; no stale picture is left behind.
  for (const auto& [path, content] : files)
    EXPECT_NE(content.find(resgen::kStamp), std::string::npos) << path;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(RESOURCES_DIR) + "/art"))
    EXPECT_TRUE(files.count("art/" + entry.path().filename().string()))
        << entry.path() << " is not made from the table";
}

TEST(Inventory, EveryTextHasBothLanguagesAndTheMessagesTheWindowsShow) {
  const auto& texts = Table().texts;
  for (const auto& [id, t] : texts) {
    EXPECT_FALSE(t.en.empty()) << id;
    EXPECT_FALSE(t.zh.empty()) << id;
  }
  // The ids the windows look up without a template of their own (the
  // Language menu is flat, so no drop-down takes text 112).
  std::vector<int> needed = {1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  110, 111,
                             181, 183, 184, 185, 186, 187, 188, 189, 190, 191, 192, 193};
  // Every message the program shows by id, from the tables that name them.
#define MESSAGE_ID(id, name) needed.push_back(id);
  PELMORAN_MESSAGE_IDS(MESSAGE_ID)
  PELMORAN_LINK_MESSAGES(MESSAGE_ID)
  PELMORAN_DIALOG_MESSAGES(MESSAGE_ID)
  PELMORAN_FILE_MESSAGES(MESSAGE_ID)
  PELMORAN_LANGUAGE_MESSAGES(MESSAGE_ID)
#undef MESSAGE_ID
  // ... and no message text that no table names, or two name.
  for (const auto& [id, t] : texts)
    if (t.kind == "message") {
      EXPECT_EQ(std::count(needed.begin(), needed.end(), id), 1)
          << "text " << id
          << " is a message that waveform/MessageIds.h and shell/base/language/LanguageMessages.h "
             "name other than once";
    }
  // (The editor view's context menu, which no menu of the table holds, is
  // checked against the view's own table: ContextMenuTextTest.cpp.)
  for (int id : needed) EXPECT_TRUE(texts.count(id)) << "no text for id " << id;
  // The replacements the send dialog makes must find their marks in both languages.
  for (auto [id, mark] : {std::pair{kMsgLongSlot, "##"},
                          {kMsgFrequencyUpToBandwidth, "@@"},
                          {kMsgFrequencyUpToBandwidth, "##"},
                          {kMsgNameOpen, "##"},
                          {kMsgTimeOutOfRange, "####"},
                          {kMsgCh1PeakRange, "3"},
                          {kMsgCh2PeakRange, "10"}})
    for (const std::string* s : {&texts.at(id).en, &texts.at(id).zh})
      EXPECT_NE(s->find(mark), std::string::npos) << id << ": " << *s;
}

// The program carries every text as the table words it, in both languages
// (menus, captions, controls, status texts and tooltips too), and tells the
// messages apart: only they stand in for a text no language file gives.
TEST(Inventory, TheProgramCarriesEveryTextInBothLanguages) {
  using language::CarriedLanguage;
  int interface = 0;
  for (const auto& [id, t] : Table().texts) {
    const bool message = t.kind == "message";
    interface += !message;
    EXPECT_EQ(language::CarriedText(id, CarriedLanguage::English), t.en) << id;
    EXPECT_EQ(language::CarriedText(id, CarriedLanguage::Chinese), t.zh) << id;
    EXPECT_EQ(language::CarriedMessage(id, CarriedLanguage::English), message ? t.en : "") << id;
    EXPECT_EQ(language::CarriedMessage(id, CarriedLanguage::Chinese), message ? t.zh : "") << id;
  }
  EXPECT_GT(interface, 200);  // the table's menus, captions and controls among them
  EXPECT_EQ(language::CarriedText(0, CarriedLanguage::English), "");
  EXPECT_EQ(language::CarriedText(99999, CarriedLanguage::Chinese), "");
  EXPECT_EQ(language::CarriedLanguageOf("English"), CarriedLanguage::English);
  for (const char* other : {"Chinese", "english", "Français", ""})
    EXPECT_EQ(language::CarriedLanguageOf(other), CarriedLanguage::Chinese) << other;
}

TEST(Inventory, TheTranslatorCanReadTheLanguageFilesWhole) {
  std::map<std::string, std::string> files;
  std::string error;
  ASSERT_TRUE(resgen::GenerateAll(Table(), files, error)) << error;
  // As shell/base/Translator.h reads them: at most 1024 entries, sections below
  // the buffers' sizes.
  EXPECT_LE(Table().texts.size(), 1024u);
  EXPECT_LT(files["program/Languages/Chinese.lng"].size(), 20478u);
  EXPECT_LT(files["program/Languages/English.lng"].size(), 20478u);
  EXPECT_LT(files["program/Languages/KeyID.INI"].size(), 10238u);
}

struct BadTable {
  const char* name;
  const char* text;
  const char* error;
};

class InventoryRules : public testing::TestWithParam<BadTable> {};

TEST_P(InventoryRules, AreRefusedWithTheLine) {
  resgen::Inventory inv;
  std::string error;
  EXPECT_FALSE(resgen::ParseInventory(GetParam().text, inv, error));
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, InventoryRules,
    testing::Values(
        BadTable{"OneLanguageOnly", "text 300 message X en \"Hi\"\n", "line 1: a text needs both"},
        BadTable{"EmptyTranslation", "text 300 message X en \"\" zh \"x\"\n", "empty translation"},
        BadTable{"TwoWordings",
                 "text 300 message X en \"a\" zh \"b\"\n\ntext 300 message Y en \"c\" zh \"d\"\n",
                 "line 3: id 300 already has its texts (line 1)"},
        BadTable{"LostPlaceholder",
                 "text 341 message X needs \"##\" en \"## open\" zh \"已打开\"\n", "keep \"##\""},
        BadTable{"UntranslatedLabel",
                 "dialog 5 D 0 0 50 50\n caption en \"A\" zh \"B\"\n"
                 " control 10 Static 0 0 10 10 res \"Label\"\nend\n",
                 "line 3: a label of a translated dialog needs en and zh"},
        BadTable{"TextInAFixedDialog",
                 "dialog 5 D 0 0 50 50\n caption res \"A\"\n"
                 " control 10 Static 0 0 10 10 en \"a\" zh \"b\"\nend\n",
                 "is not translated"},
        BadTable{"ControlOutside",
                 "dialog 5 D 0 0 50 50\n caption res \"A\"\n control 10 Edit 45 0 10 10\nend\n",
                 "lies outside"},
        BadTable{"SameWithoutTexts",
                 "dialog 5 D 0 0 50 50\n caption en \"A\" zh \"B\"\n control 10 Static 0 0 9 9 "
                 "same\nend\n",
                 "which has no texts"},
        BadTable{"UnclosedBlock", "menu 129 M\n popup 1 en \"F\" zh \"文\"\n", "missing \"end\""},
        BadTable{"ItemByNumber",
                 "command ID_A 32840\nmenu 129 M\n popup 1 en \"F\" zh \"文\"\n"
                 "  item 32840 en \"N\" zh \"新\"\n end\nend\n",
                 "line 4: a command by its ID_ name, not 32840"},
        BadTable{"CommandNumberElsewhere", "command ID_A 32840\nstring 32840 M res \"new\"\n",
                 "line 2: command 32840 is ID_A: write its name"},
        BadTable{"CommandNotNamed", "toolbar 256 M 16 15\n button ID_B\nend\n",
                 "line 2: no command ID_B"},
        BadTable{"NameGivenTwice", "command ID_A 32840\nframework ID_A 57650\n",
                 "line 2: ID_A is named twice"},
        BadTable{"CommandNamedTwice", "command ID_A 32840\ncommand ID_B 32840\n",
                 "line 2: command 32840 is already ID_A"},
        BadTable{"ControlNameTwice",
                 "dialog 5 D 0 0 50 50\n caption res \"A\"\n control 10 IDC_A Edit 0 0 9 9\n"
                 " control 11 IDC_A Edit 0 10 9 9\nend\n",
                 "line 4: dialog 5 already names a control IDC_A (line 3)"},
        BadTable{"ControlNamedTwice",
                 "dialog 5 D 0 0 50 50\n caption res \"A\"\n control 10 IDC_A Edit 0 0 9 9\n"
                 " control 10 IDC_B Edit 0 10 9 9\nend\n",
                 "line 4: control 10 is already named IDC_A (line 3)"},
        BadTable{"StaticNamed",
                 "dialog 5 D 0 0 50 50\n caption res \"A\"\n"
                 " control IDC_STATIC IDC_A Static 0 0 9 9\nend\n",
                 "line 3: IDC_STATIC has no name of its own"}),
    [](const testing::TestParamInfo<BadTable>& info) { return std::string(info.param.name); });

TEST(InventoryRules, AnOverlongEntryOrTooManyTextsFailTheGeneration) {
  resgen::Inventory inv;
  std::string error;
  ASSERT_TRUE(resgen::ParseInventory(
      "text 300 message X en \"" + std::string(250, 'a') + "\" zh \"b\"\n", inv, error));
  std::map<std::string, std::string> files;
  EXPECT_FALSE(resgen::GenerateAll(inv, files, error));
  EXPECT_NE(error.find("longer than 255"), std::string::npos) << error;
  std::string many;
  for (int id = 1; id <= 1025; ++id)
    many += "text " + std::to_string(id) + " label X en \"a\" zh \"b\"\n";
  ASSERT_TRUE(resgen::ParseInventory(many, inv, error)) << error;
  EXPECT_FALSE(resgen::GenerateAll(inv, files, error));
  EXPECT_NE(error.find("holds 1024"), std::string::npos) << error;
}

}  // namespace
