// "Edit": one-line edits (QLineEdit) and multi-line edits (QPlainTextEdit).
// Typing and program-set texts both notify EN_CHANGE, the latter even when
// the text stays the same. Clipboard keys (Ctrl+X/C/V, Shift+Delete,
// Ctrl+Insert, Shift+Insert) arrive as WM_CUT/WM_COPY/WM_PASTE,
// so a subclass can filter pasted text as it filters typed characters.
#include "platform/window/EventBridge.h"
#include "platform/window/StandardControls.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace controls {
namespace {
QWidget* MakeEdit(HWND h, QWidget* parent) {
  DWORD style = static_cast<DWORD>(GetWindowLongPtr(h, GWL_STYLE));
  if (style & ES_MULTILINE) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setReadOnly(style & ES_READONLY);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setLineWrapMode((style & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap
                                                   : QPlainTextEdit::WidgetWidth);
    QObject::connect(edit->document(), &QTextDocument::contentsChange,
                     [h, edit](int, int removed, int added) {
                       if ((removed || added) && edit->hasFocus())
                         EventBridge::NotifyParent(h, EN_CHANGE);
                     });
    EventBridge::AttachPart(h, edit->viewport());
    return edit;
  }
  auto* edit = new QLineEdit(parent);
  edit->setReadOnly(style & ES_READONLY);
  edit->setFrame(style & WS_BORDER);
  edit->setContextMenuPolicy(Qt::NoContextMenu);
  if (style & ES_PASSWORD) edit->setEchoMode(QLineEdit::Password);
  edit->setAlignment((style & ES_RIGHT)    ? Qt::AlignRight
                     : (style & ES_CENTER) ? Qt::AlignHCenter
                                           : Qt::AlignLeft);
  QObject::connect(edit, &QLineEdit::textEdited, [h] { EventBridge::NotifyParent(h, EN_CHANGE); });
  return edit;
}

QString TextOf(QWidget* w) {
  if (auto* line = dynamic_cast<QLineEdit*>(w)) return line->text();
  if (auto* plain = dynamic_cast<QPlainTextEdit*>(w))
    return plain->toPlainText().replace("\n", "\r\n");
  return {};
}

void SetText(QWidget* w, const QString& text) {
  if (auto* line = dynamic_cast<QLineEdit*>(w))
    line->setText(text);
  else if (auto* plain = dynamic_cast<QPlainTextEdit*>(w))
    plain->setPlainText(QString(text).replace("\r\n", "\n"));
}

void SetSelection(QWidget* w, int start, int end) {
  QString text = TextOf(w);
  if (start < 0) return;  // -1 removes the selection; the caret stays
  if (end < 0 || end > text.size()) end = static_cast<int>(text.size());
  if (auto* line = dynamic_cast<QLineEdit*>(w))
    line->setSelection(start, end - start);
  else if (auto* plain = dynamic_cast<QPlainTextEdit*>(w)) {
    QTextCursor c = plain->textCursor();
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    plain->setTextCursor(c);
  }
}

// One message to an edit, with the edit's widget as either kind.
struct EditCall {
  HWND h;
  UINT msg;
  WPARAM w;
  LPARAM l;
  QWidget* widget;
  QLineEdit* line;
  QPlainTextEdit* plain;
};

LRESULT Default(const EditCall& c) { return DefWindowProc(c.h, c.msg, c.w, c.l); }

LRESULT SetTextMessage(const EditCall& c) {
  SetText(c.widget, Text(c.l));
  EventBridge::NotifyParent(c.h, EN_CHANGE);
  return TRUE;
}

LRESULT GetTextMessage(const EditCall& c) { return CopyText(TextOf(c.widget), c.w, c.l); }

LRESULT GetTextLength(const EditCall& c) { return TextOf(c.widget).toUtf8().size(); }

// Ctrl+C, Ctrl+V and Ctrl+X as the clipboard messages; a number-only edit
// refuses other characters than digits with a beep.
LRESULT Char(const EditCall& c) {
  switch (c.w) {
    case 3: return SendMessage(c.h, WM_COPY, 0, 0);
    case 22: return SendMessage(c.h, WM_PASTE, 0, 0);
    case 24: return SendMessage(c.h, WM_CUT, 0, 0);
    default: break;
  }
  const DWORD style = static_cast<DWORD>(GetWindowLongPtr(c.h, GWL_STYLE));
  if ((style & ES_NUMBER) && c.w >= 32 && (c.w < '0' || c.w > '9')) {
    MessageBeep(0xFFFFFFFF);
    return 0;
  }
  return Default(c);
}

// The other clipboard keys go the same way, so no paste escapes a filter.
LRESULT KeyDown(const EditCall& c) {
  const bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
  if (c.w == VK_INSERT && shift && !control) return SendMessage(c.h, WM_PASTE, 0, 0);
  if (c.w == VK_INSERT && control && !shift) return SendMessage(c.h, WM_COPY, 0, 0);
  if (c.w == VK_DELETE && shift && !control) return SendMessage(c.h, WM_CUT, 0, 0);
  return Default(c);
}

// A paste or a cut changes only an edit that is not read-only, and then
// tells the parent.
template <void (QLineEdit::*OnLine)(), void (QPlainTextEdit::*OnPlain)()>
LRESULT ChangeByClipboard(const EditCall& c) {
  if (c.line && !c.line->isReadOnly())
    (c.line->*OnLine)();
  else if (c.plain && !c.plain->isReadOnly())
    (c.plain->*OnPlain)();
  else
    return 0;
  EventBridge::NotifyParent(c.h, EN_CHANGE);
  return 0;
}

LRESULT Copy(const EditCall& c) {
  if (c.line)
    c.line->copy();
  else if (c.plain)
    c.plain->copy();
  return 0;
}

LRESULT Focus(const EditCall& c) {
  const LRESULT r = Default(c);
  EventBridge::NotifyParent(c.h, c.msg == WM_SETFOCUS ? EN_SETFOCUS : EN_KILLFOCUS);
  return r;
}

LRESULT SetSel(const EditCall& c) {
  SetSelection(c.widget, static_cast<int>(static_cast<INT_PTR>(c.w)), static_cast<int>(c.l));
  return 0;
}

LRESULT GetSel(const EditCall& c) {
  const QLineEdit* line = c.line;
  const int start =
      line ? (line->hasSelectedText() ? line->selectionStart() : line->cursorPosition()) : 0;
  const int end = line ? start + static_cast<int>(line->selectedText().size()) : 0;
  if (c.w) *reinterpret_cast<DWORD*>(c.w) = static_cast<DWORD>(start);
  if (c.l) *reinterpret_cast<DWORD*>(c.l) = static_cast<DWORD>(end);
  return MAKELPARAM(static_cast<WORD>(start), static_cast<WORD>(end));
}

LRESULT ReplaceSel(const EditCall& c) {
  if (c.line)
    c.line->insert(Text(c.l));
  else if (c.plain)
    c.plain->insertPlainText(Text(c.l));
  EventBridge::NotifyParent(c.h, EN_CHANGE);
  return 0;
}

LRESULT LimitText(const EditCall& c) {
  if (c.line) c.line->setMaxLength(c.w ? static_cast<int>(c.w) : 32767);
  return 0;
}

LRESULT SetReadOnly(const EditCall& c) {
  if (c.line) c.line->setReadOnly(c.w != 0);
  if (c.plain) c.plain->setReadOnly(c.w != 0);
  return TRUE;
}

LRESULT ScrollCaret(const EditCall&) { return TRUE; }  // Qt keeps the caret in view by itself

// What an edit does with each message it takes; the others go to DefWindowProc.
struct EditMessage {
  UINT msg;
  LRESULT (*handle)(const EditCall&);
};
constexpr EditMessage kEditMessages[] = {
    {WM_SETTEXT, SetTextMessage},
    {WM_GETTEXT, GetTextMessage},
    {WM_GETTEXTLENGTH, GetTextLength},
    {WM_CHAR, Char},
    {WM_KEYDOWN, KeyDown},
    {WM_PASTE, ChangeByClipboard<&QLineEdit::paste, &QPlainTextEdit::paste>},
    {WM_COPY, Copy},
    {WM_CUT, ChangeByClipboard<&QLineEdit::cut, &QPlainTextEdit::cut>},
    {WM_SETFOCUS, Focus},
    {WM_KILLFOCUS, Focus},
    {EM_SETSEL, SetSel},
    {EM_GETSEL, GetSel},
    {EM_REPLACESEL, ReplaceSel},
    {EM_LIMITTEXT, LimitText},
    {EM_SETREADONLY, SetReadOnly},
    {EM_SCROLLCARET, ScrollCaret},
};

LRESULT EditProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  QWidget* widget = WidgetOf(h);
  const EditCall call{h,
                      msg,
                      w,
                      l,
                      widget,
                      dynamic_cast<QLineEdit*>(widget),
                      dynamic_cast<QPlainTextEdit*>(widget)};
  for (const EditMessage& m : kEditMessages)
    if (m.msg == msg) return m.handle(call);
  return Default(call);
}
}  // namespace

void RegisterEdit() { Register("Edit", EditProc, MakeEdit, CS_DBLCLKS); }
}  // namespace controls
