// Menu handles: a menu bar or a popup, each item a QAction with its id.
#include "platform/window/Menu.h"

#include "platform/win/NeverDestroyed.h"
#include "platform/window/DispatchGuard.h"
#include "platform/window/Gdi.h"
#include "platform/window/Resources.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowRecord.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace window_detail {
// An item as the platform knows it, beside its QAction: the menu commands
// (translating, enabling, checking) find items by these, without asking Qt.
struct MenuItem {
  QAction* action = nullptr;
  UINT id = 0;          // a command's id
  HMENU sub = nullptr;  // a drop-down's menu, whose popup owns the action
  std::string text;     // as last given: translating sets most captions to what they are
  bool separator = false;
  bool grayed = false;  // MF_GRAYED: as its action is, kept here to be read without Qt
  bool inert = false;   // MF_DISABLED alone: drawn as it was, choosing it does nothing
  bool IsCommand() const { return !separator && !sub; }
};
}  // namespace window_detail
using window_detail::MenuItem;

struct HMENU__ {
  std::unique_ptr<QMenuBar> ownedBar;  // a bar not yet given to a window
  QPointer<QMenuBar> bar;
  std::unique_ptr<QMenu> popup;
  std::vector<MenuItem> items;
  HWND owner = nullptr;
  bool hasBackground = false;
  COLORREF background = 0;
  // The receiver of the menu's own connections: they go with the handle,
  // while its widgets may still be finishing an event.
  QObject connections;
  QWidget* Widget() const { return bar ? static_cast<QWidget*>(bar.data()) : popup.get(); }
};

namespace {
// The frame's prompt request (WM_SETMESSAGESTRING) and its idle text id.
constexpr UINT kSetMessageString = 0x0362;
constexpr WPARAM kIdleMessage = 0xE001;

// Never destroyed: menus are destroyed from destructors that run at exit
// (document templates, the application object), after function statics.
std::set<HMENU>& LiveMenus() {
  static win_detail::NeverDestroyed<std::set<HMENU>> menus;
  return *menus;
}
HMENU Live(HMENU m) { return m && LiveMenus().count(m) ? m : nullptr; }

HWND OwnerOf(HMENU m) {
  for (HMENU menu = m; menu;) {
    if (menu->owner) return menu->owner;
    HMENU parent = nullptr;
    for (HMENU candidate : LiveMenus())
      for (const MenuItem& item : candidate->items)
        if (item.sub == menu) parent = candidate;
    menu = parent;
  }
  return nullptr;
}

// Popups appear as windows of the platform's popup-menu class while open,
// so that the creation hook sees them.
void WatchPopup(HMENU m) {
  QObject::connect(m->popup.get(), &QMenu::aboutToShow, &m->connections, [m] {
    HWND owner = OwnerOf(m);
    DispatchGuard::RunGuarded([&] {
      if (owner) SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(m), 0);
      HWND shadow =
          CreateWindowEx(0, "#32768", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
      QObject::connect(
          m->popup.get(), &QMenu::aboutToHide, &m->connections,
          [m, shadow] {
            DestroyWindow(shadow);
            if (HWND owner = OwnerOf(m))
              DispatchGuard::RunGuarded(
                  [&] { SendMessage(owner, kSetMessageString, kIdleMessage, 0); });
          },
          Qt::SingleShotConnection);
    });
  });
}

HMENU NewMenu(bool bar) {
  auto* m = new HMENU__;
  if (bar) {
    m->ownedBar = std::make_unique<QMenuBar>();
    m->bar = m->ownedBar.get();
  } else {
    m->popup = std::make_unique<QMenu>();
    WatchPopup(m);
  }
  LiveMenus().insert(m);
  return m;
}

MenuItem* Find(HMENU m, UINT item, UINT flags, HMENU* owner = nullptr) {
  if (!(m = Live(m))) return nullptr;
  if (flags & MF_BYPOSITION) {
    if (item >= m->items.size()) return nullptr;
    if (owner) *owner = m;
    return &m->items[item];
  }
  for (MenuItem& entry : m->items) {
    if (entry.IsCommand() && entry.id == item) {
      if (owner) *owner = m;
      return &entry;
    }
    if (entry.sub)
      if (MenuItem* found = Find(entry.sub, item, flags, owner)) return found;
  }
  return nullptr;
}

void AddItems(HMENU m, const std::vector<MenuItemTemplate>& items) {
  for (const auto& item : items) {
    if (item.separator)
      AppendMenu(m, MF_SEPARATOR, 0, nullptr);
    else if (item.IsPopup()) {
      HMENU sub = CreatePopupMenu();
      AddItems(sub, item.children);
      AppendMenu(m, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), item.text.c_str());
    } else {
      AppendMenu(m, MF_STRING, item.id, item.text.c_str());
    }
  }
}

QString Label(LPCSTR text) { return QString::fromUtf8(text ? text : "").replace('\t', "\t"); }
}  // namespace

HMENU CreateMenu() { return NewMenu(true); }
HMENU CreatePopupMenu() { return NewMenu(false); }

HMENU LoadMenu(HINSTANCE, UINT id) {
  const MenuTemplate* tmpl = resources::Menu(id);
  if (!tmpl) return nullptr;
  HMENU m = CreateMenu();
  AddItems(m, tmpl->items);
  return m;
}

BOOL DestroyMenu(HMENU menu) {
  HMENU m = Live(menu);
  if (!m) return FALSE;
  for (const MenuItem& item : m->items)
    if (item.sub) DestroyMenu(item.sub);
  LiveMenus().erase(m);
  // A menu may be destroyed by the command of one of its own items (File >
  // Exit ends the frame whose menu it is): Qt is still inside the popup's
  // mouse or key handler then, so its widgets go once control is back in
  // the event loop. The handle and its connections go now.
  if (m->popup) m->popup.release()->deleteLater();
  if (m->ownedBar) m->ownedBar.release()->deleteLater();
  delete m;
  return TRUE;
}

namespace {
// MF_GRAYED greys an item out; MF_DISABLED alone leaves it drawn as it was
// but makes choosing it do nothing (the platform's "disabled, not greyed").
void ApplyEnableFlags(MenuItem& item, UINT flags) {
  const bool grayed = flags & MF_GRAYED;
  if (grayed != item.grayed) item.action->setEnabled(!grayed);
  item.grayed = grayed;
  item.inert = (flags & (MF_GRAYED | MF_DISABLED)) == MF_DISABLED;
}
bool IsInert(HMENU m, const QAction* action) {
  for (const MenuItem& item : m->items)
    if (item.action == action) return item.inert;
  return false;
}
}  // namespace

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  HMENU m = Live(menu);
  if (!m) return FALSE;
  QWidget* w = m->Widget();
  MenuItem item;
  if (flags & MF_SEPARATOR) {
    item.action = new QAction(w);
    item.action->setSeparator(true);
    item.separator = true;
  } else if (flags & MF_POPUP) {
    HMENU sub = Live(reinterpret_cast<HMENU>(idOrPopup));
    if (!sub) return FALSE;
    sub->popup->setTitle(Label(text));
    item.action = sub->popup->menuAction();
    item.grayed = !item.action->isEnabled();
    item.sub = sub;
    item.text = text ? text : "";
  } else {
    QAction* action = item.action = new QAction(Label(text), w);
    item.text = text ? text : "";
    const UINT id = item.id = static_cast<UINT>(idOrPopup);
    action->setData(id);  // what a popup's choice answers with
    ApplyEnableFlags(item, flags);
    action->setCheckable(flags & MF_CHECKED);  // unchecked items show no indicator
    action->setChecked(flags & MF_CHECKED);
    QObject::connect(action, &QAction::hovered, &m->connections, [m, id] {
      if (HWND owner = OwnerOf(m))
        DispatchGuard::RunGuarded([&] { SendMessage(owner, kSetMessageString, id, 0); });
    });
    QObject::connect(action, &QAction::triggered, &m->connections, [m, id, action] {
      // The check mark is the program's: choosing the item does not toggle it.
      if (action->isCheckable()) action->setChecked(!action->isChecked());
      if (IsInert(m, action)) return;
      if (HWND owner = OwnerOf(m))
        DispatchGuard::RunGuarded(
            [&] { SendMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0); });
    });
  }
  w->addAction(item.action);
  m->items.push_back(item);
  return TRUE;
}

int GetMenuItemCount(HMENU menu) {
  HMENU m = Live(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  HMENU m = Live(menu);
  if (!m || position < 0 || position >= static_cast<int>(m->items.size()))
    return static_cast<UINT>(-1);
  const MenuItem& item = m->items[static_cast<size_t>(position)];
  if (item.sub) return static_cast<UINT>(-1);
  return item.separator ? 0 : item.id;
}

HMENU GetSubMenu(HMENU menu, int position) {
  HMENU m = Live(menu);
  if (!m || position < 0 || position >= static_cast<int>(m->items.size())) return nullptr;
  return m->items[static_cast<size_t>(position)].sub;
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int maxCount, UINT flags) {
  const MenuItem* found = Find(menu, item, flags);
  if (!found) return 0;
  QByteArray text = found->action->text().toUtf8();
  if (!buffer || maxCount <= 0) return static_cast<int>(text.size());
  text = text.left(maxCount - 1);
  std::memcpy(buffer, text.constData(), static_cast<size_t>(text.size()) + 1);
  return static_cast<int>(text.size());
}

BOOL ModifyMenu(HMENU menu, UINT item, UINT flags, UINT_PTR newId, LPCSTR text) {
  MenuItem* found = Find(menu, item, flags);
  if (!found) return FALSE;
  if (const std::string_view caption = text ? text : ""; caption != found->text) {
    found->action->setText(Label(text));
    found->text = caption;
  }
  if (!found->sub && !(flags & MF_POPUP) && found->id != static_cast<UINT>(newId)) {
    found->id = static_cast<UINT>(newId);
    found->action->setData(found->id);
  }
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT item, UINT flags) {
  HMENU owner = nullptr;
  MenuItem* found = Find(menu, item, flags, &owner);
  if (!found) return FALSE;
  const MenuItem gone = *found;
  owner->items.erase(owner->items.begin() + (found - owner->items.data()));
  if (QWidget* w = owner->Widget()) w->removeAction(gone.action);
  if (gone.sub)
    DestroyMenu(gone.sub);  // its popup owns the action
  else
    gone.action->deleteLater();  // it may be the item being chosen
  return TRUE;
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  MenuItem* found = Find(menu, item, flags);
  if (!found) return static_cast<UINT>(-1);
  const UINT previous = found->grayed ? MF_GRAYED : found->inert ? MF_DISABLED : MF_ENABLED;
  ApplyEnableFlags(*found, flags);
  return previous;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  const MenuItem* found = Find(menu, item, flags);
  if (!found) return static_cast<DWORD>(-1);
  QAction* a = found->action;
  DWORD previous = a->isChecked() ? MF_CHECKED : MF_UNCHECKED;
  // Qt ignores setChecked on an action that is not checkable: the mark
  // goes before the action stops being checkable.
  const bool on = flags & MF_CHECKED;
  if (on) a->setCheckable(true);
  a->setChecked(on);
  if (!on) a->setCheckable(false);
  return previous;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  const MenuItem* found = Find(menu, item, flags);
  if (!found) return static_cast<UINT>(-1);
  const QAction* a = found->action;
  return (found->grayed ? UINT{MF_GRAYED} : 0u) | (found->inert ? UINT{MF_DISABLED} : 0u) |
         (a->isChecked() ? UINT{MF_CHECKED} : 0u) | (a->isSeparator() ? UINT{MF_SEPARATOR} : 0u);
}

QMenuBar* MenuBarOf(HMENU menu) {
  HMENU m = Live(menu);
  return m ? m->bar.data() : nullptr;
}

BOOL SetMenu(HWND window, HMENU menu) {
  HWND h = window_detail::Live(window);
  if (!h) return FALSE;
  // The bar already shown stays as it is: hiding it and showing it again
  // would lay it out and paint it once more each time a document window of
  // the same template is activated.
  HMENU m = Live(menu), old = Live(h->menu);
  if (m && m == old && m->bar && h->widget && m->bar->parentWidget() == h->widget &&
      !m->bar->isHidden())
    return TRUE;
  if (old && old->bar) old->bar->hide();
  h->menu = menu;
  if (!m) return TRUE;
  m->owner = h;
  if (m->bar && h->widget) {
    // The bar belongs to its window from now on; Qt lays it out above the client.
    QMenuBar* bar = m->ownedBar ? m->ownedBar.release() : m->bar.data();
    bar->setParent(h->widget);
    bar->show();  // the frame places it above its client
  }
  return TRUE;
}

HMENU GetMenu(HWND window) {
  HWND h = window_detail::Live(window);
  return h ? Live(h->menu) : nullptr;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  HMENU m = Live(menu);
  if (!m || !m->popup) return FALSE;
  HWND previous = std::exchange(m->owner, owner);
  QAction* chosen = m->popup->exec(QPoint(x, y));
  if (Live(menu) != m) return 0;  // the chosen command destroyed the menu
  m->owner = previous;
  if (!chosen || chosen->isSeparator()) return 0;
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen->data().toUInt());
  return TRUE;
}

void SetMenuBackgroundColor(HMENU menu, COLORREF color, bool applyToSubmenus) {
  HMENU m = Live(menu);
  if (!m) return;
  m->hasBackground = true;
  m->background = color;
  QWidget* w = m->Widget();
  QPalette p = w->palette();
  p.setColor(QPalette::Window, QColorOf(color));
  p.setColor(QPalette::Base, QColorOf(color));
  w->setPalette(p);
  w->setAutoFillBackground(true);
  if (applyToSubmenus)
    for (const MenuItem& item : m->items)
      if (item.sub) SetMenuBackgroundColor(item.sub, color, true);
}

bool MenuBackgroundColor(HMENU menu, COLORREF* color) {
  HMENU m = Live(menu);
  if (!m || !m->hasBackground) return false;
  if (color) *color = m->background;
  return true;
}
