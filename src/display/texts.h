#pragma once
// The display window's own texts, as the user reads them.

namespace display {

inline constexpr wchar_t kAppTitle[] = L"ミハルカ";
inline constexpr wchar_t kMakerName[] = L"ミハルカ開発";
inline constexpr wchar_t kMainCaption[] = L"ミハルカ ～画数の多い漢字もクッキリ見えます～ ミハルカ開発";
inline constexpr wchar_t kStartingText[] = L"起動中";
inline constexpr wchar_t kCloseButtonCaption[] = L"閉じる";
inline constexpr wchar_t kDesignFontName[] = L"ＭＳ Ｐゴシック";

inline constexpr wchar_t ShowCaption[] = L"表示(&V)";
inline constexpr wchar_t HideCaption[] = L"非表示(&V)";
inline constexpr wchar_t kSettingCaption[] = L"設定(&S)";
inline constexpr wchar_t kWordCaption[] = L"単語(&W)";
inline constexpr wchar_t kAddCaption[] = L"今出ている言葉を追加(&A)";
inline constexpr wchar_t kDeleteCaption[] = L"今出ている言葉と一致する物を削除(&D)";
inline constexpr wchar_t kMostTopCaption[] = L"最前面に表示(&T)";
inline constexpr wchar_t kHelpCaption[] = L"説明書(&H)";
inline constexpr wchar_t kAboutCaption[] = L"ﾊﾞｰｼﾞｮﾝ情報(&A)";
inline constexpr wchar_t kExitCaption[] = L"終了(&E)";

inline constexpr wchar_t kManualName[] = L"Readme.txt";
inline constexpr wchar_t kManualOpenName[] = L"readme.txt";
inline constexpr wchar_t kManualMissing[] = L"Readme.txtﾌｧｲﾙがありません。";
// Lines of the version box, separated by a lone CR.
inline constexpr wchar_t kAboutText[] = L"ミハルカ\rミハルカ開発 (バージョン 1.3)\rhttps://miharuka.example/";

inline constexpr wchar_t kCreateError[] = L"ファイル %s を作成できません";
inline constexpr wchar_t kOpenError[] = L"ファイル %s は開けません";
inline constexpr wchar_t kWriteError[] = L"ストリームへの書き込みエラー";

}  // namespace display
