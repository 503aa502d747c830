// "ComboBox" over QComboBox. Only the user's choice notifies CBN_SELCHANGE
// (Qt's activated); selecting by program is silent, as on the platform.
#include "platform/window/EventBridge.h"
#include "platform/window/StandardControls.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QResizeEvent>
#include <algorithm>

namespace controls {
namespace {
class Combo : public QComboBox {
 public:
  Combo(HWND h, QWidget* parent) : QComboBox(parent), window_(h) {}
  void showPopup() override {
    EventBridge::NotifyParent(window_, CBN_DROPDOWN);
    QComboBox::showPopup();
  }
  void hidePopup() override {
    QComboBox::hidePopup();
    EventBridge::NotifyParent(window_, CBN_CLOSEUP);
  }

 protected:
  // A combo box's given height includes its dropped-down list, as on the
  // platform: the box keeps one line and the rest sizes the list. The edit
  // field of an editable box is placed in that line at once: a hidden box
  // gets its own resize only when shown, and text set before then would sit
  // in a field as tall as the list, drawn below the box.
  void resizeEvent(QResizeEvent* e) override {
    int line = sizeHint().height();
    if (height() > line) {
      int rowHeight = std::max(1, fontMetrics().height() + 2);
      setMaxVisibleItems(std::max(1, (height() - line) / rowHeight));
      resize(width(), line);
    }
    QComboBox::resizeEvent(e);
  }

 private:
  HWND window_;
};

QWidget* MakeCombo(HWND h, QWidget* parent) {
  DWORD style = static_cast<DWORD>(GetWindowLongPtr(h, GWL_STYLE));
  auto* combo = new Combo(h, parent);
  combo->setEditable((style & 0x3) == CBS_DROPDOWN || (style & 0x3) == CBS_SIMPLE);
  combo->setInsertPolicy(QComboBox::NoInsert);
  QObject::connect(combo, &QComboBox::activated,
                   [h] { EventBridge::NotifyParent(h, CBN_SELCHANGE); });
  if (QLineEdit* edit = combo->lineEdit()) {
    EventBridge::AttachPart(h, edit);
    QObject::connect(edit, &QLineEdit::textEdited,
                     [h] { EventBridge::NotifyParent(h, CBN_EDITCHANGE); });
  }
  return combo;
}

int FindPrefix(QComboBox* combo, int after, const QString& text, bool exact) {
  int n = combo->count();
  for (int k = 1; k <= n; ++k) {
    int i = (after + k) % n;
    if (after < 0) i = k - 1;
    QString item = combo->itemText(i);
    bool match = exact ? item.compare(text, Qt::CaseInsensitive) == 0
                       : item.startsWith(text, Qt::CaseInsensitive);
    if (match) return i;
  }
  return -1;
}

// One message to a combo box; index is wParam as an item's index.
struct ComboCall {
  HWND h;
  UINT msg;
  WPARAM w;
  LPARAM l;
  QComboBox* combo;
  int index;
};

LRESULT SetTextMessage(const ComboCall& c) {
  if (c.combo->isEditable()) {
    c.combo->setEditText(Text(c.l));
    return TRUE;
  }
  const int i = c.combo->findText(Text(c.l));
  if (i < 0) return FALSE;
  c.combo->setCurrentIndex(i);
  return TRUE;
}

LRESULT GetTextMessage(const ComboCall& c) { return CopyText(c.combo->currentText(), c.w, c.l); }

LRESULT GetTextLength(const ComboCall& c) { return c.combo->currentText().toUtf8().size(); }

// The first item of a drop-down list is not chosen by its adding.
LRESULT InsertAt(const ComboCall& c, int at) {
  c.combo->insertItem(at, Text(c.l));
  if (!c.combo->isEditable() && c.combo->count() == 1) c.combo->setCurrentIndex(-1);
  return at;
}

// At the end, or in a sorted box after every item that sorts before or with it.
LRESULT AddString(const ComboCall& c) {
  int at = c.combo->count();
  if (GetWindowLongPtr(c.h, GWL_STYLE) & CBS_SORT) {
    at = 0;
    while (at < c.combo->count() &&
           c.combo->itemText(at).compare(Text(c.l), Qt::CaseInsensitive) <= 0)
      ++at;
  }
  return InsertAt(c, at);
}

LRESULT InsertString(const ComboCall& c) {
  const int count = c.combo->count();
  return InsertAt(c, c.index < 0 || c.index > count ? count : c.index);
}

LRESULT ResetContent(const ComboCall& c) {
  c.combo->clear();
  return 0;
}

LRESULT GetCount(const ComboCall& c) { return c.combo->count(); }

LRESULT GetCurSel(const ComboCall& c) { return c.combo->currentIndex(); }

// An index outside the list clears the choice.
LRESULT SetCurSel(const ComboCall& c) {
  if (c.index < 0 || c.index >= c.combo->count()) {
    c.combo->setCurrentIndex(-1);
    return static_cast<LRESULT>(CB_ERR);
  }
  c.combo->setCurrentIndex(c.index);
  return c.index;
}

LRESULT FindString(const ComboCall& c) {
  return FindPrefix(c.combo, c.index, Text(c.l), c.msg == CB_FINDSTRINGEXACT);
}

LRESULT SelectString(const ComboCall& c) {
  const int found = FindPrefix(c.combo, c.index, Text(c.l), false);
  if (found >= 0) c.combo->setCurrentIndex(found);
  return found;
}

LRESULT ShowDropDown(const ComboCall& c) {
  if (c.w)
    c.combo->showPopup();
  else
    c.combo->hidePopup();
  return TRUE;
}

LRESULT GetDroppedState(const ComboCall& c) {
  return c.combo->view() && c.combo->view()->isVisible();
}

LRESULT Focus(const ComboCall& c) {
  const LRESULT r = DefWindowProc(c.h, c.msg, c.w, c.l);
  EventBridge::NotifyParent(c.h, c.msg == WM_SETFOCUS ? CBN_SETFOCUS : CBN_KILLFOCUS);
  return r;
}

// The messages on one existing item, reached only with an index inside the list.
LRESULT DeleteString(const ComboCall& c) {
  c.combo->removeItem(c.index);
  return c.combo->count();
}

LRESULT GetItemText(const ComboCall& c) {
  return CopyText(c.combo->itemText(c.index), 0x7FFFFFFF, c.l);
}

LRESULT GetItemTextLength(const ComboCall& c) { return c.combo->itemText(c.index).toUtf8().size(); }

LRESULT SetItemData(const ComboCall& c) {
  c.combo->setItemData(c.index, QVariant::fromValue(static_cast<qlonglong>(c.l)));
  return TRUE;
}

LRESULT GetItemData(const ComboCall& c) {
  return static_cast<LRESULT>(c.combo->itemData(c.index).toLongLong());
}

// What a combo box does with each message it takes; the others go to
// DefWindowProc. An item's message with an index outside the list is CB_ERR.
struct ComboMessage {
  UINT msg;
  LRESULT (*handle)(const ComboCall&);
  bool onItem = false;
};
constexpr ComboMessage kComboMessages[] = {
    {WM_SETTEXT, SetTextMessage},
    {WM_GETTEXT, GetTextMessage},
    {WM_GETTEXTLENGTH, GetTextLength},
    {CB_ADDSTRING, AddString},
    {CB_INSERTSTRING, InsertString},
    {CB_DELETESTRING, DeleteString, true},
    {CB_RESETCONTENT, ResetContent},
    {CB_GETCOUNT, GetCount},
    {CB_GETCURSEL, GetCurSel},
    {CB_SETCURSEL, SetCurSel},
    {CB_GETLBTEXT, GetItemText, true},
    {CB_GETLBTEXTLEN, GetItemTextLength, true},
    {CB_FINDSTRING, FindString},
    {CB_FINDSTRINGEXACT, FindString},
    {CB_SELECTSTRING, SelectString},
    {CB_SETITEMDATA, SetItemData, true},
    {CB_GETITEMDATA, GetItemData, true},
    {CB_SHOWDROPDOWN, ShowDropDown},
    {CB_GETDROPPEDSTATE, GetDroppedState},
    {WM_SETFOCUS, Focus},
    {WM_KILLFOCUS, Focus},
};

LRESULT ComboProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  auto* combo = As<QComboBox>(h);
  if (!combo) return DefWindowProc(h, msg, w, l);
  const ComboCall call{h, msg, w, l, combo, static_cast<int>(static_cast<INT_PTR>(w))};
  for (const ComboMessage& m : kComboMessages) {
    if (m.msg != msg) continue;
    if (m.onItem && (call.index < 0 || call.index >= combo->count()))
      return static_cast<LRESULT>(CB_ERR);
    return m.handle(call);
  }
  return DefWindowProc(h, msg, w, l);
}
}  // namespace

void RegisterComboBox() { Register("ComboBox", ComboProc, MakeCombo, CS_DBLCLKS); }
}  // namespace controls
