// Whole-program journeys of editing: a file of the longest length opened,
// zoomed, cut between typed cursors, undone, redone, saved and reopened; a
// new waveform shaped by hand, by lines, by points and by an equation,
// changed in its table and printed; and a file that cannot be read.
#include "app/tests/ProgramFixture.h"

#include "controls/GraphModel.h"
#include "controls/NumEditControl.h"
#include "shell/base/PrivateMessages.h"
#include "shell/base/ResourceIds.h"
#include "shell/tableview/TableView.h"
#include "waveform/WaveCollections.h"
#include "waveform/view/PelmoranView.h"
#include "tools/Math_valuedlg.h"
#include "tools/New_WAVE_SETING.h"
#include "tools/XYpoint_Drawdlg.h"

#include <QFile>

#include <cmath>

namespace program_test {
namespace {

class EditingJourney : public Journey {
 protected:
  void SetUp() override {
    Journey::SetUp();
    ASSERT_TRUE(app.InitInstance());
    // Active, as on a desktop, so that focus and typing reach the bars.
    ui_test::ShowActive(Frame().m_hWnd);
    ui_test::Pump();
  }
  // What the graph's waveform plot shows now.
  std::vector<float> Plotted() {
    const auto& plot = GraphModel().plots.at(0);
    std::vector<float> values;
    for (std::size_t i = 0; plot->data && i < plot->data->Size(); ++i)
      values.push_back(static_cast<float>(plot->data->At(i)));
    return values;
  }
  // The record's display samples, which the plot must show.
  std::vector<float> Shown() {
    const CWaveData& wave = ActiveWave();
    return {wave.showdata.GetData(), wave.showdata.GetData() + wave.showdata.GetSize()};
  }
  // A cursor time typed into the coordinate bar and entered, as the user
  // moves a cursor to an exact time.
  void TypeCursorTime(UINT edit, const char* time) {
    HWND item = ::GetDlgItem(Frame().m_wndCoordinateBar.m_hWnd, edit);
    ui_test::ClickCenter(item);
    ui_test::PressKey(item, Qt::Key_A, Qt::ControlModifier);
    ui_test::TypeText(item, time);
    ui_test::PressKey(item, Qt::Key_Return);
    ui_test::Pump();
  }
  // What a field of the coordinate bar shows, as the user reads it.
  std::string BarText(UINT id) {
    CWnd* field = Frame().m_wndCoordinateBar.GetDlgItem(static_cast<int>(id));
    auto* edit = field
                     ? dynamic_cast<hosted::NumEditWidget*>(hosted::HostedControlOf(field->m_hWnd))
                     : nullptr;
    return edit ? edit->Shown().toStdString() : std::string("(no field)");
  }
  void NewWave() {
    dialogs.Expect([](HWND d) { ui_test::ClickCenter(GetDlgItem(d, CNew_WAVE_SETING::IDC_OK)); });
    Command(ID_FILE_NEW_WAVE);
  }
  void Activate(const CString& caption) {
    for (HWND w = GetWindow(Frame().m_hWndMDIClient, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
      if (GetWindowTextString(w) == caption.str()) Frame().MDIActivate(CWnd::FromHandle(w));
    ui_test::Pump();
    ASSERT_EQ(ActiveCaption(), caption);
  }
};

// The longest file the editor opens, 20,971,520 samples: region zoom and
// back, a cut between typed cursors, undo and redo, Save As and reopen.
TEST_F(EditingJourney, TheLongestFileZoomedCutUndoneRedoneSavedAndReopened) {
  constexpr std::size_t kSamples = 20971520;
  // Three turns of a sine with a little of every code below it, so that no
  // two stretches of the file are alike and the picture shows the shape.
  auto code = [](std::size_t i) {
    const double turn = 6 * M_PI * static_cast<double>(i) / kSamples;
    return static_cast<std::int16_t>(std::lround(20000 * std::sin(turn)) +
                                     static_cast<long>(i * 7919 % 4096) - 2048);
  };
  std::string bytes(2 * kSamples, '\0');
  for (std::size_t i = 0; i < kSamples; ++i) {
    const auto word = static_cast<std::uint16_t>(code(i));
    bytes[2 * i] = static_cast<char>(word & 0xFF);
    bytes[2 * i + 1] = static_cast<char>(word >> 8);
  }
  OpenFromMenu(Write("long.bin", bytes));
  bytes.clear();
  ASSERT_EQ(WaveWindows(), 1);
  const std::vector<float> original = Samples(ActiveWave());
  ASSERT_EQ(original.size(), kSamples);
  for (std::size_t i : {std::size_t{1}, kSamples / 2 + 5, kSamples - 1})
    EXPECT_EQ(original[i], static_cast<float>(code(i) * 3.0 / 32768)) << i;
  const int shown = ActiveWave().displaylen;
  EXPECT_GT(ActiveWave().dispstep, 1);  // a long waveform is shown decimated
  EXPECT_EQ(Plotted().size(), static_cast<std::size_t>(shown));
  EXPECT_EQ(Plotted(), Shown());
  Picture("journey2-1-opened.png");

  // A region dragged out shows that region; the whole waveform comes back.
  Command(ID_VIEW_ZOOM_REGION);
  GraphStroke(
      {GraphPoint(0.2 * shown, 2), GraphPoint(0.3 * shown, 0), GraphPoint(0.4 * shown, -2)});
  EXPECT_NEAR(GraphModel().XAxis().minimum, 0.2 * shown, 0.01 * shown);
  EXPECT_NEAR(GraphModel().XAxis().maximum, 0.4 * shown, 0.01 * shown);
  Picture("journey2-2-zoomed.png");
  Command(ID_VIEW_WHOLE_WAVE);
  EXPECT_LE(GraphModel().XAxis().minimum, 0.0);
  EXPECT_GE(GraphModel().XAxis().maximum, shown - 1.0);

  // The cursors at 0.1 and 0.9 ms of the 1 ms period, and the samples
  // between them cut: one run gone, the rest as it was.
  Command(ID_VIEW_CURSOR_LINES);
  ASSERT_TRUE(ActiveWave().cursorson);
  TypeCursorTime(CBaseDLG::IDC_LEFT_TIME, "0.1");
  TypeCursorTime(CBaseDLG::IDC_RIGHT_TIME, "0.9");
  // The values beside the typed times are those of the samples nearest the
  // cursor lines.
  auto valueAt = [&](int cursor) {
    return ActiveWave()
        .showdata[static_cast<unsigned>(std::lround(GraphModel().cursors[cursor]->x))];
  };
  EXPECT_EQ(static_cast<float>(Frame().m_wndCoordinateBar.m_LeftValue.GetValue()), valueAt(0));
  EXPECT_EQ(static_cast<float>(Frame().m_wndCoordinateBar.m_RightValue.GetValue()), valueAt(2));
  Command(ID_EDIT_CUT);
  const std::vector<float> cut = Samples(ActiveWave());
  const std::size_t removed = original.size() - cut.size();
  EXPECT_NEAR(static_cast<double>(removed), 0.8 * kSamples, 0.001 * kSamples);
  const std::size_t from = static_cast<std::size_t>(
      std::mismatch(cut.begin(), cut.end(), original.begin()).first - cut.begin());
  EXPECT_NEAR(static_cast<double>(from), 0.1 * kSamples, 0.001 * kSamples);
  ASSERT_TRUE(std::equal(cut.begin() + static_cast<long>(from), cut.end(),
                         original.begin() + static_cast<long>(from + removed)));
  EXPECT_EQ(Plotted(), Shown());
  EXPECT_EQ(Shown().size(), static_cast<std::size_t>(ActiveWave().displaylen));
  Picture("journey2-3-cut.png");

  Command(ID_EDIT_UNDO);
  ASSERT_EQ(Samples(ActiveWave()), original);
  Command(ID_EDIT_REDO);
  ASSERT_EQ(Samples(ActiveWave()), cut);
  EXPECT_FALSE(ActiveWave().saved);

  const std::string kept = files / "kept.csv";
  commonDialogs.Expect(CommonDialogRequest::Kind::SaveFile, [kept](CommonDialogRequest& r) {
    r.accepted = true;
    r.path = kept;
    r.filterIndex = 2;  // amplitudes only
  });
  Command(ID_FILE_SAVE_WAVE_AS);
  EXPECT_EQ(ActiveCaption(), CString("kept"));
  boxes.Expect(IDNO, "kept");  // Save As keeps the question at the close
  CloseActiveWindow();
  EXPECT_EQ(WaveWindows(), 0);

  OpenFromMenu(kept);
  ASSERT_EQ(WaveWindows(), 1);
  const std::vector<float> reopened = Samples(ActiveWave());
  ASSERT_EQ(reopened.size(), cut.size());
  for (std::size_t i = 0; i < cut.size(); ++i) ASSERT_EQ(reopened[i], AsWritten(cut[i])) << i;
  Picture("journey2-4-reopened.png");
  EXPECT_EQ(Plotted(), Shown());
}

// A new waveform drawn free-hand and with a line, points with a spline
// (then undone), an equation, a value changed in the table, and a print.
TEST_F(EditingJourney, DrawByHandLinesPointsAndAnEquationThenTableAndPrint) {
  dialogs.Expect([](HWND d) { ui_test::ClickCenter(GetDlgItem(d, CNew_WAVE_SETING::IDC_OK)); });
  Command(ID_FILE_NEW_WAVE);
  ASSERT_EQ(WaveWindows(), 1);
  ASSERT_EQ(ActiveWave().thedata.GetSize(), 16384u);

  Command(ID_DRAW_FREEHAND);  // free-hand
  GraphStroke({GraphPoint(1000, 2), GraphPoint(1500, 2.5), GraphPoint(2000, 3),
               GraphPoint(2500, 3.5), GraphPoint(3000, 4)});
  std::vector<float> drawn = Samples(ActiveWave());
  EXPECT_NEAR(drawn[2000], 3, 0.2);
  EXPECT_EQ(drawn[500], 0.0f);
  EXPECT_EQ(drawn[4000], 0.0f);
  EXPECT_FALSE(ActiveWave().saved);
  Picture("journey3-1-free-hand.png");

  Command(ID_DRAW_TWO_POINT_LINE);  // a line between two points
  // The line starts at the waveform's own value where it is pressed (0).
  GraphStroke({GraphPoint(5000, -2), GraphPoint(7000, 0), GraphPoint(9000, 2)});
  drawn = Samples(ActiveWave());
  EXPECT_NEAR(drawn[5100], 0.05, 0.2);
  EXPECT_NEAR(drawn[7000], 1, 0.2);
  EXPECT_NEAR(drawn[8900], 1.95, 0.2);
  for (int i = 5100; i < 8900; ++i) ASSERT_LE(drawn[i], drawn[i + 1]) << i;
  EXPECT_NEAR(drawn[2000], 3, 0.2);  // the free-hand stroke stays
  Picture("journey3-2-line.png");

  // Five points by mouse joined by a spline, each reached; then undone.
  dialogs.Expect([](HWND d) {
    ui_test::ClickCenter(GetDlgItem(d, CXYpoint_Drawdlg::IDC_BY_MOUSE));
    ui_test::ClickCenter(GetDlgItem(d, CXYpoint_Drawdlg::IDC_SPLINE));
    SetWindowText(GetDlgItem(d, CXYpoint_Drawdlg::IDC_COUNT), "5");
    ui_test::ClickCenter(GetDlgItem(d, CXYpoint_Drawdlg::IDC_OK));
  });
  Command(ID_DRAW_POINTS);
  const double xs[] = {2000, 5000, 8000, 11000, 14000}, ys[] = {1, -1, 2, -2, 0.5};
  for (int i = 0; i < 5; ++i) GraphClick(GraphPoint(xs[i], ys[i]));
  const std::vector<float> spline = Samples(ActiveWave());
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(spline[static_cast<std::size_t>(xs[i])], ys[i], 0.1) << i;
  EXPECT_NE(spline, drawn);
  Picture("journey3-3-spline.png");
  Command(ID_DRAW_UNDO_LAST);
  EXPECT_EQ(Samples(ActiveWave()), drawn);

  dialogs.Expect([](HWND d) {
    SetWindowText(GetDlgItem(d, shell::templates::CExpDraw::IDC_EQUATION), "sin(x/100)");
    ui_test::PressKey(GetDlgItem(d, shell::templates::CExpDraw::IDC_EQUATION), Qt::Key_Return);
  });
  Command(ID_DRAW_EQUATION);
  const std::vector<float> equation = Samples(ActiveWave());
  ASSERT_EQ(equation.size(), 16384u);
  for (std::size_t i = 0; i < equation.size(); i += 97)
    ASSERT_NEAR(equation[i], std::sin(2 * M_PI * static_cast<double>(i) / 16384 / 100), 1e-6) << i;
  EXPECT_EQ(Plotted(), equation);
  Picture("journey3-4-equation.png");

  // Page 2 of the table starts at sample 1024.
  dialogs.Expect([](HWND table) {
    SetWindowText(GetDlgItem(table, CTable_view::IDC_PAGE), "2");
    ui_test::Pump();
    listview::SetItemText(GetDlgItem(table, CTable_view::IDC_GRID), 5, 1, "0.75");
    ui_test::ClickCenter(GetDlgItem(table, CTable_view::IDC_OK));
  });
  Command(ID_PROPERTIES_VALUES);
  EXPECT_EQ(ActiveWave().thedata[1029], 0.75f);
  // The rows left as they were keep their samples, and so does page 1.
  EXPECT_EQ(ActiveWave().thedata[1028], equation[1028]);
  EXPECT_EQ(ActiveWave().thedata[3], equation[3]);
  EXPECT_EQ(Plotted()[1029], 0.75f);

  const std::string pdf = files / "printed.pdf";
  commonDialogs.ExpectPath(CommonDialogRequest::Kind::Print, pdf);
  Command(ID_FILE_PRINT_WAVE);
  QFile file(QString::fromStdString(pdf));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray printed = file.readAll();
  EXPECT_TRUE(printed.startsWith("%PDF"));
  EXPECT_EQ(printed.count("/Type /Page\n") + printed.count("/Type /Page\r") +
                printed.count("/Type /Page "),
            1);
  Picture("journey3-5-table-and-print.png");
}

// Undo and redo walk back and forth through changes of every kind, one
// change a step: a delete, a free-hand stroke, a Math constant and a cut,
// then three undos and three redos. After each, the samples and the graph
// are exactly what the user saw before (or after) that change.
TEST_F(EditingJourney, UndoAndRedoStepThroughADeleteAStrokeAMathConstantAndACut) {
  dialogs.Expect([](HWND d) {
    HWND kind =
        GetDlgItem(d, CNew_WAVE_SETING::IDC_LENGTH_KIND);  // a point count of our own: 32768
    SendMessage(kind, CB_SETCURSEL, 1, 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(CNew_WAVE_SETING::IDC_LENGTH_KIND, CBN_SELCHANGE),
                reinterpret_cast<LPARAM>(kind));
    SetWindowText(GetDlgItem(d, CNew_WAVE_SETING::IDC_VARIABLE_COUNT), "32768");
    ui_test::ClickCenter(GetDlgItem(d, CNew_WAVE_SETING::IDC_OK));
  });
  Command(ID_FILE_NEW_WAVE);
  ASSERT_EQ(WaveWindows(), 1);
  ASSERT_EQ(ActiveWave().thedata.GetSize(), 32768u);
  dialogs.Expect([](HWND d) {
    SetWindowText(GetDlgItem(d, shell::templates::CExpDraw::IDC_EQUATION), "sin(x/1000)");
    ui_test::PressKey(GetDlgItem(d, shell::templates::CExpDraw::IDC_EQUATION), Qt::Key_Return);
  });
  Command(ID_DRAW_EQUATION);

  // What the user sees before each change: the samples and the graph.
  struct Seen {
    std::vector<float> samples, plotted;
  };
  std::vector<Seen> seen;
  auto look = [&] {
    EXPECT_EQ(Plotted(), Shown());
    return Seen{Samples(ActiveWave()), Plotted()};
  };

  seen.push_back(look());
  Command(ID_VIEW_CURSOR_LINES);  // the cursors at 20 % and 80 %
  ASSERT_TRUE(ActiveWave().cursorson);
  Command(ID_EDIT_DELETE);  // Delete
  ASSERT_LT(ActiveWave().thedata.GetSize(), 32768u / 2);

  seen.push_back(look());
  Command(ID_DRAW_FREEHAND);  // free-hand
  GraphStroke({GraphPoint(2000, 1), GraphPoint(2500, 1.5), GraphPoint(3000, 2)});
  ASSERT_NE(Samples(ActiveWave()), seen.back().samples);
  EXPECT_NEAR(Samples(ActiveWave())[2500], 1.5, 0.2);

  seen.push_back(look());
  dialogs.Expect([](HWND d) {
    SetWindowText(GetDlgItem(d, CMath_valuedlg::IDC_CONSTANT),
                  "0.5");  // added to the whole waveform
    ui_test::ClickCenter(GetDlgItem(d, CMath_valuedlg::IDC_OK));
  });
  Command(ID_MATH_CONSTANT);
  const std::vector<float> plusHalf = Samples(ActiveWave());
  ASSERT_EQ(plusHalf.size(), seen.back().samples.size());
  for (std::size_t i = 0; i < plusHalf.size(); i += 101)
    ASSERT_FLOAT_EQ(plusHalf[i], seen.back().samples[i] + 0.5f) << i;

  seen.push_back(look());
  Command(ID_VIEW_CURSOR_LINES);  // the cursors again
  ASSERT_TRUE(ActiveWave().cursorson);
  Command(ID_EDIT_CUT);  // Cut
  ASSERT_LT(ActiveWave().thedata.GetSize(), seen.back().samples.size());
  seen.push_back(look());

  // Undo three times, back to before the stroke; redo three times, and a
  // fourth that finds nothing newer.
  const std::pair<UINT, std::size_t> walk[] = {
      {ID_EDIT_UNDO, 3}, {ID_EDIT_UNDO, 2}, {ID_EDIT_UNDO, 1}, {ID_EDIT_REDO, 2},
      {ID_EDIT_REDO, 3}, {ID_EDIT_REDO, 4}, {ID_EDIT_REDO, 4}};
  for (auto [command, shown] : walk) {
    SCOPED_TRACE(testing::Message()
                 << (command == ID_EDIT_UNDO ? "undo" : "redo") << " to " << shown);
    Command(command);
    ASSERT_EQ(Samples(ActiveWave()), seen[shown].samples);
    EXPECT_EQ(Plotted(), seen[shown].plotted);
  }
  Picture("journey3-6-undo-redo.png");
}

// The coordinate bar as the user reads it while working in two windows:
// the cursors' times and the values under them after the cursors are
// shown, after a Math constant changed those values, after a cut, and
// again when the window comes back to the front; a window without shown
// cursors leaves nothing of the other window's in the bar.
TEST_F(EditingJourney, TheCoordinateBarReadsTheActiveWindowsCursorsAfterEveryChange) {
  NewWave();
  const CString first = ActiveCaption();
  dialogs.Expect([](HWND d) {
    SetWindowText(GetDlgItem(d, shell::templates::CExpDraw::IDC_EQUATION), "4*sin(x/1000)");
    ui_test::PressKey(GetDlgItem(d, shell::templates::CExpDraw::IDC_EQUATION), Qt::Key_Return);
  });
  Command(ID_DRAW_EQUATION);
  Command(ID_VIEW_CURSOR_LINES);  // the cursors at 20 % and 80 %
  ASSERT_TRUE(ActiveWave().cursorson);
  auto text = [&](UINT id) { return BarText(id); };
  // What the bar must read for a cursor: its time and the sample under it.
  auto expected = [&](double position) {
    const CWaveData& wave = ActiveWave();
    const long last = static_cast<long>(wave.showdata.GetSize()) - 1;
    const float value =
        wave.showdata[static_cast<unsigned>(std::clamp(std::lround(position), 0L, last))];
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.4f", static_cast<double>(value));
    return std::string(shown);
  };
  // The times are those of the axis: Cursor1 stays at 0.2 ms whatever an
  // edit leaves after it.
  auto readsCursors = [&](const char* when, const char* left, const char* right) {
    SCOPED_TRACE(when);
    const CWaveData& wave = ActiveWave();
    EXPECT_EQ(text(CBaseDLG::IDC_LEFT_VALUE), expected(wave.cursor1));
    EXPECT_EQ(text(CBaseDLG::IDC_RIGHT_VALUE), expected(wave.cursor2));
    EXPECT_EQ(text(CBaseDLG::IDC_LEFT_TIME), left);
    EXPECT_EQ(text(CBaseDLG::IDC_RIGHT_TIME), right);
  };
  readsCursors("shown", "0.2000", "0.8000");
  ASSERT_NE(text(CBaseDLG::IDC_LEFT_VALUE), "0.0000");

  dialogs.Expect([](HWND d) {
    SetWindowText(GetDlgItem(d, CMath_valuedlg::IDC_CONSTANT), "5");  // added to the whole waveform
    ui_test::ClickCenter(GetDlgItem(d, CMath_valuedlg::IDC_OK));
  });
  Command(ID_MATH_CONSTANT);
  ASSERT_TRUE(ActiveWave().cursorson);
  readsCursors("after the Math constant", "0.2000", "0.8000");
  Command(ID_EDIT_CUT);  // Cut: 0.4 ms left, and Cursor2 comes back to its end
  readsCursors("after a cut", "0.2000", "0.4000");

  NewWave();  // the second window, without cursors, comes to the front
  for (UINT id : {CBaseDLG::IDC_LEFT_TIME, CBaseDLG::IDC_LEFT_VALUE, CBaseDLG::IDC_RIGHT_TIME,
                  CBaseDLG::IDC_RIGHT_VALUE})
    EXPECT_EQ(text(id), "0.0000") << id;
  Activate(first);
  readsCursors("back in front", "0.2000", "0.4000");
}

// A time typed beyond the end of a waveform an edit shortened stops at its
// end, where the view puts the cursor: the field shows that time and the
// value beside it is the last sample's; undone, the waveform's whole span
// is there again, and redone, the shorter one.
TEST_F(EditingJourney, ATimeTypedBeyondTheEndOfACutWaveformShowsTheEnd) {
  NewWave();
  ASSERT_EQ(ActiveWave().thedata.GetSize(), 16384u);
  dialogs.Expect([](HWND d) {
    SetWindowText(GetDlgItem(d, shell::templates::CExpDraw::IDC_EQUATION), "4*sin(x/1000)");
    ui_test::PressKey(GetDlgItem(d, shell::templates::CExpDraw::IDC_EQUATION), Qt::Key_Return);
  });
  Command(ID_DRAW_EQUATION);
  Command(ID_VIEW_CURSOR_LINES);  // the cursors at 20 % and 80 %
  Command(ID_EDIT_CUT);
  const unsigned left = ActiveWave().thedata.GetSize();
  ASSERT_LT(left, 16384u);
  char end[32];
  std::snprintf(end, sizeof end, "%.4f", left / 16384.0);  // of the 1 ms period
  ASSERT_STREQ(end, "0.4000");
  auto typeBeyondTheEnd = [&](const char* when, const std::string& shown) {
    SCOPED_TRACE(when);
    if (!ActiveWave().cursorson) Command(ID_VIEW_CURSOR_LINES);
    TypeCursorTime(CBaseDLG::IDC_RIGHT_TIME, "0.9");
    const CWaveData& wave = ActiveWave();
    EXPECT_EQ(BarText(CBaseDLG::IDC_RIGHT_TIME), shown);
    const double at = GraphModel().cursors[2]->x;
    if (shown == end) {
      EXPECT_EQ(at, wave.displaylen - 1.0);
    }
    char value[32];
    std::snprintf(value, sizeof value, "%.4f",
                  static_cast<double>(wave.showdata[static_cast<unsigned>(std::lround(at))]));
    EXPECT_EQ(BarText(CBaseDLG::IDC_RIGHT_VALUE), value);
  };
  typeBeyondTheEnd("after the cut", end);
  Command(ID_EDIT_UNDO);
  ASSERT_EQ(ActiveWave().thedata.GetSize(), 16384u);
  typeBeyondTheEnd("undone", "0.9000");
  Command(ID_EDIT_REDO);
  ASSERT_EQ(ActiveWave().thedata.GetSize(), left);
  typeBeyondTheEnd("redone", end);
}

// A window coming to the front after one of another length shows its
// cursors on its own axis (they used to be read on the other window's, and
// the bar's time fields then chased each other until the stack ran out);
// cursors hidden leave the bar's cursor fields, and the last window closed
// leaves no read-out at all.
TEST_F(EditingJourney, TheBarShowsTheFrontWindowsCursorsAndLetsThemGoWhenTheyGo) {
  std::string text = "xpos,value\n";
  for (int i = 0; i < 1000; ++i) text += std::to_string(i) + ",0.5\n";
  OpenFromMenu(Write("short.csv", text));
  const CString shortOne = ActiveCaption();
  NewWave();
  const CString longOne = ActiveCaption();
  ASSERT_EQ(ActiveWave().thedata.GetSize(), 16384u);
  Command(ID_VIEW_CURSOR_LINES);  // the cursors at 20 % and 80 %
  Activate(shortOne);
  Activate(longOne);
  EXPECT_EQ(BarText(CBaseDLG::IDC_LEFT_TIME), "0.2000");
  EXPECT_EQ(BarText(CBaseDLG::IDC_RIGHT_TIME), "0.8000");
  // From a window whose cursors both stand before the other's first: the
  // times shown are the window's own, not held within the times before.
  NewWave();
  const CString early = ActiveCaption();
  Command(ID_VIEW_CURSOR_LINES);
  ActiveWave().cursor1 = 819;   // 0.05 ms
  ActiveWave().cursor2 = 1638;  // 0.1 ms
  Activate(shortOne);
  Activate(early);
  ASSERT_EQ(BarText(CBaseDLG::IDC_RIGHT_TIME), "0.1000");
  Activate(longOne);
  EXPECT_EQ(BarText(CBaseDLG::IDC_LEFT_TIME), "0.2000");
  EXPECT_EQ(BarText(CBaseDLG::IDC_RIGHT_TIME), "0.8000");

  Command(ID_VIEW_CURSOR_LINES);  // hidden
  ASSERT_FALSE(ActiveWave().cursorson);
  for (UINT id : {CBaseDLG::IDC_LEFT_TIME, CBaseDLG::IDC_LEFT_VALUE, CBaseDLG::IDC_RIGHT_TIME,
                  CBaseDLG::IDC_RIGHT_VALUE})
    EXPECT_EQ(BarText(id), "0.0000") << id;

  Command(ID_VIEW_CURSOR_LINES);  // shown again, and the cross-hair read out
  TrackReadout track{8000.0, 0.75, 1, 1.0};
  Frame().SendMessage(WM_TRACK_READOUT, 0, reinterpret_cast<LPARAM>(&track));
  ASSERT_NE(BarText(CBaseDLG::IDC_CURSOR_Y), "0.0000");
  boxes.Expect(IDNO, longOne.GetString());
  CloseActiveWindow();
  boxes.Expect(IDNO, early.GetString());
  CloseActiveWindow();
  CloseActiveWindow();
  ASSERT_EQ(WaveWindows(), 0);
  for (UINT id : {CBaseDLG::IDC_LEFT_TIME, CBaseDLG::IDC_LEFT_VALUE, CBaseDLG::IDC_RIGHT_TIME,
                  CBaseDLG::IDC_RIGHT_VALUE, CBaseDLG::IDC_CURSOR_X, CBaseDLG::IDC_CURSOR_Y})
    EXPECT_EQ(BarText(id), "0.0000") << id;
}

// A file that cannot be read says which line and changes nothing open.
TEST_F(EditingJourney, AMalformedFileIsRefusedAndNothingOpenChanges) {
  OpenFromMenu(Write("good.csv", "xpos,value\n0,0.5\n1,-0.5\n2,0.25\n"));
  ASSERT_EQ(WaveWindows(), 1);
  const std::vector<float> good = Samples(ActiveWave());
  boxes.Expect(IDOK, "Line 3 of the file holds no value");
  OpenFromMenu(Write("bad.csv", "xpos,value\n0,0.5\n1,zero\n2,0.25\n"));
  EXPECT_EQ(WaveWindows(), 1);
  EXPECT_EQ(g_WaveArray.GetSize(), 1);
  EXPECT_EQ(Samples(ActiveWave()), good);
  Picture("journey6-2-malformed-file.png");
  // The program goes on: the next file opens.
  OpenFromMenu(Write("next.csv", "xpos,value\n0,1\n1,2\n"));
  EXPECT_EQ(WaveWindows(), 2);
}

}  // namespace
}  // namespace program_test
