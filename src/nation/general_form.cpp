/*
 * Runs the window of a general in two modes: the player's own general, with orders, feeding and
 * talents, and a read-only sheet for a general of the NPC table. LoadGeneral turns a server record
 * into the shared Values, the days left and the talent lines; ShowInfo copies a table record
 * instead. While the window is visible, Update sets the visibility and colours of the controls,
 * paints the window, then updates its children, in that order. A tab opens one of three lists, and
 * a click in a list goes to SetOrder, ToggleFeeding or UseTalent, which reach the general in the
 * world through OwnGeneral.
 */
#include "nation/general_form.h"

#include <algorithm>
#include <cstdint>

#include "charset/cv_code.h"
#include "common/errors.h"
#include "gamebase/game_calendar.h"
#include "gamebase/text_tables.h"
#include "items/general_gem_form.h"
#include "nation/award_forms.h"
#include "nation/list_board_form.h"
#include "net/msg_sender.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/pic_variants.h"
#include "ui/prompt_line.h"
#include "ui/ui_draw.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/npc_readers.h"
#include "world/role.h"
#include "world/spell_table.h"

namespace qel {

namespace {

// The texts are Big5 bytes, two to a Chinese character, written as escapes so that the encoding of
// the source file cannot change them. A changed caption has to be given in the same form.
constexpr const char* kSettingDone = "\xB3\x5D\xA9\x77\xA6\xA8\xA5\x5C";  // 設定成功
constexpr const char* kSettingOff = "\xA4\x77\xA8\xFA\xAE\xF8";          // 已取消
constexpr const char* kDaysLeft = "\xB3\xD1\xBE\x6C\xA4\xD1\xBC\xC6\x3A";  // 剩餘天數:
constexpr const char* kDay = "\xA4\xD1";                                      // 天
constexpr const char* kInfoTitle = "\xAA\x5A\xB1\x4E\xB8\xEA\xB0\x54";  // 武將資訊
constexpr int kOwnWidth = 400, kOwnHeight = 368, kInfoWidth = 484, kInfoHeight = 330;
// The details keep one layout for both modes; in the info mode the whole of it moves by this
// offset to fit the other background.
constexpr int kInfoDx = 41, kInfoDy = 15;
constexpr std::uint16_t kLabelColour = 0xFFFA, kHoverColour = 0xFC00, kChosenColour = 0xF800;
constexpr std::uint16_t kUnavailableColour = 0xA800, kPassiveColour = 0xAAA0, kNameColour = 0x0841;
// 主動攻擊, 協助攻擊, 停止攻擊, 遠距跟隨, 絕招攻擊, 術法攻擊
constexpr const char* kOrders[] = {"\xA5\x44\xB0\xCA\xA7\xF0\xC0\xBB", "\xA8\xF3\xA7\x55\xA7\xF0\xC0\xBB",
                                   "\xB0\xB1\xA4\xEE\xA7\xF0\xC0\xBB", "\xBB\xB7\xB6\x5A\xB8\xF2\xC0\x48",
                                   "\xB5\xB4\xA9\xDB\xA7\xF0\xC0\xBB", "\xB3\x4E\xAA\x6B\xA7\xF0\xC0\xBB"};
// 自動補HP, 自動補MP, 自動補SP
constexpr const char* kFeedings[] = {"\xA6\xDB\xB0\xCA\xB8\xC9\x48\x50", "\xA6\xDB\xB0\xCA\xB8\xC9\x4D\x50",
                                     "\xA6\xDB\xB0\xCA\xB8\xC9\x53\x50"};
// The order fixes the tab numbers: entry j becomes tag j + 1 in SelectTab, so 1 is orders, 2
// feeding, 3 the gem window and 4 talents.
constexpr const char* kTabPictures[] = {"GeneralBattle", "GeneralItem", "GeneralTreasure", "GeneralTech"};

// Troop kinds 1..5 and 10..14.
constexpr const char* kTroops[] = {
    "\xC3\x4D\xA7\x4C",  // 騎兵
    "\xA8\x42\xA7\x4C",  // 步兵
    "\xA4\x7D\xA7\x4C",  // 弓兵
    "\xBA\x6A\xA7\x4C",  // 槍兵
    "\xA4\x75\xA7\x4C",  // 工兵
    "\xBD\xFD\xAD\xAB\xB6\xA4",  // 輜重隊
    "\xAD\xAB\xC3\x4D\xA7\x4C",  // 重騎兵
    "\xAD\xAB\xA8\x42\xA7\x4C",  // 重步兵
    "\xAD\xAB\xA4\x7D\xA7\x4C",  // 重弓兵
    "\xAD\xAB\xBA\x6A\xA7\x4C",  // 重槍兵
};
// General types 1..6.
constexpr const char* kTypes[] = {
    "\xA5\xAD\xB1\x65\xAB\xAC",  // 平庸型
    "\xAA\x5A\xA4\x4F\xAB\xAC",  // 武力型
    "\xBF\xD1\xB2\xA4\xAB\xAC",  // 謀略型
    "\xAC\x46\xAA\x76\xAB\xAC",  // 政治型
    "\xA5\xAD\xA7\xA1\xAB\xAC",  // 平均型
    "\xAD\x78\xAE\x76\xAB\xAC",  // 軍師型
};
// Bents 1..6.
constexpr const char* kBents[] = {
    "\xC5\x51\xC5\x76",  // 霸權
    "\xB8\x71\xB2\x7A",  // 義理
    "\xC5\x76\xBF\xD1",  // 權謀
    "\xAA\x76\xB0\xEA",  // 治國
    "\xC1\xF4\xB9\x50",  // 隱遁
    "\xA5\x58\xA5\x4B",  // 出仕
};
// Proficiency kinds 1..18.
constexpr const char* kProficiencies[] = {
    "\xC4\xB5\xA7\xD9",  // 警戒
    "\xAA\x76\xA6\x77",  // 治安
    "\xBA\xCA\xB7\xFE",  // 監督
    "\xB0\xD3\xB1\xA1",  // 商情
    "\xB6\x7D\xBE\xC1",  // 開墾
    "\xB0\xD3\xB7\x7E",  // 商業
    "\xAF\x62\xAA\xAA",  // 畜牧
    "\xC4\x71\xB2\xA3",  // 礦產
    "\xA8\xBE\xBF\x6D",  // 防禦
    "\xC5\xB1\xB3\x79",  // 鑄造
    "\xB0\x56\xBD\x6D",  // 訓練
    "\xB1\xA1\xB3\xF8",  // 情報
    "\xBC\x78\xA7\x4C",  // 徵兵
    "\xAD\x78\xB0\xA8",  // 軍馬
    "\xA7\x4C\xBE\xB9",  // 兵器
    "\xAD\x78\xC2\xB3",  // 軍糧
    "\xC3\xC4\xAB\x7E",  // 藥品
    "\xA8\xBE\xA8\x61",  // 防災
};

// Talent texts.
constexpr const char* kNoWaterTalent = "\xA4\xA3\xA6\xA9\xB6\xBC\xA4\xF4\xAB\xD7";  // 不扣飲水度
constexpr const char* kSightWeak = "\xBC\x57\xA5\x5B\xAF\xE0\xA8\xA3\xAB\xD7\xAE\x7A";  // 增加能見度弱
constexpr const char* kSightMid = "\xBC\x57\xA5\x5B\xAF\xE0\xA8\xA3\xAB\xD7\xA4\xA4";  // 增加能見度中
constexpr const char* kSightStrong = "\xBC\x57\xA5\x5B\xAF\xE0\xA8\xA3\xAB\xD7\xB1\x6A";  // 增加能見度強
constexpr const char* kMazeRing = "\xB0\x67\xAE\x63\xA7\xD9\xAB\xFC\xAE\xC4\xAA\x47";  // 迷宮戒指效果
constexpr const char* kHomeScroll = "\xA6\x5E\xAB\xB0\xA8\xF7\xB6\x62\xAE\xC4\xAA\x47";  // 回城卷軸效果
constexpr const char* kEarthScroll = "\xB9\x50\xA6\x61\xA8\xF7\xB6\x62\xAE\xC4\xAA\x47";  // 遁地卷軸效果
constexpr const char* kSwiftCharm = "\xAF\xAB\xA6\xE6\xB2\xC5\xAE\xC4\xAA\x47";  // 神行符效果
constexpr const char* kWonderRing = "\xAF\xAB\xA9\x5F\xA7\xD9\xAB\xFC\xAE\xC4\xAA\x47";  // 神奇戒指效果
constexpr const char* kHpRegain = "\xA8\x43\xA8\xE2\xA8\xE8\xA6\xDB\xB0\xCA\xAB\xEC\xB4\x5F\x48\x50";  // 每兩刻自動恢復HP
constexpr const char* kMpRegain = "\xA8\x43\xA8\xE2\xA8\xE8\xA6\xDB\xB0\xCA\xAB\xEC\xB4\x5F\x4D\x50";  // 每兩刻自動恢復MP
constexpr const char* kSpRegain = "\xA8\x43\xA8\xE2\xA8\xE8\xA6\xDB\xB0\xCA\xAB\xEC\xB4\x5F\x53\x50";  // 每兩刻自動恢復SP
constexpr const char* kCritical = "\xB4\xA3\xAA\x40\xB7\x7C\xA4\xDF\xA4\x40\xC0\xBB\xBE\xF7\xB2\x76";  // 提昇會心一擊機率
constexpr const char* kProtection = "\xAB\x4F\xC5\x40\xA5\x4F\xAE\xC4\xAA\x47";  // 保護令效果
constexpr const char* kHorseIntimacy = "\xB0\xA8\xAA\xBA\xBF\xCB\xB1\x4B\xAB\xD7\xBC\x57\xA5\x5B";  // 馬的親密度增加
// The digit is an escape too. A hex escape takes in every hex digit that follows it, so a plain 3
// after \x57 would be read as part of that escape.
constexpr const char* kLetters3 = "\xA8\xCF\xA5\xCE\xB1\xA1\xC0\x57\x33\xA6\xB8\x2F\xA4\xD1";  // 使用情頻3次/天
constexpr const char* kLetters4 = "\xA8\xCF\xA5\xCE\xB1\xA1\xC0\x57\x34\xA6\xB8\x2F\xA4\xD1";  // 使用情頻4次/天
constexpr const char* kLetters5 = "\xA8\xCF\xA5\xCE\xB1\xA1\xC0\x57\x35\xA6\xB8\x2F\xA4\xD1";  // 使用情頻5次/天
constexpr const char* kMapCity = "\xA6\x61\xB9\xCF\xB6\x7D\xB1\xD2\x20\x7E\x20\xAB\xB0\xA6\xC0\xA6\x61\xB9\xCF";  // 地圖開啟 ~ 城池地圖
constexpr const char* kMapMaze = "\xA6\x61\xB9\xCF\xB6\x7D\xB1\xD2\x20\x7E\x20\xB0\x67\xAE\x63\xA6\x61\xB9\xCF";  // 地圖開啟 ~ 迷宮地圖
constexpr const char* kMapAll = "\xA6\x61\xB9\xCF\xB6\x7D\xB1\xD2\x20\x7E\x20\xA5\xFE\xA6\x61\xB9\xCF";  // 地圖開啟 ~ 全地圖
constexpr const char* kAgility = "\xBC\xC8\xAE\xC9\xBC\x57\xA5\x5B\xAA\xB1\xAE\x61\xB1\xD3\xB1\xB6";  // 暫時增加玩家敏捷
constexpr const char* kSpirit = "\xBC\xC8\xAE\xC9\xBC\x57\xA5\x5B\xAA\xB1\xAE\x61\xC6\x46\xA4\x4F";  // 暫時增加玩家靈力
constexpr const char* kWisdom = "\xBC\xC8\xAE\xC9\xBC\x57\xA5\x5B\xAA\xB1\xAE\x61\xB4\xBC\xA4\x4F";  // 暫時增加玩家智力
constexpr const char* kMight = "\xBC\xC8\xAE\xC9\xBC\x57\xA5\x5B\xAA\xB1\xAE\x61\xAA\x5A\xA4\x4F";  // 暫時增加玩家武力
constexpr const char* kDeathHalf = "\xA6\xBA\xA4\x60\xA6\xA9\x31\x2F\x32\xAA\xBA\xB8\x67\xC5\xE7\xAD\xC8";  // 死亡扣1/2的經驗值
constexpr const char* kDeathNoDrop = "\xA6\xBA\xA4\x60\xA4\xA3\xB1\xBC\xAA\xAB\xAB\x7E";  // 死亡不掉物品
constexpr const char* kDeathQuarter = "\xA6\xBA\xA4\x60\xA6\xA9\x31\x2F\x34\xAA\xBA\xB8\x67\xC5\xE7\xAD\xC8";  // 死亡扣1/4的經驗值
constexpr const char* kDeathFewerDrops = "\xB4\xEE\xA7\x43\xAA\xB1\xAE\x61\xA6\xBA\xA4\x60\xB1\xBC\xAA\xAB\xAB\x7E\xAA\xBA\xBE\xF7\xB2\x76";  // 減低玩家死亡掉物品的機率

// Null when the manager, the own man or his general is missing, or when that general is not the
// player's own. Callers look it up afresh for each action and test it, since the general can be
// absent while the window still holds a record.
Tcs_Suite* OwnGeneral() {
  Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  return own && own->General && own->General->IsOwnGeneral() ? own->General : nullptr;
}

std::string Percent(const char* text, int percent) { return std::string(text) + std::to_string(percent) + "%"; }

// The picture of a name, or its simplified-Chinese form on such a system when that exists.
int PicOf(const char* name) {
  if (Locale_IsSimplifiedChinese()) return Ui_FindFirstPicId({std::string("G_") + name, name});
  return Ui_FindPicId(name);
}

void GeneralText(int x, int y, const std::string& text, std::uint16_t colour) {
  Ui_TextArgs a;
  a.x = x;
  a.y = y;
  a.keyed = true;
  a.maxWidth = kOwnWidth;  // one line: every text of the window fits its place
  a.textColor = colour;
  Ui_TextOut(0, a, text);
}

// Left and top edges count as inside, right and bottom do not, so two boxes that touch never both
// claim a point. A 16 pixel high label at y 100 covers 100 to 115.
bool Inside(int mx, int my, int x, int y, int w, int h) { return mx >= x && mx < x + w && my >= y && my < y + h; }

}  // namespace

// An empty result means the code has no text, as with 0. LoadGeneral skips such talents, so a new
// code stays out of the list until it has a caption here.
std::string GeneralTalent_Caption(int code) {
  switch (code) {
    case 3: return kNoWaterTalent;
    case 4: return kSightWeak;
    case 5: return kSightMid;
    case 8: return kSightStrong;
    case 6: return kMazeRing;
    case 7: return kHomeScroll;
    case 13: return kEarthScroll;
    case 20: return kSwiftCharm;
    case 25: return kWonderRing;
    case 9: return Percent(kHpRegain, 20);
    case 11: return Percent(kHpRegain, 30);
    case 15: return Percent(kHpRegain, 40);
    case 17: return Percent(kHpRegain, 50);
    case 10: return Percent(kMpRegain, 20);
    case 12: return Percent(kMpRegain, 30);
    case 16: return Percent(kMpRegain, 40);
    case 19: return Percent(kMpRegain, 50);
    case 14: return Percent(kSpRegain, 20);
    case 18: return Percent(kSpRegain, 30);
    case 21: return Percent(kSpRegain, 40);
    case 24: return Percent(kSpRegain, 50);
    case 22: return kCritical;
    case 23: return kProtection;
    case 26: return kHorseIntimacy;
    case 27: return kLetters3;
    case 28: return kLetters4;
    case 29: return kLetters5;
    case 30: return kMapCity;
    case 39: return kMapMaze;
    case 46: return kMapAll;
    case 40: return kDeathHalf;
    case 45: return kDeathNoDrop;
    case 47: return kDeathQuarter;
    case 48: return kDeathFewerDrops;
    default: break;
  }
  // 31..34 by one, 35..38 by two, 41..44 by three: agility, spirit, wisdom, might.
  static constexpr const char* kRaised[] = {kAgility, kSpirit, kWisdom, kMight};
  // The remainder picks the attribute and the range picks the step: code 36 gives (36 - 31) % 4 =
  // 1, spirit, with " 2", while 33 gives wisdom with " 1".
  if (code >= 31 && code <= 38) return std::string(kRaised[(code - 31) % 4]) + (code <= 34 ? " 1" : " 2");
  // Codes 39 and 40 have texts of their own in the switch, which is why the third step starts
  // again at 41: code 43 is entry 2, wisdom, with " 3".
  if (code >= 41 && code <= 44) return std::string(kRaised[code - 41]) + " 3";
  return {};
}

// Decides which talent lines can be clicked. LoadGeneral lists these first with their code and
// marks the others as passive, so a code left out here can be read in the list but not run.
bool GeneralTalent_Usable(int code) {
  switch (code) {
    case 6: case 7: case 13: case 20: case 25: case 27: case 28: case 29: case 30: case 39: case 46: return true;
    default: return false;
  }
}

// Kinds below 1 give no text, and kinds past the table give its last entry: 25 becomes min(25, 18)
// - 1 = 17. The index therefore stays inside the table for any value a record holds.
std::string GeneralProficiency_Caption(int kind) {
  if (kind < 1) return {};
  return kProficiencies[std::min(kind, static_cast<int>(std::size(kProficiencies))) - 1];
}

Ti_GeneralForm::Ti_GeneralForm() {
  // The first window made lends its Values to the rest of the program. A second one leaves the
  // pointer alone, and the destructor clears it only when it points to its own Values.
  if (!g_GeneralWindowValues) g_GeneralWindowValues = &Values;
  ownBackPic_ = Ui_FindPicId("domesticAffairsForm");
  infoBackPic_ = Ui_FindPicId("Pub");
  valuesPic_ = Ui_FindPicId("GeneralForm01");
  // -1 stands for no overlay; Draw tests for it before painting the second layer.
  overValuesPic_ = Locale_IsSimplifiedChinese() ? Ui_FindPicId("G_GeneralForm01") : -1;
  boxPic_ = Ui_FindPicId("GeneralForm05");
  facePic_ = Ui_FindPicId("talkha3");
  stratagemsPic_ = PicOf("GeneralForm03");
  skillsPic_ = PicOf("GeneralForm04");
  talentPic_ = PicOf("GeneralTalent");
  commandPic_ = Ui_FindPicId("GeneralCmd");
  talentBoardPic_ = Ui_FindPicId("GeneralTag");
  proficiencyPic_ = Ui_FindPicId("prof_Col_Label");

  CloseButton = Ui_NewPicButton<Twb_DoCloseButton>(this, kOwnWidth - 25, 20, 16, 16, "tsb3");
  CloseButton->OnClick = [this] { Close(); };
  BackButton = Ui_NewPicButton(this, 416, 280, 30, 19, "BtnArrowLeft");
  BackButton->OnClick = [this] { Close(); };
  for (int j = 0; j < kTabs; ++j) {
    // Made without a picture name because the picture is set on the next line, where PicOf can
    // choose the simplified form.
    Twb_Button* tab = Ui_NewPicButton(this, 40 + 80 * j, 299, 80, 30, "");
    tab->SetPictureId(PicOf(kTabPictures[j]));
    tab->OnClick = [this, j] { SelectTab(j + 1); };
    TabButtons[static_cast<std::size_t>(j)] = tab;
  }
  // Builds one line of a list, hidden until ShowChoices finds its list open. Tags count from 1,
  // and the handlers subtract 1 again where they index an array.
  auto label = [this](int x, int y, int w, int tag, const char* text, auto onClick) {
    auto* l = new Tk_ClickLabel(this);
    l->SetBounds(x, y, w, 16);
    l->SetCaption(text);
    l->SetTextColor(kLabelColour);
    l->SetBackColor(0);  // the text alone over its plate
    l->Value = tag;
    l->OnClick = onClick;
    l->SetVisible(false);
    return l;
  };
  // Rows are 24 pixels apart, and each label sits 8 right and 6 below the plate that Draw paints
  // for it at (40, 156 + 24 * i). Moving one means moving the other; the feeding list keeps the
  // same inset.
  for (int i = 0; i < 6; ++i)
    OrderLabels[static_cast<std::size_t>(i)] =
        label(48, 162 + 24 * i, 72, i + 1, kOrders[i], [this](int tag, int) { SetOrder(tag); });
  for (int i = 0; i < 3; ++i)
    FeedingLabels[static_cast<std::size_t>(i)] =
        label(128, 234 + 24 * i, 72, i + 1, kFeedings[i], [this](int tag, int) { ToggleFeeding(tag); });
  // The captions stay empty until LoadGeneral fills them. The five rows end at 335 + 96 + 16 =
  // 447, so this list hangs below the own window's height of 368.
  for (int i = 0; i < 5; ++i)
    TalentLabels[static_cast<std::size_t>(i)] = label(50, 335 + 24 * i, 160, i + 1, "", [this](int tag, int) { UseTalent(tag); });
  // Has to follow the creation of CloseButton, which SetMode moves.
  SetMode(kOwnMode);
}

Ti_GeneralForm::~Ti_GeneralForm() {
  // Without the test, destroying a window that never lent its Values would cut off the one that
  // did.
  if (g_GeneralWindowValues == &Values) g_GeneralWindowValues = nullptr;
}

// Any value other than kInfoMode means the own mode. The shown record is cleared, so a caller must
// fill it afterwards, and the window returns to the centre of the 800 by 600 screen: the own one
// to (200, 116), the info one to (158, 135).
void Ti_GeneralForm::SetMode(int mode) {
  GeneralMode = mode == kInfoMode ? kInfoMode : kOwnMode;
  const bool own = GeneralMode == kOwnMode;
  SetWidth(own ? kOwnWidth : kInfoWidth);
  SetHeight(own ? kOwnHeight : kInfoHeight);
  CloseButton->SetLeft(own ? Width - 25 : Width - 50);
  CloseButton->SetTop(own ? 20 : 24);
  ShownGeneral.Clear();
  Left = (800 - Width) / 2;
  Top = (600 - Height) / 2;
}

// Paints from back to front: background, value plates, boxes, texts, and the plates of an open
// list last so that they cover the details. The list labels are children and have their turn after
// this.
void Ti_GeneralForm::Draw() {
  const bool own = GeneralMode == kOwnMode;
  const int x = Left, y = Top;
  const int dx = own ? 0 : kInfoDx, dy = own ? 0 : kInfoDy;
  Ui_DrawPic(own ? ownBackPic_ : infoBackPic_, x, y, true, 31);
  Ui_DrawPic(valuesPic_, x + dx + 147, y + dy + 38, true, 31);
  // Repeats the left 71 columns of the same picture 18 pixels further left, which widens the plate
  // to make room for the captions' column.
  Ui_DrawPicRect(valuesPic_, x + dx + 129, y + dy + 38, Twb_Rect{0, 0, 71, 144}, true, 31);
  // On a simplified-Chinese system the overlay covers both copies of the values picture.
  if (overValuesPic_ >= 0) {
    Ui_DrawPic(overValuesPic_, x + dx + 147, y + dy + 38, true, 31);
    Ui_DrawPicRect(overValuesPic_, x + dx + 129, y + dy + 38, Twb_Rect{0, 0, 71, 144}, true, 31);
  }
  Ui_DrawPic(boxPic_, x + dx + 42, y + dy + 192, true, 31);
  Ui_DrawPic(boxPic_, x + dx + 214, y + dy + 192, true, 31);
  Ui_DrawPic(facePic_, x + dx + 32, y + dy + 49, true, 31);
  if (own) GeneralText(x + 26, y + 175, kDaysLeft + std::to_string(DaysLeft) + kDay, kChosenColour);
  Ui_DrawPic(stratagemsPic_, x + dx + 46, y + dy + 196, true, 31);
  Ui_DrawPic(skillsPic_, x + dx + 218, y + dy + 196, true, 31);
  Ui_DrawPic(talentPic_, x + dx + 264, y + dy + 162, true, 31);
  DrawDetails(x, y, dx, dy);
  if (own) {
    if (g_MenuHandler) DrawBarHints(x, y, g_MenuHandler->MouseX, g_MenuHandler->MouseY);
  } else {
    GeneralText(x + Width / 2 - 32, y + 22, kInfoTitle, 0xFFFF);
  }
  // An id of 0 marks an empty record, which has no face to draw. The picture number is the 16-bit
  // value at offset 17.
  if (Shown().Id() != 0) DrawSurfacePicture(x + dx + 44, y + dy + 57, Shown().U16(17));
  if (own && OrderListOpen)
    for (int i = 0; i < 6; ++i) Ui_DrawPic(commandPic_, x + 40, y + 156 + 24 * i, true, 31);
  if (own && FeedingListOpen)
    for (int i = 0; i < 3; ++i) Ui_DrawPic(commandPic_, x + 120, y + 228 + 24 * i, true, 31);
  if (own && TalentListOpen) {
    // Two cuts of the board overlap to make it shorter: the first covers 329 to 429, the second
    // starts at 379 and ends at 379 + 88 = 467. That gives 138 rows instead of 178, enough for the
    // last label, which ends at 447.
    Ui_DrawPicRect(talentBoardPic_, x + 40, y + 329, Twb_Rect{0, 0, 320, 100}, true, 31);
    Ui_DrawPicRect(talentBoardPic_, x + 40, y + 379, Twb_Rect{0, 90, 320, 178}, true, 31);
  }
}

// Reads the record by byte offset, so the numbers here must follow the record's layout. An empty
// record draws nothing, and the window then shows just its plates.
void Ti_GeneralForm::DrawDetails(int x, int y, int dx, int dy) {
  const TGeneralNpcRec& r = Shown();
  if (r.Id() == 0) return;
  const bool own = GeneralMode == kOwnMode;
  const std::string name = r.Name();
  // Centres the name on x + 80 by taking 4 pixels off for each byte. A name of three Chinese
  // characters has 6 bytes and starts at 80 - 24 = 56.
  GeneralText(x + 80 - 4 * static_cast<int>(name.size()) + dx, y + 148 + dy, name, kNameColour);
  // Table numbers count from 1. A 0 or a number past the end gives an empty text instead of a read
  // outside the table.
  const auto pick = [](const char* const* table, std::size_t count, int v) -> std::string {
    return v >= 1 && static_cast<std::size_t>(v) <= count ? table[v - 1] : std::string();
  };
  // The kinds have a gap, so the two ranges use different offsets into one table: 3 reads entry 2,
  // and 12 reads entry 12 - 5 = 7, the heavy infantry. A kind outside both ranges shows nothing.
  const int troop = r.U8(113);
  const std::string troopName = troop >= 1 && troop <= 5     ? kTroops[troop - 1]
                                : troop >= 10 && troop <= 14 ? kTroops[troop - 5]
                                                             : std::string();
  // The left column. In the own mode HP, MP and SP are the current values; in the info mode they
  // are the maxima of the record, the same offsets LoadGeneral reads for MaxHp, MaxMp and MaxSp.
  const std::string first[7] = {
      std::to_string(r.U8(101)),
      std::to_string(own ? Values.Hp : static_cast<std::int64_t>(r.I32(149))),
      std::to_string(own ? Values.Mp : r.U16(153)),
      std::to_string(own ? Values.Sp : r.U8(148)),
      troopName,
      pick(kTypes, std::size(kTypes), r.U8(114)),
      ImperialTitle_Name(r.U8(102))};
  // The first three are averages of two bytes with the half dropped: 70 and 75 give 145 / 2 = 72.
  // The bytes are added as int, so the sum cannot overflow.
  const std::string second[7] = {std::to_string((r.U8(104) + r.U8(108)) / 2),
                                 std::to_string((r.U8(109) + r.U8(105)) / 2),
                                 std::to_string((r.U8(106) + r.U8(107)) / 2),
                                 std::to_string(r.U16(65)),
                                 pick(kBents, std::size(kBents), r.U8(115)),
                                 std::to_string(r.U16(111)),
                                 std::to_string(r.U8(128))};
  for (int line = 0; line < 7; ++line) {
    GeneralText(x + 182 + dx, y + dy + 42 + 20 * line, first[line], kLabelColour);
    GeneralText(x + 315 + dx, y + dy + 42 + 20 * line, second[line], kLabelColour);
  }
  // One bit for each tactic, its position being the index into WarTacticNamesAll. It is kept
  // unsigned so that the top bit shifts down as a plain bit; the word has room for 32 tactics.
  const std::uint32_t known = static_cast<std::uint32_t>(r.I32(116));
  int shown = 0;
  // Stops after nine names, the size of the 3 by 3 grid. The place comes from the count shown, not
  // from the bit, so unknown tactics leave no gaps: the fourth name goes to column 0 of the second
  // row.
  for (std::size_t bit = 0; bit < WarTacticNamesAll.size() && shown < 9; ++bit) {
    if (!(known >> bit & 1)) continue;
    GeneralText(x + dx + 52 + 45 * (shown % 3), y + dy + 220 + 19 * (shown / 3),
                std::string(WarTacticNamesAll[bit]), kLabelColour);
    ++shown;
  }
  // k counts the entries drawn, so empty slots leave no holes in the grid. The frame lives outside
  // the loop: a level other than 1 to 4 keeps the frame of the entry before it.
  int frame = 1, k = 0;
  for (int slot = 0; slot < 9; ++slot) {
    // Nine pairs of bytes from offset 67, kind then level; the last pair is at 83 and 84, just
    // before the move at 85.
    const int kind = r.U8(67 + 2 * static_cast<std::size_t>(slot));
    if (kind == 0) continue;
    switch (r.U8(68 + 2 * static_cast<std::size_t>(slot))) {
      case 1: frame = 2; break;
      case 2: frame = 0; break;
      case 3: frame = 1; break;
      case 4: frame = 3; break;
      default: break;
    }
    const int px = x + dx + 219 + 45 * (k % 3), py = y + dy + 220 + 18 * (k / 3);
    // The label frames lie side by side, 43 pixels wide: frame 2 is cut from 86 to 129.
    Ui_DrawPicRect(proficiencyPic_, px, py, Twb_Rect{43 * frame, 0, 43 * frame + 43, 16}, true, 31);
    GeneralText(px + 6, py, GeneralProficiency_Caption(kind), kLabelColour);
    ++k;
  }
}

// Shows current and maximum value while the mouse is over HP, MP or SP. It reads Values, which
// describe the own general, so Draw calls it in the own mode alone.
void Ti_GeneralForm::DrawBarHints(int x, int y, int mouseX, int mouseY) {
  if (mouseX < x + 182 || mouseX > x + 250) return;
  struct Bar {
    int top;
    std::uint16_t value, maximum, back;
  };
  const Bar bars[3] = {{62, Values.Hp, Values.MaxHp, 0xA800}, {82, Values.Mp, Values.MaxMp, 0x0015},
                       {102, Values.Sp, Values.MaxSp, 0x0540}};
  for (int i = 0; i < 3; ++i) {
    const Bar& b = bars[i];
    // Both edges count, so HP covers 62 to 80 and MP 82 to 100; the free row between them means
    // that one hint at most appears. It is placed 18 pixels above its bar's top.
    if (mouseY < y + b.top || mouseY > y + b.top + 18) continue;
    Ui_TextArgs a;
    a.x = mouseX;
    a.y = y + 44 + 20 * i;
    a.keyed = false;
    a.maxWidth = kOwnWidth;
    a.backColor = b.back;
    a.textColor = kLabelColour;
    Ui_TextOut(0, a, std::to_string(b.value) + "/" + std::to_string(b.maximum));
  }
}

// Brings the controls in line with the mode, the open list and the mouse. It has to run before the
// children are updated, or they would work with the state of the previous pass.
void Ti_GeneralForm::ShowChoices(int mouseX, int mouseY) {
  const bool own = GeneralMode == kOwnMode;
  CloseButton->SetVisible(true);
  BackButton->SetVisible(!own);
  for (Twb_Button* tab : TabButtons) tab->SetVisible(own);
  const auto hovered = [&](const Tk_ClickLabel* l) {
    const Twb_Point p = l->ScreenPos();
    return Inside(mouseX, mouseY, p.x, p.y, l->Width, l->Height);
  };
  const bool loaded = HasGeneralRecord && GeneralRecord.Id() != 0;
  for (std::size_t i = 0; i < OrderLabels.size(); ++i) {
    Tk_ClickLabel* l = OrderLabels[i];
    l->SetVisible(own && OrderListOpen);
    // Entries 4 and 5 are orders 5 and 6, which need a known move or spell; without a record both
    // are unavailable. This is the same rule SetOrder enforces, so change the two together.
    const bool unavailable = (i == 4 && (!loaded || GeneralRecord.I32(85) == 0)) ||
                             (i == 5 && (!loaded || GeneralRecord.I32(90) == 0));
    // The first match wins: an unavailable order keeps its colour even when it is the chosen one,
    // and the chosen order does not react to the mouse.
    l->SetTextColor(unavailable                  ? kUnavailableColour
                    : GeneralOrder == i + 1      ? kChosenColour
                    : hovered(l)                 ? kHoverColour
                                                 : kLabelColour);
  }
  for (std::size_t i = 0; i < FeedingLabels.size(); ++i) {
    Tk_ClickLabel* l = FeedingLabels[i];
    l->SetVisible(own && FeedingListOpen);
    l->SetTextColor(Values.Feeding[i] ? kChosenColour : hovered(l) ? kHoverColour : kLabelColour);
  }
  for (std::size_t i = 0; i < TalentLabels.size(); ++i) {
    Tk_ClickLabel* l = TalentLabels[i];
    l->SetVisible(own && TalentListOpen);
    const std::uint16_t code = TalentCodes[i];
    // Code 0 is a line without a talent. A passive talent keeps its own colour under the mouse,
    // which shows that it cannot be clicked.
    l->SetTextColor(code == 0 ? 0 : code == kPassiveTalent ? kPassiveColour : hovered(l) ? kHoverColour : kLabelColour);
  }
}

void Ti_GeneralForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) {
    // Hiding the window by any route closes the lists here, so it opens again without one.
    OrderListOpen = FeedingListOpen = TalentListOpen = false;
    return;
  }
  // The info window cannot be dragged. The limits keep the whole window on the screen: Left from 0
  // to 400 and Top from 0 to 232.
  if (Dragging && GeneralMode == kOwnMode) {
    OrderListOpen = false;
    FollowMouse(handler);
    Left = std::clamp(Left, 0, 800 - Width);
    Top = std::clamp(Top, 0, 600 - Height);
  }
  ShowChoices(handler.MouseX, handler.MouseY);
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

// An empty payload means there is no general: the record and the chosen move and spell go, while
// the order, the feeding flags and the talent lines stay until ResetSettings.
void Ti_GeneralForm::LoadGeneral(const std::string& payload) {
  if (payload.empty()) {
    GeneralRecord.Clear();
    HasGeneralRecord = false;
    Values.ChosenMove = Values.ChosenSpell = 0;
    return;
  }
  // Tested before anything is written, so a short payload throws with the old record still whole.
  // Bytes beyond the record size are ignored.
  if (payload.size() < TGeneralNpcRec::kSize)
    throw ReadError("general record of " + std::to_string(payload.size()) + " bytes");
  std::copy_n(payload.begin(), TGeneralNpcRec::kSize, reinterpret_cast<char*>(GeneralRecord.bytes.data()));
  HasGeneralRecord = true;
  const TGeneralNpcRec& r = GeneralRecord;
  // Dates are counted in years of 360 days and months of 30. Year 2, month 3, day 4 is 720 + 90 +
  // 4 = 814; a general recruited on day 800 has 30 - 14 = 16 days left. After day 30 the number
  // turns negative.
  const TGameCalendar& day = g_GameCalendar;
  // The recruitment day comes from the server: the difference is taken wide and kept in range.
  const std::int64_t left = 30 - ((std::int64_t{day.Year} * 360 + day.Month * 30 + day.Day) - r.I32(130));
  DaysLeft = static_cast<std::int32_t>(std::clamp<std::int64_t>(left, INT32_MIN, INT32_MAX));
  std::array<std::uint16_t, 5> talents{};
  // Five 16-bit codes at offsets 138 to 146, ending right before the SP maximum at 148.
  for (std::size_t i = 0; i < talents.size(); ++i) talents[i] = r.U16(138 + 2 * i);
  // HP has 32 bits in the record but 16 in Values. Limiting it shows 70000 as 65535, where a bare
  // cast would wrap to 4464, and turns a negative value into 0.
  const auto word = [](std::int64_t v) { return static_cast<std::uint16_t>(std::clamp<std::int64_t>(v, 0, 0xFFFF)); };
  Values.Hp = word(r.I32(19));
  Values.MaxHp = word(r.I32(149));
  Values.Mp = r.U16(31);
  Values.MaxMp = r.U16(153);
  Values.Sp = r.U8(100);
  Values.MaxSp = r.U8(148);
  // The move of order 5 and the spell of order 6 the general knows, as numbers of the own move and
  // spell tables; a number outside its table chooses none.
  const auto chosen = [](std::int32_t v, int tableSize) {
    return static_cast<std::uint8_t>(v >= 1 && v <= tableSize ? v : 0);
  };
  Values.ChosenMove = chosen(r.I32(85), kMoveTableSize);
  Values.ChosenSpell = chosen(r.I32(90), kSpellTableSize);
  if (Tcs_Suite* g = OwnGeneral()) {
    // The general in the world gets HP at its full width; the limited copies are for the window.
    g->SetVitals(r.I32(19), r.I32(149), Values.Mp, Values.MaxMp, r.U8(100), r.U8(148));
    g->ApplyTalents(talents);
  }
  // 0 means that no order has been given since ResetSettings. It becomes 3, stop attacking, while
  // an order the player has already chosen survives a new record.
  if (GeneralOrder == 0) GeneralOrder = 3;
  // The usable talents first, then the passive ones, in slot order.
  TalentCodes = {};
  std::size_t line = 0;
  for (const bool usable : {true, false})
    for (std::uint16_t code : talents) {
      if (line >= TalentLabels.size()) break;
      const std::string caption = GeneralTalent_Caption(code);
      if (caption.empty() || GeneralTalent_Usable(code) != usable) continue;
      // The marker replaces the real code of a passive talent, so UseTalent and ShowChoices can
      // tell it apart without asking GeneralTalent_Usable again.
      TalentCodes[line] = usable ? code : kPassiveTalent;
      TalentLabels[line]->SetCaption(caption);
      ++line;
    }
  // Blanks the lines left over, which would otherwise keep the captions of the previous record.
  for (; line < TalentLabels.size(); ++line) TalentLabels[line]->SetCaption("");
}

void Ti_GeneralForm::Open() {
  if (g_ListBoardForm && g_ListBoardForm->Visible) g_ListBoardForm->Close();
  if (g_MsgSender) g_MsgSender->SendGeneralCmd(3);
  // Switching only when needed keeps the place the player dragged the window to, since SetMode
  // centres it.
  if (GeneralMode != kOwnMode) SetMode(kOwnMode);
  SetVisible(true);
  if (Visible && g_MenuHandler) g_MenuHandler->SetFocus(this, true);
}

void Ti_GeneralForm::ShowInfo(std::int32_t id) {
  // Must come before the copy below, because SetMode clears the shown record. An id that is not
  // found leaves it cleared, and the sheet opens without details.
  SetMode(kInfoMode);
  const int index = GenNpc_FindById(id);
  GenNpcTable& table = GenNpc_Table();
  // Index 0 is treated as not found, so the first table entry is never shown.
  if (index > 0 && static_cast<std::size_t>(index) < table.records.size()) ShownGeneral = table.records[static_cast<std::size_t>(index)];
  SetVisible(true);
  if (Visible && g_MenuHandler) g_MenuHandler->SetFocus(this, true);
}

// Forgets the player's choices without telling the general in the world. The next record sets the
// order to 3 and fills the talent lines again; feeding stays off until it is switched on.
void Ti_GeneralForm::ResetSettings() {
  GeneralOrder = 0;
  Values.Feeding = {};
  TalentCodes = {};
  for (Tk_ClickLabel* l : TalentLabels) l->SetCaption("");
}

// The list closes even when the order is refused. The order is kept in the window first and passed
// on only if the own general is present.
void Ti_GeneralForm::SetOrder(int tag) {
  OrderListOpen = false;
  if (tag < 1 || tag > 6 || !HasGeneralRecord || GeneralRecord.Id() == 0) return;
  // The move and spell orders need the general to know a move or a spell.
  if ((tag == 5 && GeneralRecord.I32(85) == 0) || (tag == 6 && GeneralRecord.I32(90) == 0)) return;
  GeneralOrder = static_cast<std::uint8_t>(tag);
  if (Tcs_Suite* g = OwnGeneral()) g->SetMode(tag);
}

void Ti_GeneralForm::SelectTab(int tag) {
  // The old states are saved before all lists are closed, so at most one list is open afterwards
  // and a second click on the same tab closes its list.
  const bool orders = OrderListOpen, feeding = FeedingListOpen, talents = TalentListOpen;
  OrderListOpen = FeedingListOpen = TalentListOpen = false;
  switch (tag) {
    case 1: OrderListOpen = !orders; break;
    case 2: FeedingListOpen = !feeding; break;
    case 4: TalentListOpen = !talents; break;
    case 3:
      // The gem window replaces this one, so it closes even when the gem window or the role is
      // missing.
      Close();
      if (g_GemGeneralForm && g_Role) g_GemGeneralForm->OpenForPlayer(1, static_cast<std::int32_t>(g_Role->CharNo));
      break;
    default: break;
  }
}

// Flips one of the three flags. Switching on also calls AutoFeed at once with the index from 0, so
// tag 2, MP, passes 1; switching off just changes the flag and shows the prompt.
void Ti_GeneralForm::ToggleFeeding(int tag) {
  FeedingListOpen = false;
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

void Ti_GeneralForm::UseTalent(int tag) {
  TalentListOpen = false;
  if (tag < 1 || tag > static_cast<int>(TalentCodes.size())) return;
  const std::uint16_t code = TalentCodes[static_cast<std::size_t>(tag - 1)];
  // Empty and passive lines are still labels that can be clicked, so they are turned away here, as
  // is any talent while the own general is absent.
  if (code == 0 || code == kPassiveTalent || !OwnGeneral()) return;
  // A talent that does not run leaves the window open with just its list closed; one that runs
  // hides the window.
  if (!GeneralTalent_Run(code)) return;
  if (g_MenuHandler) g_MenuHandler->QueueHide(this);
  else SetVisible(false);
}

}  // namespace qel
