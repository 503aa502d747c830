#pragma once
// The instrument dialogs' own failure messages, by name (their ids are the
// table PELMORAN_DIALOG_MESSAGES of waveform/MessageIds.h); "##" is replaced
// before display. The messages of the instrument link itself are in
// instrument/LinkMessages.h.

#include "waveform/MessageIds.h"

enum DialogMessage : int {
#define PELMORAN_DIALOG_MESSAGE_ID(id, name) name = id,
  PELMORAN_DIALOG_MESSAGES(PELMORAN_DIALOG_MESSAGE_ID)
#undef PELMORAN_DIALOG_MESSAGE_ID
};
