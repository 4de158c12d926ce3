// Names and numbers of the program's resources, shared by miharuka.rc and
// the C++ code. The part under RC_INVOKED is all that the resource compiler
// sees; the rest is for C++ only.
//
// The application icon, the two bitmaps TrueTypeIcon and DeviceTypeIcon are
// named resources (MAINICON, TRUETYPEICON, DEVICETYPEICON in the .rc);
// resource names are looked up case-insensitively, so
// LoadBitmapW(instance, L"TrueTypeIcon") finds TRUETYPEICON. Named resources
// come before numbered ones in a module's resource directory, so MAINICON is
// also the icon that Explorer shows for the executable.
#ifndef MIHARUKA_RESOURCES_RESOURCE_IDS_H
#define MIHARUKA_RESOURCES_RESOURCE_IDS_H

// The settings dialog's window icon (the grey spanner).
#define IDI_SETTINGS 101

// The string table: every text the user reads. Numbered in blocks of
// sixteen (one string table resource each).
#define IDS_APP_TITLE 1000
#define IDS_MAIN_CAPTION 1001
#define IDS_STARTING 1002
#define IDS_CLOSE_BUTTON 1003
#define IDS_ABOUT_TEXT 1004
#define IDS_MANUAL_FILE 1005
#define IDS_MANUAL_MISSING 1006

#define IDS_SHOW 1016
#define IDS_HIDE 1017
#define IDS_SETTING 1018
#define IDS_WORD 1019
#define IDS_ADD 1020
#define IDS_DELETE 1021
#define IDS_MOST_TOP 1022
#define IDS_HELP 1023
#define IDS_ABOUT 1024
#define IDS_EXIT 1025

#define IDS_SETTINGS_CAPTION 1040
#define IDS_BACK_COLOR 1041
#define IDS_FONT_COLOR 1042
#define IDS_OK 1043
#define IDS_CANCEL 1044
#define IDS_JOTYU 1045

// Stroke order and the character's facts.
#define IDS_STROKE_ORDER 1120
#define IDS_STROKE_ORDER_NO_FONT 1121
#define IDS_KANJI_INFO 1122
#define IDS_KANJI_DATA_MISSING 1123
#define IDS_KANJI_DATA_DAMAGED 1124
#define IDS_KANJI_STROKES 1125
// The school grades 1 to 6 follow one another.
#define IDS_KANJI_GRADE_1 1126
#define IDS_KANJI_GRADE_2 1127
#define IDS_KANJI_GRADE_3 1128
#define IDS_KANJI_GRADE_4 1129
#define IDS_KANJI_GRADE_5 1130
#define IDS_KANJI_GRADE_6 1131
#define IDS_KANJI_JOUYOU 1132
#define IDS_KANJI_JINMEIYOU 1133
// Playing the strokes.
#define IDS_PLAY_STROKES 1134
#define IDS_PLAY_STROKES_NO_DATA 1135
#define IDS_STROKE_DATA_DAMAGED 1136

// Studying: the sets, in the menu's order (core::StudySet), one after another.
#define IDS_STUDY_SET_WORDS 1152
#define IDS_STUDY_SET_GRADE_1 1153
#define IDS_STUDY_SET_GRADE_2 1154
#define IDS_STUDY_SET_GRADE_3 1155
#define IDS_STUDY_SET_GRADE_4 1156
#define IDS_STUDY_SET_GRADE_5 1157
#define IDS_STUDY_SET_GRADE_6 1158
#define IDS_STUDY_SET_JOUYOU 1159
#define IDS_STUDY_SET_JINMEIYOU 1160
#define IDS_STUDY_SET_JLPT_4 1161
#define IDS_STUDY_SET_JLPT_3 1162
#define IDS_STUDY_SET_JLPT_2 1163
#define IDS_STUDY_SET_JLPT_1 1164
#define IDS_STUDY_SET_FREQ_500 1165
#define IDS_STUDY_SET_FREQ_1000 1166
#define IDS_STUDY_SET_FREQ_2500 1167
#define IDS_STUDY 1168
#define IDS_STUDY_IN_ORDER 1169
#define IDS_STUDY_SHUFFLED 1170
#define IDS_STUDY_HIDE_ANSWER 1171
#define IDS_STUDY_SKIP_KNOWN 1172
#define IDS_STUDY_STOP 1173
#define IDS_STUDY_SIZE 1174
#define IDS_STUDY_KNOWN 1175
#define IDS_KNOWN_DAMAGED 1190
#define IDS_KNOWN_NOT_SAVED 1191

#define IDS_INI_WRITE_ERROR 1056
#define IDS_CREATE_ERROR 1057
#define IDS_OPEN_ERROR 1058
#define IDS_STREAM_WRITE_ERROR 1059
#define IDS_OUT_OF_MEMORY 1060
#define IDS_UNKNOWN_ERROR 1061

// Text from anywhere: the clipboard's hotkey, fitting the whole phrase.
#define IDS_CLIPBOARD 1100
#define IDS_FIT 1101
#define IDS_HOTKEY_IN_USE 1102
#define IDS_HOTKEY_LABEL 1103
#define IDS_HOTKEY_TAKEN 1104
#define IDS_HOTKEY_NOT_ALLOWED 1105

// The handwriting pad.
#define IDS_DRAW 1200
#define IDS_DRAW_NO_DATA 1201
#define IDS_DRAW_CAPTION 1202
#define IDS_DRAW_AREA 1203
#define IDS_DRAW_UNDO 1204
#define IDS_DRAW_CLEAR 1205
#define IDS_DRAW_CANDIDATES 1206
// Practice sheets: the tray item, the sheet window, printing.
#define IDS_SHEET_MENU 1400
#define IDS_SHEET_CAPTION 1401
#define IDS_SHEET_PRINT 1402
#define IDS_SHEET_CLOSE 1403
#define IDS_SHEET_DOCUMENT 1404
#define IDS_SHEET_NAME 1405
#define IDS_SHEET_DATE 1406
#define IDS_SHEET_CREDIT 1407
#define IDS_SHEET_NO_PRINTER 1408
#define IDS_SHEET_PRINT_ERROR 1409
#define IDS_SHEET_PAPER_TOO_SMALL 1410
#define IDS_SHEET_ON 1411
#define IDS_SHEET_KUN 1412
#define IDS_SHEET_PRINTING 1413
#define IDS_SHEET_NO_PAGES 1414
#define IDS_SHEET_END_WHILE_PRINTING 1415
#define IDS_SHEET_ENDING_BLOCKED 1416
// The record window: the Study submenu's item, its caption and its words.
#define IDS_RECORD_MENU 1600
#define IDS_RECORD_CAPTION 1601
#define IDS_RECORD_STREAK 1602
#define IDS_RECORD_DAYS 1603
#define IDS_RECORD_TODAY 1604
#define IDS_RECORD_RETENTION 1605
#define IDS_RECORD_PERCENT 1606
#define IDS_RECORD_LEARNING 1607
#define IDS_RECORD_YOUNG 1608
#define IDS_RECORD_MATURE 1609
#define IDS_RECORD_YEAR 1610
#define IDS_RECORD_DUE 1611
#define IDS_RECORD_MONTHS 1612
#define IDS_RECORD_SKIPPED 1613
#define IDS_RECORD_NONE 1614
#define IDS_RECORD_SEPARATOR 1615
#define IDS_RECORD_MONTH_NAMES 1616
#define IDS_RECORD_DAYS_AHEAD 1617
// The strip's word lines (dictionary.dat): 1300-1349.
#define IDS_WORDS_DATA_MISSING 1300
#define IDS_WORDS_DATA_DAMAGED 1301
// Reviews (reviews.csv, scheduled by FSRS): 1456-1487.
// The menu item's count while it cannot be worked out; between the choices.
#define IDS_REVIEW_COUNT_UNKNOWN 1486
#define IDS_REVIEW_CHOICE_SEPARATOR 1487
#define IDS_REVIEW_MENU 1456
#define IDS_REVIEW_CAPTION 1457
#define IDS_REVIEW_AGAIN 1458
#define IDS_REVIEW_HARD 1459
#define IDS_REVIEW_GOOD 1460
#define IDS_REVIEW_EASY 1461
#define IDS_REVIEW_MINUTES 1462
#define IDS_REVIEW_HOURS 1463
#define IDS_REVIEW_DAYS 1464
#define IDS_REVIEW_DONE 1465
#define IDS_REVIEW_EMPTY 1466

#ifndef RC_INVOKED

namespace resources {

// Icon group: the settings dialog's spanner.
inline constexpr int kSettingsIconId = IDI_SETTINGS;
// 16 x 16, 4-bit bitmaps drawn by XOR in front of TrueType and printer fonts.
inline constexpr wchar_t kTrueTypeIconName[] = L"TRUETYPEICON";
inline constexpr wchar_t kDeviceTypeIconName[] = L"DEVICETYPEICON";

}  // namespace resources

#endif  // RC_INVOKED

#endif  // MIHARUKA_RESOURCES_RESOURCE_IDS_H
