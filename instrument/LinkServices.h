#pragma once
// What the instrument link needs from the layers above it, through the
// platform's services (platform/services/Services.h) so the link stays free
// of windows: a message box, the translator's texts by id, and the pause.

#include "platform/afx/String.h"
#include "platform/visa/VisaTypes.h"
#include "platform/win/Sleep.h"

namespace linkio {

// Shows a message box with an OK button.
void ShowMessage(const CString& text);

// Shows the text of one of the link's own messages (instrument/LinkMessages.h)
// with "##" and "@@" replaced (services::FilledText) in a message box.
void ShowMessageById(int id, const CString& first = CString(), const CString& second = CString());
// The text of the cause of a failed VISA call on session (an instrument
// that cannot be reached is named by its address).
CString CauseText(ViStatus status, ViSession session);
// The address a session was opened at: the host of a network instrument,
// else its resource name.
CString AddressOf(ViSession session);

inline void Pause(DWORD milliseconds) { Sleep(milliseconds); }

// The framework's user-abort exception: carries nothing, shows nothing.
[[noreturn]] void ThrowAbort();

}  // namespace linkio
