// The list picker's lists read from the server: the novice coaches (mode 1), the wanted players
// (mode 2), the militias that may merge into the own one (mode 3) and the cities whose generals
// may be looked at (mode 4), with what a click on their rows does.
#include <algorithm>
#include <string>

#include "common/errors.h"
#include "events/event_manager.h"
#include "gamebase/city_names.h"
#include "gameui/modal_menu_form.h"
#include "nation/city_info_form.h"
#include "nation/coach_form.h"
#include "nation/country_form.h"
#include "nation/list_board_form.h"
#include "nation/nation_tables.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "ui/static_text.h"
#include "world/player_manager.h"
#include "world/role.h"
#include "world/team_hooks.h"

namespace qel {
namespace coach_lists {

// Server payloads become rows of Kept here, and ChooseListRow turns a click on one into a whisper,
// a merge prompt or a request for a city's generals. The loaders read from a copy of the payload,
// fill the rows, then set the mode and show the window, so a RangeError on a bad city leaves the
// mode unchanged. A merge row carries its militia id in Tag, and a generals row finds its city in
// GeneralsCityList. Vote and merge borrow the shared modal prompt: they open it, bind their own
// handlers and hand it back when it is answered.
constexpr char kCoachesTitle[] = "\xA7U\xB1\xD0\xA9m\xA6W";  // 助教姓名
constexpr char kWantedTitle[] = "\xB3q\xBDr\xA6W\xB3\xE6";  // 通緝名單
constexpr char kMergeTitle[] = "\xA8\xD6\xB7\xF9\xA6W\xB3\xE6";  // 併盟名單
constexpr char kGeneralsTitle[] = "\xAAZ\xB1N\xB8\xEA\xB0T";  // 武將資訊
constexpr char kExpelTitle[] = "\xC5X\xB3v";  // 驅逐
constexpr char kHeadTitle[] = "\xAB\xFC\xA9w\xC0Y\xA5\xD8";  // 指定頭目
constexpr char kReviveTitle[] = "\xB4_\xAC\xA1\xB9\xEF\xB6H";  // 復活對象
constexpr char kTriggerTitle[] = "\xC4\xB2\xB5onpc";  // 觸發npc
constexpr char kNoneWanted[] = "\xA5\xD8\xAB" "e\xA8S\xA6\xB3\xAA\xB1\xAE" "a\xB3Q\xB3q\xBDr";  // 目前沒有玩家被通緝
constexpr char kWantedCity[] = "\xB3q\xBDr\xAB\xB0\xA6\xC0: ";  // 通緝城池: 
constexpr char kBounty[] = "\xBD\xE0\xAA\xF7";  // 賞金
constexpr char kMembers[] = "\xA1" "F\xA4H\xBC\xC6\xA1G";  // ；人數：
constexpr char kSelf[] = "\xB5o\xB8\xDC\xB9\xEF\xB6H\xA4\xA3\xA5i\xAC\xB0\xA6\xDB\xA4v";  // 發話對象不可為自己
constexpr char kListMergeCaption[] = "\xA8\xD6\xB7\xF9";  // 併盟
constexpr char kIntel[] = "\xB0\xD3\xB1\xA1";  // 商情
// 確定要與  &&  合併嗎？請注意合併後，  &&  為續存勢力，對方將成為被合併勢力！
constexpr char kListMergeQuestion[] =
    "\xBDT\xA9w\xADn\xBBP  &&  \xA6X\xA8\xD6\xB6\xDC\xA1H\xBD\xD0\xAA`\xB7N\xA6X\xA8\xD6\xAB\xE1\xA1""A  &&  \xAC\xB0\xC4\xF2"
    "\xA6s\xB6\xD5\xA4O\xA1""A\xB9\xEF\xA4\xE8\xB1N\xA6\xA8\xAC\xB0\xB3Q\xA6X\xA8\xD6\xB6\xD5\xA4O\xA1I";

constexpr char kAskVote[] = "\xADn\xA7\xEB\xB2\xBC\xB5\xB9";       // 要投票給
constexpr char kVoteRowCaption[] = "\xA7U\xB1\xD0\xA7\xEB\xB2\xBC";  // 助教投票
constexpr char kListQuestionMark[] = "\xA1H";                               // ？

// Modes of the modal prompt, a numbering apart from the picker's modes.
constexpr int kMergePromptMode = 3;
constexpr int kVoteRowPromptMode = 1;
constexpr int kMaxCity = 43;
constexpr int kNoticeMs = 3000;
constexpr std::size_t kEntryText = 16;

// Replaces one occurrence per call, so repeated calls fill equal markers from left to right; a
// text without the marker stays as it is.
void ListReplaceFirst(std::string& text, const std::string& what, const std::string& with) {
  const std::size_t at = text.find(what);
  if (at != std::string::npos) text.replace(at, what.size(), with);
}

}  // namespace coach_lists

using namespace coach_lists;

const char* Ti_CoachForm::ModeTitle(int mode) {
  switch (mode) {
    case 1: return kCoachesTitle;
    case 2: return kWantedTitle;
    case 3: return kMergeTitle;
    case 4: return kGeneralsTitle;
    case 5: return kExpelTitle;
    case 6:
    case 7: return kHeadTitle;
    case 10: return kReviveTitle;
    case 11: return kTriggerTitle;
    // A mode without a title here, such as the battles' 8, gets an empty string rather than null.
    default: return "";
  }
}

void Ti_CoachForm::LoadCoaches(const std::string& payload) {
  std::string rest = payload;
  Kept.clear();
  // Two bytes are the least a name can take: its length and one character. The bytes 02 41 42 give
  // the row "AB".
  while (rest.size() >= 2) {
    const std::size_t length = static_cast<std::uint8_t>(rest[0]);
    if (length == 0) {
      rest.erase(0, 1);
      continue;
    }
    // The rows read so far are kept and shown.
    if (length > rest.size() - 1) break;  // a name running past the end is no coach's
    Kept.push_back({rest.substr(1, length), {}, 0});
    rest.erase(0, 1 + length);
  }
  // Reached with no names too, so the window opens even on an empty list.
  SetMode(kCoachMode);
  ShowInFront();
}

void Ti_CoachForm::LoadWantedList(const std::string& payload) {
  std::string rest = payload;
  const int count = Msg_ReadByte(rest);
  // Returns before Kept is cleared, so an earlier list stays as it was.
  if (count == 0) {
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kNoneWanted, kNoticeMs, true);
    return;
  }
  Kept.clear();
  // Stops at the count or at the end of the payload, whichever comes first.
  for (int i = 0; i < count && !rest.empty(); ++i) {
    const int city = Msg_ReadByte(rest);
    // Has to be read even so, or the name would be taken from this text.
    Msg_ReadStr(rest, 1);  // carried, never shown
    const std::string name = Msg_ReadStr(rest, 1);
    // Unsigned, so a bounty of 2^31 or more does not show as negative.
    const auto bounty = static_cast<std::uint32_t>(Msg_ReadLong(rest));
    if (city < 1 || city > kMaxCity) throw RangeError("wanted in city " + std::to_string(city));
    Kept.push_back({name, std::string(kWantedCity) + City_Name(city) + " ; " + kBounty + ": " + std::to_string(bounty), 0});
  }
  SetMode(kWantedMode);
  ShowInFront();
}

void Ti_CoachForm::LoadMergeList(const std::string& payload) {
  std::string rest = payload;
  const int count = Msg_ReadWord(rest);
  if (count == 0) return;
  Kept.clear();
  for (int i = 0; i < count && !rest.empty(); ++i) {
    const std::uint16_t militia = Msg_ReadWord(rest);
    const std::string name = Msg_ReadStr(rest, 1);
    rest.erase(0, std::min<std::size_t>(4, rest.size()));
    const int city = Msg_ReadByte(rest);
    const int members = Msg_ReadWord(rest);
    if (city < 1 || city > kMaxCity) throw RangeError("a merge candidate in city " + std::to_string(city));
    // The name stays unpadded because ChooseListRow puts it into the merge question; the militia
    // id in Tag is what the merge command sends.
    Kept.push_back({name, City_Name(city) + kMembers + std::to_string(members), militia});
  }
  SetMode(kMergeMode);
  ShowInFront();
}

std::string Ti_CoachForm::GeneralsCityRowText(int city) {
  // The barracks' level lowers the commerce intelligence a city must have for its level to show:
  // 80 up to level 10, then 5 less per level to 30 at level 20.
  const int barracks = FacilityTable_Level(kFacilityBarracks);
  // Level 14 gives 80 - 5 * 4 = 60; levels outside 11..20 give 80.
  const int threshold = barracks <= 10 || barracks > 20 ? 80 : 80 - 5 * (barracks - 10);
  // A city outside the table counts as level 0, which is below even the lowest threshold of 30.
  const int level = city >= 1 && city < static_cast<int>(CityInfoLevels.size()) ? CityInfoLevels[static_cast<std::size_t>(city)] : 0;
  // Both forms are laid out for 16 bytes: the name alone padded to 16, or name 6 + gap 2 + level
  // 8.
  if (CityInfoValid == 0 || level < threshold) return Tok_eventManager::PadText(City_Name(city), kEntryText, false);
  // 商情
  return Tok_eventManager::PadText(City_Name(city), 6, false) + "  " +
         Tok_eventManager::PadText("\xB0\xD3\xB1\xA1" + std::to_string(level), 8, false);
}

void Ti_CoachForm::LoadGeneralsCities(const std::string& cities) {
  // Cleared first, so the entries after the last city read 0, the end mark of the list.
  GeneralsCityList = {};
  Kept.clear();
  // Stops at 43 rows, the last index of GeneralsCityList; bytes beyond that are not looked at.
  for (std::size_t i = 0; i < cities.size() && Kept.size() < static_cast<std::size_t>(kMaxCity); ++i) {
    const int city = static_cast<std::uint8_t>(cities[i]);
    if (city < 1 || city > kMaxCity) throw RangeError("generals of city " + std::to_string(city));
    // Stored before the push, hence the + 1: the first city goes to entry 1, the number of its
    // row.
    GeneralsCityList[Kept.size() + 1] = static_cast<std::uint8_t>(city);
    Kept.push_back({GeneralsCityRowText(city), {}, city});
  }
  SetMode(kGeneralsMode);
  ShowInFront();
}

void Ti_CoachForm::AskVoteForRow(int row) {
  // The row counts from 1 on the visible page: with FirstRow 20, row 3 is entry 23 of the list.
  const int k = FirstRow + row;
  if (Mode != kCoachMode || row < 1 || k > static_cast<int>(Kept.size()) || !g_ModalMenuForm) return;
  const std::string name = Kept[static_cast<std::size_t>(k - 1)].Text;
  if (name.size() <= 1) return;
  Ti_ModalMenuForm* m = g_ModalMenuForm;
  m->Open(std::string(kAskVote) + name + kListQuestionMark, kVoteRowPromptMode, 0, kVoteRowCaption);
  m->EnteredName = name;
  m->BindOk([m](int tag) {
    // The prompt's own handler comes back (which frees this one): copy what is used after.
    Ti_ModalMenuForm* prompt = m;
    // The name is read when OK is pressed, from the prompt and not from the row, so a list
    // reloaded meanwhile does not matter.
    const std::string chosen = prompt->EnteredName;
    // The default handler is put back before it is called, so the next user of the prompt does not
    // inherit the vote.
    prompt->BindOk([prompt](int t) { prompt->DefaultOk(t); });
    prompt->DefaultOk(tag);
    prompt->SetVisible(false);
    if (g_MsgSender) g_MsgSender->SendShortcutName(chosen);
  });
}

bool Ti_CoachForm::ChooseListRow(int k) {
  // A click beside the rows is still claimed in modes 1..4; in other modes false lets another
  // chooser have it.
  if (k < 1 || k > static_cast<int>(Kept.size())) return Mode >= kCoachMode && Mode <= kGeneralsMode;
  const TRow& row = Kept[static_cast<std::size_t>(k - 1)];
  switch (Mode) {
    case kCoachMode: {
      if (row.Text.size() < 2) return true;
      if (g_Role && row.Text == g_Role->Name) {
        PromptLine_Show(kSelf);
        return true;
      }
      // The whisper needs the player's CharId, so a coach not found in the player table gets none;
      // the window hides either way.
      const Tcs_Player* p = g_PlayerManager ? g_PlayerManager->GetPlayer(g_PlayerManager->FindPlayerByName(row.Text)) : nullptr;
      if (p && g_TeamHooks.WhisperTo) g_TeamHooks.WhisperTo(p->CharId, row.Text);
      SetVisible(false);
      return true;
    }
    case kWantedMode: return true;
    case kMergeMode: {
      // AllianceBusy lets one merge question be open at a time; it is set once the prompt is
      // bound, and both OK and cancel clear it.
      if (AllianceBusy || row.Text.empty() || !g_ModalMenuForm) return true;
      std::string question = kListMergeQuestion;
      // The order matters: the first marker takes the other militia's name, the second the own
      // one, which the question names as the surviving side.
      ListReplaceFirst(question, "&&", row.Text);
      ListReplaceFirst(question, "&&", g_CountryForm ? g_CountryForm->MilitiaName : std::string());
      Ti_ModalMenuForm* m = g_ModalMenuForm;
      m->Open(question, kMergePromptMode, row.Tag, kListMergeCaption);
      m->EnteredName = row.Text;
      // Copied because row refers into Kept, which may be refilled before the prompt is answered.
      const std::int32_t militia = row.Tag;
      m->BindOk([this, m, militia](int tag) {
        // The prompt's own handlers come back (which frees this one): copy what is used after.
        Ti_CoachForm* self = this;
        Ti_ModalMenuForm* prompt = m;
        // Taken from the prompt before CloseRequest runs, while the entered name is still the one
        // set here.
        if (militia != 0) AllianceAskedName = prompt->EnteredName;
        if (militia != 0 && g_MsgSender) g_MsgSender->SendAllianceCmd(7, 2, militia, {}, false);
        prompt->CloseRequest(tag);
        self->SetVisible(false);
        AllianceBusy = false;
      });
      // Cancel sends nothing and leaves the picker open for another choice.
      m->BindCancel([m](int tag) {
        Ti_ModalMenuForm* prompt = m;
        AllianceBusy = false;
        prompt->CloseRequest(tag);
      });
      AllianceBusy = true;
      return true;
    }
    case kGeneralsMode: {
      // Keeps the index inside GeneralsCityList, whose last entry is 43.
      if (k > kMaxCity) return true;
      const int city = GeneralsCityList[static_cast<std::size_t>(k)];
      if (city < 1 || city > kMaxCity) return true;
      if (g_ListBoardForm) {
        g_ListBoardForm->CityCycleMode = 2;
        // The cursor is the row number, which is also the index into GeneralsCityList, so the
        // board's arrows go on from this city.
        g_ListBoardForm->CityCursor = k;
        g_ListBoardForm->CityNameText = City_Name(city);
      }
      // The picker stays open here, unlike after a whisper or a confirmed merge.
      if (g_MsgSender) g_MsgSender->SendMilitiaCmd70(2, city);
      return true;
    }
    default: return false;
  }
}

}  // namespace qel
