/*
 * Draws two draggable icon strips, one for the states in SteedStateTable and one for the timed
 * effects in OwnStateTable, with a hint box for the icon under the mouse. Update gathers the
 * active items, follows the mouse while the handle is held, stores the position in the game
 * settings, then draws and writes one-based slot numbers back into the shared table. ItemAt reads
 * those slots, so they must be filled before the hover test. Open replaces the old form, registers
 * the new one with the menu handler and then loads its saved position.
 */
#include "panels/state_panels.h"

#include <algorithm>
#include <string_view>

#include "common/game_clock.h"
#include "gamebase/game_sets.h"
#include "gamebase/obj_data.h"
#include "minigames/betting_form.h"
#include "ui/ensign_palette.h"
#include "ui/hint_clamp.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"
#include "world/own_state_tables.h"
#include "world/role.h"

namespace qel {
namespace state_row {
namespace {

// The groups' effect texts (hint line 2) and the states' names, 1..15 in group order.
constexpr std::array<std::string_view, 9> kGroupTexts = {
    "",
    "\xC5\xFD\xB9\xEF\xA4\xE8\xA6\xE6\xB0\xCA\xBF\xF0\xBDw",  // 讓對方行動遲緩
    "\xB3N\xAAk\xA8\xBE\xBFm\xAD\xB0\xA7" "C",  // 術法防禦降低
    "\xAA\xAB\xB2z\xA9R\xA4\xA4\xAD\xB0\xA7" "C",  // 物理命中降低
    "\xAA\xAB\xB2z\xA7\xF0\xC0\xBB\xA4O\xAD\xB0\xA7" "C",  // 物理攻擊力降低
    "\xB3N\xAAk\xA7\xF0\xC0\xBB\xA4O\xAD\xB0\xA7" "C",  // 術法攻擊力降低
    "\xAA\xAB\xB2z\xB0j\xC1\xD7\xAD\xB0\xA7" "C",  // 物理迴避降低
    "\xAA\xAB\xB2z\xA8\xBE\xBFm\xAD\xB0\xA7" "C",  // 物理防禦降低
    "\xC5\xFD\xB9\xEF\xA4\xE8\xB3N\xAAk\xA9R\xA4\xA4\xAD\xB0\xA7" "C",  // 讓對方術法命中降低
};
// Indexed by state number. The first and last state of a group are listed in
// TB_ok_sr_state_Form::HintLines, so moving a name here means changing those ranges too.
constexpr std::array<std::string_view, 16> kStateNames = {
    "",
    "[\xA6y\xAC\xF0]",  // [尖突]
    "[\xAFT\xBCv]",  // [狼影]
    "[\xBF\xF9\xC4\xB1]",  // [錯覺]
    "[\xC2Z\xB6\xC3]",  // [擾亂]
    "[\xA7\xF0\xB4" "b]",  // [攻惑]
    "[\xB2V\xA4\xD9]",  // [混屯]
    "[\xB2V\xB6\xC3]",  // [混亂]
    "[\xB5\xEA\xAAk]",  // [虛法]
    "[\xAF}\xC0\xBB]",  // [破擊]
    "[\xB0\xAE\xA9[]",  // [乾坤]
    "[\xA8g\xA7q]",  // [狂吼]
    "[\xBE\xB7\xC0\xBB]",  // [噸擊]
    "[\xAD\xB0\xB3N]",  // [降術]
    "[\xAD\xB0\xAAk]",  // [降法]
    "[\xBA\xB5\xAB\xE3]",  // [熊怒]
};
constexpr std::string_view kStateWord = "\xAA\xAC\xBA" "A:";  // 狀態:
constexpr std::string_view kMinutesTail = "\xA4\xC0\xC4\xC1)";  // 分鐘)

// An effect's text: a prefix, the value when it has one, a suffix; and the effect's name.
struct TEffectText {
  std::string_view prefix;
  // When false the value is left out of the hint, and the prefix alone carries the wording,
  // including fixed amounts such as 10%.
  bool withValue;
  std::string_view suffix;
  std::string_view name;
};
// Indexed by effect number, with a blank entry 0 so that numbering starts at 1. The table ends at
// 18; effect 21 takes its text from kFoodTexts, and 19 and 20 have no text.
constexpr std::array<TEffectText, 19> kEffects = {{
    {"", false, "", ""},
    {"\xC2\xBE\xB7~\xB8g\xC5\xE7\xAD\xC8", true, "\xAD\xBF", "\xBE\xFA\xBDm\xA5P\xA4\xA6"},  // 歷練仙丹
    {"\xA7\xDE\xAF\xE0\xB8g\xC5\xE7\xAD\xC8", true, "\xAD\xBF", "\xA7\xDE\xAF\xE0\xA5P\xA4\xA6"},  // 技能仙丹
    {"\xBE\xD4\xC3M\xB8g\xC5\xE7\xAD\xC8", true, "\xAD\xBF", "\xBE\xD4\xC3M\xA5P\xA4\xA6"},  // 戰騎仙丹
    {"\xA9\xD2\xA6\xB3\xB8g\xC5\xE7\xAD\xC8\xA5[\xAD\xBF", false, "", "\xA4T\xAE\xC4\xA5P\xA4\xA6"},  // 三效仙丹
    {"\xB4\xA3\xA4\xC9HP\xA4W\xAD\xAD", true, "", "\xA4\xB8\xAE\xF0\xA4\xA6"},  // 元氣丹
    {"\xB4\xA3\xA4\xC9\xA7\xF0\xC0\xBB\xAB\xC2\xA4O", true, "%", "\xC5Q\xA4\xFD\xA4\xA6"},  // 霸王丹
    {"\xB3N\xA7\xF0\xAB\xC2\xA4O\xBCW\xA5[", true, "%", "\xA6\xD1\xA7g\xA4\xA6"},  // 老君丹
    {"\xAA\xAB\xB2z\xA8\xFC\xC0\xBB\xB4\xEE\xA4\xD6", true, "%", "\xA8\xBE\xC5@\xA4\xA6"},  // 防護丹
    {"\xB3N\xAAk\xA8\xFC\xC0\xBB\xB4\xEE\xA4\xD6", true, "%", "\xAB\xCA\xC6" "F\xA4\xA6"},  // 封靈丹
    {"\xAA\xAB\xB2z\xA8\xBE\xBFm\xBCW\xA5[", true, "", "\xAB\xD2\xA4\xFD\xA4\xA6"},  // 帝王丹
    {"\xB3N\xAAk\xA8\xBE\xBFm\xBCW\xA5[", true, "", "\xAB\xCA\xC5]\xA4\xA6"},  // 封魔丹
    {"\xBCW\xA5[\xA6^\xB4_(HP,MP,SP)", true, "%", "\xA6^\xB4_\xA4\xA6"},  // 回復丹
    {"\xBE\xD4\xC3M\xB0j\xC1\xD7\xBCW\xA5[", true, "%", "\xA9\xA5\xC2z\xA4\xA6"},  // 岩璧丹
    {"\xB5L\xAAk\xB6i\xA6\xE6PK", false, "", "\xA7K\xBE\xD4\xA5O"},  // 免戰令
    {"\xB4\xA3\xA4\xC9\xA7\xF0\xC0\xBB\xAB\xC2\xA4O10%\xB3N\xA7\xF0\xAB\xC2\xA4O\xBCW\xA5[10%", false, "", "\xC5Q\xA7g\xA5[\xAB\xF9\xA4\xA6"},  // 霸君加持丹
    {"\xAA\xAB\xB2z\xA8\xFC\xC0\xBB\xB4\xEE\xA4\xD6" "10%\xB3N\xAAk\xA8\xFC\xC0\xBB\xB4\xEE\xA4\xD6" "10", false, "", "\xC5@\xC6" "F\xA5[\xAB\xF9\xA4\xA6"},  // 護靈加持丹
    {"\xAA\xAB\xB2z\xA8\xBE\xBFm\xBCW\xA5[1\xB3N\xAAk\xA8\xBE\xBFm\xBCW\xA5[1", false, "", "\xAB\xD2\xC5]\xA5[\xAB\xF9\xA4\xA6"},  // 帝魔加持丹
    {"\xB4\xA3\xA4\xC9HP\xA4W\xAD\xAD" "1000\xBCW\xA5[\xA6^\xB4_(HP,MP,SP)10%", false, "", "\xA6^\xA4\xB8\xA5[\xAB\xF9\xA4\xA6"},  // 回元加持丹
}};
// The food items of effect 21 (65296..65311).
constexpr std::uint16_t kFirstFood = 65296;
// Indexed by item number minus kFirstFood: item 65301 uses entry 5. The order must follow the item
// numbers, and the count of 16 is repeated in the range check of HintLines.
constexpr std::array<std::string_view, 16> kFoodTexts = {
    "\xB4\xA3\xAA@\xB3N\xA7\xF0\xAB\xC2\xA4O10%,\xAA\xAB\xB2z\xA8\xBE\xBFm10",  // 提昇術攻威力10%,物理防禦10
    "\xB4\xA3\xAA@\xAA\xAB\xB2z\xAB\xC2\xA4O10%,\xB3N\xAAk\xA8\xBE\xBFm10",  // 提昇物理威力10%,術法防禦10
    "\xB4\xA3\xAA@\xAA\xAB\xB2z\xB0j\xC1\xD7" "10%,\xB3N\xAAk\xB0j\xC1\xD7" "10%",  // 提昇物理迴避10%,術法迴避10%
    "\xB4\xA3\xAA@\xAA\xAB\xB2z\xAB\xC2\xA4O10%,\xAA\xAB\xB2z\xA8\xBE\xBFm10,\xB3N\xA7\xF0\xAB\xC2\xA4O10%,\xB3N\xAAk\xA8\xBE\xBFm10",  // 提昇物理威力10%,物理防禦10,術攻威力10%,術法防禦10
    "\xB4\xA3\xAA@\xB2\xBE\xB0\xCA\xB3t\xAB\xD7\xA5[\xA4K\xA6\xA8",  // 提昇移動速度加八成
    "\xB4\xA3\xAA@\xAA\xAB\xB2z\xAB\xC2\xA4O5%",  // 提昇物理威力5%
    "\xB4\xA3\xAA@\xB3N\xAAk\xA8\xBE\xBFm5",  // 提昇術法防禦5
    "\xB4\xA3\xAA@\xB3N\xAAk\xAB\xC2\xA4O5%",  // 提昇術法威力5%
    "\xB4\xA3\xAA@\xAA\xAB\xB2z\xA8\xBE\xBFm5",  // 提昇物理防禦5
    "\xB4\xA3\xAA@\xAA\xAB\xB2z\xAB\xC2\xA4O10%",  // 提昇物理威力10%
    "\xB4\xA3\xAA@\xB3N\xAAk\xAB\xC2\xA4O10%",  // 提昇術法威力10%
    "\xB4\xA3\xAA@\xB3N\xAAk\xA8\xBE\xBFm10",  // 提昇術法防禦10
    "\xB4\xA3\xAA@\xAA\xAB\xB2z\xA8\xBE\xBFm10",  // 提昇物理防禦10
    "\xB4\xA3\xAA@\xAAZ\xA4O+5\xB4\xBC\xA4O+5",  // 提昇武力+5智力+5
    "\xB4\xA3\xAA@\xB3N\xA7\xF0\xAB\xC2\xA4O15%,\xAA\xAB\xB2z\xA8\xBE\xBFm15",  // 提昇術攻威力15%,物理防禦15
    "\xB4\xA3\xAA@\xAA\xAB\xB2z\xAB\xC2\xA4O15%,\xB3N\xAAk\xA8\xBE\xBFm15",  // 提昇物理威力15%,術法防禦15
};

// 16-bit colours with 5 bits of red, 6 of green and 5 of blue, so 0xF800 is full red and 0xFFE0 is
// red plus green.
constexpr std::uint16_t kWhite = 0xFFFF;
constexpr std::uint16_t kRed = 0xF800;
constexpr std::uint16_t kYellow = 0xFFE0;

int PicOf(const std::string& name) { return Ui_FindPicId(name); }

// The active items of a strip, in item order.
std::vector<int> ActiveGroups() {
  // The position in this list decides the place on the strip: if only groups 2 and 5 have icons,
  // they get slots 1 and 2.
  std::vector<int> out;
  for (int g = 1; g <= 8; ++g)
    if (SteedStateTable.GroupIcon[static_cast<std::size_t>(g)]) out.push_back(g);
  return out;
}

// Only the Icon flag counts here; Active is checked later by HintLines, so an effect can have an
// icon on the strip and still give no hint.
std::vector<int> ActiveEffects() {
  std::vector<int> out;
  for (int e = 1; e <= 21; ++e)
    if (OwnStateTable.States[static_cast<std::size_t>(e)].Icon) out.push_back(e);
  return out;
}

// A strip held by its handle follows the mouse (whatever the movable-windows setting); near an
// edge it snaps to it.
void FollowHandle(Tk_MobileForm& w, const Twb_MenuHandler& handler) {
  // The grab offset keeps the held point of the strip under the mouse. The limits assume an 800 x
  // 600 screen and pull in from 15 pixels: a Left of 14, or a negative one, becomes 0. The bottom
  // stop leaves 27 pixels free below the strip. Width is that of the handle alone (see PlaceNew),
  // so the icons don't count towards the right edge.
  w.Left = handler.MouseX - w.GrabX;
  w.Top = handler.MouseY - w.GrabY;
  if (w.Left < 15) w.Left = 0;
  if (w.Left + w.Width > 785) w.Left = 800 - w.Width;
  if (w.Top < 15) w.Top = 0;
  if (w.Top > 600 - w.Height - 42) w.Top = 600 - w.Height - 27;
}

// The dice table hides the strips and takes their mouse.
bool BettingShown() { return g_BettingForm && g_BettingForm->Visible; }

// Stores the low 16 bits, low byte first, in two neighbouring settings bytes: 350 is 0x015E and
// becomes 0x5E, 0x01. LoadWord must read them in the same order. Without game settings nothing is
// stored.
void SaveWord(SetsPos offset, int v) {
  if (!g_GameSets) return;
  const auto word = static_cast<std::uint16_t>(v);
  g_GameSets->SetByte(offset, static_cast<std::uint8_t>(word & 0xFF));
  g_GameSets->SetByte(offset + 1, static_cast<std::uint8_t>(word >> 8));
}

int LoadWord(SetsPos offset) {
  if (!g_GameSets) return 0;
  // The shift binds tighter than the or, so only the second byte moves up. The result is 0..65535,
  // never negative.
  return g_GameSets->Byte(offset) | g_GameSets->Byte(offset + 1) << 8;
}

void SavePosition(const Twb_GrBasic& w, SetsPos xOffset, SetsPos yOffset) {
  // LoadSaved takes the pair 0, 0 to mean that no position was stored. A strip in the top left
  // corner is therefore saved as 0, 1 and comes back one pixel lower instead of at the default
  // place.
  const bool origin = w.Left == 0 && w.Top == 0;
  SaveWord(xOffset, w.Left);
  SaveWord(yOffset, origin ? 1 : w.Top);
}

// With nothing stored the window keeps the place it already has, which for a new strip is the one
// from PlaceNew.
void LoadSaved(Twb_GrBasic& w, SetsPos xOffset, SetsPos yOffset) {
  const int x = LoadWord(xOffset), y = LoadWord(yOffset);
  if (x == 0 && y == 0) return;
  w.Left = x;
  w.Top = y;
}

// The hovered place's item: the last item whose slot equals the place; 0 none.
template <typename SlotOf>
int ItemAtPlace(const Twb_GrBasic& w, const std::vector<int>& items, int mx, int my, SlotOf slotOf) {
  // The hover area starts right of the handle and is kStep wide per item. A dx of 1 to kStep - 1
  // gives place 1, and a dx of kStep gives place 2. Place is at least 1, so items whose slot was
  // reset to 0 can't match.
  const int rowWidth = kStep * static_cast<int>(items.size());
  const int dx = mx - w.Left - kHandleWidth - 1;
  if (dx <= 0 || mx >= w.Left + 13 + rowWidth || my < w.Top || my >= w.Top + kHeight) return 0;
  const int place = dx / kStep + 1;
  int found = 0;
  for (int item : items)
    if (slotOf(item) == place) found = item;
  return found;
}

// Place is the one-based slot. If either line is empty no box is drawn, which is how HintLines
// suppresses a hint.
void DrawHintBox(int place, const Twb_GrBasic& w, const std::array<std::string, 2>& lines) {
  if (lines[0].empty() || lines[1].empty()) return;
  // Counts 8 pixels per byte, so a two-byte Big5 character takes 16. A longest line of 20 bytes
  // makes the text area 160 pixels wide.
  const int width = 8 * static_cast<int>(std::max(lines[0].size(), lines[1].size()));
  int x = w.Left + 13 + kStep * (place - 1), y = w.Top + 50;
  // Clamping comes before the drawing because both boxes and both text lines are placed from the
  // same x and y.
  Hint_ClampToScreenWide(x, y, width, 32);
  // The outer box reaches 2 pixels further than the inner one on each side, and what stays visible
  // of it is the border.
  Ui_FillRect({x - 3, y - 3, x + width + 3, y + 33}, Ensign_PaletteColor(15));
  Ui_FillRect({x - 1, y - 1, x + width + 1, y + 31}, Ensign_PaletteColor(38));
  Ui_TextArgs args;
  args.lineStep = 16;
  args.maxWidth = width;
  args.style = 2;
  args.textColor = kWhite;
  args.x = x;
  args.y = y;
  Ui_TextOut(0, args, lines[0]);
  args.y = y + 16;
  Ui_TextOut(0, args, lines[1]);
}

// Both times are in tenths of a second, hence the division by 100. The early return also protects
// the unsigned subtraction below, which would wrap to a huge time for an effect that has ended.
void DrawTimeLeft(std::uint32_t endTime, int x, int y) {
  const std::uint32_t now = GameClock::Now() / 100;
  if (endTime <= now) return;
  std::uint16_t colour = kWhite;
  const std::string text = TimeLeftText(endTime - now, colour);
  // The label has room for three characters. Two-character texts such as "5m" are moved 4 pixels
  // right, which centres their 16 pixels in the 24; longer ones such as "100D" are not drawn.
  if (text.size() != 2 && text.size() != 3) return;
  Ui_TextArgs args;
  args.lineStep = 16;
  args.style = 2;
  args.textColor = colour;
  args.x = text.size() == 3 ? x : x + 4;
  args.y = y;
  args.maxWidth = text.size() == 3 ? 24 : 16;
  Ui_TextOut(0, args, text);
}

// The menu handler gets the pointer but the global keeps it too, so a form registered here has to
// go through Free, which takes it out of both.
void Register(Twb_GrBasic* w) {
  if (!g_MenuHandler) return;
  g_MenuHandler->AddForm(w);
  g_MenuHandler->ShowForm(w, true);
}

// The global is cleared first, so code that runs during the removal finds no form through it. The
// handler must let go of the form before the delete, or it would keep a dangling pointer. With no
// form open this does nothing.
template <typename Form>
void Free(Form*& global) {
  Form* old = global;
  if (!old) return;
  global = nullptr;
  if (g_MenuHandler) g_MenuHandler->RemoveForm(old);
  delete old;
}

// The form is only as wide as its handle. The icons are drawn to the right of it, outside the
// form's own rectangle, which is why ItemAtPlace works out their area itself.
void PlaceNew(Twb_GrBasic& w) {
  w.Left = 350;
  w.Top = 1;
  w.SetWidth(kHandleWidth);
  w.SetHeight(kHeight);
}

}  // namespace

// Days are rounded down, hours and minutes up. 172799 seconds give "1D", exactly 86400 give "24h",
// 3601 give "2h", 3600 give "60m" and 61 give "2m". From 60 seconds down to 0 the text stays "1m",
// in red. The tests run from long to short, so their order matters.
std::string TimeLeftText(std::uint32_t tenthsLeft, std::uint16_t& colour) {
  const std::uint32_t s = tenthsLeft / 10;
  colour = kWhite;
  if (s >= 86401) return std::to_string(s / 86400) + "D";
  if (s > 3600) return std::to_string((s + 3599) / 3600) + "h";
  if (s <= 60) {
    colour = kRed;
    return "1m";
  }
  colour = kYellow;
  return std::to_string((s + 59) / 60) + "m";
}

}  // namespace state_row

// ---- The war-steed state strip ----

TB_ok_sr_state_Form::TB_ok_sr_state_Form() {
  state_row::PlaceNew(*this);
  HintOuterColor = Ensign_PaletteColor(15);
  HintInnerColor = Ensign_PaletteColor(38);
  HandlePic = state_row::PicOf("okkill_a20");
  // The picture number ends in the group number, so group 3 uses okkill_a23; a20 is the handle,
  // shared with the other strip.
  for (int g = 1; g <= 8; ++g) GroupPics[static_cast<std::size_t>(g)] = state_row::PicOf("okkill_a2" + std::to_string(g));
}

// Opening always starts from a fresh form. The position is loaded last, over the default that the
// constructor set.
void TB_ok_sr_state_Form::Open() {
  state_row::Free(g_ok_sr_state_Form);
  g_ok_sr_state_Form = new TB_ok_sr_state_Form();
  state_row::Register(g_ok_sr_state_Form);
  g_ok_sr_state_Form->LoadPosition();
}

void TB_ok_sr_state_Form::Close() { state_row::Free(g_ok_sr_state_Form); }

void TB_ok_sr_state_Form::LoadPosition() {
  state_row::LoadSaved(*this, Tcs_GameSets::kSteedStatePanelX, Tcs_GameSets::kSteedStatePanelY);
}

std::array<std::string, 2> TB_ok_sr_state_Form::HintLines(int group) {
  if (group < 1 || group > 8) return {};
  // First and last state of each group, indexed by group; entry 0 is unused. Group 4 covers states
  // 4 to 6 and group 8 covers 13 to 15, while groups 1 to 3 hold one state each.
  static constexpr int kFirst[] = {0, 1, 2, 3, 4, 7, 9, 11, 13};
  static constexpr int kLast[] = {0, 1, 2, 3, 6, 8, 10, 12, 15};
  std::string line1(state_row::kStateWord);
  // Active states are strung together behind the heading. If none is active the heading still
  // stands, so the box is drawn even then.
  for (int s = kFirst[group]; s <= kLast[group]; ++s)
    if (SteedStateTable.Active[static_cast<std::size_t>(s)]) line1 += state_row::kStateNames[static_cast<std::size_t>(s)];
  return {line1, std::string(state_row::kGroupTexts[static_cast<std::size_t>(group)])};
}

int TB_ok_sr_state_Form::ItemAt(int x, int y) const {
  return state_row::ItemAtPlace(*this, state_row::ActiveGroups(), x, y,
                                [](int g) { return SteedStateTable.GroupSlot[static_cast<std::size_t>(g)]; });
}

void TB_ok_sr_state_Form::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  const std::vector<int> groups = state_row::ActiveGroups();
  if (groups.empty()) {
    // Hiding is one-way here: a hidden form leaves Update at the top, so a new active group
    // doesn't bring the strip back by itself. Open creates a visible one.
    SetVisible(false);
    return;
  }
  if (DraggingFlag) state_row::FollowHandle(*this, handler);
  // Saved after following the mouse, so that the settings hold the snapped position, and before
  // the dice table check, so that it is kept up to date while the strip isn't drawn.
  state_row::SavePosition(*this, Tcs_GameSets::kSteedStatePanelX, Tcs_GameSets::kSteedStatePanelY);
  if (state_row::BettingShown()) return;
  Ui_DrawPic(HandlePic, Left, Top, true, 31);
  // Old slots are wiped before renumbering; otherwise a group that has ended would keep its number
  // and share a place with another group.
  SteedStateTable.GroupSlot.fill(0);
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const auto g = static_cast<std::size_t>(groups[i]);
    Ui_DrawPic(GroupPics[g], Left + state_row::IconOffset(static_cast<int>(i)), Top, true, 31);
    SteedStateTable.GroupSlot[g] = static_cast<std::uint8_t>(i + 1);
  }
  if (const int g = ItemAt(handler.MouseX, handler.MouseY))
    state_row::DrawHintBox(SteedStateTable.GroupSlot[static_cast<std::size_t>(g)], *this, HintLines(g));
  // Only the handle claims the mouse here, not the icons. This comes after the dice table check,
  // so the strip claims nothing while that table is shown.
  if (Twb_Rect{Left, Top, Left + state_row::kHandleWidth, Top + state_row::kHeight}.Contains(handler.MouseX, handler.MouseY))
    handler.UnderMouse = this;
  TSe_MobileForm::Update(handler);
}

void TB_ok_sr_state_Form::DoLeftButtonDown(int shift, int x, int y) {
  // The press only sets the flag; the moving is done in Update on the following frames until the
  // button is released.
  DraggingFlag = 1;
  TSe_MobileForm::DoLeftButtonDown(shift, x, y);
}

void TB_ok_sr_state_Form::DoLeftButtonUp(int shift, int x, int y) {
  DraggingFlag = 0;
  TSe_MobileForm::DoLeftButtonUp(shift, x, y);
}

// ---- The timed-effect strip ----

TB_ok_state_Form::TB_ok_state_Form() {
  state_row::PlaceNew(*this);
  HintOuterColor = Ensign_PaletteColor(15);
  HintInnerColor = Ensign_PaletteColor(38);
  HandlePic = state_row::PicOf("okkill_a20");
  FramePic = state_row::PicOf("okkill_a31");
  // Effects 19 and 20 are given no picture below and keep -1.
  EffectPics.fill(-1);
  for (int e = 1; e <= 14; ++e) EffectPics[static_cast<std::size_t>(e)] = state_row::PicOf("okkill_d6" + std::to_string(e));
  EffectPics[15] = state_row::PicOf("Cwd2022");
  EffectPics[16] = state_row::PicOf("Cwd2023");
  EffectPics[17] = state_row::PicOf("Cwd2011");
  EffectPics[18] = state_row::PicOf("Cwd2013");
  EffectPics[21] = state_row::PicOf("cwd017");
  static constexpr const char* kOverlays[] = {"", "okcg_", "okcb_", "okcr_"};
  // Overlays showing the value exist for effects 1 to 3 and values 1 to 10: effect 2 with value 7
  // uses okcb_7. Update checks the same ranges before it reads this table.
  for (int e = 1; e <= 3; ++e)
    for (int v = 1; v <= 10; ++v)
      ValuePics[static_cast<std::size_t>(e)][static_cast<std::size_t>(v)] = state_row::PicOf(kOverlays[e] + std::to_string(v));
}

void TB_ok_state_Form::Open() {
  state_row::Free(g_ok_state_Form);
  g_ok_state_Form = new TB_ok_state_Form();
  state_row::Register(g_ok_state_Form);
  g_ok_state_Form->LoadPosition();
}

void TB_ok_state_Form::Close() { state_row::Free(g_ok_state_Form); }

void TB_ok_state_Form::LoadPosition() {
  state_row::LoadSaved(*this, Tcs_GameSets::kOwnStatePanelX, Tcs_GameSets::kOwnStatePanelY);
}

std::array<std::string, 2> TB_ok_state_Form::HintLines(int effect) {
  if (effect < 1 || effect > 21) return {};
  const TOwnTimedState& s = OwnStateTable.States[static_cast<std::size_t>(effect)];
  std::string name, text;
  if (effect == 21) {
    // Effect 21 doesn't say which food was eaten; that comes from the role's BlessingCode. With no
    // role, or a code outside 65296..65311, name and text stay empty and no hint appears.
    const std::int32_t food = g_Role ? g_Role->BlessingCode : 0;
    if (food >= state_row::kFirstFood && food < state_row::kFirstFood + 16) {
      name = ObjData_GetName(static_cast<std::uint16_t>(food));
      text = state_row::kFoodTexts[static_cast<std::size_t>(food - state_row::kFirstFood)];
    }
  } else if (effect <= 18) {
    const auto& e = state_row::kEffects[static_cast<std::size_t>(effect)];
    name = e.name;
    // For effect 5 with a value of 500 this gives the prefix followed by "500", as its suffix is
    // empty.
    text = std::string(e.prefix) + (e.withValue ? std::to_string(s.Value) : std::string()) + std::string(e.suffix);
  }
  std::string line1;
  // The first line stays empty unless the effect is active, has an icon and has a name, and
  // DrawHintBox then draws nothing.
  if (s.Active && s.Icon && !name.empty()) {
    if (effect == 21) {
      line1 = name;
    } else {
      const std::uint32_t now = GameClock::Now() / 100;
      const std::uint32_t left = s.EndTime > now ? s.EndTime - now : 0;
      // 600 tenths make a minute, rounded up: 601 tenths left show 2 minutes and 600 show 1. The
      // minimum of 1 covers an effect whose end time has passed but which is still marked active.
      const std::uint32_t minutes = std::max<std::uint32_t>(1, (left + 599) / 600);
      line1 = name + " (" + std::to_string(minutes) + std::string(state_row::kMinutesTail);
    }
  }
  return {line1, text};
}

int TB_ok_state_Form::ItemAt(int x, int y) const {
  return state_row::ItemAtPlace(*this, state_row::ActiveEffects(), x, y,
                                [](int e) { return OwnStateTable.States[static_cast<std::size_t>(e)].Slot; });
}

void TB_ok_state_Form::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  const std::vector<int> effects = state_row::ActiveEffects();
  if (effects.empty()) {
    SetVisible(false);
    return;
  }
  if (DraggingFlag) state_row::FollowHandle(*this, handler);
  state_row::SavePosition(*this, Tcs_GameSets::kOwnStatePanelX, Tcs_GameSets::kOwnStatePanelY);
  if (state_row::BettingShown()) return;
  Ui_DrawPic(HandlePic, Left, Top, true, 31);
  // Clears the slots of the whole table, not just of the active effects, so that ended ones can't
  // be hit by ItemAt.
  for (TOwnTimedState& s : OwnStateTable.States) s.Slot = 0;
  for (std::size_t i = 0; i < effects.size(); ++i) {
    const auto e = static_cast<std::size_t>(effects[i]);
    TOwnTimedState& s = OwnStateTable.States[e];
    const int x = Left + state_row::IconOffset(static_cast<int>(i));
    Ui_DrawPic(FramePic, x, Top, true, 31);
    Ui_DrawPic(EffectPics[e], x + 7, Top + 2, true, 31);
    // The range check keeps the index inside the pictures loaded by the constructor. The overlay
    // goes on top of the effect picture at the same point, so it has to be drawn after it.
    if (e <= 3 && s.Value >= 1 && s.Value <= 10) Ui_DrawPic(ValuePics[e][s.Value], x + 7, Top + 2, true, 31);
    state_row::DrawTimeLeft(s.EndTime, x + 3, Top + 15);
    s.Slot = static_cast<std::uint8_t>(i + 1);
  }
  // Runs after the loop, both because ItemAt needs this frame's slots and because the box must lie
  // over the icons.
  if (const int e = ItemAt(handler.MouseX, handler.MouseY))
    state_row::DrawHintBox(OwnStateTable.States[static_cast<std::size_t>(e)].Slot, *this, HintLines(e));
  if (Twb_Rect{Left, Top, Left + state_row::kHandleWidth, Top + state_row::kHeight}.Contains(handler.MouseX, handler.MouseY))
    handler.UnderMouse = this;
  TSe_MobileForm::Update(handler);
}

void TB_ok_state_Form::DoLeftButtonDown(int shift, int x, int y) {
  DraggingFlag = 1;
  TSe_MobileForm::DoLeftButtonDown(shift, x, y);
}

void TB_ok_state_Form::DoLeftButtonUp(int shift, int x, int y) {
  DraggingFlag = 0;
  TSe_MobileForm::DoLeftButtonUp(shift, x, y);
}

// ---- Opening and closing ----

void OwnStatePanel_Show(bool show) {
  if (show) TB_ok_state_Form::Open();
  else TB_ok_state_Form::Close();
}

void SteedStatePanel_Show(bool show) {
  if (show) TB_ok_sr_state_Form::Open();
  else TB_ok_sr_state_Form::Close();
}

// Without a role nothing is opened or closed. Otherwise each strip is rebuilt or freed according
// to its table's PanelShown, and a rebuilt one returns to the position last saved by Update.
void StatePanels_OnMapEnter() {
  if (!g_Role) return;
  SteedStatePanel_Show(SteedStateTable.PanelShown != 0);
  OwnStatePanel_Show(OwnStateTable.PanelShown != 0);
}

}  // namespace qel
