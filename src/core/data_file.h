// The frame every data file beside the program shares (kanjidic.dat,
// strokes.dat, dictionary.dat): the bytes, held or viewed where they lie;
// the common header and where the sections lie; and the rule that a file
// found damaged holds nothing and answers nothing. A table of one file is
// its format on top of this.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// What the program has of a data file. Missing is the caller's to say (no
// file beside the program, or it cannot be read); the file itself is
// damaged or ok.
enum class KanjiDataState { kMissing, kDamaged, kOk };
using DataState = KanjiDataState;

// Something that keeps bytes alive where they lie (a view of a mapped file),
// for as long as it lives.
class BytesKeeper {
 public:
  virtual ~BytesKeeper() = default;
  virtual std::string_view Bytes() const = 0;
};

// A data file's bytes: a string of its own (read whole), or a view over
// bytes another object keeps (mapped), so a large file is read where it
// lies and shares its pages with every process that maps it.
class FileBytes {
 public:
  FileBytes() = default;
  explicit FileBytes(std::string owned) : owned_(std::move(owned)) {}
  explicit FileBytes(std::unique_ptr<BytesKeeper> keeper) : keeper_(std::move(keeper)) {}

  std::string_view View() const { return keeper_ ? keeper_->Bytes() : std::string_view(owned_); }
  void Clear();

 private:
  std::string owned_;
  std::unique_ptr<BytesKeeper> keeper_;
};

// How one file begins. Every file: an 8-byte magic, then u32 version,
// entry count, attribution size, records size and, for a file with a pool
// of strings, its size. The attribution follows the header, then the index
// (`indexEntrySize` bytes an entry), the records and the pool, with no gap,
// and the file ends where the last of them does. Numbers are little-endian
// and need no alignment.
struct DataFormat {
  std::string_view magic;
  std::uint32_t version = 0;
  bool withPool = false;
  std::size_t indexEntrySize = 8;

  constexpr std::size_t HeaderSize() const { return magic.size() + (withPool ? 20 : 16); }
};

// Where the sections of a data file lie.
struct DataLayout {
  std::size_t entryCount = 0;
  std::size_t attributionSize = 0;
  std::size_t indexOffset = 0;
  std::size_t recordsOffset = 0;
  std::size_t recordsSize = 0;
  std::size_t poolOffset = 0;  // where the file ends when it has no pool
  std::size_t poolSize = 0;
};

// The layout when the bytes start with the format's magic and version and
// the sections' sizes add up to the bytes' size (reckoned in 64 bits,
// whatever the header says); nothing otherwise.
std::optional<DataLayout> ReadDataLayout(std::string_view bytes, const DataFormat& format);

// The part every table shares. A table made from bytes reads the header
// here, then checks its own sections whole and says how that went
// (Settle); a damaged file lets its bytes go, so it holds nothing and
// answers nothing. Moving a table leaves the one moved from missing.
class DataFile {
 public:
  KanjiDataState State() const {
    return damaged_.load(std::memory_order_acquire) ? KanjiDataState::kDamaged : state_;
  }
  bool Ok() const { return State() == KanjiDataState::kOk; }

  // Found damaged in use, by a reader that asks more of the file than its
  // checks did (a character whose strokes would not fit a play): from now
  // on the table is damaged and answers nothing, as a damaged file does.
  // It is marked, not replaced, and keeps its bytes until it goes: a reader
  // on another thread (the pad's references being made) may be reading
  // them now, and finds nothing from its next question on. Any thread may
  // mark it.
  void MarkDamaged() { damaged_.store(true, std::memory_order_release); }

  // The source and licence text carried in the file. Empty unless kOk.
  std::u16string Attribution() const;

  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;
  DataFile(DataFile&& other) noexcept;
  DataFile& operator=(DataFile&& other) noexcept;

 protected:
  // No file: kMissing.
  DataFile() = default;
  // Reads the header; the table is provisionally ok when it is sound, and
  // must Settle before it is used.
  DataFile(FileBytes bytes, const DataFormat& format);
  ~DataFile() = default;

  // The table's own checks passed (`sound`) or not; damaged unless the
  // header was sound too.
  void Settle(bool sound);

  std::string_view Bytes() const { return bytes_.View(); }
  const DataLayout& Layout() const { return layout_; }
  std::string_view Records() const { return Bytes().substr(layout_.recordsOffset, layout_.recordsSize); }
  std::string_view Pool() const { return Bytes().substr(layout_.poolOffset, layout_.poolSize); }
  // The u32 `field` (0, 1, ...) of index entry `index`: 0 when outside.
  std::uint32_t IndexField(std::size_t index, std::size_t field) const;
  // The pool checked whole: empty, or valid UTF-8 ending in a NUL, so that
  // every string that starts at an offset PoolStringStart allows ends inside it.
  bool PoolIsUtf8Strings() const;
  // Whether `offset` is where a string of the pool starts.
  bool PoolStringStart(std::uint32_t offset) const;
  // The NUL-terminated string at `offset` of the pool (empty outside it).
  std::string_view PoolString(std::uint32_t offset) const;

 private:
  FileBytes bytes_;
  // What the file was found to be when the table was made; never changed
  // after, so threads read it freely.
  KanjiDataState state_ = KanjiDataState::kMissing;
  std::atomic<bool> damaged_{false};  // MarkDamaged
  DataLayout layout_;
  std::size_t indexEntrySize_ = 8;
};

}  // namespace core
