#pragma once
// The link's own failure messages, by name (their ids are the table
// PELMORAN_LINK_MESSAGES of waveform/MessageIds.h); "##" and "@@" are
// replaced before display.

#include "platform/afx/String.h"
#include "platform/visa/VisaTypes.h"
#include "waveform/MessageIds.h"

enum LinkMessage : int {
#define PELMORAN_LINK_MESSAGE_ID(id, name) name = id,
  PELMORAN_LINK_MESSAGES(PELMORAN_LINK_MESSAGE_ID)
#undef PELMORAN_LINK_MESSAGE_ID
};

namespace linkio {

// The cause message of a failed VISA call (connection lost, time-out, lock,
// an instrument that cannot be reached, anything else an input/output
// error).
LinkMessage CauseOf(ViStatus status);

}  // namespace linkio
