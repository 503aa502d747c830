// The main frame's creation, its message map (made from the command table),
// its commands and its close.
#include "shell/frame/MainFrame.h"

#include "instrument/InstrumentLink.h"
#include "instrument/LinkState.h"
#include "platform/window/CmdUI.h"
#include "platform/window/Menu.h"
#include "platform/window/WinApp.h"
#include "shell/base/WindowSkin.h"
#include "shell/frame/ColorSet.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/Help.h"
#include "shell/frame/InstrumentCommands.h"
#include "shell/frame/PromptPane.h"
#include "shell/tableview/TableView.h"
#include "shell/base/PrivateMessages.h"
#include "waveform/WaveCollections.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

namespace {
// The tooltips are asked for by every button and control, whatever its id.
constexpr UINT kAnyIdFirst = 0, kAnyIdLast = 0xFFFF;
}  // namespace

// The messages the frame passes on to the active view, with the parameters
// that go along (the others go as 0).
// clang-format off
#define PELMORAN_RELAYED_MESSAGES(X) \
  X(WM_SET_CURSOR_POS, true, true)   \
  X(WM_DRAW_POINTS, true, false)     \
  X(WM_APPLY_EQUATION, false, false) \
  X(WM_FILE_SAVE, false, false)      \
  X(WM_FILE_SAVEAS, false, false)    \
  X(WM_PRINT_PREVIEW, false, false)  \
  X(WM_PRINT_WAVE, false, false)     \
  X(WM_SET_COLORS, true, false)      \
  X(WM_WAVE_ACTIVATE, false, false)  \
  X(WM_SHOW_CURSORS, false, false)
// clang-format on

#define PELMORAN_VIEW_COMMAND(id, rule, message, wParam)                                    \
  AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, id, AFX_TARGET->RelayToActiveView(message, wParam); \
            return TRUE;)                                                                   \
  ON_UPDATE_COMMAND_UI(id, OnUpdate##rule)
// A frame command maps both its handler and its update rule, so the frame itself carries out the
// command.
#define PELMORAN_FRAME_COMMAND(id, rule, handler) \
  ON_COMMAND(id, handler) ON_UPDATE_COMMAND_UI(id, OnUpdate##rule)
// Only the update rule is mapped here and the handler argument is dropped, so the command has to
// be handled further along the command routing.
#define PELMORAN_APP_COMMAND(id, rule, handler) ON_UPDATE_COMMAND_UI(id, OnUpdate##rule)
// keepW and keepL pick which parameters reach the view. For example, WM_DRAW_POINTS relays wParam
// and sends 0 as lParam, and WM_FILE_SAVE sends 0 for both. The entry returns 1 whether or not a
// view received the message.
#define PELMORAN_RELAY(message, keepW, keepL)                                     \
  AFX_ENTRY(message, 0, 0, 0,                                                     \
            AFX_TARGET->RelayToActiveView(message, keepW ? w : 0, keepL ? l : 0); \
            return 1;)

// The command table expands through the three macros above into view-relayed, frame-handled and
// app-handled entries. Each entry also gets an OnUpdate rule named by the table.
BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_QUERYENDSESSION()
ON_WM_ENDSESSION()
PELMORAN_FRAME_COMMANDS(PELMORAN_VIEW_COMMAND, PELMORAN_FRAME_COMMAND, PELMORAN_APP_COMMAND)
PELMORAN_RELAYED_MESSAGES(PELMORAN_RELAY)
ON_MESSAGE(WM_WAVE_UPDATE, OnWaveUpdate)
ON_MESSAGE(WM_CURSOR_READOUT, OnCursorReadout)
ON_MESSAGE(WM_TRACK_READOUT, OnTrackReadout)
ON_MESSAGE(WM_FILE_OPEN, OnFileOpenMessage)
ON_MESSAGE(WM_DRAWMODE_STATE, OnDrawModeState)
ON_MESSAGE(WM_CURSOR_LINE, OnCursorLineMessage)
ON_MESSAGE(WM_STATUS_TEXT, OnStatusText)
ON_MESSAGE(WM_EDIT_ENABLE, OnEditEnable)
ON_MESSAGE(WM_LINK_STATE, OnLinkState)
ON_MESSAGE(WM_MENU_UPDATE, OnMenuUpdate)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, kAnyIdFirst, kAnyIdLast, OnToolTipText)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, kAnyIdFirst, kAnyIdLast, OnToolTipText)
END_MESSAGE_MAP()

#undef PELMORAN_RELAY
#undef PELMORAN_APP_COMMAND
#undef PELMORAN_FRAME_COMMAND
#undef PELMORAN_VIEW_COMMAND

namespace {
constexpr UINT kToolbar = 256;
constexpr UINT kIcon = 128;
constexpr UINT kShapePanel = 130;
// Has four entries, and the count passed to SetIndicators in OnCreate must stay equal to it.
const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
}  // namespace

CMainFrame::CMainFrame() = default;
CMainFrame::~CMainFrame() = default;

// Returning -1 at any failed step aborts the frame's creation. The toolbar is docked before the
// coordinate bar and the shape panel, and the menus are translated only after all bars exist.
int CMainFrame::OnCreate(CREATESTRUCT* cs) {
  if (CMDIFrameWnd::OnCreate(cs) == -1) return -1;
  if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT,
                             WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS |
                                 CBRS_FLYBY | CBRS_SIZE_DYNAMIC) ||
      !m_wndToolBar.LoadToolBar(kToolbar))
    return -1;
  // Without the sizing border while it is made, the status bar has no grip.
  ModifyStyle(WS_THICKFRAME, 0);
  if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kIndicators, 4)) return -1;
  ModifyStyle(0, WS_THICKFRAME);
  // The first pane holds the longest prompt whole, whatever the font.
  m_wndStatusBar.SetPaneInfo(
      0, 0, SBPS_NORMAL,
      std::max(200, frame::PromptPaneWidth(m_wndStatusBar, ::GetMenu(m_hWnd), m_wndToolBar)));
  // Panes 1 and 2 get a fixed width of 300 for the ready text and the dated text that
  // UpdateStatusTexts writes.
  m_wndStatusBar.SetPaneInfo(1, 0, SBPS_NORMAL, 300);
  m_wndStatusBar.SetPaneInfo(2, 0, SBPS_NORMAL, 300);
  SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
  UpdateStatusTexts();
  m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
  // The frame must accept docking before any DockControlBar call. Without it, the toolbar, the
  // coordinate bar and the shape panel could not be docked.
  EnableDocking(CBRS_ALIGN_ANY);
  DockControlBar(&m_wndToolBar);
  // The coordinate bar's dialog template id also serves as its control id.
  if (!m_wndCoordinateBar.Create(this, CBaseDLG::IDD, CBRS_ALIGN_BOTTOM, CBaseDLG::IDD)) return -1;
  m_wndCoordinateBar.EnableDocking(CBRS_ALIGN_BOTTOM);
  DockControlBar(&m_wndCoordinateBar);
  UpdateCoordinateBarCaption();
  CString caption("FloatDlg");
  // The left docking bar wraps the standard-shape panel under the caption "FloatDlg", loaded from
  // the kShapePanel resource.
  if (!m_wndFloatDlg.Create(this, &m_wndStandWave, caption, kShapePanel,
                            WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT))
    return -1;
  m_wndFloatDlg.SetBarStyle(m_wndFloatDlg.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY |
                            CBRS_SIZE_DYNAMIC);
  m_wndFloatDlg.EnableDocking(CBRS_ALIGN_LEFT);
  DockControlBar(&m_wndFloatDlg, AFX_IDW_DOCKBAR_LEFT);
  // The same icon is set as both the large and the small icon. If there is no application object,
  // the frame keeps its default icon.
  if (CWinApp* app = AfxGetApp()) {
    HICON icon = app->LoadIcon(kIcon);
    SetIcon(icon, TRUE);
    SetIcon(icon, FALSE);
  }
  TranslateMenus();
  // The bar shows 1 while an instrument is connected, else 0.
  m_wndCoordinateBar.ShowLinkState(g_InstrumentConnected ? 1 : 0);
  UpdateFrameTitle();
  return 0;
}

// The m_hWnd test keeps commands that arrive before the coordinate bar is created from reaching
// it. Anything the bar does not handle follows the normal MDI routing.
BOOL CMainFrame::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
  if (m_wndCoordinateBar.m_hWnd && m_wndCoordinateBar.OnCmdMsg(id, code, extra, handlerInfo))
    return TRUE;
  return CMDIFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

// The title follows the active child at every idle pass. UpdateFrameTitle writes the title only
// when it differs, so this costs little.
void CMainFrame::OnIdleUpdateCmdUI() {
  CMDIFrameWnd::OnIdleUpdateCmdUI();
  UpdateFrameTitle();
}

namespace {
// The active waveform window, else any left: a window just closed may still
// be the MDI client's current one until its widget is gone.
CMDIChildWnd* NextWaveWindow(CMDIFrameWnd& frame) {
  if (CMDIChildWnd* active = frame.MDIGetActive(); active && ::IsWindow(active->m_hWnd))
    return active;
  // FromHandlePermanent returns only windows that already have a wrapper, so unwrapped children of
  // the MDI client are passed over.
  for (HWND w = ::GetWindow(frame.m_hWndMDIClient, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT))
    if (auto* child = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(w))) return child;
  return nullptr;
}
}  // namespace

void CMainFrame::OnClose() {
  g_nSaveAnswer = -1;  // an earlier cancelled save must not stop this close
  // Each pass closes one window through its own save prompt. For example, with two windows where
  // the first closes and the second's prompt is cancelled, g_nSaveAnswer becomes 2 and the loop
  // stops. The program then keeps running with nothing released.
  while (CMDIChildWnd* child = NextWaveWindow(*this)) {
    const HWND window = child->m_hWnd;
    ::SendMessage(window, WM_CLOSE, 0, 0);
    if (g_nSaveAnswer == 2) break;
    if (::IsWindow(window)) {  // it stayed without a cancel: stop rather than ask again
      g_nSaveAnswer = 2;
      break;
    }
  }
  // A cancel from any window, or a window that refused to close, leaves the device and the skin in
  // place.
  if (g_nSaveAnswer == 2) return;
  ReleaseAtEnd();
  CMDIFrameWnd::OnClose();
}

// The USB device is unloaded only while an instrument is connected.
void CMainFrame::ReleaseAtEnd() {
  if (g_InstrumentConnected) {
    CInstrumentLink link;
    link.UnloadUsbDevice(0);
  }
  shell::SkinStop();
}

// Exit goes through WM_CLOSE so that it takes the same prompting path as the close box.
void CMainFrame::OnExit() { SendMessage(WM_CLOSE); }

void CMainFrame::OnUpdateAlways(CCmdUI* ui) { ui->Enable(TRUE); }
void CMainFrame::OnUpdateWaveform(CCmdUI* ui) { ui->Enable(g_bWaveOpen); }
// Editing needs both an open waveform and the edit flag that WM_EDIT_ENABLE controls.
void CMainFrame::OnUpdateEdit(CCmdUI* ui) { ui->Enable(g_bEditEnable && g_bWaveOpen); }

void CMainFrame::UpdateBarItem(CCmdUI* ui, const CControlBar& bar) {
  ui->Enable(TRUE);
  // A bar not yet created counts as hidden, so its item is shown unchecked.
  ui->SetCheck(bar.m_hWnd && bar.IsVisible() ? 1 : 0);
}

// FALSE asks for the layout to change at once rather than later.
void CMainFrame::ToggleBar(CControlBar& bar) { ShowControlBar(&bar, !bar.IsVisible(), FALSE); }

void CMainFrame::OnUpdatePanel(CCmdUI* ui) { UpdateBarItem(ui, m_wndFloatDlg); }
void CMainFrame::OnToggleShapePanel() { ToggleBar(m_wndFloatDlg); }

// Floating, the coordinate bar has a close box; the View menu brings it back.
void CMainFrame::OnUpdateCoordinateBar(CCmdUI* ui) { UpdateBarItem(ui, m_wndCoordinateBar); }
void CMainFrame::OnToggleCoordinateBar() { ToggleBar(m_wndCoordinateBar); }

// The cursor lines: the drawing-mode marks go (the modes stay), then the
// view shows or hides its cursors.
void CMainFrame::OnCursorLine() {
  for (UINT id :
       {ID_DRAW_FREEHAND, ID_DRAW_VERTICAL_LINE, ID_DRAW_HORIZONTAL_LINE, ID_DRAW_TWO_POINT_LINE})
    CheckItem(id, false);
  // The view gets WM_VIEW_OPTION with 0 after the marks are cleared. The mode flags themselves
  // stay as they were.
  RelayToActiveView(WM_VIEW_OPTION, 0);
}

void CMainFrame::OnUndoZoom() {
  // The zoom kind is reset to 0 before the view is asked to undo, so the view does not act on the
  // earlier kind.
  g_nZoomKind = 0;
  RelayToActiveView(WM_ZOOM, 5);
}

void CMainFrame::OnDrawFreehand() {
  CheckItem(ID_DRAW_FREEHAND, true);
  for (UINT id : {ID_DRAW_VERTICAL_LINE, ID_DRAW_HORIZONTAL_LINE, ID_DRAW_TWO_POINT_LINE})
    CheckItem(id, false);
  g_bDrawFreehand = true;
  // Free-hand clears every other mode, including points mode, so at most one drawing flag stays
  // set.
  g_bDrawHLine = g_bDrawVLine = g_bDrawTwoPoint = g_bPointsMode = false;
  RelayToActiveView(WM_DRAW_FREEHAND, 0);
}

// For example, with kind 2 only g_bDrawVLine becomes true and only the vertical item is checked.
// Before WM_DRAW_LINE arrives with 2, the view receives WM_DRAW_FREEHAND with 0.
void CMainFrame::EnterLineMode(UINT id, int kind) {
  CheckItem(ID_DRAW_FREEHAND, false);
  RelayToActiveView(WM_DRAW_FREEHAND, 0);
  for (UINT other : {ID_DRAW_HORIZONTAL_LINE, ID_DRAW_VERTICAL_LINE, ID_DRAW_TWO_POINT_LINE})
    CheckItem(other, other == id);
  g_bDrawFreehand = g_bPointsMode = false;
  g_bDrawHLine = kind == 1;
  g_bDrawVLine = kind == 2;
  g_bDrawTwoPoint = kind == 3;
  RelayToActiveView(WM_DRAW_LINE, static_cast<WPARAM>(kind));
}

void CMainFrame::OnDrawHorizontalLine() { EnterLineMode(ID_DRAW_HORIZONTAL_LINE, 1); }
void CMainFrame::OnDrawVerticalLine() { EnterLineMode(ID_DRAW_VERTICAL_LINE, 2); }
void CMainFrame::OnDrawTwoPointLine() { EnterLineMode(ID_DRAW_TWO_POINT_LINE, 3); }

// The table dialog runs modally without a parent, so the frame waits until it is closed.
void CMainFrame::OnTableView() {
  CTable_view table(nullptr);
  table.DoModal();
}

void CMainFrame::OnSendWave() { frame::StartSendToGenerator(); }
void CMainFrame::OnReadWave() { frame::StartReadFromGenerator(); }
void CMainFrame::OnImportWave() { frame::StartImportFromScope(); }
void CMainFrame::OnLanguageChinese() { SwitchLanguage("Chinese"); }
void CMainFrame::OnLanguageEnglish() { SwitchLanguage("English"); }
void CMainFrame::OnHelp() { frame::OpenHelpFile(m_hWnd); }

void CMainFrame::RunColorDialog() {
  CColor_Set colors(nullptr);
  colors.DoModal();
}
