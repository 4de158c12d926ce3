// The data files beside the program as the features hold them: a table
// found damaged in use is marked, not made anew in its place, so that a
// reader on another thread that holds its bytes at that moment (the pad's
// references being made) reads on over the file's own bytes.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <string_view>
#include <utility>

#include "core/data_file.h"
#include "core/stroke_data.h"
#include "kanji/data_file_beside.h"
#include "kanji/stroke_data_file.h"
#include "test_files.h"

namespace {

// A table in strokes.dat's frame whose reader holds the bytes, as a reader
// does while it walks a record.
class HeldTable : public core::DataFile {
 public:
  HeldTable() = default;
  explicit HeldTable(core::FileBytes bytes) : DataFile(std::move(bytes), core::strokedat::kFormat) { Settle(true); }
  std::string_view Held() const { return Bytes(); }
};

// The build leaves strokes.dat beside the program, one folder up.
const wchar_t kStrokesFile[] = L"..\\strokes.dat";

TEST(DataFileBesideTest, ATableMarkedDamagedKeepsTheBytesAReaderHolds) {
  // Mapped first: its bytes, let go, are unmapped at once.
  const struct {
    const char* label;
    display::DataRead how;
  } reads[] = {{"mapped", display::DataRead::kMap}, {"read whole", display::DataRead::kCopy}};
  for (const auto& read : reads) {
    SCOPED_TRACE(read.label);
    display::DataFileBeside<HeldTable> data(display::kStrokeDataFile, display::kMaxStrokeDataBytes, read.how,
                                            testing_files::BesideProgram(kStrokesFile));
    const HeldTable& table = data.Get();
    ASSERT_EQ(table.State(), core::KanjiDataState::kOk);
    const std::string_view held = table.Held();
    const std::string bytes(held);
    data.MarkDamaged();
    EXPECT_EQ(&data.Get(), &table) << "the same table, marked";
    EXPECT_EQ(table.State(), core::KanjiDataState::kDamaged);
    EXPECT_TRUE(std::string(held) == bytes) << "the bytes a reader holds are still the file's";
  }
  // Marked before it is read: damaged, the file never read.
  display::DataFileBeside<HeldTable> unread(display::kStrokeDataFile, display::kMaxStrokeDataBytes,
                                            display::DataRead::kCopy, testing_files::BesideProgram(kStrokesFile));
  unread.MarkDamaged();
  EXPECT_EQ(unread.Get().State(), core::KanjiDataState::kDamaged);
  EXPECT_TRUE(unread.Get().Held().empty());
}

}  // namespace
