// The display's characters are as tall as its client area.
#include <gtest/gtest.h>

#include <string>

#include "core/face_name.h"
#include "core/font_size.h"

namespace {

// A point is 1/72 inch, so the height is multiplied by 72/96. The ties show the rounding: 102
// gives 76.5 and goes down to 76, 98 gives 73.5 and goes up to 74.
TEST(FontSizeTest, PointsAreThreeQuartersOfTheHeightAt96DpiRoundedHalfToEven) {
  struct Case {
    int clientHeight;
    int points;
  };
  const Case cases[] = {{100, 75}, {101, 76}, {102, 76}, {98, 74}, {6, 4}, {10, 8},
                        {3, 2},   {1, 1},    {0, 0},    {2, 2},   {4, 3}, {1080, 810}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clientHeight);
    EXPECT_EQ(core::FontPointsForClientHeight(c.clientHeight, 96), c.points);
  }
}

TEST(FontSizeTest, CharacterHeightFollowsTheClientHeightAtEveryDensity) {
  struct Case {
    int clientHeight;
    int dpi;
    int characterHeight;
  };
  // Points are whole numbers, so the way back can miss by a pixel: 102 at 96 dpi is 76 points,
  // which is 101.33 pixels and gives 101; 155 at 144 dpi is 78 points and gives 156.
  const Case cases[] = {
      {100, 96, 100}, {102, 96, 101}, {98, 96, 99},   // one pixel off where .5 rounds twice
      {100, 120, 100}, {100, 144, 100}, {154, 144, 154}, {200, 192, 200},
      {155, 144, 156}, {100, 192, 101},  // 77.5 and 37.5 points round up to even
      {1, 96, 1},     {0, 96, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.clientHeight) + " at " + std::to_string(c.dpi));
    const int points = core::FontPointsForClientHeight(c.clientHeight, c.dpi);
    EXPECT_EQ(core::CharacterHeightForPoints(points, c.dpi), c.characterHeight);
  }
}

TEST(FaceNameTest, LongNamesAreCutWithoutSplittingACharacter) {
  // Thirty-one UTF-16 units is the longest name kept whole; a unit more is cut off.
  const std::u16string exact(31, u'字');
  EXPECT_EQ(core::TruncateFaceName(exact), exact);
  EXPECT_EQ(core::TruncateFaceName(exact + u"x"), exact);
  EXPECT_EQ(core::TruncateFaceName(u"HGS教科書体"), u"HGS教科書体");
  // A surrogate pair across the limit is dropped whole.
  const std::u16string pairAtEnd = std::u16string(30, u'a') + u"\U00020BB7";
  EXPECT_EQ(core::TruncateFaceName(pairAtEnd), std::u16string(30, u'a'));
  // Here the pair takes units 30 and 31 and just fits, so the cut falls after it.
  const std::u16string pairInside = std::u16string(29, u'a') + u"\U00020BB7" + u"b";
  EXPECT_EQ(core::TruncateFaceName(pairInside), std::u16string(29, u'a') + u"\U00020BB7");
}

}  // namespace
