#pragma once
// The ids of the message texts the program shows by id, each one named once:
// PELMORAN_MESSAGE_IDS(X) gives X(id, name) a message. Their texts, in both
// languages, are in resources/inventory.txt; "##" and "@@" mark what the
// caller fills in (services::FilledText). The instrument link's and its
// dialogs' own messages (600 to 624) are the tables of instrument/
// (LinkMessages.h, dialogs/DialogMessages.h), the file readers' and writers'
// (630 to 659) waveform/files/WaveFileMessages.def. No window headers here,
// so the resource checks can list them too.

// clang-format off
#define PELMORAN_MESSAGE_IDS(X)                                                          \
  X(302, kMsgNoSamples)             /* the waveform holds no samples */                  \
  X(303, kMsgWaveformFull)          /* nothing can be pasted into a full waveform */     \
  X(308, kMsgNameTaken)             /* a waveform of this name is already open */        \
  X(310, kMsgNameTooLong)           /* a name of more than 32 characters */              \
  X(311, kMsgNameStored)            /* the instrument stores the name elsewhere */       \
  X(312, kMsgNotConnected)          /* no instrument is connected */                     \
  X(313, kMsgSavePrompt)            /* "Save the changes to" */                          \
  X(316, kMsgAmplitudeOutOfRange)   /* beyond +-10 V */                                  \
  X(335, kMsgLongSlot)              /* "##": the slots that take a long waveform */      \
  X(338, kMsgNothingFound)          /* no instrument was found */                        \
  X(339, kMsgTitleHasBlank)         /* a file title with a blank */                      \
  X(341, kMsgNameOpen)              /* "##": a name already open */                      \
  X(343, kMsgShortMemory)           /* the generator takes at most 16384 points */       \
  X(344, kMsgImportFailed)          /* the oscilloscope's waveform was not read */       \
  X(348, kMsgDoubleByteName)        /* a name of other than Latin letters and signs */   \
  X(352, kMsgCountRefused)          /* the generator refuses the point count */          \
  X(354, kMsgCsvReadFailed)                                                              \
  X(355, kMsgBinReadFailed)                                                              \
  X(356, kMsgDatReadFailed)                                                              \
  X(580, kMsgTableRowNotNumber)     /* "##": the sample whose cell holds no number */    \
  X(660, kMsgSelectionOutOfRange)   /* a selection cursor outside the samples */         \
  X(661, kMsgNoDrawingPoints)       /* point drawing with fewer than one point */        \
  X(662, kMsgNotPrinted)            /* "@@": where the page was to go */                 \
  X(680, kMsgNotFinite)             /* a result holds samples that are not finite */     \
  X(681, kMsgPointCountTooSmall)    /* a point count below 1 in the point list */
// clang-format on

#define PELMORAN_MESSAGE_ID(id, name) inline constexpr int name = id;
PELMORAN_MESSAGE_IDS(PELMORAN_MESSAGE_ID)
#undef PELMORAN_MESSAGE_ID
