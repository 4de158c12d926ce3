// Handle owners give back what they took.
#include <gtest/gtest.h>

#include "forms/handles.h"

namespace {

TEST(ScopedSelectTest, PutsBackTheObjectItReplaced) {
  forms::UniqueDc dc(CreateCompatibleDC(nullptr));
  ASSERT_TRUE(dc);
  const HGDIOBJ original = GetCurrentObject(dc.Get(), OBJ_FONT);
  forms::UniqueFont font(CreateFontW(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial"));
  {
    forms::ScopedSelect select(dc.Get(), font.Get());
    EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_FONT), font.Get());
  }
  EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_FONT), original);
}

TEST(UniqueHandleTest, MovingHandsOverOwnership) {
  forms::UniqueBrush a(CreateSolidBrush(RGB(1, 2, 3)));
  const HBRUSH raw = a.Get();
  forms::UniqueBrush b(std::move(a));
  EXPECT_FALSE(a);
  EXPECT_EQ(b.Get(), raw);
  b.Reset();
  // A deleted brush is no GDI object any more.
  EXPECT_EQ(GetObjectType(raw), 0u);
}

}  // namespace
