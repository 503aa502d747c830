// The point-list dialog: the time column's span, table rows turned into
// sample indices, the mouse hand-over, and rows refused before anything of
// the last point list is replaced.
#include "ToolTestSupport.h"

#include "platform/services/tests/FakeServices.h"
#include "platform/window/ListView.h"
#include "platform/window/RenderPng.h"
#include "tools/XYpoint_Drawdlg.h"
#include "shell/base/PrivateMessages.h"

#include <cstdlib>

namespace point_list_dialog {
namespace {

using enum CXYpoint_Drawdlg::Control;

// Each row is a period with its unit, then the span and unit the time column should show. The span
// is brought into another unit only when that gives a value of at least 1 and below 1000.
TEST(PointTimeSpan, ThePeriodIsBroughtIntoTheColumnsUnit) {
  struct Row {
    double period;
    int unit;
    double span;
    int shown;
  };
  // Worked rows: 5000 in unit 3 is divided by 1000 and shown as 5 in unit 2. 0.5 in unit 1 is
  // multiplied by 1000 and shown as 500 in unit 2. 999.5 in unit 3, 1000 in unit 0 and 0.5 in unit
  // 4 keep their value and unit.
  const Row rows[] = {{1, 2, 1, 2},     {5000, 3, 5, 2},    {0.5, 4, 0.5, 4},
                      {0.5, 1, 500, 2}, {1000, 0, 1000, 0}, {999.5, 3, 999.5, 3}};
  for (const Row& row : rows) {
    const PointTimeSpan t = tools::TimeSpanFor(row.period, row.unit);
    EXPECT_EQ(t.span, row.span) << row.period;
    EXPECT_EQ(t.unit, row.shown) << row.period;
  }
}

// The fixture adds one waveform of 16384 samples with a period of 1 in unit 2, so the time column
// spans (0,1.000]ms. The global point count is set to the same length.
class PointListDialogTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    CWaveData wave = MakeRecord("wave1", 16384);
    wave.period = 1.0;
    wave.periodunit = 2;  // 1 ms
    AddWave(*frame, std::move(wave));
    g_nPointCount = 16384;
  }
  // Writes the cell's text straight into the grid without opening its editor, as if the user had
  // already typed it.
  void Cell(HWND d, int row, int column, const char* text) {
    listview::SetItemText(Item(d, IDC_GRID), row, column, QString::fromUtf8(text));
  }
  std::string CellText(HWND d, int row, int column) {
    return listview::ItemText(Item(d, IDC_GRID), row, column).toStdString();
  }
  // A click in the middle of a cell, as the user's.
  void ClickCell(HWND d, int row, int column) {
    RECT cell{};
    listview::SubItemRect(Item(d, IDC_GRID), row, column, &cell);
    ui_test::Click(Item(d, IDC_GRID),
                   POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    ui_test::Pump();
  }
  // The open edit box of the table.
  HWND CellEditor(HWND d) {
    HWND grid = Item(d, IDC_GRID);
    for (HWND c = GetWindow(grid, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
      if (GetClassNameString(c) == "Edit") return c;
    return nullptr;
  }
  // The script is queued before DoModal so that it runs inside the modal loop; the dialog's end
  // code is returned.
  INT_PTR Run(std::function<void(HWND)> script) {
    CXYpoint_Drawdlg dlg;
    dialogs.Expect(std::move(script));
    return dlg.DoModal();
  }
};

// Three rows are typed, and spaces around a value are accepted. The table always offers 50 rows,
// whatever the count says.
TEST_F(PointListDialogTest, TableRowsBecomeSampleIndicesAndTheViewDraws) {
  EXPECT_EQ(Run([&](HWND d) {
              EXPECT_FALSE(IsWindowEnabled(Item(d, IDC_GRID)));
              Click(d, IDC_BY_TABLE);
              EXPECT_TRUE(IsWindowEnabled(Item(d, IDC_GRID)));
              EXPECT_EQ(IsDlgButtonChecked(d, IDC_BY_MOUSE), BST_UNCHECKED);
              Click(d, IDC_SPLINE);
              SetText(d, IDC_COUNT, "3");
              EXPECT_EQ(listview::ItemCount(Item(d, IDC_GRID)), 50);
              EXPECT_EQ(CellText(d, 49, 0), "50");
              Cell(d, 0, 1, "1");
              Cell(d, 0, 2, " 2.5 ");
              Cell(d, 1, 1, "0.5");
              Cell(d, 1, 2, "-1");
              Cell(d, 2, 1, "0.00001");
              Cell(d, 2, 2, "0");
              Review(d, "point-list");
              Click(d, IDC_OK);
            }),
            IDOK);
  // Three rows give four points: a leading point at index 0 with value 0, then the rows in table
  // order, not sorted. Time 1 maps to the last sample, 16383. Time 0.5 maps to 8191, and time
  // 0.00001 maps to 0.
  ASSERT_EQ(g_pTablePoints.size(), 4u);
  EXPECT_EQ(g_pTablePoints[0].index, 0);
  EXPECT_EQ(g_pTablePoints[0].value, 0.0);
  EXPECT_EQ(g_pTablePoints[1].index, 16383);
  EXPECT_EQ(g_pTablePoints[1].value, 2.5);
  EXPECT_EQ(g_pTablePoints[2].index, 8191);
  EXPECT_EQ(g_pTablePoints[3].index, 0);
  EXPECT_EQ(g_nSplinePointCount, 3);
  EXPECT_TRUE(g_bPointsByTable && !g_bPointsByMouse && g_bSplineFill && !g_bLinearFill);
  EXPECT_TRUE(g_bPointsMode);
  // A wParam of 1 marks a point list from the table. The mouse hand-over below sends 0.
  EXPECT_EQ(frame->received.back(), (FrameMessage{WM_DRAW_POINTS, 1, 0}));
  EXPECT_EQ(frame->Count(WM_DRAWMODE_STATE), 4);

  // The view has drawn them; after an undo the dialog shows them again.
  g_bTablePointsDrawn = true;
  // Reopened after the points are marked drawn, the dialog refills the table from the kept points.
  // Times have three decimals, values have nine, and rows past the third are left blank.
  Run([&](HWND d) {
    EXPECT_EQ(TextOf(d, IDC_COUNT), "5");
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_BY_TABLE), BST_CHECKED);
    EXPECT_EQ(CellText(d, 0, 1), "1.000");
    EXPECT_EQ(CellText(d, 0, 2), "2.500000000");
    EXPECT_EQ(CellText(d, 1, 1), "0.500");
    EXPECT_EQ(CellText(d, 3, 1), "");
    Click(d, IDC_CANCEL_BUTTON);
  });
}

// The user types a row by keys: a click on its time, Tab to its value. What
// is typed stays in the table (the count of points keeps its text), and the
// selected row reads against its highlight while the others show the
// table's own colour.
TEST_F(PointListDialogTest, TypedRowsStayInTheTableAndTheSelectedRowReads) {
  Run([&](HWND d) {
    Click(d, IDC_BY_TABLE);
    SetText(d, IDC_COUNT, "3");
    ClickCell(d, 1, 1);
    ASSERT_NE(CellEditor(d), nullptr);
    ui_test::TypeText(CellEditor(d), "0.5");
    ui_test::PressKey(CellEditor(d), Qt::Key_Tab);
    ui_test::Pump();
    ASSERT_NE(CellEditor(d), nullptr);
    ui_test::TypeText(CellEditor(d), "-1");
    ui_test::PressKey(CellEditor(d), Qt::Key_Return);
    ui_test::Pump();
    // Editing cells leaves the count field's text alone.
    EXPECT_EQ(TextOf(d, IDC_COUNT), "3");
    EXPECT_EQ(CellText(d, 1, 1), "0.5");
    EXPECT_EQ(CellText(d, 1, 2), "-1");

    // Column 0 holds the row number and is not editable, but the click still selects the row.
    ClickCell(d, 2, 0);  // the number column opens no editor
    EXPECT_EQ(CellEditor(d), nullptr);
    EXPECT_EQ(listview::NextItem(Item(d, IDC_GRID), -1, LVNI_SELECTED), 2);
    const ui_test::RowLook selected = ui_test::LookOfRow(Item(d, IDC_GRID), 2);
    const ui_test::RowLook plain = ui_test::LookOfRow(Item(d, IDC_GRID), 1);
    EXPECT_GE(selected.contrast, 3.0) << selected.background.name().toStdString();
    EXPECT_NE(selected.background, plain.background);
    // An unselected row keeps the table's fixed background, and its text still needs a contrast of
    // at least 3.
    EXPECT_EQ(plain.background, QColor(199, 237, 237)) << plain.background.name().toStdString();
    EXPECT_GE(plain.contrast, 3.0);
    // The picture goes to the directory named by the environment variable when it is set and
    // non-empty, otherwise to the default review directory.
    const char* dir = std::getenv("PELMORAN_REVIEW_PNG_DIR");
    EXPECT_TRUE(RenderWindowToPng(
        d, std::string(dir && *dir ? dir : PELMORAN_REVIEW_DIR) + "/point-list-selected-row.png"));
    Click(d, IDC_CANCEL_BUTTON);
  });
}

// Two points are stored beforehand, the second at index 77, so any replacement of the list would
// show.
TEST_F(PointListDialogTest, RefusedRowsLeaveTheLastPointList) {
  g_pTablePoints.assign(2, SplinePoint{});
  g_pTablePoints[1].index = 77;
  // Text 330 is a template; its #### is replaced by the span in the time column's unit, giving
  // (0,1.000]ms.
  services::FakeServices::Active()->SetText(330, "The time must lie in ####.");
  Run([&](HWND d) {
    Click(d, IDC_BY_TABLE);
    SetText(d, IDC_COUNT, "2");
    Cell(d, 0, 1, "1");  // the span itself is accepted
    Cell(d, 0, 2, "1");
    // Time 0 lies outside the open lower bound, and 1.0001 exceeds the closed upper bound. Both
    // are refused with the span message.
    Cell(d, 1, 1, "0");
    Cell(d, 1, 2, "1");
    boxes.Expect(IDOK, "The time must lie in (0,1.000]ms.");
    Click(d, IDC_OK);
    Cell(d, 1, 1, "1.0001");
    boxes.Expect(IDOK, "(0,1.000]ms");
    Click(d, IDC_OK);
    Cell(d, 1, 1, "0.5");
    Cell(d, 1, 2, "");
    boxes.Expect(IDOK, "T340");
    Click(d, IDC_OK);
    // A count above the 50 table rows reaches an empty row and is refused like an empty value.
    SetText(d, IDC_COUNT, "51");  // row 51 is always empty
    boxes.Expect(IDOK, "T340");
    Click(d, IDC_OK);
    SetText(d, IDC_COUNT, "0");
    boxes.Expect(IDOK, "T681");
    Click(d, IDC_OK);
    // Each refusal keeps the dialog open.
    EXPECT_FALSE(DialogHasEnded(d));
    Click(d, IDC_CANCEL_BUTTON);
  });
  // After all refusals and the cancel, the earlier list is intact and nothing was drawn.
  ASSERT_EQ(g_pTablePoints.size(), 2u);
  EXPECT_EQ(g_pTablePoints[1].index, 77);
  EXPECT_EQ(frame->Count(WM_DRAW_POINTS), 0);
}

// By default the mouse and linear options are chosen. Enter in the count field ends the dialog
// with the default spline count of 5 and an empty table list.
TEST_F(PointListDialogTest, TheMouseHandsOverWithoutAPointList) {
  Run([&](HWND d) {
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_BY_MOUSE), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_LINEAR), BST_CHECKED);
    ui_test::PressKey(Item(d, IDC_COUNT), Qt::Key_Return);
  });
  EXPECT_EQ(frame->received.back(), (FrameMessage{WM_DRAW_POINTS, 0, 0}));
  EXPECT_EQ(g_nSplinePointCount, 5);
  EXPECT_TRUE(g_pTablePoints.empty());
}

}  // namespace
}  // namespace point_list_dialog
