// How often the handwriting recogniser finds the character drawn, beside
// zinnia (the open recogniser handwriting input methods use, with the
// Japanese model Debian ships) on the same drawings in the same run: a
// seeded sample of the jouyou kanji (KANJIDIC2 grades 1-8) and every kana of
// strokes.dat, each drawn neatly, hastily, out of order and roughly (see
// tests/native/hand_drawings.h). Prints top-1 and top-10 per hand and the
// mean CPU time per character, as a Markdown table: over every character, and
// over those zinnia's model holds (it has no katakana, no small or voiced
// kana, so the first table shows what the pad would lose with it and the
// second compares the two on equal terms).
//
//   handwriting_accuracy STROKES.DAT KANJIDIC.DAT [--zinnia MODEL] [--sample N] [--seed S]
//
// scripts/bench-recog.sh builds and runs it (with zinnia, which it installs).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/handwriting_recogniser.h"
#include "core/kanji_info.h"
#include "core/stroke_data.h"
#include "native/hand_drawings.h"

#ifdef MIHARUKA_WITH_ZINNIA
#include <zinnia.h>
#endif

namespace {

std::optional<std::string> ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void AppendUtf8(std::string& out, char32_t c) {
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
}

constexpr int kHands = 4;
const char* const kHandNames[kHands] = {"neat", "hasty", "misordered", "rough"};

struct Tally {
  int top1 = 0;
  int top10 = 0;
  int total = 0;
  double seconds = 0;
  void Add(std::size_t rank, double took) {  // rank 0: not found
    ++total;
    if (rank == 1) ++top1;
    if (rank >= 1 && rank <= 10) ++top10;
    seconds += took;
  }
  double Percent(int n) const { return total ? 100.0 * n / total : 0; }
  double Milliseconds() const { return total ? 1000 * seconds / total : 0; }
};

// The process's CPU time in seconds: on a machine shared with other
// builds the wall clock would count their work too. Both recognisers run
// on this one thread.
double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

template <typename Recognise>
std::size_t RankOf(char32_t wanted, Recognise recognise, double& took) {
  const double start = CpuSeconds();
  const std::vector<char32_t> candidates = recognise();
  took = CpuSeconds() - start;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (candidates[i] == wanted) return i + 1;
  }
  return 0;
}

#ifdef MIHARUKA_WITH_ZINNIA
// zinnia's candidates are UTF-8 strings of one character each.
char32_t FirstCodePoint(const char* text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  if (s[0] < 0x80) return s[0];
  if (s[0] < 0xE0) return (s[0] & 0x1F) << 6 | (s[1] & 0x3F);
  if (s[0] < 0xF0) return (s[0] & 0x0F) << 12 | (s[1] & 0x3F) << 6 | (s[2] & 0x3F);
  return (s[0] & 0x07) << 18 | (s[1] & 0x3F) << 12 | (s[2] & 0x3F) << 6 | (s[3] & 0x3F);
}

std::vector<char32_t> ZinniaCandidates(zinnia_recognizer_t* recognizer, zinnia_character_t* character,
                                       const std::vector<core::InkStroke>& drawing, int canvas) {
  zinnia_character_clear(character);
  zinnia_character_set_width(character, canvas);
  zinnia_character_set_height(character, canvas);
  for (std::size_t s = 0; s < drawing.size(); ++s) {
    for (const core::InkPoint& p : drawing[s]) {
      zinnia_character_add(character, s, static_cast<int>(p.x + 0.5f), static_cast<int>(p.y + 0.5f));
    }
  }
  std::vector<char32_t> out;
  zinnia_result_t* result = zinnia_recognizer_classify(recognizer, character, 10);
  if (!result) return out;
  for (std::size_t i = 0; i < zinnia_result_size(result); ++i) out.push_back(FirstCodePoint(zinnia_result_value(result, i)));
  zinnia_result_destroy(result);
  return out;
}
#endif

void PrintTable(const Tally (&ours)[kHands], const Tally (&theirs)[kHands]) {
  std::printf("| hand | ours top-1 | ours top-10 | zinnia top-1 | zinnia top-10 | ours CPU ms/char | zinnia CPU ms/char |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  for (int h = 0; h < kHands; ++h) {
    if (theirs[h].total) {
      std::printf("| %s | %.1f%% | %.1f%% | %.1f%% | %.1f%% | %.2f | %.2f |\n", kHandNames[h], ours[h].Percent(ours[h].top1),
                  ours[h].Percent(ours[h].top10), theirs[h].Percent(theirs[h].top1), theirs[h].Percent(theirs[h].top10),
                  ours[h].Milliseconds(), theirs[h].Milliseconds());
    } else {
      std::printf("| %s | %.1f%% | %.1f%% | - | - | %.2f | - |\n", kHandNames[h], ours[h].Percent(ours[h].top1),
                  ours[h].Percent(ours[h].top10), ours[h].Milliseconds());
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s STROKES.DAT KANJIDIC.DAT [--zinnia MODEL] [--sample N] [--seed S]\n", argv[0]);
    return 2;
  }
  const char* zinniaModel = nullptr;
  std::size_t sample = 1000;
  std::uint32_t seed = 23;
  for (int i = 3; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--zinnia")) zinniaModel = argv[i + 1];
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
  const double built = CpuSeconds();
  const core::HandwritingRecogniser recogniser(strokes, &facts);
  const double buildMs = 1000 * (CpuSeconds() - built);

  // The sample: jouyou kanji that have strokes, shuffled by the seed; then
  // every kana.
  std::vector<char32_t> jouyou;
  for (std::size_t i = 0; i < facts.Size(); ++i) {
    const int grade = facts.RanksAt(i).grade;
    if (grade >= 1 && grade <= core::kJouyouGrade && strokes.Find(facts.CodePointAt(i))) jouyou.push_back(facts.CodePointAt(i));
  }
  std::mt19937 shuffle(seed);
  for (std::size_t i = jouyou.size(); i > 1; --i) std::swap(jouyou[i - 1], jouyou[shuffle() % i]);
  if (jouyou.size() > sample) jouyou.resize(sample);
  std::vector<char32_t> characters = jouyou;
  std::size_t kana = 0;
  for (std::size_t i = 0; i < strokes.Size(); ++i) {
    const char32_t c = strokes.CodePointAt(i);
    if ((c >= 0x3041 && c <= 0x3096) || (c >= 0x30A1 && c <= 0x30FA)) {
      characters.push_back(c);
      ++kana;
    }
  }

  std::set<char32_t> zinniaKnows;
#ifdef MIHARUKA_WITH_ZINNIA
  zinnia_recognizer_t* zinnia = nullptr;
  zinnia_character_t* zinniaCharacter = nullptr;
  if (zinniaModel) {
    zinnia = zinnia_recognizer_new();
    if (!zinnia_recognizer_open(zinnia, zinniaModel)) {
      std::fprintf(stderr, "zinnia cannot open %s: %s\n", zinniaModel, zinnia_recognizer_strerror(zinnia));
      return 1;
    }
    zinniaCharacter = zinnia_character_new();
    for (std::size_t i = 0; i < zinnia_recognizer_size(zinnia); ++i) {
      zinniaKnows.insert(FirstCodePoint(zinnia_recognizer_value(zinnia, i)));
    }
  }
#else
  if (zinniaModel) std::fprintf(stderr, "built without zinnia: %s is not used\n", zinniaModel);
#endif

  constexpr int kCanvas = 300;
  Tally ours[kHands], theirs[kHands], oursShared[kHands], theirsShared[kHands];
  std::string misses[kHands];
  for (std::size_t index = 0; index < characters.size(); ++index) {
    const char32_t c = characters[index];
    const std::vector<core::StrokePath> paths = *strokes.Find(c);
    for (int h = 0; h < kHands; ++h) {
      const auto drawing = handdrawn::Draw(paths, static_cast<handdrawn::Hand>(h),
                                           seed * 7919u + static_cast<std::uint32_t>(index) * 3u + static_cast<std::uint32_t>(h), kCanvas);
      double took = 0;
      const std::size_t rank = RankOf(c, [&] { return recogniser.Recognise(drawing, 10); }, took);
      ours[h].Add(rank, took);
      const bool shared = zinniaKnows.count(c) != 0;
      if (shared) oursShared[h].Add(rank, took);
      if (rank != 1 && misses[h].size() < 400) AppendUtf8(misses[h], c);
#ifdef MIHARUKA_WITH_ZINNIA
      if (zinnia) {
        const std::size_t zrank = RankOf(c, [&] { return ZinniaCandidates(zinnia, zinniaCharacter, drawing, kCanvas); }, took);
        theirs[h].Add(zrank, took);
        if (shared) theirsShared[h].Add(zrank, took);
      }
#endif
    }
  }

  std::printf("%zu characters (%zu jouyou kanji, seed %u, and %zu kana); references %zu, made in %.1f ms of CPU, features %.2f MB\n\n",
              characters.size(), jouyou.size(), seed, kana, recogniser.ReferenceCount(), buildMs,
              static_cast<double>(recogniser.FeatureBytes()) / 1e6);
  PrintTable(ours, theirs);
  if (!zinniaKnows.empty()) {
    std::printf("\nOn the %d of them that zinnia's model holds:\n\n", oursShared[0].total);
    PrintTable(oursShared, theirsShared);
  }
  if (std::getenv("RECOG_MISSES")) {
    for (int h = 0; h < kHands; ++h) std::fprintf(stderr, "%s not first: %s\n", kHandNames[h], misses[h].c_str());
  }
#ifdef MIHARUKA_WITH_ZINNIA
  if (zinnia) {
    zinnia_character_destroy(zinniaCharacter);
    zinnia_recognizer_destroy(zinnia);
  }
#endif
  return 0;
}
