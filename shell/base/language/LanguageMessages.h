#pragma once
// The ids of the messages the translator shows itself, X(id, name), written
// once here: the rest are in waveform/MessageIds.h, which this layer does not
// see. Their texts are in resources/inventory.txt.

// clang-format off
#define PELMORAN_LANGUAGE_MESSAGES(X)                                                       \
  X(307, kMsgLanguageFileMissing)     /* "@@": a language file missing or without entries */
// clang-format on

namespace language {
#define PELMORAN_LANGUAGE_MESSAGE_ID(id, name) inline constexpr int name = id;
PELMORAN_LANGUAGE_MESSAGES(PELMORAN_LANGUAGE_MESSAGE_ID)
#undef PELMORAN_LANGUAGE_MESSAGE_ID
}  // namespace language
