// The document/view framework: an MDI frame with two views where commands
// reach the active one, a menu command with its update handler, a docked
// dialog bar whose buttons reach the frame, a page printed to a PDF file,
// the end of the desktop session as the main frame hears of it.
#include "UiTestKit.h"

#include "platform/window/CommonDialogs.h"
#include "platform/window/ControlBar.h"
#include "platform/window/DataExchange.h"
#include "platform/window/FrameworkClasses.h"
#include "platform/window/Document.h"
#include "platform/window/ListView.h"
#include "platform/window/Menu.h"
#include "platform/window/RenderPng.h"
#include "platform/window/SessionEnd.h"
#include "platform/window/View.h"
#include "platform/window/WinApp.h"
#include "platform/window/WindowServices.h"

#include <QApplication>
#include <QFile>
#include <QToolButton>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <utility>
#include <gtest/gtest.h>

namespace {
enum : UINT { ID_MARK = 2101, ID_UNHANDLED = 2102, IDD_BAR = 602, ID_BAR_GO = 2201 };
std::vector<std::string> g_log;
bool g_frameShownWhileViewMade = false;

class CSampleDoc : public CDocument {
  DECLARE_DYNCREATE(CSampleDoc)
};
IMPLEMENT_DYNCREATE(CSampleDoc, CDocument)

class CSampleView : public CView {
  DECLARE_DYNCREATE(CSampleView)
 public:
  bool markEnabled = true;
  void OnDraw(CDC* dc) override {
    dc->Rectangle(5, 5, 210, 70);
    CRect rc(10, 10, 200, 60);
    dc->DrawText(GetDocument()->GetTitle(), &rc, DT_LEFT | DT_SINGLELINE);
  }
  void OnMark() { g_log.push_back("mark:" + std::string(GetDocument()->GetTitle().GetString())); }
  void OnUpdateMark(CCmdUI* ui) { ui->Enable(markEnabled); }
  int OnCreate(CREATESTRUCT* cs) {
    g_frameShownWhileViewMade = ::IsWindowVisible(::GetParent(m_hWnd)) != FALSE;
    return CView::OnCreate(cs);
  }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CSampleView, CView)
BEGIN_MESSAGE_MAP(CSampleView, CView)
ON_WM_CREATE()
ON_COMMAND(ID_MARK, OnMark)
ON_UPDATE_COMMAND_UI(ID_MARK, OnUpdateMark)
END_MESSAGE_MAP()

class CSampleForm : public CFormView {
  DECLARE_DYNCREATE(CSampleForm)
 public:
  CSampleForm() : CFormView(604) {}
  CString name = "form text";
  void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, 2301, name); }
  void OnApply() {
    UpdateData(TRUE);
    g_log.push_back("apply:" + std::string(name.GetString()));
  }
  void OnMark() { g_log.push_back("form-mark"); }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CSampleForm, CFormView)
BEGIN_MESSAGE_MAP(CSampleForm, CFormView)
ON_BN_CLICKED(2302, OnApply)
ON_COMMAND(ID_MARK, OnMark)
END_MESSAGE_MAP()

class CSampleChild : public CMDIChildWnd {
  DECLARE_DYNCREATE(CSampleChild)
};
IMPLEMENT_DYNCREATE(CSampleChild, CMDIChildWnd)

class CSampleMain : public CMDIFrameWnd {
 public:
  CDialogBar bar;
  CStatusBar status;
  CToolBar tools;
  void OnGo() { g_log.push_back("go"); }
  BOOL OnToolTipText(UINT, NMHDR* header, LRESULT* result) {
    auto* tip = reinterpret_cast<TOOLTIPTEXTA*>(header);
    std::snprintf(tip->szText, sizeof tip->szText, "tip %u", static_cast<unsigned>(header->idFrom));
    *result = 0;
    return TRUE;
  }
  int OnCreate(CREATESTRUCT* cs) {
    if (CMDIFrameWnd::OnCreate(cs) == -1) return -1;
    const UINT panes[] = {ID_SEPARATOR, 0};
    tools.CreateEx(this, 0, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY);
    tools.LoadToolBar(603);
    status.Create(this);
    status.SetIndicators(panes, 2);
    bar.Create(this, IDD_BAR, CBRS_LEFT, 0xE900 + 50);
    bar.EnableDocking(CBRS_ALIGN_LEFT);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSampleMain, CMDIFrameWnd)
ON_WM_CREATE()
ON_BN_CLICKED(ID_BAR_GO, OnGo)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

class FrameworkTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(resources::Load(SAMPLE_RESOURCES, &error)) << error;
  }
  void SetUp() override {
    g_log.clear();
    app.AddDocTemplate(new CMultiDocTemplate(
        601, RUNTIME_CLASS(CSampleDoc), RUNTIME_CLASS(CSampleChild), RUNTIME_CLASS(CSampleView)));
    main = new CSampleMain;
    ASSERT_TRUE(main->LoadFrame(600));
    app.m_pMainWnd = main;
    main->MoveWindow(0, 0, 640, 480);
    ui_test::ShowActive(main->m_hWnd);
    first = app.OpenDocumentFile(nullptr);
    second = app.OpenDocumentFile(nullptr);
    ASSERT_TRUE(first && second);
    ui_test::Pump();
  }
  void TearDown() override {
    if (app.m_pMainWnd) main->DestroyWindow();
    // The main frame's end asked for a quit, outside any loop: spent here,
    // it ends no later test's menu or dialog.
    ui_test::ReturnToTheLoop();
  }
  static CSampleView* ViewOf(CDocument* doc) {
    POSITION pos = doc->GetFirstViewPosition();
    return static_cast<CSampleView*>(doc->GetNextView(pos));
  }
  void Command(UINT id) { main->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0); }

  CWinApp app{"Sample"};
  CSampleMain* main = nullptr;
  CDocument* first = nullptr;
  CDocument* second = nullptr;
};

TEST_F(FrameworkTest, CommandsReachTheViewOfTheActiveChild) {
  EXPECT_EQ(first->GetTitle(), CString("Wave1"));
  EXPECT_EQ(second->GetTitle(), CString("Wave2"));
  EXPECT_EQ(main->MDIGetActive(), ViewOf(second)->GetParentFrame());
  Command(ID_MARK);
  ViewOf(first)->GetParentFrame()->SendMessage(WM_NULL);
  static_cast<CMDIChildWnd*>(ViewOf(first)->GetParentFrame())->MDIActivate();
  ui_test::Pump();
  EXPECT_EQ(main->MDIGetActive(), ViewOf(first)->GetParentFrame());
  Command(ID_MARK);
  EXPECT_EQ(g_log, (std::vector<std::string>{"mark:Wave2", "mark:Wave1"}));
  if (const char* out = std::getenv("PELMORAN_REVIEW_PNG_DIR"))
    RenderWindowToPng(main->m_hWnd, std::string(out) + "/mdi-frame.png");
}

// New document windows cascade, each a caption and a frame down and right
// of the last, and the toolbar shows its buttons' pictures.
TEST_F(FrameworkTest, NewChildrenCascadeAndTheToolbarShowsItsPictures) {
  CRect one, two;
  ViewOf(first)->GetParentFrame()->GetWindowRect(&one);
  ViewOf(second)->GetParentFrame()->GetWindowRect(&two);
  const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
  EXPECT_EQ(two.left - one.left, step);
  EXPECT_EQ(two.top - one.top, step);
  EXPECT_EQ(two.Size(), one.Size());
  const auto buttons = WidgetOf(main->tools.m_hWnd)->findChildren<QToolButton*>();
  ASSERT_EQ(buttons.size(), 2);
  for (QToolButton* b : buttons) {
    ASSERT_FALSE(b->icon().isNull());
    EXPECT_EQ(b->icon().pixmap(QSize(16, 15)).size(), QSize(16, 15));
  }
}

// Each document window's frame takes its title-bar icons from the style
// once made, not read from image files again, and they look as the
// style's own.
TEST_F(FrameworkTest, DocumentWindowsShareTheStylesTitleBarIcons) {
  auto* area = qobject_cast<QMdiArea*>(WidgetOf(main->m_hWndMDIClient));
  ASSERT_NE(area, nullptr);
  const QList<QMdiSubWindow*> children = area->subWindowList();
  ASSERT_EQ(children.size(), 2);
  auto icons = [](QMdiSubWindow* sub) {
    std::vector<qint64> keys;
    for (QAction* a : sub->systemMenu()->actions())
      if (!a->icon().isNull()) keys.push_back(a->icon().cacheKey());
    return keys;
  };
  const std::vector<qint64> one = icons(children[0]);
  EXPECT_GE(one.size(), 3u);  // restore, minimise, maximise, close
  EXPECT_EQ(icons(children[1]), one);
  QStyle* style = QApplication::style();
  auto* proxy = qobject_cast<QProxyStyle*>(style);
  ASSERT_NE(proxy, nullptr);
  const std::unique_ptr<QStyle> plain(QStyleFactory::create(proxy->baseStyle()->name()));
  ASSERT_TRUE(plain);
  for (auto kind : {QStyle::SP_TitleBarCloseButton, QStyle::SP_TitleBarMinButton,
                    QStyle::SP_TitleBarMaxButton, QStyle::SP_TitleBarNormalButton}) {
    EXPECT_EQ(style->standardIcon(kind).cacheKey(), style->standardIcon(kind).cacheKey()) << kind;
    EXPECT_EQ(style->standardIcon(kind).pixmap(16).toImage(),
              plain->standardIcon(kind).pixmap(16).toImage())
        << kind;
  }
}

// A new document window shows its template's menu in the main frame at once;
// moving between windows of the same template leaves the bar shown as it is
// (not hidden and shown again, laid out and painted anew each time).
TEST_F(FrameworkTest, ANewDocumentWindowShowsItsTemplatesMenu) {
  CDocTemplate* tmpl = ViewOf(second)->GetDocument()->GetDocTemplate();
  EXPECT_EQ(::GetMenu(main->m_hWnd), tmpl->m_hMenuShared);
  QMenuBar* bar = MenuBarOf(tmpl->m_hMenuShared);
  ASSERT_NE(bar, nullptr);
  struct Watch : QObject {
    int shownOrHidden = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Show || e->type() == QEvent::Hide) ++shownOrHidden;
      return false;
    }
  } watch;
  bar->installEventFilter(&watch);
  static_cast<CMDIChildWnd*>(ViewOf(first)->GetParentFrame())->MDIActivate();
  ui_test::Pump();
  EXPECT_EQ(main->MDIGetActive(), ViewOf(first)->GetParentFrame());
  EXPECT_EQ(::GetMenu(main->m_hWnd), tmpl->m_hMenuShared);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(watch.shownOrHidden, 0);
  bar->removeEventFilter(&watch);
}

// The Window drop-down lists the document windows under a separator, in the
// order they were made, the active one checked, nine at most; the list
// follows windows that open, close and are renamed, and goes with the last.
TEST_F(FrameworkTest, TheWindowMenuListsTheDocumentWindows) {
  CDocTemplate* tmpl = ViewOf(second)->GetDocument()->GetDocTemplate();
  HMENU window = GetSubMenu(tmpl->m_hMenuShared, 1);
  ASSERT_NE(window, nullptr);
  auto listed = [&] { return ui_test::MenuItems(window); };
  auto title = [](CDocument* doc) { return std::string(doc->GetTitle()); };
  const std::string one = title(first), two = title(second);
  EXPECT_EQ(listed(),
            (std::vector<std::string>{"&Cascade", "&Tile", "-", "&1 " + one, "* &2 " + two}));

  std::vector<CDocument*> more;
  for (int i = 0; i < 9; ++i) more.push_back(app.OpenDocumentFile(nullptr));
  ui_test::Pump();
  std::vector<std::string> items = listed();
  // The two commands, the separator, nine windows and the item for the rest.
  ASSERT_EQ(items.size(), 13u);
  EXPECT_EQ(items[3], "&1 " + one);
  EXPECT_EQ(items[11], "&9 " + title(more[6]));  // the tenth and eleventh are not listed
  EXPECT_EQ(items[12], "&More Windows...");
  EXPECT_EQ(std::count_if(items.begin(), items.end(), [](auto& s) { return s[0] == '*'; }), 0);

  for (CDocument* doc : more) ViewOf(doc)->GetParentFrame()->SendMessage(WM_CLOSE);
  ui_test::Pump();
  ViewOf(first)->GetParentFrame()->SetWindowText("renamed");
  static_cast<CMDIChildWnd*>(ViewOf(first)->GetParentFrame())->MDIActivate();
  ui_test::Pump();
  main->UpdateWindowMenu();
  EXPECT_EQ(listed(),
            (std::vector<std::string>{"&Cascade", "&Tile", "-", "* &1 renamed", "&2 " + two}));

  ViewOf(second)->GetParentFrame()->SendMessage(WM_CLOSE);
  ui_test::Pump();
  EXPECT_EQ(listed(), (std::vector<std::string>{"&Cascade", "&Tile", "-", "* &1 renamed"}));
  ViewOf(first)->GetParentFrame()->SendMessage(WM_CLOSE);
  ui_test::Pump();
  EXPECT_EQ(listed(), (std::vector<std::string>{"&Cascade", "&Tile"}));
}

// Beyond nine windows the Window menu's last item opens a dialog that lists
// every window, the active one selected; the one chosen there is activated,
// and Cancel changes nothing. The item is enabled and in the platform's
// user-interface language.
TEST_F(FrameworkTest, MoreWindowsListsEveryWindowAndActivatesTheChosenOne) {
  std::vector<CDocument*> docs{first, second};
  for (int i = 0; i < 9; ++i) docs.push_back(app.OpenDocumentFile(nullptr));
  ViewOf(docs[4])->GetParentFrame()->SetWindowText("renamed");
  ui_test::Pump();
  CDocTemplate* tmpl = ViewOf(second)->GetDocument()->GetDocTemplate();
  HMENU window = GetSubMenu(tmpl->m_hMenuShared, 1);
  main->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(window), 1);
  EXPECT_EQ(GetMenuState(window, kMdiMoreWindowsItem, MF_BYCOMMAND) & MF_GRAYED, 0u);

  ScriptedDialogs dialogs;
  std::vector<std::string> rows;
  auto choose = [&](int row, int button) {
    dialogs.Expect([&rows, row, button](HWND dialog) {
      char caption[64] = {};
      GetWindowText(dialog, caption, sizeof caption);
      EXPECT_STREQ(caption, "Select Window");
      EXPECT_TRUE(WidgetOf(dialog)->windowFlags() & Qt::WindowCloseButtonHint);
      EXPECT_FALSE(WidgetOf(dialog)->windowFlags() & Qt::WindowMaximizeButtonHint);
      HWND list = GetDlgItem(dialog, 100);
      rows.clear();
      for (int i = 0; i < listview::ItemCount(list); ++i)
        rows.push_back(listview::ItemText(list, i, 0).toStdString() +
                       (listview::ItemState(list, i, LVIS_SELECTED) ? " *" : ""));
      listview::SetItemState(list, row, LVIS_SELECTED, LVIS_SELECTED);
      ui_test::ShowActive(dialog);  // the list in front, as a desktop shows it
      ui_test::ClickCenter(GetDlgItem(dialog, button));
    });
  };
  // The keyboard focus in the active window, as it is while the user works
  // there: the chosen window still comes to the front once the desktop has
  // made the frame active again (which gives the focus back to the window
  // that had it).
  ui_test::MoveFocus(ViewOf(docs[10])->m_hWnd);
  ASSERT_EQ(QApplication::focusWidget(), WidgetOf(ViewOf(docs[10])->m_hWnd));
  choose(4, IDOK);
  Command(kMdiMoreWindowsItem);
  ui_test::ShowActive(main->m_hWnd);
  ASSERT_EQ(rows.size(), 11u);  // all of them, in the order they opened
  EXPECT_EQ(rows[0], std::string(first->GetTitle()));
  EXPECT_EQ(rows[4], "renamed");
  EXPECT_EQ(rows[10], std::string(docs[10]->GetTitle()) + " *");  // the active one
  EXPECT_EQ(main->MDIGetActive(), ViewOf(docs[4])->GetParentFrame());

  choose(7, IDCANCEL);
  Command(kMdiMoreWindowsItem);
  EXPECT_EQ(rows[4], "renamed *");
  EXPECT_EQ(main->MDIGetActive(), ViewOf(docs[4])->GetParentFrame());

  {
    ui_test::UiLanguageScope chinese(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED));
    main->UpdateWindowMenu();
    char text[64] = {};
    GetMenuString(window, kMdiMoreWindowsItem, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "其他窗口(&M)...");
  }
}

TEST_F(FrameworkTest, MenuItemsFollowTheirUpdateHandlers) {
  CMenu* edit = main->GetMenu()->GetSubMenu(0);
  ASSERT_NE(edit, nullptr);
  main->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(edit->m_hMenu), 0);
  EXPECT_EQ(edit->GetMenuState(ID_MARK, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_NE(edit->GetMenuState(ID_UNHANDLED, MF_BYCOMMAND) & MF_GRAYED, 0u);  // nobody handles it
  ViewOf(second)->markEnabled = false;
  main->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(edit->m_hMenu), 0);
  EXPECT_NE(edit->GetMenuState(ID_MARK, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

// The menu as the user works it: opening the popup asks the update handlers,
// choosing an item routes its command to the active view; choosing never
// leaves a check mark that no handler set.
TEST_F(FrameworkTest, AMenuItemChosenReachesTheActiveViewThroughItsUpdateHandler) {
  auto* bar = WidgetOf(main->m_hWnd)->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  QMenu* edit = nullptr;
  for (QAction* a : bar->actions())
    if (a->menu()) edit = a->menu();
  ASSERT_NE(edit, nullptr);
  QAction* mark = nullptr;
  for (QAction* a : edit->actions())
    if (a->text().contains("Mark")) mark = a;
  ASSERT_NE(mark, nullptr);
  ViewOf(second)->markEnabled = false;
  emit edit->aboutToShow();
  EXPECT_FALSE(mark->isEnabled());
  mark->trigger();
  emit edit->aboutToHide();
  EXPECT_TRUE(g_log.empty());
  ViewOf(second)->markEnabled = true;
  emit edit->aboutToShow();
  ASSERT_TRUE(mark->isEnabled());
  mark->trigger();
  emit edit->aboutToHide();
  EXPECT_EQ(g_log, std::vector<std::string>{"mark:Wave2"});
  EXPECT_EQ(main->GetMenu()->GetMenuState(ID_MARK, MF_BYCOMMAND) & MF_CHECKED, 0u);
  main->GetMenu()->CheckMenuItem(ID_MARK, MF_BYCOMMAND | MF_CHECKED);
  mark->trigger();
  EXPECT_EQ(main->GetMenu()->GetMenuState(ID_MARK, MF_BYCOMMAND) & MF_CHECKED,
            static_cast<UINT>(MF_CHECKED));
  EXPECT_EQ(main->GetMenu()->CheckMenuItem(ID_MARK, MF_BYCOMMAND | MF_UNCHECKED), UINT{MF_CHECKED});
  EXPECT_EQ(main->GetMenu()->GetMenuState(ID_MARK, MF_BYCOMMAND) & MF_CHECKED, 0u);
  EXPECT_EQ(g_log.size(), 2u);
}

TEST_F(FrameworkTest, TheDialogBarIsDockedLeftAndItsButtonReachesTheFrame) {
  CRect barRect, clientRect, frameRect;
  main->bar.GetWindowRect(&barRect);
  main->GetWindowRect(&frameRect);
  CWnd::FromHandle(main->m_hWndMDIClient)->GetWindowRect(&clientRect);
  EXPECT_EQ(barRect.left, frameRect.left);
  EXPECT_GE(clientRect.left, barRect.right);
  EXPECT_EQ(barRect.Height(), clientRect.Height());
  ui_test::ClickCenter(::GetDlgItem(main->bar.m_hWnd, ID_BAR_GO));
  EXPECT_EQ(g_log, std::vector<std::string>{"go"});
  // The bar's buttons follow the frame's handlers: one nobody takes is disabled.
  HWND go = ::GetDlgItem(main->bar.m_hWnd, ID_BAR_GO);
  main->bar.UpdateDialogControls(main, TRUE);
  EXPECT_TRUE(IsWindowEnabled(go));
  SetWindowLongPtr(go, GWLP_ID, 2299);
  main->bar.UpdateDialogControls(main, TRUE);
  EXPECT_FALSE(IsWindowEnabled(go));
  EXPECT_TRUE(IsWindowEnabled(::GetDlgItem(main->bar.m_hWnd, 2202)));  // not a button
}

// Cascade and tile arrange the document windows and are enabled only while
// one is open.
TEST_F(FrameworkTest, TheWindowArrangementCommandsFollowTheOpenDocumentWindows) {
  CFrameWnd* one = ViewOf(first)->GetParentFrame();
  CFrameWnd* two = ViewOf(second)->GetParentFrame();
  Command(ID_WINDOW_TILE_HORZ);
  ui_test::Pump();
  CRect a, b;
  one->GetWindowRect(&a);
  two->GetWindowRect(&b);
  auto overlap = [](const CRect& r, const CRect& s) {
    return std::max(r.left, s.left) < std::min(r.right, s.right) &&
           std::max(r.top, s.top) < std::min(r.bottom, s.bottom);
  };
  EXPECT_FALSE(overlap(a, b)) << "tiled windows do not overlap";
  Command(ID_WINDOW_CASCADE);
  ui_test::Pump();
  one->GetWindowRect(&a);
  two->GetWindowRect(&b);
  EXPECT_TRUE(overlap(a, b)) << "cascaded windows overlap";
  EXPECT_EQ(b.left - a.left, GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME));
  EXPECT_EQ(a.Size(), b.Size());
  struct Probe : CCmdUI {
    BOOL enabled = TRUE;
    void Enable(BOOL on) override { enabled = on; }
  } probe;
  probe.m_nID = ID_WINDOW_CASCADE;
  probe.DoUpdate(main, TRUE);
  EXPECT_TRUE(probe.enabled);
  one->SendMessage(WM_CLOSE);
  two->SendMessage(WM_CLOSE);
  ui_test::Pump();
  probe.DoUpdate(main, TRUE);
  EXPECT_FALSE(probe.enabled);
}

TEST_F(FrameworkTest, ClosingAChildFrameEndsItsDocument) {
  CFrameWnd* frame = ViewOf(first)->GetParentFrame();
  frame->SendMessage(WM_CLOSE);
  ui_test::Pump();
  EXPECT_EQ(app.m_pDocManager->GetOpenDocumentCount(), 1);
  Command(ID_MARK);
  EXPECT_EQ(g_log, std::vector<std::string>{"mark:Wave2"});
}

// A message box answered by Esc leaves the pointer where it rested, on a
// document window's close box: the first click there closes the window, as
// any click does (the box's taking the pointer once made the title bar
// forget what was under it, and that click pressed nothing).
TEST_F(FrameworkTest, TheFirstClickOnACloseBoxAfterABoxAnsweredByEscCloses) {
  QWidget* frame = WidgetOf(ViewOf(second)->GetParentFrame()->m_hWnd);
  QWindow* window = WidgetOf(main->m_hWnd)->windowHandle();
  ASSERT_NE(window, nullptr);
  const QPoint at = window->mapFromGlobal(CloseBoxOnScreen(frame));
  ASSERT_TRUE(window->geometry().contains(window->mapToGlobal(at)));
  QTest::mouseMove(window, at);
  WindowServices real;
  bool escaped = false;
  QTimer::singleShot(0, [&escaped] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
    escaped = true;
  });
  EXPECT_EQ(real.MessageBox(main->m_hWnd, {"Go on?", "Sample", MB_OKCANCEL}), IDCANCEL);
  ASSERT_TRUE(escaped);
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
  ui_test::Pump();
  EXPECT_EQ(app.m_pDocManager->GetOpenDocumentCount(), 1);
  Command(ID_MARK);
  EXPECT_EQ(g_log, std::vector<std::string>{"mark:Wave1"});
}

// Ctrl+F4 closes the active document window as its close box does, through
// its close request (a modified document asks first, and Cancel keeps it),
// from wherever the focus is in the frame: here the docked bar.
TEST_F(FrameworkTest, CtrlF4ClosesTheActiveDocumentWindowAsItsCloseBoxDoes) {
  const HWND view = main->bar.m_hWnd;  // the newest document window is the active one
  second->SetModifiedFlag(TRUE);
  {
    ScriptedBoxes boxes;
    boxes.Expect(IDCANCEL, "Wave2");
    ui_test::PressKey(view, Qt::Key_F4, Qt::ControlModifier);
  }
  ui_test::Pump();
  EXPECT_EQ(app.m_pDocManager->GetOpenDocumentCount(), 2);
  ui_test::PressKey(view, Qt::Key_F4);  // F4 alone is no accelerator
  second->SetModifiedFlag(FALSE);
  ui_test::PressKey(view, Qt::Key_F4, Qt::ControlModifier);
  ui_test::Pump();
  EXPECT_EQ(app.m_pDocManager->GetOpenDocumentCount(), 1);
  g_log.clear();
  Command(ID_MARK);
  EXPECT_EQ(g_log, std::vector<std::string>{"mark:Wave1"});
}

// A closed document window's sub-window serves the next one, showing its
// title and nothing of the closed one's; the open windows are the open ones
// alone. A sub-window maximised when its window closed is not kept.
TEST_F(FrameworkTest, AClosedDocumentWindowsSubWindowServesTheNextOne) {
  auto* area = qobject_cast<QMdiArea*>(WidgetOf(main->m_hWndMDIClient));
  auto subOf = [](CDocument* doc) {
    return qobject_cast<QMdiSubWindow*>(
        WidgetOf(ViewOf(doc)->GetParentFrame()->m_hWnd)->parentWidget());
  };
  QPixmap red(16, 16);
  red.fill(Qt::red);
  QIcon programIcon(red);
  main->SetIcon(&programIcon, FALSE);     // document windows show it
  QMdiSubWindow* closed = subOf(second);  // the active one
  ASSERT_NE(closed, nullptr);
  ASSERT_EQ(area->activeSubWindow(), closed);
  ViewOf(second)->GetParentFrame()->SendMessage(WM_CLOSE);
  ui_test::Pump();
  EXPECT_EQ(area->subWindowList().size(), 1);
  EXPECT_FALSE(closed->isVisible());

  CDocument* third = app.OpenDocumentFile(nullptr);
  ASSERT_NE(third, nullptr);
  ui_test::Pump();
  CFrameWnd* frame = ViewOf(third)->GetParentFrame();
  EXPECT_EQ(subOf(third), closed);
  EXPECT_EQ(area->subWindowList().size(), 2);
  EXPECT_TRUE(closed->isVisible());
  EXPECT_EQ(area->activeSubWindow(), closed);
  EXPECT_EQ(main->MDIGetActive(), frame);
  EXPECT_EQ(closed->windowTitle().toStdString(), GetWindowTextString(frame->m_hWnd));
  // Its title bar shows the program's icon, as a new one does.
  EXPECT_EQ(subOf(first)->windowIcon().cacheKey(), programIcon.cacheKey());
  EXPECT_EQ(closed->windowIcon().cacheKey(), programIcon.cacheKey());
  EXPECT_EQ(closed->widget(), WidgetOf(frame->m_hWnd));
  Command(ID_MARK);
  EXPECT_EQ(g_log, std::vector<std::string>{"mark:" + std::string(third->GetTitle())});
  if (const char* out = std::getenv("PELMORAN_REVIEW_PNG_DIR"))
    RenderWindowToPng(main->m_hWnd, std::string(out) + "/mdi-frame-reused.png");

  ::ShowWindow(frame->m_hWnd, SW_SHOWMAXIMIZED);
  ui_test::Pump();
  QPointer<QMdiSubWindow> maximised = subOf(third);
  frame->SendMessage(WM_CLOSE);
  ui_test::Pump();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(maximised.isNull());
  EXPECT_EQ(area->subWindowList().size(), 1);
}

// A document window's frame is made hidden and shows nothing, not even its
// title bar, while its view is made, as the platform's child does; showing
// the frame shows them.
TEST_F(FrameworkTest, ADocumentWindowsViewIsMadeInAHiddenFrameAndShowsWithIt) {
  POSITION pos = app.m_pDocManager->GetFirstDocTemplatePosition();
  CDocTemplate* documents = app.m_pDocManager->GetNextDocTemplate(pos);
  CDocument* doc = documents->CreateNewDocument();
  g_frameShownWhileViewMade = true;
  CFrameWnd* frame = documents->CreateNewFrame(doc, nullptr);
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(g_frameShownWhileViewMade);
  CView* view = ViewOf(doc);
  QWidget* sub = WidgetOf(frame->m_hWnd)->parentWidget();
  ASSERT_NE(qobject_cast<QMdiSubWindow*>(sub), nullptr);
  EXPECT_FALSE(sub->isVisible());  // not even its title bar
  EXPECT_FALSE(::IsWindowVisible(frame->m_hWnd));
  EXPECT_FALSE(::IsWindowVisible(view->m_hWnd));
  documents->InitialUpdateFrame(frame, doc);
  ui_test::Pump();
  EXPECT_TRUE(sub->isVisible());
  EXPECT_TRUE(::IsWindowVisible(view->m_hWnd));
  EXPECT_EQ(main->MDIGetActive(), frame);
  Command(ID_MARK);
  EXPECT_EQ(g_log, std::vector<std::string>{"mark:" + std::string(doc->GetTitle())});
}

TEST_F(FrameworkTest, ToolbarButtonsFollowUpdateHandlersAndRouteTheirCommands) {
  app.OnIdle(0);
  EXPECT_TRUE(main->tools.IsButtonEnabled(ID_MARK));
  EXPECT_FALSE(main->tools.IsButtonEnabled(ID_UNHANDLED));
  ViewOf(second)->markEnabled = false;
  app.OnIdle(0);
  EXPECT_FALSE(main->tools.IsButtonEnabled(ID_MARK));
  ViewOf(second)->markEnabled = true;
  app.OnIdle(0);
  main->tools.PressButton(ID_MARK);
  EXPECT_EQ(g_log, std::vector<std::string>{"mark:Wave2"});
  // Hovering shows the command's prompt in the message pane; leaving, the idle text.
  main->SendMessage(WM_SETMESSAGESTRING, ID_MARK, 0);
  EXPECT_EQ(main->status.GetPaneText(0), CString("Mark the wave"));
  main->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
  EXPECT_EQ(main->status.GetPaneText(0), CString("Ready"));
  TOOLTIPTEXTA tip;
  tip.hdr.idFrom = ID_MARK;
  tip.hdr.code = TTN_NEEDTEXTA;
  main->SendMessage(WM_NOTIFY, ID_MARK, reinterpret_cast<LPARAM>(&tip));
  EXPECT_STREQ(tip.szText, "tip 2101");
}

TEST_F(FrameworkTest, AFormViewIsADialogTemplateInsideItsFrame) {
  auto* forms = new CMultiDocTemplate(605, RUNTIME_CLASS(CSampleDoc), RUNTIME_CLASS(CSampleChild),
                                      RUNTIME_CLASS(CSampleForm));
  app.AddDocTemplate(forms);
  CDocument* doc = forms->OpenDocumentFile(nullptr);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetTitle(), CString("Form1"));
  POSITION pos = doc->GetFirstViewPosition();
  auto* form = dynamic_cast<CSampleForm*>(doc->GetNextView(pos));
  ASSERT_NE(form, nullptr);
  HWND edit = ::GetDlgItem(form->m_hWnd, 2301);
  EXPECT_EQ(GetWindowTextString(edit), "form text");  // exchanged at the initial update
  ui_test::Pump();
  Command(ID_MARK);  // the form is the active view
  SetWindowText(edit, "typed");
  ui_test::ClickCenter(::GetDlgItem(form->m_hWnd, 2302));
  EXPECT_EQ(g_log, (std::vector<std::string>{"form-mark", "apply:typed"}));
  CRect frameClient, formRect;
  form->GetParentFrame()->GetClientRect(&frameClient);
  form->GetClientRect(&formRect);
  EXPECT_EQ(formRect.Width(), frameClient.Width());
}

TEST_F(FrameworkTest, TheMessageLoopEndsWhenTheMainFrameCloses) {
  main->PostMessage(WM_CLOSE);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(app.m_pMainWnd, nullptr);  // the frame ended with its window
  EXPECT_EQ(app.m_pDocManager->GetOpenDocumentCount(), 0);
}

TEST_F(FrameworkTest, APagePrintsToAPdfFile) {
  std::string path = testing::TempDir() + "page.pdf";
  QFile::remove(QString::fromStdString(path));
  ScriptedCommonDialogs common;
  common.ExpectCancel(CommonDialogRequest::Kind::Print);
  Command(ID_FILE_PRINT_VIEW);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));  // cancelled: nothing printed
  common.ExpectPath(CommonDialogRequest::Kind::Print, path);
  Command(ID_FILE_PRINT_VIEW);
  QFile pdf(QString::fromStdString(path));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_EQ(
      bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
  // The document's title is the PDF's (written as UTF-16, big-endian).
  QByteArray title("/Title (\xFE\xFF", 10);
  for (char c : std::string("Wave")) title.append('\0').append(c);
  EXPECT_TRUE(bytes.contains(title));
}

struct SessionQueryRow {
  const char* name;
  bool modified;
  bool mayAsk;
  int answer;  // the save prompt's answer; 0: no prompt
  BOOL mayEnd;
};

void PrintTo(const SessionQueryRow& row, std::ostream* os) { *os << row.name; }

class SessionQuery : public FrameworkTest, public testing::WithParamInterface<SessionQueryRow> {};

// The query asks the save prompts only where the user may be asked, and
// closes nothing whatever the answers.
TEST_P(SessionQuery, AsksOnlyWhereTheUserMayBeAskedAndClosesNothing) {
  const SessionQueryRow& row = GetParam();
  second->SetModifiedFlag(row.modified);
  ScriptedBoxes boxes;
  if (row.answer) boxes.Expect(row.answer, "Save changes to " + std::string(second->GetTitle()));
  EXPECT_EQ(window_detail::QueryEndSession(row.mayAsk), row.mayEnd);
  EXPECT_EQ(boxes.Shown().size(), row.answer ? 1u : 0u);
  EXPECT_EQ(app.m_pDocManager->GetOpenDocumentCount(), 2);
  EXPECT_EQ(second->IsModified(), row.modified);
  EXPECT_TRUE(::IsWindow(main->m_hWnd));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SessionQuery,
    testing::Values(SessionQueryRow{"NothingChanged", false, true, 0, TRUE},
                    SessionQueryRow{"Cancelled", true, true, IDCANCEL, FALSE},
                    SessionQueryRow{"ChangesGivenUp", true, true, IDNO, TRUE},
                    SessionQueryRow{"NoOneToAskNothingChanged", false, false, 0, TRUE},
                    SessionQueryRow{"NoOneToAskAChangeLeft", true, false, 0, FALSE}),
    [](const testing::TestParamInfo<SessionQueryRow>& info) {
      return std::string(info.param.name);
    });

// The session manager's order to end comes to the application as Qt's
// Quit: the main frame ends without asking about the changed document (a
// box would fail the test).
TEST_F(FrameworkTest, TheSessionsEndClosesWithoutAsking) {
  second->SetModifiedFlag(TRUE);
  window_detail::SessionEndWatch watch;
  QEvent quit(QEvent::Quit);
  QCoreApplication::sendEvent(qApp, &quit);
  ui_test::Pump();
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  EXPECT_EQ(app.m_pDocManager->GetOpenDocumentCount(), 0);
}

// Without a main window a Quit is Qt's own to handle.
TEST_F(FrameworkTest, AQuitWithoutAMainWindowGoesOnToQt) {
  window_detail::SessionEndWatch watch;
  QEvent quit(QEvent::Quit);
  EXPECT_TRUE(watch.eventFilter(qApp, &quit));
  CWnd* const standing = std::exchange(app.m_pMainWnd, nullptr);
  EXPECT_FALSE(watch.eventFilter(qApp, &quit));
  app.m_pMainWnd = standing;
}
}  // namespace
