#include "instrument/LinkServices.h"

#include "instrument/LinkMessages.h"

#include "platform/afx/Exception.h"
#include "platform/services/Services.h"
#include "platform/services/Texts.h"

namespace linkio {

void ShowMessage(const CString& text) { services::ShowMessageBox(nullptr, text, nullptr, MB_OK); }

void ShowMessageById(int id, const CString& first, const CString& second) {
  ShowMessage(services::FilledText(id, first, second));
}

CString CauseText(ViStatus status) { return services::FilledText(CauseOf(status)); }

void ThrowAbort() { AfxThrowUserException(); }

LinkMessage CauseOf(ViStatus status) {
  switch (status) {
    case VI_ERROR_CONN_LOST:
    case VI_ERROR_INV_OBJECT: return kMsgConnectionLost;
    case VI_ERROR_TMO: return kMsgTimedOut;
    case VI_ERROR_RSRC_LOCKED: return kMsgLocked;
    default: return kMsgIoError;
  }
}

}  // namespace linkio
