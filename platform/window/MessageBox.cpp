#include "platform/window/MessageBox.h"

#include "platform/services/Services.h"
#include "platform/win/UiLanguage.h"
#include "platform/window/Cursors.h"
#include "platform/window/TitleBar.h"
#include "platform/window/WinApp.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowServices.h"

#include <QMessageBox>
#include <QPushButton>
#include <utility>

namespace {
// The platform's button texts, in its user-interface language.
// clang-format off
#define PELMORAN_BOX_BUTTONS(X) \
  X(IDOK, "OK", "确定")         \
  X(IDCANCEL, "Cancel", "取消") \
  X(IDABORT, "&Abort", "中止")  \
  X(IDRETRY, "&Retry", "重试")  \
  X(IDIGNORE, "&Ignore", "忽略") \
  X(IDYES, "&Yes", "是")        \
  X(IDNO, "&No", "否")
// clang-format on

const char* ButtonText(int result) {
  const bool chinese = PRIMARYLANGID(GetThreadUILanguage()) == LANG_CHINESE;
#define PELMORAN_BOX_BUTTON_TEXT(id, english, chinese_) \
  if (result == id) return chinese ? chinese_ : english;
  PELMORAN_BOX_BUTTONS(PELMORAN_BOX_BUTTON_TEXT)
#undef PELMORAN_BOX_BUTTON_TEXT
  return "";
}

// The buttons of each box type, by the result each gives.
std::vector<int> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
  }
}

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
  QMessageBox box(IconOf(call.type), QString::fromStdString(caption),
                  QString::fromStdString(call.text), QMessageBox::NoButton, WidgetOf(owner));
  // The desktop's title bar of a box: a caption and a close box, nothing
  // else (the box keeps its own fixed size).
  box.setWindowFlags(window_detail::TitleBarFlags(window_detail::kDialogFrameStyle));
  std::vector<std::pair<QAbstractButton*, int>> results;
  for (int result : ButtonsOf(call.type)) {
    auto role =
        (result == IDCANCEL || result == IDNO) ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
    results.emplace_back(box.addButton(QString::fromUtf8(ButtonText(result)), role), result);
  }
  cursor_detail::ModalPointer pointer;
  box.exec();
  for (auto [button, result] : results)
    if (box.clickedButton() == button) return result;
  return ClosedBoxAnswer(call.type);
}
