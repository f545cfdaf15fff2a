#include "nation/function_form.h"

#include <string_view>
#include <vector>

#include "charset/cv_code.h"
#include "common/secret.h"
#include "events/event_manager.h"
#include "gamebase/game_sets.h"
#include "gamebase/place_info.h"
#include "gameui/modal_menu_form.h"
#include "items/contribute_form.h"
#include "items/high_level_job.h"
#include "items/select_skill_form.h"
#include "maps/big_map.h"
#include "media/sound_form.h"
#include "nation/build_facility_form.h"
#include "nation/check_money_form.h"
#include "nation/country_form.h"
#include "nation/function_texts.h"
#include "nation/interior_form.h"
#include "trade/auction_form.h"
#include "trade/bank_main_form.h"
#include "nation/militia_camp_form.h"
#include "nation/militia_commands.h"
#include "nation/militia_depos_form.h"
#include "nation/militia_storage_form.h"
#include "nation/militia_storage_texts.h"
#include "nation/nation_tables.h"
#include "nation/weapon_form.h"
#include "net/msg_sender.h"
#include "render/role.h"
#include "trade/store_transfer_form.h"
#include "ui/button.h"
#include "ui/control_hooks.h"
#include "ui/ex_button.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"
#include "warprep/finish_deposite_form.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/own_work.h"
#include "world/role.h"

namespace qel {

namespace function_menu {

constexpr const char* kFunctionNoActionPoints =
    "\xA7" "A\xAA\xBA\xA6\xE6\xB0\xCA\xA4O\xA4\xA3\xA8\xAC";  // 你的行動力不足
constexpr const char* kNotEntitled = "\xA8\xAD\xA5\xF7\xA4\xA3\xA6X\xA1""A\xB5L\xAAk\xB0\xF5\xA6\xE6";  // 身份不合，無法執行
// 營地無法使用此項目
constexpr const char* kNotInCamp = "\xC0\xE7\xA6\x61\xB5\x4C\xAA\x6B\xA8\xCF\xA5\xCE\xA6\xB9\xB6\xB5\xA5\xD8";
// 需伐木50級和木匠1級
constexpr const char* kArrowSkills = "\xBB\xDD\xA5\xEF\xA4\xEC\x35\x30\xAF\xC5\xA9\x4D\xA4\xEC\xA6\x4B\x31\xAF\xC5";
constexpr const char* kMakingArrows = "\xBB\x73\xB3\x79\xBD\x62\xA4\xE4";  // 製造箭支
constexpr const char* kNoTool = "\xA8\xAD\xA4\x57\xA8\x53\xA6\xB3\xA4\x75\xA8\xE3";  // 身上沒有工具
constexpr const char* kShortcutAdded = "\xBCW\xA5[\xA7\xD6\xB1\xB6\xAB\xFC\xA5O";  // 增加快捷指令
constexpr const char* kShortcutsFull = "\xAB\xFC\xA5O\xA7\xD6\xB1\xB6\xA4w\xBA\xA1";  // 指令快捷已滿

// The icons of each kind's buttons, and the list used when the first icon of the first is missing.
constexpr const char* kPoliticsIcons[] = {"polCon", "PolInter", "PolHou", "Poldis", "PolAward"};
constexpr const char* kPoliticsFallback[] = {"mnat184", "mnat181", "mnat182", "mnat183", "mnat185"};
constexpr const char* kMilitiaIcons[] = {"MilReward", "MilMan", "MilSpe", "MiliCastle"};
constexpr const char* kMilitiaFallback[] = {"mnat177", "mnat176", "mnat171", "MiliCastle"};
constexpr const char* kWarIcons[] = {"MilWar", "MilCmp", "MilInt", "MilGather", "MilFinance"};
constexpr const char* kWarFallback[] = {"mnat164", "mnat178", "mnat172", "MilGather", "MilFinance"};
constexpr const char* kStoreIcons[] = {"MilUpg", "MilSup", "MiliItem", "MilWarEquip", "MilBnk", "MilSpe"};
constexpr const char* kStoreFallback[] = {"mnat163", "mnat175", "mnat167", "MilWarEquip", "mnat168", "mnat171"};
constexpr const char* kMilitaryIcons[] = {"MilCon", "MilArmy", "MilClass", "MilAttack", "MilTrp"};
constexpr const char* kMilitaryFallback[] = {"mnat170", "mnat169", "mnat165", "mnat166", "mnat173"};
constexpr const char* kLeisureIcons[] = {"MilLeisure", "MilMusic", "mnat171"};
constexpr const char* kLeisureFallback[] = {"MilLeisure", "MilMusic", "MilSpe"};

// The buttons each rank may see in kinds 2 and up (the rank's bit in the button's entry).
constexpr std::uint8_t kButtonRankMask[6][15] = {
    {0xFF, 0x2C, 0x20, 0x20},                  // kind 2
    {0xFF, 0xFF, 0xFF, 0xFF, 0x20, 0xFF},      // kind 3
    {0x30, 0xFF, 0xFF, 0xFF, 0x20, 0xFF},      // kind 4
    {0xFF, 0xFF},                              // kind 5
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF},            // kind 6
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF},            // kind 7
};

std::uint8_t ButtonRankEntry(int kind, int button) {
  if (kind < 2 || kind > 7 || button < 1 || button > 15) return 0;
  return kButtonRankMask[kind - 2][button - 1];
}

// The action points each page costs, shown on the page while hovered (the militia command tables).
std::string ActionCosts(int kind, int button) {
  std::string costs(12, '\0');
  if (kind < 1 || kind > 6 || button < 1 || button > 15) return costs;
  const auto& pages = PageActionCost[static_cast<std::size_t>(kind)][static_cast<std::size_t>(button)];
  for (std::size_t page = 1; page <= costs.size(); ++page) costs[page - 1] = static_cast<char>(pages[page]);
  return costs;
}

// The icons' partners on simplified-Chinese systems when no "G_" variant exists.
constexpr std::pair<const char*, const char*> kIconFallbacks[] = {
    {"mnat164", "mnat062"}, {"mnat165", "mnat063"}, {"mnat167", "mnat065"}, {"mnat169", "mnat066"},
    {"mnat172", "mnat068"}, {"mnat174", "mnat069"}, {"mnat178", "mnat071"}, {"mnat183", "mnat064"},
    {"mnat184", "mnat067"}, {"mnat185", "mnat070"}};

std::string LocaleIcon(const std::string& name) {
  if (!Locale_IsSimplifiedChinese()) return name;
  if (Ui_HasPicture("G_" + name)) return "G_" + name;
  for (const auto& [from, to] : kIconFallbacks)
    if (name == from) return to;
  return name;
}

bool InCamp() {
  const int sub = g_Role ? MapSubScene(g_Role->MapNo) : 0;
  return sub >= 33 && sub <= 37;
}

bool OwnManWalking() {
  const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  const CRole* mover = own ? own->Mover() : nullptr;
  return mover && mover->PathCount > 0;
}

int OwnMilitiaFactionPosition() { return g_Role ? Nation_FindFactionOfMilitia(g_Role->MilitiaNo, true) : 0; }

}  // namespace function_menu

std::string Nation_OwnMilitiaName() {
  if (g_CountryForm && !g_CountryForm->MilitiaName.empty()) return g_CountryForm->MilitiaName;
  return g_Role ? g_Role->MilitiaName : std::string();
}

Ti_FunctionForm::Ti_FunctionForm() {
  WindowSlot = 6;
  SetWidth(kWidth);
  SetHeight(kHeight);
  Left = 700 - kWidth;
  Top = 507 - kHeight;
  CloseButton = new Twb_DoCloseButton(this);
  CloseButton->SetBounds(kWidth - 20, 16, 16, 16);
  CloseButton->SetPictureId(Ui_FindPicId("tsb3"));
  CloseButton->SetVisible(false);
  for (int n = 1; n <= kButtons; ++n) {
    auto* b = new Ti_ExButton(this);
    const int x = n <= 6 ? (n - 1) * 31 + 10 : 10 - (n - 6) * 31;
    b->SetBounds(x, n % 2 == 0 ? 40 : 20, Ti_ExButton::kCoverWidth, 88);
    b->ClickTag = n;
    b->OnPress = [this](int tag) { SelectButton(tag); };
    // Buttons 9 to 15 never carry pages.
    if (n <= 8) {
      b->OnPageClick = [this, n](int page) { OnButtonPage(n, page); };
      b->OnPageRightClick = [this](int tag, int page) { AddShortcut(tag, page); };
    }
    b->SetVisible(false);
    Buttons[static_cast<std::size_t>(n - 1)] = b;
  }
}

Ti_FunctionForm::~Ti_FunctionForm() { Secret_Wipe(oldSecret_); }

void Ti_FunctionForm::SetMainButtons(const char* const* icons, int last) {
  using namespace function_menu;
  if (g_Role && g_Role->MilitiaPost == 1 && g_Role->OfficeRank != 0) g_Role->MilitiaPost = 0;
  for (Ti_ExButton* b : Buttons) {
    b->SetActive(false);
    b->SetVisible(false);
    b->EnabledPages = 0;
  }
  // The rank's bit in a permission byte, whose highest bit is the rank's bit number 0.
  const int bit = 1 << (7 - Militia_RankPermissionBit(g_Role ? g_Role->MilitiaPost : 0));
  for (int i = 0; i <= last && i < kButtons; ++i) {
    const std::string name = icons[i] ? icons[i] : "";
    if (name.empty() || (MenuKind != 1 && !(ButtonRankEntry(MenuKind, i + 1) & bit))) continue;
    Ti_ExButton* b = Buttons[static_cast<std::size_t>(i)];
    b->SetActive(true);
    b->SetIcon(LocaleIcon(name));
    const bool shows = MenuKind != 6 && MenuKind != 7;
    b->SetActionPoints(shows, shows ? ActionCosts(MenuKind, i + 1) : std::string());
    b->SetVisible(true);
  }
}

void Ti_FunctionForm::Hide(int button) {
  Ti_ExButton* b = Buttons[static_cast<std::size_t>(button - 1)];
  b->SetActive(false);
  b->SetVisible(false);
  b->EnabledPages = 0;
}

void Ti_FunctionForm::ShowExtra(int button, const char* icon) {
  Ti_ExButton* b = Buttons[static_cast<std::size_t>(button - 1)];
  b->SetActive(true);
  b->SetIcon(function_menu::LocaleIcon(icon));
  b->SetActionPoints(false, std::string());
  b->SetVisible(true);
}

void Ti_FunctionForm::OpenMenu(int kind) {
  MenuKind = kind;
  Left = 780 - Width;
  Top = kind == 1 ? 400 - Height : 160;
  if (kind != 1) {
    for (int info : {3, 1, 4, 5}) City_RequestInfo(info);
  }
  if (kind >= 2 && kind <= 6 && Nation_OwnPlaceKind() == 1 && g_Role && g_Role->MilitiaNo != 0) {
    // The first opening in an allied barracks refreshes the command panel's state.
    if (++AlliedOpenings == 1 && g_CountryForm) g_CountryForm->RequestStatus();
  }
  switch (kind) {
    case 1: return OpenPolitics();
    case 2: return OpenMilitiaAffairs();
    case 3: return OpenWar();
    case 4: return OpenStores();
    case 5: return OpenMilitary();
    case 6: return OpenLeisure();
    default:
      for (int n = 1; n <= kButtons; ++n) Hide(n);
      return;
  }
}

void Ti_FunctionForm::OpenPolitics() {
  using namespace function_menu;
  SetMainButtons(Ui_HasPicture(kPoliticsIcons[0]) ? kPoliticsIcons : kPoliticsFallback, 4);
  for (int n = 1; n <= 5; ++n) SetPages(n, function_text::kPoliticsPages[n - 1]);
  if (g_MsgSender) {
    g_MsgSender->SendPropertyQuery(1, 0);
    if (g_BigMap) g_BigMap->SendInquiry(5);
  }
}

void Ti_FunctionForm::OpenMilitiaAffairs() {
  using namespace function_menu;
  SetMainButtons(Ui_HasPicture(kMilitiaIcons[0]) ? kMilitiaIcons : kMilitiaFallback, 3);
  for (int n = 1; n <= 3; ++n) SetPages(n, function_text::kMilitiaAffairsPages[n - 1]);
  // The city button only while the own militia holds the city of the current map.
  if (!OwnsCity()) return Hide(4);
  if (g_Role->MilitiaPost == 1 && g_MsgSender) g_MsgSender->SendMilitiaQuery59(1);
  SetPages(4, function_text::kMilitiaAffairsPages[3]);
}

void Ti_FunctionForm::OpenWar() {
  using namespace function_menu;
  SetMainButtons(Ui_HasPicture(kWarIcons[0]) ? kWarIcons : kWarFallback, 4);
  SetPages(3, function_text::kWarInfoPages);
  const int place = Nation_OwnPlaceKind();
  if (place == 0 || place == 1) {
    Hide(1);
    Hide(5);
    if (AlliedBarracksFlag != 1) Hide(3);
    if (place == 0) {
      Hide(2);
      Hide(4);
      return;
    }
    SetPages(2, {"\xB0V\xBDm"});                      // 訓練
    SetPages(4, {"\xB0\xD3\xB1\xA1\xA6\xAC\xB6\xB0"});  // 商情收集
    return;
  }
  // 宣戰 場次 陣容 出戰 編組 歷史戰役
  SetPages(1, {"\xAB\xC5\xBE\xD4", "\xB3\xF5\xA6\xB8", "\xB0}\xAE""e", "\xA5X\xBE\xD4", "\xBDs\xB2\xD5",
               "\xBE\xFA\xA5v\xBE\xD4\xA7\xD0"});
  SetPages(2, {"\xB0V\xBDm"});
  SetPages(4, {"\xB0\xD3\xB1\xA1\xA6\xAC\xB6\xB0"});
  // 商情維護 設施經費 訓練經費
  SetPages(5, {"\xB0\xD3\xB1\xA1\xBA\xFB\xC5@", "\xB3]\xACI\xB8g\xB6O", "\xB0V\xBDm\xB8g\xB6O"});
  ShowExtra(6, Locale_IsSimplifiedChinese() ? "okwar_words" : "okwar_word");
  // 約戰 盟戰表 參戰 觀戰
  SetPages(6, {"\xAC\xF9\xBE\xD4", "\xB7\xF9\xBE\xD4\xAA\xED", "\xB0\xD1\xBE\xD4", "\xC6[\xBE\xD4"});
}

namespace function_menu {
// 營地 金庫 糧倉 宿舍 兵營 資源庫 物品庫 軍備庫 材料庫 寶庫
const std::vector<std::string> kFacilityPages{
    "\xC0\xE7\xA6""a", "\xAA\xF7\xAEw", "\xC2\xB3\xAD\xDC", "\xB1J\xAA\xD9", "\xA7L\xC0\xE7",
    "\xB8\xEA\xB7\xBD\xAEw", "\xAA\xAB\xAB~\xAEw", "\xADx\xB3\xC6\xAEw", "\xA7\xF7\xAE\xC6\xAEw", "\xC4_\xAEw"};
// 存放 領取 資源匯出 資源匯入
const std::vector<std::string> kItemStorePages{"\xA6s\xA9\xF1", "\xBB\xE2\xA8\xFA", "\xB8\xEA\xB7\xBD\xB6\xD7\xA5X",
                                               "\xB8\xEA\xB7\xBD\xB6\xD7\xA4J"};
}  // namespace function_menu

void Ti_FunctionForm::OpenStores() {
  using namespace function_menu;
  const int place = Nation_OwnPlaceKind();
  const int rank = g_Role ? g_Role->MilitiaPost : 0;
  if ((place == 2 || place == 3) && (rank == 1 || (rank >= 8 && rank <= 12))) {
    // The resources list, refreshed without showing it.
    if (g_MilitiaDeposForm) g_MilitiaDeposForm->ShowOnArrival = 0;
    if (g_MsgSender) g_MsgSender->SendPropertyQuery(5, 0);
  }
  SetMainButtons(Ui_HasPicture(kStoreIcons[0]) ? kStoreIcons : kStoreFallback, 5);
  // 拍賣 存錢 提款, and from camp level 2 存物品 領物品 寄物品 取物品 存珍藏櫃 領珍藏櫃
  if (FacilityTable_Level(kFacilityCamp) < 2)
    SetPages(6, {"\xA9\xE7\xBD\xE6", "\xA6\x73\xBF\xFA", "\xB4\xA3\xB4\xDA"});
  else
    SetPages(6, {"\xA9\xE7\xBD\xE6", "\xA6\x73\xBF\xFA", "\xB4\xA3\xB4\xDA", "\xA6\x73\xAA\xAB\xAB\x7E",
                 "\xBB\xE2\xAA\xAB\xAB\x7E", "\xB1\x48\xAA\xAB\xAB\x7E", "\xA8\xFA\xAA\xAB\xAB\x7E",
                 "\xA6\x73\xAC\xC3\xC2\xC3\xC2\x64", "\xBB\xE2\xAC\xC3\xC2\xC3\xC2\x64"});
  if (place == 0 || place == 1) {
    Hide(1);
    Hide(2);
    Hide(5);
  } else {
    SetPages(1, kFacilityPages);
    SetPages(2, kFacilityPages);
    SetPages(5, {"\xA6s\xA4J", "\xBB\xE2\xA5X"});  // 存入 領出
  }
  const bool itemStore = FacilityTable_Level(kFacilityItemStore) > 0;
  if (place == 0 && AlliedBarracksFlag == 0) {
    for (int n = 1; n <= 5; ++n) Hide(n);
    return;
  }
  if (place == 1) {
    for (int n = 1; n <= 5; ++n) Hide(n);
    ShowExtra(2, "MilSup");
    SetPages(2, kFacilityPages);
    if (itemStore) {
      ShowExtra(3, "MiliItem");
      SetPages(3, kItemStorePages);
    }
  } else {
    if (itemStore) SetPages(3, kItemStorePages);
    else Hide(3);
    if (FacilityTable_Level(kFacilityArmoury) > 0) SetPages(4, {"\xAC""d\xB8\xDF", "\xA7R\xB0\xA3", "\xA6X\xA8\xD6"});  // 查詢 刪除 合併
    else Hide(4);
  }
  if (FacilityTable_Level(kFacilityMaterialStore) > 0) {
    ShowExtra(7, Locale_IsSimplifiedChinese() ? "ok_stuff_hs" : "ok_stuff_h");
    // 存放 領取 廚房 藥房 資源轉入 資源轉出 寶石合成, and outside a camp 寶物合成
    if (InCamp())
      SetPages(7, {"\xA6\x73\xA9\xF1", "\xBB\xE2\xA8\xFA", "\xBC\x70\xA9\xD0", "\xC3\xC4\xA9\xD0",
                   "\xB8\xEA\xB7\xBD\xC2\xE0\xA4\x4A", "\xB8\xEA\xB7\xBD\xC2\xE0\xA5\x58", "\xC4\x5F\xA5\xDB\xA6\x58\xA6\xA8"});
    else
      SetPages(7, {"\xA6\x73\xA9\xF1", "\xBB\xE2\xA8\xFA", "\xBC\x70\xA9\xD0", "\xC3\xC4\xA9\xD0",
                   "\xB8\xEA\xB7\xBD\xC2\xE0\xA4\x4A", "\xB8\xEA\xB7\xBD\xC2\xE0\xA5\x58", "\xC4\x5F\xA5\xDB\xA6\x58\xA6\xA8",
                   "\xC4\x5F\xAA\xAB\xA6\x58\xA6\xA8"});
  } else {
    Hide(7);
  }
  if (FacilityTable_Level(kFacilityVault) > 0) {
    ShowExtra(8, Locale_IsSimplifiedChinese() ? "oktreasurys" : "oktreasury");
    SetPages(8, {"\xA6\x73\xA9\xF1", "\xBB\xE2\xA8\xFA"});  // 存放 領取
  } else {
    Hide(8);
  }
}

void Ti_FunctionForm::OpenMilitary() {
  using namespace function_menu;
  // Buttons 3 to 5 have no rank that may see them.
  SetMainButtons(Ui_HasPicture(kMilitaryIcons[0]) ? kMilitaryIcons : kMilitaryFallback, 4);
  // 軍資 糧秣 礦石 木材 藥材
  SetPages(1, {"\xAD\x78\xB8\xEA", "\xC2\xB3\xAF\xB0", "\xC4\x71\xA5\xDB", "\xA4\xEC\xA7\xF7", "\xC3\xC4\xA7\xF7"});
  // 招募士兵 購買軍馬 兵器開單 卸甲歸田 收編義軍
  SetPages(2, {"\xA9\xDB\xB6\xD2\xA4\x68\xA7\x4C", "\xC1\xCA\xB6\x52\xAD\x78\xB0\xA8", "\xA7\x4C\xBE\xB9\xB6\x7D\xB3\xE6",
               "\xA8\xF8\xA5\xD2\xC2\x6B\xA5\xD0", "\xA6\xAC\xBD\x73\xB8\x71\xAD\x78"});
  if (Nation_OwnPlaceKind() >= 2) return;
  Hide(1);
  if (AlliedBarracksFlag != 1) Hide(2);
}

void Ti_FunctionForm::OpenLeisure() {
  using namespace function_menu;
  SetMainButtons(Ui_HasPicture("mnat171") ? kLeisureIcons : kLeisureFallback, 2);
  if (FacilityTable_Level(kFacilityBarracks) >= 3)
    // 融合 開鎖 竊聽 潛行 超渡 透視 問答
    SetPages(1, {"\xBF\xC4\xA6\x58", "\xB6\x7D\xC2\xEA", "\xC5\xD1\xC5\xA5", "\xBC\xE7\xA6\xE6", "\xB6\x57\xB4\xE7",
                 "\xB3\x7A\xB5\xF8", "\xB0\xDD\xB5\xAA"});
  else
    Hide(1);
  if (FacilityTable_Level(kFacilityBarracks) >= 4)
    // 出征序 快意行 潛龍伏藏 驕陽凱歌
    SetPages(2, {"\xA5\x58\xA9\xBA\xA7\xC7", "\xA7\xD6\xB7\x4E\xA6\xE6", "\xBC\xE7\xC0\x73\xA5\xF1\xC2\xC3",
                 "\xC5\xBA\xB6\xA7\xB3\xCD\xBA\x71"});
  else
    Hide(2);
  if (FacilityTable_Level(kFacilityDormitory) < 4 && FacilityTable_Level(kFacilityCamp) < 3) return Hide(3);
  // 製作食物 製作丹藥 預約修理 查看修理 喝茶 用膳 休息 客房 製作箭支
  SetPages(3, {"\xBB\x73\xA7\x40\xAD\xB9\xAA\xAB", "\xBB\x73\xA7\x40\xA4\xA6\xC3\xC4", "\xB9\x77\xAC\xF9\xAD\xD7\xB2\x7A",
               "\xAC\x64\xAC\xDD\xAD\xD7\xB2\x7A", "\xB3\xDC\xAF\xF9", "\xA5\xCE\xBF\xAF", "\xA5\xF0\xAE\xA7",
               "\xAB\xC8\xA9\xD0", "\xBB\x73\xA7\x40\xBD\x62\xA4\xE4"});
}

void Ti_FunctionForm::RunStoreCommand(int button, int page) {
  using namespace function_menu;
  // The treasury: its funds are asked for, and their answer opens the amount prompt.
  if (button == 5 && (page == 1 || page == 2)) {
    treasuryMode_ = page;
    if (g_ModalMenuForm) g_ModalMenuForm->PendingValue = static_cast<std::uint32_t>(page);
    ReopenTreasuryPrompt = true;
    if (g_MsgSender) g_MsgSender->SendMilitiaQuery39();
    return;
  }
  if (button == 1) return BuildFacility_FromMenu(page);
  if (button == 2) return SendSupervision(page);
  if (button == 6) return OpenBankTask(page);
  // The armoury list: the finished materiel shown, deleted or merged; the menu stays open beside it.
  if (button == 4 && page >= 1 && page <= 3) return FinishDeposite_FromMenu(page, AlliedBarracksFlag != 0);
  // The stores window: the item store (button 3), the material store (button 7) and the treasury
  // (button 8), page 1 deposit and page 2 withdraw; the kitchen and the pharmacy craft from the
  // material store once its content arrives. The item store's pages leave the menu open, the
  // material store's and the vault's close it.
  // The material store's first six pages wait for the synthesis window to close.
  if (button == 7 && page >= 1 && page <= 6 && g_SynthesizeForm && g_SynthesizeForm->Visible) {
    PromptLine_Show(militia_storage_text::kCloseSynthesisFirst);
    return Close();
  }
  if ((button == 3 || button == 7 || button == 8) && (page == 1 || page == 2)) {
    MilitiaStorage_Open(button == 3 ? 1 : button == 7 ? 2 : 3, page);
    if (button != 3) Close();
    return;
  }
  if (button == 7 && (page == 3 || page == 4)) {
    MilitiaStorage_OpenForCraft(page == 3 ? 7 : 11);
    return Close();
  }
  // The item store's and the material store's transfer windows, in or out.
  if (button == 3 && (page == 3 || page == 4)) {
    if (g_okBankForm2) g_okBankForm2->Open(page - 2);
    return;
  }
  if (button == 7 && (page == 5 || page == 6)) {
    if (g_okBankForm) g_okBankForm->Open(page - 4);
    return Close();
  }
  if (button != 7 || (page != 7 && page != 8)) return;
  if (page == 8 && InCamp()) {
    if (g_MessageForm) g_MessageForm->ShowText(kNotInCamp);
    return Close();
  }
  const int place = Nation_OwnPlaceKind();
  const int post = g_Role ? g_Role->MilitiaPost : 0;
  const bool allowed = ((post == 1 || post == 6 || post == 7) && (place == 2 || place == 3)) ||
                       (place == 1 && post == 1 && OwnMilitiaFactionPosition() == 1);
  if (!allowed) {
    if (g_MessageForm) g_MessageForm->ShowText(kNotEntitled);
    return Close();
  }
  if (!g_SelectSkillForm) {
    g_SelectSkillForm = new Tmo_SelectSkillForm();
    if (g_MenuHandler) g_MenuHandler->AddForm(g_SelectSkillForm);
  }
  g_SelectSkillForm->SetMode(page == 7 ? 3 : 4);
  g_SelectSkillForm->UpdateChoices();
  if (g_MenuHandler) g_MenuHandler->SetFocus(g_SelectSkillForm, true);
  Close();
}

void Ti_FunctionForm::SendSupervision(int page) {
  using namespace function_menu;
  const int facility = Ti_BuildFacilityForm::FacilityOf(page);
  if (facility == 0) return;
  const int cost = page == 1 || page == 8 ? 10 : 5;
  if (!g_Role || g_Role->ActionPoints < cost) return PromptLine_Show(kFunctionNoActionPoints);
  if (g_MsgSender) g_MsgSender->SendFacilityCmd(2, facility);
}

void Ti_FunctionForm::OpenBankTask(int page) {
  const int sub = g_Role ? MapSubScene(g_Role->MapNo) : 0;
  const bool campScene = (sub >= 33 && sub <= 37) || (sub >= 65 && sub <= 69);
  if (page == 1) {
    if (Ui_CanOpenWindow(7) && !(g_AuctionForm && g_AuctionForm->Visible) && campScene && g_MsgSender)
      g_MsgSender->SendAuctionChannel(0);
  } else if (g_BankMainForm && page >= 2 && page <= 9) {
    // The militia's bank: the money house's counters, the post station's two and the cabinet's.
    // The post station opens as at a clerk: its buttons keep their place check (the camps and
    // barracks pass it), so a shortcut used elsewhere sends nothing. The counter's hide (kind 2)
    // comes first: it ends an earlier item opening's leave to post from anywhere, which nothing
    // else lowers, so that opening never lends its leave to this menu.
    if (page == 6 || page == 7) {
      g_BankMainForm->PostButtonClick(2);
      g_BankMainForm->Open(2);
      g_BankMainForm->PostButtonClick(page - 3);
    } else {
      g_BankMainForm->Open(1);
      g_BankMainForm->ButtonClick(page - 1);
    }
  }
  if (g_MenuHandler) g_MenuHandler->QueueHide(this);
  else SetVisible(false);
}

void Ti_FunctionForm::RunMilitaryCommand(int button, int page) {
  using namespace function_menu;
  if (button == 2) return RunSoldierCommand(page);
  if (button != 1) return;
  if (page < 1 || page > 5) return;
  if (g_Role && g_Role->ActionPoints < 5) return PromptLine_Show(kFunctionNoActionPoints);
  // Money goes to the treasury through the donation window; the four material kinds to the granary.
  if (page == 1) return CheckMoney_OpenForTreasury();
  Contribute_OpenForKind(page - 1);
}

void Ti_FunctionForm::RunLeisureCommand(int button, int page) {
  using namespace function_menu;
  // The mini-games of the camp: the events of the special-event entries 37..43.
  if (button == 1 && page >= 1 && page <= 7) {
    if (g_EventManager) g_EventManager->PendingTalk = 0;
    const TWellKnownEvent* entry = g_EventManager ? g_EventManager->WellKnown(page + 36) : nullptr;
    if (entry && entry->eventNo != 0) g_EventManager->RunEvent(entry->eventNo, 0, 5);
    return;
  }
  // The camp's tunes: the playing one stops and the chosen scene tune starts.
  if (button == 2 && page >= 1 && page <= 4) {
    if (g_Sound) g_Sound->StopMusic();
    if (g_GameSets) g_GameSets->PlaySceneMusic(page);
    return;
  }
  // The city's repair booking and view, the tea and the meal: events of the special-event entries
  // 5c + 58, 5c + 59, 5c + 55 and 5c + 56 of the current city c.
  if (button == 3 && page >= 3 && page <= 6) {
    if (OwnManWalking()) {
      PromptLine_Show("\xA6\xE6\xA8\xAB\xA4\xA4\xA1\x41\xB5\x4C\xAA\x6B\xB0\xF5\xA6\xE6");  // 行走中，無法執行
      return Close();
    }
    static constexpr int kEntryOffsets[4] = {58, 59, 55, 56};
    const int city = g_Role ? g_Role->MapNo / 100 : 0;
    const TWellKnownEvent* entry =
        g_EventManager ? g_EventManager->WellKnown(5 * city + kEntryOffsets[page - 3]) : nullptr;
    // The services hand on what the last talk to an NPC left waiting.
    if (entry && entry->eventNo != 0) g_EventManager->RunEvent(entry->eventNo, g_EventManager->PendingTalk, 5);
    return Close();
  }
  // Rest: a hundred taels.
  if (button == 3 && page == 7) {
    if (OwnManWalking()) {
      PromptLine_Show("\xA6\xE6\xA8\xAB\xA4\xA4\xA1\x41\xB5\x4C\xAA\x6B\xB0\xF5\xA6\xE6");  // 行走中，無法執行
    } else if (!g_Role || g_Role->Money < 100) {
      PromptLine_Show("\xA8\xAD\xA4W\xAA\xF7\xBF\xFA\xA4\xA3\xA8\xAC");  // 身上金錢不足
    } else {
      // A paid hut rest is asked for: its answers name the fee and its end. The sender asks for it
      // only where one can rest (the inns and the camps' and barracks' rooms) and forgets it
      // elsewhere.
      g_OwnWork.HutRest = 1;
      if (g_MsgSender) g_MsgSender->SendWorkCommand(9, 0);
    }
    return Close();
  }
  // The guest room: its visitors by the camp's facilities and the hour.
  if (button == 3 && page == 8) {
    const std::string guests = Function_GuestExchanges();
    if (guests.size() > 24 && g_WeaponForm) g_WeaponForm->Open(3, guests);
    return Close();
  }
  if (button != 3) return;
  // Pages beyond the button's own close the menu as the others do.
  if (!(page == 1 || page == 2 || page == 9)) return Close();
  if (page == 1 || page == 2) {
    g_MaterialStore.StoreKind = 1;
    HighLvJob_OpenWithTool(page == 1 ? 7 : 11);
  } else if (page == 9) {
    const int wood = g_Role ? g_Role->JobSkills[5].Level : 0, carpentry = g_Role ? g_Role->JobSkills[8].Level : 0;
    if (wood < 50 || carpentry < 1) {
      PromptLine_Show(kArrowSkills);
    } else if (HighLvJob_FindCarpentryTool(10)) {
      g_MaterialStore.StoreKind = 1;
      if (g_HighLvJobForm) g_HighLvJobForm->Open();
      PromptLine_Show(kMakingArrows);
    } else {
      PromptLine_Show(kNoTool);
    }
  }
  Close();
}

void Ti_FunctionForm::Update(Twb_MenuHandler& handler) {
  // The menu belongs to the city office, the camp and the barracks.
  const int sub = g_Role ? MapSubScene(g_Role->MapNo) : 0;
  if (sub != 1 && !(sub >= 33 && sub <= 37) && !(sub >= 65 && sub <= 69)) {
    if (Visible) handler.QueueHide(this);
    return;
  }
  if (!Visible) {
    for (Ti_ExButton* b : Buttons) b->Expanded = false;
    return;
  }
  CloseButton->SetVisible(MenuKind == 1);
  const Twb_Point s = ScreenPos();
  if (Twb_Rect{s.x, s.y, s.x + Width, s.y + Height}.Contains(handler.MouseX, handler.MouseY)) handler.UnderMouse = this;
  for (Ti_ExButton* b : Buttons) b->Update(handler);
  if (SelectedButton >= 1 && SelectedButton <= kButtons) Buttons[static_cast<std::size_t>(SelectedButton - 1)]->Update(handler);
  CloseButton->Update(handler);
}

void Ti_FunctionForm::SelectButton(int button) {
  for (int n = 1; n <= kButtons; ++n)
    if (n != button) Buttons[static_cast<std::size_t>(n - 1)]->Expanded = false;
  SelectedButton = button;
  if (Visible) Ui_PlaySound("b009");
}

void Ti_FunctionForm::RunCommand(int kind, int button, int page) {
  MenuKind = kind;
  SelectedButton = 1;
  if (button >= 1 && button <= 8) OnButtonPage(button, page);
}

void Ti_FunctionForm::CloseSidePrompts() {
  if (g_ModalMenuForm && g_ModalMenuForm->Visible) {
    g_ModalMenuForm->Cancel(0);
    g_ModalMenuForm->SetVisible(false);
  }
  if (g_InteriorForm && g_InteriorForm->Visible) {
    if (g_MenuHandler) g_MenuHandler->QueueHide(g_InteriorForm);
    else g_InteriorForm->SetVisible(false);
  }
  TB_CheckMoneyForm::Dispose();
}

void Ti_FunctionForm::OnButtonPage(int button, int page) {
  CloseSidePrompts();
  if (SelectedButton >= 1 && SelectedButton <= kButtons) Buttons[static_cast<std::size_t>(SelectedButton - 1)]->Expanded = false;
  // Characters numbered 81..500 run only the city office's settling and titles.
  const std::uint32_t own = g_Role ? g_Role->CharNo : 0;
  if (own >= 81 && own <= 500 && !(MenuKind == 1 && (button == 3 || button == 5))) return;
  switch (MenuKind) {
    case 1: return RunPolitics(button, page);
    case 2: return RunMilitiaAffairs(button, page);
    case 3:
      return RunWarCommand(button, page);
    case 4: return RunStoreCommand(button, page);
    case 5: return RunMilitaryCommand(button, page);
    case 6: return RunLeisureCommand(button, page);
    default: return;
  }
}

void Ti_FunctionForm::AddShortcut(int button, int page) {
  using namespace function_menu;
  if (MenuKind == 1 || (MenuKind == 4 && button == 1 && page == 11)) return;
  if (MenuKind == 2 && button == 4 && page == 5) return PromptLine_Show(function_text::kNoShortcutHere);
  if (Militia_CommandName(MenuKind, button, page).empty() || !g_GameSets) return;
  const std::uint8_t entry[3] = {static_cast<std::uint8_t>(MenuKind), static_cast<std::uint8_t>(button),
                                 static_cast<std::uint8_t>(page)};
  // All fifteen entries are looked at before a free one is taken: a page already kept further on
  // is not kept twice because an emptied entry lies before it.
  int freeSlot = -1;
  for (int slot = 0; slot < Tcs_GameSets::kMilitiaShortcutSlots; ++slot) {
    const SetsPos at = Tcs_GameSets::kMilitiaShortcuts + 3 * static_cast<std::size_t>(slot);
    const std::uint8_t k = g_GameSets->Byte(at), b = g_GameSets->Byte(at + 1), p = g_GameSets->Byte(at + 2);
    if (k == entry[0] && b == entry[1] && p == entry[2]) return;
    if (freeSlot < 0 && k * b * p == 0) freeSlot = slot;
  }
  if (freeSlot < 0) {
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kShortcutsFull, 0, true);
    return;
  }
  const SetsPos at = Tcs_GameSets::kMilitiaShortcuts + 3 * static_cast<std::size_t>(freeSlot);
  for (std::size_t i = 0; i < 3; ++i) g_GameSets->SetByte(at + i, entry[i]);
  if (g_RefreshMilitiaShortcuts) g_RefreshMilitiaShortcuts();
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kShortcutAdded, 0, true);
}

void Ti_FunctionForm::Close() { SetVisible(false); }

}  // namespace qel
