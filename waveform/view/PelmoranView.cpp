// The view's construction, its one message map, its controls and layout,
// the binding to its record at the initial update, and activation.
#include "waveform/view/PelmoranView.h"

#include "platform/services/Texts.h"
#include "platform/window/DataExchange.h"
#include "platform/window/Dialogs.h"
#include "platform/window/Frame.h"
#include "platform/window/WinApp.h"
#include "waveform/ActiveState.h"
#include "shell/base/PrivateMessages.h"
#include "waveform/Readouts.h"
#include "waveform/SampleReplacement.h"
#include "waveform/WaveCollections.h"

// Lets the framework's document template create this view from its runtime class, which the
// default constructor below serves.
IMPLEMENT_DYNCREATE(CPelmoranView, CFormView)

// clang-format off
BEGIN_MESSAGE_MAP(CPelmoranView, CFormView)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_MESSAGE(WM_WAVE_UPDATE, OnWaveUpdate)
ON_MESSAGE(WM_VIEW_OPTION, OnViewOption)
ON_MESSAGE(WM_SET_CURSOR_POS, OnSetCursorPos)
ON_MESSAGE(WM_ZOOM, OnZoom)
ON_MESSAGE(WM_DRAW_FREEHAND, OnDrawFreehand)
ON_MESSAGE(WM_DRAW_LINE, OnDrawLine)
ON_MESSAGE(WM_DRAW_POINTS, OnDrawPoints)
ON_MESSAGE(WM_APPLY_EQUATION, OnApplyEquation)
ON_MESSAGE(WM_UNDO_LAST_DRAW, OnUndoLastDraw)
ON_MESSAGE(WM_EDIT_OP, OnEditOp)
ON_MESSAGE(WM_PRINT_PREVIEW, OnPrintPreview)
ON_MESSAGE(WM_PRINT_WAVE, OnPrintWave)
ON_MESSAGE(WM_FILE_SAVE, OnFileSave)
ON_MESSAGE(WM_FILE_SAVEAS, OnFileSaveAs)
ON_MESSAGE(WM_WAVE_REPLOT, OnWaveReplot)
ON_MESSAGE(WM_PAINT_PAGE, OnPaintPage)
ON_MESSAGE(WM_SMOOTH, OnSmooth)
ON_MESSAGE(WM_SET_COLORS, OnSetColors)
ON_MESSAGE(WM_SET_DRAWMODE, OnSetDrawMode)
ON_MESSAGE(WM_WAVE_ACTIVATE, OnWaveActivate)
ON_MESSAGE(WM_SHOW_CURSORS, OnShowCursors)
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_SETCURSOR()
ON_BN_CLICKED(IDC_MOVE_BUTTON, OnMoveButton)
ON_CONTROL_RANGE(0, IDC_AMPLITUDE_CAPTION, IDC_OFFSET_CAPTION, OnReadoutControl)
ON_CONTROL_RANGE(0, IDC_FREQUENCY_CAPTION, IDC_PHASE_CAPTION, OnReadoutControl)
ON_CONTROL(0, IDC_UNIT_LABEL, OnReadoutControl)
ON_CONTROL_RANGE(EN_CHANGE, IDC_AMPLITUDE_READOUT, IDC_OFFSET_READOUT, OnReadoutControl)
ON_CONTROL_RANGE(EN_CHANGE, IDC_FREQUENCY_READOUT, IDC_PHASE_READOUT, OnReadoutControl)
#define PELMORAN_CONTEXT_COMMAND_ENTRY(id, handler, rule, separator) ON_COMMAND(id, handler)
PELMORAN_VIEW_CONTEXT_MENU(PELMORAN_CONTEXT_COMMAND_ENTRY)
#undef PELMORAN_CONTEXT_COMMAND_ENTRY
END_MESSAGE_MAP()
// clang-format on

namespace {
// The runner lives in a function-local static, so all views share one and it exists on first use;
// it stays empty until SetPointDialogRunner installs one, and UndoLastDraw checks it before
// calling.
std::function<void(int)>& PointDialogRunner() {
  static std::function<void(int)> runner;
  return runner;
}
}  // namespace

// The form is built from the template IDD; the print bitmap and print DC are made once here and
// owned by the view for its whole life.
CPelmoranView::CPelmoranView()
    : CFormView(IDD),
      m_pPrintBitmap(std::make_unique<CBitmap>()),
      m_pPrintDC(std::make_unique<CDC>()) {}

// The graph's events are disconnected here as well as in OnDestroy.
CPelmoranView::~CPelmoranView() { DisconnectGraphEvents(); }

// Installing replaces the runner for every view at once, since there is only one; an empty
// function switches the dialog off again.
void CPelmoranView::SetPointDialogRunner(std::function<void(int)> runner) {
  PointDialogRunner() = std::move(runner);
}

BOOL CPelmoranView::PreCreateWindow(CREATESTRUCT& cs) { return CFormView::PreCreateWindow(cs); }

// Each control in PELMORAN_VIEW_CONTROLS is bound to its member by id; the same list declares the
// members and places them in OnSize, so one entry covers all three.
void CPelmoranView::DoDataExchange(CDataExchange* dx) {
  CFormView::DoDataExchange(dx);
#define PELMORAN_BIND_VIEW_CONTROL(id, Type, member, x, y, w, h) DDX_Control(dx, id, member);
  PELMORAN_VIEW_CONTROLS(PELMORAN_BIND_VIEW_CONTROL)
#undef PELMORAN_BIND_VIEW_CONTROL
}

// The caption is read afresh on each call and nothing is cached, so the result follows the caption
// at once; without a parent frame there is nothing to match and the answer is -1.
int CPelmoranView::FindWaveIndex() {
  CFrameWnd* frame = GetParentFrame();
  if (!frame) return -1;
  CString caption;
  frame->GetWindowText(caption);
  return waveform::FindWaveIndex(caption);
}

// Null when FindWaveIndex finds no record; every caller in this file checks for it.
CWaveData* CPelmoranView::FindRecord() {
  const int index = FindWaveIndex();
  return index < 0 ? nullptr : &g_WaveArray[index];
}

// When no record matches, the working copy is not committed but simply dropped by the reset below;
// the default serial of all ones asks for a new history step.
void CPelmoranView::CommitWorkData(std::uint64_t continues) {
  if (const int index = FindWaveIndex(); index >= 0)
    waveform::CommitWorkData(g_WaveStore.GetEntry(index), std::move(m_WorkData), continues);
  m_WorkData = SG::CSgScalarVector<float>();  // the next stroke makes its own
}

// SendMessage waits for the main window's handler and returns its result; before OnInitialUpdate
// sets m_pMainFrame, or once its handle is gone, nothing is sent and 0 comes back.
LRESULT CPelmoranView::Tell(UINT message, WPARAM wParam, LPARAM lParam) const {
  return m_pMainFrame && m_pMainFrame->m_hWnd ? m_pMainFrame->SendMessage(message, wParam, lParam)
                                              : 0;
}

void CPelmoranView::SendStatus(int code) const { Tell(WM_STATUS_TEXT, code, 0); }

// The read-out lives on this stack frame and is passed by address, which holds because SendMessage
// returns only after the handler has run; cursor 0 reads Cursor1's level, any other value
// Cursor2's.
void CPelmoranView::SendCursorReadout(int cursor, double position, const CWaveData& wave) const {
  CursorReadout readout{position, wave.period,
                        GraphCursor(cursor == 0 ? view::kCursor1 : view::kCursor2).GetYPosition()};
  Tell(WM_CURSOR_READOUT, reinterpret_cast<WPARAM>(&readout), cursor);
}

void CPelmoranView::MessageById(int id) const { AfxMessageBox(services::TextOf(id), MB_OK); }

// Binds to the last record in g_WaveArray, so the record must be appended before its window opens;
// with an empty array the index is -1 and operator[] raises an invalid-argument exception.
void CPelmoranView::OnInitialUpdate() {
  CFormView::OnInitialUpdate();
  m_pMainFrame = AfxGetMainWnd();
  ConnectGraphEvents();
  CWaveData& wave = g_WaveArray[g_WaveArray.GetSize() - 1];
  m_strTitle = wave.wavename;
  waveform::PublishActiveWave(wave);  // a new window is the active one
  SetUnitLabel(wave);
  SetCountLabel(wave.samplecount);
  m_CountLabel.ShowWindow(SW_SHOW);
  // The caption is what FindWaveIndex matches, so it must be set before UpdateParameterReadouts
  // and anything else that looks the record up.
  if (CFrameWnd* frame = GetParentFrame()) frame->SetWindowText(m_strTitle);
  // The window takes its size before the samples are plotted: the plot is
  // summarised for the width it is drawn at, not for the template's.
  ResizeParentToFit();
  // Display positions run from 0 to displaylen - 1; for a display length of 1000 the axis ends at
  // 999.
  GraphAxis(view::kXAxis).SetMaximum(wave.displaylen - 1);
  SetYRange(wave.offset, wave.span);
  PlotSamples(view::kWavePlot, wave.showdata);
  // Records that plot 1 now holds the display samples, so the replot after a new window can skip
  // plotting them again.
  m_bInitialPlotShown = true;
  // The record keeps its saved state: a waveform just opened from a file is
  // saved, and opening its window changes nothing in it.
  g_bEditEnable = false;
  ShowSelectionCursors(false);
  SendStatus(0);
  SetInteractionMode(view::kCursorMode);
  GraphCursor(view::kCursorXY).SetVisible(false);
  SetTimeLabels(wave);
  UpdateParameterReadouts();
  // For shape 5 the initial update stops here, leaving the axis flag, the scroll range and the
  // default colours as they were.
  if (wave.shape == 5) return;
  m_bAxisUpdating = false;
  m_HScroll.SetRange(0, 16384, FALSE);
  // The colours go into globals shared by all views, so the most recently opened window's graph
  // sets them.
  CaptureDefaultColors();
}

// The form's 483 by 272 dialog units are mapped to pixels, and the frame's border (outer minus
// client) is added; with a border 16 pixels wide, the frame becomes the form's pixel width plus
// 16. Layout is recalculated before measuring and again after resizing.
void CPelmoranView::ResizeParentToFit() {
  CFrameWnd* frame = GetParentFrame();
  if (!frame) return;
  frame->RecalcLayout();
  CRect form(0, 0, 483, 272);
  ::MapDialogRect(m_hWnd, &form);
  CRect client, outer;
  frame->GetClientRect(&client);
  frame->GetWindowRect(&outer);
  frame->SetWindowPos(nullptr, 0, 0, form.Width() + outer.Width() - client.Width(),
                      form.Height() + outer.Height() - client.Height(),
                      SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  frame->RecalcLayout();
}

// Controls get fixed positions from the list, whatever cx and cy are; entries with a negative x
// are left alone, and ids with no window yet, as in early sizes, are skipped.
void CPelmoranView::OnSize(UINT type, int cx, int cy) {
  CFormView::OnSize(type, cx, cy);
  auto place = [this](int id, int x, int y, int w, int h) {
    if (HWND control = ::GetDlgItem(m_hWnd, id); control && x >= 0)
      ::MoveWindow(control, x, y, w, h, TRUE);
  };
#define PELMORAN_PLACE_VIEW_CONTROL(id, Type, member, x, y, w, h) place(id, x, y, w, h);
  PELMORAN_VIEW_CONTROLS(PELMORAN_PLACE_VIEW_CONTROL)
#undef PELMORAN_PLACE_VIEW_CONTROL
}

void CPelmoranView::OnDestroy() {
  DisconnectGraphEvents();
  CFormView::OnDestroy();
}

// The active window's waveform is the one the other windows work on. Only
// the window becoming active publishes: the one losing it would publish its
// own, stale values.
void CPelmoranView::OnActivateView(BOOL activate, CView* activated, CView* deactivated) {
  if (CWaveData* wave = activate ? FindRecord() : nullptr) {
    waveform::PublishActiveWave(*wave);
    // The global time length follows the active view, as the published waveform does.
    g_dTimeLength = m_dTimeLength;
  }
  CFormView::OnActivateView(activate, activated, deactivated);
}

// Answers 1 whether or not a record matched; without one, g_nActiveWave keeps its value.
LRESULT CPelmoranView::OnWaveActivate(WPARAM, LPARAM) {
  if (const int index = FindWaveIndex(); index >= 0) g_nActiveWave = index;
  return 1;
}

// Clearing plot 1 also clears the flag, so the next replot draws the samples instead of finding
// them shown.
void CPelmoranView::OnMoveButton() {
  m_bInitialPlotShown = false;
  GraphPlot(view::kWavePlot).ClearData();
}

// The four texts go to the read-out controls in kReadouts order; nothing changes when no record
// matches.
void CPelmoranView::UpdateParameterReadouts() {
  const CWaveData* wave = FindRecord();
  if (!wave) return;
  const std::array<CString, 4> texts = waveform::ParameterReadouts(*wave);
  for (int field = 0; field < 4; ++field) SetDlgItemText(view::kReadouts[field], texts[field]);
}

// Slots in g_ColorsA: 0 line, 1 background, 2 grid, 3 Cursor1, 4 Cursor2.
void CPelmoranView::CaptureDefaultColors() {
  g_ColorsA[0] = GraphPlot(view::kWavePlot).GetLineColor();
  g_ColorsA[1] = m_Graph.GetBackgroundColor();
  g_ColorsA[2] = GraphAxis(view::kXAxis).GetTicks().GetGridColor();
  g_ColorsA[3] = GraphCursor(view::kCursor1).GetColor();
  g_ColorsA[4] = GraphCursor(view::kCursor2).GetColor();
}

// The point-list dialog runs even when no record matches, as long as points mode, table points and
// an installed runner all hold.
void CPelmoranView::UndoLastDraw() {
  const int index = FindWaveIndex();
  if (index >= 0) {
    WaveEntry& entry = g_WaveStore.GetEntry(index);
    // The samples back may lie anywhere and have another length: the axes
    // fit them, as they fit the equation result they may replace.
    if (waveform::UndoLastDraw(entry)) ShowOnFittedAxes(entry.record);
  }
  // A drawing from the table points is corrected in the point-list dialog.
  if (g_bPointsMode && g_bPointsByTable && PointDialogRunner())
    PointDialogRunner()(g_nSplinePointCount);
}

// Always answers 1, whatever the undo did.
LRESULT CPelmoranView::OnUndoLastDraw(WPARAM, LPARAM) {
  UndoLastDraw();
  return 1;
}

// Stores the record's before-draw samples in the entry's snapshot slot; nothing happens when no
// record matches.
void CPelmoranView::SaveDrawSnapshot() {
  if (const int index = FindWaveIndex(); index >= 0)
    waveform::SaveDrawSnapshot(g_WaveStore.GetEntry(index));
}
