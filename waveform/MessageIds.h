#pragma once
// The ids of the message texts the program shows by id, each one written
// once, here: X(id, name) a message, in four lists by who names them. Their
// texts, in both languages, are in resources/inventory.txt; "##" and "@@"
// mark what the caller fills in (services::FilledText). No window headers
// here, so the resource checks can list them too.
//
// - PELMORAN_MESSAGE_IDS: the windows' messages, as the constants below.
// - PELMORAN_LINK_MESSAGES: the instrument link's own (600 to 613, then
//   690 to 699; 600 to 603, 692 and 696 are causes, set into the "##" and
//   "@@" of the messages that name one), the enum LinkMessage of
//   instrument/LinkMessages.h.
// - PELMORAN_DIALOG_MESSAGES: the instrument dialogs' own (614 to 629), the
//   enum DialogMessage of instrument/dialogs/DialogMessages.h.
// - PELMORAN_FILE_MESSAGES: the file readers' and writers' (630 to 659;
//   "##" a line number, "@@" a file name, an extension or the system's
//   error text; 640 to 647 are the causes of a file error, "@@" the file),
//   WaveFileMessage::k<name> of waveform/files/WaveFileStatus.h.
//
// The translator's own (307) are in shell/base/language/LanguageMessages.h,
// below this layer.

#include <iterator>

// clang-format off
#define PELMORAN_MESSAGE_IDS(X)                                                             \
  X(300, kMsgUsbOpenFailed)           /* the USB driver could not open the device */        \
  X(301, kMsgUsbWriteFailed)          /* the waveform was not written to the USB device */  \
  X(302, kMsgNoSamples)               /* the waveform holds no samples */                   \
  X(303, kMsgWaveformFull)            /* nothing can be pasted into a full waveform */      \
  X(304, kMsgOutOfMemory)             /* no memory, or a file too large */                  \
  X(305, kMsgBadEquation)             /* the equation is not valid */                       \
  X(306, kMsgCursorsHidden)           /* working between cursors that are not shown */      \
  X(308, kMsgNameTaken)               /* a waveform of this name is already open */         \
  X(310, kMsgNameTooLong)             /* a name of more than 32 characters */               \
  X(311, kMsgNameStored)              /* the instrument stores the name elsewhere */        \
  X(312, kMsgNotConnected)            /* no instrument is connected */                      \
  X(313, kMsgSavePrompt)              /* "Save the changes to" */                           \
  X(315, kMsgAmplitudeBelowSpan)      /* asks: an amplitude below the span */               \
  X(316, kMsgAmplitudeOutOfRange)     /* beyond +-10 V */                                   \
  X(317, kMsgOffsetOutOfRange)        /* an offset beyond +-10 V, set to 0 */               \
  X(318, kMsgNoEquation)              /* no equation typed or chosen */                     \
  X(319, kMsgNegativeParameter)       /* a shape parameter below 0 */                       \
  X(321, kMsgNoScopeFound)            /* no oscilloscope was found */                       \
  X(322, kMsgOnlyRawUsbFound)         /* only USB devices without USBTMC */                 \
  X(324, kMsgFrequencyUpTo5MHz)       /* a two-channel generator of 5 MHz */                \
  X(325, kMsgCh1PeakRange)            /* "3": the CH1 peak limit */                         \
  X(326, kMsgCh2PeakRange)            /* "10": the CH2 peak limit */                        \
  X(328, kMsgWaveformsDiffer)         /* two waveforms of other frequency or count */       \
  X(329, kMsgAmplitudeTooSmall)       /* below the smallest amplitude */                    \
  X(330, kMsgTimeOutOfRange)          /* "####": the times a point may take */              \
  X(331, kMsgNotANumber)              /* a field that holds no number */                    \
  X(332, kMsgNotPositive)             /* a value of 0 or below */                           \
  X(333, kMsgFrequencyOutOfRange)     /* beyond 1 uHz to 40 MHz */                          \
  X(334, kMsgPeriodOutOfRange)        /* beyond 25 ns to 1000000 s */                       \
  X(335, kMsgLongSlot)                /* "##": the slots that take a long waveform */       \
  X(336, kMsgFrequencyUpToBandwidth)  /* "@@" the bandwidth, "##" its limit */              \
  X(337, kMsgPeakUpTo10V)             /* a peak beyond 0.001 to 10 V */                     \
  X(338, kMsgNothingFound)            /* no instrument was found */                         \
  X(339, kMsgTitleHasBlank)           /* a file title with a blank */                       \
  X(340, kMsgPointIncomplete)         /* a point without its time or value */               \
  X(341, kMsgNameOpen)                /* "##": a name already open */                       \
  X(343, kMsgShortMemory)             /* the generator takes at most 16384 points */        \
  X(344, kMsgImportFailed)            /* the oscilloscope's waveform was not read */        \
  X(345, kMsgSingleUpTo5MHz)          /* a one-channel generator of 5 MHz */                \
  X(346, kMsgFrequencyUpTo25MHz)      /* a generator of 25 MHz */                           \
  X(347, kMsgPeakUpTo3V)              /* a peak beyond 0.002 to 3 V */                      \
  X(348, kMsgDoubleByteName)          /* a name of other than Latin letters and signs */    \
  X(352, kMsgCountRefused)            /* the generator refuses the point count */           \
  X(354, kMsgCsvReadFailed)                                                                 \
  X(355, kMsgBinReadFailed)                                                                 \
  X(356, kMsgDatReadFailed)                                                                 \
  X(580, kMsgTableRowNotNumber)       /* "##": the sample whose cell holds no number */     \
  X(581, kMsgResourcesUnreadable)     /* "@@": why the start found no resources */          \
  X(582, kMsgResourcesIncomplete)     /* "@@": what the resources lack */                   \
  X(583, kMsgNoMainWindow)            /* the start made no main window */                   \
  X(584, kMsgAndMore)                 /* "@@" names, "##" more not named */                 \
  X(585, kMsgNoResourceFile)          /* "@@": the place without a resource file */         \
  X(586, kMsgResourceFileUnreadable)  /* "@@": the resource file that cannot be read */     \
  X(587, kMsgResourceFileDamaged)     /* "@@" the resource file, "##" its damaged line */    \
  X(660, kMsgSelectionOutOfRange)     /* a selection cursor outside the samples */          \
  X(661, kMsgNoDrawingPoints)         /* point drawing with fewer than one point */         \
  X(662, kMsgNotPrinted)              /* "@@": where the page was to go */                  \
  X(663, kMsgHelpNoOpener)            /* "@@": the help page no program opens */            \
  X(664, kMsgHelpMissing)             /* "@@": the help page that is not there */           \
  X(665, kMsgHelpNoBrowser)           /* "@@": the help page an opener found nothing for */ \
  X(680, kMsgNotFinite)               /* a result holds samples that are not finite */      \
  X(681, kMsgPointCountTooSmall)      /* a point count below 1 in the point list */

#define PELMORAN_LINK_MESSAGES(X) \
  X(600, kMsgConnectionLost)      \
  X(601, kMsgTimedOut)            \
  X(602, kMsgLocked)              \
  X(603, kMsgIoError)             \
  X(604, kMsgSendFailed)          \
  X(605, kMsgPartialUsbWrite)     \
  X(606, kMsgBadWaveName)         \
  X(607, kMsgWaveTooLong)         \
  X(608, kMsgReadFailed)          \
  X(609, kMsgNoParamReply)        \
  X(610, kMsgNoWaveData)          \
  X(611, kMsgTooFewSamples)       \
  X(612, kMsgLengthMismatch)      \
  X(613, kMsgReplyTooLong)        \
  X(690, kMsgSendLinkLost)        \
  X(691, kMsgSendNotCleared)      \
  X(692, kMsgUnreachable)         \
  X(693, kMsgSendUnreachable)     \
  X(694, kMsgStoreNotConfirmed)   \
  X(695, kMsgSendGivenUp)         \
  X(696, kMsgLinkGivenUp)

#define PELMORAN_DIALOG_MESSAGES(X)  \
  X(614, kMsgBadAddress)             \
  X(615, kMsgNoSlotChosen)           \
  X(616, kMsgNoWaveToSend)           \
  X(617, kMsgUnknownModel)           \
  X(618, kMsgBandwidthUnknown)       \
  X(619, kMsgScopeReadFailed)        \
  X(620, kMsgScopeBadBlock)          \
  X(621, kMsgScopeNoScale)           \
  X(622, kMsgScopeNothingCaptured)   \
  X(623, kMsgChannelNotAvailable)    \
  X(624, kMsgNotIdentified)          \
  X(625, kMsgCountBeyondBuffer)

#define PELMORAN_FILE_MESSAGES(X)  \
  X(630, UnknownFileType)          \
  X(631, UnreadableLine)           \
  X(632, CannotReadFile)           \
  X(633, FrequencyDefaulted)       \
  X(634, CannotWriteFile)          \
  X(635, SaveNotCsv)               \
  X(640, FileNotFound)             \
  X(641, FileBadPath)              \
  X(642, FileAccessDenied)         \
  X(643, FileIsAFolder)            \
  X(644, FileNameTooLong)          \
  X(645, FileLinkLoop)             \
  X(646, FileHardIO)               \
  X(647, FileDiskFull)
// clang-format on

#define PELMORAN_MESSAGE_ID(id, name) inline constexpr int name = id;
PELMORAN_MESSAGE_IDS(PELMORAN_MESSAGE_ID)
#undef PELMORAN_MESSAGE_ID

// No id is named twice, in one list or across them.
namespace message_ids_detail {
#define PELMORAN_MESSAGE_NUMBER(id, name) id,
// clang-format off
inline constexpr int kAll[] = {
  PELMORAN_MESSAGE_IDS(PELMORAN_MESSAGE_NUMBER)
  PELMORAN_LINK_MESSAGES(PELMORAN_MESSAGE_NUMBER)
  PELMORAN_DIALOG_MESSAGES(PELMORAN_MESSAGE_NUMBER)
  PELMORAN_FILE_MESSAGES(PELMORAN_MESSAGE_NUMBER)
};
// clang-format on
#undef PELMORAN_MESSAGE_NUMBER
constexpr bool AllDistinct() {
  for (const int* a = std::begin(kAll); a != std::end(kAll); ++a)
    for (const int* b = a + 1; b != std::end(kAll); ++b)
      if (*a == *b) return false;
  return true;
}
static_assert(AllDistinct(), "a message id is named twice in waveform/MessageIds.h");
}  // namespace message_ids_detail
