// The frame's own small dialogs: the colour settings (picks applied at
// once, kept by OK, undone by Cancel), the About box and the help pages.
#include "shell/frame/tests/FrameFixture.h"

#include "shell/base/ResourceIds.h"
#include "shell/frame/AboutDlg.h"
#include "shell/frame/ColorSet.h"
#include "shell/base/PrivateMessages.h"
#include "platform/window/WindowServices.h"
#include "platform/window/tests/OpenerWatches.h"

#include <chrono>
#include <filesystem>
#include <optional>

namespace shell_test {
namespace {

class ColorSettings : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    CColor_Set::PickedInForce().fill(false);
    for (int i = 0; i < 5; ++i) g_ColorsA[i] = RGB(i, i, i);  // the graph's own colours
    OpenWave("Wave1");
    ViewLog().clear();
  }
  // Runs the dialog; `script` works it and ends it.
  void Run(std::function<void(HWND)> script) {
    dialogs.Expect(std::move(script));
    frame->RunColorDialog();
  }
  void Pick(HWND dialog, int role, COLORREF color) {
    commonDialogs.ExpectColor(color);
    ui_test::ClickCenter(GetDlgItem(dialog, CColor_Set::IDC_FIRST_PICK + role));
    ui_test::Pump();
  }
  // The colours the view was told to apply, in order.
  std::vector<std::pair<WPARAM, COLORREF>> Applied() const {
    std::vector<std::pair<WPARAM, COLORREF>> applied;
    for (const ViewHeard& h : Heard(WM_SET_COLORS)) applied.emplace_back(h.wParam, h.color);
    return applied;
  }
};

TEST_F(ColorSettings, APickIsAppliedAtOnceAndKeptByOk) {
  Run([&](HWND dialog) {
    EXPECT_EQ(GetWindowTextString(dialog), "Graph Colours");
    auto* swatch = dynamic_cast<SG::CSgButton*>(
        CWnd::FromHandlePermanent(GetDlgItem(dialog, CColor_Set::IDC_FIRST_SWATCH + 1)));
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ(swatch->GetColor(), RGB(1, 1, 1));  // it opens on the graph's own colours
    Pick(dialog, 1, RGB(10, 20, 30));
    EXPECT_EQ(swatch->GetColor(), RGB(10, 20, 30));
    ui_test::ClickCenter(GetDlgItem(dialog, CColor_Set::IDC_OK));
  });
  EXPECT_EQ(Applied(), (std::vector<std::pair<WPARAM, COLORREF>>{{2, RGB(10, 20, 30)}}));
  EXPECT_EQ(g_ColorsB[1], RGB(10, 20, 30));
}

// Cancel puts back what the graph showed when the dialog opened: an
// earlier kept pick, else the graph's own colour.
TEST_F(ColorSettings, CancelRestoresTheColoursInForceBeforeTheDialog) {
  Run([&](HWND dialog) {
    Pick(dialog, 0, RGB(200, 0, 0));
    ui_test::PressKey(dialog, Qt::Key_Return);  // Enter is OK
  });
  ViewLog().clear();
  Run([&](HWND dialog) {
    Pick(dialog, 0, RGB(0, 200, 0));
    Pick(dialog, 3, RGB(0, 0, 200));
    ui_test::PressKey(dialog, Qt::Key_Escape);        // ignored
    SendMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);  // ignored too
    ui_test::Pump();
    EXPECT_TRUE(IsWindowVisible(dialog));
    ui_test::ClickCenter(GetDlgItem(dialog, CColor_Set::IDC_CANCEL));
  });
  EXPECT_EQ(Applied(),
            (std::vector<std::pair<WPARAM, COLORREF>>{
                {1, RGB(0, 200, 0)}, {4, RGB(0, 0, 200)}, {1, RGB(200, 0, 0)}, {4, RGB(3, 3, 3)}}));
  EXPECT_EQ(g_ColorsB[0], RGB(200, 0, 0));
  EXPECT_EQ(g_ColorsB[3], RGB(0, 0, 0));
}

TEST_F(ColorSettings, DefaultsPutTheGraphsColoursBackAndEnd) {
  Run([&](HWND dialog) {
    Pick(dialog, 2, RGB(9, 9, 9));
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(CColor_Set::IDC_DEFAULTS, BN_CLICKED),
                reinterpret_cast<LPARAM>(GetDlgItem(dialog, CColor_Set::IDC_DEFAULTS)));
  });
  EXPECT_EQ(Applied().back().first, WPARAM{0});
  EXPECT_FALSE(CColor_Set::PickedInForce()[2]);
}

TEST_F(FrameTest, TheAboutBoxNamesTheProgramAndClosesOnEnterNotEsc) {
  dialogs.Expect([](HWND dialog) {
    EXPECT_EQ(GetWindowTextString(dialog), "About Pelmoran");
    EXPECT_EQ(GetWindowTextString(GetDlgItem(dialog, CAboutDlg::IDC_VERSION)),
              "Pelmoran, version 1.0");
    ui_test::PressKey(dialog, Qt::Key_Escape);
    ui_test::Pump();
    EXPECT_TRUE(IsWindowVisible(dialog));
    ui_test::PressKey(GetDlgItem(dialog, CAboutDlg::IDC_OK), Qt::Key_Return);
  });
  CAboutDlg about;
  EXPECT_EQ(about.DoModal(), IDOK);
  dialogs.Expect([](HWND dialog) { SendMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); });
  CAboutDlg closed;
  EXPECT_EQ(closed.DoModal(), IDCANCEL);
}

TEST_F(FrameTest, HelpOpensThePagesOfTheConfiguredLanguage) {
  Command(ID_HELP_CONTENTS);
  Command(ID_LANGUAGE_CHINESE);
  Command(ID_HELP_CONTENTS);
  const auto& opened = Fake().OpenedDocuments();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].path, folder.Folder() + "Help_EN.html");
  EXPECT_EQ(opened[0].folder, folder.Folder());
  EXPECT_EQ(opened[1].path, folder.Folder() + "Help_CN.html");
}

// Help that cannot show its page says so, naming the page, in the
// program's language: no program to open it (none to start: install one),
// one that starts and then fails (said once it has ended: install a
// browser), or no page to open.
TEST_F(FrameTest, HelpWithoutAWayToShowItsPageSaysSo) {
  const std::string english = folder.Folder() + "Help_EN.html";
  const std::string chinese = folder.Folder() + "Help_CN.html";
  const std::string noOpenerEnglish =
      "The help page " + english +
      " cannot be shown: no program here opens it. Install xdg-open (package xdg-utils) "
      "and a web browser, or open the page in a browser yourself.";
  enum class Opener { None, FailsAfterStart, Opens };
  struct Row {
    const char* name;
    UINT language;
    Opener opener;
    std::string missing, box;
  };
  const Row rows[] = {
      {"no opener, English", ID_LANGUAGE_ENGLISH, Opener::None, "", noOpenerEnglish},
      {"no opener, Chinese", ID_LANGUAGE_CHINESE, Opener::None, "",
       "无法显示帮助页面 " + chinese +
           "：此处没有能打开它的程序。请安装 xdg-open（xdg-utils 软件包）和网页浏览器，"
           "或自行在浏览器中打开该页面。"},
      {"an opener that fails, English", ID_LANGUAGE_ENGLISH, Opener::FailsAfterStart, "",
       "The help page " + english +
           " cannot be shown: no program to show it was found here. Install a web browser, or "
           "open the page in a browser yourself."},
      {"an opener that fails, Chinese", ID_LANGUAGE_CHINESE, Opener::FailsAfterStart, "",
       "无法显示帮助页面 " + chinese +
           "：此处找不到能显示它的程序。请安装网页浏览器，或自行在浏览器中打开该页面。"},
      {"no page, English", ID_LANGUAGE_ENGLISH, Opener::Opens, english,
       "The help page " + english +
           " is missing: Pelmoran's files are incomplete; install it "
           "again."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Command(row.language);
    Fake().SetOpenDocumentResult(row.opener != Opener::None);
    if (!row.missing.empty()) std::filesystem::remove(row.missing);
    const std::size_t before = boxes.Shown().size();
    if (row.opener != Opener::FailsAfterStart) boxes.Expect(IDOK);
    Command(ID_HELP_CONTENTS);
    if (row.opener == Opener::FailsAfterStart) {
      EXPECT_EQ(boxes.Shown().size(), before);  // nothing until the opener has ended
      ASSERT_TRUE(Fake().OpenedDocuments().back().failed);
      boxes.Expect(IDOK);
      Fake().OpenedDocuments().back().failed();
    }
    ASSERT_EQ(boxes.Shown().size(), before + 1);
    EXPECT_EQ(boxes.Shown().back().text, row.box);
    EXPECT_EQ(boxes.Shown().back().type, UINT{MB_OK | MB_ICONWARNING});
  }
  // An opener that starts says nothing.
  Fake().SetOpenDocumentResult(true);
  Command(ID_LANGUAGE_CHINESE);
  const std::size_t shown = boxes.Shown().size();
  Command(ID_HELP_CONTENTS);
  EXPECT_EQ(boxes.Shown().size(), shown);
}

// Help with the desktop's real opener behind it (stand-ins for xdg-open):
// the box says what failed, once the opener has ended within its window; an
// opener still running when its window has passed has found a program, and
// however it ends later no box comes.
TEST_F(FrameTest, HelpSaysWhatFailedAsItsOpenerEnds) {
  using namespace opener_test;
  WindowServices real;
  Fake().SetDocumentOpener(
      [&real](const std::string& path, const std::string& where, std::function<void()> failed) {
        return real.OpenDocument(path, where, std::move(failed));
      });
  Command(ID_LANGUAGE_ENGLISH);
  const std::string page = folder.Folder() + "Help_EN.html";
  const std::string noOpener =
      "The help page " + page +
      " cannot be shown: no program here opens it. Install xdg-open (package xdg-utils) "
      "and a web browser, or open the page in a browser yourself.";
  const std::string noBrowser =
      "The help page " + page +
      " cannot be shown: no program to show it was found here. Install a web browser, or open "
      "the page in a browser yourself.";
  // A held opener runs past its window, then ends with its status.
  constexpr int kHolds = -1;
  struct Row {
    const char* name;
    std::optional<std::string> script;  // none: no xdg-open; empty: a held one
    int heldStatus;
    std::string box;
  };
  const Row rows[] = {
      {"not found", std::nullopt, 0, noOpener},
      {"no method available, status 3 at once",
       "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3", 0, noBrowser},
      {"killed by a signal at once", "kill -KILL $$", 0, noBrowser},
      {"fails after its window", "", 3, ""},
      {"holds", "", kHolds, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::optional<OpenerOnPath> onPath;
    std::optional<HeldOpener> held;
    if (row.script && row.script->empty())
      held.emplace(row.heldStatus == kHolds ? 0 : row.heldStatus);
    else
      onPath.emplace(row.script);
    real.SetOpenerWindow(std::chrono::milliseconds(held ? 50 : kPatienceMs));
    const qsizetype watches = OpenerWatches();
    const std::size_t before = boxes.Shown().size();
    if (!row.box.empty()) boxes.Expect(IDOK);
    Command(ID_HELP_CONTENTS);
    LoopUntil([&] { return OpenerWatches() == watches; });  // its report read
    EXPECT_EQ(OpenerWatches(), watches);
    if (held) {
      const Telling told = held->Told();
      ASSERT_GT(told.self, 0);
      EXPECT_FALSE(EndsWithin(told.self, 0));  // it ran past its window
      if (row.heldStatus != kHolds) {
        held->Release();
        EXPECT_TRUE(EndsWithin(told.self));
        LoopUntil([&] { return OpenerWatches() == watches; });
      }
    }
    ui_test::Pump();
    ASSERT_EQ(boxes.Shown().size(), before + (row.box.empty() ? 0 : 1));
    if (!row.box.empty()) {
      EXPECT_EQ(boxes.Shown().back().text, row.box);
      EXPECT_EQ(boxes.Shown().back().type, UINT{MB_OK | MB_ICONWARNING});
    }
  }
}

}  // namespace
}  // namespace shell_test
