/*
 * Draws characters from the reference strokes themselves, so the right answer for each drawing is
 * known, and checks where the recogniser ranks it. Full() loads the tables and builds one
 * recogniser that the fixture's tests share read-only. Data flows from Draw(), which looks up a
 * character's paths and renders them in a given hand, through helpers that join, split, reorder or
 * move strokes, into Recognise(), whose list RankOf() and ExpectSound() judge. Fixture tests are
 * skipped when the stroke table is not usable, while the kanji facts are optional. The last test
 * compares the results with a plain search over the same tables.
 */
#include "core/handwriting_recogniser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "native/data_file_bytes.h"
#include "native/hand_drawings.h"
#include "oracles/naive_recogniser.h"

namespace {

using core::HandwritingRecogniser;
using core::InkPoint;
using core::InkStroke;
using core::KanjiDataState;
using core::StrokeTable;
using handdrawn::Hand;
using Drawing = std::vector<InkStroke>;

// The whole of strokes.dat and kanjidic.dat as the build leaves them (the
// facts only when the machine has KANJIDIC2); made once, the recogniser too.
struct Data {
  StrokeTable strokes;
  // Null when the file could not be read. A file that was read but is unusable leaves a table here
  // whose State() is not kOk, which is why Facts() tests both.
  std::unique_ptr<core::KanjiTable> facts;
  // Declared after the tables it is built from, so it is destroyed before them.
  std::unique_ptr<HandwritingRecogniser> recogniser;
};

// The function-local static is filled on the first call and lives for the rest of the run, so the
// cost of loading is paid once however many tests ask.
const Data& Full() {
  static const Data data = [] {
    Data d;
    // An unreadable file leaves the default-constructed table in place; SetUp() later sees its
    // state and skips the test instead of failing it.
    if (std::optional<std::string> bytes = testdata::ReadFile(MIHARUKA_STROKES_FULL)) d.strokes = StrokeTable(std::move(*bytes));
    if (std::optional<std::string> bytes = testdata::ReadFile(MIHARUKA_KANJI_FULL)) {
      d.facts = std::make_unique<core::KanjiTable>(std::move(*bytes));
    }
    // Built even when a file is missing: facts.get() is then a null pointer, and recogniser() can
    // dereference the result without a test.
    d.recogniser = std::make_unique<HandwritingRecogniser>(d.strokes, d.facts.get());
    return d;
  }();
  return data;
}

// Folds "no file" and "file not usable" into one null pointer, so a caller needs a single test
// before it looks up a kanji.
const core::KanjiTable* Facts() {
  return Full().facts && Full().facts->State() == KanjiDataState::kOk ? Full().facts.get() : nullptr;
}

// The lead byte holds the topmost bits and each following byte six more. 木 is U+6728: 0x6728 >> 12
// is 6, giving E6; the middle six bits are 0x1C, giving 9C; the low six are 0x28, giving A8.
std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// Comparing two of these strings compares candidates and their order at once, since UTF-8 keeps
// character boundaries unambiguous, and a failure prints readable characters.
std::string Text(const std::vector<char32_t>& candidates) {
  std::string out;
  for (char32_t c : candidates) out += Utf8(c);
  return out;
}

// 1 for the first candidate; 0 when it is not among them.
std::size_t RankOf(char32_t wanted, const std::vector<char32_t>& candidates) {
  const auto at = std::find(candidates.begin(), candidates.end(), wanted);
  // The offset is raised by one to keep 0 free for "absent". Callers must therefore test rank >= 1
  // as well as the upper limit, or a missing character would pass as a good rank.
  return at == candidates.end() ? 0 : static_cast<std::size_t>(at - candidates.begin()) + 1;
}

Drawing Draw(char32_t character, Hand hand, std::uint32_t seed = 1) {
  const std::optional<std::vector<core::StrokePath>> paths = Full().strokes.Find(character);
  if (!paths) {
    // ASSERT macros need a function returning void, so a missing character is recorded as a
    // failure here and the test goes on with an empty drawing.
    ADD_FAILURE() << "strokes.dat has no " << Utf8(character);
    return {};
  }
  return handdrawn::Draw(*paths, hand, seed);
}

// Strokes `first` and `first + 1` written without lifting the pen.
Drawing JoinStrokes(Drawing drawing, std::size_t first) {
  drawing[first].insert(drawing[first].end(), drawing[first + 1].begin(), drawing[first + 1].end());
  // Only now may the second stroke go, as its points have just been copied from it.
  drawing.erase(drawing.begin() + static_cast<std::ptrdiff_t>(first) + 1);
  return drawing;
}

// Stroke `which` lifted halfway and taken up again where it was left.
Drawing SplitStroke(Drawing drawing, std::size_t which) {
  InkStroke& stroke = drawing[which];
  // Both parts keep the point at `half`, so there is no gap between them. Of five points, half is
  // 2: the second part takes points 2 to 4, and the first is cut to points 0 to 2. The stroke must
  // have at least one point.
  const std::size_t half = stroke.size() / 2;
  InkStroke second(stroke.begin() + static_cast<std::ptrdiff_t>(half), stroke.end());
  stroke.resize(half + 1);
  // The insertion may reallocate the drawing, which would leave `stroke` dangling, so it comes
  // after the last use of that reference.
  drawing.insert(drawing.begin() + static_cast<std::ptrdiff_t>(which) + 1, second);
  return drawing;
}

// `count` strokes from `first` written after all the others.
Drawing WriteLast(Drawing drawing, std::size_t first, std::size_t count) {
  // Rotating keeps the order inside both groups. With five strokes, first 0 and count 2, the order
  // 0 1 2 3 4 becomes 2 3 4 0 1. The sum first + count must not exceed the number of strokes.
  std::rotate(drawing.begin() + static_cast<std::ptrdiff_t>(first),
              drawing.begin() + static_cast<std::ptrdiff_t>(first + count), drawing.end());
  return drawing;
}

Drawing Moved(Drawing drawing, float scale, float dx, float dy) {
  for (InkStroke& stroke : drawing) {
    // Scales about the origin before shifting, so dx and dy are not scaled themselves: with scale
    // 4 and a shift of 65536, x = 10 becomes 65576.
    for (InkPoint& p : stroke) p = {p.x * scale + dx, p.y * scale + dy};
  }
  return drawing;
}

// A character the table lacks counts as 0 strokes, which ExpectSound() takes as the sign that a
// candidate is no reference.
std::size_t StrokeCount(char32_t c) { return Full().strokes.Find(c).value_or(std::vector<core::StrokePath>{}).size(); }

// Checks what must hold for a list whatever was drawn. An empty list passes, so a caller that
// expects candidates has to check for that separately.
void ExpectSound(const std::vector<char32_t>& candidates, std::size_t maxCandidates, std::size_t drawnStrokes) {
  EXPECT_LE(candidates.size(), maxCandidates);
  // A set drops repeats, so its size equals the list's only when no candidate occurs twice.
  EXPECT_EQ(std::set<char32_t>(candidates.begin(), candidates.end()).size(), candidates.size())
      << "a candidate twice: " << Text(candidates);
  for (char32_t c : candidates) {
    const std::size_t count = StrokeCount(c);
    EXPECT_GT(count, 0u) << Utf8(c) << " is no reference";
    // Both sides add 2 because the counts are unsigned: with one stroke drawn, drawnStrokes - 2
    // would wrap to a huge number. Four drawn strokes allow references of 2 to 6.
    EXPECT_TRUE(count + 2 >= drawnStrokes && count <= drawnStrokes + 2)
        << Utf8(c) << " has " << count << " strokes, " << drawnStrokes << " were drawn";
  }
}

class HandwritingRecogniserTest : public testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp() keeps the test's body from running, so the bodies may rely on a usable
    // stroke table.
    if (Full().strokes.State() != KanjiDataState::kOk) GTEST_SKIP() << "the build left no " << MIHARUKA_STROKES_FULL;
  }
  const HandwritingRecogniser& recogniser() const { return *Full().recogniser; }
};

// ---------------------------------------------------------------- what it is made of

TEST(HandwritingRecogniserEmptyTest, WithoutReferencesFindsNothing) {
  // An ordinary stroke, so that an empty answer can only come from the lack of references and not
  // from the input.
  const Drawing line = {{{0, 0}, {100, 0}}};
  const HandwritingRecogniser none;
  EXPECT_EQ(none.ReferenceCount(), 0u);
  EXPECT_TRUE(none.Recognise(line).empty());
  const StrokeTable missing;
  EXPECT_EQ(HandwritingRecogniser(missing, nullptr).ReferenceCount(), 0u);
  // The length is given because the text holds a NUL: without it the string would end after the 7
  // characters before the NUL instead of having all 20.
  const StrokeTable damaged(std::string("MHSTROK\0 not a table", 20));
  // Stops here if the state is another one, as the checks below would then say nothing about a
  // damaged table.
  ASSERT_EQ(damaged.State(), KanjiDataState::kDamaged);
  const HandwritingRecogniser fromDamaged(damaged, nullptr);
  EXPECT_EQ(fromDamaged.ReferenceCount(), 0u);
  EXPECT_TRUE(fromDamaged.Recognise(line).empty());
}

TEST_F(HandwritingRecogniserTest, EveryCharacterOfTheStrokeTableIsAReferenceWithinTheMemoryBudget) {
  EXPECT_EQ(recogniser().ReferenceCount(), Full().strokes.Size());
  // 4u << 20 is 4,194,304 bytes, or 4 MiB, for the features of all references together.
  EXPECT_LE(recogniser().FeatureBytes(), 4u << 20);
  // Kana are references like kanji: each found first from its own strokes.
  for (char32_t c : {U'あ', U'ね', U'ア', U'ヌ', U'鬱'}) {
    SCOPED_TRACE(Utf8(c));
    const std::vector<char32_t> candidates = recogniser().Recognise(Draw(c, Hand::kNeat));
    EXPECT_EQ(RankOf(c, candidates), 1u) << Text(candidates);
  }
}

// ---------------------------------------------------------------- drawings as hands make them

TEST_F(HandwritingRecogniserTest, FindsTheCharacterDrawnNeatlyHastilyOrOutOfOrder) {
  const struct {
    char32_t character;
    Hand hand;
    // The limit loosens with the hand: first place for a neat drawing, the first three for a hasty
    // one and the first five for strokes out of order.
    std::size_t within;  // the character among the first this many
  } cases[] = {
      {U'木', Hand::kNeat, 1},       {U'目', Hand::kNeat, 1},       {U'語', Hand::kNeat, 1},
      {U'右', Hand::kNeat, 1},       {U'ぬ', Hand::kNeat, 1},       {U'木', Hand::kHasty, 3},
      {U'語', Hand::kHasty, 3},      {U'鬱', Hand::kHasty, 3},      {U'学', Hand::kHasty, 3},
      {U'ね', Hand::kHasty, 3},      {U'識', Hand::kHasty, 3},      {U'木', Hand::kMisordered, 5},
      {U'語', Hand::kMisordered, 5}, {U'鬱', Hand::kMisordered, 5}, {U'海', Hand::kMisordered, 5},
      {U'飛', Hand::kMisordered, 5},
  };
  // Indexed by the numeric value of Hand, so the order here must follow that of the enumerators.
  const char* hands[] = {"neat", "hasty", "misordered"};
  for (const auto& c : cases) {
    // Several seeds keep one lucky drawing from deciding a case: 16 cases with 3 seeds make 48
    // drawings.
    for (std::uint32_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(testing::Message() << Utf8(c.character) << " " << hands[static_cast<int>(c.hand)] << ", seed " << seed);
      const Drawing drawing = Draw(c.character, c.hand, seed);
      const std::vector<char32_t> candidates = recogniser().Recognise(drawing);
      const std::size_t rank = RankOf(c.character, candidates);
      EXPECT_TRUE(rank >= 1 && rank <= c.within) << "candidates: " << Text(candidates);
      // Recognise() was called without a limit, so the 20 checks its default one.
      ExpectSound(candidates, 20, drawing.size());
    }
  }
}

TEST_F(HandwritingRecogniserTest, ToleratesAComponentWrittenLastAndStrokesJoinedOrSplit) {
  // Stroke indices in the cases count from 0. Where helpers are nested, the outer one sees the
  // order the inner one left: splitting stroke 2 after WriteLast() cuts the third stroke as
  // written, not the character's own third.
  const struct {
    const char* label;
    char32_t character;
    Drawing drawing;
    std::size_t within;
  } cases[] = {
      {"語, 言 after 吾", U'語', WriteLast(Draw(U'語', Hand::kHasty), 0, 7), 3},
      {"休, 亻 after 木", U'休', WriteLast(Draw(U'休', Hand::kHasty), 0, 2), 3},
      {"明, 日 after 月", U'明', WriteLast(Draw(U'明', Hand::kHasty), 0, 4), 3},
      {"口, its last two strokes as one", U'口', JoinStrokes(Draw(U'口', Hand::kHasty), 1), 5},
      {"語, two strokes of 吾 as one", U'語', JoinStrokes(Draw(U'語', Hand::kHasty), 8), 3},
      {"鬱, two strokes as one", U'鬱', JoinStrokes(Draw(U'鬱', Hand::kHasty), 3), 3},
      {"日, its second stroke in two", U'日', SplitStroke(Draw(U'日', Hand::kHasty), 1), 5},
      {"語, its first stroke in two", U'語', SplitStroke(Draw(U'語', Hand::kHasty), 0), 3},
      {"鬱, a long stroke in two", U'鬱', SplitStroke(Draw(U'鬱', Hand::kHasty), 19), 3},
      {"語, out of order and a stroke in two", U'語',
       SplitStroke(WriteLast(Draw(U'語', Hand::kHasty), 0, 7), 2), 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::vector<char32_t> candidates = recogniser().Recognise(c.drawing);
    const std::size_t rank = RankOf(c.character, candidates);
    EXPECT_TRUE(rank >= 1 && rank <= c.within) << "candidates: " << Text(candidates);
  }
}

TEST_F(HandwritingRecogniserTest, ComparesOnlyReferencesWithinTwoStrokesOfTheDrawnCount) {
  const Drawing tree = Draw(U'木', Hand::kHasty);
  Drawing treeWithoutLast = tree;
  // 木 has four strokes, so three are left here and two in the next drawing, which is as far from 木
  // as the window of two allows.
  treeWithoutLast.pop_back();
  Drawing treeWithoutTwo = treeWithoutLast;
  treeWithoutTwo.pop_back();
  Drawing wordWithAStray = Draw(U'語', Hand::kHasty);
  // A short stray stroke takes 語 from 14 strokes to 15, which keeps its reference inside the
  // window of 13 to 17.
  wordWithAStray.push_back({{290, 290}, {296, 296}});
  const struct {
    const char* label;
    Drawing drawing;
    char32_t wanted;
    std::size_t within;  // 0: only the window is checked
  } cases[] = {
      {"木 with a stroke missing", treeWithoutLast, U'木', 10},
      {"木 with two strokes missing", treeWithoutTwo, 0, 0},
      {"語 with a stray dot", wordWithAStray, U'語', 3},
      {"one stroke", Draw(U'一', Hand::kHasty), U'一', 3},
      {"鬱 (29 strokes)", Draw(U'鬱', Hand::kHasty), U'鬱', 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::vector<char32_t> candidates = recogniser().Recognise(c.drawing);
    // Checked first, since ExpectSound() has nothing to object to in an empty list.
    EXPECT_FALSE(candidates.empty());
    ExpectSound(candidates, 20, c.drawing.size());
    // With 0 in `within` there is no wanted character, and looking up its rank would fail the
    // case.
    if (c.within) {
      const std::size_t rank = RankOf(c.wanted, candidates);
      EXPECT_TRUE(rank >= 1 && rank <= c.within) << "candidates: " << Text(candidates);
    }
  }
}

TEST_F(HandwritingRecogniserTest, AnExactStrokeCountComesBeforeANearOne) {
  // 木 drawn neatly comes before 本 (木 and one stroke more inside it), and
  // 本 drawn neatly before 木: the stroke left over costs.
  const struct {
    char32_t drawn, before, after;
  } cases[] = {{U'木', U'木', U'本'}, {U'本', U'本', U'木'}, {U'大', U'大', U'太'}, {U'玉', U'玉', U'王'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.drawn));
    const std::vector<char32_t> candidates = recogniser().Recognise(Draw(c.drawn, Hand::kNeat));
    const std::size_t before = RankOf(c.before, candidates);
    const std::size_t after = RankOf(c.after, candidates);
    EXPECT_EQ(before, 1u) << Text(candidates);
    // An absent look-alike has rank 0 and fails too, so it must be in the list, only further down.
    EXPECT_GT(after, before) << Text(candidates);
  }
}

TEST_F(HandwritingRecogniserTest, FrequencyRanksBreakNearTiesTowardsTheLikelierIntent) {
  // Without ranks both recognisers below would order alike, and the final count of swaps would
  // stay at 0.
  if (!Facts()) GTEST_SKIP() << "the machine has no KANJIDIC2, so the build left no kanjidic.dat";
  // Look-alikes drawn hastily, where shape alone hardly decides. Without
  // the ranks every kanji counts as rare; with them, a kanji may only move
  // ahead of a kana or of a kanji ranked lower than itself, never behind.
  const HandwritingRecogniser withoutRanks(Full().strokes, nullptr);
  // A kanji without an entry is treated like one without a frequency. A smaller number means a
  // more frequent kanji, as the comparison in behindLess shows.
  auto rank = [](char32_t c) {
    const std::optional<core::KanjiFacts> facts = Facts()->Find(c);
    return facts ? facts->freq : core::kNoFreq;
  };
  // Asks the core's own Likelihood() instead of testing code ranges, so the test follows the same
  // notion of kana as the ranking.
  auto kana = [](char32_t c) { return core::Likelihood(c, core::kNoFreq) == 0; };
  int swapped = 0;
  for (char32_t drawn : {U'二', U'ニ', U'口', U'ロ', U'力', U'カ'}) {
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
      SCOPED_TRACE(testing::Message() << Utf8(drawn) << ", seed " << seed);
      const Drawing drawing = Draw(drawn, Hand::kHasty, seed);
      const std::vector<char32_t> ranked = recogniser().Recognise(drawing, 5);
      const std::vector<char32_t> unranked = withoutRanks.Recognise(drawing, 5);
      for (std::size_t i = 0; i < ranked.size(); ++i) {
        for (std::size_t j = i + 1; j < ranked.size(); ++j) {
          const char32_t ahead = ranked[i], behind = ranked[j];
          const std::size_t first = RankOf(ahead, unranked), second = RankOf(behind, unranked);
          // Only pairs whose order the ranks reversed go further. A pair is passed over when
          // either one is missing from the unranked five or when both lists agree. Ranked A B
          // against unranked B A gives first 2 and second 1, and is counted.
          if (first == 0 || second == 0 || first < second) continue;
          ++swapped;
          // Whatever moved ahead must be a kanji with a rank, because nothing else has a frequency
          // to gain by.
          const bool aheadRanked = !kana(ahead) && rank(ahead) != core::kNoFreq;
          const bool behindLess = kana(behind) || rank(behind) == core::kNoFreq || rank(behind) > rank(ahead);
          EXPECT_TRUE(aheadRanked && behindLess) << Utf8(ahead) << " moved ahead of " << Utf8(behind);
        }
      }
    }
  }
  // Without at least one swap the loop above would have checked nothing and still passed.
  EXPECT_GT(swapped, 0) << "no look-alike pair was a near-tie";
}

// ---------------------------------------------------------------- where and how big it is drawn

TEST_F(HandwritingRecogniserTest, ThePlaceAndSizeOfTheDrawingDoNotMatter) {
  const Drawing drawing = Draw(U'鬱', Hand::kHasty, 7);
  const std::vector<char32_t> expected = recogniser().Recognise(drawing);
  // The scales are powers of two and change a float without rounding, but the shifts can round:
  // near 65536 neighbouring floats are 1/128 apart. The last case thus also asks that such small
  // changes do not alter the list.
  const struct {
    const char* label;
    float scale, dx, dy;
  } cases[] = {
      {"twice as big", 2, 0, 0},
      {"half as big", 0.5f, 0, 0},
      {"moved to negative coordinates", 1, -4096, -1024},
      {"far away and four times as big", 4, 65536, 32768},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Text(recogniser().Recognise(Moved(drawing, c.scale, c.dx, c.dy))), Text(expected));
  }
}

TEST_F(HandwritingRecogniserTest, TheSameDrawingAlwaysGivesTheSameCandidates) {
  // Another made from the same tables, and moved once: the move takes the
  // references along and leaves none behind.
  HandwritingRecogniser made(Full().strokes, Facts());
  const HandwritingRecogniser another(std::move(made));
  EXPECT_EQ(made.ReferenceCount(), 0u);  // NOLINT: the moved-from state on purpose
  EXPECT_TRUE(made.Recognise(Draw(U'木', Hand::kNeat)).empty());
  for (char32_t c : {U'木', U'語', U'鬱'}) {
    const Drawing drawing = Draw(c, Hand::kMisordered, 11);
    const std::vector<char32_t> first = recogniser().Recognise(drawing);
    // The repeated call shows that an earlier recognition leaves nothing behind that changes a
    // later one.
    EXPECT_EQ(Text(recogniser().Recognise(drawing)), Text(first));
    EXPECT_EQ(Text(another.Recognise(drawing)), Text(first));
    // A shorter list is the longer one's start.
    const std::vector<char32_t> five = recogniser().Recognise(drawing, 5);
    // The smaller of 5 and the list's size keeps the end iterator within a list shorter than five.
    EXPECT_EQ(Text(five), Text(std::vector<char32_t>(first.begin(), first.begin() + std::min<std::size_t>(5, first.size()))));
  }
  // A limit of 0 is honoured as it stands and is not taken to mean "no limit".
  EXPECT_TRUE(recogniser().Recognise(Draw(U'木', Hand::kNeat), 0).empty());
}

// ---------------------------------------------------------------- input no hand makes

TEST_F(HandwritingRecogniserTest, EmptyAndHostileInputGivesSoundAnswers) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Drawing thousands(1);
  // Sweeps 200 rows of 1000 points in a single stroke: i = 1500 gives the point (500, 1).
  for (int i = 0; i < 200000; ++i) thousands[0].push_back({static_cast<float>(i % 1000), static_cast<float>(i / 1000)});
  Drawing hundred;
  for (int s = 0; s < 100; ++s) hundred.push_back({{static_cast<float>(s), 0}, {static_cast<float>(s), 50}});
  Drawing dots;
  // Each stroke is a single point, so it has no length and no direction.
  for (int s = 0; s < 5; ++s) dots.push_back({{static_cast<float>(s * 40), static_cast<float>(s * 10)}});
  // The far coordinates are finite but near the float limit of about 3.4e38: the distance from
  // 3e38 to -3e38 is 6e38, which overflows to infinity. Points that are not finite may empty a
  // drawing, but usable points beside them must still bring candidates.
  const struct {
    const char* label;
    Drawing drawing;
    bool none;  // no candidate is the only sound answer
  } cases[] = {
      {"no strokes", {}, true},
      {"strokes of no points", {{}, {}, {}}, true},
      {"only points no number describes", {{{nan, 0}, {inf, 1}}, {{-inf, nan}}}, true},
      {"a hundred strokes", hundred, true},
      {"a stroke of 200,000 points", thousands, false},
      {"five dots", dots, false},
      {"a dot", {{{5, 5}}}, false},
      {"far outside the area", {{{-1e30f, -1e30f}, {1e30f, 1e30f}}, {{3e38f, 0}, {-3e38f, 0}}}, false},
      {"a line with holes in it", {{{0, 0}, {nan, nan}, {50, 50}, {inf, 0}, {100, 100}}}, false},
      {"every point the same", {{{7, 7}, {7, 7}}, {{7, 7}}, {{7, 7}, {7, 7}, {7, 7}}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::vector<char32_t> candidates = recogniser().Recognise(c.drawing);
    if (c.none) {
      EXPECT_TRUE(candidates.empty()) << Text(candidates);
    } else {
      EXPECT_FALSE(candidates.empty());
    }
    EXPECT_LE(candidates.size(), 20u);
    // NaN and infinity can upset comparisons, so a second run checks that the order stays the same
    // even for these drawings.
    EXPECT_EQ(Text(recogniser().Recognise(c.drawing)), Text(candidates));
  }
}

TEST_F(HandwritingRecogniserTest, ADrawingOfVeryManyPointsIsStillRecognised) {
  // Every stroke of a neat 語 with its points made a hundred times denser,
  // as a fast pen reports them: the points are thinned before use, not
  // dropped wholesale.
  Drawing dense;
  for (const InkStroke& stroke : Draw(U'語', Hand::kNeat)) {
    InkStroke many{stroke.front()};
    for (std::size_t i = 1; i < stroke.size(); ++i) {
      // Starting at 1 avoids repeating the point that ended the previous segment, and k = 100
      // lands on the segment's end. A stroke of 5 points becomes one of 401.
      for (int k = 1; k <= 100; ++k) {
        const float t = static_cast<float>(k) / 100;
        many.push_back({stroke[i - 1].x + t * (stroke[i].x - stroke[i - 1].x),
                        stroke[i - 1].y + t * (stroke[i].y - stroke[i - 1].y)});
      }
    }
    dense.push_back(many);
  }
  std::size_t points = 0;
  for (const InkStroke& stroke : dense) points += stroke.size();
  // Makes sure the drawing really is as large as the test claims before its result is trusted.
  ASSERT_GT(points, 20000u);
  EXPECT_EQ(RankOf(U'語', recogniser().Recognise(dense)), 1u);
}

// ---------------------------------------------------------------- against the plain search

TEST_F(HandwritingRecogniserTest, ScoringEveryReferenceGivesThePlainSearchsList) {
  static const naive::Recogniser plain(Full().strokes, Facts());
  core::RecogniserTuning everyReference;
  // Zero turns the shortlist off, so the full comparison scores every reference, as the plain
  // search does.
  everyReference.shortlist = 0;
  const struct {
    const char* label;
    Drawing drawing;
  } cases[] = {
      {"木 hasty", Draw(U'木', Hand::kHasty, 5)},
      {"休 misordered", Draw(U'休', Hand::kMisordered, 5)},
      {"口, two strokes as one", JoinStrokes(Draw(U'口', Hand::kHasty, 5), 1)},
      {"字, a stroke in two", SplitStroke(Draw(U'字', Hand::kHasty, 5), 3)},
      {"ね hasty", Draw(U'ね', Hand::kHasty, 5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::vector<char32_t> expected = plain.Recognise(c.drawing, 20);
    EXPECT_EQ(Text(recogniser().Recognise(c.drawing, 20, everyReference)), Text(expected));
    // The first pass keeps what the full comparison puts first, and ranks
    // what it keeps as the full comparison does.
    const std::vector<char32_t> shortlisted = recogniser().Recognise(c.drawing, 20);
    ASSERT_FALSE(shortlisted.empty());
    EXPECT_EQ(Utf8(shortlisted.front()), Utf8(expected.front()));
    // The limit is high enough for the whole ranking, so each shortlisted candidate can be found
    // at its place in it.
    const std::vector<char32_t> everyRanked = recogniser().Recognise(c.drawing, 100000, everyReference);
    std::size_t last = 0;
    for (char32_t candidate : shortlisted) {
      const std::size_t rank = RankOf(candidate, everyRanked);
      // Ranks must rise strictly: places 1, 2, 5 pass, while 1, 5, 2 fails at the last. A
      // candidate missing from the full ranking has rank 0 and fails as well.
      EXPECT_GT(rank, last) << Utf8(candidate) << " out of place in " << Text(shortlisted);
      last = rank;
    }
  }
}

}  // namespace
