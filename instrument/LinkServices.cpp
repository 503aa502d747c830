/*
 * Gives the link its user-facing services: message boxes through the platform services, the cause
 * text of a failed VISA call, and the abort exception.
 */
#include "instrument/LinkServices.h"

#include "instrument/LinkMessages.h"

#include "platform/afx/Exception.h"
#include "platform/services/Services.h"
#include "platform/services/Texts.h"
#include "platform/visa/Visa.h"
#include "platform/visa/VisaResource.h"

namespace linkio {

void ShowMessage(const CString& text) { services::ShowMessageBox(nullptr, text, nullptr, MB_OK); }

void ShowMessageById(int id, const CString& first, const CString& second) {
  ShowMessage(services::FilledText(id, first, second));
}

CString CauseText(ViStatus status, ViSession session) {
  const LinkMessage cause = CauseOf(status);
  // The first placeholder is left empty, and the second gets the session's address.
  return services::FilledText(cause, CString(), AddressOf(session));
}

CString AddressOf(ViSession session) {
  ViChar name[VI_FIND_BUFLEN] = {};
  // An address that cannot be read gives an empty text.
  if (viGetAttribute(session, VI_ATTR_RSRC_NAME, name) < 0) return CString();
  // A TCPIP resource name is cut down to its host; any other resource name is returned whole.
  if (const auto tcpip = visa::ParseTcpipResource(name)) return CString(tcpip->host.c_str());
  return CString(name);
}

void ThrowAbort() { AfxThrowUserException(); }

LinkMessage CauseOf(ViStatus status) {
  switch (status) {
    // A lost connection and an invalid session object both read as a lost connection.
    case VI_ERROR_CONN_LOST:
    case VI_ERROR_INV_OBJECT: return kMsgConnectionLost;
    case VI_ERROR_TMO: return kMsgTimedOut;
    case VI_ERROR_RSRC_LOCKED: return kMsgLocked;
    case VI_ERROR_RSRC_NFOUND: return kMsgUnreachable;
    default: return kMsgIoError;
  }
}

}  // namespace linkio
