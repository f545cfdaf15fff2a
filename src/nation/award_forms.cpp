/*
 * Runs two court windows that share the imperial title names. The award notice is driven by a
 * clock: Show restarts it, and Update unrolls the banner, holds it open and then queues the form
 * for hiding. The official's window is driven by its Mode, which must be set before Open, because
 * Open, ModeText and Draw all branch on it. For a disaster, Open matches the current city against
 * CityDisasterList and stores the page number from which ModeText later builds its sentence. Open
 * makes the window modal, and a click on it releases that state again.
 */
#include "nation/award_forms.h"

#include <array>
#include <exception>

#include "common/game_clock.h"
#include "gamebase/text_tables.h"
#include "media/custom_dx_draw.h"
#include "nation/prop_page.h"
#include "render/mainrole.h"
#include "ui/ex_button.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {

namespace {

namespace award_text {
constexpr char kGranted[] = "\xB1s\xBD\xE7";                                                   // 御賜
constexpr char kOfficial[] = "\xA5\x5C\xB1\xE4";                                                // 功曹
constexpr char kEmperor[] = "\xAC\xD3\xAB\xD2";                                                 // 皇帝
// The literals are split wherever a byte is followed by a character that is also a hex digit. A \x
// escape takes in as many hex digits as follow, so "\xA6" "b" joined into one piece would read as
// the single escape \xA6b.
constexpr char kNoDisaster[] = "\xB2{\xA6" "b\xA8S\xA6\xB3\xA4\xD1\xA8" "a";                    // 現在沒有天災
constexpr char kAppointOpen[] = "\xB1s\xBD\xE7\xA7" "A\xAC\xB0\xA1\xA3";                        // 御賜你為﹝
// ﹞，並可籌組義勇軍來協助朝廷。
constexpr char kAppointClose[] = "\xA1\xA4\xA1" "A\xA8\xC3\xA5i\xC4w\xB2\xD5\xB8q\xABi\xADx\xA8\xD3\xA8\xF3\xA7U\xB4\xC2\xA7\xCA\xA1" "C";
constexpr char kNow[] = "\xB2{\xA6" "b\xB5o\xA5\xCD";                                           // 現在發生
constexpr char kMustBuy[] = "\xA1" "A\xA7" "A\xA5\xB2\xB6\xB7\xC1\xCA\xB6R";                    // ，你必須購買
constexpr char kGoTo[] = "\xA1" "A\xAB" "e\xA9\xB9";                                            // ，前往
constexpr char kFacing[] = "\xB9\xEF\xB5\xDB";                                                  // 對著
constexpr char kUse[] = "\xA8\xCF\xA5\xCE";                                                     // 使用
constexpr char kDone[] = "\xA1" "A\xA7Y\xA5i\xA7\xB9\xA6\xA8\xB1\xCF\xA8" "a\xA1" "C";          // ，即可完成救災。
// 你可以先買需要的工具，再由城門口的腹地進入救災區。
constexpr char kHowToEnter[] =
    "\xA7" "A\xA5i\xA5H\xA5\xFD\xB6R\xBB\xDD\xADn\xAA\xBA\xA4u\xA8\xE3\xA1" "A\xA6" "A\xA5\xD1\xAB\xB0\xAA\xF9\xA4" "f\xAA\xBA\xB8\xA1\xA6" "a\xB6i\xA4J\xB1\xCF\xA8" "a\xB0\xCF\xA1" "C";
// Indexed by ReliefLine's line number. The amounts in these lines are fixed text and are not
// computed from what the character gained.
constexpr const char* kReliefDone[5] = {
    "\xB1\xCF\xA8" "a\xA7\xB9\xA6\xA8",                                                         // 救災完成
    "\xA6W\xC1n\xA1G\xB4\xA3\xA4\xC9" "10",                                                     // 名聲：提升10
    "\xB1\xCF\xA8" "a\xA1G\xA1y\xB1\xCF\xA8" "a\xA1z\xB1M\xAA\xF8\xB4\xA3\xA4\xC9\xB8g\xC5\xE7" "2\xC2I",  // 救災：『救災』專長提升經驗2點
    "\xAC" "F\xAAv\xA1G\xB4\xA3\xA4\xC9\xB8g\xC5\xE7" "2\xC2I",                                 // 政治：提升經驗2點
    "\xB1\xCF\xA8" "a\xAB\xD7\xA1G\xA7\xB9\xA6\xA8" "1\xA5\xF7",                                // 救災度：完成1份
};
constexpr char kReliefArea[] = "\xB1\xCF\xA8" "a\xB0\xCF";  // 救災區
constexpr char kReliefAtCap[] = "\xA6\xB9\xB1M\xAA\xF8\xA4w\xB9" "F\xA4W\xAD\xAD";  // 此專長已達上限
constexpr int kReliefSkill = 6;  // the relief specialty among the skills
}  // namespace award_text

// A disaster page: the disaster, the item to buy, the place and the target.
struct TDisasterPage {
  // Compared with TCityDisaster::Kind to find the page. It is not the page number: kind 13 stands
  // in the fourth row and so is page 4.
  std::uint8_t Kind;
  const char* Disaster;
  const char* Item;
  const char* Place;
  const char* Target;
};
// The order of the rows matters, since DisasterPage is the row index plus one. Open and ModeText
// both count on exactly seven rows, so a new row means changing their bounds too.
constexpr TDisasterPage kDisasterPages[7] = {
    {7, "\xBD\xC0\xC2\xCE\xB9L\xB9\xD2", "\xB9" "A\xC3\xC4", award_text::kReliefArea, "\xB9" "A\xA5\xD0"},  // 蝗蟲過境 農藥 農田
    {4, "\xBD" "E\xAC\xCC", "\xB8\xC9\xC3\xC4", award_text::kReliefArea, "\xB0\xA8\xBC\xD1"},              // 瘟疫 補藥 馬槽
    {6, "\xA7\xF2\xA8" "a", "\xA4\xF4\xB1\xED", award_text::kReliefArea, "\xA4\xF4\xA4\xAB"},              // 旱災 水桶 水井
    {13, "\xC1\xFC\xAD\xB7", "\xB7}\xC0Y", award_text::kReliefArea, "\xA9\xD0\xA4l"},                     // 颶風 榔頭 房子
    {12, "\xACx\xA4\xF4\xA5\xC6\xC0\xDD", "\xAB" "C\xAA" "d", award_text::kReliefArea, "\xAA" "e\xA4t"},   // 洪水氾濫 青泥 河川
    {14, "\xBC\xC9\xAD\xB7\xB3\xB7", "\xC3\xEA\xA4l", "\xB4N\xA8" "a\xB0\xCF", "\xA5\xBC\xA9w"},           // 暴風雪 鏟子 就災區 未定
    {8, "\xA6" "a\xBE_", "\xA6" "a\xB0\xCA\xBB\xF6", award_text::kReliefArea, "\xAF}\xAB\xB0\xC0\xF0"},    // 地震 地動儀 破城牆
};

constexpr std::int32_t kOfficialSprite = 20156, kEmperorSprite = 20039;
constexpr int kOfficialWidth = 484, kOfficialHeight = 179;

}  // namespace

// Titles count from 1 while the table starts at 0: title 1 reads entry 0 and title 60 entry 59.
// Title 0 gives an empty string.
std::string ImperialTitle_Name(int title) {
  if (title < 1 || title > kImperialTitles) return {};
  return std::string(ImperialTitlesNoNone[static_cast<std::size_t>(title - 1)]);
}

// ---- the award notice ----

Ti_AwardForm::Ti_AwardForm() {
  SetWidth(41);
  SetHeight(88);
  Left = 380;
  Top = 256;
  SetBorder(0);
  Banner = new Ti_ExButton(this);
  Banner->SetBounds(0, 0, 41, 83);
  Banner->SetActive(true);
  Banner->OnPress = [this](int) {
    // A click rolls the scroll up and the notice goes.
    Banner->Expanded = false;
    // With a menu handler the hiding is queued there; without one the form is hidden at once.
    if (g_MenuHandler)
      g_MenuHandler->QueueHide(this);
    else
      SetVisible(false);
  };
  SetVisible(false);
}

// Starts the cycle anew: the stamp is set to now, so the wait of kUnrollMs counts from this call,
// and the banner is rolled up first in case an earlier notice is still open.
void Ti_AwardForm::Show(int title) {
  Banner->SetPageTexts({award_text::kGranted, ImperialTitle_Name(title)});
  Banner->EnabledPages = 3;
  Banner->Expanded = false;
  Stamp = GameClock::Now();
  SetVisible(true);
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
}

// Two timed steps share one Stamp. More than 1000 ms after Show the banner opens and the stamp
// restarts; more than 8000 ms after that it closes, so an untouched notice lasts about nine
// seconds.
void Ti_AwardForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) {
    // Keeps the stamp fresh while the form is hidden, so time spent hidden never counts towards
    // unrolling.
    Stamp = GameClock::Now();
    return;
  }
  // The test of ShownPages keeps a banner that still shows pages from being opened again while it
  // rolls up.
  if (!Banner->Expanded && GameClock::Since(Stamp) > kUnrollMs && Banner->ShownPages == 0) {
    Banner->Expanded = true;
    // The open width is two covers plus one tab for each page, so it follows the number of texts
    // given in Show.
    Banner->SetWidth(Ti_ExButton::kCoverWidth + Ti_ExButton::kCoverWidth + Ti_ExButton::kTabWidth * Banner->PageCount);
    Stamp = GameClock::Now();
  } else if (Banner->Expanded && GameClock::Since(Stamp) > kShownMs) {
    Banner->Expanded = false;
    handler.QueueHide(this);
  }
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

// ---- the official's window ----

Ti_OfficialForm::Ti_OfficialForm() {
  SetWidth(kOfficialWidth);
  SetHeight(kOfficialHeight);
  Left = (800 - kOfficialWidth) / 2;
  Top = (600 - kOfficialHeight) / 2;
  SetBorder(0);
  backgroundPic_ = Ui_FindPicId("onetkf");
  framePic_ = Ui_FindPicId("talkha1");
  SetVisible(false);
}

// In mode 1 a city without a disaster gets a message and the window stays closed, so callers can't
// assume that it is visible afterwards.
void Ti_OfficialForm::Open() {
  if (Mode == 1) {
    // Integer division drops the last two digits to get the city's map number: 1234 becomes 1200.
    // Without a role it is 0.
    const int city = g_Role ? g_Role->MapNo / 100 * 100 : 0;
    const TCityDisaster* found = nullptr;
    for (const TCityDisaster& d : CityDisasterList)
      if (d.Map == city) {
        found = &d;
        // The first entry wins if a city is listed twice.
        break;
      }
    if (!found) {
      if (g_MessageForm) g_MessageForm->ShowText(award_text::kNoDisaster);
      return;
    }
    // A kind outside the pages keeps the page shown before.
    for (int p = 0; p < 7; ++p)
      if (kDisasterPages[p].Kind == found->Kind) DisasterPage = static_cast<std::uint8_t>(p + 1);
  }
  SetVisible(true);
  if (!g_MenuHandler) return;
  g_MenuHandler->SetFocus(this, true);
  // DoLeftButtonDown is the counterpart that releases this modal state.
  g_MenuHandler->SetModal(true, this);
}

std::string Ti_OfficialForm::ModeText() const {
  if (Mode == 1) {
    // A page outside 1..7 falls back to the first row, so the index stays inside the table.
    const TDisasterPage& p = kDisasterPages[DisasterPage >= 1 && DisasterPage <= 7 ? DisasterPage - 1 : 0];
    return std::string(award_text::kNow) + p.Disaster + award_text::kMustBuy + p.Item + award_text::kGoTo + p.Place +
           award_text::kFacing + p.Target + award_text::kUse + award_text::kDone;
  }
  if (Mode == 3)
    return std::string(award_text::kAppointOpen) + ImperialTitle_Name(g_Role ? g_Role->Title : 0) +
           award_text::kAppointClose;
  // Mode 2 ends here with an empty text, because Draw takes its five lines from ReliefLine
  // instead.
  return {};
}

void Ti_OfficialForm::Draw() {
  const Twb_Point p = ScreenPos();
  Ui_DrawPic(backgroundPic_, p.x, p.y, true, 31);
  Ui_DrawPic(framePic_, p.x + 14, p.y + 16, true, 31);
  if (g_Mainrole && g_DXDraw) {
    try {
      g_Mainrole->DrawSpriteToSurface(p.x + 62, p.y + 110, this, Mode == 3 ? kEmperorSprite : kOfficialSprite,
                                      kSpriteStandAction, 0,
                                      frame_, frameCount_, g_DXDraw->Surface(), TRect{}, 0, 0, 0);
    } catch (const std::exception&) {
      // A speaker without its sprite is left out.
    }
  }
  Ui_TextArgs name;
  name.x = p.x + 47;
  name.y = p.y + 137;
  name.keyed = true;
  name.textColor = 2113;
  Ui_TextOut(0, name, Mode == 3 ? award_text::kEmperor : award_text::kOfficial);
  Ui_TextArgs text;
  text.x = p.x + 135;
  text.y = p.y + 27;
  text.keyed = true;
  text.lineStep = 20;
  text.maxWidth = 320;
  text.textColor = 65530;
  // The five lines are placed one by one, 20 pixels apart, at 27, 47, 67, 87 and 107 below the
  // window's top.
  if (Mode == 2) {
    for (int i = 0; i < 5; ++i) {
      text.y = p.y + 27 + 20 * i;
      Ui_TextOut(0, text, ReliefLine(i));
    }
    return;
  }
  Ui_TextOut(0, text, ModeText());
  if (Mode == 1) {
    // Starts 60 pixels below the first text, which leaves that text room for three wrapped lines
    // at a step of 20.
    text.y = p.y + 87;
    Ui_TextOut(0, text, award_text::kHowToEnter);
  }
}

std::string Ti_OfficialForm::ReliefLine(int line) {
  if (line < 0 || line >= 5) return {};
  if (line == 2 && g_Role) {
    // Specialties is indexed one higher than the skill number that PropPage_SkillCap takes: entry
    // 7 here, skill 6 there.
    const int level = g_Role->Specialties[static_cast<std::size_t>(award_text::kReliefSkill + 1)].Level;
    const int cap = PropPage_SkillCap(g_Role->KindClass, award_text::kReliefSkill);
    if (cap != 0 && level >= cap) return award_text::kReliefAtCap;
  }
  return award_text::kReliefDone[line];
}

void Ti_OfficialForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

// Undoes what Open did, releasing the modal state before the window is hidden.
void Ti_OfficialForm::DoLeftButtonDown(int, int, int) {
  if (g_MenuHandler) g_MenuHandler->SetModal(false, nullptr);
  SetVisible(false);
}

}  // namespace qel
