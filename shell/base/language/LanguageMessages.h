#pragma once
// The ids of the messages the translator shows itself, X(id, name), written
// once here: the rest are in waveform/MessageIds.h, which this layer does not
// see. Their texts are in resources/inventory.txt.

// clang-format off
#define PELMORAN_LANGUAGE_MESSAGES(X)                                                       \
  X(307, kMsgLanguageFileMissing)     /* "@@": a language file missing or without entries */ \
  X(590, kMsgLanguageFileOutOfLine)   /* "@@": its keys do not line up with the key file's */ \
  X(591, kMsgLanguageFileDamaged)     /* "@@" the file, "##" the line of a byte no text holds */ \
  X(592, kMsgLanguageFileTooLarge)    /* "@@": its entries do not fit the section buffer */   \
  X(593, kMsgLanguageFilePathTooLong) /* "@@": the path, longer than the translator's */      \
  X(594, kMsgLanguageEntriesLeftOut)  /* "@@" the file, "##" entries too long or too many */   \
  X(595, kMsgLanguageNameNotPlain)    /* "@@": the profile's language name */                 \
  X(596, kMsgLanguageNotKept)         /* "@@": the profile that cannot be written */
// clang-format on

namespace language {
#define PELMORAN_LANGUAGE_MESSAGE_ID(id, name) inline constexpr int name = id;
PELMORAN_LANGUAGE_MESSAGES(PELMORAN_LANGUAGE_MESSAGE_ID)
#undef PELMORAN_LANGUAGE_MESSAGE_ID
}  // namespace language
