#pragma once
// What set.ini says the display window looks like: read in one place for
// the start-up, every show and the settings dialog.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "settings/file_stamp.h"
#include "settings/settings_file.h"

namespace settings {

struct Appearance {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t backColor = 0;
  std::int32_t foreColor = 0;
  std::wstring fontName;
};

Appearance ReadAppearance(const SettingsFile& ini);

// The look as set.ini held it at the last read, kept for as long as the
// file stays as it was then (the same time of its last write, the same
// size): a show reads the file again only when something changed it, the
// user's editor, the settings dialog or another write of this program. An
// edit that keeps the size within one tick of the file system's clock after
// the last write (two seconds on FAT) goes unseen until the file changes
// again.
class StoredLook {
 public:
  Appearance Read();
  // Stores this size and place in the file (on hiding), then hands the
  // same accessor to `more` for the keys written with them. When nothing
  // else had changed the file since the last read, what a read would give
  // after it is known without one; a write that fails part way leaves the
  // file to be read again.
  void WriteGeometry(std::int32_t width, std::int32_t height, std::int32_t left, std::int32_t top,
                     const std::function<void(SettingsFile&)>& more);

 private:
  std::optional<FileStamp> stamp_;
  Appearance look_;
  bool read_ = false;  // look_ is the file's, not the defaults of a file that could not be read
};

}  // namespace settings
