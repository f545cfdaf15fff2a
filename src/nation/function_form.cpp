#include "nation/function_form.h"

#include <string_view>

#include "gameui/modal_menu_form.h"
#include "items/contribute_form.h"
#include "items/high_level_job.h"
#include "items/select_skill_form.h"
#include "maps/big_map.h"
#include "nation/country_form.h"
#include "nation/nation_tables.h"
#include "net/msg_sender.h"
#include "render/role.h"
#include "trade/store_transfer_form.h"
#include "ui/button.h"
#include "ui/control_hooks.h"
#include "ui/ex_button.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/message_form.h"
#include "ui/ui_draw.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/role.h"

namespace qel {

namespace function_menu {

constexpr const char* kNoActionPoints = "\xA7""A\xAA\xBA\xA6\xE6\xB0\xCA\xA4O\xA4\xA3\xA8\xAC";  // 你的行動力不足
// 此城已屬同勢力，無法合併
constexpr const char* kSameForce = "\xA6\xB9\xAB\xB0\xA4w\xC4\xDD\xA6P\xB6\xD5\xA4O\xA1""A\xB5L\xAAk\xA6X\xA8\xD6";
constexpr const char* kNoForce = "\xA6\xB9\xAB\xB0\xB5L\xB6\xD5\xA4O";  // 此城無勢力
// 此城不是首都，無法合併
constexpr const char* kNotCapital = "\xA6\xB9\xAB\xB0\xA4\xA3\xACO\xAD\xBA\xB3\xA3\xA1""A\xB5L\xAAk\xA6X\xA8\xD6";
// 確定要與  &&  合併嗎？請注意合併後，  &&  為續存勢力，對方將成為被合併勢力！
constexpr const char* kMergeQuestion =
    "\xBDT\xA9w\xADn\xBBP  &&  \xA6X\xA8\xD6\xB6\xDC\xA1H\xBD\xD0\xAA`\xB7N\xA6X\xA8\xD6\xAB\xE1\xA1""A  &&  \xAC\xB0\xC4\xF2"
    "\xA6s\xB6\xD5\xA4O\xA1""A\xB9\xEF\xA4\xE8\xB1N\xA6\xA8\xAC\xB0\xB3Q\xA6X\xA8\xD6\xB6\xD5\xA4O\xA1I";
constexpr const char* kMergeCaption = "\xA6X\xA8\xD6";  // 合併
// 此城不屬於同一軍團
constexpr const char* kNotSameLegion = "\xA6\xB9\xAB\xB0\xA4\xA3\xC4\xDD\xA9\xF3\xA6P\xA4@\xADx\xB9\xCE";
constexpr const char* kNotEntitled = "\xA8\xAD\xA5\xF7\xA4\xA3\xA6X\xA1""A\xB5L\xAAk\xB0\xF5\xA6\xE6";  // 身份不合，無法執行

// Kind 1, politics.
constexpr const char* kPoliticsIcons[5] = {"polCon", "PolInter", "PolHou", "Poldis", "PolAward"};
constexpr const char* kPoliticsFallback[5] = {"mnat184", "mnat181", "mnat182", "mnat183", "mnat185"};
// Kind 2, militia affairs.
constexpr const char* kMilitiaIcons[4] = {"MilReward", "MilMan", "MilSpe", "MiliCastle"};
constexpr const char* kMilitiaFallback[4] = {"mnat177", "mnat176", "mnat171", "MiliCastle"};
// Kind 3, war and information.
constexpr const char* kWarIcons[5] = {"MilWar", "MilCmp", "MilInt", "MilGather", "MilFinance"};
constexpr const char* kWarFallback[5] = {"mnat164", "mnat178", "mnat172", "MilGather", "MilFinance"};

// Kind 4, the stores: the bank, the material store and the treasure vault.
constexpr const char* kStoreIcons[6] = {"MilUpg", "MilSup", "MiliItem", "MilWarEquip", "MilBnk", "MilSpe"};
constexpr const char* kStoreFallback[6] = {"mnat163", "mnat175", "mnat167", "MilWarEquip", "mnat168", "mnat171"};
// Kind 5, military.
constexpr const char* kMilitaryIcons[5] = {"MilCon", "MilArmy", "MilClass", "MilAttack", "MilTrp"};
constexpr const char* kMilitaryFallback[5] = {"mnat170", "mnat169", "mnat165", "mnat166", "mnat173"};
// The buttons of kinds 4..6 that the own rank may see (bit of the rank, by button 1..6).
constexpr std::uint8_t kStoreRankMask[6] = {0x30, 0xFF, 0xFF, 0xFF, 0x20, 0xFF};

// 營地無法使用此項目
constexpr const char* kNotInCamp = "\xC0\xE7\xA6\x61\xB5\x4C\xAA\x6B\xA8\xCF\xA5\xCE\xA6\xB9\xB6\xB5\xA5\xD8";
// 需伐木50級和木匠1級
constexpr const char* kArrowSkills = "\xBB\xDD\xA5\xEF\xA4\xEC\x35\x30\xAF\xC5\xA9\x4D\xA4\xEC\xA6\x4B\x31\xAF\xC5";
constexpr const char* kMakingArrows = "\xBB\x73\xB3\x79\xBD\x62\xA4\xE4";  // 製造箭支
constexpr const char* kNoTool = "\xA8\xAD\xA4\x57\xA8\x53\xA6\xB3\xA4\x75\xA8\xE3";  // 身上沒有工具

// The own rank's permission bit.
std::uint8_t RankBit() {
  const int post = g_Role ? g_Role->MilitiaPost : 0;
  if (post == 0) return 0x01;
  if (post == 1) return 0x20;
  if (post <= 3) return 0x08;
  if (post <= 5) return 0x04;
  if (post <= 7) return 0x02;
  if (post <= 12) return 0x10;
  if (post == 15 || post == 16) return 0x80;
  return 0x40;
}

// The commands of kinds 4..6 that the menu carries: (kind, button, first page, last page).
struct CommandPages {
  int kind, button, first, last;
};
constexpr CommandPages kCommandPages[] = {{4, 3, 3, 4}, {4, 7, 5, 8}, {5, 1, 2, 5}, {6, 3, 1, 2}, {6, 3, 9, 9}};

bool HasCommand(int kind, int button, int page) {
  for (const CommandPages& c : kCommandPages)
    if (c.kind == kind && c.button == button && page >= c.first && page <= c.last) return true;
  return false;
}

struct PickPage {
  int kind, button, page, mode, actionPoints;
};
// The pages whose command is to pick a city on the world map.
constexpr PickPage kPickPages[3] = {{2, 2, 6, 5, 100}, {2, 3, 5, 3, 50}, {3, 3, 6, 6, 0}};

const PickPage* PickPageOf(int kind, int button, int page) {
  for (const PickPage& p : kPickPages)
    if (p.kind == kind && p.button == button && p.page == page) return &p;
  return nullptr;
}

std::uint16_t OwnerOf(int city) {
  return city >= 1 && city <= kNationCities ? CityTable[static_cast<std::size_t>(city)].OwnerMilitia : 0;
}

const std::string& OwnerNameOf(int city) {
  static const std::string none;
  return city >= 1 && city <= kNationCities ? CityOwnerNames[static_cast<std::size_t>(city)] : none;
}

int OwnMilitiaFaction() { return g_Role ? Nation_FindFactionOfMilitia(g_Role->MilitiaNo, false) : 0; }

bool OwnManWalking() {
  const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  const CRole* mover = own ? own->Mover() : nullptr;
  return mover && mover->PathCount > 0;
}
int OwnMilitiaFactionPosition() { return g_Role ? Nation_FindFactionOfMilitia(g_Role->MilitiaNo, true) : 0; }

void ReplaceFirst(std::string& text, std::string_view what, const std::string& with) {
  const std::size_t at = text.find(what);
  if (at != std::string::npos) text.replace(at, what.size(), with);
}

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
    b->OnPageClick = [this, n](int page) { OnButtonPage(n, page); };
    b->SetVisible(false);
    Buttons[static_cast<std::size_t>(n - 1)] = b;
  }
}

void Ti_FunctionForm::SetPages(int button, std::initializer_list<const char*> texts) {
  Ti_ExButton* b = Buttons[static_cast<std::size_t>(button - 1)];
  std::vector<std::string> pages(texts.begin(), texts.end());
  b->SetPageTexts(pages);
  // Only the pages whose command the menu carries can be chosen.
  b->EnabledPages = 0;
  for (int p = 1; p <= static_cast<int>(pages.size()); ++p)
    if (function_menu::PickPageOf(MenuKind, button, p) || function_menu::HasCommand(MenuKind, button, p))
      b->EnabledPages = static_cast<std::uint16_t>(b->EnabledPages | 1u << (p - 1));
}

void Ti_FunctionForm::OpenMenu(int kind) {
  using namespace function_menu;
  MenuKind = kind;
  Left = 780 - Width;
  Top = kind == 1 ? 400 - Height : 160;
  for (Ti_ExButton* b : Buttons) {
    b->SetActive(false);
    b->SetVisible(false);
    b->EnabledPages = 0;
  }
  const ShowButton show = [this](int button, const char* icon, const char* fallback) {
    Ti_ExButton* b = Buttons[static_cast<std::size_t>(button - 1)];
    b->SetActive(true);
    b->SetIcon(Ui_HasPicture(icon) ? icon : fallback);
    b->SetVisible(true);
  };
  if (kind == 1) {
    for (int n = 1; n <= 5; ++n) show(n, kPoliticsIcons[n - 1], kPoliticsFallback[n - 1]);
    // 資金 糧食 礦石 木材 藥材 提昇民心 提昇商業
    SetPages(1, {"\xB8\xEA\xAA\xF7", "\xC2\xB3\xAD\xB9", "\xC4q\xA5\xDB", "\xA4\xEC\xA7\xF7", "\xC3\xC4\xA7\xF7",
                 "\xB4\xA3\xAA@\xA5\xC1\xA4\xDF", "\xB4\xA3\xAA@\xB0\xD3\xB7~"});
    // 墾荒種地 商業開發 照顧牲畜 礦能探索 鞏固城池 技術開發
    SetPages(2, {"\xBE\xC1\xAF\xEE\xBA\xD8\xA6""a", "\xB0\xD3\xB7~\xB6}\xB5o", "\xB7\xD3\xC5U\xAC\xB9\xAF""b",
                 "\xC4q\xAF\xE0\xB1\xB4\xAF\xC1", "\xBE""d\xA9T\xAB\xB0\xA6\xC0", "\xA7\xDE\xB3N\xB6}\xB5o"});
    SetPages(3, {"\xA9w\xA9~", "\xBEn\xB2\xCF"});  // 定居 駐紮
    SetPages(4, {"\xA8\xBE\xA8""a", "\xBB\xE2\xB1\xCF\xA8""a", "\xA6s\xB1\xCF\xA8""a"});  // 防災 領救災 存救災
    // 討取頭銜 領取俸祿 討取名聲
    SetPages(5, {"\xB0Q\xA8\xFA\xC0Y\xBB\xCE", "\xBB\xE2\xA8\xFA\xAD\xC4\xB8S", "\xB0Q\xA8\xFA\xA6W\xC1n"});
  } else if (kind == 2) {
    for (int n = 1; n <= 4; ++n) show(n, kMilitiaIcons[n - 1], kMilitiaFallback[n - 1]);
    // 給予封號 驅逐部將 討取俸祿
    SetPages(1, {"\xB5\xB9\xA4\xA9\xAB\xCA\xB8\xB9", "\xC5X\xB3v\xB3\xA1\xB1N", "\xB0Q\xA8\xFA\xAD\xC4\xB8S"});
    // 階級管理 身份任免 訂定規章 注意事項 獎懲公告 指定城主 換軍頭目
    SetPages(2, {"\xB6\xA5\xAF\xC5\xBA\xDE\xB2z", "\xA8\xAD\xA5\xF7\xA5\xF4\xA7K", "\xADq\xA9w\xB3W\xB3\xB9",
                 "\xAA`\xB7N\xA8\xC6\xB6\xB5", "\xBC\xFA\xC3g\xA4\xBD\xA7i", "\xAB\xFC\xA9w\xAB\xB0\xA5""D",
                 "\xB4\xAB\xADx\xC0Y\xA5\xD8"});
    // 禪讓 繼承 解散 罷免 合併 獨立 驅逐 併盟 取消繼承 召回營地
    SetPages(3, {"\xC1I\xC5\xFD", "\xC4~\xA9\xD3", "\xB8\xD1\xB4\xB2", "\xBD}\xA7K", "\xA6X\xA8\xD6", "\xBFW\xA5\xDF",
                 "\xC5X\xB3v", "\xA8\xD6\xB7\xF9", "\xA8\xFA\xAE\xF8\xC4~\xA9\xD3", "\xA5l\xA6^\xC0\xE7\xA6""a"});
    // The city button only while the own militia holds the city of the current map.
    const std::uint16_t here = g_Role ? OwnerOf(static_cast<int>(g_Role->MapNo / 100)) : 0;
    if (here != 0 && here == g_Role->MilitiaNo) {
      // 城池規章 城池法令 稅率 稅收營收 搜尋寶物 回報結果 俘虜管理 設施管理
      SetPages(4, {"\xAB\xB0\xA6\xC0\xB3W\xB3\xB9", "\xAB\xB0\xA6\xC0\xAAk\xA5O", "\xB5|\xB2v", "\xB5|\xA6\xAC\xC0\xE7\xA6\xAC",
                   "\xB7j\xB4M\xC4_\xAA\xAB", "\xA6^\xB3\xF8\xB5\xB2\xAAG", "\xABR\xB8\xB8\xBA\xDE\xB2z", "\xB3]\xACI\xBA\xDE\xB2z"});
    } else {
      Buttons[3]->SetActive(false);
      Buttons[3]->SetVisible(false);
    }
  } else if (kind == 3) {
    for (int n = 1; n <= 5; ++n) show(n, kWarIcons[n - 1], kWarFallback[n - 1]);
    // 宣戰 場次 陣容 出戰 編組 歷史戰役
    SetPages(1, {"\xAB\xC5\xBE\xD4", "\xB3\xF5\xA6\xB8", "\xB0}\xAE""e", "\xA5X\xBE\xD4", "\xBDs\xB2\xD5", "\xBE\xFA\xA5v\xBE\xD4\xA7\xD0"});
    SetPages(2, {"\xB0V\xBDm"});  // 訓練
    // 城池 勢力 資源 部將 商店 城將情報 武將情報
    SetPages(3, {"\xAB\xB0\xA6\xC0", "\xB6\xD5\xA4O", "\xB8\xEA\xB7\xBD", "\xB3\xA1\xB1N", "\xB0\xD3\xA9\xB1",
                 "\xAB\xB0\xB1N\xB1\xA1\xB3\xF8", "\xAAZ\xB1N\xB1\xA1\xB3\xF8"});
    SetPages(4, {"\xB0\xD3\xB1\xA1\xA6\xAC\xB6\xB0"});  // 商情收集
    // 商情維護 設施經費 訓練經費
    SetPages(5, {"\xB0\xD3\xB1\xA1\xBA\xFB\xC5@", "\xB3]\xACI\xB8g\xB6O", "\xB0V\xBDm\xB8g\xB6O"});
  } else if (kind == 4) {
    OpenStores(show);
  } else if (kind == 5) {
    OpenMilitary(show);
  } else if (kind == 6) {
    OpenLeisure(show);
  }
}

void Ti_FunctionForm::Hide(int button) {
  Ti_ExButton* b = Buttons[static_cast<std::size_t>(button - 1)];
  b->SetActive(false);
  b->SetVisible(false);
}

void Ti_FunctionForm::OpenStores(const ShowButton& show) {
  using namespace function_menu;
  for (int n = 1; n <= 6; ++n)
    if (kStoreRankMask[n - 1] & RankBit()) show(n, kStoreIcons[n - 1], kStoreFallback[n - 1]);
  // 拍賣 存錢 提款, and from camp level 2 存物品 領物品 寄物品 取物品 存珍藏櫃 領珍藏櫃
  if (FacilityTable_Level(kFacilityCamp) < 2)
    SetPages(6, {"\xA9\xE7\xBD\xE6", "\xA6\x73\xBF\xFA", "\xB4\xA3\xB4\xDA"});
  else
    SetPages(6, {"\xA9\xE7\xBD\xE6", "\xA6\x73\xBF\xFA", "\xB4\xA3\xB4\xDA", "\xA6\x73\xAA\xAB\xAB\x7E",
                 "\xBB\xE2\xAA\xAB\xAB\x7E", "\xB1\x48\xAA\xAB\xAB\x7E", "\xA8\xFA\xAA\xAB\xAB\x7E",
                 "\xA6\x73\xAC\xC3\xC2\xC3\xC2\x64", "\xBB\xE2\xAC\xC3\xC2\xC3\xC2\x64"});
  // The facility, armoury and treasury buttons are not carried: only the item store, the bank and
  // the two stores below show. The item store's own pages (deposit, withdraw) wait for the
  // militia store window; its transfers with the material store are carried.
  for (int n = 1; n <= 5; ++n)
    if (n != 3) Hide(n);
  // 存放 領取 資源匯出 資源匯入
  SetPages(3, {"\xA6\x73\xA9\xF1", "\xBB\xE2\xA8\xFA", "\xB8\xEA\xB7\xBD\xB6\xD7\xA5\x58",
               "\xB8\xEA\xB7\xBD\xB6\xD7\xA4\x4A"});
  const int place = Nation_OwnPlaceKind();
  if (place == 0 && !AlliedBarracksFlag) return;
  if (FacilityTable_Level(kFacilityMaterialStore) > 0) {
    show(7, "ok_stuff_h", "ok_stuff_h");
    const bool camp = g_Role && MapSubScene(g_Role->MapNo) >= 33 && MapSubScene(g_Role->MapNo) <= 37;
    // 存放 領取 廚房 藥房 資源轉入 資源轉出 寶石合成, and outside a camp 寶物合成
    if (camp)
      SetPages(7, {"\xA6\x73\xA9\xF1", "\xBB\xE2\xA8\xFA", "\xBC\x70\xA9\xD0", "\xC3\xC4\xA9\xD0",
                   "\xB8\xEA\xB7\xBD\xC2\xE0\xA4\x4A", "\xB8\xEA\xB7\xBD\xC2\xE0\xA5\x58", "\xC4\x5F\xA5\xDB\xA6\x58\xA6\xA8"});
    else
      SetPages(7, {"\xA6\x73\xA9\xF1", "\xBB\xE2\xA8\xFA", "\xBC\x70\xA9\xD0", "\xC3\xC4\xA9\xD0",
                   "\xB8\xEA\xB7\xBD\xC2\xE0\xA4\x4A", "\xB8\xEA\xB7\xBD\xC2\xE0\xA5\x58", "\xC4\x5F\xA5\xDB\xA6\x58\xA6\xA8",
                   "\xC4\x5F\xAA\xAB\xA6\x58\xA6\xA8"});
  }
  if (FacilityTable_Level(kFacilityVault) > 0) {
    show(8, "oktreasury", "oktreasury");
    SetPages(8, {"\xA6\x73\xA9\xF1", "\xBB\xE2\xA8\xFA"});  // 存放 領取
  }
}

void Ti_FunctionForm::OpenMilitary(const ShowButton& show) {
  using namespace function_menu;
  // Buttons 3 to 5 have no rank that may see them.
  for (int n = 1; n <= 2; ++n) show(n, kMilitaryIcons[n - 1], kMilitaryFallback[n - 1]);
  // 軍資 糧秣 礦石 木材 藥材
  SetPages(1, {"\xAD\x78\xB8\xEA", "\xC2\xB3\xAF\xB0", "\xC4\x71\xA5\xDB", "\xA4\xEC\xA7\xF7", "\xC3\xC4\xA7\xF7"});
  // 招募士兵 購買軍馬 兵器開單 卸甲歸田 收編義軍
  SetPages(2, {"\xA9\xDB\xB6\xD2\xA4\x68\xA7\x4C", "\xC1\xCA\xB6\x52\xAD\x78\xB0\xA8", "\xA7\x4C\xBE\xB9\xB6\x7D\xB3\xE6",
               "\xA8\xF8\xA5\xD2\xC2\x6B\xA5\xD0", "\xA6\xAC\xBD\x73\xB8\x71\xAD\x78"});
  if (Nation_OwnPlaceKind() >= 2) return;
  Hide(1);
  if (!AlliedBarracksFlag) Hide(2);
}

void Ti_FunctionForm::OpenLeisure(const ShowButton& show) {
  using namespace function_menu;
  show(1, "MilLeisure", "MilLeisure");
  show(2, "MilMusic", "MilMusic");
  show(3, Ui_HasPicture("mnat171") ? "mnat171" : "MilSpe", "MilSpe");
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
  // The item store's and the material store's transfer windows, in or out.
  if (button == 3 && (page == 3 || page == 4)) {
    if (g_okBankForm2) g_okBankForm2->Open(page - 2);
    return Close();
  }
  if (button == 7 && (page == 5 || page == 6)) {
    if (g_okBankForm) g_okBankForm->Open(page - 4);
    return Close();
  }
  if (button != 7 || (page != 7 && page != 8)) return;
  if (page == 8 && g_Role && MapSubScene(g_Role->MapNo) >= 33 && MapSubScene(g_Role->MapNo) <= 37) {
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

void Ti_FunctionForm::RunMilitaryCommand(int button, int page) {
  using namespace function_menu;
  if (button != 1) return;
  if (g_Role && g_Role->ActionPoints < 5) return PromptLine_Show(kNoActionPoints);
  // The treasury's donation window is not carried; the four material kinds go to the granary.
  if (page >= 2 && page <= 5) Contribute_OpenForKind(page - 1);
}

void Ti_FunctionForm::RunLeisureCommand(int button, int page) {
  using namespace function_menu;
  if (button != 3) return;
  if (page >= 3 && page <= 7 && OwnManWalking()) {
    PromptLine_Show("\xA6\xE6\xA8\xAB\xA4\xA4\xA1\x41\xB5\x4C\xAA\x6B\xB0\xF5\xA6\xE6");  // 行走中，無法執行
    return Close();
  }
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

void Ti_FunctionForm::OnButtonPage(int button, int page) {
  if (g_ModalMenuForm && g_ModalMenuForm->Visible) {
    g_ModalMenuForm->Cancel(0);
    g_ModalMenuForm->SetVisible(false);
  }
  if (SelectedButton >= 1 && SelectedButton <= kButtons) Buttons[static_cast<std::size_t>(SelectedButton - 1)]->Expanded = false;
  // Characters numbered 81..500 run only the city office's settling and titles.
  const std::uint32_t own = g_Role ? g_Role->CharNo : 0;
  if (own >= 81 && own <= 500 && !(MenuKind == 1 && (button == 3 || button == 5))) return;
  if (const function_menu::PickPage* p = function_menu::PickPageOf(MenuKind, button, page)) return PickCity(p->mode, p->actionPoints);
  if (!function_menu::HasCommand(MenuKind, button, page)) return;
  if (MenuKind == 4) RunStoreCommand(button, page);
  else if (MenuKind == 5) RunMilitaryCommand(button, page);
  else if (MenuKind == 6) RunLeisureCommand(button, page);
}

void Ti_FunctionForm::Close() { SetVisible(false); }

void Ti_FunctionForm::PickCity(int mode, int actionPoints) {
  if (g_Role && g_Role->ActionPoints < actionPoints) {
    PromptLine_Show(function_menu::kNoActionPoints);
    return;
  }
  if (AllianceBusy || (g_BigMap && g_BigMap->Visible)) return;
  TB_BigMap::OpenForPick(mode);
}

void Ti_FunctionForm::ConfirmMerge(int city) {
  using namespace function_menu;
  const std::string& owner = OwnerNameOf(city);
  const std::uint16_t ownerId = OwnerOf(city);
  const std::string own = Nation_OwnMilitiaName();
  if ((!owner.empty() && owner == own) || (g_Role && ownerId != 0 && ownerId == g_Role->MilitiaNo)) {
    PromptLine_Show(kSameForce);
    return;
  }
  if (owner.empty() || ownerId == 0) {
    PromptLine_Show(kNoForce);
    return;
  }
  // Only the head of a faction, or a militia in none, can be merged with.
  const int faction = Nation_FindFactionOfMilitia(ownerId, false);
  if (faction != 0 && Nation_FindFactionOfMilitia(ownerId, true) != 1) {
    PromptLine_Show(kNotCapital);
    return;
  }
  if (!g_ModalMenuForm) return;
  std::string question = kMergeQuestion;
  ReplaceFirst(question, "&&", owner);
  ReplaceFirst(question, "&&", own);
  AllianceTargetCity = static_cast<std::uint8_t>(city);
  g_ModalMenuForm->Open(question, 3, 0, kMergeCaption);
  g_ModalMenuForm->PendingValue = ownerId;
  g_ModalMenuForm->BindOk([](int tag) {
    if (!g_ModalMenuForm) return;
    if (g_MsgSender) g_MsgSender->SendAllianceCmd(2, 1, g_ModalMenuForm->PendingValue, {}, false);
    g_ModalMenuForm->Cancel(tag);
  });
}

void Ti_FunctionForm::AppointCityLord(int city) {
  using namespace function_menu;
  const std::string& owner = OwnerNameOf(city);
  const std::uint16_t ownerId = OwnerOf(city);
  // A city of the own legion that another militia of it holds.
  if (owner != Nation_OwnMilitiaName() || (g_Role && ownerId == g_Role->MilitiaNo)) {
    PromptLine_Show(kNotSameLegion);
    return;
  }
  if (owner.empty() || ownerId == 0) {
    PromptLine_Show(kNoForce);
    return;
  }
  AllianceTargetCity = static_cast<std::uint8_t>(city);
  AllianceBusy = true;
  if (g_MsgSender) g_MsgSender->SendAllianceCmd(3, 1, city, {}, false);
}

void Ti_FunctionForm::AskCityGenerals(int city) {
  using namespace function_menu;
  const int faction = OwnMilitiaFaction();
  if (city < 1 || city > kNationCities || !Nation_FactionHasCity(city, faction)) {
    PromptLine_Show(kNotSameLegion);
    return;
  }
  if (Nation_FactionSize(faction) > 0 && OwnMilitiaFactionPosition() == 1) {
    if (g_MsgSender) g_MsgSender->SendAllianceCmd(4, 0, city, {}, false);
  } else {
    PromptLine_Show(kNotEntitled);
  }
}

}  // namespace qel
