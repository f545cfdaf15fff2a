/*
 * Runs an interior job on the client side: it picks random work sites, sends requests, keeps each
 * site's progress and turns that into pictures, messages, a completion figure and a result text. A
 * right press arms the cursor, the targeting callback hands the clicked object to UseTool, and
 * UseTool sends the action and sets Working. Progress comes in through SetSiteProgress, and
 * RefreshSites then brings the notice, the spoken messages and the site pictures up to date.
 * Trade, CurrentSite, CarriedMaterial and CurrentTraveller are shared by these steps, so StartJob
 * has to set the trade before a tool is used. ShowResult builds its text from the job state and
 * resets it afterwards.
 */
#include "nation/interior_manager.h"

#include <algorithm>

#include "common/game_clock.h"
#include "common/game_random.h"
#include "gamebase/game_sets.h"
#include "gamebase/npc_tables.h"
#include "nation/interior_texts.h"
#include "net/msg_sender.h"
#include "panels/running_form.h"
#include "render/map_view.h"
#include "render/role.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"
#include "world/man.h"
#include "world/npc.h"
#include "world/overlay_draw.h"
#include "world/role.h"
#include "world/work_obj.h"

namespace qel {
namespace interior_manager {
namespace {

namespace it = interior_texts;

// One article a traveller asks for. The name is only displayed; a purchase is matched by the
// number.
struct TWantedGoods {
  const char* name;
  std::uint8_t number;
};
// Row t - 1 belongs to traveller t. Numbers are unique within a row but repeat between rows (13
// stands in the first and the eighth), so a number means something only together with the current
// traveller. Some literals are split in two because a hex escape would otherwise swallow a
// following letter that is also a hex digit.
constexpr TWantedGoods kWanted[10][3] = {
    {{"\xA8\xDF\xA6\xD7", 13}, {"\xAA\xE1\xB2~", 4}, {"\xBA~\xAE\xD1", 3}},  // 兔肉 花瓶 漢書
    {{"\xAD\xBB\xC4l", 6}, {"\xA9s\xA4l", 2}, {"\xB6\xC0\xA8\xA7", 8}},  // 香爐 孟子 黃豆
    {{"\xAE\xD1\xB8g", 1}, {"\xB3" "D\xA6\xD7", 15}, {"\xAD\xBB\xB3\xBD", 12}},  // 書經 蛇肉 香魚
    {{"\xC0\xC8\xA4\xEC\xBD" "c", 5}, {"\xAA\xE3\xB5\xE6", 9}, {"\xC2" "A\xB0" "F", 10}},  // 檀木箱 芥菜 鮮蚌
    {{"\xBF\xBB\xC1\xA6", 7}, {"\xBD\xDE\xA6\xD7", 14}, {"\xBF\xC0\xC3\xC9", 11}},  // 蕃薯 豬肉 螃蟹
    {{"\xA6\xCB\xC1M", 5}, {"\xA5\xD5\xB5\xE6", 8}, {"\xB8\xD6\xB8g", 1}},  // 竹簍 白菜 詩經
    {{"\xC5\xDA\xBD\xB3", 7}, {"\xAB" "C\xAA\xE1\xB3\xBD", 10}, {"\xB9\xA9", 6}},  // 蘿蔔 青花魚 鼎
    {{"\xA5v\xB0O", 3}, {"\xBE{\xB3\xBD", 12}, {"\xC2\xFB\xA6\xD7", 13}},  // 史記 魷魚 雞肉
    {{"\xAAi\xB5\xE6", 9}, {"\xBD\xBC\xA4l", 11}, {"\xB3\xC0\xA6\xD7", 15}},  // 波菜 蝦子 鹿肉
    {{"\xBD\x5C\xAD\xDC\xC5\xF8", 4}, {"\xA6\xCF\xA6\xD7", 14}, {"\xB2\xF8\xA4l", 2}},  // 穀倉罐 羊肉 莊子
};
// Index 0 is an empty filler so that the trade number 1..6 indexes directly; the other trade
// tables follow the same scheme.
constexpr const char* kWorkNames[7] = {"", "\xBE\xC1\xAF\xEE\xBA\xD8\xA6" "a", "\xB0\xD3\xB7~\xB6}\xB5o", "\xB7\xD3\xC5U\xAC\xB9\xAF" "b", "\xB1\xB4\xAF\xC1\xC4q\xAF\xE0", "\xBE" "d\xA9T\xAB\xB0\xA6\xC0", "\xA7\xDE\xB3N\xB6}\xB5o"};  // 墾荒種地 商業開發 照顧牲畜 探索礦能 鞏固城池 技術開發
constexpr const char* kSpecialities[7] = {"", "\xB6}\xBE\xC1", "\xA9\xDB\xB1t", "\xB9}\xA8|", "\xB1\xB4\xC4q", "\xAD\xD7\xBFv", "\xA4u\xC3\xC0"};  // 開墾 招徠 飼育 探礦 修築 工藝

// The reach is in screen pixels around the mouse, choose is how many sites the draw picks from,
// and counts holds the job's site count for levels 1..3. No count may exceed choose, or the draw
// in PlanSites would never end.
struct TTradeRow {
  std::uint8_t cursor;
  std::uint8_t reach;
  std::uint8_t choose;
  std::uint8_t counts[3];
};
// Trade 2 has reach 0 because UseTool measures its distance to the NPC with a fixed 100 pixels
// instead.
constexpr TTradeRow kTradeRows[7] = {
    {0, 0, 0, {0, 0, 0}},       {14, 70, 20, {10, 15, 20}}, {52, 0, 10, {5, 7, 10}},  {51, 120, 20, {10, 15, 20}},
    {53, 150, 20, {10, 15, 20}}, {51, 150, 20, {10, 15, 20}}, {51, 120, 20, {10, 15, 20}},
};

// A tool picture is a horizontal strip of 32 pixel frames; the sound is played when the animation
// steps forward.
struct TToolRow {
  const char* picture;
  std::uint8_t frames;
  const char* sound;
};
constexpr TToolRow kTools[7] = {
    {"", 0, ""},         {"b_farmwork", 4, "w001"}, {"gillspic", 3, "w002"}, {"hand01", 3, "w003"},
    {"fire01", 7, "w004"}, {"hand01", 3, "w005"},    {"hand01", 3, "a006"},
};

// Guards the trade tables: whatever passes here is a valid index into them.
bool TradeKnown(int trade) { return trade >= 1 && trade <= 6; }

void InteriorManagerPrompt(std::string_view text) {
  if (g_RunningForm) g_RunningForm->ShowMessage(text, 0);
}

// Screen coordinates, that is map coordinates less the origin of the view.
struct TScreenPoint {
  int x = 0;
  int y = 0;
};

// The own character's position on the screen.
TScreenPoint OwnScreen() {
  if (!g_Role) return {};
  const MapViewPoint origin = MapView_Origin();
  return {g_Role->PosX - origin.x, g_Role->PosY - origin.y};
}

// Action 1 is the one state that blocks the tool. Without a mover the character counts as
// standing.
bool OwnStandsStill() { return !g_OwnMover || g_OwnMover->Action != 1; }

// Gives 0 without an own character, which RefreshSites then treats as a map outside the interior.
int OwnMap() { return g_Role ? static_cast<int>(g_Role->MapNo) : 0; }

// Null for a site number out of range and for a site whose object slot is not positive, so callers
// have to test the result.
Tcs_WorkObj* WorkObjOfSite(const TInteriorManager& m, int site) {
  if (!g_WorkObjManager || site < 1 || site > TInteriorManager::kSites) return nullptr;
  const std::int32_t slot = m.SiteObjects[static_cast<std::size_t>(site)];
  return slot > 0 ? g_WorkObjManager->GetWorkObj(slot) : nullptr;
}

// Sets the picture only on a change, since the refresh runs over the same sites again and again.
void SetPictureIfOther(Tcs_WorkObj& obj, const std::string& name) {
  if (obj.GetPictureName() != name) obj.SetPicture(name, 1);
}

// The fortification families: the three pictures by progress and the finishing message.
struct TWallFamily {
  // Ordered by progress: up to 50, 51 to 99, and 100 or more.
  const char* pictures[3];
  const char* done;
};
const TWallFamily kWallFamilies[4] = {
    {{"ae104", "ae107", "ae102"}, it::kWallMended},
    {{"ae105", "ae108", "ae103b"}, it::kWallMended},
    {{"ue009", "ue011", "ue006"}, it::kFenceBuilt},
    {{"ue010", "ue012", "ue004"}, it::kFenceBuilt},
};

void OwnBubble() {
  if (g_Role) Man_ShowBubble(g_Role->CharNo, 3, 1);
}

}  // namespace
}  // namespace interior_manager

using namespace interior_manager;

// ---- The tool animation ----

void TSmallPic::SetTrade(int trade) {
  // An unknown trade falls back to row 0, whose empty picture and zero frames make Draw stop
  // early.
  Trade = static_cast<std::uint8_t>(TradeKnown(trade) ? trade : 0);
  Picture = kTools[Trade].picture;
  FrameCount = kTools[Trade].frames;
  Frame = 0;
}

// Called on every draw, so the tool stays over the character's head while the character or the
// view moves.
void TSmallPic::FollowOwnCharacter() {
  const TScreenPoint own = OwnScreen();
  X = own.x - 13;
  Y = own.y - 122;
}

void TSmallPic::Draw() {
  FollowOwnCharacter();
  if (Picture.empty() || FrameCount == 0) return;
  OverlayPicRect(Picture.c_str(), X, Y, Rect(32 * Frame, 0, 32 * Frame + 32, 32), false);
  // The tool turns at most one step per clock value, however often a frame draws it.
  const std::uint32_t now = GameClock::Now();
  // The picture is already drawn at this point; only the step is skipped. DrawnOnce lets the first
  // draw through even if the clock happens to equal the initial LastDrawClock.
  if (DrawnOnce && now == LastDrawClock) return;
  DrawnOnce = true;
  LastDrawClock = now;
  // The wrap is tested before the tick count, so the last frame gives way at the next new clock
  // value, while the earlier ones wait until Tick has reached TicksPerFrame. The wrap itself plays
  // no sound.
  if (Frame >= FrameCount - 1) {
    Frame = 0;
  } else if (Tick >= TicksPerFrame) {
    ++Frame;
    Tick = 0;
    if (g_GameSets) g_GameSets->PlaySound(kTools[Trade].sound);
  } else {
    ++Tick;
  }
}

// ---- The traveller's list ----

TMenuForm::TMenuForm() {
  Left = 10;
  Top = 10;
  Width = kWidth;
  Height = kHeight;
  SetVisible(false);
}

// Shows the current traveller's three goods, each with a bought or open mark. With no manager or
// no valid traveller the three lines carry the open mark alone.
void TMenuForm::Draw() {
  Ui_DrawPic(Ui_FindPicId("liscf1"), Left, Top, true, 31);
  // The title and the goods are written in white straight on the list's back, with no box of
  // their own behind them.
  Ui_TextArgs a;
  a.keyed = true;
  a.x = Left + 10;
  a.y = Top + 10;
  Ui_TextOut(0, a, it::kMenuTitle);
  const TInteriorManager* m = g_InteriorManager;
  const int t = m ? m->CurrentTraveller : 0;
  for (int g = 0; g < 3; ++g) {
    a.x = Left + 5;
    a.y = Top + 30 + 30 * g;
    std::string line;
    if (t >= 1 && t <= TInteriorManager::kTravellers) {
      const TInteriorMenu& menu = m->Travellers[static_cast<std::size_t>(t)].Menu;
      line = std::string(menu.Bought[static_cast<std::size_t>(g)] ? it::kBoughtMark : it::kOpenMark) +
             menu.Goods[static_cast<std::size_t>(g)];
    } else {
      line = it::kOpenMark;
    }
    Ui_TextOut(0, a, line);
  }
}

// Does nothing while hidden or without a traveller, so the list then neither draws nor claims the
// mouse.
void TMenuForm::Update(Twb_MenuHandler& handler) {
  if (!Visible || !g_InteriorManager || g_InteriorManager->CurrentTraveller == 0) return;
  if (Dragging) {
    FollowMouse(handler);
    // The limits apply to the right edge, which stays between 22 and 1195. The list can therefore
    // slide out to the left until 22 pixels remain.
    Left = std::clamp(Left, 22 - Width, 1195 - Width);
    Top = std::clamp(Top, 0, 490 - Height);
  }
  Draw();
  if (Twb_Rect{Left, Top, Left + Width, Top + Height}.Contains(handler.MouseX, handler.MouseY)) handler.UnderMouse = this;
  Tk_MobileForm::Update(handler);
}

// ---- The manager ----

TInteriorManager::TInteriorManager() {
  GameRandom::Randomize();
  ToolPic.Restart();
  InitTables();
  LeftArea = false;
}

// Fills the entries from 1 up and leaves index 0 unused, as 0 means no traveller. NPC ids follow
// from the index: traveller 1 is 400111, and shop 2 has the four keepers 400205 to 400208.
void TInteriorManager::InitTables() {
  for (int t = 1; t <= kTravellers; ++t) {
    TSightseerData& d = Travellers[static_cast<std::size_t>(t)];
    d.NpcNo = 400110 + t;
    for (int g = 0; g < 3; ++g) {
      d.Menu.Goods[static_cast<std::size_t>(g)] = kWanted[t - 1][g].name;
      d.Menu.Numbers[static_cast<std::size_t>(g)] = kWanted[t - 1][g].number;
    }
  }
  for (int s = 1; s <= kShops; ++s)
    for (int k = 0; k < 4; ++k) Shops[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)] = 400201 + 4 * (s - 1) + k;
}

std::string TInteriorManager::WorkName(int trade) { return TradeKnown(trade) ? kWorkNames[trade] : ""; }
std::string TInteriorManager::AttributeWord(int trade) {
  if (!TradeKnown(trade)) return {};
  // The words lie end to end in one string, four bytes each, so trade 3 starts at byte 8. The
  // range test above also keeps substr from throwing on a bad offset.
  return std::string(it::kAttributeWords).substr(static_cast<std::size_t>(4 * (trade - 1)), 4);
}
std::string TInteriorManager::SpecialityName(int trade) { return TradeKnown(trade) ? kSpecialities[trade] : ""; }
// Returns 0 for an unknown trade or level, which makes PlanSites choose nothing. Trade 2 at level
// 2 gives 7.
int TInteriorManager::SiteCount(int trade, int level) {
  if (!TradeKnown(trade) || level < 1 || level > 3) return 0;
  return kTradeRows[trade].counts[level - 1];
}
int TInteriorManager::SitesToChooseFrom(int trade) { return TradeKnown(trade) ? kTradeRows[trade].choose : 0; }
int TInteriorManager::Reach(int trade) { return TradeKnown(trade) ? kTradeRows[trade].reach : 0; }
int TInteriorManager::CursorShape(int trade) { return TradeKnown(trade) ? kTradeRows[trade].cursor : 0; }

// Sites are numbered from 1, and 0 stands for no site. It gives null outside the range, which
// callers use as their validity check.
TInteriorSite* TInteriorManager::Site(int n) {
  return n >= 1 && n <= kSites ? &Sites[static_cast<std::size_t>(n)] : nullptr;
}

void TInteriorManager::SetSiteProgress(int site, int progress) {
  // An unknown site is ignored. The value is cut to one byte, so 256 would be stored as 0.
  if (TInteriorSite* s = Site(site)) s->Progress = static_cast<std::uint8_t>(progress);
}

// Without a sender the message is dropped silently, while the local state changes around the call
// still happen.
void TInteriorManager::Send(int sub, const std::string& data) {
  if (g_MsgSender) g_MsgSender->SendInteriorWork(sub, data);
}

// Draws the job's sites at random and returns their numbers as bytes in ascending order. Progress
// doubles as the marker during the draw: 100 means not chosen, 0 means chosen and still to be
// worked.
std::string TInteriorManager::PlanSites(int trade, int level) {
  for (int s = 1; s <= kSites; ++s) Sites[static_cast<std::size_t>(s)].Progress = 100;
  const int n = SitesToChooseFrom(trade);
  // With no sites to choose from the count is forced to 0, so the loop never asks for a random
  // number below 0.
  const int count = n == 0 ? 0 : SiteCount(trade, level);
  SiteCountOfJob = static_cast<std::uint8_t>(count);
  for (int chosen = 0; chosen < count;) {
    TInteriorSite& s = Sites[static_cast<std::size_t>(1 + GameRandom::Below(static_cast<std::uint32_t>(n)))];
    // A site drawn twice is not counted again; the loop just draws once more. It ends because the
    // count is at most n.
    if (s.Progress != 0) {
      s.Progress = 0;
      ++chosen;
    }
  }
  std::string result;
  for (int s = 1; s <= n; ++s)
    if (Sites[static_cast<std::size_t>(s)].Progress < 100) result.push_back(static_cast<char>(s));
  for (int s = 1; s <= kSites; ++s) {
    TInteriorSite& site = Sites[static_cast<std::size_t>(s)];
    // The markers are turned into flags here, before any work changes the progress. ShowResult
    // later uses OutsideJob to leave out sites that stood at 100 from the start.
    site.OutsideJob = site.Progress > 99;
    site.FinalPicture = false;
    Husbandry[static_cast<std::size_t>(s)].Final = false;
  }
  return result;
}

// The message is trade, level, four zero bytes and then one byte per site. Trade 2 at level 1
// therefore sends 2, 1, 0, 0, 0, 0 and five site numbers. The plan is stored locally before the
// request goes out.
void TInteriorManager::RequestJob(int trade, int level) {
  const std::string sites = PlanSites(trade, level);
  std::string data;
  data.push_back(static_cast<char>(trade));
  data.push_back(static_cast<char>(level));
  data.append(4, '\0');
  Send(1, data + sites);
}

// Reset has to come first because it puts TimeLeft back to 10, and the notice needs the new time
// before it is shown.
void TInteriorManager::StartJob(int trade, int venue, int startKind, int timeLeft, int level) {
  Reset();
  Trade = static_cast<std::uint8_t>(trade);
  Venue = static_cast<std::uint8_t>(venue);
  Level = static_cast<std::uint8_t>(level);
  StartKind = static_cast<std::uint8_t>(startKind);
  TimeLeft = static_cast<std::uint8_t>(timeLeft);
  ToolPic.SetTrade(trade);
  ShowWorkNotice();
  Completion = 0;
  InInterior = true;
  // Start kind 1 takes the site count from trade and level; for other kinds the count already
  // stored, such as that of PlanSites, stays in force.
  if (startKind == 1) SiteCountOfJob = static_cast<std::uint8_t>(SiteCount(trade, level));
}

// Clears what belongs to the running work but keeps Trade, the site count and the progress of the
// ordinary sites.
void TInteriorManager::Reset() {
  TimeLeft = 10;
  Working = false;
  CarriedMaterial = 0;
  CurrentTraveller = 0;
  // These two sites are marked finished and outside the job, so they neither lower the completion
  // nor count in the result.
  for (int s : {21, 22}) {
    TInteriorSite& site = Sites[static_cast<std::size_t>(s)];
    site.Progress = 100;
    site.FinalPicture = true;
    site.OutsideJob = true;
  }
  LeftArea = false;
  for (TSightseerData& t : Travellers) t.Menu.Bought = {};
  if (g_MenuForm) g_MenuForm->SetVisible(false);
}

void TInteriorManager::OnRightPress(int /*shift*/, int /*x*/, int /*y*/) { ArmTool(); }

void TInteriorManager::ArmTool() {
  if (!g_Cursor) return;
  g_Cursor->SetShape(CursorShape(Trade));
  // The cursor shape is fixed now, but UseTool reads Trade only when the target is clicked. The
  // callback holds this, so the manager must outlive the targeting.
  g_Cursor->BeginTargeting([this](TObject* target) { UseTool(target); });
}

// Keeps the screen position at which work began, for Tick to compare with.
void TInteriorManager::SavePosition() {
  const TScreenPoint own = OwnScreen();
  SavedX = own.x;
  SavedY = own.y;
}

// Tests a square around the mouse, not a circle, with the upper border excluded. For trade 1
// (reach 70) and the mouse at x 200, the character may stand at 130 to 269.
bool TInteriorManager::InReach(int mouseX, int mouseY) const {
  const int r = Reach(Trade);
  const TScreenPoint own = OwnScreen();
  return own.x >= mouseX - r && own.x < mouseX + r && own.y >= mouseY - r && own.y < mouseY + r;
}

// Applies the tool to the clicked object. Work already in progress is ended and reported first,
// even if the new click is then refused.
void TInteriorManager::UseTool(TObject* target) {
  if (Working) {
    Send(6);
    Working = false;
  }
  if (!OwnStandsStill()) return;
  const int mouseX = g_MenuHandler ? g_MenuHandler->MouseX : 0;
  const int mouseY = g_MenuHandler ? g_MenuHandler->MouseY : 0;
  auto* work = dynamic_cast<Tcs_WorkObj*>(target);
  // Reads CurrentSite at the moment of the call, so each branch has to set it before calling this.
  const auto siteAction = [this] {
    std::string data;
    data.push_back(static_cast<char>(Trade));
    data.push_back(static_cast<char>(Venue));
    data.push_back(static_cast<char>(CurrentSite));
    Send(4, data);
  };
  switch (Trade) {
    case 1:
    case 4: {
      if (!work) return;
      if (!InReach(mouseX, mouseY))
        return InteriorManagerPrompt(Trade == 1 ? it::kTooFarToTill : it::kTooFar);
      CurrentSite = work->InteriorNo;
      // The bar keeps its own site number because CurrentSite is cleared when a site is finished,
      // while the bar may still be on screen.
      BarSite = CurrentSite;
      const TInteriorSite* site = Site(CurrentSite);
      if (!site) return;
      if (site->Progress >= 100) {
        CurrentSite = 0;
        return InteriorManagerPrompt(Trade == 1 ? it::kFieldDone : it::kOreDone);
      }
      SavePosition();
      Working = true;
      return siteAction();
    }
    case 2: {
      auto* npc = dynamic_cast<Tcs_Npc*>(target);
      if (!npc) return;
      const TScreenPoint own = OwnScreen();
      const MapViewPoint origin = MapView_Origin();
      // The distance is measured to the NPC's own position here, not to the mouse.
      const int nx = npc->X - origin.x, ny = npc->Y - origin.y;
      if (own.x < nx - 100 || own.x >= nx + 100 || own.y < ny - 100 || own.y >= ny + 100)
        return InteriorManagerPrompt(it::kTooFarToTalk);
      // Work begins only if TalkToNpc sent an opening request; clicks on the list's traveller and
      // refusals return false and leave Working off.
      if (TalkToNpc(npc->TableNumber())) {
        SavePosition();
        Working = true;
      }
      return;
    }
    case 3:
    case 5:
    case 6: {
      if (!work) return;
      if (!InReach(mouseX, mouseY)) return InteriorManagerPrompt(it::kTooFar);
      const int kind = work->Kind;
      // These four kinds are the supplies to pick up. They are handled before the check for empty
      // hands, which would otherwise turn the player away from them.
      if (kind == 8 || kind == 11 || kind == 13 || kind == 15) return TakeMaterial(kind);
      // Empty hands get a hint naming the missing material for the four workplace kinds; other
      // objects are ignored.
      if (CarriedMaterial == 0) {
        switch (kind) {
          case 7: return InteriorManagerPrompt(it::kNoStraw);
          case 10: return InteriorManagerPrompt(it::kNoStone);
          case 12: return InteriorManagerPrompt(it::kNoWood);
          case 14: return InteriorManagerPrompt(it::kNoWood2);
          default: return;
        }
      }
      CurrentSite = work->InteriorNo;
      BarSite = CurrentSite;
      const TInteriorSite* site = Site(CurrentSite);
      if (!site) return;
      if (site->Progress >= 100) {
        CurrentSite = 0;
        return InteriorManagerPrompt(Trade == 3   ? it::kHorseFed
                                     : Trade == 5 ? it::kWallDone
                                                  : it::kFurnaceFull);
      }
      siteAction();
      SavePosition();
      Working = true;
      // One load serves one action, so the next click on a workplace needs a new pickup.
      CarriedMaterial = 0;
      return;
    }
    default: return;
  }
}

// Picks up a load. In trade 5 another kind may replace the one carried: holding 11 and clicking 13
// sends a new pickup, while clicking 11 again only shows the reminder and sends nothing.
void TInteriorManager::TakeMaterial(int kind) {
  const auto tookText = [kind]() -> const char* {
    switch (kind) {
      case 8: return it::kTookStraw;
      case 11: return it::kTookStone;
      case 13: return it::kTookWood;
      case 15: return it::kTookWood2;
      default: return "";
    }
  };
  if (CarriedMaterial == 0) {
    InteriorManagerPrompt(tookText());
    Send(7);
  } else if (Trade == 5 && CarriedMaterial != kind) {
    if (kind == 11 || kind == 13) InteriorManagerPrompt(tookText());
    Send(7);
  } else {
    InteriorManagerPrompt(it::kUseMaterialFirst);
  }
  CarriedMaterial = static_cast<std::uint8_t>(kind);
}

// Takes a 1-based table index, looks up the NPC's id and decides between traveller and shopkeeper.
// It returns true only when a conversation was requested, and false for any other NPC.
bool TInteriorManager::TalkToNpc(std::int32_t tableIndex) {
  const NpcTable& table = NpcTable_Main();
  if (tableIndex < 1 || tableIndex > table.count) return false;
  const std::int32_t number = table.records[static_cast<std::size_t>(tableIndex)].Id();
  int traveller = 0;
  for (int t = 1; t <= kTravellers; ++t)
    if (Travellers[static_cast<std::size_t>(t)].NpcNo == number) traveller = t;
  if (traveller != 0) {
    const int c = CurrentTraveller;
    // An open list binds the player to its traveller: that one takes the goods once all three are
    // bought, and others only answer with a hint.
    if (g_MenuForm && g_MenuForm->Visible && c >= 1 && c <= kTravellers) {
      const auto& bought = Travellers[static_cast<std::size_t>(c)].Menu.Bought;
      if (c == traveller) {
        if (bought[0] && bought[1] && bought[2])
          Send(10, std::string(1, static_cast<char>(c)));
        else
          InteriorManagerPrompt(it::kGoodsMissing);
      } else {
        InteriorManagerPrompt(bought[0] || bought[1] || bought[2] ? it::kGiveToFirst : it::kBuyFirst);
      }
      return false;
    }
    CurrentTraveller = static_cast<std::uint8_t>(traveller);
    Send(8, std::string(1, static_cast<char>(traveller)));
    return true;
  }
  for (int s = 1; s <= kShops; ++s)
    for (std::int32_t keeper : Shops[static_cast<std::size_t>(s)])
      if (keeper == number) {
        std::string data(4, '\0');
        // The table index, not the NPC id, goes out as four bytes, lowest first: 300 becomes 44,
        // 1, 0, 0.
        for (int k = 0; k < 4; ++k) data[static_cast<std::size_t>(k)] = static_cast<char>((tableIndex >> (8 * k)) & 0xFF);
        Send(9, data);
        return true;
      }
  return false;
}

// The traveller starts with an empty purchase record, the list opens, and Working ends because the
// talk is over. A number out of range changes nothing.
void TInteriorManager::AcceptTraveller(int t) {
  if (t < 1 || t > kTravellers) return;
  CurrentTraveller = static_cast<std::uint8_t>(t);
  Working = false;
  Travellers[static_cast<std::size_t>(t)].Menu.Bought = {};
  if (g_MenuForm) g_MenuForm->SetVisible(true);
}

// Anything out of range becomes 0, which also stops the list from drawing.
void TInteriorManager::SetTraveller(int t) { CurrentTraveller = static_cast<std::uint8_t>(t >= 1 && t <= kTravellers ? t : 0); }

// Ticks the article with this number on the current traveller's list. For traveller 1, number 4
// ticks the second line, while 6 matches nothing and brings the other message. Buying the same
// article twice leaves the mark as it is.
void TInteriorManager::MarkGoodsBought(int goods) {
  const int t = CurrentTraveller;
  if (t < 1 || t > kTravellers) return;
  TInteriorMenu& menu = Travellers[static_cast<std::size_t>(t)].Menu;
  bool matched = false;
  for (std::size_t g = 0; g < 3; ++g)
    if (menu.Numbers[g] == goods) {
      menu.Bought[g] = true;
      matched = true;
    }
  InteriorManagerPrompt(matched ? it::kThanks : it::kNoSuchGoods);
}

void TInteriorManager::AskLeave(int kind) {
  if (kind != kExitKind) return;
  if (Trade != 0 && g_RunningForm) {
    const std::string question = std::string(it::kLeaveAsk) + WorkName(Trade) + it::kLeaveArea;
    g_RunningForm->AskWithValue(question, 0, [](bool yes, std::int32_t) {
      // The answer arrives later, so the manager is looked up again through the global instead of
      // being captured.
      if (g_InteriorManager) g_InteriorManager->LeaveAnswered(yes);
    }, 0);
  }
  InInterior = false;
}

void TInteriorManager::LeaveAnswered(bool yes) {
  if (!yes) return;
  if (g_Role) {
    g_Role->SetState(0);
    g_Role->ActionLock[4] = 1;
  }
  Working = false;
  // Remembered until Reset, because ShowResult gives no extra attribute point after an early
  // departure.
  LeftArea = true;
  if (g_ShortMsgForm2) g_ShortMsgForm2->Close();
  Send(5);
}

void TInteriorManager::Tick() {
  if (!Working) return;
  const TScreenPoint own = OwnScreen();
  if (own.x != SavedX && own.y != SavedY) {
    Working = false;
    CurrentSite = 0;
  }
}

// Also recomputes the completion, so the notice shows both figures from the same moment.
void TInteriorManager::SetTimeLeft(int t) {
  TimeLeft = static_cast<std::uint8_t>(t);
  UpdateWorkNotice();
}

// For kind 1 the number n is not used and the caller appends the value after the plus sign; for
// kind 2 it is already included.
std::string TInteriorManager::ResultLabel(int kind, int n) const {
  if (kind == 1) return std::string(it::kCity) + AttributeWord(Trade) + it::kAttribute + "+";
  if (kind == 2) return SpecialityName(Trade) + it::kSpeciality + it::kExperience + "+" + std::to_string(n);
  return {};
}

// Builds the result text from the finished sites and the given points. The text must be complete
// before Reset, which clears LeftArea.
void TInteriorManager::ShowResult(int points, std::uint32_t refund) {
  int finished = 0;
  for (int s = 1; s <= 21; ++s) {
    const TInteriorSite& site = Sites[static_cast<std::size_t>(s)];
    if (!site.OutsideJob && site.Progress >= 100) ++finished;
  }
  int done = 100 * finished;
  // Trade 2 has at most 10 sites, so doubling brings a full job to the same 2000 as 20 sites of
  // another trade.
  if (Trade == 2) done *= 2;
  std::string text = std::string(it::kRefund) + std::to_string(refund) + "\r";
  if (StartKind == 1) {
    text += std::string(it::kPolitics) + "0" + "\r" + ResultLabel(2, 0) + "\r";
  } else {
    const int city = OwnMap() / 100;
    // The line appears only when the assigned work is the trade number plus 7, so trade 3 needs
    // 10, and not in the three cities excluded here. The city is the map number without its last
    // two digits.
    const bool performanceLine =
        g_Role && g_Role->AssignedWork == Trade + 7 && city != 19 && city != 26 && city != 29;
    // Returns the value of the first row whose limit is not exceeded, so the rows must be in
    // ascending order. A done value of 1000 gives performance 5, and 1001 gives 6.
    const auto band = [](int v, std::initializer_list<std::pair<int, int>> rows) {
      for (const auto& [upTo, value] : rows)
        if (v <= upTo) return value;
      return 0;
    };
    const int performance =
        done < 1 ? 0
                 : band(done, {{500, 3}, {800, 4}, {1000, 5}, {1200, 6}, {1400, 7}, {1600, 8}, {1800, 9}, {2000, 10}});
    const int politics = points < 0 ? 0 : band(points, {{100, 0}, {300, 1}, {500, 2}, {900, 3}, {1400, 4}, {3000, 5}});
    int attribute = done / 100;
    // One more point for full marks without leaving, if the finished sites alone do not reach the
    // job's count. With 10 sites, 9 of them finished and 1000 points, the attribute rises from 9
    // to 10.
    if (!LeftArea && attribute < SiteCountOfJob && points == SiteCountOfJob * 100) ++attribute;
    const int fame = done / 100;
    const int experience =
        points < 0 ? 0
                   : band(points, {{50, 0}, {150, 2}, {250, 3}, {400, 4}, {600, 5}, {800, 6}, {1100, 7}, {1400, 8},
                                   {1700, 9}, {2000, 10}});
    text += ResultLabel(1, 0) + std::to_string(attribute) + "\r";
    if (performanceLine) text += std::string(it::kPerformance) + std::to_string(performance) + "\r";
    text += std::string(it::kFame) + std::to_string(fame) + "\r";
    text += std::string(it::kPolitics) + std::to_string(politics) + "\r";
    text += ResultLabel(2, experience) + "\r";
  }
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, 0, true);
  Reset();
  InInterior = false;
  if (g_ShortMsgForm2) g_ShortMsgForm2->Close();
}

// ---- The display ----

void TInteriorManager::Draw() {
  if (!Working) return;
  ToolPic.Draw();
  // Trade 2 works with NPCs and never sets BarSite, so there is no site whose progress a bar could
  // show.
  if (Trade != 2) DrawProgressBar();
}

void TInteriorManager::DrawProgressBar() {
  const TInteriorSite* site = Site(BarSite);
  const int p = site ? std::min<int>(site->Progress, 100) : 0;
  // The height of the empty part at the top, as the bar fills from below. At progress 50 the
  // filled part is 19 pixels and h is 20; the same h shifts both the source and the target, so the
  // picture stays in place.
  const int h = 39 - p * 39 / 100;
  const TScreenPoint own = OwnScreen();
  OverlayPic(BarFrame.c_str(), own.x + 20, own.y - 45);
  OverlayPicRect(BarFill.c_str(), own.x + 23, own.y - 42 + h, Rect(0, h, 10, 39), false);
}

std::string TInteriorManager::WorkNoticeText() const {
  // A single digit gets a leading blank so that the text keeps its width during the countdown.
  const std::string time = (TimeLeft < 10 ? " " : "") + std::to_string(TimeLeft);
  return std::string(it::kTimeLeft) + time + "\r" + it::kCompletion + std::to_string(Completion);
}

void TInteriorManager::ShowWorkNotice() {
  if (!g_ShortMsgForm2) return;
  g_ShortMsgForm2->SetPosition(620, 0, true);
  // Completion is written as a plain 0 because StartJob clears the field only after this call.
  g_ShortMsgForm2->ShowMessage(std::string(it::kTimeLeft) + std::to_string(TimeLeft) + "\r" + it::kCompletion + "0", 0, true);
}

// Averages the progress over the job's sites. Without a job it returns early, which also prevents
// a division by zero.
void TInteriorManager::UpdateWorkNotice() {
  if (SiteCountOfJob == 0) return;
  int sum = 0, counted = 0;
  for (int s = 1; s <= kSites; ++s) {
    const TInteriorSite& site = Sites[static_cast<std::size_t>(s)];
    if (site.FinalPicture) continue;
    sum += std::min<int>(site.Progress, 100);
    ++counted;
  }
  // Corrects for the sites counted beyond the job and for those skipped as final. With 10 job
  // sites at 0 and 10 others at 100, the sum is 1000 + 100 * (10 - 20) = 0; a skipped finished
  // site gets its 100 back here.
  sum += 100 * (SiteCountOfJob - counted);
  const int n = SiteCountOfJob;
  int q = sum / n;
  const int r2 = 2 * (sum % n);
  // Rounds to the nearest whole number, with an exact half going to the even one: for 10 sites, a
  // sum of 45 gives 4 and a sum of 55 gives 6.
  if (r2 > n || (r2 == n && (q % 2) != 0)) ++q;
  Completion = q;
  if (g_ShortMsgForm2) g_ShortMsgForm2->SetText(WorkNoticeText(), true);
}

void TInteriorManager::RefreshSites() {
  const int m = OwnMap();
  // On these maps nothing is touched, not even InInterior.
  if (m / 100 == 45 || m / 100 == 46) return;
  // The last two digits of the map number decide: 1227 is an interior map, 1231 is not.
  InInterior = m % 100 >= 25 && m % 100 <= 30;
  if (!InInterior) return;
  UpdateWorkNotice();
  ShowSiteProgress();
  RefreshSitePictures();
}

void TInteriorManager::RefreshSitePictures() {
  switch (Trade) {
    case 1:
      for (int s = 1; s <= kSites; ++s) {
        Tcs_WorkObj* obj = WorkObjOfSite(*this, s);
        // The first site without an object ends the pass, so the objects must be assigned without
        // gaps from site 1. The fortification case below skips gaps instead.
        if (!obj) break;
        TInteriorSite& site = Sites[static_cast<std::size_t>(s)];
        if (site.FinalPicture) continue;
        const int p = site.Progress;
        if (p > 100) continue;
        SetPictureIfOther(*obj, p <= 30 ? "wa005" : p <= 60 ? "wa003" : p <= 99 ? "wa001" : "wa002");
        // Once the final picture is set, later passes skip the site, and UpdateWorkNotice counts
        // it as complete.
        if (p == 100) site.FinalPicture = true;
      }
      break;
    case 3:
      for (int s = 1; s <= kSites; ++s) {
        Tcs_WorkObj* obj = WorkObjOfSite(*this, s);
        if (!obj) break;
        THusbandryPair& pair = Husbandry[static_cast<std::size_t>(s)];
        // This trade keeps its own Final flag, so the site's FinalPicture stays unset and the
        // completion goes on using the real progress.
        pair.Progress = Sites[static_cast<std::size_t>(s)].Progress;
        if (!pair.Final && pair.Progress <= 100)
          SetPictureIfOther(*obj, pair.Progress == 0 ? "ai092" : pair.Progress < 100 ? "ai094" : "ai096");
        if (pair.Progress == 100) pair.Final = true;
      }
      break;
    case 4:
      for (int s = 1; s <= kSites; ++s) {
        Tcs_WorkObj* obj = WorkObjOfSite(*this, s);
        if (!obj) break;
        TInteriorSite& site = Sites[static_cast<std::size_t>(s)];
        if (site.FinalPicture) continue;
        if (site.Progress < 100) {
          SetPictureIfOther(*obj, "K1");
        } else if (obj->GetPictureName() != "K") {
          obj->SetPicture("K", 1);
          site.FinalPicture = true;
        }
      }
      break;
    case 5:
      for (int s = 1; s <= 20; ++s) {
        Tcs_WorkObj* obj = WorkObjOfSite(*this, s);
        if (!obj) continue;
        const int p = Sites[static_cast<std::size_t>(s)].Progress;
        if (p > 200) continue;
        std::string name = obj->GetPictureName();
        // The name may come with or without the extension; it is brought to one form before the
        // comparison with the family tables.
        if (name.find('.') == std::string::npos) name += ".bmp";
        // The current picture tells which family the wall piece belongs to, so the new picture
        // always comes from the same family. A piece with a picture from no family is left alone.
        for (const TWallFamily& family : kWallFamilies) {
          const bool member = std::any_of(std::begin(family.pictures), std::end(family.pictures),
                                          [&](const char* pic) { return name == std::string(pic) + ".bmp"; });
          if (!member) continue;
          const std::string wanted = family.pictures[p <= 50 ? 0 : p <= 99 ? 1 : 2];
          if (obj->GetPictureName() != wanted) {
            obj->SetPicture(wanted, 1);
            const TInteriorSite* current = Site(CurrentSite);
            if (p >= 100 && current && current->Progress == 100) InteriorManagerPrompt(family.done);
          }
          break;
        }
      }
      break;
    case 6:
      for (int s = 1; s <= kSites; ++s) {
        Tcs_WorkObj* obj = WorkObjOfSite(*this, s);
        if (!obj) break;
        TInteriorSite& site = Sites[static_cast<std::size_t>(s)];
        if (site.FinalPicture || site.Progress < 100) continue;
        static constexpr std::pair<const char*, const char*> kFurnaces[] = {
            {"idkj173a.bmp", "idkj173b"}, {"idkj173c.bmp", "idkj173d"}, {"idkj173h.bmp", "idkj173f"}, {"idkj173g.bmp", "idkj173e"}};
        const std::string name = obj->GetPictureName();
        for (const auto& [from, to] : kFurnaces)
          if (name == from) obj->SetPicture(to, 1);
        // Set even if the picture matched no pair, so the site is not examined again.
        site.FinalPicture = true;
      }
      break;
    default: break;
  }
}

void TInteriorManager::ShowSiteProgress() {
  // With no work and no site chosen, the one-time messages are armed again for the next piece of
  // work.
  if (!Working && CurrentSite == 0) {
    SaidOnce = {};
    return;
  }
  if (CurrentSite < 1 || CurrentSite > 20) return;
  const int p = Sites[static_cast<std::size_t>(CurrentSite)].Progress;
  switch (Trade) {
    case 1:
      if (p <= 30) {
        InteriorManagerPrompt(it::kTilling);
      } else if (p <= 60) {
        // The special message comes once, at the first refresh in this range; after that the
        // ordinary one is repeated. The next range works the same way with its own flag.
        InteriorManagerPrompt(SaidOnce[0] ? it::kTilling : it::kReadyToSow);
        SaidOnce[0] = true;
      } else if (p <= 99) {
        InteriorManagerPrompt(SaidOnce[1] ? it::kTilling : it::kFirstFruits);
        SaidOnce[1] = true;
      } else if (p <= 200 && !SaidOnce[2]) {
        SaidOnce[2] = true;
        OwnBubble();
        InteriorManagerPrompt(it::kTilled);
        CurrentSite = 0;
      }
      break;
    case 3:
      if (p < 100) {
        InteriorManagerPrompt(it::kPanting);
      } else {
        OwnBubble();
        InteriorManagerPrompt(it::kCaredFor);
      }
      // Cleared after each load, finished or not, so one feeding brings one message. Trades 1 and
      // 4 keep their site until it is complete because their work runs on.
      CurrentSite = 0;
      break;
    case 4:
      if (p < 100) {
        InteriorManagerPrompt(it::kProspecting);
      } else {
        OwnBubble();
        InteriorManagerPrompt(it::kOreFound);
        CurrentSite = 0;
      }
      break;
    case 5:
      if (p >= 100) {
        OwnBubble();
        CurrentSite = 0;
      }
      break;
    case 6:
      if (p < 100) {
        InteriorManagerPrompt(it::kAddedFuel);
      } else {
        OwnBubble();
        InteriorManagerPrompt(it::kFurnaceFull);
      }
      CurrentSite = 0;
      break;
    default: break;
  }
}

}  // namespace qel
