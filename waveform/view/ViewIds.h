#pragma once
// The editor view's form (template 103): its controls by id, the layout
// WM_SIZE gives them, and the names of the graph's parts the view drives.

#include "platform/window/WindowSide.h"

#include "platform/window/WinUser.h"

namespace view {

inline constexpr UINT kFormTemplate = 103;
inline constexpr UINT kDrawingPointer = 214;  // the cursor resource of the drawing modes

// The form's controls: id, its name, class of the member bound to it, member, and its
// place at a client size of cx by cy (x, y, width, height; the move button
// keeps its template place).
// clang-format off
#define PELMORAN_VIEW_CONTROLS(X)                                                                    \
  X(1023, kGraph,              SG::CSgGraph,  m_Graph,              30, 0, cx - 60, cy - 70)         \
  X(1160, kHScroll,            CSliderCtrl,   m_HScroll,            75, cy - 52, cx - 110, 25)       \
  X(1161, kVScroll,            CSliderCtrl,   m_VScroll,            cx - 30, 0, 25, cy - 70)         \
  X(1266, kTimeCaption,        CStatic,       m_TimeCaption,        cx / 2 - 30, cy - 67, 40, 20)    \
  X(1265, kUnitLabel,          CStatic,       m_UnitLabel,          10, (cy - 50) / 2 - 20, 25, 20)  \
  X(1291, kCountLabel,         CStatic,       m_CountLabel,         30, cy - 67, 500, 20)            \
  X(1297, kUnusedLabel,        CStatic,       m_Unused,             30, cy - 44, 150, 20)            \
  X(1268, kMoveButton,         CButton,       m_MoveButton,         -1, -1, -1, -1)                  \
  X(1316, kAmplitudeCaption,   CStatic,       m_AmplitudeCaption,   120, cy - 50, 60, 30)            \
  X(1317, kOffsetCaption,      CStatic,       m_OffsetCaption,      120, cy - 20, 60, 30)            \
  X(1318, kAmplitudeReadout,   CEdit,         m_AmplitudeReadout,   200, cy - 50, 80, 20)            \
  X(1319, kOffsetReadout,      CEdit,         m_OffsetReadout,      200, cy - 20, 80, 20)            \
  X(1320, kFrequencyCaption,   CStatic,       m_FrequencyCaption,   380, cy - 50, 60, 30)            \
  X(1321, kPhaseCaption,       CStatic,       m_PhaseCaption,       380, cy - 20, 60, 30)            \
  X(1322, kFrequencyReadout,   CEdit,         m_FrequencyReadout,   460, cy - 50, 80, 20)            \
  X(1323, kPhaseReadout,       CEdit,         m_PhaseReadout,       460, cy - 20, 80, 20)
// clang-format on

#define PELMORAN_VIEW_CONTROL_ID(id, name, Type, member, x, y, w, h) inline constexpr int name = id;
PELMORAN_VIEW_CONTROLS(PELMORAN_VIEW_CONTROL_ID)
#undef PELMORAN_VIEW_CONTROL_ID
// The four parameter read-outs, in the order of ReadoutField (waveform/Readouts.h).
inline constexpr int kReadouts[4] = {kAmplitudeReadout, kOffsetReadout, kFrequencyReadout,
                                     kPhaseReadout};
// The captions and read-outs whose notifications the view takes and ignores.
inline constexpr int kCaptions[5] = {kAmplitudeCaption, kOffsetCaption, kFrequencyCaption,
                                     kPhaseCaption, kUnitLabel};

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
