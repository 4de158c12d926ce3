#include "forms/private_font.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "core/font_file_check.h"
#include "forms/font_families.h"
#include "forms/handles.h"

namespace forms {
namespace {

// Reads up to `size` bytes from where the file stands.
std::string ReadSome(HANDLE file, std::size_t size) {
  std::string bytes(size, '\0');
  DWORD read = 0;
  if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) read = 0;
  bytes.resize(read);
  return bytes;
}

// Whether the file is built as a font is: only such a file is handed to the
// system's loader (see core/font_file_check.h).
bool LooksLikeAFont(const std::wstring& path) {
  UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size{};
  if (!file || !GetFileSizeEx(file.Get(), &size)) return false;
  std::string directory = ReadSome(file.Get(), core::kSfntHeaderSize);
  const std::size_t end = core::SfntDirectoryEnd(directory);
  if (end == 0) return false;
  directory += ReadSome(file.Get(), end - directory.size());
  return core::SfntTablesFit(directory, static_cast<std::uint64_t>(size.QuadPart));
}

}  // namespace

bool FaceAvailable(std::wstring_view face) {
  LOGFONTW wanted{};
  if (face.empty() || face.size() >= std::size(wanted.lfFaceName)) return false;
  face.copy(wanted.lfFaceName, face.size());
  wanted.lfCharSet = DEFAULT_CHARSET;
  UniqueDc dc(CreateCompatibleDC(nullptr));
  bool found = false;
  EnumerateFontFamilies(dc.Get(), wanted, [&](const LOGFONTW& logFont, const TEXTMETRICW&, DWORD) {
    // A face name is asked for, but a font mapper may still offer what it
    // would put in its place: only the face itself counts.
    const std::wstring name(logFont.lfFaceName);
    found = CompareStringOrdinal(name.c_str(), static_cast<int>(name.size()), face.data(),
                                 static_cast<int>(face.size()), TRUE) == CSTR_EQUAL;
    return !found;
  });
  return found;
}

PrivateFontFile::PrivateFontFile(std::wstring path) : path_(std::move(path)) {
  if (LooksLikeAFont(path_)) fontCount_ = std::max(AddFontResourceExW(path_.c_str(), FR_PRIVATE, nullptr), 0);
}

PrivateFontFile::~PrivateFontFile() { Release(); }

PrivateFontFile::PrivateFontFile(PrivateFontFile&& other) noexcept
    : path_(std::move(other.path_)), fontCount_(std::exchange(other.fontCount_, 0)) {}

PrivateFontFile& PrivateFontFile::operator=(PrivateFontFile&& other) noexcept {
  if (this != &other) {
    Release();
    path_ = std::move(other.path_);
    fontCount_ = std::exchange(other.fontCount_, 0);
  }
  return *this;
}

void PrivateFontFile::Release() {
  // Removed with the flags it was added with, or Windows keeps it.
  if (fontCount_ > 0) RemoveFontResourceExW(path_.c_str(), FR_PRIVATE, nullptr);
  fontCount_ = 0;
}

}  // namespace forms
