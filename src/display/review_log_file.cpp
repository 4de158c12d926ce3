#include "display/review_log_file.h"

#include <windows.h>

#include <algorithm>


#include "core/review/review_log.h"
#include "forms/errors.h"
#include "forms/handles.h"
#include "forms/string_table.h"
#include "resources/resource_ids.h"
#include "settings/file_read.h"
#include "settings/program_dir.h"
#include "settings/word_file.h"

namespace display {
namespace {

[[noreturn]] void Fail(UINT pattern, const std::wstring& path) {
  throw forms::Error(forms::FormatMessageWithPath(forms::LoadText(pattern), path));
}

bool MoveTo(HANDLE file, std::uint64_t offset) {
  LARGE_INTEGER at;
  at.QuadPart = static_cast<LONGLONG>(offset);
  return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) != 0;
}

}  // namespace

std::wstring ReviewLogPath() { return settings::ProgramDir() + L"reviews.csv"; }

void ReviewLogFile::Read(core::review::LogReader& reader, core::review::LogSink& sink) {
  read_ = true;
  appendedAt_.clear();
  stamp_.reset();
  if (settings::FileExists(path_)) {
    // Others may go on reading and writing it meanwhile.
    forms::UniqueFile file(CreateFileW(settings::LongPath(path_).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) Fail(IDS_OPEN_ERROR, path_);
    // A piece at a time: under Wine every new page of memory costs about as
    // much as reading 16 KB, and a heavy learner's log is megabytes. A line
    // longer than a piece makes it longer.
    std::string piece(64 * 1024, '\0');
    std::size_t held = 0;
    for (bool last = false; !last;) {
      if (held == piece.size()) piece.resize(piece.size() * 2);
      DWORD got = 0;
      if (!ReadFile(file.Get(), piece.data() + held, static_cast<DWORD>(piece.size() - held), &got, nullptr)) {
        Fail(IDS_OPEN_ERROR, path_);
      }
      held += got;
      last = got == 0;
      // The line not yet whole to the front, for the next piece to go on.
      const std::size_t used = reader.Read(std::string_view(piece.data(), held), last, sink);
      held -= used;
      std::copy(piece.begin() + static_cast<std::ptrdiff_t>(used), piece.begin() + static_cast<std::ptrdiff_t>(used + held),
                piece.begin());
    }
  } else {
    reader.Read({}, true, sink);
  }
  stamp_ = settings::StampOf(path_);
}

bool ReviewLogFile::Changed() const { return !read_ || settings::StampOf(path_) != stamp_; }

void ReviewLogFile::Append(std::string_view line) {
  // Another program changed the file: what this one appended before may
  // have lines after it now, and is not cut any more.
  if (Changed()) appendedAt_.clear();
  const bool existed = settings::FileExists(path_);
  std::uint64_t size = 0;
  {
    // Read too, for the last byte; no one else writes while the line goes in.
    forms::UniqueFile file(CreateFileW(settings::LongPath(path_).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                       nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) Fail(existed ? IDS_OPEN_ERROR : IDS_CREATE_ERROR, path_);
    const std::int64_t length = settings::FileSize(file.Get());
    if (length < 0) Fail(IDS_OPEN_ERROR, path_);
    size = static_cast<std::uint64_t>(length);
    std::string bytes;
    if (size == 0) {
      bytes.append(core::review::kReviewLogHeader).append("\r\n");
    } else {
      char last = 0;
      DWORD got = 0;
      if (!MoveTo(file.Get(), size - 1) || !ReadFile(file.Get(), &last, 1, &got, nullptr) || got != 1) {
        Fail(IDS_OPEN_ERROR, path_);
      }
      // A torn line stays a line of its own.
      if (last != '\n') bytes.append("\r\n");
    }
    bytes.append(line);
    DWORD written = 0;
    if (!MoveTo(file.Get(), size) ||
        !WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size()) {
      // Nothing of a line half written stays.
      MoveTo(file.Get(), size);
      SetEndOfFile(file.Get());
      throw forms::Error(forms::LoadText(IDS_STREAM_WRITE_ERROR));
    }
  }
  appendedAt_.push_back(size);
  read_ = true;
  stamp_ = settings::StampOf(path_);
}

bool ReviewLogFile::CutLast() {
  if (appendedAt_.empty() || Changed()) return false;
  {
    forms::UniqueFile file(CreateFileW(settings::LongPath(path_).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) Fail(IDS_OPEN_ERROR, path_);
    if (!MoveTo(file.Get(), appendedAt_.back()) || !SetEndOfFile(file.Get())) {
      throw forms::Error(forms::LoadText(IDS_STREAM_WRITE_ERROR));
    }
  }
  appendedAt_.pop_back();
  stamp_ = settings::StampOf(path_);
  return true;
}

}  // namespace display
