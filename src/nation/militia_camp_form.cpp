/*
 * Shows the camp's command window by the own map number and turns its button clicks into queries,
 * menus and events. Update has to run while the window is hidden too, since it detects the
 * arrival, shows the window and, once the city table and own faction are in, sends the query
 * batch. A click passes through Command, where Accepts judges the place and Busy the other work
 * under way, and then reaches Dispatch. AlliedBarracksFlag, worked out with the batch, links the
 * two paths: it selects one of the queries and widens what Accepts lets through.
 */
#include "nation/militia_camp_form.h"

#include <memory>
#include <string>

#include "common/settings.h"
#include "events/event_manager.h"
#include "gamebase/game_calendar.h"
#include "gamebase/place_info.h"
#include "items/high_level_job.h"
#include "items/repair_order_form.h"
#include "items/repair_orders.h"
#include "nation/country_form.h"
#include "nation/function_form.h"
#include "nation/militia_rule_form.h"
#include "nation/nation_tables.h"
#include "nation/prop_page.h"
#include "nation/tax_form.h"
#include "nation/work_list.h"
#include "net/msg_sender.h"
#include "ui/anim_button.h"
#include "ui/control_hooks.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "ui/static_text.h"
#include "ui/ui_draw.h"
#include "world/own_work.h"
#include "world/role.h"

namespace qel {

namespace militia_camp {
namespace {

// The tag selects the command, while the position in the table selects the picture: the fourth
// button carries tag 107 but shows "MilCampb4". Reordering rows therefore changes pictures, not
// commands.
struct CampButton {
  int tag, x, y, w, h;
  const char* hint;
};

// Buttons 1..9: "MilCampb" + n. 評定 軍事 軍備 指令快捷 (none) 人事 設施 事務 離開
constexpr std::array<CampButton, Ti_MilitiaCampForm::kCommands> kButtons = {{
    {101, 157, 14, 48, 34, "\xB5\xFB\xA9w"},
    {103, 90, 12, 31, 52, "\xADx\xA8\xC6"},
    {105, 75, 36, 25, 48, "\xADx\xB3\xC6"},
    {107, 54, 49, 26, 45, "\xAB\xFC\xA5O\xA7\xD6\xB1\xB6"},
    {106, 32, 58, 26, 50, ""},
    {102, 145, 50, 24, 51, "\xA4H\xA8\xC6"},
    {104, 126, 67, 24, 51, "\xB3]\xACI"},
    {108, 107, 79, 21, 50, "\xA8\xC6\xB0\xC8"},
    {109, 85, 90, 23, 48, "\xC2\xF7\xB6}"},
}};

constexpr const char* kHintTitle = "\xC0\xE7\xA6" "a\xAB\xFC\xA5O\xBB\xA1\xA9\xFA";  // 營地指令說明
constexpr const char* kWorkAssigned = "\xC0Y\xA5\xD8\xA4w\xAB\xFC\xAC\xA3";     // 頭目已指派
constexpr const char* kWork = "\xA4u\xA7@";                                      // 工作
constexpr const char* kActionPoints = "\xA6\xE6\xB0\xCA\xA4O :";                 // 行動力 :
// 不在所屬城池無法開啟
constexpr const char* kNotOwnCity = "\xA4\xA3\xA6" "b\xA9\xD2\xC4\xDD\xAB\xB0\xA6\xC0\xB5L\xAAk\xB6}\xB1\xD2";
// 在每月1~6日，才可召開評定會議
constexpr const char* kRatingDays =
    "\xA6" "b\xA8" "C\xA4\xEB" "1~6\xA4\xE9\xA1" "A\xA4~\xA5i\xA5l\xB6}\xB5\xFB\xA9w\xB7|\xC4\xB3";
// 在每月11~30日，才可進行工作提議
constexpr const char* kProposalDays =
    "\xA6" "b\xA8" "C\xA4\xEB" "11~30\xA4\xE9\xA1" "A\xA4~\xA5i\xB6i\xA6\xE6\xA4u\xA7@\xB4\xA3\xC4\xB3";

constexpr int kSlot = 8;
constexpr int kCampFirst = 33, kCampLast = 37, kBarracksFirst = 65, kBarracksLast = 69;

bool MilitiaCampInCamp(int sub) { return sub >= kCampFirst && sub <= kCampLast; }
bool InBarracks(int sub) { return sub >= kBarracksFirst && sub <= kBarracksLast; }

// Holds the window that g_MilitiaCampForm points to; MilitiaCamp_Create and MilitiaCamp_Free work
// on both together.
std::unique_ptr<Ti_MilitiaCampForm>& MilitiaCampOwned() {
  static std::unique_ptr<Ti_MilitiaCampForm> owned;
  return owned;
}

}  // namespace
}  // namespace militia_camp

Ti_MilitiaCampForm::Ti_MilitiaCampForm() {
  using namespace militia_camp;
  WindowSlot = kSlot;
  SetWidth(kWidth);
  SetHeight(kHeight);
  // 576 + 224 = 800 puts the right edge at the border of an 800-wide screen.
  Left = 576;
  Top = 0;
  PicId = Ui_FindPicId("MilCamp2");
  BarFrame = Ui_FindPicId("BarCan");
  BarFill = Ui_FindPicId("Bar1");
  campRatingPic_ = Ui_FindPicId("MilCampb1");
  barracksRatingPic_ = Ui_FindPicId("MilCampb0");
  // The first button gets "MilCampb1" here, but Update replaces it on each shown pass by the
  // camp's or the barracks' picture.
  for (std::size_t n = 0; n < kButtons.size(); ++n) {
    const CampButton& c = kButtons[n];
    auto* b = new Ti_AnimButton(this);
    b->SetBounds(c.x, c.y, c.w, c.h);
    b->SetPictureId(Ui_FindPicId("MilCampb" + std::to_string(n + 1)));
    b->SetMode(5);
    b->ClickTag = c.tag;
    b->OnPress = [this](int tag) { Command(tag); };
    b->OnHover = [this](int tag) { Hover(tag); };
    Buttons[n] = b;
  }
  HintLabel = new Ti_StaticText(this);
  HintLabel->SetBounds(40, 12, 144, 20);
  HintLabel->Setup(kHintTitle, 0, false, 0x07FF, nullptr, nullptr, 0);
  AlliedBarracksFlag = 0;
}

void Ti_MilitiaCampForm::Draw() {
  using namespace militia_camp;
  const Twb_Point s = ScreenPos();
  // While a property page is shown, the left 28 columns are left unpainted. Source and target both
  // start at 28, so the rest of the picture stays in place.
  const bool pageShown = (g_PropPageMilitia && g_PropPageMilitia->Shown) || (g_PropPageCastle && g_PropPageCastle->Shown);
  if (pageShown)
    Ui_DrawPicRect(PicId, s.x + 28, s.y, Twb_Rect{28, 0, kWidth, kHeight}, true, 31);
  else
    Ui_DrawPic(PicId, s.x, s.y, true, 31);
  Ui_DrawPic(BarFrame, s.x + 130, s.y + 120, true, 31);
  const int points = g_Role ? g_Role->ActionPoints : 0, most = g_Role ? g_Role->MaxActionPoints : 0;
  // Multiplied before dividing, since whole-number division would otherwise give 0 for a partly
  // filled bar: 30 of 100 points gives 1260 / 100 = 12 of 42 pixels. A maximum of 0 would divide
  // by zero and gives an empty bar.
  const int width = most == 0 ? 0 : points * 42 / most;
  if (width > 0) Ui_DrawPicRect(BarFill, s.x + 136, s.y + 125, Twb_Rect{0, 0, width, 8}, true, 31);
  // The figures appear in a box below the window only while the mouse is on the bar, as found by
  // Update just before it draws.
  if (!mouseOnBar_) return;
  Ui_FillRect(Twb_Rect{s.x + 103, s.y + kHeight + 2, s.x + 200, s.y + kHeight + 22}, 0xA800);
  Ui_FillRect(Twb_Rect{s.x + 105, s.y + kHeight + 4, s.x + 198, s.y + kHeight + 20}, 0xFC00);
  Ui_TextArgs a;
  a.x = s.x + 106;
  a.y = s.y + kHeight + 4;
  a.keyed = true;
  a.textColor = 0xFFFF;
  Ui_TextOut(0, a, kActionPoints + std::to_string(points));
}

void Ti_MilitiaCampForm::Update(Twb_MenuHandler& handler) {
  using namespace militia_camp;
  const int map = g_Role ? static_cast<int>(g_Role->MapNo) : 0;
  // The hundreds of the map number are the city: map 1233 belongs to city 12. Only cities 1 to 44
  // count.
  const int city = map / 100, sub = MapSubScene(static_cast<TMapNumber>(map));
  if ((!MilitiaCampInCamp(sub) && !InBarracks(sub)) || city < 1 || city > 44) {
    if (Visible) handler.QueueHide(this);
    // A rest asked for is left to its answer, which lowers the flag: the sender lets it out in the
    // work areas' huts too, and the sender itself forgets it where no rest is asked.
    CampRequestsSent = 0;
    AlliedBarracksFlag = 0;
    return;
  }
  // A hidden window at this point means that a visit has just begun. WorkNoticeShown is not
  // lowered on leaving, unlike CampRequestsSent, so the assigned-work notice does not come back
  // with each visit.
  if (!Visible) {
    if (g_FunctionForm) g_FunctionForm->OpenRightsOnAnswer = false;
    if (g_Role && g_Role->AssignedWork != 0 && WorkNoticeShown == 0) {
      if (g_ShortMsgForm)
        g_ShortMsgForm->ShowMessage(kWorkAssigned + Nation_WorkName(g_Role->AssignedWork) + kWork, 5000, false);
      WorkNoticeShown = 1;
    }
    SetVisible(true);
  }
  // The batch waits for both tables because the allied-barracks test inside it looks up the
  // militia's city and the faction's cities. The flag then stops it from being sent again on every
  // pass.
  if (CityTableReceived == 1 && OwnFactionReceived == 1 && CampRequestsSent == 0) {
    SendCampRequests();
    CampRequestsSent = 1;
  }
  Buttons[0]->SetPictureId(MilitiaCampInCamp(sub) ? campRatingPic_ : barracksRatingPic_);
  const Twb_Point s = ScreenPos();
  mouseOnBar_ = Twb_Rect{s.x + 115, s.y + 119, s.x + 175, s.y + 139}.Contains(handler.MouseX, handler.MouseY);
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  Twb_Form::Update(handler);
}

// A tag that is not in the table leaves the last hint standing.
void Ti_MilitiaCampForm::Hover(int tag) {
  using namespace militia_camp;
  for (const CampButton& c : kButtons)
    if (c.tag == tag) HintLabel->SetCaption(c.hint);
}

// The flag has to be settled before the sending, as it chooses between two of the queries. It is 1
// in barracks of a city that is not the own militia's but belongs to the own faction. Outside
// barracks it is left as it was.
void Ti_MilitiaCampForm::SendCampRequests() {
  using namespace militia_camp;
  if (g_Role) {
    const int city = static_cast<int>(g_Role->MapNo / 100), sub = MapSubScene(g_Role->MapNo);
    if (city >= 1 && city <= 44 && InBarracks(sub))
      AlliedBarracksFlag =
          city != Nation_CityOfMilitia(g_Role->MilitiaNo) && Nation_FactionHasCity(city, OwnFaction) ? 1 : 0;
  }
  Tcs_MsgSender* sender = g_MsgSender;
  if (!sender) return;
  if (g_Role && g_Role->MilitiaPost == 1) sender->SendMilitiaQuery59(1);
  sender->SendMergeCmd(1, 1);
  sender->SendMergeCmd(1, 2);
  if (AlliedBarracksFlag == 1)
    sender->SendPropertyQuery(17, 0);
  else
    sender->SendMilitiaCmd11(1, {});
  sender->SendPropertyQuery(1, 0);
  City_RequestInfo(5);
  City_RequestInfo(4);
  // Place kinds 2 and 3 ask for the facility data by another command; they are the same kinds for
  // which Accepts lets every button through.
  const int place = Nation_OwnPlaceKind();
  if (place == 2 || place == 3)
    sender->SendFacilityCmd(3, 0);
  else
    sender->SendPropertyQuery(8, 0);
  sender->SendFacilityCmd(5, 0);
  sender->SendPropertyQuery(3, 0);
  sender->SendPropertyQuery(5, 0);
  if (g_FunctionForm) g_FunctionForm->OpenRightsOnAnswer = false;
  sender->SendMilitiaQuery39();
  sender->SendMilitiaCmd(13, 1);
  sender->SendMilitiaCmd(13, 2);
  // Until the faction answer asked for above replaces it.
  OwnFactionPosition = 1;
}

// Facilities, affairs and leaving pass everywhere, and place kinds 2 and 3 pass everything. In
// allied barracks the military and armament menus pass as well, while personnel, rating and
// shortcuts do not: tag 103 is accepted there, tag 102 refused without a word. Only the shortcuts
// outside allied barracks give a prompt.
bool Ti_MilitiaCampForm::Accepts(int tag) const {
  using namespace militia_camp;
  if (tag == 104 || tag == 108 || tag == kLeaveTag) return true;
  const int place = Nation_OwnPlaceKind();
  if (place == 2 || place == 3) return true;
  if (AlliedBarracksFlag == 1 && tag != kRatingTag && tag != 102 && tag != kShortcutTag) return true;
  if (tag == kShortcutTag && AlliedBarracksFlag != 1) PromptLine_Show(kNotOwnCity);
  return false;
}

// A hut rest blocks every command, leaving included, as do the visible job and repair windows.
bool Ti_MilitiaCampForm::Busy() const {
  using namespace militia_camp;
  return (g_HighLvJobForm && g_HighLvJobForm->Visible) || (g_RepairMainForm && g_RepairMainForm->Visible) ||
         (g_RepairAutForm && g_RepairAutForm->Visible) || g_OwnWork.HutRest != 0;
}

// The place is judged first, so its prompt can appear even while the character is busy.
void Ti_MilitiaCampForm::Command(int tag) {
  using namespace militia_camp;
  if (!Accepts(tag) || Busy()) return;
  Dispatch(tag);
}

// The tax window is closed, the militia name handed on and the sound played for every accepted
// tag, even for 106, which has no case of its own below.
void Ti_MilitiaCampForm::Dispatch(int tag) {
  using namespace militia_camp;
  if (g_TaxForm && g_TaxForm->Visible) {
    // Without a handler there is no queue to hide the window later, so it is hidden directly.
    if (g_MenuHandler) g_MenuHandler->QueueHide(g_TaxForm);
    else g_TaxForm->SetVisible(false);
  }
  if (g_MilitiaRuleForm && g_CountryForm) g_MilitiaRuleForm->SetMilitiaName(g_CountryForm->MilitiaName);
  Ui_PlaySound("b003");
  const int rank = g_Role ? g_Role->MilitiaPost : 0;
  switch (tag) {
    case kRatingTag: {
      if (g_FunctionForm && g_FunctionForm->Visible) g_FunctionForm->Close();
      const int day = g_GameCalendar.Day;
      // The leader may only call the meeting, on days 1 to 6, and the others may only propose
      // work, from day 11. On day 8 each gets the prompt for their own rule.
      if (rank == 1) {
        if (day < 1 || day > 6) {
          PromptLine_Show(kRatingDays);
        } else if (Tcs_MsgSender* sender = g_MsgSender) {
          sender->SendMilitiaQuery39();
          sender->SendMilitiaQuery38();
          sender->SendMilitiaRankingQuery();
          sender->SendRatingQuery();
        }
      } else if (day < 11) {
        PromptLine_Show(kProposalDays);
      } else if (g_OpenWorkProposal) {
        g_OpenWorkProposal(g_Role ? g_Role->WorkProposal : 0);
      }
      return;
    }
    case 102:
    case 103:
    case 104:
    case 105:
    case 108: {
      if (!g_FunctionForm) return;
      // A second click on the command whose menu is showing closes it; another command's click
      // switches the menu instead.
      if (tag - 100 == LastMenu && g_FunctionForm->Visible) {
        g_FunctionForm->Close();
        return;
      }
      // The personnel data is asked for before its menu opens; the second query goes out only for
      // a character with a militia post.
      if (tag == 102 && g_MsgSender) {
        g_MsgSender->SendMilitiaQuery21();
        if (rank != 0) g_MsgSender->SendPropertyQuery(6, 0);
      }
      // Affairs, tag 108, opens menu 6, but LastMenu below keeps 8. The toggle above compares the
      // same tag - 100, so the two lines must change together.
      g_FunctionForm->OpenMenu(tag == 108 ? 6 : tag - 100);
      // The window manager keeps the focus of a menu closed from here: show it in any case.
      if (g_MenuHandler) g_MenuHandler->SetFocus(g_FunctionForm, true);
      g_FunctionForm->SetVisible(true);
      LastMenu = tag - 100;
      return;
    }
    case kShortcutTag:
      if (g_OpenMilitiaShortcuts) g_OpenMilitiaShortcuts();
      return;
    case kLeaveTag:
      if (g_EventManager) g_EventManager->RunEvent(GetSettings().campExitEvent, GetSettings().campExitValue, 5);
      return;
    default:
      return;
  }
}

// The window starts hidden, which Update takes as the start of a visit once the character stands
// in a camp or barracks.
void MilitiaCamp_Create() {
  OwnedForm_CreateHidden(militia_camp::MilitiaCampOwned(), g_MilitiaCampForm);
}

void MilitiaCamp_Free() { OwnedForm_FreeManaged(militia_camp::MilitiaCampOwned(), g_MilitiaCampForm); }

}  // namespace qel
