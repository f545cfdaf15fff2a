// Code 40: the character's personal affairs and the game's seasonal services, one sub-code byte
// selecting the service. The nickname, the respawn point and home city, the online time, the
// display switches, the monthly salary and donations, the prize exchange, the server's date (the
// event engine's clock offset, the first date of the run and the December snow), the event
// announcements, the shops' refusals and balances, the game password's answers, the paid name
// change and the coin award are handled here.
#include <cmath>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <utility>

#include "common/big5_text.h"
#include "common/errors.h"
#include "common/settings.h"
#include "events/event_hooks.h"
#include "events/event_manager.h"
#include "gamebase/game_sets.h"
#include "gamebase/item_rules.h"
#include "gamebase/prize_values.h"
#include "gameui/modal_menu_form.h"
#include "handlers/handler_util.h"
#include "handlers/msg_rcv_ctrl.h"
#include "handlers/titles_events.h"
#include "handlers/titles_texts.h"
#include "minigames/mary_game.h"
#include "nation/award_forms.h"
#include "nation/coach_form.h"
#include "nation/list_board_form.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "options/present_form.h"
#include "panels/npc_message_form.h"
#include "render/render_hooks.h"
#include "render/youki_manager.h"
#include "panels/stalk_form2.h"
#include "trade/lettery_form.h"
#include "trade/lucky_bar.h"
#include "trade/lucky_bar_texts.h"
#include "trade/point_shop_form.h"
#include "trade/prize_shop_texts.h"
#include "trade/store_select_form.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/short_msg_form.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/npc_readers.h"
#include "gamebase/obj_data.h"
#include "world/role.h"

namespace qel {

namespace {

namespace tt = titles_text;

constexpr std::size_t kNameBytes = 16;
constexpr int kDisplaySwitches = static_cast<int>(Tcs_GameSets::kDisplaySwitchCount);
constexpr std::size_t kAnnouncementPiece = 36;
constexpr int kAnnouncementPieces = 3;

// A result byte choosing one text of a list; other values show nothing.
void PromptOf(std::uint8_t result, std::initializer_list<const char*> texts, int first) {
  const int i = result - first;
  if (i >= 0 && i < static_cast<int>(texts.size())) Rcv_Prompt(texts.begin()[i]);
}

// The calendar date of a day counted from 1 January 1970.
struct TServerDay {
  std::int64_t year = 0;
  int month = 0, day = 0;
};
TServerDay ServerDayOf(std::int64_t days) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t doe = days - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  TServerDay d;
  d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  d.year = yoe + era * 400 + (d.month <= 2 ? 1 : 0);
  return d;
}

constexpr int kFirstDateKey = 1;
// The shop opened for trading on 13 February 2007; the double prizes ran from 7 to 13 April 2009.
constexpr std::int64_t kShopOpenDate = 20070213;
constexpr std::int64_t kDoublePrizeFirst = 20090407, kDoublePrizeLast = 20090413;
constexpr int kSnow = 0;

// What the server's date decides: the first date of the run is kept in the save file, and snow
// falls from 22 to 27 December.
void ServerDateEffects(std::int64_t daysSince1970) {
  const TServerDay d = ServerDayOf(daysSince1970);
  const std::int64_t date = d.year * 10000 + d.month * 100 + d.day;
  ShopOpenForAccount = date >= kShopOpenDate ? 1 : 0;
  if (date >= kDoublePrizeFirst && date <= kDoublePrizeLast) DoublePrizeSwitch = 1;
  if (g_TitleEventValues.firstServerDate == 0) {
    g_TitleEventValues.firstServerDate = static_cast<std::int32_t>(d.year * 10000 + d.month * 100 + d.day);
    if (g_EventShellHooks.writeGamePar) g_EventShellHooks.writeGamePar(kFirstDateKey, g_TitleEventValues.firstServerDate);
  }
  // Christmas Eve and Day: every NPC takes the holiday figure.
  Npc_SeasonalMark = d.month == 12 && (d.day == 24 || d.day == 25) ? 1 : 0;
  const bool snowDays = d.month == 12 && d.day >= 22 && d.day <= 27;
  Tk_YoukiManager* particles = g_YoukiManager;
  if (!particles) {
    // A date before the game stage made its particles: they are made now, ready to snow.
    if (!snowDays) return;
    Youki_MakeEarly().SetEnabled(kSnow);
    return;
  }
  const bool snowFalling = particles->Running && particles->Mode == kSnow;
  if (snowDays) {
    particles->SetEnabled(kSnow);
    const std::uint8_t scene = Render_Scene().SceneType();
    if (scene > 1) return;
    if (!snowFalling) Rcv_Notice(tt::kSnowFalls, 10000);
    particles->Start(kSnow);
  } else if (snowFalling) {
    particles->Stop();
  }
}

// Sub-code 19: an IEEE 754 double counting days from 30 December 1899, its fraction the time of
// day. The event engine keeps the minutes between the server's clock and the computer's.
void ServerDate(std::string& payload) {
  if (payload.size() < 8) return;
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = bits << 8 | static_cast<std::uint8_t>(payload[static_cast<std::size_t>(i)]);
  double value = 0;
  static_assert(sizeof value == sizeof bits);
  std::memcpy(&value, &bits, sizeof value);
  // Days 1..3,000,000 past 1899 keep every date the calendar can hold.
  if (!std::isfinite(value) || value < 1 || value > 3000000) throw RangeError("server date out of range");
  const auto days = static_cast<std::int64_t>(std::floor(value));
  const auto minuteOfDay = static_cast<int>(std::floor((value - static_cast<double>(days)) * 1440.0 + 1e-6)) % 1440;
  // 30 December 1899 is day 693594 of the calendar (1 January of year 1 being day 1).
  const std::int64_t dayNumber = days + 693594;
  const std::int64_t serverMinutes = (dayNumber - 719163) * 1440 + minuteOfDay;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::int32_t localMinutes = Tok_eventManager::CalendarValue(3, local.tm_year + 1900, local.tm_min,
                                                                    local.tm_hour, local.tm_mday, local.tm_mon + 1);
  // The offset waits for the event engine; the date's own effects do not.
  if (g_EventManager) g_EventManager->timeOffset = static_cast<std::int32_t>(serverMinutes - localMinutes);
  ServerDateEffects(dayNumber - 719163);
}

// Sub-code 20: "[" name "]" and an event text, by kind on the prompt line, the rumour log or the
// notice box.
void Announcement(std::string& payload) {
  const std::uint8_t kind = Msg_ReadByte(payload);
  const std::int32_t textNo = Msg_ReadLong(payload);
  Msg_ReadByte(payload);
  std::string name = payload;
  if (name.empty()) return;
  const std::string text = g_EventManager ? g_EventManager->GetText(textNo, 2) : std::string();
  // An odd name gets a filler so that the cuts below never split a character of the text.
  if (name.size() % 2 != 0) name += "_";
  const std::string message = "[" + name + "]" + text;
  auto rumour = [&message](int k) {
    if (g_NpcMessageForm) g_NpcMessageForm->AddRumour(message, k);
  };
  switch (kind) {
    case 1:
      for (int i = 0; i < kAnnouncementPieces && i * kAnnouncementPiece < message.size(); ++i)
        Rcv_Prompt(message.substr(i * kAnnouncementPiece, kAnnouncementPiece));
      break;
    case 3: rumour(2); break;
    case 5: rumour(1); break;
    case 4:
    case 6: rumour(1); [[fallthrough]];
    case 2:
      if (!g_Role || g_Role->State != Tcs_Role::kStateDead) Rcv_Notice(message, 4000);
      break;
    default: break;
  }
}

// Sub-code 5: the online time (kind 0) in hours, told unless a slot machine asked for it; kind 1
// opens the coach vote.
void OnlineTime(std::string& payload) {
  const std::int32_t minutes = Msg_ReadLong(payload);
  Msg_ReadLong(payload);
  Msg_ReadLong(payload);
  const std::uint8_t kind = Msg_ReadByte(payload);
  // Kind 1 answers the coach vote's request: the value is the seconds online since this login.
  if (kind == 1 && g_CoachForm) g_CoachForm->OpenVotePrompt(static_cast<std::uint32_t>(minutes));
  if (kind != 0) return;
  OnlineHours = minutes / 60;
  if (std::exchange(SlotSilentRequest, false)) return;
  Rcv_Notice(std::string(tt::kOnlineTime) + "\r" + std::to_string(minutes / 60) + tt::kHours +
                 std::to_string(minutes % 60) + tt::kMinutes,
             5000);
}

// A text with a 1-byte length that the payload must hold whole.
std::string DirectText(std::string& payload) {
  if (payload.empty()) throw ReadError("text length");
  const std::size_t n = static_cast<std::uint8_t>(payload[0]);
  if (payload.size() < n + 1) throw ReadError("text");
  std::string text = payload.substr(1, n);
  payload.erase(0, n + 1);
  return text;
}

// Sub-code 34: the name change paid with points.
void NameChange(std::string& payload) {
  const std::uint8_t kind = Msg_ReadByte(payload);
  if (kind == 1) {
    const std::int32_t points = Msg_ReadLong(payload);
    if (points < 0) throw RangeError("negative points");
    PrizePoints = points;
    // Cut as every name is kept: at most 16 bytes, 15 when a character would straddle byte 16.
    const std::string name = Big5_Cut(Msg_ReadStr(payload, 1), kNameBytes);
    if (g_Role) g_Role->Name = name;
  } else if (kind == 2) {
    const std::string newName = DirectText(payload);
    const std::string oldName = DirectText(payload);
    const std::string line = "[" + oldName + "]" + tt::kRenamedTo + "<" + newName + ">";
    Rcv_Notice(line, 2000);
    if (g_NpcMessageForm) g_NpcMessageForm->AddRumour(line, 1);
  } else if (kind == 3) {
    PromptOf(Msg_ReadByte(payload), {tt::kName1, tt::kName2, tt::kName3, tt::kNoMoneyServer, tt::kName5}, 1);
  }
}

// Sub-code 8: the imperial title. A title granted to a player without a militia above the fifth
// comes with the emperor's appointment; the others with the award notice.
void ImperialTitle(std::string& payload) {
  if (payload.empty()) return;
  const std::uint8_t result = static_cast<std::uint8_t>(payload[0]);
  if (result == 2 || result == 3) {
    if (g_MessageForm) g_MessageForm->ShowText(result == 2 ? tt::kTitleBusy : tt::kTitleFameShort);
    return;
  }
  if (result != 1 || payload.size() < 2 || !g_Role) return;
  const int title = static_cast<std::uint8_t>(payload[1]);
  g_Role->Title = static_cast<std::uint8_t>(title);
  if (title < 1 || title > kImperialTitles) return;
  Rcv_Prompt(tt::kTitleGranted + ImperialTitle_Name(title) + tt::kTitleClose);
  if (title > 5 && g_Role->MilitiaNo == 0) {
    if (g_OfficialForm) {
      g_OfficialForm->SetMode(3);
      g_OfficialForm->Open();
    }
  } else if (g_AwardForm) {
    g_AwardForm->Show(title);
  }
}

constexpr std::int32_t kCoinStock = 9999;
constexpr std::int32_t kMostCoinPrice = 65535;

std::string TrimmedSearch(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A goods list that kept nothing: the shop hides and the category chooser comes back.
void NothingFound(TPointShopFrame& shop) {
  shop.SetVisible(false);
  Tk_ijk_store_select::OpenNew();
  if (g_MenuHandler && g_ijkStoreSelect) g_MenuHandler->SetFocus(g_ijkStoreSelect, true);
  Rcv_Prompt(prize_shop_text::kNoMatch);
}

// A new offer of either shop: no goods row chosen, the list count kept for the list board.
void ShopOfferBegins(std::string& payload) {
  ListBoardBuyRow = -2;
  Ti_ListBoardForm::ShopRowCount = Msg_ReadWord(payload);
}

// Sub-code 30 kind 4: the point shop's offer, kept by the chosen category or the search text.
// Entries run to the end of the message; a short last one reads its missing fields as zero.
void PointGoods(std::string& payload) {
  ShopOfferBegins(payload);
  okB_MainForm* shop = g_okB_MainForm;
  if (!shop) return;
  shop->Goods.Clear();
  const std::string search = TrimmedSearch(shop->SearchText);
  int kept = 0;
  while (!payload.empty()) {
    const std::uint16_t orderCode = Msg_ReadWord(payload);
    const std::uint16_t itemId = Msg_ReadWord(payload);
    const std::uint16_t price = Msg_ReadWord(payload);
    const std::uint8_t bundle = Msg_ReadByte(payload);
    const std::uint16_t stock = Msg_ReadWord(payload);
    const bool wanted = shop->Category == 0
                            ? !search.empty() && ObjData_GetName(itemId).find(search) != std::string::npos
                            : PointShop_ItemCategory(itemId) == shop->Category;
    if (!wanted) continue;
    shop->AddGoods(itemId, price, stock, orderCode, bundle);
    ++kept;
  }
  if (kept == 0) return NothingFound(*shop);
  shop->GoodsComplete();
}

// Sub-code 35 kind 4: the coin shop's offer, every entry kept. The entry's last 16 bits are the
// bundle size, as the coin shop window reads them; every item's stock is 9999.
void CoinGoods(std::string& payload) {
  ShopOfferBegins(payload);
  cPhone_Form* shop = g_cPhone_Form;
  if (!shop) return;
  shop->Goods.Clear();
  int kept = 0;
  while (!payload.empty()) {
    const std::uint16_t itemId = Msg_ReadWord(payload);
    const std::int32_t price = Msg_ReadLong(payload);
    const std::uint16_t bundle = Msg_ReadWord(payload);
    if (price < 0 || price > kMostCoinPrice) throw RangeError("coin price out of range");
    shop->AddGoods(itemId, price, kCoinStock, 0, bundle);
    ++kept;
  }
  if (kept == 0) return NothingFound(*shop);
  shop->GoodsComplete();
}

// Sub-code 30 kind 5: a unit bought with points.
void PointBought(std::string& payload) {
  const std::uint16_t itemId = Msg_ReadWord(payload);
  const std::int32_t left = Msg_ReadLong(payload);
  if (left < 0) return;
  const std::int64_t spent = static_cast<std::int64_t>(PrizePoints) - left;
  PrizePoints = left;
  if (!g_okB_MainForm) return;
  g_okB_MainForm->UnitBought(itemId, spent);
  PointShop_WarnFullBag();
}

// Sub-code 35 kind 5: a coin-shop purchase's result and the two balances.
void CoinBought(std::string& payload) {
  const std::uint16_t itemId = Msg_ReadWord(payload);
  const std::uint8_t mode = Msg_ReadByte(payload);
  const std::int32_t member = Msg_ReadLong(payload);
  const std::int32_t event = Msg_ReadLong(payload);
  if (member < 0 || event < 0) return;
  const std::int64_t spent = static_cast<std::int64_t>(MemberCoins) + EventCoins - member - event;
  MemberCoins = member;
  EventCoins = event;
  if (mode != 0 || !g_cPhone_Form) return;
  g_cPhone_Form->UnitBought(itemId, spent);
  PointShop_WarnFullBag();
}

void SecondNotice(const std::string& text, int ms) {
  if (g_ShortMsgForm2) g_ShortMsgForm2->ShowMessage(text, ms, true);
}

// Sub-code 29: the slot machines' results for the machine shown, the prize machine first.
void SlotResult(std::string& payload) {
  namespace slt = slot_text;
  TLuckyBarCycle* machine = SlotMachine_Shown();
  if (machine) machine->ResultArrived = true;
  const std::uint8_t result = Msg_ReadByte(payload);
  switch (result) {
    case 1: {
      if (!machine) return;
      const std::uint16_t prize = Msg_ReadWord(payload);
      const std::uint8_t count = Msg_ReadByte(payload);
      const std::int32_t points = Msg_ReadLong(payload);
      if (points < 0) return;
      PrizePoints = points;
      machine->TakeResult(prize, count, points);
      return;
    }
    case 2:
    case 3:
    case 4:
    case 5: {
      // Refusal 2 is told as "點數不夠", the message handler's text, for both stakes; the machine's
      // own list names "兌換券數量不足", which would be wrong for a stake of points.
      static constexpr const char* kRefusals[] = {slt::kNoPoints, slt::kHours200, slt::kNoPassword, slt::kWrongPassword};
      Rcv_Notice(kRefusals[result - 2], 0);
      if (machine) machine->CloseIfShown();
      return;
    }
    case 6: {
      const std::uint32_t winner = Rcv_ReadCharNo(payload);
      const std::uint16_t item = Msg_ReadWord(payload);
      const std::string tail = ObjData_GetName(item) + ">" + std::to_string(Msg_ReadByte(payload)) + slt::kPieces;
      if (g_STalkForm2) g_STalkForm2->AddGmLine(slt::kLuckyHead + tail, 6);
      if (Rcv_IsOwn(winner)) SecondNotice(slt::kOwnLuckyHead + tail, 0);
      return;
    }
    case 7: {
      const std::uint16_t item = Msg_ReadWord(payload);
      SecondNotice(slt::kExtraHead + ObjData_GetName(item) + std::to_string(Msg_ReadByte(payload)), 4000);
      return;
    }
    default: return;
  }
}

// Sub-code 35: the coin shop's refusals, balances and the coin award.
void CoinShop(std::string& payload) {
  const std::uint8_t kind = Msg_ReadByte(payload);
  if (kind == 3) {
    PromptOf(Msg_ReadByte(payload), {tt::kShop3, tt::kShop4, tt::kShop5, tt::kNoMoneyServer, tt::kShop7, tt::kShop8}, 3);
  } else if (kind == 4) {
    CoinGoods(payload);
  } else if (kind == 5) {
    CoinBought(payload);
  } else if (kind == 6) {
    const std::int32_t member = Msg_ReadLong(payload);
    const std::int32_t event = Msg_ReadLong(payload);
    if (member < 0 || event < 0) return;
    MemberCoins = member;
    EventCoins = event;
  } else if (kind == 7) {
    const std::int32_t amount = Msg_ReadLong(payload);
    if (amount <= 0) return;
    Rcv_Prompt(tt::kCoinGot + std::to_string(amount));
    if (g_Role && g_EventShellHooks.coinAward) g_EventShellHooks.coinAward(g_Role->CharNo, 1);
  } else if (kind == 9) {
    // The promotion quiz opens on the list board; a second time only tells the coins were taken.
    Msg_ReadWord(payload);
    if (Msg_ReadByte(payload) != 1) return Rcv_Notice(tt::kQuizCoinsTaken, 20000);
    if (!g_ListBoardForm) return;
    g_ListBoardForm->SetTitle(tt::kQuizTitle);
    g_ListBoardForm->ShowList(Ti_ListBoardForm::kPromotionQuiz);
    g_ListBoardForm->SetSubPage(0);
    g_ListBoardForm->SetVisible(true);
    if (g_MenuHandler) g_MenuHandler->SetFocus(g_ListBoardForm, true);
  }
}

void RcvTitlesAndEvents(std::string& payload) {
  Tcs_Role* role = g_Role;
  const std::uint8_t sub = Msg_ReadByte(payload);
  switch (sub) {
    case 1: {
      // At most 16 bytes, 15 when a character would straddle byte 16.
      const std::string nick = Big5_Cut(Msg_ReadStr(payload, 1), kNameBytes);
      if (role) role->Nickname = nick;
      if (Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr) own->Nickname = nick;
      Rcv_Prompt(tt::kNicknameSet);
      break;
    }
    case 2:
      Rcv_Prompt(tt::kRespawnSet);
      if (role) role->RebirthPoint = role->MapNo;
      break;
    case 3: {
      const std::uint8_t result = Msg_ReadByte(payload);
      if (result == 1) {
        if (role) role->HomeCity = static_cast<std::uint16_t>(MapCity(role->MapNo));
        const std::string place = role && g_EventShellHooks.placeName ? g_EventShellHooks.placeName(role->MapNo) : std::string();
        Rcv_Prompt(std::string(tt::kSettledIn) + place);
      } else if (result == 2) {
        Rcv_Prompt(tt::kSettleFailed);
      }
      break;
    }
    case 4: Rcv_Prompt(tt::kSetDone); break;
    case 7:
      for (int n = 0; n < kDisplaySwitches && !payload.empty(); ++n) {
        const std::uint8_t b = Msg_ReadByte(payload);
        if (!g_GameSets || (b != 1 && b != 2)) continue;
        g_GameSets->SetByte(Tcs_GameSets::kDisplaySwitches + static_cast<std::size_t>(n), b == 1 ? 1 : 0);
      }
      break;
    case 5: OnlineTime(payload); break;
    case 8: ImperialTitle(payload); break;
    case 9: Rcv_Prompt(tt::kWeaponDropped); break;
    case 14: {
      if (payload.size() < 5) return;
      const std::uint8_t result = static_cast<std::uint8_t>(payload[0]);
      payload.erase(0, 1);
      const std::int32_t money = Msg_ReadLong(payload);
      if (result == 1) {
        if (money < 0) throw RangeError("negative money");
        const std::int32_t old = role ? role->Money : 0;
        if (role) role->Money = money;
        Rcv_Prompt(std::string(tt::kSalaryTaken) + std::to_string(static_cast<std::int64_t>(money) - old) + tt::kTael);
      }
      PromptOf(result, {tt::kSalaryAlready, tt::kTitleTooLow}, 2);
      break;
    }
    case 15: {
      if (payload.size() < 5) return;
      const std::uint8_t result = static_cast<std::uint8_t>(payload[0]);
      payload.erase(0, 1);
      const std::int32_t money = Msg_ReadLong(payload);
      if (result != 1) break;
      if (money < 0) throw RangeError("negative money");
      const std::int32_t old = role ? role->Money : 0;
      if (role) role->Money = money;
      if (payload.size() >= 4)
        Rcv_Prompt(std::string(tt::kDonationTotal) + std::to_string(Msg_ReadLong(payload)) + tt::kTael);
      else
        Rcv_Prompt(std::string(tt::kYouDonated) + std::to_string(static_cast<std::int64_t>(old) - money) + tt::kTael);
      break;
    }
    case 16: Tk_LetteryForm::OpenWithCounts(payload); break;
    case 18: {
      const std::uint8_t result = Msg_ReadByte(payload);
      if (result == 0) {
        Rcv_Prompt(tt::kExchangeDone);
        if (g_MsgSender) g_MsgSender->SendSystemCmd(18);
      } else if (result == 1) {
        Rcv_Prompt(tt::kExchangeFailed);
      } else if (result == 2) {
        Rcv_Notice(tt::kEventNotStarted, 5000);
      }
      break;
    }
    case 19: ServerDate(payload); break;
    case 20: Announcement(payload); break;
    case 21:
    case 24:
      // The gift offers: one gift to take, or as many as the offer says.
      Tk_PresentForm::Open(payload, sub == 24 ? 2 : 0);
      payload.clear();
      break;
    case 25: PromptOf(Msg_ReadByte(payload), {tt::kCardDone, tt::kCardFailed}, 0); break;
    case 27:
      PromptOf(Msg_ReadByte(payload), {tt::kPoints0, tt::kPoints1, tt::kPoints2, tt::kPoints3, tt::kPoints4}, 0);
      break;
    case 28: PromptOf(Msg_ReadByte(payload), {tt::kVote0, tt::kVote1, tt::kVote2, tt::kVote3, tt::kVote4}, 0); break;
    case 29: SlotResult(payload); break;
    case 30: {
      const std::uint8_t kind = Msg_ReadByte(payload);
      if (kind == 1) Rcv_Prompt(tt::kSaleStarts);
      if (kind == 2) Rcv_Prompt(tt::kSaleEnds);
      if (kind == 3)
        PromptOf(Msg_ReadByte(payload),
                 {tt::kShop1, tt::kShop2, tt::kShop3, tt::kShop4, tt::kShop5, tt::kNoMoneyServer, tt::kShop7, tt::kShop8}, 1);
      if (kind == 4) PointGoods(payload);
      if (kind == 5) PointBought(payload);
      break;
    }
    case 31: {
      const std::uint8_t kind = Msg_ReadByte(payload);
      const std::uint8_t value = Msg_ReadByte(payload);
      if (g_EventShellHooks.shopPassword) g_EventShellHooks.shopPassword(kind, value);
      break;
    }
    case 32: PromptOf(Msg_ReadByte(payload), {tt::kClaim1, tt::kSalaryAlready, tt::kClaim3}, 1); break;
    case 33:
      if (Msg_ReadByte(payload) != 1) break;
      Rcv_Prompt(Msg_ReadByte(payload) == 1 ? tt::kRankingOff : tt::kRankingOn);
      break;
    case 34: NameChange(payload); break;
    case 35: CoinShop(payload); break;
    case 36:
      Mary_Receive(payload);
      payload.clear();
      break;
    default:
      // The virtual goods sale opens on the list board unless the character is busy with other work.
      if (sub == GetSettings().virtualGoodsSubCode) {
        if (g_Role && g_Role->State != 0) return Rcv_Prompt(tt::kStopOtherWork);
        if (g_ListBoardForm) g_ListBoardForm->OpenGoodsSale(payload);
        payload.clear();
      }
      break;
  }
}

}  // namespace

void InstallTitlesAndEvents(Tcs_MsgRcvCtrl& ctrl) { ctrl.SetHandler(40, RcvTitlesAndEvents); }

}  // namespace qel
