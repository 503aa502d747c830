#include "platform/window/MessageBox.h"

#include "platform/services/Services.h"
#include "platform/window/Cursors.h"
#include "platform/window/PlatformTexts.h"
#include "platform/window/TitleBar.h"
#include "platform/window/WinApp.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowServices.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

namespace {
// The buttons of each box type, by the result each gives.
std::vector<std::pair<int, PlatformText>> ButtonsOf(UINT type) {
  using enum PlatformText;
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, Ok}, {IDCANCEL, Cancel}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, Abort}, {IDRETRY, Retry}, {IDIGNORE, Ignore}};
    case MB_YESNOCANCEL: return {{IDYES, Yes}, {IDNO, No}, {IDCANCEL, Cancel}};
    case MB_YESNO: return {{IDYES, Yes}, {IDNO, No}};
    case MB_RETRYCANCEL: return {{IDRETRY, Retry}, {IDCANCEL, Cancel}};
    default: return {{IDOK, Ok}};
  }
}

// The button Esc and the close box (Alt+F4 too) answer with, as the desktop
// has it: Cancel where the box has one, OK where it is the only button;
// 0 where they are off (Yes / No, Abort / Retry / Ignore), so the box is
// answered only with a button.
int EscapeAnswerOf(const std::vector<std::pair<int, PlatformText>>& buttons) {
  for (auto [result, text] : buttons)
    if (result == IDCANCEL) return IDCANCEL;
  return buttons.size() == 1 ? buttons.front().first : 0;
}

// Qt would take a box's one reject button (No) for its escape button: a box
// without an escape answer takes neither Esc nor a close request.
class DesktopMessageBox final : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;
  bool escapable = false;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (!escapable && event->matches(QKeySequence::Cancel)) return;
    QMessageBox::keyPressEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    if (!escapable) {
      event->ignore();
      return;
    }
    QMessageBox::closeEvent(event);
  }
};

QMessageBox::Icon IconOf(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}
}  // namespace

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  return services::ShowMessageBox(owner, text, caption, type);
}

int WindowServices::MessageBox(HWND owner, const MessageBoxCall& call) {
  std::string caption = call.caption;
  if (caption.empty()) {
    CWinApp* app = AfxGetApp();
    caption = app && app->m_pszAppName ? app->m_pszAppName : "Error";
  }
  DesktopMessageBox box(IconOf(call.type), QString::fromStdString(caption),
                        QString::fromStdString(call.text), QMessageBox::NoButton, WidgetOf(owner));
  // The desktop's title bar of a box: a caption and a close box, nothing
  // else (the box keeps its own fixed size).
  box.setWindowFlags(window_detail::TitleBarFlags(window_detail::kDialogFrameStyle));
  std::vector<std::pair<QAbstractButton*, int>> results;
  const auto buttons = ButtonsOf(call.type);
  const int escape = EscapeAnswerOf(buttons);
  for (auto [result, text] : buttons) {
    auto role =
        (result == IDCANCEL || result == IDNO) ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
    QAbstractButton* button = box.addButton(QString::fromUtf8(PlatformTextOf(text)), role);
    if (result == escape) box.setEscapeButton(button);
    results.emplace_back(button, result);
  }
  box.escapable = escape != 0;
  cursor_detail::ModalPointer pointer;
  box.exec();
  for (auto [button, result] : results)
    if (box.clickedButton() == button) return result;
  return ClosedBoxAnswer(call.type);
}
