// The program as a user meets it at start-up: with and without files named,
// opening files from the File menu, the table view, the language switch
// with pictures of the main window in both languages, and Exit with its save
// prompt ending the message loop.
#include "app/tests/ProgramFixture.h"

#include "platform/win/PrivateProfile.h"
#include "platform/window/Menu.h"
#include "shell/base/ResourceIds.h"
#include "shell/tableview/TableView.h"
#include "shell/tests/StandInView.h"
#include "shell/base/PrivateMessages.h"
#include "waveform/WaveCollections.h"
#include "shell/frame/AboutDlg.h"

#include <QMenuBar>
#include <QScreen>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace program_test {
namespace {

TEST_F(Journey, AnEmptyCommandLineStartsMaximisedWithoutWaveformWindows) {
  ASSERT_TRUE(app.InitInstance());
  ui_test::Pump();
  QWidget* frame = WidgetOf(Frame().m_hWnd);
  EXPECT_TRUE(frame->isMaximized());
  // It covers the screen's work area, with or without a window manager to
  // grant the request (an X display without one left it at 800 x 600).
  EXPECT_EQ(frame->frameGeometry(), frame->screen()->availableGeometry());
  EXPECT_EQ(WaveWindows(), 0);
  EXPECT_EQ(Frame().GetWindowTextString(), CString("Pelmoran"));
  EXPECT_EQ(MenuCaption(0), CString("File"));
  EXPECT_FALSE(g_bWaveOpen);
}

// Files named on the command line open through the readers; one that
// cannot be read (missing, a folder) is refused with its message, which names the file as it
// was given (on a line of its own above a message that names none), and
// start-up goes on. One no reader takes is
// refused naming the argument as it was given.
TEST_F(Journey, FilesNamedOnTheCommandLineOpenOrAreRefused) {
  const std::string notes = Write("notes.txt", "hello\n");
  const std::string missing = files / "missing.bin";
  const std::string empty = Write("empty.csv", "");
  // A PNG picture's first bytes, renamed .csv.
  const std::string picture =
      Write("picture.csv", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20));
  const std::string folder = files / "adir.csv";
  std::filesystem::create_directory(folder);
  app.SetCommandLine({Write("first.csv", "xpos,value\n0,0.5\n1,-0.5\n"), missing, folder, empty,
                      picture, notes, "--help"});
  for (int i = 0; i < 6; ++i) boxes.Expect(IDOK);
  ASSERT_TRUE(app.InitInstance());
  ui_test::Pump();
  std::vector<std::string> texts;
  for (const MessageBoxCall& box : boxes.Shown()) texts.push_back(box.text);
  EXPECT_EQ(
      texts,
      (std::vector<std::string>{
          "The file cannot be read: " + missing + " was not found.",
          "The file cannot be read: " + folder + " is a folder, not a file.",
          empty + "\nThe CSV file could not be read as a waveform.",
          picture + "\nLine 1 of the file holds no value that can be read; nothing was opened.",
          "Only .csv, .bin and .dat files can be opened; \"" + notes + "\" was not opened.",
          "Only .csv, .bin and .dat files can be opened; \"--help\" was not opened."}));
  EXPECT_EQ(WaveWindows(), 1);
  ASSERT_EQ(g_WaveArray.GetSize(), 1);
  EXPECT_EQ(g_WaveArray[0].wavename, CString("first"));
  EXPECT_EQ(Frame().GetWindowTextString(), CString("Pelmoran - first"));
}

// A file that cannot be read is refused in the program's language, the
// cause too: under the Chinese menus no sentence is half English.
TEST_F(Journey, AFileErrorIsToldInTheProgramsLanguage) {
  ASSERT_TRUE(app.InitInstance());
  ui_test::Pump();
  Command(ID_LANGUAGE_CHINESE);
  const std::string folder = files / "adir.csv";
  std::filesystem::create_directory(folder);
  const std::string missing = files / "missing.csv";
  boxes.Expect(IDOK);
  OpenFromMenu(folder);
  boxes.Expect(IDOK);
  OpenFromMenu(missing);
  std::vector<std::string> texts;
  for (const MessageBoxCall& box : boxes.Shown()) texts.push_back(box.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"无法读取文件：" + folder + " 是文件夹，不是文件。",
                                             "无法读取文件：找不到 " + missing + "。"}));
  EXPECT_EQ(WaveWindows(), 0);
}

// Two files from the File menu, a value changed in the table view, the
// language switched (with a picture of each), and Exit: the changed
// waveform asks, No discards it, and the message loop ends.
TEST_F(Journey, OpenEditSwitchTheLanguageAndExit) {
  ASSERT_TRUE(app.InitInstance());
  std::string sine = "xpos,value\n";
  for (int i = 0; i < 200; ++i)
    sine += std::to_string(i) + "," + std::to_string(i % 50 / 25.0 - 1) + "\n";
  OpenFromMenu(Write("ramp.csv", sine));
  std::string square;
  for (int i = 0; i < 400; ++i) square += std::to_string(i) + (i % 200 < 100 ? ",1\n" : ",-1\n");
  OpenFromMenu(Write("pulse.dat", square));
  EXPECT_EQ(WaveWindows(), 2);
  EXPECT_TRUE(g_bWaveOpen);
  // The pictures show the whole window at a desktop's size, with or without
  // a window manager to maximise it.
  Picture("main-window-en.png");

  dialogs.Expect([](HWND table) {
    EXPECT_EQ(GetWindowTextString(GetDlgItem(table, CTable_view::IDC_NAME)), "pulse");
    listview::SetItemText(GetDlgItem(table, CTable_view::IDC_GRID), 2, 1, "0.25");
    ui_test::ClickCenter(GetDlgItem(table, CTable_view::IDC_OK));
  });
  Command(ID_PROPERTIES_VALUES);
  const int pulse = g_WaveNameList.Find("pulse");
  ASSERT_GE(pulse, 0);
  EXPECT_EQ(g_WaveArray[pulse].thedata[2], 0.25f);
  EXPECT_FALSE(g_WaveArray[pulse].saved);

  Command(ID_LANGUAGE_CHINESE);
  EXPECT_EQ(MenuCaption(0), CString("文件"));
  QMenuBar* bar = MenuBarOf(GetMenu(Frame().m_hWnd));
  ASSERT_NE(bar, nullptr);
  for (QAction* item : bar->actions())  // every caption fits the bar
    EXPECT_LT(bar->actionGeometry(item).bottom(), bar->height()) << item->text().toStdString();
  Picture("main-window-zh.png");

  boxes.Expect(IDNO, "pulse");
  Frame().PostMessage(WM_COMMAND, ID_FILE_EXIT);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  EXPECT_EQ(g_WaveArray.GetSize(), 0);
}

// File > Open and Save As start in the folder of the active waveform's file,
// else in the one a file was last chosen in with either (the working folder
// before any); that folder is kept with the language choice, where the next
// start reads it.
TEST_F(Journey, FileDialogsStartWhereTheFileIsOrWhereOneWasLastChosen) {
  ASSERT_TRUE(app.InitInstance());
  namespace fs = std::filesystem;
  const fs::path in = files.path() / "in", out = files.path() / "out", kept = files.path() / "kept";
  for (const fs::path& folder : {in, out, kept}) fs::create_directory(folder);
  std::ofstream((in / "in.csv").string()) << "xpos,value\n0,0.5\n1,-0.5\n";
  std::string started = "(no dialog)";
  auto answer = [&](CommonDialogRequest::Kind kind, const fs::path& chosen) {
    commonDialogs.Expect(kind, [&started, chosen](CommonDialogRequest& r) {
      started = r.folder;
      r.accepted = !chosen.empty();
      r.path = chosen.string();
      r.filterIndex = 2;  // amplitudes only, on a save
    });
  };
  answer(CommonDialogRequest::Kind::OpenFile, in / "in.csv");
  Command(ID_FILE_OPEN_WAVE);
  ASSERT_EQ(WaveWindows(), 1);
  EXPECT_EQ(started, "");  // nothing chosen yet: the working folder

  answer(CommonDialogRequest::Kind::SaveFile, out / "saved.csv");
  Command(ID_FILE_SAVE_WAVE_AS);
  EXPECT_EQ(started, in.string());  // where the opened file is
  ASSERT_EQ(ActiveCaption(), CString("saved"));

  answer(CommonDialogRequest::Kind::OpenFile, fs::path());
  Command(ID_FILE_OPEN_WAVE);
  EXPECT_EQ(started, out.string());  // where the active waveform's file is now

  CloseActiveWindow();
  ASSERT_EQ(WaveWindows(), 0);
  answer(CommonDialogRequest::Kind::OpenFile, fs::path());
  Command(ID_FILE_OPEN_WAVE);
  EXPECT_EQ(started, out.string());  // no waveform: where the last file was chosen

  // Kept for the next start, with the language choice; a folder kept by
  // an earlier run is where the dialogs start.
  const std::string profile = (folder.Path() / "Languages" / "Multilanuage.INI").string();
  char named[4096] = {};
  GetPrivateProfileString("Config", "LastFolder", "", named, sizeof named, profile.c_str());
  EXPECT_EQ(std::string(named), out.string());
  EXPECT_EQ(folder.ProfileLanguage(), "English");
  ASSERT_TRUE(WritePrivateProfileString("Config", "LastFolder", kept.c_str(), profile.c_str()));
  answer(CommonDialogRequest::Kind::OpenFile, fs::path());
  Command(ID_FILE_OPEN_WAVE);
  EXPECT_EQ(started, kept.string());
}

// Dialogs open centred on the main window, wherever it is, as the
// platform's modal dialogs open: the About box the application runs and the
// new-waveform dialog the frame runs without a parent.
TEST_F(Journey, DialogsOpenCentredOnTheMainWindow) {
  ASSERT_TRUE(app.InitInstance());
  Frame().ShowWindow(SW_RESTORE);
  Frame().MoveWindow(10, 20, 620, 560);  // away from the screen's centre
  ui_test::Pump();
  CRect frame;
  Frame().GetWindowRect(&frame);
  const CPoint centre = frame.CenterPoint();
  auto expectCentred = [centre](HWND dialog) {
    CRect rect;
    GetWindowRect(dialog, &rect);
    EXPECT_NEAR(rect.CenterPoint().x, centre.x, 1) << GetWindowTextString(dialog);
    EXPECT_NEAR(rect.CenterPoint().y, centre.y, 1) << GetWindowTextString(dialog);
  };
  dialogs.Expect([&](HWND about) {
    expectCentred(about);
    ui_test::ClickCenter(GetDlgItem(about, CAboutDlg::IDC_OK));
  });
  Command(ID_HELP_ABOUT);
  dialogs.Expect([&](HWND created) {
    expectCentred(created);
    SendMessage(created, WM_CLOSE, 0, 0);
  });
  Command(ID_FILE_NEW_WAVE);
}

// The Window menu lists the waveform windows below its own commands,
// numbered in the order they opened, the active one checked; choosing one
// activates it.
TEST_F(Journey, TheWindowMenuListsTheWaveformWindowsAndActivatesTheChosenOne) {
  ASSERT_TRUE(app.InitInstance());
  OpenFromMenu(Write("first.csv", "xpos,value\n0,0.5\n1,-0.5\n"));
  OpenFromMenu(Write("second.csv", "xpos,value\n0,1\n1,-1\n"));
  ASSERT_EQ(WaveWindows(), 2);
  auto listed = [this] {
    HMENU bar = GetMenu(Frame().m_hWnd);
    return ui_test::MenuItems(
        GetSubMenu(bar, GetMenuItemCount(bar) - 3));  // Window, Language, Help
  };
  std::vector<std::string> items = listed();
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(items.begin() + 2, items.end()),
            (std::vector<std::string>{"-", "&1 first", "* &2 second"}));
  Command(AFX_IDM_FIRST_MDICHILD);
  EXPECT_EQ(ActiveCaption(), CString("first"));
  items = listed();
  EXPECT_EQ(std::vector<std::string>(items.begin() + 2, items.end()),
            (std::vector<std::string>{"-", "* &1 first", "&2 second"}));
  CloseActiveWindow();
  items = listed();
  EXPECT_EQ(std::vector<std::string>(items.begin() + 2, items.end()),
            (std::vector<std::string>{"-", "* &1 second"}));
}

}  // namespace

namespace {

// Resources that cannot be read (a folder without a resource file, a damaged
// one) end the start with a box in the program's language, before any
// window; where the language file cannot be read either, in the text the
// program carries in that language.
TEST(StartWithoutResources, IsSaidInABoxInTheProgramsLanguage) {
  struct Row {
    const char* name;
    const char* language;
    bool damaged;       // a resource file nested too deep, else none at all
    bool languageFile;  // the language's file is there to read
    std::string box;    // before the reason
  };
  const Row rows[] = {
      {"no resource file, English", "English", false, true,
       "Pelmoran cannot start: its resources cannot be read.\n"},
      {"a damaged one, Chinese", "Chinese", true, true, "Pelmoran 无法启动：无法读取其资源。\n"},
      {"no language file either", "Chinese", false, false, "Pelmoran 无法启动：无法读取其资源。\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempFolder resources;
    // The reason in the program's language too, the whole box in one.
    const bool english = std::string(row.language) == "English";
    std::string reason;
    if (row.damaged) {
      std::ofstream out(resources / "pelmoran.pmr");
      out << "menu 129\n";
      for (int level = 0; level < 70; ++level) out << "popup \"&Menu\"\n";
      reason = resources / "pelmoran.pmr";
      reason += english ? ": damaged at line 65" : "：第 65 行已损坏";
    } else {
      reason = resources.path().string() +
               (english ? ": no resource file (*.pmr) there; PELMORAN_RESOURCES names the folder "
                          "that holds pelmoran.pmr"
                        : "：此处没有资源文件（*.pmr）；PELMORAN_RESOURCES 指定存放 pelmoran.pmr "
                          "的文件夹");
    }
    shell_test::ShippedProgramFolder folder(row.language);
    ScriptedBoxes boxes;
    if (!row.languageFile) {
      std::filesystem::remove(folder.Path() / "Languages" / (row.language + std::string(".lng")));
      boxes.Expect(IDOK, "不存在");  // the translator's own word on its file
    }
    boxes.Expect(IDOK, row.box + reason);
    setenv("PELMORAN_RESOURCES", resources.path().c_str(), 1);
    CPelmoranApp app(WaveDocumentClass(), WaveViewClass());
    EXPECT_FALSE(app.LoadResources(true));
    unsetenv("PELMORAN_RESOURCES");
    const std::vector<MessageBoxCall> shown = boxes.Shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().text, row.box + reason);
    EXPECT_EQ(shown.back().type, UINT{MB_OK | MB_ICONERROR});
    EXPECT_EQ(app.m_pMainWnd, nullptr);
  }
}

// Resources that lack what the program loads (here every picture: the
// resource file without its art/ folder) end the start with a box in the
// program's language naming the folder and what it lacks, how many more
// it lacks too.
TEST(StartWithoutResources, ResourcesLackingWhatItLoadsAreNamedInABox) {
  shell_test::LoadShippedResources();
  const std::string lacks =
      ": art/toolbar256.xpm, art/toolbar196.xpm, art/app.xpm, art/preview.xpm, art/pen.xpm, "
      "art/link-off.xpm, art/link-on.xpm, art/paper-pattern.xpm";
  struct Row {
    const char* language;
    std::string box, more;
  };
  const Row rows[] = {
      {"English", "Pelmoran cannot start: its resources lack what it loads.\n", " and 9 more"},
      {"Chinese", "Pelmoran 无法启动：其资源缺少程序要载入的内容。\n", " 及其他 9 项"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.language);
    TempFolder resources;
    std::filesystem::copy_file(shell_test::ShippedResourcesFolder() / "pelmoran.pmr",
                               resources / "pelmoran.pmr");
    shell_test::ShippedProgramFolder folder(row.language);
    ScriptedBoxes boxes;
    boxes.Expect(IDOK);
    setenv("PELMORAN_RESOURCES", resources.path().c_str(), 1);
    CPelmoranApp app(WaveDocumentClass(), WaveViewClass());
    EXPECT_FALSE(app.LoadResources(true));
    unsetenv("PELMORAN_RESOURCES");
    shell_test::ReloadShippedResources();  // the pictures' paths back for the tests after
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, row.box + resources.path().string() + lacks + row.more);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
  }
}

// The application's own commands reach it through the main frame's routing
// and go on to the active view as the frame's private messages.
TEST(ApplicationCommands, SaveAsPreviewPrintAndAboutReachTheirReceivers) {
  shell_test::LoadShippedResources();
  waveform::ResetWaveState();
  g_WaveArray.RemoveAll();
  shell_test::ShippedProgramFolder folder("English");
  CPelmoranApp app(RUNTIME_CLASS(shell_test::CStandInDoc), RUNTIME_CLASS(shell_test::CStandInView));
  ASSERT_TRUE(app.InitInstance());
  CWaveData wave;
  wave.wavename = "Wave1";
  wave.saved = true;
  g_WaveArray.Add(std::move(wave));
  app.MainFrame()->SendMessage(WM_WAVE_UPDATE, kWaveUpdateOpenWindow, 0);
  shell_test::ViewLog().clear();
  for (UINT id :
       {ID_FILE_SAVE_WAVE, ID_FILE_SAVE_WAVE_AS, ID_FILE_PREVIEW_WAVE, ID_FILE_PRINT_WAVE})
    app.MainFrame()->SendMessage(WM_COMMAND, id, 0);
  std::vector<UINT> heard;
  for (const shell_test::ViewHeard& h : shell_test::ViewLog()) heard.push_back(h.message);
  EXPECT_EQ(heard,
            (std::vector<UINT>{WM_FILE_SAVE, WM_FILE_SAVEAS, WM_PRINT_PREVIEW, WM_PRINT_WAVE}));
  ScriptedDialogs dialogs;
  dialogs.Expect([](HWND about) {
    EXPECT_EQ(GetWindowTextString(about), "About Pelmoran");
    ui_test::ClickCenter(GetDlgItem(about, CAboutDlg::IDC_OK));
  });
  app.MainFrame()->SendMessage(WM_COMMAND, ID_HELP_ABOUT, 0);
  app.MainFrame()->SendMessage(WM_CLOSE);
  ui_test::Pump();
  EXPECT_EQ(app.m_pMainWnd, nullptr);
}

}  // namespace
}  // namespace program_test
