#include "nation/general_form.h"

#include <algorithm>
#include <cstdint>

#include "common/errors.h"
#include "gamebase/game_calendar.h"
#include "items/general_gem_form.h"
#include "net/msg_sender.h"
#include "ui/label.h"
#include "ui/prompt_line.h"
#include "ui/ui_draw.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/role.h"

namespace qel {

namespace {

constexpr const char* kSettingDone = "\xB3\x5D\xA9\x77\xA6\xA8\xA5\x5C";  // 設定成功
constexpr const char* kSettingOff = "\xA4\x77\xA8\xFA\xAE\xF8";          // 已取消
constexpr const char* kTreasureTab = "\xAA\x5A\xB1\x4E\xC4\x5F\xA5\xDB";  // 武將寶石
constexpr int kWidth = 400, kHeight = 368;
constexpr std::uint16_t kLabelColour = 0xFFFA, kChosenColour = 0xF800;
// 主動攻擊, 協助攻擊, 停止攻擊, 遠距跟隨, 絕招攻擊, 術法攻擊
constexpr const char* kOrders[] = {"\xA5\x44\xB0\xCA\xA7\xF0\xC0\xBB", "\xA8\xF3\xA7\x55\xA7\xF0\xC0\xBB",
                                   "\xB0\xB1\xA4\xEE\xA7\xF0\xC0\xBB", "\xBB\xB7\xB6\x5A\xB8\xF2\xC0\x48",
                                   "\xB5\xB4\xA9\xDB\xA7\xF0\xC0\xBB", "\xB3\x4E\xAA\x6B\xA7\xF0\xC0\xBB"};
// 自動補HP, 自動補MP, 自動補SP
constexpr const char* kFeedings[] = {"\xA6\xDB\xB0\xCA\xB8\xC9\x48\x50", "\xA6\xDB\xB0\xCA\xB8\xC9\x4D\x50",
                                     "\xA6\xDB\xB0\xCA\xB8\xC9\x53\x50"};

Tcs_Suite* OwnGeneral() {
  Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  return own && own->General && own->General->IsOwnGeneral() ? own->General : nullptr;
}

}  // namespace

Ti_GeneralForm::Ti_GeneralForm() {
  if (!g_GeneralWindowValues) g_GeneralWindowValues = &Values;
  SetWidth(kWidth);
  SetHeight(kHeight);
  Left = (800 - kWidth) / 2;
  Top = (600 - kHeight) / 2;
  backPic_ = Ui_FindPicId("domesticAffairsForm");
  auto label = [this](int x, int y, int tag, const char* text, auto onClick) {
    auto* l = new Tk_ClickLabel(this);
    l->SetBounds(x, y, 72, 16);
    l->SetCaption(text);
    l->SetTextColor(kLabelColour);
    l->Value = tag;
    l->OnClick = onClick;
    l->SetVisible(true);
    return l;
  };
  for (int i = 0; i < 6; ++i)
    orderLabels_[static_cast<std::size_t>(i)] =
        label(48, 162 + 24 * i, i + 1, kOrders[i], [this](int tag, int) { SetOrder(tag); });
  for (int i = 0; i < 3; ++i)
    feedingLabels_[static_cast<std::size_t>(i)] =
        label(128, 234 + 24 * i, i + 1, kFeedings[i], [this](int tag, int) { ToggleFeeding(tag); });
  treasureLabel_ = label(290, 330, 3, kTreasureTab, [this](int tag, int) { SelectTab(tag); });
}

void Ti_GeneralForm::Draw() {
  if (backPic_ != -1) Ui_DrawPic(backPic_, Left, Top, true, 31);
  ShowChoices();
}

void Ti_GeneralForm::ShowChoices() {
  for (std::size_t i = 0; i < orderLabels_.size(); ++i)
    orderLabels_[i]->SetTextColor(GeneralOrder == i + 1 ? kChosenColour : kLabelColour);
  for (std::size_t i = 0; i < feedingLabels_.size(); ++i)
    feedingLabels_[i]->SetTextColor(Values.Feeding[i] ? kChosenColour : kLabelColour);
}

Ti_GeneralForm::~Ti_GeneralForm() {
  if (g_GeneralWindowValues == &Values) g_GeneralWindowValues = nullptr;
}

void Ti_GeneralForm::LoadGeneral(const std::string& payload) {
  if (payload.empty()) {
    GeneralRecord.Clear();
    HasGeneralRecord = false;
    return;
  }
  if (payload.size() < TGeneralNpcRec::kSize)
    throw ReadError("general record of " + std::to_string(payload.size()) + " bytes");
  std::copy_n(payload.begin(), TGeneralNpcRec::kSize, reinterpret_cast<char*>(GeneralRecord.bytes.data()));
  HasGeneralRecord = true;
  const TGeneralNpcRec& r = GeneralRecord;
  const TGameCalendar& day = g_GameCalendar;
  // The recruitment day comes from the server: the difference is taken wide and kept in range.
  const std::int64_t left = 30 - ((std::int64_t{day.Year} * 360 + day.Month * 30 + day.Day) - r.I32(130));
  DaysLeft = static_cast<std::int32_t>(std::clamp<std::int64_t>(left, INT32_MIN, INT32_MAX));
  if (Tcs_Suite* g = OwnGeneral()) {
    const auto word = [](std::int64_t v) { return static_cast<std::uint16_t>(std::clamp<std::int64_t>(v, 0, 0xFFFF)); };
    Values.Hp = word(r.I32(19));
    Values.MaxHp = word(r.I32(149));
    Values.Mp = r.U16(31);
    Values.MaxMp = r.U16(153);
    Values.Sp = r.U8(100);
    Values.MaxSp = r.U8(148);
    g->SetVitals(r.I32(19), r.I32(149), Values.Mp, Values.MaxMp, r.U8(100), r.U8(148));
    std::array<std::uint16_t, 5> talents{};
    for (std::size_t i = 0; i < talents.size(); ++i) talents[i] = r.U16(138 + 2 * i);
    g->ApplyTalents(talents);
  }
  if (GeneralOrder == 0) GeneralOrder = 3;
}

void Ti_GeneralForm::Open() {
  SetVisible(true);
  if (Visible && g_MsgSender) g_MsgSender->SendGeneralCmd(3);
}

void Ti_GeneralForm::ResetSettings() {
  GeneralOrder = 0;
  Values.Feeding = {};
}

void Ti_GeneralForm::SetOrder(int tag) {
  if (tag < 1 || tag > 6) return;
  // The move and spell orders need a move or spell chosen for the general.
  if ((tag == 5 && Values.ChosenMove == 0) || (tag == 6 && Values.ChosenSpell == 0)) return;
  GeneralOrder = static_cast<std::uint8_t>(tag);
  if (Tcs_Suite* g = OwnGeneral()) g->SetMode(tag);
}

void Ti_GeneralForm::SelectTab(int tag) {
  if (tag != 3) return;
  Close();
  if (g_GemGeneralForm && g_Role) g_GemGeneralForm->OpenForPlayer(1, static_cast<std::int32_t>(g_Role->CharNo));
}

void Ti_GeneralForm::ToggleFeeding(int tag) {
  if (tag < 1 || tag > 3) return;
  std::uint8_t& flag = Values.Feeding[static_cast<std::size_t>(tag - 1)];
  flag = flag ? 0 : 1;
  if (!flag) {
    PromptLine_Show(kSettingOff);
    return;
  }
  PromptLine_Show(kSettingDone);
  if (Tcs_Suite* g = OwnGeneral()) g->AutoFeed(tag - 1);
}

}  // namespace qel
