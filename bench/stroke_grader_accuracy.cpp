// How often the stroke grader takes what it should and refuses what it
// should, on two kinds of drawings:
//   - KanjiVG's own strokes (strokes.dat) drawn by the tests' hands
//     (tests/native/hand_drawings.h): neat, hasty, and rough (each stroke
//     on its own turned, scaled and cut short), and hasty a tenth of the
//     square right and down of its middle;
//   - drawings of another origin: the stroke medians of Make Me a Hanzi
//     (the npm package hanzi-writer-data, drawn from Arphic's fonts by
//     other people, in a 1024-unit box), for the characters whose count of
//     strokes is KanjiVG's, drawn neat and hasty by the same hands.
// A character counts as written when every stroke, given in order, is
// taken with no refusal. The wrong kinds, each tried once per character at
// a seeded stroke (the strokes before it given as they should be, in the
// same hand): a later stroke of the character drawn before its turn, the
// expected stroke drawn backwards, and a stroke of another character of the
// sample that is not the expected one (its curve at least kOtherApart units
// of the 109-unit box from the expected one's, either way round); each
// should be refused. The same, many times over, among look-alike strokes:
// 三, 川 and the three strokes of 氵 in the jouyou kanji that start with it.
// Prints Markdown tables and the CPU time per graded stroke; with
// GRADER_MISSES set, the characters not written and their first refused
// stroke's measures (StrokeGrader::Measure) too, on standard error.
//
//   stroke_grader_accuracy STROKES.DAT KANJIDIC.DAT [--other DIR] [--sample N] [--seed S]
//
// scripts/bench-grader.sh fetches the medians, builds and runs it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/kanji_info.h"
#include "core/stroke_data.h"
#include "core/stroke_grader.h"
#include "native/hand_drawings.h"

namespace {

using core::StrokeVerdict;
using handdrawn::Hand;

constexpr double kCanvas = 300;
// A stroke of another character this far from the expected one, on
// average along its length, is another stroke to any eye.
constexpr double kOtherApart = 15;

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The medians of one character of hanzi-writer-data ({"strokes": [...],
// "medians": [[[x, y], ...], ...]}) as strokes of straight segments in the
// 109-unit box: its 1024-unit box has y upwards from -124 to 900.
std::optional<std::vector<core::StrokePath>> ReadMedians(const std::string& json) {
  const std::size_t at = json.find("\"medians\"");
  if (at == std::string::npos) return std::nullopt;
  std::size_t i = json.find('[', at);
  if (i == std::string::npos) return std::nullopt;
  std::vector<core::StrokePath> strokes;
  std::vector<core::StrokePoint> points;
  int depth = 0;
  const double scale = core::kStrokeBox / 1024;
  for (; i < json.size(); ++i) {
    const char c = json[i];
    if (c == '[') {
      ++depth;
      if (depth == 2) points.clear();
      if (depth == 3) {
        char* end = nullptr;
        const double x = std::strtod(json.c_str() + i + 1, &end);
        const double y = std::strtod(std::strchr(end, ',') + 1, &end);
        points.push_back({x * scale, (900 - y) * scale});
      }
    } else if (c == ']') {
      if (depth == 2) {
        if (points.empty()) return std::nullopt;
        core::StrokePath path;
        path.start = path.numberAt = points.front();
        for (std::size_t p = 1; p < points.size(); ++p) {
          const core::StrokePoint& a = points[p - 1];
          const core::StrokePoint& b = points[p];
          path.segments.push_back({{a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3},
                                   {a.x + 2 * (b.x - a.x) / 3, a.y + 2 * (b.y - a.y) / 3}, b});
        }
        if (path.segments.empty()) path.segments.push_back({points.front(), points.front(), points.front()});
        strokes.push_back(std::move(path));
      }
      if (--depth == 0) break;
    }
  }
  if (strokes.empty()) return std::nullopt;
  return strokes;
}

struct Rate {
  long hits = 0;
  long total = 0;
  void Add(bool hit) {
    ++total;
    if (hit) ++hits;
  }
  double Percent() const { return total ? 100.0 * static_cast<double>(hits) / static_cast<double>(total) : 0; }
};

struct Timing {
  double seconds = 0;
  long strokes = 0;
};

core::InkSquare Square() { return {0, 0, kCanvas}; }

core::StrokeGrade GradeTimed(core::StrokeGrader& grader, const core::InkStroke& stroke, Timing& timing) {
  const double start = CpuSeconds();
  const core::StrokeGrade grade = grader.Grade(stroke);
  timing.seconds += CpuSeconds() - start;
  ++timing.strokes;
  return grade;
}

// Every stroke of the drawing in order: written when none is refused. With
// `why`, the first refused stroke's measures are added to it.
bool Written(const std::vector<core::StrokePath>& model, const std::vector<core::InkStroke>& drawing, Timing& timing,
             std::string* why = nullptr) {
  core::StrokeGrader grader(model, Square());
  for (const core::InkStroke& stroke : drawing) {
    const std::optional<core::StrokeComparison> measured = grader.Measure(stroke, grader.Taken());
    const std::size_t k = grader.Taken();
    const core::StrokeGrade grade = GradeTimed(grader, stroke, timing);
    if (grade.verdict == StrokeVerdict::kTaken) continue;
    if (why && measured) {
      char line[256];
      std::snprintf(line, sizeof line,
                    " stroke %zu/%zu: verdict %d (stroke %zu), start %.1f end %.1f middle %.1f shape %.1f turn %.2f "
                    "chord %.2f length %.2f\n",
                    k + 1, model.size(), static_cast<int>(grade.verdict), grade.stroke + 1, measured->startDistance,
                    measured->endDistance, measured->middleDistance, measured->shapeDistance, measured->turn,
                    measured->chordTurn, measured->lengthRatio);
      *why += line;
    }
    return false;
  }
  return grader.Done();
}

// The strokes before `k` given; nothing when one of them is refused (the
// trial is not counted: the hand failed, not the wrong stroke).
std::optional<core::StrokeGrader> GraderAt(const std::vector<core::StrokePath>& model,
                                           const std::vector<core::InkStroke>& drawing, std::size_t k, Timing& timing) {
  core::StrokeGrader grader(model, Square());
  for (std::size_t s = 0; s < k; ++s) {
    if (GradeTimed(grader, drawing[s], timing).verdict != StrokeVerdict::kTaken) return std::nullopt;
  }
  return grader;
}

core::GradeCurve ModelCurve(const core::StrokePath& path) {
  std::vector<core::StrokePoint> line;
  core::ReferenceLine(path, line);
  const std::vector<core::StrokePoint> even = core::ResampleEvenly(line, core::kGradePoints);
  core::GradeCurve curve;
  std::copy(even.begin(), even.end(), curve.begin());
  return curve;
}

double CurveApart(const core::GradeCurve& a, const core::GradeCurve& b) {
  double forwards = 0, backwards = 0;
  for (std::size_t i = 0; i < core::kGradePoints; ++i) {
    const auto& r = b[core::kGradePoints - 1 - i];
    forwards += std::hypot(a[i].x - b[i].x, a[i].y - b[i].y) / core::kGradePoints;
    backwards += std::hypot(a[i].x - r.x, a[i].y - r.y) / core::kGradePoints;
  }
  return std::min(forwards, backwards);
}

struct WrongRates {
  Rate early, earlyNamed, backwards, backwardsNamed, other;
  long skipped = 0;
};

// The three wrong kinds at stroke k (and j > k for the early one), in the
// hand of `drawing`; `strokes` limits the strokes tried (the look-alikes).
void TryWrong(const std::vector<core::StrokePath>& model, const std::vector<core::InkStroke>& drawing,
              const std::vector<core::InkStroke>& otherDrawing, const std::vector<core::StrokePath>& otherModel,
              std::size_t limit, std::mt19937& random, WrongRates& rates, Timing& timing) {
  const std::size_t n = std::min(limit, model.size());
  if (n >= 2) {
    const std::size_t k = random() % (n - 1);
    const std::size_t j = k + 1 + random() % (n - 1 - k);
    if (auto grader = GraderAt(model, drawing, k, timing)) {
      const core::StrokeGrade grade = GradeTimed(*grader, drawing[j], timing);
      rates.early.Add(grade.verdict != StrokeVerdict::kTaken);
      rates.earlyNamed.Add(grade.verdict == StrokeVerdict::kTooEarly);
    } else {
      ++rates.skipped;
    }
  }
  {
    const std::size_t k = random() % n;
    if (auto grader = GraderAt(model, drawing, k, timing)) {
      core::InkStroke reversed(drawing[k].rbegin(), drawing[k].rend());
      const core::StrokeGrade grade = GradeTimed(*grader, reversed, timing);
      rates.backwards.Add(grade.verdict != StrokeVerdict::kTaken);
      rates.backwardsNamed.Add(grade.verdict == StrokeVerdict::kBackwards);
    } else {
      ++rates.skipped;
    }
  }
  if (!otherModel.empty()) {
    const std::size_t k = random() % n;
    const core::GradeCurve expected = ModelCurve(model[k]);
    std::vector<std::size_t> apart;
    for (std::size_t s = 0; s < otherModel.size(); ++s) {
      if (CurveApart(ModelCurve(otherModel[s]), expected) >= kOtherApart) apart.push_back(s);
    }
    if (!apart.empty()) {
      if (auto grader = GraderAt(model, drawing, k, timing)) {
        const std::size_t s = apart[random() % apart.size()];
        rates.other.Add(GradeTimed(*grader, otherDrawing[s], timing).verdict != StrokeVerdict::kTaken);
      } else {
        ++rates.skipped;
      }
    }
  }
}

void PrintWrong(const char* name, const WrongRates& r) {
  std::printf("| %s | %.2f%% (%ld) | %.1f%% | %.2f%% (%ld) | %.1f%% | %.2f%% (%ld) | %ld |\n", name, r.early.Percent(),
              r.early.total, r.earlyNamed.Percent(), r.backwards.Percent(), r.backwards.total,
              r.backwardsNamed.Percent(), r.other.Percent(), r.other.total, r.skipped);
}

// The jouyou kanji that start with 氵: its three strokes are the look-alikes.
const char32_t kWaterKanji[] = U"江池汁汗汚沈沖没決沢河沸油治沼況泉泊法波泣注泳洋洗津活派流浄浅浜浮浴海消涙涼液淡深混清済渇渉渋渓減渡測港湖湯満源準溝溶滅滑滝漁漂漆漏演漠漢漫漬潔潜潟潤潮澄激濁濃濯濫瀬";

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s STROKES.DAT KANJIDIC.DAT [--other DIR] [--sample N] [--seed S]\n", argv[0]);
    return 2;
  }
  std::string otherDir;
  std::size_t sample = 1000;
  std::uint32_t seed = 31;
  for (int i = 3; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--other")) otherDir = argv[i + 1];
    if (!std::strcmp(argv[i], "--sample")) sample = std::strtoul(argv[i + 1], nullptr, 10);
    if (!std::strcmp(argv[i], "--seed")) seed = static_cast<std::uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
  }
  std::optional<std::string> strokeBytes = ReadFile(argv[1]);
  std::optional<std::string> kanjiBytes = ReadFile(argv[2]);
  if (!strokeBytes || !kanjiBytes) {
    std::fprintf(stderr, "cannot read %s or %s\n", argv[1], argv[2]);
    return 1;
  }
  const core::StrokeTable strokes(std::move(*strokeBytes));
  const core::KanjiTable facts(std::move(*kanjiBytes));
  if (strokes.State() != core::KanjiDataState::kOk || facts.State() != core::KanjiDataState::kOk) {
    std::fprintf(stderr, "damaged data\n");
    return 1;
  }

  // The sample: jouyou kanji with strokes, shuffled by the seed; then every kana.
  std::vector<char32_t> characters;
  for (std::size_t i = 0; i < facts.Size(); ++i) {
    const int grade = facts.RanksAt(i).grade;
    if (grade >= 1 && grade <= core::kJouyouGrade && strokes.Find(facts.CodePointAt(i))) {
      characters.push_back(facts.CodePointAt(i));
    }
  }
  std::mt19937 random(seed);
  for (std::size_t i = characters.size(); i > 1; --i) std::swap(characters[i - 1], characters[random() % i]);
  if (characters.size() > sample) characters.resize(sample);
  const std::size_t kanji = characters.size();
  for (std::size_t i = 0; i < strokes.Size(); ++i) {
    const char32_t c = strokes.CodePointAt(i);
    if ((c >= 0x3041 && c <= 0x3096) || (c >= 0x30A1 && c <= 0x30FA)) characters.push_back(c);
  }

  constexpr int kHands = 3;
  const char* const handNames[kHands] = {"neat", "hasty", "rough"};
  const Hand hands[kHands] = {Hand::kNeat, Hand::kHasty, Hand::kRough};
  Rate written[kHands], offCentre, otherWritten[2], otherAgreeing[2];
  std::string failed[kHands], otherFailed[2];
  WrongRates wrong, otherWrong;
  Timing timing;
  std::size_t otherFound = 0, otherCountDiffers = 0, otherDisagree = 0;
  for (std::size_t index = 0; index < characters.size(); ++index) {
    const char32_t c = characters[index];
    const std::vector<core::StrokePath> model = *strokes.Find(c);
    const std::uint32_t drawSeed = seed * 7919u + static_cast<std::uint32_t>(index) * 11u;
    for (int h = 0; h < kHands; ++h) {
      std::string why;
      const bool ok = Written(model, handdrawn::Draw(model, hands[h], drawSeed + h, kCanvas), timing, &why);
      written[h].Add(ok);
      if (!ok && failed[h].size() < 4000) failed[h] += Utf8(c) + why;
    }
    {
      // Off the square's middle: a tenth of it right and down, hasty.
      std::vector<core::InkStroke> drawing = handdrawn::Draw(model, Hand::kHasty, drawSeed + 5, kCanvas);
      for (core::InkStroke& stroke : drawing) {
        for (core::InkPoint& p : stroke) p = {p.x + 0.1f * static_cast<float>(kCanvas), p.y + 0.1f * static_cast<float>(kCanvas)};
      }
      offCentre.Add(Written(model, drawing, timing));
    }
    const char32_t otherChar = characters[random() % characters.size()];
    const std::vector<core::StrokePath> otherModel = otherChar == c ? std::vector<core::StrokePath>{} : *strokes.Find(otherChar);
    TryWrong(model, handdrawn::Draw(model, Hand::kHasty, drawSeed + 3, kCanvas),
             handdrawn::Draw(otherModel, Hand::kHasty, drawSeed + 4, kCanvas), otherModel, model.size(), random, wrong,
             timing);

    if (otherDir.empty()) continue;
    const std::optional<std::string> json = ReadFile(otherDir + "/" + Utf8(c) + ".json");
    if (!json) continue;
    const std::optional<std::vector<core::StrokePath>> medians = ReadMedians(*json);
    if (!medians) continue;
    ++otherFound;
    if (medians->size() != model.size()) {
      ++otherCountDiffers;
      continue;
    }
    // Whether the two sources write the character alike: each stroke of
    // the medians nearest the stroke of KanjiVG in the same place of the
    // order (Chinese writes some characters in another order or shape).
    bool agree = true;
    for (std::size_t s = 0; s < model.size() && agree; ++s) {
      const core::GradeCurve mine = ModelCurve((*medians)[s]);
      const double own = CurveApart(mine, ModelCurve(model[s]));
      for (std::size_t t = 0; t < model.size(); ++t) {
        if (t != s && CurveApart(mine, ModelCurve(model[t])) < own) agree = false;
      }
    }
    if (!agree) ++otherDisagree;
    for (int h = 0; h < 2; ++h) {
      std::string why;
      const bool ok = Written(model, handdrawn::Draw(*medians, hands[h], drawSeed + 7 + h, kCanvas), timing, &why);
      otherWritten[h].Add(ok);
      if (agree) otherAgreeing[h].Add(ok);
      if (!ok && agree && otherFailed[h].size() < 4000) otherFailed[h] += Utf8(c) + why;
    }
    TryWrong(model, handdrawn::Draw(*medians, Hand::kHasty, drawSeed + 9, kCanvas),
             handdrawn::Draw(otherModel, Hand::kHasty, drawSeed + 4, kCanvas), otherModel, model.size(), random,
             otherWrong, timing);
  }

  // The look-alikes, many drawings each.
  WrongRates alike;
  std::vector<char32_t> lookAlikes = {U'三', U'川'};
  for (const char32_t* w = kWaterKanji; *w; ++w) lookAlikes.push_back(*w);
  for (const char32_t c : lookAlikes) {
    const auto model = strokes.Find(c);
    if (!model) continue;
    const std::size_t limit = (c == U'三' || c == U'川') ? model->size() : 3;
    const int rounds = limit == 3 && model->size() > 3 ? 40 : 400;
    for (int r = 0; r < rounds; ++r) {
      const std::uint32_t drawSeed = seed * 104729u + static_cast<std::uint32_t>(c) * 977u + static_cast<std::uint32_t>(r);
      // Another character's strokes: those of another look-alike.
      const char32_t otherChar = lookAlikes[random() % lookAlikes.size()];
      const std::vector<core::StrokePath> otherModel = otherChar == c ? std::vector<core::StrokePath>{} : *strokes.Find(otherChar);
      TryWrong(*model, handdrawn::Draw(*model, Hand::kHasty, drawSeed, kCanvas),
               handdrawn::Draw(otherModel, Hand::kHasty, drawSeed + 1, kCanvas), otherModel, limit, random, alike, timing);
    }
  }

  std::printf("%zu characters (%zu jouyou kanji, seed %u, and %zu kana)\n\n", characters.size(), kanji, seed,
              characters.size() - kanji);
  std::printf("| drawings | hand | written with no stroke refused |\n|---|---|---|\n");
  for (int h = 0; h < kHands; ++h) {
    std::printf("| KanjiVG | %s | %.2f%% (%ld) |\n", handNames[h], written[h].Percent(), written[h].total);
  }
  std::printf("| KanjiVG, a tenth of the square off its middle | hasty | %.2f%% (%ld) |\n", offCentre.Percent(),
              offCentre.total);
  if (!otherDir.empty()) {
    for (int h = 0; h < 2; ++h) {
      std::printf("| Make Me a Hanzi, same stroke count | %s | %.2f%% (%ld) |\n", handNames[h], otherWritten[h].Percent(),
                  otherWritten[h].total);
    }
    for (int h = 0; h < 2; ++h) {
      std::printf("| Make Me a Hanzi, same strokes in the same order | %s | %.2f%% (%ld) |\n", handNames[h],
                  otherAgreeing[h].Percent(), otherAgreeing[h].total);
    }
    std::printf("\nMake Me a Hanzi holds %zu of the characters; %zu of another stroke count, %zu of the same count in "
                "another order or shape.\n",
                otherFound, otherCountDiffers, otherDisagree);
  }
  std::printf("\n| wrong stroke, hasty hand | later stroke refused (trials) | said too early | backwards refused (trials) "
              "| said backwards | another character's refused (trials) | trials skipped |\n|---|---|---|---|---|---|---|\n");
  PrintWrong("KanjiVG", wrong);
  if (!otherDir.empty()) PrintWrong("Make Me a Hanzi", otherWrong);
  PrintWrong("look-alikes: 三, 川, 氵", alike);
  std::printf("\nGrading: %.3f ms of CPU per stroke on average (%ld strokes)\n",
              timing.strokes ? 1000 * timing.seconds / static_cast<double>(timing.strokes) : 0, timing.strokes);
  if (std::getenv("GRADER_MISSES")) {
    for (int h = 0; h < kHands; ++h) std::fprintf(stderr, "KanjiVG %s, refused:\n%s", handNames[h], failed[h].c_str());
    for (int h = 0; h < 2; ++h) std::fprintf(stderr, "Make Me a Hanzi %s, refused:\n%s", handNames[h], otherFailed[h].c_str());
  }
  return 0;
}
