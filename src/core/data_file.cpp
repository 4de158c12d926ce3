#include "core/data_file.h"

#include <utility>

#include "core/data_bytes.h"

namespace core {

void FileBytes::Clear() {
  owned_.clear();
  owned_.shrink_to_fit();
  keeper_.reset();
}

std::optional<DataLayout> ReadDataLayout(std::string_view bytes, const DataFormat& format) {
  const std::size_t headerSize = format.HeaderSize();
  if (bytes.size() < headerSize || bytes.substr(0, format.magic.size()) != format.magic) return std::nullopt;
  std::uint32_t stored[5] = {};
  for (std::size_t i = 0; i < (format.withPool ? 5u : 4u); ++i) ReadU32(bytes, format.magic.size() + 4 * i, stored[i]);
  if (stored[0] != format.version) return std::nullopt;
  // Four u32 sizes and a count times a small entry size cannot overflow 64 bits.
  const std::uint64_t indexSize = std::uint64_t{stored[1]} * format.indexEntrySize;
  if (headerSize + std::uint64_t{stored[2]} + indexSize + stored[3] + stored[4] != bytes.size()) {
    return std::nullopt;
  }
  DataLayout layout;
  layout.entryCount = stored[1];
  layout.attributionSize = stored[2];
  layout.indexOffset = headerSize + layout.attributionSize;
  layout.recordsOffset = layout.indexOffset + static_cast<std::size_t>(indexSize);
  layout.recordsSize = stored[3];
  layout.poolOffset = layout.recordsOffset + layout.recordsSize;
  layout.poolSize = stored[4];
  return layout;
}

DataFile::DataFile(FileBytes bytes, const DataFormat& format)
    : bytes_(std::move(bytes)), indexEntrySize_(format.indexEntrySize) {
  const std::optional<DataLayout> layout = ReadDataLayout(bytes_.View(), format);
  if (layout && DecodeStrictUtf8(bytes_.View().substr(format.HeaderSize(), layout->attributionSize), nullptr)) {
    layout_ = *layout;
    state_ = KanjiDataState::kOk;
  } else {
    state_ = KanjiDataState::kDamaged;
  }
}

void DataFile::Settle(bool sound) {
  if (state_ == KanjiDataState::kOk && sound) return;
  state_ = KanjiDataState::kDamaged;
  layout_ = {};
  // A damaged file answers nothing, so it need not hold its bytes.
  bytes_.Clear();
}

DataFile::DataFile(DataFile&& other) noexcept { *this = std::move(other); }

DataFile& DataFile::operator=(DataFile&& other) noexcept {
  if (this == &other) return *this;
  bytes_ = std::move(other.bytes_);
  other.bytes_.Clear();
  state_ = std::exchange(other.state_, KanjiDataState::kMissing);
  damaged_.store(other.damaged_.exchange(false, std::memory_order_acq_rel), std::memory_order_release);
  layout_ = std::exchange(other.layout_, {});
  indexEntrySize_ = other.indexEntrySize_;
  return *this;
}

std::u16string DataFile::Attribution() const {
  if (!Ok()) return {};
  return CheckedUtf8ToUtf16(Bytes().substr(layout_.indexOffset - layout_.attributionSize, layout_.attributionSize));
}

std::uint32_t DataFile::IndexField(std::size_t index, std::size_t field) const {
  std::uint32_t value = 0;
  if (index >= layout_.entryCount) return 0;
  ReadU32(Bytes(), layout_.indexOffset + index * indexEntrySize_ + 4 * field, value);
  return value;
}

bool DataFile::PoolIsUtf8Strings() const {
  // A NUL last means every string in the pool ends inside it; valid UTF-8
  // throughout means every string that starts where an offset may point (at
  // the pool's start or after a NUL) is valid on its own, since no sequence
  // can run across a NUL.
  const std::string_view pool = Pool();
  return pool.empty() || (pool.back() == '\0' && DecodeStrictUtf8(pool, nullptr));
}

bool DataFile::PoolStringStart(std::uint32_t offset) const {
  const std::string_view pool = Pool();
  return offset < pool.size() && (offset == 0 || pool[offset - 1] == '\0');
}

std::string_view DataFile::PoolString(std::uint32_t offset) const {
  const std::string_view pool = Pool();
  if (offset >= pool.size()) return {};
  const std::string_view rest = pool.substr(offset);
  return rest.substr(0, rest.find('\0'));
}

}  // namespace core
