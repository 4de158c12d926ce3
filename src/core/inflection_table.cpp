// The endings, from Japanese grammar. Each row takes one step back towards
// the dictionary form; chains of rows take 食べさせられなかった back to 食べる.
// Stems (the form before ます, ない, れる, られる) are steps of their own, so
// each ending is written once for every kind of verb rather than once per
// kind.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/inflections.h"
#include "core/word_lookup.h"

namespace core {
namespace {

using namespace word_class;
using namespace form;

// Godan verbs in る: ある takes the same endings except its negative (ない,
// never あらない); なさる and いらっしゃる take い before ます and as the
// imperative.
constexpr std::uint32_t kRu = kGodanRu | kGodanAru | kGodanNasaru;
constexpr std::uint32_t kRuNotAru = kGodanRu | kGodanNasaru;
// 行く is a godan verb in く except for its ～て and ～た (行って, not 行いて).
constexpr std::uint32_t kKu = kGodanKu | kGodanIku;
constexpr std::uint32_t kAdjective = kAdjectiveI | kAdjectiveIi;
// A verb that bends like 食べる: every potential, passive and causative form,
// and ～ている, are ichidan verbs themselves.
constexpr std::uint32_t kAsIchidan = kIchidan;
constexpr std::uint32_t kStemsNegative = kStemNai | kStemReru;

// A rule as it is written below; packed into InflectionRule when compiled.
struct WrittenRule {
  std::u16string_view from;
  std::u16string_view to;
  std::uint32_t in;
  std::uint32_t out;
  bool wholeWord;
};

consteval WrittenRule Rule(std::u16string_view from, std::u16string_view to, std::uint32_t in, std::uint32_t out,
                           bool wholeWord = false) {
  return {from, to, in, out, wholeWord};
}

constexpr WrittenRule kWrittenRules[] = {
    // Polite: the stem before ます.
    Rule(u"ます", u"", kText, kStemMasu),
    Rule(u"ました", u"", kText | kPast, kStemMasu),
    Rule(u"ません", u"", kText, kStemMasu),
    Rule(u"ませんでした", u"", kText | kPast, kStemMasu),
    Rule(u"ましょう", u"", kText, kStemMasu),
    Rule(u"まして", u"", kTe, kStemMasu),
    // Wanting: 食べたい bends as an adjective (食べたくない, 食べたかった).
    Rule(u"たい", u"", kAdjectiveI, kStemMasu),
    Rule(u"なさい", u"", kText, kStemMasu),
    Rule(u"ながら", u"", kText, kStemMasu),
    Rule(u"すぎる", u"", kAsIchidan, kStemMasu),
    Rule(u"そう", u"", kText, kStemMasu),  // looks like: 降りそう

    // Negative: 食べない bends as an adjective; ～ず is the written one.
    Rule(u"ない", u"", kAdjectiveI, kStemNai),
    Rule(u"ず", u"", kText, kStemNai),
    Rule(u"ないで", u"ない", kTe, kAdjectiveI),
    Rule(u"ない", u"ある", kAdjectiveI, kGodanAru, true),

    // Past, ～たら and ～たり: a past is its ～て form with た for て.
    Rule(u"たら", u"た", kText, kPast),
    Rule(u"だら", u"だ", kText, kPast),
    Rule(u"たり", u"た", kText, kPast),
    Rule(u"だり", u"だ", kText, kPast),
    Rule(u"た", u"て", kPast, kTe),
    Rule(u"だ", u"で", kPast, kTe),

    // ～ている, ～てる, ～てしまう: 食べている is an ichidan verb, 食べてしまう a
    // godan one, built on 食べて.
    Rule(u"ている", u"て", kAsIchidan, kTe),
    Rule(u"でいる", u"で", kAsIchidan, kTe),
    Rule(u"てる", u"て", kAsIchidan, kTe),
    Rule(u"でる", u"で", kAsIchidan, kTe),
    Rule(u"てしまう", u"て", kGodanU, kTe),
    Rule(u"でしまう", u"で", kGodanU, kTe),
    Rule(u"ちゃう", u"て", kGodanU, kTe),
    Rule(u"じゃう", u"で", kGodanU, kTe),
    // ...and the other verbs that follow a ～て form as helpers.
    Rule(u"ておく", u"て", kGodanKu, kTe),
    Rule(u"でおく", u"で", kGodanKu, kTe),
    Rule(u"てある", u"て", kGodanAru, kTe),
    Rule(u"である", u"で", kGodanAru, kTe),
    Rule(u"てみる", u"て", kAsIchidan, kTe),
    Rule(u"でみる", u"で", kAsIchidan, kTe),
    Rule(u"てくる", u"て", kKuru, kTe),
    Rule(u"でくる", u"で", kKuru, kTe),
    Rule(u"ていく", u"て", kGodanIku, kTe),
    Rule(u"でいく", u"で", kGodanIku, kTe),
    Rule(u"てください", u"て", kText, kTe),
    Rule(u"でください", u"で", kText, kTe),

    // The ～て form of each kind of verb. Where EDICT has two verbs on one
    // stem, the order picks the commoner: 行く before 行う (行った), then る
    // before う and つ (分かった is 分かる, not 分かつ; 振る, 被る, 断る), ぶ
    // before む (遊んで is 遊ぶ, not the rare 遊む).
    Rule(u"って", u"く", kTe, kGodanIku),
    Rule(u"て", u"る", kTe, kIchidan),
    Rule(u"って", u"る", kTe, kRu),
    Rule(u"って", u"う", kTe, kGodanU),
    Rule(u"って", u"つ", kTe, kGodanTsu),
    Rule(u"いて", u"く", kTe, kGodanKu),
    Rule(u"いで", u"ぐ", kTe, kGodanGu),
    Rule(u"して", u"す", kTe, kGodanSu),
    Rule(u"んで", u"ぶ", kTe, kGodanBu),
    Rule(u"んで", u"む", kTe, kGodanMu),
    Rule(u"んで", u"ぬ", kTe, kGodanNu),
    Rule(u"して", u"する", kTe, kSuru),
    Rule(u"来て", u"来る", kTe, kKuru),
    Rule(u"きて", u"くる", kTe, kKuru),

    // The stem before ます.
    Rule(u"", u"る", kStemMasu, kIchidan),
    Rule(u"い", u"う", kStemMasu, kGodanU),
    Rule(u"き", u"く", kStemMasu, kKu),
    Rule(u"ぎ", u"ぐ", kStemMasu, kGodanGu),
    Rule(u"し", u"す", kStemMasu, kGodanSu),
    Rule(u"ち", u"つ", kStemMasu, kGodanTsu),
    Rule(u"に", u"ぬ", kStemMasu, kGodanNu),
    Rule(u"び", u"ぶ", kStemMasu, kGodanBu),
    Rule(u"み", u"む", kStemMasu, kGodanMu),
    Rule(u"り", u"る", kStemMasu, kRu),
    Rule(u"い", u"る", kStemMasu, kGodanNasaru),
    Rule(u"し", u"する", kStemMasu, kSuru),
    Rule(u"来", u"来る", kStemMasu, kKuru),
    Rule(u"き", u"くる", kStemMasu, kKuru),

    // Potential, passive and causative: each an ichidan verb on a stem.
    // Godan verbs take れる and せる on the a-row (書かれる, 書かせる), and
    // される for the causative passive (書かされる); ichidan verbs られる and
    // させる on the bare stem; する becomes さ (される, させる), 来る こ.
    Rule(u"れる", u"", kAsIchidan, kStemReru),
    Rule(u"せる", u"", kAsIchidan, kStemReru),
    Rule(u"される", u"", kAsIchidan, kStemReru),
    Rule(u"られる", u"", kAsIchidan, kStemRareru),
    Rule(u"させる", u"", kAsIchidan, kStemRareru),
    // A godan verb's potential is its e-row and る (書ける); an ichidan verb's
    // is られる or, spoken, れる (食べれる); する's is できる.
    Rule(u"える", u"う", kAsIchidan, kGodanU),
    Rule(u"ける", u"く", kAsIchidan, kKu),
    Rule(u"げる", u"ぐ", kAsIchidan, kGodanGu),
    Rule(u"せる", u"す", kAsIchidan, kGodanSu),
    Rule(u"てる", u"つ", kAsIchidan, kGodanTsu),
    Rule(u"ねる", u"ぬ", kAsIchidan, kGodanNu),
    Rule(u"べる", u"ぶ", kAsIchidan, kGodanBu),
    Rule(u"める", u"む", kAsIchidan, kGodanMu),
    Rule(u"れる", u"る", kAsIchidan, kGodanRu | kIchidan),
    Rule(u"できる", u"する", kAsIchidan, kSuru),
    Rule(u"これる", u"くる", kAsIchidan, kKuru),
    Rule(u"来れる", u"来る", kAsIchidan, kKuru),

    // The stems before ない, れる and せる: a godan verb's a-row (わ for う).
    Rule(u"わ", u"う", kStemsNegative, kGodanU),
    Rule(u"か", u"く", kStemsNegative, kKu),
    Rule(u"が", u"ぐ", kStemsNegative, kGodanGu),
    Rule(u"さ", u"す", kStemsNegative, kGodanSu),
    Rule(u"た", u"つ", kStemsNegative, kGodanTsu),
    Rule(u"な", u"ぬ", kStemsNegative, kGodanNu),
    Rule(u"ば", u"ぶ", kStemsNegative, kGodanBu),
    Rule(u"ま", u"む", kStemsNegative, kGodanMu),
    Rule(u"ら", u"る", kStemsNegative, kRuNotAru),
    Rule(u"し", u"する", kStemNai, kSuru),
    Rule(u"せ", u"する", kStemNai, kSuru),  // せず
    Rule(u"さ", u"する", kStemsNegative, kSuru),
    // ...and the ichidan stem, before ない, られる and させる.
    Rule(u"", u"る", kStemNai | kStemRareru, kIchidan),
    Rule(u"来", u"来る", kStemNai | kStemRareru, kKuru),
    Rule(u"こ", u"くる", kStemNai | kStemRareru, kKuru),

    // Volitional.
    Rule(u"よう", u"る", kText, kIchidan),
    Rule(u"おう", u"う", kText, kGodanU),
    Rule(u"こう", u"く", kText, kKu),
    Rule(u"ごう", u"ぐ", kText, kGodanGu),
    Rule(u"そう", u"す", kText, kGodanSu),
    Rule(u"とう", u"つ", kText, kGodanTsu),
    Rule(u"のう", u"ぬ", kText, kGodanNu),
    Rule(u"ぼう", u"ぶ", kText, kGodanBu),
    Rule(u"もう", u"む", kText, kGodanMu),
    Rule(u"ろう", u"る", kText, kRu),
    Rule(u"しよう", u"する", kText, kSuru),
    Rule(u"来よう", u"来る", kText, kKuru),
    Rule(u"こよう", u"くる", kText, kKuru),

    // Conditional ～ば: the e-row and ば; れば serves ichidan verbs, godan
    // verbs in る, する and 来る alike.
    Rule(u"れば", u"る", kText, kIchidan | kRu | kSuru | kKuru),
    Rule(u"えば", u"う", kText, kGodanU),
    Rule(u"けば", u"く", kText, kKu),
    Rule(u"げば", u"ぐ", kText, kGodanGu),
    Rule(u"せば", u"す", kText, kGodanSu),
    Rule(u"てば", u"つ", kText, kGodanTsu),
    Rule(u"ねば", u"ぬ", kText, kGodanNu),
    Rule(u"べば", u"ぶ", kText, kGodanBu),
    Rule(u"めば", u"む", kText, kGodanMu),
    Rule(u"ければ", u"い", kText, kAdjective),

    // Imperative.
    Rule(u"ろ", u"る", kText, kIchidan),
    Rule(u"よ", u"る", kText, kIchidan),
    Rule(u"え", u"う", kText, kGodanU),
    Rule(u"け", u"く", kText, kKu),
    Rule(u"げ", u"ぐ", kText, kGodanGu),
    Rule(u"せ", u"す", kText, kGodanSu),
    Rule(u"て", u"つ", kText, kGodanTsu),
    Rule(u"ね", u"ぬ", kText, kGodanNu),
    Rule(u"べ", u"ぶ", kText, kGodanBu),
    Rule(u"め", u"む", kText, kGodanMu),
    Rule(u"れ", u"る", kText, kGodanRu | kGodanAru),
    Rule(u"い", u"る", kText, kGodanNasaru),
    Rule(u"しろ", u"する", kText, kSuru),
    Rule(u"せよ", u"する", kText, kSuru),
    Rule(u"来い", u"来る", kText, kKuru),
    Rule(u"こい", u"くる", kText, kKuru),

    // The i-adjective: 美しく, 美しくない (itself an adjective), 美しかった,
    // 美しくて, 美しさ, 美しそう, 美しすぎる. いい bends on its other form よい
    // (よかった).
    Rule(u"かった", u"い", kText | kPast, kAdjective),
    Rule(u"くない", u"い", kAdjectiveI, kAdjective),
    Rule(u"くて", u"い", kTe, kAdjective),
    Rule(u"く", u"い", kText, kAdjective),
    Rule(u"さ", u"い", kText, kAdjective),
    Rule(u"そう", u"い", kText, kAdjective),
    Rule(u"すぎる", u"い", kAsIchidan, kAdjective),
    Rule(u"よい", u"いい", kAdjectiveIi, kAdjectiveIi),
};

constexpr std::size_t kRuleCount = std::size(kWrittenRules);
constexpr std::size_t kMaxKindSets = 64;

consteval bool Packable(char16_t unit) {
  return unit == u'来' || (unit > 0x3000 + InflectionRule::kKuruByte && unit <= 0x30FF);
}

consteval std::uint8_t Packed(char16_t unit) {
  return unit == u'来' ? InflectionRule::kKuruByte : static_cast<std::uint8_t>(unit - 0x3000);
}

struct PackedTable {
  std::array<InflectionRule, kRuleCount> rules{};
  std::array<std::uint32_t, kMaxKindSets> kindSets{};
  std::size_t kindSetCount = 0;
  bool fits = true;

  constexpr std::uint8_t KindSet(std::uint32_t kinds) {
    for (std::size_t i = 0; i < kindSetCount; ++i) {
      if (kindSets[i] == kinds) return static_cast<std::uint8_t>(i);
    }
    if (kindSetCount == kMaxKindSets) {
      fits = false;
      return 0;
    }
    kindSets[kindSetCount] = kinds;
    return static_cast<std::uint8_t>(kindSetCount++);
  }
};

consteval PackedTable Pack() {
  PackedTable table;
  for (std::size_t r = 0; r < kRuleCount; ++r) {
    const WrittenRule& written = kWrittenRules[r];
    InflectionRule& rule = table.rules[r];
    if (written.from.size() > InflectionRule::kMaxFrom || written.to.size() > InflectionRule::kMaxTo) {
      table.fits = false;
    }
    for (std::size_t i = 0; i < written.from.size() && i < InflectionRule::kMaxFrom; ++i) {
      if (!Packable(written.from[i])) table.fits = false;
      rule.from[i] = Packed(written.from[i]);
    }
    for (std::size_t i = 0; i < written.to.size() && i < InflectionRule::kMaxTo; ++i) {
      if (!Packable(written.to[i])) table.fits = false;
      rule.to[i] = Packed(written.to[i]);
    }
    rule.fromLength = static_cast<std::uint8_t>(written.from.size());
    rule.toLength = static_cast<std::uint8_t>(written.to.size());
    rule.inKinds = table.KindSet(written.in);
    rule.outKinds = table.KindSet(written.out);
    rule.wholeWord = written.wholeWord;
  }
  return table;
}

constexpr PackedTable kTable = Pack();
static_assert(kTable.fits, "an ending too long, a unit other than kana or 来, or more than 64 sets of kinds");

// Every ending is written in hiragana, so a written form whose last unit is
// a kanji or katakana is no inflection of anything: one bit per hiragana for
// the last units of the endings. The stems' rules are exempt: a stem is
// never the text as written.
constexpr char16_t kHiraganaFirst = 0x3040;
constexpr std::size_t kHiraganaCount = 0x60;

consteval bool EndingsEndInHiragana() {
  for (const WrittenRule& rule : kWrittenRules) {
    if ((rule.in & ~kStems) == 0) continue;
    const char16_t unit = rule.from.empty() ? 0 : rule.from.back();
    if (unit < kHiraganaFirst || unit >= kHiraganaFirst + kHiraganaCount) return false;
  }
  return true;
}
static_assert(EndingsEndInHiragana());

consteval std::array<bool, kHiraganaCount> LastUnitsOfEndings() {
  std::array<bool, kHiraganaCount> last{};
  for (const WrittenRule& rule : kWrittenRules) {
    if ((rule.in & ~kStems) != 0) last[rule.from.back() - kHiraganaFirst] = true;
  }
  return last;
}
constexpr std::array<bool, kHiraganaCount> kLastUnits = LastUnitsOfEndings();

}  // namespace

std::u16string InflectionRule::From() const {
  std::u16string text;
  for (std::size_t i = 0; i < fromLength; ++i) text += Unit(from[i]);
  return text;
}

std::u16string InflectionRule::To() const {
  std::u16string text;
  for (std::size_t i = 0; i < toLength; ++i) text += Unit(to[i]);
  return text;
}

std::uint32_t InflectionRule::In() const { return kTable.kindSets[inKinds]; }
std::uint32_t InflectionRule::Out() const { return kTable.kindSets[outKinds]; }

std::span<const InflectionRule> InflectionRules() { return kTable.rules; }

std::span<const std::uint32_t> InflectionKindSets() {
  return std::span<const std::uint32_t>(kTable.kindSets.data(), kTable.kindSetCount);
}

bool CanEndAnInflection(char16_t unit) {
  return unit >= kHiraganaFirst && unit < kHiraganaFirst + kHiraganaCount && kLastUnits[unit - kHiraganaFirst];
}

}  // namespace core
