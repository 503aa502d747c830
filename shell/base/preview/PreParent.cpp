/*
 * Shows a print-preview page in a maximised dialog with a flat toolbar along the top. OnInitDialog
 * builds the toolbar, records the client and toolbar rectangles, creates the CPreView page, hands
 * it the paint target stored by SetPaintTarget and lets PlacePage fit it below the toolbar, and
 * OnSize repeats that fit. The close box, WM_CLOSE, the Close button and the Print button all end
 * in SC_CLOSE and EndDialog(0). OnDestroy tells the main window to show the cursors again and
 * removes the toolbar and the icons.
 */
#include "shell/base/preview/PreParent.h"

#include "platform/window/Cursors.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WinApp.h"
#include "shell/base/ResourceIds.h"
#include "shell/base/preview/PreView.h"
#include "shell/base/MainWindow.h"
#include "shell/base/PrivateMessages.h"

namespace {
constexpr UINT kTemplate = 175, kPageTemplate = 176, kToolbar = 196, kIcon = 177;
}  // namespace

BEGIN_MESSAGE_MAP(CPreParent, CDialog)
ON_WM_SYSCOMMAND()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_COMMAND(ID_PREVIEW_CLOSE, OnCloseButton)
ON_COMMAND(ID_PREVIEW_PRINT, OnPrintButton)
END_MESSAGE_MAP()

CPreParent::CPreParent(CWnd* parent) : CDialog(kTemplate, parent) {}

CPreParent::~CPreParent() = default;

void CPreParent::SetPaintTarget(int message, HWND owner, int extra) {
  // Only OnInitDialog reads this, so it must be set before the dialog runs; a later call does not
  // reach a page already created.
  m_target = {message, owner, extra};
}

BOOL CPreParent::OnInitDialog() {
  CDialog::OnInitDialog();
  m_hIcon = ::LoadIcon(AfxGetResourceHandle(), kIcon);
  SetIcon(m_hIcon, TRUE);
  SetIcon(m_hIcon, FALSE);
  ShowWindow(SW_SHOWMAXIMIZED);
  if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                             WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS,
                             CRect(4, 4, 0, 0)) ||
      !m_wndToolBar.LoadToolBar(kToolbar))
    ::MessageBox(m_hWnd, "Create the toolbar failed!", "Error", MB_OK | MB_ICONSTOP);
  GetClientRect(&m_rcClient);
  if (m_wndToolBar.m_hWnd) {
    m_wndToolBar.ShowWindow(SW_SHOW);
    m_wndToolBar.MoveWindow(0, 0, m_rcClient.Width(), m_wndToolBar.CalcFixedLayout(TRUE, TRUE).cy);
    m_wndToolBar.GetWindowRect(&m_rcToolBar);
  }
  // The page does not exist yet, so PlacePage inside OnSize returns early; the page is placed once
  // it has been created.
  SendMessage(WM_SIZE, 0, MAKELPARAM(m_rcClient.Width(), m_rcClient.Height()));
  m_pView = std::make_unique<CPreView>();
  m_pView->Create(kPageTemplate, this);
  m_pView->ShowWindow(SW_SHOW);
  m_pView->SetPaintTarget(m_target.message, m_target.owner, m_target.extra);
  PlacePage();
  return TRUE;
}

// The page window fills the client area below the toolbar.
void CPreParent::PlacePage() {
  if (!m_pView || !m_pView->m_hWnd) return;
  // With a toolbar 28 pixels high, the page starts at y = 30 and is the client bottom minus 30
  // high.
  m_pView->MoveWindow(m_rcClient.left, m_rcToolBar.Height() + 2, m_rcClient.Width(),
                      m_rcClient.bottom - (m_rcToolBar.Height() + 2));
}

void CPreParent::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  GetClientRect(&m_rcClient);
  // Only the width follows the new client size; the height stays the one measured in OnInitDialog.
  if (m_wndToolBar.m_hWnd) m_wndToolBar.MoveWindow(0, 0, m_rcClient.Width(), m_rcToolBar.Height());
  PlacePage();
}

// White behind the page window. (A minimised window is never painted here:
// its icon is the desktop's to show.)
void CPreParent::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, RGB(255, 255, 255));
}

void CPreParent::OnSysCommand(UINT command, LPARAM lParam) {
  // The low four bits of a system command are the system's own, so they are masked off before
  // comparing.
  if ((command & 0xFFF0) == SC_CLOSE) {
    EndDialog(0);
    return;
  }
  CDialog::OnSysCommand(command, lParam);
}

void CPreParent::OnClose() { SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); }

void CPreParent::OnCloseButton() { SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); }

// Printing closes the preview.
void CPreParent::OnPrintButton() {
  // The main window is asked to print before the preview closes.
  shell::SendToMainWindow(WM_PRINT_WAVE);
  OnCloseButton();
}

// The page window goes with this window; its object with this object.
void CPreParent::OnDestroy() {
  shell::SendToMainWindow(WM_SHOW_CURSORS);
  if (m_wndToolBar.m_hWnd) m_wndToolBar.DestroyWindow();
  SetIcon(nullptr, TRUE);
  SetIcon(nullptr, FALSE);
  CDialog::OnDestroy();
}
