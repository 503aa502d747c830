#include "waveform/files/BinWaveReader.h"

#include "containers/SgSplitWork.h"
#include "controls/VectorClones.h"
#include "waveform/files/FileErrorText.h"
#include "waveform/files/ReadRecord.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <exception>
#include <mutex>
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

SG_VECTOR_CLONES void ConvertBlock(const std::uint8_t* bytes, std::size_t count, float* out,
                                   int& low, int& high) {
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

// What the pieces of a read found, gathered as each finishes: the first
// failure is raised again on the reading thread.
class PieceResults {
 public:
  void Finish(int low, int high, bool complete, std::exception_ptr error) {
    std::lock_guard lock(mutex_);
    low_ = std::min(low_, low);
    high_ = std::max(high_, high);
    complete_ = complete_ && complete;
    if (!error_)
      error_ = std::move(error);
    else if (error)
      Discard(error);
  }
  int low() const { return low_; }
  int high() const { return high_; }
  bool complete() const { return complete_; }
  // Raises on this thread what a piece's read raised.
  void RethrowError() const {
    if (error_) std::rethrow_exception(error_);
  }

 private:
  std::mutex mutex_;
  int low_ = 32767, high_ = -32768;
  bool complete_ = true;
  std::exception_ptr error_;
};

WaveFileStatus ReadSamples(CFile& file, const CString& path, const CString& title,
                           CWaveData& wave) {
  const unsigned long long count = file.GetLength() / 2;
  if (count < kBinMinSamples || count > kBinMaxSamples)
    return Failed(wave, WaveFileStatus::Failure(WaveFileMessage::kBinReadFailed));
  const auto n = static_cast<unsigned int>(count);
  wave.thedata.SetSize(n, TRUE);
  WaveDisplay display = PlanDisplay(wave, n);
  float* samples = wave.thedata.GetData();
  float* shown = PlannedDisplay(wave, display);
  const auto step = static_cast<std::size_t>(display.dispstep);
  const auto length = static_cast<std::size_t>(display.displaylen);
  // A long file in a few pieces at once, each read block by block from
  // where the file stood: the conversion writes four bytes a sample, more
  // than one core's share of the memory's speed.
  const ULONGLONG origin = file.GetPosition();
  PieceResults results;
  SG::SplitWork(n, [&](std::size_t begin, std::size_t end) {
    std::uint8_t block[2 * kBlockSamples];
    int low = 32767, high = -32768;
    bool complete = true;
    std::exception_ptr error;
    try {
      for (std::size_t done = begin; done < end;) {
        const std::size_t take = std::min(end - done, kBlockSamples);
        const UINT bytes = static_cast<UINT>(2 * take);
        complete = file.ReadAt(origin + 2 * ULONGLONG{done}, block, bytes) == bytes;
        if (!complete) break;
        ConvertBlock(block, take, samples + done, low, high);
        PickDisplay(samples, shown, done, done + take, step, length);
        done += take;
      }
    } catch (...) {
      error = std::current_exception();
      complete = false;
    }
    results.Finish(low, high, complete, std::move(error));
  });
  results.RethrowError();
  if (!results.complete())
    return Failed(wave, WaveFileStatus::Failure(WaveFileMessage::kCannotReadFile, 0,
                                                "the file became shorter while it was read"));
  CompleteReadRecord(wave, path, title, std::move(display),
                     static_cast<float>(results.high()) * kScale,
                     static_cast<float>(results.low()) * kScale);
  return WaveFileStatus();
}

}  // namespace

WaveFileStatus ReadBinWaveFile(CFile& file, const CString& path, const CString& title,
                               CWaveData& wave) {
  try {
    return ReadSamples(file, path, title, wave);
  } catch (CException* e) {
    return Failed(
        wave, WaveFileStatus::Failure(WaveFileMessage::kCannotReadFile, 0, TakeExceptionText(e)));
  } catch (const std::bad_alloc&) {
    return Failed(wave, WaveFileStatus::Failure(WaveFileMessage::kBinReadFailed));
  }
}

WaveFileStatus ReadBinWaveFile(const CString& path, const CString& title, CWaveData& wave) {
  CFile file;
  WaveFileStatus status;
  if (!OpenForReading(file, path, status)) return Failed(wave, status);
  return ReadBinWaveFile(file, path, title, wave);
}
