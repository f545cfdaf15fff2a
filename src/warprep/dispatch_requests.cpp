// The troop dispatch window's request page (page 3): the militias a main side may ask for
// supporting officers, the request sent once per opening, and in a preview or personal opening the
// candidates of the saved request list. Also a supporter's side list and refusal, the list thumb,
// the locked line-up's question and the own NPC general of the personal line-up.
#include <algorithm>
#include <string_view>

#include "gamebase/city_names.h"
#include "gamebase/npc_tables.h"
#include "items/general_gem_form.h"
#include "nation/general_form.h"
#include "nation/nation_tables.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/control_hooks.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/scroll_button.h"
#include "ui/short_msg_form.h"
#include "war/war_ctrl.h"
#include "warprep/dispatch_amy_form.h"
#include "warprep/pre_organize.h"
#include "warprep/war_city_table.h"
#include "warprep/war_menu.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/role.h"
#include "world/suite.h"

namespace qel {

namespace dispatch_requests {
namespace {

// The texts are Big5 bytes written as hex escapes. A literal is split in two where the next
// character is itself a hex digit, as in "\xAE" "a", because a hex escape takes in every hex digit
// that follows it. Joining the halves would change the bytes.
constexpr std::string_view kPlayerKind =
    "\xAA\xB1\xAE" "a";  // 玩家
constexpr std::string_view kNpcKind = "Npc";
constexpr std::string_view kArmy =
    "\xADx";  // 軍
constexpr std::string_view kTooMany =
    "\xBD\xD0\xA8" "D\xA4\xE4\xB4\xA9\xA4H\xBC\xC6\xB9L\xA6h";  // 請求支援人數過多
constexpr std::string_view kAskSupport =
    "     \xBDT\xBB{\xBD\xD0\xA8" "D\xA4\xE4\xB4\xA9\xA1H     \xAA`\xB7N\xA1G\xA7\xDA\xA4\xE8\xBBP\xA4\xE4\xB4\xA9\xA4\xE8\xAA\xBA\xB3\xA1\xB1N\xA4H\xBC\xC6\xC1`\xA9M\xAC\xB0" "50\xA4H\xA1" "A\xA5" "B\xA4\xE4\xB4\xA9\xBD\xD0\xA8" "D\xB0" "e\xA5X\xAB\xE1\xB4N\xB5L\xAAk\xAD\xD7\xA7\xEF\xA1" "C\xBD\xD0\xB0O\xB1o\xAC\xB0\xA6\xDB\xA4v\xABO\xAF" "d\xA5X\xA7L\xA6W\xC3" "B\xA1I";  // 確認請求支援？     注意：我方與支援方的部將人數總和為50人，且支援請求送出後就無法修改。請記得為自己保留出兵名額！
constexpr std::string_view kChooseMilitia =
    "\xBD\xD0\xBF\xEF\xBE\xDC\xBD\xD0\xA8" "D\xA4\xE4\xB4\xA9\xAA\xBA\xB8q\xABi\xADx\xA1" "A\xA8\xC3\xAB\xFC\xA9\xFA\xBB\xDD\xA8" "D\xAA\xBA\xAAZ\xB1N\xA4H\xBC\xC6";  // 請選擇請求支援的義勇軍，並指明需求的武將人數
constexpr std::string_view kNeedCount =
    "\xBD\xD0\xA8" "D\xA4\xE4\xB4\xA9\xA5\xB2\xB6\xB7\xAB\xFC\xA9w\xA4H\xBC\xC6";  // 請求支援必須指定人數
constexpr std::string_view kSaveList =
    "\xBDT\xA9w\xC0x\xA6s\xA6W\xB3\xE6?(\xA6\xB9\xBC\xC8\xA6s\xA6W\xB3\xE6\xA5i\xB0\xB5\xAC\xB0\xA5\xBF\xA6\xA1\xBDs\xB2\xD5\xAA\xBA\xB0\xD1\xA6\xD2)";  // 確定儲存名單?(此暫存名單可做為正式編組的參考)
constexpr std::string_view kListSaved =
    "\xC0x\xA6s\xA6W\xB3\xE6\xA6\xA8\xA5\\";  // 儲存名單成功
constexpr std::string_view kListNotSaved =
    "\xC0x\xA6s\xA6W\xB3\xE6\xA5\xA2\xB1\xD1";  // 儲存名單失敗
constexpr std::string_view kRefuseAttack =
    "\xA7" "A\xBDT\xA9w\xADn\xA9\xDA\xB5\xB4\xA4\xE4\xB4\xA9\xA7\xF0\xA4\xE8";  // 你確定要拒絕支援攻方
constexpr std::string_view kRefuseDefence =
    "\xA7" "A\xBDT\xA9w\xADn\xA9\xDA\xB5\xB4\xA4\xE4\xB4\xA9\xA6u\xA4\xE8";  // 你確定要拒絕支援守方
constexpr std::string_view kLockedPreview =
    "      \xA1i \xB4\xA3  \xA5\xDC \xA1j     \xB0}\xAE" "e\xB9w\xC4\xFD\xA4\xB6\xAD\xB1\xB5L\xAAk\xAD\xD7\xA7\xEF\xBDs\xB2\xD5\xB8\xEA\xAE\xC6\xA1" "A\xA6p\xADn\xB6i\xA6\xE6\xA5X\xA7L\xBDs\xB2\xD5\xA1" "A\xBD\xD0\xB6}\xB1\xD2\xA1i\xA5X\xBE\xD4\xA1j\xA4\xB6\xAD\xB1\xA1" "C\xADn\xC4~\xC4\xF2\xB6\xDC\xA1H";  // 【 提  示 】     陣容預覽介面無法修改編組資料，如要進行出兵編組，請開啟【出戰】介面。要繼續嗎？
constexpr std::string_view kLockedPersonal =
    "      \xA1i \xB4\xA3  \xA5\xDC \xA1j     \xA5\xD8\xAB" "e\xACO\xB3\xC6\xBE\xD4\xAE\xC9\xB6\xA1\xB5L\xAAk\xC5\xDC\xA7\xF3\xAD\xD3\xA4H\xBDs\xB2\xD5\xB8\xEA\xAE\xC6\xA1" "A\xA6p\xADn\xB6i\xA6\xE6\xA5X\xA7L\xBDs\xB2\xD5\xA1" "A\xBD\xD0\xB6}\xB1\xD2\xA1i\xA5X\xBE\xD4\xA1j\xA4\xB6\xAD\xB1\xA1" "C\xADn\xC4~\xC4\xF2\xB6\xDC\xA1H";  // 【 提  示 】     目前是備戰時間無法變更個人編組資料，如要進行出兵編組，請開啟【出戰】介面。要繼續嗎？

// SetMaxSupport clamps to this, so the limit fits its byte, and so does the entry count at the
// head of a request.
constexpr int kLargestRequest = 47;

void Timed(const std::string& text, int ms) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, ms, false);
}

// Inserts a part before the 1-based byte position, at the end when the text is shorter.
void Put(std::string& text, std::size_t position, std::string_view part) {
  // The part is inserted, not written over the blanks, so whatever stands to the right moves
  // along. Columns must therefore be filled from left to right, and a part has to end before the
  // next column for that column to land in its place.
  text.insert(std::min(text.size(), position - 1), part);
}

// The number an editor holds: empty and non-digits read 0, at most two digits being typed.
int EditorNumber(const Twb_Editor* e) {
  // The length test comes before std::stoi and keeps it from overflowing: at most "999" gets
  // through, and four digits or more read 0 like any other unusable text.
  if (!e) return 0;
  const std::string& t = e->GetText();
  if (t.empty() || t.size() > 3 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
  return std::stoi(t);
}

}  // namespace
}  // namespace dispatch_requests

namespace dr = dispatch_requests;

// Builds the row from 48 blanks with the name at byte 2, the kind at byte 19 and the city at byte
// 31. A name of up to 17 bytes ends before the kind column. A kind other than 1 or 2 adds nothing.
std::string TSe_DispatchAmyForm::RequestRowText(const TArmyInfo& info) {
  std::string text(48, ' ');
  dr::Put(text, 2, info.Name);
  dr::Put(text, 19, info.Kind == 1 ? dr::kPlayerKind : info.Kind == 2 ? dr::kNpcKind : std::string_view());
  // City 0 means none, and a number above 43 is treated the same way: the row then ends in blanks,
  // without the militia's place in its faction.
  if (info.City >= 1 && info.City <= 43) {
    std::string city = City_Name(info.City);
    // A place of 0 or less leaves the city name bare. Otherwise the place follows in brackets as a
    // numeral with the army sign.
    if (const int place = Nation_FindFactionOfMilitia(info.MilitiaId, true); place > 0)
      city += "(" + War_NumeralText(place) + std::string(dr::kArmy) + ")";
    dr::Put(text, 31, city);
  }
  return text;
}

// ---------------------------------------------------------------------------------------------
// Filling.

void TSe_DispatchAmyForm::AddSupportMilitia(std::uint8_t kind, std::uint16_t id, const std::string& name,
                                            std::uint8_t city, std::uint8_t requested, std::uint8_t count) {
  // SupportList, SupportCommitted and SupportChosen run in parallel and share one index, so an
  // entry must be added to all three together. A militia already asked starts out both committed
  // and chosen.
  SupportList.push_back({kind, id, name, city, requested, count});
  const std::uint8_t chosen = requested == 1 ? 1 : 0;
  SupportCommitted.push_back(chosen);
  SupportChosen.push_back(chosen);
  if (chosen) SentTotal += count;
}

// The clamp comes before the cast, so a negative number becomes 0 instead of wrapping to a large
// byte. With 0, every request for at least one officer is over the limit.
void TSe_DispatchAmyForm::SetMaxSupport(int n) { MaxSupport = static_cast<std::uint8_t>(std::clamp(n, 0, dr::kLargestRequest)); }

void TSe_DispatchAmyForm::AddCandidate(std::uint8_t kind, std::uint16_t id, std::uint8_t city, const std::string& name) {
  // Candidates carry no request state, so both trailing fields stay 0. CandidateChosen must grow
  // along with the list because it is read by the same index.
  Candidates.push_back({kind, id, name, city, 0, 0});
  CandidateChosen.push_back(0);
}

void TSe_DispatchAmyForm::MarkSupportSent(int total) {
  // SentFlag is what makes the page read-only: the row, tick, view, clear and send methods all
  // test it. The total replaces whatever AddSupportMilitia had summed up.
  SentFlag = 1;
  SentTotal = total;
}

// Must agree with the list the page really draws, since the thumb's position and the scroll range
// are worked out from it. Page 2 has no list and gives 0.
int TSe_DispatchAmyForm::ListLength() const {
  switch (Page) {
    case 0: return static_cast<int>(Lineup.size());
    case 1: return static_cast<int>(Members.size());
    case 3:
      if (ViewMode) return static_cast<int>(ViewList.size());
      return static_cast<int>(ReferenceOpening ? Candidates.size() : SupportList.size());
    default: return 0;
  }
}

// ---------------------------------------------------------------------------------------------
// The rows.

void TSe_DispatchAmyForm::ShowRequestRows(int first) {
  Positions[2] = std::max(0, first);
  // The saved list is applied once. A damaged list also sets the flag, so it isn't read again,
  // while any other outcome leaves it 0 and the next refresh tries once more. The entries must be
  // in their list by then, because MarkSavedEntries does nothing on an empty one and the flag is
  // set all the same.
  if (!SavedListRead && !SentFlag) {
    const TPreOrganizeList saved = PreOrganize_Read();
    if (saved.State == TPreOrganizeList::Status::Read) {
      SavedIds = saved.Ids;
      MarkSavedEntries();
      SavedListRead = 1;
    } else if (saved.State == TPreOrganizeList::Status::Damaged) {
      SavedListRead = 1;
    }
  }
  if (Page != 3) return;  // an answer that comes after the page was left fills the lists only
  const bool anyChosen = ReferenceOpening ? std::count(CandidateChosen.begin(), CandidateChosen.end(), 1) > 0
                                          : std::count(SupportCommitted.begin(), SupportCommitted.end(), 1) > 0;
  // The two kinds of opening look at different marks: candidates count as soon as they are ticked,
  // while support entries count here by what was last committed.
  OkButton->SetVisible(anyChosen && !SentFlag);
  const bool readOnly = SentFlag != 0;
  ViewButton->SetVisible(!readOnly);
  ClearButton->SetVisible(!readOnly);
  // Entries not committed lose their counts, except those ticked since: scrolling stores the
  // ticked rows' counts first, and rebuilding the rows must not drop what was just typed.
  if (!ReferenceOpening && !ViewMode)
    for (std::size_t e = 0; e < SupportList.size(); ++e)
      if (!SupportCommitted[e] && !SupportChosen[e]) SupportList[e].Count = 0;
  for (int r = 0; r < kRows; ++r) {
    const std::size_t row = static_cast<std::size_t>(r);
    const std::size_t f = static_cast<std::size_t>(Positions[2] + r);
    Ti_Checkbox* check = Checks[row];
    Twb_Editor* editor = CountEditors[row];
    // Each row is blanked first, so that the continue statements below leave rows past the end of
    // the list empty and without a box.
    RowTexts[row].clear();
    check->SetVisible(false);
    editor->SetText("");
    editor->SetEnabled(false);
    if (ViewMode) {
      if (f >= ViewList.size()) continue;
      // In the view a row number is a place in ViewList, which in turn holds the place in the
      // source list. The bounds test guards against a view list that no longer fits its source.
      const std::size_t e = ViewList[f];
      if (ReferenceOpening) {
        if (e >= Candidates.size()) continue;
        check->SetChecked(CandidateChosen[e] != 0);
        RowTexts[row] = RequestRowText(Candidates[e]);
      } else {
        if (e >= SupportList.size()) continue;
        // Here the tick follows the count and not SupportChosen, so a militia whose count fell to
        // 0 shows unticked in the view.
        check->SetChecked(SupportList[e].Count != 0);
        editor->SetText(std::to_string(SupportList[e].Count));
        editor->SetEnabled(!readOnly && SupportList[e].Count != 0);
        RowTexts[row] = RequestRowText(SupportList[e]);
      }
      check->SetVisible(true);
      continue;
    }
    if (ReferenceOpening) {
      if (f >= Candidates.size()) continue;
      check->SetChecked(CandidateChosen[f] != 0);
      check->SetVisible(true);
      RowTexts[row] = RequestRowText(Candidates[f]);
      continue;
    }
    if (f >= SupportList.size()) continue;
    // A ticked militia left without a number loses its tick when the rows are rebuilt, for example
    // after scrolling, where an empty editor has been stored as 0.
    if (SupportList[f].Count == 0) SupportChosen[f] = 0;
    check->SetChecked(SupportChosen[f] != 0);
    check->SetVisible(true);
    editor->SetText(std::to_string(SupportList[f].Count));
    editor->SetEnabled(!readOnly && SupportChosen[f] != 0);
    RowTexts[row] = RequestRowText(SupportList[f]);
  }
  PlaceThumb();
}

void TSe_DispatchAmyForm::SyncRowEditors() {
  for (int r = 0; r < kRows; ++r) {
    const std::size_t row = static_cast<std::size_t>(r);
    const bool ticked = Checks[row]->Visible && Checks[row]->IsChecked();
    CountEditors[row]->SetEnabled(!ReferenceOpening && !SentFlag && ticked);
  }
}

// The counts of the ticked rows' editors go into their entries (through the view list in view
// mode), read as `reading` says.
void TSe_DispatchAmyForm::StoreRequestEditors(EditorReading reading) {
  // The editors and Positions[2] describe support entries only while page 3 shows them, so on
  // another page or with candidates nothing may be written back.
  if (ReferenceOpening || Page != 3) return;
  for (int r = 0; r < kRows; ++r) {
    const std::size_t row = static_cast<std::size_t>(r);
    // Unticked rows are skipped and their entries keep their stored counts; their editors only
    // show a filler "0".
    if (!Checks[row]->Visible || !Checks[row]->IsChecked()) continue;
    const std::size_t f = static_cast<std::size_t>(Positions[2] + r);
    std::size_t e = f;
    if (ViewMode) {
      if (f >= ViewList.size()) continue;
      e = ViewList[f];
    }
    if (e >= SupportList.size()) continue;
    const std::string& text = CountEditors[row]->GetText();
    // For an empty editor, kEmptyReadsZero falls through and stores 0, kTypedCountsOnly leaves the
    // entry alone, and kEmptyUnchooses keeps the count but clears SupportChosen. A "0" is stored
    // only by the first of these; the other two keep the earlier count.
    if (reading != EditorReading::kEmptyReadsZero && (text.empty() || text == "0")) {
      if (text.empty() && reading == EditorReading::kEmptyUnchooses) SupportChosen[e] = 0;
      continue;
    }
    // The clamp keeps the value within two digits and inside the byte: "7" stores 7 and "120"
    // stores 99.
    SupportList[e].Count = static_cast<std::uint8_t>(std::clamp(dr::EditorNumber(CountEditors[row]), 0, 99));
  }
}

// Adds up the counts of all entries, chosen or not, so a method that unticks an entry for good
// must also set its count to 0.
void TSe_DispatchAmyForm::CountRequested(bool readEditors) {
  if (readEditors) StoreRequestEditors(EditorReading::kTypedCountsOnly);
  RequestedTotal = 0;
  for (const TArmyInfo& a : SupportList) RequestedTotal += a.Count;
}

void TSe_DispatchAmyForm::ViewChosen() {
  if (SentFlag) return;
  if (ReferenceOpening) {
    if (!ViewMode) {
      ViewList.clear();
      for (std::size_t e = 0; e < Candidates.size(); ++e)
        if (CandidateChosen[e]) ViewList.push_back(e);
    }
    // Leaving the view is always possible, but entering it needs at least one chosen candidate;
    // otherwise the full list stays.
    if (!Candidates.empty() && (ViewMode || !ViewList.empty())) ViewMode = ViewMode ? 0 : 1;
  } else {
    // The counts typed in the view go to their entries through the view list, so it is kept
    // until they are stored; only outside the view is it built anew.
    StoreRequestEditors(EditorReading::kEmptyUnchooses);
    if (!ViewMode) {
      ViewList.clear();
      for (std::size_t e = 0; e < SupportList.size(); ++e)
        if (SupportChosen[e] && SupportList[e].Count > 0) ViewList.push_back(e);
    }
    CountRequested(false);
    if (ViewMode || !ViewList.empty()) ViewMode = ViewMode ? 0 : 1;
  }
  // The view and the full list differ in length, so the old first row may lie past the end of the
  // new one.
  Positions[2] = 0;
  ShowRequestRows(0);
}

// ViewMode is dropped before the rows are redrawn, so the old ViewList is not used for them. The
// counts are cleared along with the marks, since CountRequested sums counts regardless of marks.
void TSe_DispatchAmyForm::ClearChosen() {
  if (SentFlag) return;
  ViewMode = 0;
  RequestedTotal = 0;
  std::fill(CandidateChosen.begin(), CandidateChosen.end(), 0);
  for (TArmyInfo& a : SupportList) a.Count = 0;
  std::fill(SupportCommitted.begin(), SupportCommitted.end(), 0);
  std::fill(SupportChosen.begin(), SupportChosen.end(), 0);
  ShowRequestRows(0);
}

// Relies on PreOrganize_Mark answering in the order of the ids it was given, so a place in its
// result is a place in the list. Each marked support militia starts with one officer: three marked
// entries give a RequestedTotal of 3.
void TSe_DispatchAmyForm::MarkSavedEntries() {
  std::vector<std::uint16_t> ids;
  const std::vector<TArmyInfo>& list = ReferenceOpening ? Candidates : SupportList;
  if (list.empty()) return;
  for (const TArmyInfo& a : list) ids.push_back(a.MilitiaId);
  const std::vector<bool> marked = PreOrganize_Mark(ids, SavedIds);
  if (!ReferenceOpening) RequestedTotal = 0;
  for (std::size_t e = 0; e < marked.size(); ++e) {
    if (!marked[e]) continue;
    if (ReferenceOpening) {
      CandidateChosen[e] = 1;
    } else {
      SupportCommitted[e] = SupportChosen[e] = 1;
      SupportList[e].Count = 1;
      ++RequestedTotal;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Checking rows and OK.

void TSe_DispatchAmyForm::ToggleRequestCheck(int row) {
  if (row < 0 || row >= kRows || SentFlag) return;
  const std::size_t r = static_cast<std::size_t>(row);
  const std::size_t f = static_cast<std::size_t>(Positions[2] + row);
  std::size_t e = f;
  if (ViewMode) {
    if (f >= ViewList.size()) return;
    e = ViewList[f];
  }
  Ti_Checkbox* check = Checks[r];
  if (ReferenceOpening) {
    if (e >= Candidates.size()) return;
    CandidateChosen[e] = CandidateChosen[e] ? 0 : 1;
    check->SetChecked(CandidateChosen[e] != 0);
    OkButton->SetVisible(std::count(CandidateChosen.begin(), CandidateChosen.end(), 1) > 0);
    return;
  }
  if (e >= SupportList.size()) return;
  // The counts typed in the ticked rows must be saved before the loop below overwrites editor
  // texts, or they would be lost on every click.
  StoreRequestEditors(EditorReading::kEmptyReadsZero);
  for (std::size_t k = 0; k < static_cast<std::size_t>(kRows); ++k) {
    if (CountEditors[k]->GetText().empty() || !Checks[k]->IsChecked()) CountEditors[k]->SetText("0");
    CountEditors[k]->SetEnabled(false);
  }
  const bool on = !SupportChosen[e];
  SupportChosen[e] = on ? 1 : 0;
  // The count starts over in both directions: unticking drops the number, and ticking waits for a
  // new one to be typed.
  SupportList[e].Count = 0;
  check->SetChecked(on);
  if (on) {
    // The new row is left empty and not set to "0", because the pass further down unticks every
    // row that reads "0".
    CountEditors[r]->SetText("");
    CountEditors[r]->SetMaxLength(2);
    CountEditors[r]->SetEnabled(true);
    if (g_MenuHandler) g_MenuHandler->SetFocus(CountEditors[r], false);
  }
  // Unticked rows read "0"; in the view, the rows past the chosen militias stay empty.
  for (std::size_t k = 0; k < static_cast<std::size_t>(kRows); ++k) {
    // For example, with 3 militias in the view and the first row at 0, rows 3 to 9 are past the
    // view and get no "0".
    const bool pastView = ViewMode && static_cast<std::size_t>(Positions[2]) + k >= ViewList.size();
    if (pastView) CountEditors[k]->SetText("");
    else if (!Checks[k]->IsChecked()) CountEditors[k]->SetText("0");
  }
  // A row ticked earlier but never given a number was set to "0" above and loses its tick here. So
  // if A is ticked and left empty and then B is ticked, A's box clears and B keeps the empty
  // editor.
  for (std::size_t k = 0; k < static_cast<std::size_t>(kRows); ++k)
    if (CountEditors[k]->GetText() == "0") Checks[k]->SetChecked(false);
  // The editors' texts changed: every ticked row takes a count again, the others none.
  SyncRowEditors();
  // OK appears when the ticks differ from the committed ones, so ticking a row and unticking it
  // again hides the button.
  OkButton->SetVisible(!SentFlag && SupportChosen != SupportCommitted);
  // This reading skips empty editors, so the row just ticked keeps its tick while it waits for a
  // number.
  CountRequested(true);
}

void TSe_DispatchAmyForm::ConfirmRequestPage() {
  if (ReferenceOpening) {
    // ViewList doubles as the list to be saved: SaveTempList takes its ids from it, so it must be
    // rebuilt from the ticks before the question is asked.
    ViewList.clear();
    for (std::size_t e = 0; e < Candidates.size(); ++e)
      if (CandidateChosen[e]) ViewList.push_back(e);
    if (g_OKCancelForm)
      g_OKCancelForm->Ask(0, std::string(dr::kSaveList), [this](bool yes, int) { SaveTempList(yes); });
    else
      SaveTempList(true);
    return;
  }
  if (SentFlag) return;
  StoreRequestEditors(ViewMode ? EditorReading::kEmptyUnchooses : EditorReading::kEmptyReadsZero);
  // The choice is committed before the limit is checked, and entries with a count of 0 are then
  // dropped from the committed set only. With a limit of 47, counts of 20, 20 and 7 lead to the
  // question, while 20, 20 and 10 give the notice and nothing is sent.
  SupportCommitted = SupportChosen;
  int total = 0;
  for (std::size_t e = 0; e < SupportList.size(); ++e) {
    if (SupportCommitted[e] && SupportList[e].Count == 0) SupportCommitted[e] = 0;
    if (SupportCommitted[e]) total += SupportList[e].Count;
  }
  if (total > MaxSupport) {
    dr::Timed(std::string(dr::kTooMany), 5000);
  } else if (total > 0) {
    if (g_OKCancelForm)
      g_OKCancelForm->Ask(0, std::string(dr::kAskSupport), [this](bool yes, int) { SupportConfirmed(yes); });
    else
      SupportConfirmed(true);
  } else {
    dr::Timed(std::string(dr::kChooseMilitia), 5000);
  }
}

// ---------------------------------------------------------------------------------------------
// The request and the saved list.

std::string TSe_DispatchAmyForm::SupportRequestBytes(int& total) {
  // Each entry takes four bytes, with the militia id low byte first. One entry of kind 1, id 300
  // and count 5 gives 1, then 1, 44, 1, 5, and a total of 5.
  total = 0;
  std::string bytes;
  int entries = 0;
  for (std::size_t e = 0; e < SupportList.size(); ++e) {
    if (!SupportCommitted[e]) continue;
    const TArmyInfo& a = SupportList[e];
    // One entry without a count stops the whole request; total then holds a partial sum that the
    // caller must not use.
    if (a.Count == 0) {
      ShowNotice(std::string(dr::kNeedCount), 5000, true);
      return {};
    }
    bytes += static_cast<char>(a.Kind);
    bytes += static_cast<char>(a.MilitiaId & 0xFF);
    bytes += static_cast<char>(a.MilitiaId >> 8);
    bytes += static_cast<char>(a.Count);
    total += a.Count;
    ++entries;
  }
  // The limit is tested here as well as on the page, since SendSupportRequest can be called
  // without passing through ConfirmRequestPage. It also bounds the leading count byte: every entry
  // asks for at least one officer, so there are never more than 47 entries.
  if (total > MaxSupport) {
    ShowNotice(std::string(dr::kTooMany), 5000);
    return {};
  }
  if (entries == 0) return {};
  return std::string(1, static_cast<char>(entries)) + bytes;
}

void TSe_DispatchAmyForm::SupportConfirmed(bool yes) {
  if (!yes) return;
  SendSupportRequest();
  ShowPage(0);
}

void TSe_DispatchAmyForm::SendSupportRequest() {
  if (ReferenceOpening || SentFlag) return;
  int total = 0;
  // An empty string can mean a refused request or simply no entries. Knowing whether anything was
  // committed tells them apart: a refusal returns with the page still open to changes, while no
  // entries goes on and closes the matter with a total of 0.
  const bool anyCommitted = std::count(SupportCommitted.begin(), SupportCommitted.end(), 1) > 0;
  const std::string request = SupportRequestBytes(total);
  if (anyCommitted && request.empty()) return;
  // Officers asked from others take places in the line-up, so a request for 7 lowers the own limit
  // to kLineupPlaces less 7.
  GeneralLimit = static_cast<std::int32_t>(kLineupPlaces) - total;
  if (!request.empty() && g_WarCtrl) g_WarCtrl->SendSupportRequest(request);
  MarkSupportSent(total);
}

void TSe_DispatchAmyForm::SaveTempList(bool yes) {
  if (!yes) return;
  std::vector<std::uint16_t> ids;
  for (std::size_t e : ViewList)
    if (e < Candidates.size()) ids.push_back(Candidates[e].MilitiaId);
  if (!g_Role) {
    dr::Timed(std::string(dr::kListNotSaved), 5000);
    return CloseForm();
  }
  // A list the disk refused is told as not saved, and the window stays with the choice made so
  // the player may try again.
  if (!PreOrganize_Write(ids)) return dr::Timed(std::string(dr::kListNotSaved), 5000);
  dr::Timed(std::string(dr::kListSaved), 5000);
  CloseForm();
}

// ---------------------------------------------------------------------------------------------
// A supporter's side.

void TSe_DispatchAmyForm::ToggleSideList() {
  // Only role 5 has a side to pick. The first opening also ends the prompt, and closing the list
  // doesn't bring it back.
  if (Role != 5) return;
  SideListOpen = SideListOpen ? 0 : 1;
  SidePrompt = 0;
}

// Changes only Chosen and leaves Committed as it was; DoLeftButtonUp compares the two afterwards
// to find whom to remove. With a quota of 2 and members 1, 4 and 6 chosen, member 6 is dropped.
void TSe_DispatchAmyForm::ChooseSide(int entry) {
  if (entry == 0) {
    SideByte = 1;
    CurrentQuota = AttackQuota;
  } else {
    SideByte = 0;
    CurrentQuota = DefenceQuota;
  }
  SideListOpen = 0;
  SideListEntry = entry == 0 ? 0 : 1;
  Ui_PlaySound("b003");
  // Members chosen beyond the side's quota are unchosen in list order, those already in the
  // line-up too (the release then removes them from it).
  int kept = 0;
  for (std::size_t m = 0; m < Chosen.size(); ++m) {
    if (!Chosen[m]) continue;
    if (kept < CurrentQuota) ++kept;
    else Chosen[m] = 0;
  }
}

// Positions are taken relative to the window. The strip covers x 289 to 466 and y 52 to 67; below
// it the open list has attack at y 68 to 83 and defence at y 84 to 99.
void TSe_DispatchAmyForm::DoLeftButtonUp(int, int x, int y) {
  if (Role != 5) return;
  const Twb_Point p = ScreenPos();
  const int rx = x - p.x, ry = y - p.y;
  // Remembered before ToggleSideList flips the flag, so the release that opens the list does not
  // also apply the choice.
  const bool wasOpen = SideListOpen != 0;
  if (rx >= 289 && rx < 289 + 178 && ry >= 52 && ry < 68) {
    ToggleSideList();
  } else if (wasOpen && rx >= 289 && rx < 289 + 178 && ry >= 68 && ry < 100) {
    ChooseSide(ry < 84 ? 0 : 1);
  } else if (!wasOpen) {
    return;
  }
  if (!wasOpen) return;
  if (Page == 0) {
    // The removal must come before Committed takes over Chosen, because the difference between
    // them is the only record of who was dropped. Members, Committed and Chosen have to be equally
    // long.
    for (std::size_t m = 0; m < Members.size(); ++m)
      if (Committed[m] && !Chosen[m]) RemoveGeneral(Members[m].GeneralId);
    Committed = Chosen;
    ShowLineupRows(Positions[0]);
  } else if (Page == 1) {
    // On the member page the trimmed choice is only shown, and OK is offered so that the player
    // can commit it.
    OkButton->SetVisible(true);
    ShowMemberRows(Positions[1]);
  }
}

void TSe_DispatchAmyForm::AskRefuseSupport() {
  if (!SupportByte) return;
  // The answer numbers the sides 1 and 2, while SideByte has 0 for defence. The value is captured
  // with the question, so a later change of side doesn't alter what is refused.
  const int side = SideByte == 1 ? 1 : 2;
  const std::string question(side == 1 ? dr::kRefuseAttack : dr::kRefuseDefence);
  if (g_OKCancelForm)
    g_OKCancelForm->Ask(0, question, [this, side](bool yes, int) { RefuseSupportAnswer(yes, side); });
}

void TSe_DispatchAmyForm::RefuseSupportAnswer(bool yes, int side) {
  if (!yes) return;
  if (g_WarCtrl) g_WarCtrl->SendSupportChoice(static_cast<std::uint8_t>(side));
  CloseForm();
}

// ---------------------------------------------------------------------------------------------
// The thumb, the locked question and the own NPC general.

void TSe_DispatchAmyForm::PlaceThumb() {
  if (!Thumb) return;
  const int length = ListLength();
  // Positions has no place for page 2, so page 3 uses index 2. Page 2 reads the same place, which
  // does no harm because its list length of 0 puts the thumb at the top.
  const int position = Positions[static_cast<std::size_t>(Page == 3 ? 2 : Page > 2 ? 0 : Page)];
  // With 30 entries and first row 10, the thumb goes to 161 + 209 * 10 / 20 = 265. Lists of ten
  // rows or fewer avoid the division by zero, and the min keeps a first row past the last full
  // page from pushing the thumb below its track.
  Thumb->Top = length > kRows ? kThumbMin + (kThumbMax - kThumbMin) * std::min(position, length - kRows) / (length - kRows)
                              : kThumbMin;
}

void TSe_DispatchAmyForm::ThumbMoved() {
  if (!Thumb || Page == 2) return;
  const int length = ListLength();
  if (length <= kRows) {
    Thumb->Top = kThumbMin;
    return;
  }
  // The reverse of PlaceThumb, rounding down: with 30 entries, a thumb at 266 gives 20 * 105 /
  // 209, which is row 10.
  const int position = std::clamp((length - kRows) * (Thumb->Top - kThumbMin) / (kThumbMax - kThumbMin), 0, length - kRows);
  // Must run before ShowRequestRows, which moves Positions[2] and rewrites the editors; afterwards
  // the typed counts could no longer be matched to their entries.
  if (Page == 3) StoreRequestEditors(EditorReading::kEmptyReadsZero);
  if (Page == 0) ShowLineupRows(position);
  if (Page == 1) ShowMemberRows(position);
  if (Page == 3) ShowRequestRows(position);
}

void TSe_DispatchAmyForm::AskLockedHint() {
  const std::string question(Mode() == 2 ? dr::kLockedPreview : dr::kLockedPersonal);
  if (g_OKCancelForm)
    g_OKCancelForm->Ask(0, question, [this](bool yes, int) {
      if (!yes) CloseForm();
    });
}

std::uint16_t TSe_DispatchAmyForm::OwnGeneralNpcId() {
  const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  const Tcs_Suite* general = own ? own->General : nullptr;
  if (!general || !general->IsOwnGeneral()) return 0;
  const std::int32_t id = general->Code;
  // GenNpc_FindById gives a place in the table, and a result below 1 counts as not found. The
  // range test also makes the cast to 16 bits lossless.
  if (id < 1 || id > 1499 || GenNpc_FindById(id) < 1) return 0;
  return static_cast<std::uint16_t>(id);
}

void TSe_DispatchAmyForm::LoadOwnGeneralNpc() {
  if (Lineup.empty()) return;
  // Place 0 of the line-up is taken to be the own general. The gem flag is set only together with
  // an NPC general, so both go back to 0 when there is none.
  Lineup[0].NpcGeneralId = OwnGeneralNpcId();
  Lineup[0].TroopGem = Lineup[0].NpcGeneralId != 0 && GeneralGem_HasTroopGem() ? 1 : 0;
  // The general window takes the NPC's id, name, picture, kind and troops (7,000 with the troop
  // gem).
  const int at = Lineup[0].NpcGeneralId != 0 ? GenNpc_FindById(Lineup[0].NpcGeneralId) : 0;
  if (at < 1 || !g_GeneralForm) return;
  const TGeneralNpcRec& npc = GenNpc_Table().records.at(static_cast<std::size_t>(at));
  TGeneralNpcRec& shown = g_GeneralForm->GeneralRecord;
  // Copies the same byte range from the table record to the shown one. Bytes outside the ranges
  // below keep what the general window held before.
  const auto copy = [&](std::size_t from, std::size_t count) {
    std::copy_n(npc.bytes.begin() + static_cast<std::ptrdiff_t>(from), count,
                shown.bytes.begin() + static_cast<std::ptrdiff_t>(from));
  };
  copy(0, 4);    // id
  copy(4, 11);   // name: its length and 10 bytes
  copy(17, 2);   // picture number
  copy(110, 1);  // kind
  // The troops are stored low byte first: 7000 is 0x1B58, so byte 192 gets 0x58 and byte 193 gets
  // 0x1B.
  const std::uint16_t troops = Lineup[0].TroopGem ? 7000 : npc.Troops();
  shown.bytes.at(192) = static_cast<std::uint8_t>(troops & 0xFF);
  shown.bytes.at(193) = static_cast<std::uint8_t>(troops >> 8);
}

}  // namespace qel
