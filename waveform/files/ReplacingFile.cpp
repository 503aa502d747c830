/*
 * Writes a file under a temporary name and renames it over the target. Open picks an unused name
 * beside the target, creates it and sizes the block. Room, Advance and Append fill the block, and
 * Drain writes it out. Commit flushes, closes, copies the earlier file's permissions and renames.
 * Open must succeed before any writing, and Commit comes last. The destructor aborts and deletes
 * the temporary file unless Commit succeeded.
 */
#include "waveform/files/ReplacingFile.h"

#include "waveform/files/FileErrorText.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

namespace {

WaveFileStatus WriteFailure(CString detail) {
  return WaveFileStatus::Failure(WaveFileMessage::kCannotWriteFile, 0, std::move(detail));
}

}  // namespace

// The native path is used both to build the temporary name and as the rename's destination.
ReplacingFile::ReplacingFile(const CString& target) : m_target(AfxNativePath(target)) {}

ReplacingFile::~ReplacingFile() {
  // An empty temporary name means Open failed or never ran, so there is nothing to remove.
  if (m_committed || m_temporary.IsEmpty()) return;
  m_file.Abort();
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing.
  std::filesystem::remove(m_temporary.str(), ec);
}

bool ReplacingFile::Open(WaveFileStatus& status) {
  // A name of the target's folder that nothing else uses.
  std::random_device random;
  CFileStatus existing;
  do {
    // Two random 32-bit values give a sixteen-hex-digit suffix; the loop retries while a file of
    // that name exists.
    m_temporary.Format("%s.~%08x%08x", m_target.GetString(), random(), random());
  } while (CFile::GetStatus(m_temporary, existing));
  CFileException error;
  if (!m_file.Open(m_temporary, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary, &error)) {
    // Cleared so the destructor does not try to remove a file that was never created.
    m_temporary.Empty();
    // The message names the file the user chose, not the temporary one.
    error.m_strFileName = m_target;
    char text[512] = {};
    error.GetErrorMessage(text, sizeof text);
    status = WriteFailure(CString(text));
    return false;
  }
  m_block.resize(kBlock);
  return true;
}

WaveFileStatus ReplacingFile::Failure(CException* error) const {
  // Said of the file the user named: the temporary name it was written
  // under means nothing to the user.
  if (auto* file = dynamic_cast<CFileException*>(error)) file->m_strFileName = m_target;
  return WriteFailure(files::TakeExceptionText(error));
}

void ReplacingFile::Append(const char* text, std::size_t n) {
  std::memcpy(Room(n), text, n);
  Advance(n);
}

void ReplacingFile::Drain(std::size_t room) {
  if (m_used) m_file.Write(m_block.data(), static_cast<UINT>(m_used));
  m_used = 0;
  // Growing the block lets Room serve a request larger than kBlock in one piece.
  if (room > m_block.size()) m_block.resize(room);
}

bool ReplacingFile::Commit(WaveFileStatus& status) {
  try {
    Drain(0);
    m_file.Close();
  } catch (CException* e) {
    status = Failure(e);
    return false;
  }
  std::error_code ec;
  // The replacement keeps the permissions the earlier file had.
  const auto earlier = std::filesystem::status(m_target.str(), ec);
  // Only an existing regular file lends its permissions; with no target, ec is set and the new
  // file keeps its defaults.
  if (!ec && std::filesystem::is_regular_file(earlier))
    std::filesystem::permissions(m_temporary.str(), earlier.permissions(), ec);
  std::filesystem::rename(m_temporary.str(), m_target.str(), ec);
  if (ec) {
    status = WriteFailure(m_target + ": " + CString(ec.message()));
    return false;
  }
  // From here on the destructor leaves the file in place.
  m_committed = true;
  return true;
}
