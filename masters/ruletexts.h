/*
 * Keeps the fixed Japanese wording of several settings windows as inline constants, so every
 * source file that includes it shares one object per text. QStringLiteral lays the characters out
 * at compile time. Three of the texts are patterns with a %1 that the caller has to fill before
 * showing them; the others can be shown as they stand.
 */
#pragma once
// Captions and messages of the pay settings, closing-day, pay-day,
// accounting closing date, holiday calendar, break table, older premium
// window and menu windows.
#include <QString>

namespace kotori::masters::ruletexts {

// Shared by the windows that work on one department at a time.
inline const QString kNoDepartments = QStringLiteral("先に部署を登録する必要があります。");
// "%1" the department.
inline const QString kUnusableDept = QStringLiteral(
    "部署「%1」の名前はフォルダ名に使えないため、この部署のデータは読み書きできません。部署の設定で名前を変更してください。");
// "%1" the file.
inline const QString kFileUnreadable =
    QStringLiteral("次のファイルを読み込めません。ファイルはそのまま残してあります。\n%1");
// Takes the file in %1 as well, on a line of its own after the break.
inline const QString kFileUnwritable = QStringLiteral("次のファイルを書き込めません。\n%1");

// 給料計算設定.
inline const QString kPaySettingsCaption = QStringLiteral("給料計算設定");
inline const QString kIncomeTaxTab = QStringLiteral("所得税計算");
inline const QString kOtherTab = QStringLiteral("その他");

// 締め日 and 給料日.
inline const QString kClosingDayCaption = QStringLiteral("締め日");
inline const QString kWorkClosingDayFrame = QStringLiteral("勤務の締め日");
inline const QString kPayDayCaption = QStringLiteral("給料日");

// 決算日の設定.
inline const QString kFiscalClosingCaption = QStringLiteral("決算日の設定");

// 休日カレンダー.
inline const QString kCalendarCaption = QStringLiteral("休日カレンダー： ");
inline const QString kHolidayText = QStringLiteral("休日");
inline const QString kCalendarSaveQuestion = QStringLiteral("日程に変更があります。保存しますか？");
inline const QString kChooseWeekday = QStringLiteral("曜日を選んでください");
inline const QString kPrevMonth = QStringLiteral("前の月");
inline const QString kNextMonth = QStringLiteral("次の月");
inline const QString kSave = QStringLiteral("保存");
inline const QString kSaveTip = QStringLiteral("変更したデータを保存します");
inline const QString kWeekdayFrame = QStringLiteral("曜日一括入力");
inline const QString kWeekdayFrameTip = QStringLiteral("カレンダーの特定の曜日に一括で入力する場合に使用します");
inline const QString kWeekdayLabel = QStringLiteral("曜日");
// Begins with a particle, so it reads as a sentence only when it stands directly after the chosen
// weekday.
inline const QString kMarkWeekday = QStringLiteral("を一括で休日設定");
inline const QString kMarkWeekdayTip = QStringLiteral("曜日と休日等の呼称名を選択してからクリックしてください");
inline const QString kClickHint = QStringLiteral("クリックするごとに休日設定が切り替わります。");
inline const QString kBackToMain = QStringLiteral("メイン画面に戻る");

// 休憩時間設定 and 割増設定 (the older windows).
inline const QString kBreakTableCaption = QStringLiteral("休憩時間設定");
// Promises the user an automatic deduction for hourly workers on two named screens, so the wording
// has to change if that calculation does.
inline const QString kBreakTableNote = QStringLiteral(
    "シフト表の出勤時間と単純給料の画面において、時給計算の労働者に対して設定時間どおりの休憩を自動的にマイナスします。");
inline const QString kLegacyBandsCaption = QStringLiteral("割増設定");
// Asks for ordered, distinct starts. The band lookup in masters/timebands.cpp measures each band
// up to the next start, so two equal neighbours would leave a band with no length.
inline const QString kLegacyBandsOrder =
    QStringLiteral("５つの時間帯の開始時間は順に並べ、全て異なるように設定してください。");
inline const QString kLegacyBandsHoliday = QStringLiteral("休日割増は各時間帯の割増しと併合して基本時給に割増します。");

// メニュー分類項目設定 and メニュー情報登録.
inline const QString kMenuClassesCaption = QStringLiteral("メニュー分類項目設定");
inline const QString kMenuClassesListName = QStringLiteral("メニュー分類項目");
inline const QString kMenuClassRenameCaption = QStringLiteral("メニュー分類項目名変更");
inline const QString kMenuItemsCaption = QStringLiteral("メニュー情報登録");
inline const QString kMenuItemsListName = QStringLiteral("メニュー");
inline const QString kMenuItemRenameCaption = QStringLiteral("メニュー名変更");
// Same wording as kMenuItemsListName but a separate constant, so changing one leaves the other
// alone.
inline const QString kMenuWord = QStringLiteral("メニュー");
inline const QString kMenuDeleteWarning =
    QStringLiteral("削除すると日報詳細やメニューのデータも変わってしまいます。本当に削除しますか？");
// Sends the user to delete and insert when a different item is meant, as opposed to a new name for
// the same one.
inline const QString kMenuRenameWarning = QStringLiteral("異なる項目にする場合は「削除」「挿入」を行ってください。");
inline const QString kMenuClassesHint =
    QStringLiteral("新しい分類項目を登録するときは、下のボックスに名前を入れて「挿入」をクリックしてください。");
// Quotes the label 挿入, as does the hint for the classes, so a renamed button means editing both.
inline const QString kMenuItemsHint =
    QStringLiteral("新しいメニューを登録するときは、下のボックスにメニュー名を入れて「挿入」をクリックしてください。");

}  // namespace kotori::masters::ruletexts
