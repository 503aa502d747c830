#pragma once
// The editor view's form: the names of its controls (the form's template
// in resources/inventory.txt numbers them), the layout WM_SIZE gives them,
// and the names of the graph's parts the view drives.

#include "platform/window/WindowSide.h"

#include "platform/window/WinUser.h"
#include "shell/base/ResourceIds.h"

namespace view {

inline constexpr UINT kDrawingPointer = 214;  // the cursor resource of the drawing modes

// The form's controls: its name in shell::templates::CPelmoranView, class
// of the member bound to it, member, and its place at a client size of cx
// by cy (x, y, width, height; the move button keeps its template place).
// clang-format off
#define PELMORAN_VIEW_CONTROLS(X)                                                                \
  X(IDC_GRAPH,              SG::CSgGraph,  m_Graph,              30, 0, cx - 60, cy - 70)        \
  X(IDC_HSCROLL,            CSliderCtrl,   m_HScroll,            75, cy - 52, cx - 110, 25)      \
  X(IDC_VSCROLL,            CSliderCtrl,   m_VScroll,            cx - 30, 0, 25, cy - 70)        \
  X(IDC_TIME_CAPTION,       CStatic,       m_TimeCaption,        cx / 2 - 30, cy - 67, 40, 20)   \
  X(IDC_UNIT_LABEL,         CStatic,       m_UnitLabel,          10, (cy - 50) / 2 - 20, 25, 20) \
  X(IDC_COUNT_LABEL,        CStatic,       m_CountLabel,         30, cy - 67, 500, 20)           \
  X(IDC_UNUSED_LABEL,       CStatic,       m_Unused,             30, cy - 44, 150, 20)           \
  X(IDC_MOVE_BUTTON,        CButton,       m_MoveButton,         -1, -1, -1, -1)                 \
  X(IDC_AMPLITUDE_CAPTION,  CStatic,       m_AmplitudeCaption,   120, cy - 50, 60, 30)           \
  X(IDC_OFFSET_CAPTION,     CStatic,       m_OffsetCaption,      120, cy - 20, 60, 30)           \
  X(IDC_AMPLITUDE_READOUT,  CEdit,         m_AmplitudeReadout,   200, cy - 50, 80, 20)           \
  X(IDC_OFFSET_READOUT,     CEdit,         m_OffsetReadout,      200, cy - 20, 80, 20)           \
  X(IDC_FREQUENCY_CAPTION,  CStatic,       m_FrequencyCaption,   380, cy - 50, 60, 30)           \
  X(IDC_PHASE_CAPTION,      CStatic,       m_PhaseCaption,       380, cy - 20, 60, 30)           \
  X(IDC_FREQUENCY_READOUT,  CEdit,         m_FrequencyReadout,   460, cy - 50, 80, 20)           \
  X(IDC_PHASE_READOUT,      CEdit,         m_PhaseReadout,       460, cy - 20, 80, 20)
// clang-format on

// The four parameter read-outs, in the order of ReadoutField (waveform/Readouts.h).
inline constexpr int kReadouts[4] = {shell::templates::CPelmoranView::IDC_AMPLITUDE_READOUT,
                                     shell::templates::CPelmoranView::IDC_OFFSET_READOUT,
                                     shell::templates::CPelmoranView::IDC_FREQUENCY_READOUT,
                                     shell::templates::CPelmoranView::IDC_PHASE_READOUT};

// The graph's parts.
inline constexpr char kCursor1[] = "Cursor1";
inline constexpr char kCursor2[] = "Cursor2";
inline constexpr char kCursorXY[] = "CursorXY";
inline constexpr char kXAxis[] = "XAxis";
inline constexpr char kYAxis[] = "YAxis";
inline constexpr char kSplineCursor[] = "SplineCursor";  // names of the point cursors
inline constexpr int kWavePlot = 1, kPreviewPlot = 2, kPointsPlot = 3;

// The graph's interaction modes and plot styles the view sets.
enum InteractionMode : LONG {
  kDrawingMode = 0,  // presses raise the plot-area events
  kCursorMode = 1,   // the cursors can be dragged
  kPlotPressMode = 2,
  kRegionZoom = 6,
  kHorizontalZoom = 7,
  kVerticalZoom = 8,
  kLeaveRegionZoom = 10,
  kLeaveHorizontalZoom = 11,
  kLeaveVerticalZoom = 12,
};
inline constexpr LONG kLineStyle = 1, kPointStyle = 5;
// Cursor move modes: 0 the user drags it, 1 follows the program only, 4 pinned.
inline constexpr LONG kMoveFree = 0, kMoveFollow = 1, kMovePinned = 4;

}  // namespace view
