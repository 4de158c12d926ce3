// The program's texts, from the string table, in both languages: exactly as
// the user reads them, and every text in both tables.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "app/ui_language.h"
#include "forms/string_table.h"
#include "resources/resource_ids.h"

namespace {

// Checks string loading by switching a language setting held in forms and then asking for ids, so
// a load depends on the last SetTextLanguage call before it. One test compares a hand-written
// table word for word; another sweeps an id range and asks only whether the two languages agree on
// which ids have text. The two complement each other: the sweep notices a string left untranslated
// even if the table has no row for it, and the table notices wrong wording. The last test needs no
// strings and checks how a Windows language id is turned into one of the two constants below.
const LANGID kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
// MAKELANGID puts the sublanguage above the low ten bits: US English is 1 * 1024 + 9 = 0x0409, and
// Japanese above is 1 * 1024 + 0x11 = 0x0411. The last test compares whole ids, so the sublanguage
// matters as well as the language.
const LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// Keeps the language setting from leaking between tests. GoogleTest builds a new fixture object
// for each test, so the setting is read before the test body runs and put back after it, whatever
// the body left selected.
class TextsTest : public testing::Test {
 protected:
  TextsTest() : before_(forms::TextLanguage()) {}
  // Restoring here rather than at the end of each test body means it also happens when a fatal
  // assertion or a skip leaves the body early.
  ~TextsTest() override { forms::SetTextLanguage(before_); }
  // The language found when the fixture was built; the tests read nothing from it, it is there for
  // the destructor.
  LANGID before_;
};

// One expected string in both languages. The pointers refer to literals, which live as long as the
// program, so rows can be copied or referred to freely.
struct Text {
  UINT id;
  const wchar_t* japanese;
  const wchar_t* english;
};

// The strings are expected raw: %s is still unfilled, & still marks the menu access key, \t still
// parts a label from its shortcut and \r still breaks lines. A change to any of these in the
// resources needs the same change here. Row order does not matter, since each row is looked up by
// its own id. A new string needs a row added by hand, because no test notices that one is missing.
const Text kTexts[] = {
    {IDS_APP_TITLE, L"ミハルカ", L"Miharuka"},
    {IDS_MAIN_CAPTION, L"ミハルカ ～画数の多い漢字もクッキリ見えます～ ミハルカ開発",
     L"Miharuka — many-stroke kanji, crisp and clear"},
    {IDS_STARTING, L"起動中", L"Starting"},
    {IDS_ABOUT_TEXT,
     L"ミハルカ\rミハルカ開発 (バージョン %s)\rhttps://miharuka.example/\r文字の情報: KANJIDIC2、単語: EDICT © "
     L"Electronic Dictionary Research and Development Group (CC BY-SA 4.0)\r書き順: KanjiVG © Ulrich Apel and contributors, "
     L"https://kanjivg.tagaini.net (CC BY-SA 3.0)",
     L"Miharuka\rMiharuka developers (version %s)\rhttps://miharuka.example/\rCharacter info: KANJIDIC2, words: "
     L"EDICT © Electronic Dictionary Research and Development Group (CC BY-SA 4.0)\rStrokes: KanjiVG © Ulrich Apel and "
     L"contributors, https://kanjivg.tagaini.net (CC BY-SA 3.0)"},
    {IDS_MANUAL_FILE, L"readme.txt", L"readme-en.txt"},
    {IDS_MANUAL_MISSING, L"Readme.txtﾌｧｲﾙがありません。", L"The manual readme-en.txt is missing."},
    {IDS_SHOW, L"表示(&V)", L"&Show"},
    {IDS_HIDE, L"非表示(&V)", L"&Hide"},
    {IDS_SETTING, L"設定(&S)", L"S&ettings"},
    {IDS_WORD, L"単語(&W)", L"&Words"},
    {IDS_ADD, L"今出ている言葉を追加(&A)", L"&Add the word shown"},
    {IDS_DELETE, L"今出ている言葉と一致する物を削除(&D)", L"&Delete the word shown"},
    {IDS_MOST_TOP, L"最前面に表示(&T)", L"Always on &top"},
    {IDS_HELP, L"説明書(&H)", L"&Manual"},
    {IDS_ABOUT, L"ﾊﾞｰｼﾞｮﾝ情報(&A)", L"&About"},
    {IDS_EXIT, L"終了(&E)", L"E&xit"},
    {IDS_SETTINGS_CAPTION, L"設定", L"Settings"},
    {IDS_BACK_COLOR, L"背景色", L"Background"},
    {IDS_FONT_COLOR, L"文字色", L"Text colour"},
    {IDS_OK, L"OK", L"OK"},
    {IDS_CANCEL, L"ｷｬﾝｾﾙ", L"Cancel"},
    {IDS_JOTYU, L"常駐する(次回起動時から有効)(&R)", L"&Stay in the tray (from next start)"},
    {IDS_INI_WRITE_ERROR, L"%s に書き込めません", L"Cannot write %s"},
    {IDS_CREATE_ERROR, L"ファイル %s を作成できません", L"Cannot create the file %s"},
    {IDS_OPEN_ERROR, L"ファイル %s は開けません", L"Cannot open the file %s"},
    {IDS_STREAM_WRITE_ERROR, L"ストリームへの書き込みエラー", L"Error while writing the file"},
    {IDS_CLIPBOARD, L"クリップボードを表示(&C)", L"Show &clipboard"},
    {IDS_FIT, L"全体を収める(&F)", L"&Fit the whole text"},
    {IDS_HOTKEY_IN_USE, L"（使用中）", L" (in use)"},
    {IDS_STROKE_ORDER, L"筆順(&O)", L"Stroke &order"},
    {IDS_STROKE_ORDER_NO_FONT, L"筆順(&O)（フォントがありません）", L"Stroke &order (font not found)"},
    {IDS_KANJI_INFO, L"文字の情報(&I)", L"Character &info"},
    {IDS_PLAY_STROKES, L"書き順を再生(&P)\tF5", L"&Play the strokes\tF5"},
    {IDS_PLAY_STROKES_NO_DATA, L"書き順を再生(&P)（データがありません）", L"&Play the strokes (no data)"},
    {IDS_DRAW, L"手書きで探す(&D)...\tF6", L"&Draw to find...\tF6"},
    {IDS_DRAW_NO_DATA, L"手書きで探す(&D)（データがありません）", L"&Draw to find (no data)"},
    {IDS_DRAW_CAPTION, L"手書きで探す", L"Draw to find"},
    {IDS_DRAW_AREA, L"手書き欄", L"Drawing area"},
    {IDS_DRAW_UNDO, L"1画戻す(&U)", L"&Undo stroke"},
    {IDS_DRAW_CLEAR, L"消す(&C)", L"&Clear"},
    {IDS_DRAW_CANDIDATES, L"候補", L"Candidates"},
    {IDS_KANJI_DATA_MISSING, L"文字の情報ファイルがありません", L"Character data file not found"},
    {IDS_KANJI_DATA_DAMAGED, L"文字の情報ファイルが壊れています", L"Character data file is damaged"},
    {IDS_WORDS_DATA_MISSING, L"単語の辞書ファイルがありません", L"Word dictionary file not found"},
    {IDS_WORDS_DATA_DAMAGED, L"単語の辞書ファイルが壊れています", L"Word dictionary file is damaged"},
    {IDS_STUDY_SET_WORDS, L"保存した単語(&W)", L"Saved &words"},
    {IDS_STUDY_SET_GRADE_1, L"小学1年(&1)", L"Grade &1"},
    {IDS_STUDY_SET_GRADE_2, L"小学2年(&2)", L"Grade &2"},
    {IDS_STUDY_SET_GRADE_3, L"小学3年(&3)", L"Grade &3"},
    {IDS_STUDY_SET_GRADE_4, L"小学4年(&4)", L"Grade &4"},
    {IDS_STUDY_SET_GRADE_5, L"小学5年(&5)", L"Grade &5"},
    {IDS_STUDY_SET_GRADE_6, L"小学6年(&6)", L"Grade &6"},
    {IDS_STUDY_SET_JOUYOU, L"常用漢字(&J)", L"&Jōyō kanji"},
    {IDS_STUDY_SET_JINMEIYOU, L"人名用漢字(&N)", L"Kanji for &names"},
    {IDS_STUDY_SET_JLPT_4, L"旧JLPT 4級", L"Old JLPT level 4"},
    {IDS_STUDY_SET_JLPT_3, L"旧JLPT 3級", L"Old JLPT level 3"},
    {IDS_STUDY_SET_JLPT_2, L"旧JLPT 2級", L"Old JLPT level 2"},
    {IDS_STUDY_SET_JLPT_1, L"旧JLPT 1級", L"Old JLPT level 1"},
    {IDS_STUDY_SET_FREQ_500, L"よく使う500字", L"Most used 500"},
    {IDS_STUDY_SET_FREQ_1000, L"よく使う1000字", L"Most used 1000"},
    {IDS_STUDY_SET_FREQ_2500, L"よく使う2500字", L"Most used 2500"},
    {IDS_STUDY, L"学習(&L)", L"Stud&y"},
    {IDS_STUDY_IN_ORDER, L"順番に(&O)", L"In &order"},
    {IDS_STUDY_SHUFFLED, L"ばらばらに(&R)", L"&Shuffled"},
    {IDS_STUDY_HIDE_ANSWER, L"答えを隠す(&H)", L"&Hide the answer"},
    {IDS_STUDY_SKIP_KNOWN, L"覚えた字を飛ばす(&K)", L"S&kip known"},
    {IDS_STUDY_STOP, L"学習をやめる(&Q)", L"Stop s&tudying"},
    {IDS_STUDY_SIZE, L"（%s字）", L" (%s)"},
    {IDS_STUDY_KNOWN, L" 覚えた ", L" known "},
    {IDS_KNOWN_DAMAGED, L"ファイル %s が壊れています。直すまで、覚えた印は使わず、書き換えもしません。",
     L"The file %s is damaged: until it is mended, its known marks are not used and it is not written"},
    {IDS_KNOWN_NOT_SAVED, L"ファイル %s が壊れているため、覚えた印を保存できません。",
     L"The file %s is damaged: the known mark cannot be saved"},
    {IDS_SHEET_MENU, L"練習シートを印刷(&R)...", L"P&rint a practice sheet..."},
    {IDS_SHEET_CAPTION, L"練習シート", L"Practice sheet"},
    {IDS_SHEET_PRINT, L"印刷(&P)...", L"&Print..."},
    {IDS_SHEET_CLOSE, L"閉じる", L"Close"},
    {IDS_SHEET_DOCUMENT, L"ミハルカ 練習シート", L"Miharuka practice sheet"},
    {IDS_SHEET_NAME, L"名前", L"Name"},
    {IDS_SHEET_DATE, L"日付", L"Date"},
    {IDS_SHEET_CREDIT, L"書き順: KanjiVG (CC BY-SA 3.0)", L"Stroke order: KanjiVG (CC BY-SA 3.0)"},
    {IDS_SHEET_NO_PRINTER, L"プリンターがありません。プリンターを追加してから、もう一度印刷してください。",
     L"There is no printer. Add a printer, then print again."},
    {IDS_SHEET_PRINT_ERROR, L"印刷できませんでした。\r%s", L"The sheet could not be printed.\r%s"},
    {IDS_SHEET_PAPER_TOO_SMALL, L"用紙が小さすぎて練習シートを印刷できません。",
     L"The paper is too small for a practice sheet."},
    {IDS_SHEET_ON, L"音 ", L"On "},
    {IDS_SHEET_KUN, L"訓 ", L"Kun "},
    {IDS_SHEET_PRINTING, L"印刷中", L"printing"},
    {IDS_SHEET_NO_PAGES, L"選んだページは、この用紙の練習シートにはありません（この用紙では %s ページまでです）。",
     L"The pages asked for are not on this paper: on it the practice sheet ends at page %s."},
    {IDS_SHEET_END_WHILE_PRINTING,
     L"練習シートを印刷しています（残り %s ページ）。\r最後まで印刷してから終了しますか？\r\rはい: 印刷を終えてから終了します。"
     L"\rいいえ: 印刷を中止して、すぐに終了します。\rキャンセル: 終了しません。",
     L"A practice sheet is being printed (%s pages still to send).\rFinish printing it before ending?\r\r"
     L"Yes: finish the print, then end.\rNo: stop the print and end now.\rCancel: do not end."},
    {IDS_SHEET_ENDING_BLOCKED, L"練習シートを印刷しています", L"Printing a practice sheet"},
    {IDS_RECORD_MENU, L"学習の記録(&T)...", L"&Progress..."},
    {IDS_RECORD_CAPTION, L"学習の記録", L"Progress"},
    {IDS_RECORD_STREAK, L"連続", L"Streak"},
    {IDS_RECORD_DAYS, L"%s日", L"%s days"},
    {IDS_RECORD_TODAY, L"今日", L"Today"},
    {IDS_RECORD_RETENTION, L"今月の定着率", L"Retention this month"},
    {IDS_RECORD_PERCENT, L"%s%", L"%s%"},
    {IDS_RECORD_LEARNING, L"学習中", L"Learning"},
    {IDS_RECORD_YOUNG, L"復習中", L"Review"},
    {IDS_RECORD_MATURE, L"定着 (21日以上)", L"Mature (21 days+)"},
    {IDS_RECORD_YEAR, L"この1年の復習 %s回", L"Reviews in the last year: %s"},
    {IDS_RECORD_DUE, L"今後30日の予定 %s枚", L"Due in the next 30 days: %s"},
    {IDS_RECORD_MONTHS, L"月ごとの定着率（%）", L"Retention by month (%)"},
    {IDS_RECORD_SKIPPED, L"読めない行 %s", L"Lines not read: %s"},
    {IDS_RECORD_NONE, L"–", L"–"},
    {IDS_RECORD_SEPARATOR, L" · ", L" · "},
    {IDS_RECORD_MONTH_NAMES, L"1月,2月,3月,4月,5月,6月,7月,8月,9月,10月,11月,12月",
     L"Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec"},
    {IDS_RECORD_DAYS_AHEAD, L"+%s", L"+%s"},
    {IDS_REVIEW_COUNT_UNKNOWN, L"…", L"…"},
    {IDS_REVIEW_CHOICE_SEPARATOR, L" · ", L" · "},
};

// The checks are EXPECTs, so one wrong string does not stop the loop and a single run lists all
// the mismatches.
TEST_F(TextsTest, EachTextReadsExactlyAsGivenInEachLanguage) {
  for (const Text& text : kTexts) {
    // Adds the numeric id to a failure message, which would otherwise show only the two strings
    // and not the row they came from.
    SCOPED_TRACE(text.id);
    // Needed in every round, since the previous row ended with English selected.
    forms::SetTextLanguage(kJapanese);
    EXPECT_EQ(forms::LoadText(text.id), text.japanese);
    forms::SetTextLanguage(kEnglish);
    EXPECT_EQ(forms::LoadText(text.id), text.english);
  }
}

// Goes by number instead of by kTexts, so it also covers ids that have no row there. The range is
// 1000 to 1699; a string given an id of 1700 or more is not checked until the bound is raised.
TEST_F(TextsTest, EveryTextOfOneTableIsInTheOtherToo) {
  // Every id the tables can hold, block by block.
  for (UINT id = 1000; id < 1700; ++id) {
    forms::SetTextLanguage(kJapanese);
    // Held in a string of its own, because the language is switched before the two results are
    // compared.
    const std::wstring japanese = forms::LoadText(id);
    forms::SetTextLanguage(kEnglish);
    const std::wstring english = forms::LoadText(id);
    // Compares emptiness, not wording. An unused id is empty in both languages and passes; an id
    // with "設定" in one and nothing in the other gives false against true and fails.
    EXPECT_EQ(japanese.empty(), english.empty()) << "id " << id << ": only one language has it";
  }
}

// The sweep above takes an empty result to mean that there is no such string, and this pins that
// down with one id just below its range and one well past it.
TEST_F(TextsTest, AnIdNoTableHoldsGivesNoText) {
  forms::SetTextLanguage(kEnglish);
  EXPECT_EQ(forms::LoadText(999), L"");
  EXPECT_EQ(forms::LoadText(1999), L"");
}

// The language is passed in as an argument, so the cases give the same result whatever language
// the Windows running them uses.
TEST_F(TextsTest, JapaneseOnlyWhereWindowsSpeaksJapanese) {
  struct Case {
    const char* label;
    // The language id handed to ProgramLanguage, standing for the one Windows shows its own
    // interface in.
    LANGID userInterface;
    LANGID expected;
  };
  // Other forms of English must come back as US English: en-GB goes in as 2 * 1024 + 9 = 0x0809
  // and 0x0409 is expected. Chinese and the neutral id, which is 0, fall to English too, so
  // English is the answer for whatever is not Japanese here.
  const Case cases[] = {
      {"ja-JP", MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN), kJapanese},
      {"en-US", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), kEnglish},
      {"en-GB", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_UK), kEnglish},
      {"de-DE", MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), kEnglish},
      {"zh-CN", MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), kEnglish},
      {"neutral", MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL), kEnglish},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(app::ProgramLanguage(c.userInterface), c.expected);
  }
}

}  // namespace
