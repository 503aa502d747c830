#include "waveform/files/BinWaveReader.h"

#include "containers/SgSplitWork.h"
#include "containers/SgVectorClones.h"
#include "waveform/files/FileErrorText.h"
#include "waveform/files/ReadRecord.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <exception>
#include <vector>
#include <new>
#include <utility>

namespace {

// Samples converted per read: the 16-bit block lives on the stack, in the
// cache, and costs no allocation (a fresh heap block of half a megabyte is
// a hundred page faults).
constexpr std::size_t kBlockSamples = 1 << 14;

// s x 3.0 / 32768.0 is exact in single precision (s x 3 needs 17 bits and
// the division is by a power of two), so float arithmetic gives the same.
constexpr float kScale = 3.0f / 32768.0f;

// Eight codes at a time as explicit vectors: left to itself the compiler
// vectorises the byte-by-byte loop into shuffles that take three times as
// long as the memory they touch. Also built for AVX2.
typedef std::int16_t Codes __attribute__((vector_size(16)));
typedef std::int32_t Wide __attribute__((vector_size(32)));
typedef float Volts __attribute__((vector_size(32)));
constexpr std::size_t kLanes = sizeof(Codes) / sizeof(std::int16_t);

// The little-endian code at bytes[2 i].
inline std::int16_t CodeAt(const std::uint8_t* bytes, std::size_t i) {
  return static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
}

// `shown`, when given, receives the same values: a display of every sample
// is written from the registers rather than copied after.
SG_VECTOR_CLONES void ConvertBlock(const std::uint8_t* bytes, std::size_t count, float* out,
                                   float* shown, int& low, int& high) {
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    Wide lanesLow = Wide{} + low, lanesHigh = Wide{} + high;
    for (; i + kLanes <= count; i += kLanes) {
      Codes codes;
      std::memcpy(&codes, bytes + 2 * i, sizeof codes);
      const Wide s = __builtin_convertvector(codes, Wide);
      lanesLow = s < lanesLow ? s : lanesLow;
      lanesHigh = s > lanesHigh ? s : lanesHigh;
      const Volts v = __builtin_convertvector(s, Volts) * kScale;
      std::memcpy(out + i, &v, sizeof v);
      if (shown) std::memcpy(shown + i, &v, sizeof v);
    }
    for (std::size_t k = 0; k < kLanes; ++k) {
      low = std::min(low, int{lanesLow[k]});
      high = std::max(high, int{lanesHigh[k]});
    }
  }
  for (; i < count; ++i) {
    const std::int16_t s = CodeAt(bytes, i);
    low = std::min<int>(low, s);
    high = std::max<int>(high, s);
    out[i] = static_cast<float>(s) * kScale;
    if (shown) shown[i] = out[i];
  }
}

WaveFileStatus Failed(CWaveData& wave, WaveFileStatus status) {
  wave = CWaveData();
  return status;
}

// A failure dropped for an earlier one; the framework's exceptions are
// objects their catcher deletes.
void Discard(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
  }
}

// What one piece of a read found.
struct PieceRead {
  int low = 32767, high = -32768;
  bool complete = true;
  std::exception_ptr error;
};

WaveFileStatus ReadSamples(CFile& file, const CString& path, const CString& title,
                           CWaveData& wave) {
  const unsigned long long count = file.GetLength() / 2;
  if (count < kBinMinSamples || count > kBinMaxSamples)
    return Failed(wave, WaveFileStatus::Failure(kMsgBinReadFailed));
  const auto n = static_cast<unsigned int>(count);
  wave.thedata.SetSize(n, TRUE);
  WaveDisplay display = waveform::PlanDisplay(wave, n);
  float* samples = wave.thedata.GetData();
  float* shown = waveform::PlannedDisplay(wave, display);
  const auto step = static_cast<std::size_t>(display.dispstep);
  const auto length = static_cast<std::size_t>(display.displaylen);
  // A long file in a few pieces at once, each read block by block from
  // where the file stood: the conversion writes four bytes a sample, more
  // than one core's share of the memory's speed.
  const ULONGLONG origin = file.GetPosition();
  const std::vector<PieceRead> pieces =
      SG::SplitWorkInOrder<PieceRead>(n, [&](std::size_t begin, std::size_t end) {
        std::uint8_t block[2 * kBlockSamples];
        PieceRead read;
        try {
          for (std::size_t done = begin; done < end;) {
            const std::size_t take = std::min(end - done, kBlockSamples);
            const UINT bytes = static_cast<UINT>(2 * take);
            read.complete = file.ReadAt(origin + 2 * ULONGLONG{done}, block, bytes) == bytes;
            if (!read.complete) break;
            ConvertBlock(block, take, samples + done, step == 1 ? shown + done : nullptr, read.low,
                         read.high);
            if (step != 1) waveform::PickDisplay(samples, shown, done, done + take, step, length);
            done += take;
          }
        } catch (...) {
          read.error = std::current_exception();
          read.complete = false;
        }
        return read;
      });
  // The failure met first in the file is the one raised.
  PieceRead whole;
  for (const PieceRead& piece : pieces) {
    whole.low = std::min(whole.low, piece.low);
    whole.high = std::max(whole.high, piece.high);
    whole.complete = whole.complete && piece.complete;
    if (piece.error && whole.error)
      Discard(piece.error);
    else if (piece.error)
      whole.error = piece.error;
  }
  if (whole.error) std::rethrow_exception(whole.error);
  if (!whole.complete)
    return Failed(wave, WaveFileStatus::Failure(WaveFileMessage::kCannotReadFile, 0,
                                                "the file became shorter while it was read"));
  files::CompleteReadRecord(wave, path, title, std::move(display),
                            static_cast<float>(whole.high) * kScale,
                            static_cast<float>(whole.low) * kScale);
  return WaveFileStatus();
}

}  // namespace

namespace files {

WaveFileStatus ReadBinWaveFile(CFile& file, const CString& path, const CString& title,
                               CWaveData& wave) {
  try {
    return ReadSamples(file, path, title, wave);
  } catch (CException* e) {
    return Failed(
        wave, WaveFileStatus::Failure(WaveFileMessage::kCannotReadFile, 0, TakeExceptionText(e)));
  } catch (const std::bad_alloc&) {
    return Failed(wave, WaveFileStatus::Failure(kMsgBinReadFailed));
  }
}

WaveFileStatus ReadBinWaveFile(const CString& path, const CString& title, CWaveData& wave) {
  CFile file;
  WaveFileStatus status;
  if (!OpenForReading(file, path, status)) return Failed(wave, status);
  return ReadBinWaveFile(file, path, title, wave);
}

}  // namespace files
