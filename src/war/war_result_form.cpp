/*
 * Decodes a battle report into the form's members and draws them as a two-page window.
 * War_IntelligenceAnswer makes the form if there is none and hands the payload to Fill, which
 * reads it front to back and shows the window. While visible, Update draws it from those members.
 * Page selects the side, the height and the row count together. Stratagem points, weather and wind
 * are read from g_WarRole and g_WarCtrl at each draw, while the day and time of day are copied
 * when the report arrives.
 */
#include "war/war_result_form.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "common/game_clock.h"
#include "gamebase/city_names.h"
#include "gamebase/text_tables.h"
#include "media/custom_dx_draw.h"
#include "net/msg_fields.h"
#include "render/mainrole.h"
#include "ui/button.h"
#include "ui/ensign_palette.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"
#include "war/war_ctrl.h"
#include "war/war_role.h"

namespace qel {

namespace {

namespace intelligence_words {
// The position fixes the use: 0 is the heading, 1 to 3 belong to the battle line, and 4 to 15
// label the rows in the order of the values in DrawTexts. A hex digit placed straight after a \x
// escape would be read as part of it.
constexpr std::array<const char*, 16> kLabels = {
    "\xBE\xD4\xB3\xF5\xB1\xA1\xB3\xF8",                                  // 戰場情報
    "\xBE\xD4\xB3\xF5:",                                                 // 戰場:
    "\xAE\xC9\xB6\xA1:",                                                 // 時間:
    "\xA4\xD1",                                                          // 天
    "\xBE\xD4\xB3\xF5\xC1`\xA4j\xB1N",                                   // 戰場總大將
    "\xBE\xD4\xB3\xF5\xC1`\xADx\xAEv",                                   // 戰場總軍師
    "\xB0\xD1\xBE\xD4\xB1N\xBB\xE2\xBC\xC6",                             // 參戰將領數
    "\xA7@\xBE\xD4\xC1`\xA6@\xA7L\xA4O",                                 // 作戰總共兵力
    "\xB4\xDD\xA6s\xADx\xB8\xEA\xBC\xC6\xB6q",                           // 殘存軍資數量
    "\xB4\xDD\xA6s\xADx\xC2\xB3\xBC\xC6\xB6q",                           // 殘存軍糧數量
    "\xB4\xDD\xA6s\xC3\xC4\xAB~\xBC\xC6\xB6q",                           // 殘存藥品數量
    "\xB0}\xA4`\xB1N\xBB\xE2",                                           // 陣亡將領
    "\xB7l\xA5\xA2\xA4h\xA7L\xC1`\xBC\xC6",                              // 損失士兵總數
    "\xA7\xDA\xB3\xA1\xB6\xA4\xB1\xFE\xBC\xC4\xB1N\xBB\xE2\xBC\xC6",     // 我部隊殺敵將領數
    "\xA7\xDA\xB3\xA1\xB6\xA4\xB1\xFE\xBC\xC4\xB3\xA1\xB6\xA4\xBC\xC6",  // 我部隊殺敵部隊數
    "\xA7\xDA\xB3\xA1\xB6\xA4\xB1\xFE\xBC\xC4\xA4h\xA7L\xBC\xC6",        // 我部隊殺敵士兵數
};
// The runs of spaces leave room for the values that DrawTexts places at fixed x positions, so
// changing the spacing means moving those too.
constexpr char kStatusLine[] = "\xADp\xB5\xA6\xA4O:    \xA4\xD1\xAE\xF0:     \xAD\xB7\xB3t:";  // 計策力:    天氣:     風速:
constexpr char kNoWind[] = "\xB5L\xAD\xB7";  // 無風
constexpr char kCity[] = "\xAB\xB0\xA6\xC0";  // 城池
constexpr char kOwnSide[] = "\xA7\xDA\xA4\xE8";  // 我方
constexpr char kEnemySide[] = "\xBC\xC4\xA4\xE8";  // 敵方
}  // namespace intelligence_words

constexpr std::array<std::int32_t, 8> kWindSprites = {70045, 70050, 70048, 70052, 70046, 70051, 70047, 70049};
// Indexed by wind strength minus 1: strength 1 waits 800 between frames, and strength 4 waits 0,
// which steps the arrow at every draw.
constexpr std::array<std::uint32_t, 4> kWindDelays = {800, 500, 200, 0};

void IntelText(int x, int y, std::uint16_t colour, int style, int width, const std::string& text) {
  Ui_TextArgs a;
  a.x = x;
  a.y = y;
  a.keyed = true;
  a.lineStep = 16;
  a.maxWidth = width;
  a.textColor = colour;
  a.style = style;
  Ui_TextOut(0, a, text);
}

void IntelRaised(int x, int y, int width, const std::string& text) {
  IntelText(x, y, 0xFFFF, 0, width, text);
  // The dark copy goes over the light one, a pixel right and up, leaving a light edge at the lower
  // left. Swapping the two calls would turn the text light.
  IntelText(x + 1, y - 1, 0x0841, 0, width, text);
}

void ReadSide(std::string& p, TWarSideBlock& b) {
  // Each read takes its field off the front of p, so this order is the message layout, and a read
  // added or dropped shifts everything after it.
  b.ForceName = Msg_ReadStr(p, 1);
  b.Generals = Msg_ReadByte(p);
  b.Troops = static_cast<std::uint32_t>(Msg_ReadLong(p));
  b.Funds = static_cast<std::uint32_t>(Msg_ReadLong(p));
  b.Rations = static_cast<std::uint32_t>(Msg_ReadLong(p));
  b.Medicine = static_cast<std::uint32_t>(Msg_ReadLong(p));
  b.Commander = Msg_ReadStr(p, 1);
  b.Strategist = Msg_ReadStr(p, 1);
  b.GeneralsLost = Msg_ReadByte(p);
  b.SoldiersLost = static_cast<std::uint32_t>(Msg_ReadLong(p));
}

Twb_Button* PageButton(Twb_GrBasic* owner, int x, int tag, const char* caption) {
  auto* b = new Twb_Button(owner);
  b->SetBounds(x, 139, 54, 26);
  b->PicId = Ui_FindPicId("SubCmdbtn");
  b->SetCaption(caption);
  b->TextColor = 0x8410;
  b->SetTag(tag);
  b->SetVisible(true);
  b->SetEnabled(true);
  return b;
}

}  // namespace

TJ_WarResultForm::TJ_WarResultForm() {
  SetBorder(0);
  SetWidth(kWidth);
  SetHeight(kOwnHeight);
  // This gives Left = 200 and Top = 31, which centres the 400-wide window on x = 400.
  Left = 400 - 200;
  Top = 300 - 199 - 70;
  windowPic_ = Ui_FindPicId("domesticAffairsForm");
  fieldPic_ = Ui_FindPicId("EditField");
  decoPic_ = Ui_FindPicId("DeclareWarDecoImg");
  scrollPic_ = Ui_FindPicId("Scroll_163x29");
  CloseButton = new Twb_Button(this);
  CloseButton->SetBounds(376, 18, 16, 16);
  CloseButton->PicId = Ui_FindPicId("tsb3");
  CloseButton->SetVisible(true);
  CloseButton->SetEnabled(true);
  // Closing only hides the form; its data stays, and the next Fill shows it again.
  CloseButton->OnClick = [this] { SetVisible(false); };
  OwnButton = PageButton(this, 49, 0, intelligence_words::kOwnSide);
  OwnButton->OnClick = [this] { ShowPage(0); };
  EnemyButton = PageButton(this, 132, 1, intelligence_words::kEnemySide);
  EnemyButton->OnClick = [this] { ShowPage(1); };
  SetVisible(false);
  Reset();
}

void TJ_WarResultForm::Reset() {
  // The title and both side blocks keep their values; only the page, the enemy flag, the wind
  // animation and the labels are set anew.
  ShowPage(0);
  EnemyPresent = 0;
  WindFrame = WindFrameCount = 0;
  WindStamp = GameClock::Now();
  InitLabels();
}

void TJ_WarResultForm::InitLabels() {
  for (std::size_t k = 0; k < Labels.size(); ++k) Labels[k] = intelligence_words::kLabels[k];
}

void TJ_WarResultForm::ShowPage(std::uint8_t page) {
  // Any value but 1 means the own page.
  Page = page == 1 ? 1 : 0;
  SetHeight(Page == 0 ? kOwnHeight : kEnemyHeight);
}

void TJ_WarResultForm::Fill(std::string p) {
  using namespace intelligence_words;
  // A new report starts on the own page, so the enemy page cannot stay open when the report has no
  // enemy block.
  ShowPage(0);
  const std::uint8_t kind = Msg_ReadByte(p);
  std::string name;
  if (kind == 1) {
    const std::uint8_t city = Msg_ReadByte(p);
    // An unknown city number falls back to the general word for a city.
    name = city >= 1 && city <= 43 ? City_Name(city) : std::string(kCity);
    const std::uint8_t sort = Msg_ReadByte(p);
    // A sort of 2 picks WarKindNames[1]. With any other value than 1 or 2 the earlier title stays,
    // but the byte has been read, so the fields that follow still line up.
    if (sort == 1 || sort == 2) Title = name + std::string(WarKindNames[sort - 1u]);
  } else {
    const std::uint16_t number = Msg_ReadWord(p);
    const std::uint16_t stage = Msg_ReadWord(p);
    // Without the hook the title comes back empty, and the earlier one is kept.
    const std::string title =
        g_WarStageHooks.BattleStageTitle ? g_WarStageHooks.BattleStageTitle(number, stage) : std::string();
    if (!title.empty()) Title = title;
  }
  if (g_WarCtrl) {
    Day = g_WarCtrl->DayNumber;
    DayNight = g_WarCtrl->DayOrNight;
  }
  ReadSide(p, Own);
  // The enemy block follows only when this byte is 1; otherwise the next byte is already
  // GeneralsKilled. Old enemy values then remain in Enemy, but Update hides the button that leads
  // to them.
  EnemyPresent = Msg_ReadByte(p) == 1 ? 1 : 0;
  if (EnemyPresent) ReadSide(p, Enemy);
  GeneralsKilled = Msg_ReadByte(p);
  UnitsKilled = Msg_ReadWord(p);
  SoldiersKilled = static_cast<std::uint32_t>(Msg_ReadLong(p));
  SetVisible(true);
}

void TJ_WarResultForm::StepWindAnimation() {
  if (!g_WarCtrl) return;
  // This is a reference, so the correction below also changes the controller: a strength of 7
  // becomes 1 there. Draw calls this only for a nonzero strength; at 0 the call would turn calm
  // into wind.
  std::uint8_t& strength = g_WarCtrl->WindStrength;
  if (strength < 1 || strength > 4) strength = 1;
  if (GameClock::Since(WindStamp) >= kWindDelays[strength - 1u]) {
    ++WindFrame;
    WindStamp = GameClock::Now();
  }
}

void TJ_WarResultForm::Draw() {
  Ui_DrawPicRect(windowPic_, Left, Top, Twb_Rect{0, 0, 400, 320}, true, 31);
  // The second piece is the picture's bottom, cut from row 220 or 290 down to 368. That gives 320
  // + 148 = 468 rows for the own page and 320 + 78 = 398 for the enemy page, matching the heights
  // in ShowPage.
  Ui_DrawPicRect(windowPic_, Left, Top + 320, Twb_Rect{0, Page == 0 ? 220 : 290, 400, 368}, true, 31);
  Ui_DrawPic(scrollPic_, Left + 118, Top + 25, true, 31);
  Ui_DrawPicRect(decoPic_, Left + 39, Top + 115, Twb_Rect{0, 0, 7, 15}, true, 31);
  Ui_DrawPicRect(decoPic_, Left + 354, Top + 115, Twb_Rect{8, 0, 14, 15}, true, 31);
  Ui_DrawPic(fieldPic_, Left + 204, Top + 139, true, 31);
  // The last three rows hold the own units' kills, which the enemy page leaves out. DrawTexts must
  // use the same count.
  const int rows = Page == 0 ? 12 : 9;
  for (int k = 1; k <= rows; ++k) {
    Ui_DrawPic(fieldPic_, Left + 39, Top + 148 + 23 * k, true, 31);
    Ui_DrawPic(fieldPic_, Left + 204, Top + 148 + 23 * k, true, 31);
  }
  if (g_WarCtrl && g_WarCtrl->WindStrength != 0) {
    StepWindAnimation();
    // The mask keeps the index within the eight sprites: 9 becomes 1.
    const std::uint8_t direction = g_WarCtrl->WindDirection & 7;
    if (g_Mainrole && g_DXDraw) {
      try {
        g_Mainrole->DrawSpriteToSurface(Left + 300, Top + 65, this, kWindSprites[direction], 0, 0, WindFrame,
                                        WindFrameCount, g_DXDraw->Surface(), TRect{}, 0, 0, 0);
      } catch (const std::exception&) {
        // No arrow without its sprite.
      }
    }
    // With a count of 6, frame 5 stays and 6 goes back to 0. A count of 0 holds the frame at 0.
    if (WindFrameCount == 0 || WindFrame > WindFrameCount - 1) WindFrame = 0;
  }
  DrawTexts();
}

void TJ_WarResultForm::DrawTexts() {
  using namespace intelligence_words;
  IntelRaised(Left + 168, Top + 34, 80, Labels[0]);
  const std::uint16_t value = Ensign_PaletteColor(15);
  if (g_WarRole) IntelText(Left + 117, Top + 78, value, 2, 96, std::to_string(g_WarRole->StratagemPoints));
  IntelRaised(Left + 60, Top + 80, 260, kStatusLine);
  // Without a controller the weather is 0, which is outside 1 to 4 and draws nothing.
  const std::uint8_t weather = g_WarCtrl ? g_WarCtrl->Weather : 0;
  if (weather >= 1 && weather <= 4)
    IntelText(Left + 192, Top + 79, value, 2, 96, std::string(SkyNames[weather - 1u]));
  if (g_WarCtrl && g_WarCtrl->WindStrength == 0) IntelText(Left + 282, Top + 79, value, 2, 96, kNoWind);
  IntelRaised(Left + 44, Top + 117, 80, Labels[1]);
  IntelRaised(Left + 240, Top + 117, 80, Labels[2]);
  IntelRaised(Left + 300, Top + 117, 80, Labels[3]);
  const int rows = Page == 0 ? 12 : 9;
  // Row 1 takes Labels[4] and row 12 takes Labels[15]; the enemy page ends at Labels[12].
  for (int k = 1; k <= rows; ++k)
    IntelText(Left + 47, Top + 151 + 23 * k, Ensign_PaletteColor(49), 2, 128, Labels[static_cast<std::size_t>(k + 3)]);
  IntelText(Left + 88, Top + 115, value, 2, 160, Title);
  IntelText(Left + 280, Top + 115, value, 2, 160, std::to_string(Day));
  IntelText(Left + 320, Top + 115, value, 2, 160, std::string(DayNightNames[DayNight == 1 ? 1 : 0]));
  const TWarSideBlock& side = Page == 0 ? Own : Enemy;
  const std::uint16_t colour = Ensign_PaletteColor(Page == 0 ? 3 : 4);
  IntelText(Left + 212, Top + 141, colour, 2, 160, side.ForceName);
  // The order must match Labels 4 to 15, since row k pairs values[k - 1] with Labels[k + 3]. The
  // last three come from the form itself, not from the side block.
  const std::array<std::string, 12> values = {side.Commander,
                                              side.Strategist,
                                              std::to_string(side.Generals),
                                              std::to_string(side.Troops),
                                              std::to_string(side.Funds),
                                              std::to_string(side.Rations),
                                              std::to_string(side.Medicine),
                                              std::to_string(side.GeneralsLost),
                                              std::to_string(side.SoldiersLost),
                                              std::to_string(GeneralsKilled),
                                              std::to_string(UnitsKilled),
                                              std::to_string(SoldiersKilled)};
  for (int k = 1; k <= rows; ++k)
    IntelText(Left + 212, Top + 151 + 23 * k, colour, 2, 160, values[static_cast<std::size_t>(k - 1)]);
}

void TJ_WarResultForm::Update(Twb_MenuHandler& handler) {
  // Drawing happens in this method, so a hidden form neither draws nor handles the mouse.
  if (!Visible) return;
  if (Dragging) {
    FollowMouse(handler);
    // Left ranges from 20 - 400 = -380 to 780, so a strip of at least 20 pixels stays within an
    // 800-wide screen and the window can be dragged back.
    Left = std::clamp(Left, 20 - Width, 780);
    Top = std::clamp(Top, 0, 580);
  }
  EnemyButton->SetVisible(EnemyPresent != 0);
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  Tk_MobileForm::Update(handler);
}

void War_IntelligenceAnswer(std::string payload) {
  // Without a controller there is nobody to own the form, so the answer is dropped.
  if (!g_WarCtrl) return;
  if (!g_WarResultForm) {
    g_WarCtrl->ResultForm = std::make_unique<TJ_WarResultForm>();
    // The controller owns the form; the global is a plain pointer to it and must not be deleted.
    g_WarResultForm = g_WarCtrl->ResultForm.get();
    if (g_MenuHandler) {
      g_MenuHandler->AddForm(g_WarResultForm);
      // Registration happens once, when the form is made, so whether it joins the overlay forms
      // here depends on being on the war map at that moment.
      if (g_WarCtrl->OnWarMap()) g_MenuHandler->AddOverlayForm(g_WarResultForm);
    }
  }
  g_WarResultForm->Fill(std::move(payload));
}

}  // namespace qel
