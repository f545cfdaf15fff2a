/*
 * Builds and edits the line-up for a war: which generals go, which troops and materiel they lead
 * and which supplies travel along. ResetLists and the Set and Add methods fill the model, ShowPage
 * switches between line-up (0), members (1), troop editor (2) and support requests (3), and
 * BottomButtonClick saves. Lineup and Armies run in parallel, as do Members, Committed and Chosen.
 * Soldier, horse and stock figures are shared: opening a troop takes its soldiers out of the
 * totals and returns its materiel to the stock window; committing or cancelling books them again.
 */
#include "warprep/dispatch_amy_form.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "charset/cv_code.h"
#include "common/errors.h"
#include "common/game_clock.h"
#include "gamebase/text_tables.h"
#include "media/dx_sur_item_db.h"
#include "gamebase/city_names.h"
#include "gamebase/npc_tables.h"
#include "items/general_gem_form.h"
#include "nation/country_form.h"
#include "nation/function_form.h"
#include "nation/nation_tables.h"
#include "net/msg_sender.h"
#include "panels/item_rede_form.h"
#include "ui/b_h_stretch_bar.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/control_hooks.h"
#include "ui/editor.h"
#include "ui/ensign_palette.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/owned_form.h"
#include "ui/scroll_button.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"
#include "war/combat_cmd_form.h"
#include "war/war_ctrl.h"
#include "warprep/finish_deposite_form.h"
#include "warprep/war_materiel.h"
#include "warprep/war_menu.h"
#include "world/npc_readers.h"
#include "world/player_manager.h"
#include "world/role.h"

namespace qel {

namespace dispatch_amy {
namespace {

// The literals are cut where a byte written in hex is followed by a letter that is itself a hex
// digit, as with \xAE and e here: in one piece the compiler would read that letter into the
// escape.
constexpr std::string_view kModeTitles[4] = {"", "\xBDs \xB2\xD5 \xA5X \xBE\xD4",       // 編 組 出 戰
                                             "\xB0} \xAE" "e \xB9w \xC4\xFD",          // 陣 容 預 覽
                                             "\xAD\xD3 \xA4H \xBDs \xB2\xD5"};         // 個 人 編 組
constexpr std::string_view kAttackMain = "\xA5" "D\xA7\xF0\xA4\xE8\xA1m\xA7\xF0\xA5\xB4";   // 主攻方《攻打
constexpr std::string_view kDefenceMain = "\xA5" "D\xA6u\xA4\xE8\xA1m\xA8\xBE\xA6u";       // 主守方《防守
constexpr std::string_view kAttackHelp = "\xA4\xE4\xB4\xA9\xA7\xF0\xA4\xE8\xA1m\xA7U\xA7\xF0";  // 支援攻方《助攻
constexpr std::string_view kDefenceHelp = "\xA4\xE4\xB4\xA9\xA6u\xA4\xE8\xA1m\xA7U\xA6u";      // 支援守方《助守
constexpr std::string_view kClose = "\xA1n";                                                   // 》
// 城池 勢力 君主 太守 軍資 軍糧 藥品 士兵 部將 人才 馬匹
constexpr std::string_view kCityRow = "\xAB\xB0\xA6\xC0", kFactionRow = "\xB6\xD5\xA4O", kLordRow = "\xA7g\xA5" "D",
                           kGovernorRow = "\xA4\xD3\xA6u", kFundsRow = "\xADx\xB8\xEA", kRationsRow = "\xADx\xC2\xB3",
                           kMedicineRow = "\xC3\xC4\xAB~", kSoldiersRow = "\xA4h\xA7L", kOfficersRow = "\xB3\xA1\xB1N",
                           kTalentsRow = "\xA4H\xA4~", kHorsesRow = "\xB0\xA8\xA4\xC7";
constexpr std::string_view kPlain = "\xA4@\xAF\xEB";  // 一般
constexpr std::string_view kJobs[2][6] = {
    {"\xAAZ\xA4h", "\xABL\xA4k", "\xB5\xA6\xA4h", "\xC5]\xA4k", "\xA5P\xA7g", "\xA5P\xA4k"},  // 武士 俠女 策士 魔女 仙君 仙女
    {"\xB2r\xB1N", "\xA4k\xB1N", "\xBD\xD1\xB8\xAF", "\xA7\xAF\xAEV", "\xB8t\xA7g", "\xB8t\xA4k"}};  // 猛將 女將 諸葛 妖姬 聖君 聖女
constexpr std::string_view kChoose = "\xBF\xEF\xB1N";  // 選將
constexpr std::string_view kPickTitleFirst = "\xBD\xD0\xA5\xFD\xBF\xEF\xA8\xFA\xBA\xD9\xBF\xD7";  // 請先選取稱謂
constexpr std::string_view kNeedsWeapon =
    "\xB3o\xAD\xD3\xA7L\xBA\xD8\xA5\xB2\xB6\xB7\xB8\xCB\xB0t\xAAZ\xBE\xB9";  // 這個兵種必須裝配武器
constexpr std::string_view kNoWagon =
    "\xABz!!\xA7" "A\xA8S\xA6\xB3\xC0" "E\xAD\xAB\xA8\xAE,\xA7\xD6\xA8\xFA\xAE\xF8\xAB\xC5\xBE\xD4!!";  // 哇!!你沒有錙重車,快取消宣戰!!
constexpr std::string_view kTooManyGenerals =
    "\xBF\xEF\xBE\xDC\xA5X\xBE\xD4\xB1N\xBB\xE2\xA4H\xBC\xC6\xB9L\xA6h\xA1" "A\xBD\xD0\xB4\xEE\xA4\xD6\xA6\xDC";  // 選擇出戰將領人數過多，請減少至
constexpr std::string_view kPeopleBelow = "\xA4H\xA5H\xA4U";                             // 人以下
constexpr std::string_view kQuotaFull = "\xA4\xE4\xB4\xA9\xA4H\xBC\xC6\xA4w\xBA\xA1";    // 支援人數已滿
constexpr std::string_view kPreviewEdit =
    "\xB1z\xA5i\xA5H\xA6" "b\xA6\xB9\xC0\xCB\xB5\xF8\xA1" "B\xA8\xC3\xA5" "B\xAD\xD7\xA7\xEF\xA9w\xA9~\xA9\xF3\xA6\xB9\xAB"
    "\xB0\xAA\xBA\xB8q\xABi\xADx\xA6\xA8\xAD\xFB\xA4\xA7\xB3\xA1\xB6\xA4\xB0}\xAE" "e";  // 您可以在此檢視、並且修改定居於此城的義勇軍成員之部隊陣容
constexpr std::string_view kPreviewOnly =
    "\xB1z\xA5i\xA5H\xA6" "b\xA6\xB9\xC0\xCB\xB5\xF8\xB8q\xABi\xADx\xA6\xA8\xAD\xFB\xB3\xA1\xB6\xA4\xB0}\xAE" "e\xA1"
    "A\xA6\xFD\xB5L\xAAk\xB6i\xA6\xE6\xAD\xD7\xA7\xEF";  // 您可以在此檢視義勇軍成員部隊陣容，但無法進行修改
constexpr std::string_view kPersonal =
    "\xB1z\xA5i\xA5H\xA6" "b\xA6\xB9\xBDs\xBBs\xA6\xDB\xA4v\xBAX\xA4U\xAA\xBA\xB3\xA1\xB6\xA4\xB0}\xAE" "e\xA1"
    "A\xA5X\xBE\xD4\xBDs\xB2\xD5\xAE\xC9\xB7|\xA6\xDB\xB0\xCA\xB8\xFC\xA4J\xB1z\xAA\xBA\xBDs\xB2\xD5\xB8\xEA\xAE\xC6";  // 您可以在此編製自己旗下的部隊陣容，出戰編組時會自動載入您的編組資料
constexpr std::string_view kLineupHeader =
    "\xBA\xD9\xBF\xD7      \xAAZ\xB1N\xA6W      \xC2\xBE\xB7~  \xB5\xA5\xAF\xC5         \xA7L\xBA\xD8";  // 稱謂 武將名 職業 等級 兵種
constexpr std::string_view kMemberHeader =
    "\xBF\xEF\xA8\xFA      \xAAZ\xB1N\xA6W      \xC2\xBE\xB7~  \xB5\xA5\xAF\xC5  \xA8\xAD\xA4\xC0 |  \xBB\xE2\xA7L\xAF\xE0"
    "\xA4O";  // 選取 武將名 職業 等級 身分 | 領兵能力
constexpr std::string_view kMainTroop = "\xA5H\xA6\xB9\xB3\xA1\xB6\xA4\xAC\xB0\xA5" "D\xB1N\xB3\xA1\xB6\xA4";  // 以此部隊為主將部隊
constexpr std::string_view kHorsesUsed = "\xA5\xCE\xB0\xA8 ";  // 用馬
constexpr std::string_view kHorseUnit = " \xA4\xC7";           //  匹
constexpr std::string_view kSoldierUnit = "\xA7L";              // 兵
constexpr std::string_view kSupportCount = "\xA4\xE4\xB4\xA9\xA4H\xBC\xC6:";  // 支援人數:
constexpr std::string_view kSaveTitle = "    \xA1i\xC0x\xA6s\xA5X\xBE\xD4\xA6W\xB3\xE6\xA1j";  // 【儲存出戰名單】
constexpr std::string_view kGenerals = "\xB1N\xBB\xE2: ";  // 將領:
constexpr std::string_view kPersons = " \xA6W";             //  名
constexpr std::string_view kSoldiers = "\xA4h\xA7L: ";     // 士兵:
constexpr std::string_view kFunds = "\xADx\xB8\xEA: ";     // 軍資:
constexpr std::string_view kRations = "\xADx\xC2\xB3: ";   // 軍糧:
constexpr std::string_view kMedicine = "\xC3\xC4\xAB~: ";  // 藥品:
constexpr std::string_view kFundsHelp = "\xADx\xB8\xEA:  (\xA4\xE4\xB4\xA9)";    // 軍資:  (支援)
constexpr std::string_view kRationsHelp = "\xADx\xC2\xB3:  (\xA4\xE4\xB4\xA9)";  // 軍糧:  (支援)
constexpr std::string_view kMedicineHelp = "\xC3\xC4\xAB~:  (\xA4\xE4\xB4\xA9)"; // 藥品:  (支援)

constexpr std::string_view kRequestHeader =
    "\xBF\xEF\xA8\xFA      \xB6\xD5\xA4O\xA6W      \xC3\xFE\xA7O  \xBC\xC6\xB6q         \xA9\xD2\xA6" "b";  // 選取 勢力名 類別 數量 所在
constexpr std::string_view kSupportWanted = "\xA4\xE4\xB4\xA9\xA4H\xBC\xC6   \xA4H";  // 支援人數   人
constexpr std::string_view kRequestSent =
    "\xBD\xD0\xA8" "D\xA4\xE4\xB4\xA9\xA6W\xB3\xE6\xA4w\xB0" "e\xA5X";  // 請求支援名單已送出
constexpr std::string_view kPickSide =
    "\xBD\xD0\xBF\xEF\xBE\xDC\xA4\xE4\xB4\xA9\xA7\xF0\xC0\xBB\xA9\xCE\xA8\xBE\xA6u";  // 請選擇支援攻擊或防守
constexpr std::string_view kView = "\xC0\xCB\xB5\xF8";  // 檢視
constexpr std::string_view kClear = "\xB2M\xB0\xA3";     // 清除

constexpr std::string_view kNpcTroops = "\xA7L \xA4O: ";  // 兵 力:
constexpr std::string_view kNpcKind = "\xADx \xBA\xD8: ";   // 軍 種:
constexpr std::int32_t kGemTroops = 7000;  // what an NPC general leads with the troop gem
constexpr std::string_view kPersonsUnit = "\xA4H";       // 人

constexpr std::uint16_t kShadow = 2113;
constexpr std::uint16_t kOffline = 0x8410;  // the rows of generals whose player is not online
constexpr std::uint16_t kRequestTotal = 0xFFE0;

// Whether the player who leads a general is online: in the player directory, or the own character.
bool PlayerOnline(std::uint32_t id) {
  // The own character counts as online without a look in the directory, so the own row is not
  // greyed even when no directory exists. The directory returns an index, where 0 is a hit as
  // well.
  if (g_Role && g_Role->CharNo == id) return true;
  return g_PlayerManager && g_PlayerManager->FindPlayerById(id) >= 0;
}

// The allowed materiel classes of troop kinds 1..15 per slot (weapon, armour, accessory).
constexpr std::uint8_t N = TSe_DispatchAmyForm::kNoClass;
// The first index is the troop kind itself, which is why there is a row 0; the numbers are indices
// for Materiel_Class. Kind 1 may take a weapon of class 0, 1 or 2, kind 3 one of class 3 alone.
// Kinds with N throughout open no class tabs.
constexpr std::uint8_t kSlotClasses[16][3][3] = {
    {{N, N, N}, {N, N, N}, {N, N, N}},
    {{0, 1, 2}, {4, N, N}, {5, 10, N}},  // 1 cavalry
    {{0, 1, N}, {4, N, N}, {5, N, N}},   // 2 infantry
    {{3, N, N}, {4, N, N}, {7, N, N}},   // 3 archers
    {{2, N, N}, {4, N, N}, {5, N, N}},   // 4 spearmen
    {{0, 1, N}, {4, N, N}, {5, N, N}},   // 5 engineers
    {{0, 1, 2}, {4, N, N}, {5, 10, N}},  // 6 heavy cavalry
    {{0, 1, N}, {4, N, N}, {5, N, N}},   // 7 heavy infantry
    {{3, N, N}, {4, N, N}, {7, N, N}},   // 8 heavy archers
    {{2, N, N}, {4, N, N}, {5, N, N}},   // 9 heavy spearmen
    {{N, N, N}, {N, N, N}, {N, N, N}},   // 10 wagons
    {{N, N, N}, {N, N, N}, {N, N, N}},
    {{N, N, N}, {N, N, N}, {N, N, N}},
    {{N, N, N}, {N, N, N}, {N, N, N}},
    {{N, N, N}, {N, N, N}, {N, N, N}},
    {{N, N, N}, {N, N, N}, {N, N, N}},  // 15 the NPC general
};

// The two kinds that use one horse per soldier. The horse totals in this code depend on this test,
// so a new mounted kind has to be added here.
bool Rides(int kind) { return kind == 1 || kind == 6; }

std::string KindName(int kind) {
  // 1..10 and 15 are named, 11..14 never chosen.
  return kind >= 1 && kind <= 15 ? std::string(MaterielTroopNamesShort[static_cast<std::size_t>(kind - 1)])
                                 : std::string();
}

// Inserts a part before the 1-based byte position, at the end when the text is shorter.
void InsertAt(std::string& text, std::size_t position, std::string_view part) {
  // Inserting pushes the rest to the right and does not overwrite, so callers fill a row from left
  // to right: in a row of blanks, "12" at 1 and a name at 5 leave the name starting at byte 5, and
  // a name of up to 14 bytes leaves the job's place at 19 untouched. Position must be at least 1.
  text.insert(std::min(text.size(), position - 1), part);
}

void Text(int x, int y, int width, std::uint16_t colour, std::string_view text) {
  Ui_TextArgs args;
  args.x = x;
  args.y = y;
  args.maxWidth = width;
  args.textColor = colour;
  args.keyed = true;
  Ui_TextOut(0, args, std::string(text));
}

void Shadowed(int x, int y, int width, std::uint16_t colour, std::string_view text) {
  // The shadow copy is drawn second, one pixel right and up, and so lies over the coloured text.
  Text(x, y, width, colour, text);
  Text(x + 1, y - 1, width, kShadow, text);
}

std::string Localised(const std::string& name) { return Locale_IsSimplifiedChinese() ? name + "_GB" : name; }

std::uint8_t OwnRank() { return g_Role ? g_Role->MilitiaPost : 0; }
bool ChiefOrStaff() {
  const int r = OwnRank();
  return r == 1 || (r >= 8 && r <= 12);
}
bool FirstOfFaction() { return g_Role && Nation_FindFactionOfMilitia(g_Role->MilitiaNo, true) == 1; }

// The decoration pictures of the window, in drawing order, with their places.
struct Deco {
  const char* name;
  const char* gb;  // the simplified-Chinese name, or null
  int x, y;
};
// Draw decides by index which of these are shown, so an entry put in the middle shifts the tests
// there, and a thirtieth entry would collide with the background's index 29.
constexpr Deco kDecos[29] = {
    {"Scroll_163x29", nullptr, 30, 40},        {"Tag13", "Tag13_GB", 502, 80},
    {"Tag19", "Tag20", 232, 45},               {"Tag18", nullptr, 232, 45},
    {"Tag14", nullptr, 502, 49},               {"84x18Label", nullptr, 573, 82},
    {"woodSurf_454x304", nullptr, 209, 114},   {"fieldsTeamUp1", nullptr, 257, 148},
    {"ScrollRail", nullptr, 648, 161},         {"dispatch_troops04", nullptr, 40, 374},
    {"fieldsTeamUp2", nullptr, 35, 92},        {"dispatch_troops02", nullptr, 211, 122},
    {"DeclareWarDecoImg", nullptr, 113, 74},   {"DeclareWarField2", nullptr, 289, 52},
    {"DeclareWarFieldStrip", nullptr, 209, 230}, {"DeclareWarFieldStrip", nullptr, 209, 357},
    {"frame3", nullptr, 250, 249},             {"frame3", nullptr, 450, 249},
    {"frame3", nullptr, 250, 306},             {"b_W_Number", "b_W_Number_GB", 450, 306},
    {"b_W_ArmyResource", "b_W_ArmyResource_GB", 250, 249}, {"PatchTeamUp2", "PatchTeamUp2_GB", 450, 249},
    {"PatchTeamUp1", "PatchTeamUp1_GB", 250, 306}, {"Editorh", nullptr, 303, 250},
    {"Editorh", nullptr, 503, 250},            {"Editorh", nullptr, 303, 307},
    {"Editorh", nullptr, 503, 307},            {"FieldTeamUp1", nullptr, 625, 394},
    {"babo04", nullptr, 225, 250},
};
constexpr int kBackgroundPic = 29, kItemFrame = 30;
// The troop editor's materiel pictures (34 x 34) and names, slots 0, 1, 2.
constexpr int kSlotIconX[3] = {255, 455, 255}, kSlotIconY[3] = {254, 254, 311};
constexpr int kSlotNameX[3] = {305, 505, 305}, kSlotNameY[3] = {251, 251, 308};

std::unique_ptr<TSe_DispatchAmyForm>& Owned() {
  // The unique_ptr owns the window while g_DispatchAmyForm is the plain pointer to it;
  // DispatchAmy_Create and DispatchAmy_Free change both together.
  static std::unique_ptr<TSe_DispatchAmyForm> owned;
  return owned;
}

}  // namespace
}  // namespace dispatch_amy

namespace da = dispatch_amy;

std::string DispatchAmy_JobName(int job, int level) {
  if (job < 1 || job > 6) return "????";
  const int tier = level >= 51 && level <= 99 ? 1 : 0;  // tiers 1 and 3 share their names
  return std::string(da::kJobs[tier][job - 1]);
}

// ---------------------------------------------------------------------------------------------
// Construction.

TSe_DispatchAmyForm::TSe_DispatchAmyForm() {
  using namespace dispatch_amy;
  SetWidth(kWidth);
  SetHeight(kHeight);
  Left = 50;
  Top = 2;
  for (std::size_t i = 0; i < 29; ++i)
    pics_[i] = kDecos[i].gb && Locale_IsSimplifiedChinese() ? Ui_FindPicId(kDecos[i].gb) : Ui_FindPicId(kDecos[i].name);
  pics_[kBackgroundPic] = Ui_FindPicId("b_662x462Form");
  pics_[kItemFrame] = -1;
  for (int i = 0; i < kRows; ++i) {
    auto* title = Ui_NewPicButton(this, 211, 148 + 24 * i, 46, 22, "BtnBlank92x22");
    title->OnClick = [this, i] { CycleTitle(i); };
    TitleButtons[static_cast<std::size_t>(i)] = title;
    for (int c = 0; c < 4; ++c) {
      auto* troop = Ui_NewPicButton(this, 484 + 41 * c, 148 + 24 * i, 40, 22, "BtnBlank80x22");
      // The tag packs row and column in decimal, row 3 and column 2 giving 32, and EditUnit takes
      // it apart with / 10 and % 10. The array index is 4 * row + column instead, here 14.
      const int tag = c + 10 * i;
      troop->SetTag(tag);
      troop->OnClick = [this, tag] { EditUnit(tag); };
      TroopButtons[static_cast<std::size_t>(4 * i + c)] = troop;
    }
    // Titles and check boxes share the same spot in a row, so ShowPage shows the titles on the
    // line-up page and keeps the boxes hidden until a list page fills its rows.
    auto* check = new Ti_Checkbox(this);
    check->SetBounds(226, 152 + 24 * i, 16, 16);
    check->SetCaption("");
    check->SetTag(i);
    check->OnClick = [this](int row) { ToggleRowCheck(row); };
    Checks[static_cast<std::size_t>(i)] = check;
  }
  UpButton = Ui_NewPicButton(this, 648, 148, 13, 13, "BtnArrowUp");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = Ui_NewPicButton(this, 648, 392, 13, 13, "BtnArrowDn");
  DownButton->OnClick = [this] { ScrollDown(); };
  OkButton = Ui_NewPicButton(this, 370, 390, 38, 22, "btn_Yes1");
  OkButton->OnClick = [this] { ConfirmPage(); };
  BackButton = Ui_NewPicButton(this, 462, 390, 38, 22, "btn_NO1");
  BackButton->OnClick = [this] { BackToLineup(); };
  const char* bottom[4] = {"btnSupport", "BtnSave", "BtnDispatchTroop", "btnCancel"};
  // The four buttons stand two by two: indices 0 and 1 on top, 2 and 3 lower by 44 pixels.
  // ShowPage and BottomButtonClick use the same indices: support request, save, dispatch, cancel.
  for (int i = 0; i < 4; ++i) {
    const std::string name = i == 1 ? Localised(bottom[i]) : std::string(bottom[i]);
    auto* b = Ui_NewPicButton(this, i % 2 ? 126 : 52, 336 + 44 * (i / 2), 56, 30, name);
    b->OnClick = [this, i] { BottomButtonClick(i); };
    BottomButtons[static_cast<std::size_t>(i)] = b;
  }
  ChooseButton = Ui_NewPicButton(this, 300, 390, 46, 22, "BtnBlank92x22");
  ChooseButton->SetCaption(std::string(kChoose));
  ChooseButton->OnClick = [this] { OpenMemberPage(); };
  // The request page.
  for (int i = 0; i < kRows; ++i) {
    auto* count = new Twb_Editor(this);
    count->SetBounds(439, 150 + 24 * i, 43, 20);
    // "cb3" is the editors' caret picture, as everywhere else: as a back it would reach 10 pixels
    // left of the editor, through the kind column's "玩家" and "Npc".
    count->CaretPicId = Ui_FindPicId("cb3");
    count->SetInputKind(1);
    count->SetMaxLength(2);
    count->OnEnter = [this] { CountRequested(true); };
    count->SetVisible(false);
    CountEditors[static_cast<std::size_t>(i)] = count;
  }
  ViewButton = Ui_NewPicButton(this, 211, 390, 46, 22, "BtnBlank92x22");
  ViewButton->SetCaption(std::string(kView));
  ViewButton->OnClick = [this] { ViewChosen(); };
  ClearButton = Ui_NewPicButton(this, 259, 390, 46, 22, "BtnBlank92x22");
  ClearButton->SetCaption(std::string(kClear));
  ClearButton->OnClick = [this] { ClearChosen(); };
  SideButton = Ui_NewPicButton(this, 467, 52, 13, 16, "btnPopDn");
  SideButton->OnClick = [this] { ToggleSideList(); };
  RefuseButton = Ui_NewPicButton(this, 482, 52, 16, 16, "tsb3");
  RefuseButton->OnClick = [this] { AskRefuseSupport(); };
  // The frame's corner: the window closes there as with its cancel button (and with Esc).
  CloseButton = Ui_NewPicButton(this, 649, 12, 16, 16, "tsb3");
  CloseButton->OnClick = [this] { CloseForm(); };
  Thumb = new Twb_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetBounds(648, kThumbMin, 13, 22);
  Thumb->SetPictureId(Ui_FindPicId("scrollBtn"));
  Thumb->SetMinPos(kThumbMin);
  Thumb->SetMaxPos(kThumbMax);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  Thumb->SetEnabled(true);
  // The troop editor.
  for (int i = 0; i < 15; ++i) {
    // Button i stands for troop kind i + 1, five to a line; SelectTroopKind and the kind captions
    // keep that offset.
    auto* b = Ui_NewPicButton(this, 242 + 80 * (i % 5), 132 + 30 * (i / 5), 46, 22, "BtnBlank92x22");
    b->OnClick = [this, i] { SelectTroopKind(i); };
    KindButtons[static_cast<std::size_t>(i)] = b;
  }
  const int dropX[3] = {405, 605, 405}, dropY[3] = {253, 253, 310};
  for (int s = 0; s < 3; ++s) {
    auto* d = Ui_NewPicButton(this, dropX[s], dropY[s], 13, 16, "btnPopDn");
    d->OnClick = [this, s] { ToggleSlotClasses(s); };
    SlotDropDowns[static_cast<std::size_t>(s)] = d;
    auto* tab = Ui_NewPicButton(this, 0, 0, 51, 20, "Editorh");
    tab->OnClick = [this, s] { ClassTabClick(s); };
    ClassTabs[static_cast<std::size_t>(s)] = tab;
  }
  const int barX[4] = {303, 503, 303, 503}, barY[4] = {279, 279, 336, 336};
  const int editX[4] = {305, 505, 305, 505}, editY[4] = {251, 251, 308, 308};
  // Indices 0 to 2 are funds, rations and medicine, index 3 the soldiers, and slider and editor
  // with the same index belong together. The supply sliders start with an empty range and get
  // their limits in the troop editor. OnChange tests the editor pointer because the slider is made
  // first.
  for (int s = 0; s < 4; ++s) {
    auto* bar = new TB_H_StretchBar(this);
    bar->SetBounds(barX[s], barY[s], 123, 16);
    bar->SetRange(0, s == 3 ? kMaxTroopSoldiers : 0);
    bar->OnChange = [this, s](int value) {
      if (Twb_Editor* e = Editors[static_cast<std::size_t>(s)]) e->SetText(std::to_string(value));
    };
    // Capped when the slider is let go and not while it moves, since CapSoldiers would pull it
    // back under the player's hand.
    bar->OnRelease = [this, s](int) {
      if (s == 3) CapSoldiers();
    };
    Sliders[static_cast<std::size_t>(s)] = bar;
    auto* edit = new Twb_Editor(this);
    edit->SetBounds(editX[s], editY[s], 100, 20);
    edit->CaretPicId = Ui_FindPicId("cb3");  // the caret; the frames are the "Editorh" decorations
    edit->SetInputKind(1);
    edit->SetText("0");
    // A typed amount takes effect on Enter, not on every key: capping while the player is still
    // typing would cut "7000" at its first digits. OK reads whatever was typed and not yet taken.
    edit->OnEnter = [this] { AmountEdited(); };
    Editors[static_cast<std::size_t>(s)] = edit;
  }
  MaxButton = Ui_NewPicButton(this, 432, 377, 38, 22, "btn_Max");
  MaxButton->OnClick = [this] { MaxSoldiers(); };
  EditOkButton = Ui_NewPicButton(this, 512, 377, 38, 22, "btn_YES1");
  EditOkButton->OnClick = [this] { CommitUnitEdit(); };
  EditCancelButton = Ui_NewPicButton(this, 592, 377, 38, 22, "btn_NO1");
  EditCancelButton->OnClick = [this] { CancelUnitEdit(); };
  MainCheck = new Ti_Checkbox(this);
  MainCheck->SetBounds(230, 382, 16, 16);
  MainCheck->SetCaption("");
  MainCheck->OnClick = [this](int) { ToggleMainUnit(); };
  // The buttons that carry a caption (titles, troop kinds, materiel classes, choose, view and
  // clear) write it in the window's ink.
  const std::uint16_t ink = Ensign_PaletteColor(49);
  for (Twb_Button* b : TitleButtons) b->SetTextColor(ink);
  for (Twb_Button* b : KindButtons) b->SetTextColor(ink);
  for (Twb_Button* b : ClassTabs) b->SetTextColor(ink);
  for (Twb_Button* b : {ChooseButton, ViewButton, ClearButton}) b->SetTextColor(ink);
  // Row 0 is the own army as reported and row m + 1 belongs to Members[m], hence one row more than
  // there can be members.
  Reported.assign(kMaxMemberGenerals + 1, {});
  BindStock();
  // ShowPage touches nearly all the controls made above, so it can run no earlier; the window is
  // then hidden until OpenLineup shows it.
  ShowPage(0);
  SetVisible(false);
}

TSe_DispatchAmyForm::~TSe_DispatchAmyForm() = default;

std::uint8_t TSe_DispatchAmyForm::Mode() const { return DispatchAmy_Mode; }

TB_FinishDepositeForm* TSe_DispatchAmyForm::Stock() const { return g_FinishDepositeForm; }

void TSe_DispatchAmyForm::BindStock() {
  // ResetLists calls this again as well, so the back pointer and the place of the stock window are
  // renewed if that window was made anew since.
  FinishDeposite_Create();
  g_FinishDepositeForm->Dispatch = this;
  g_FinishDepositeForm->Left = 137;
  g_FinishDepositeForm->Top = 32;
}

bool TSe_DispatchAmyForm::CommandingPlayer() const {
  return da::ChiefOrStaff() || WarCommandFlag != 0;
}

void TSe_DispatchAmyForm::ShowNotice(const std::string& text, int ms, bool toStatus) {
  Notice = text;
  if (toStatus) StatusLine = text;
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, ms, false);
}

// ---------------------------------------------------------------------------------------------
// Opening and filling.

void TSe_DispatchAmyForm::OpenLineup() {
  // The page is shown from the top: a long line-up opened again does not keep the old position.
  Positions.fill(0);
  SetVisible(true);
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
  ShowPage(0);
  if (g_MsgSender) g_MsgSender->SendWarSupplyCmd(7);
  if (TB_FinishDepositeForm* s = Stock()) s->SetVisible(false);
  SlotHint = 1;
  // A provisional limit that SetWarInfo replaces with the reported one.
  GeneralLimit = 50;
}

void TSe_DispatchAmyForm::CloseForm() {
  // The lists stay as they are; what is cleared are the counters and flags of this opening.
  // StockSync goes to 0 with them, so SyncWithStock deducts nothing until ResetLists switches it
  // on again.
  ViewMode = 0;
  SavedListRead = 0;
  RequestedTotal = 0;
  SentTotal = 0;
  SideListOpen = 0;
  StockSync = 0;
  SlotHint = 0;
  if (TB_FinishDepositeForm* s = Stock(); s && s->Visible) s->Dismiss();
  if (g_MenuHandler) {
    // With a handler the modal state is dropped and hiding is left to its queue; without one the
    // window hides at once.
    g_MenuHandler->SetModal(false, nullptr);
    g_MenuHandler->QueueHide(this);
  } else {
    SetVisible(false);
  }
}

void TSe_DispatchAmyForm::ResetLists(int role, int city) {
  using namespace dispatch_amy;
  Lineup.clear();
  Armies.clear();
  Members.clear();
  Committed.clear();
  Chosen.clear();
  SupportList.clear();
  SupportCommitted.clear();
  SupportChosen.clear();
  Candidates.clear();
  CandidateChosen.clear();
  ViewList.clear();
  SavedIds.clear();
  SentFlag = 0;
  MaxSupport = 0;
  SidePrompt = role == 5 ? 1 : 0;
  SideListOpen = 0;
  SideListEntry = 0;
  RowTexts.fill({});
  Role = static_cast<std::uint8_t>(role);
  City = static_cast<std::uint8_t>(city);
  const std::string cityName = city >= 1 && city <= 43 ? City_Name(city) : std::string();
  // Role 1 attacks and 2 defends as the main side, 3 and 4 support the attack or the defence, and
  // 5 is a supporter asked by both sides. For 5 SideByte is left as it was, and Draw goes by
  // SideListEntry instead.
  switch (role) {
    case 1: SideByte = 1; SupportByte = 0; break;
    case 2: SideByte = 0; SupportByte = 0; break;
    case 3: SideByte = 1; SupportByte = 1; break;
    case 4: SideByte = 0; SupportByte = 1; break;
    case 5: SupportByte = 1; break;
    default: SideByte = 0; SupportByte = 0; break;
  }
  (void)cityName;
  StatusLine.clear();
  TitleCount.fill(0);
  SoldiersAssigned = 0;
  GeneralCount = 0;
  HorsesUsed = 0;
  EditGeneral = -1;
  EditTroop = 0;
  ReturnFlags.fill(0);
  CurrentQuota = 0;
  DispatchAllowed = 0;
  SaveAllowed = 1;
  StockSync = 1;
  SlotHint = 1;
  // The reported troops stay: the member rows are renewed with the member page, and row 0 holds
  // the own army as its answer reported it, which the troop editor matches materiel against.
  if (role == 7) {
    // Role 7 has one fixed general, the own character, so line-up and armies are made with one
    // entry right here. The last digit of the character's kind serves as the job code: kind 23
    // gives job 3.
    Lineup.assign(1, {});
    Armies.assign(1, {});
    if (g_Role) {
      TLineupGeneral& g = Lineup[0];
      g.GeneralId = g_Role->CharNo;
      g.JobCode = static_cast<std::uint8_t>(g_Role->Kind % 10);
      g.Level = g_Role->Level;
      g.Name = g_Role->Name;
    }
    for (auto& troop : Reported[0]) troop = {};
    if (Mode() == 3) LoadOwnGeneralNpc();
  }
  BindStock();
}

void TSe_DispatchAmyForm::SetWarInfo(const std::string& faction, const std::string& lord, const std::string& governor,
                                     std::int32_t funds, std::int32_t rations, std::int32_t medicine,
                                     std::int32_t soldiers, std::uint16_t officers, std::uint16_t talents,
                                     std::uint8_t generalLimit) {
  using namespace dispatch_amy;
  const int ownCity = g_Role ? g_Role->MapNo / 100 : 0;
  const auto row = [](std::string_view label, const std::string& value) { return std::string(label) + " " + value; };
  // Other methods address these rows by position: 1 is the faction, 7 the soldiers, 10 the horses.
  // The horse row is not part of the list set here, so SetHorses has to follow to bring it back.
  InfoRows = {row(kCityRow, ownCity >= 1 && ownCity <= 43 ? City_Name(ownCity) : std::string()),
              row(kFactionRow, faction),
              row(kLordRow, lord),
              row(kGovernorRow, governor),
              row(kFundsRow, std::to_string(funds)),
              row(kRationsRow, std::to_string(rations)),
              row(kMedicineRow, std::to_string(medicine)),
              row(kSoldiersRow, std::to_string(soldiers)),
              row(kOfficersRow, std::to_string(officers)),
              row(kTalentsRow, std::to_string(talents))};
  Available = {funds, rations, medicine};
  // BaseSoldiers keeps the number without any line-up, so ApplyMemberChoice can work out the
  // available soldiers afresh after the armies change.
  SoldiersAvailable = BaseSoldiers = soldiers;
  Officers = officers;
  Talents = talents;
  GeneralLimit = generalLimit;
}

void TSe_DispatchAmyForm::SetSupplies(std::int32_t funds, std::int32_t rations, std::int32_t medicine) {
  Assigned = {funds, rations, medicine};
}

void TSe_DispatchAmyForm::SetHorses(std::int32_t horses) {
  // The given number counts horses not yet under a rider, so those of the riding units in Armies
  // are added: 200 free and a cavalry unit of 300 make 500 available. The armies therefore have to
  // be filled first; BaseHorses keeps the bare 200.
  BaseHorses = HorsesAvailable = horses;
  for (const TLineupArmy& army : Armies)
    for (const TLineupUnit& u : army.Units)
      if (da::Rides(u.Kind)) HorsesAvailable += u.Soldiers;
  const std::string row = std::string(da::kHorsesRow) + " " + std::to_string(HorsesAvailable);
  if (InfoRows.size() > 10)
    InfoRows[10] = row;
  else
    InfoRows.push_back(row);
}

void TSe_DispatchAmyForm::SetGeneralCount(std::size_t n) {
  // Lineup and Armies are sized together because place f of one belongs to place f of the other;
  // AddGeneral and SetGeneralUnit then fill the places and ignore positions beyond them.
  if (n > kLineupPlaces) throw RangeError("a line-up of " + std::to_string(n) + " generals");
  Lineup.assign(n, {});
  Armies.assign(n, {});
  Positions[1] = 0;
}

void TSe_DispatchAmyForm::SetSupportLimits(std::uint8_t attack, std::uint8_t defence) {
  AttackQuota = attack;
  DefenceQuota = defence;
  // The attack quota counts first; the defence quota takes its place when attack is 0.
  CurrentQuota = attack != 0 ? attack : defence;
}

void TSe_DispatchAmyForm::AddGeneral(std::size_t position, TLineupGeneral general) {
  if (position >= Lineup.size()) return;
  // Titles other than 1 to 5 and 7 become 4 before the count below, which keeps the index inside
  // TitleCount and gives the general the title any number may hold.
  if (!((general.Title >= 1 && general.Title <= 5) || general.Title == 7)) general.Title = 4;
  ++TitleCount[general.Title];
  if (Mode() == 3) {
    // The personal line-up leads the own general's NPC general.
    if (const std::uint16_t own = OwnGeneralNpcId(); own != 0) {
      general.NpcGeneralId = own;
      if (GeneralGem_HasTroopGem()) general.TroopGem = 1;
    }
  }
  Lineup[position] = std::move(general);
  ++GeneralCount;
}

void TSe_DispatchAmyForm::RewriteSoldiersRow() {
  if (InfoRows.size() > 7) InfoRows[7] = std::string(da::kSoldiersRow) + " " + std::to_string(SoldiersAvailable);
}

void TSe_DispatchAmyForm::SetGeneralUnit(std::size_t position, const TReportedUnit& unit) {
  if (unit.Number < 1 || unit.Number > 4 || position >= Armies.size()) return;
  TLineupUnit& u = Armies[position].Units[unit.Number - 1u];
  u.Kind = unit.Kind;
  u.Soldiers = unit.Soldiers;
  for (std::size_t s = 0; s < 3; ++s) {
    // The unit is stored with the kind of its materiel but no stock entry, so Seq stays 0 until
    // EditOwnUnit ties the slot to one. The attribute values are not taken over here.
    u.Materiel[s].Seq = 0;
    u.Materiel[s].Kind = unit.Materiel[s].Kind;
  }
  // Available grows with assigned because the reported soldiers are not in the free number from
  // SetWarInfo: 1000 free and a unit of 300 give 1300 available and 300 assigned, so 1000 can
  // still be given out. The totals are added to, not recounted, so a unit may be reported once per
  // filling.
  SoldiersAssigned += unit.Soldiers;
  SoldiersAvailable += unit.Soldiers;
  if (da::Rides(unit.Kind)) HorsesUsed += unit.Soldiers;
  RewriteSoldiersRow();
}

void TSe_DispatchAmyForm::SetOwnUnit(const TReportedUnit& unit) {
  if (unit.Number < 1 || unit.Number > 4) return;
  // Kept even without an army to put it in: EditOwnUnit compares these attribute values with the
  // stock entries to find the one a slot came from.
  Reported[0][unit.Number - 1u] = unit;
  if (Armies.empty()) return;
  TLineupUnit& u = Armies[0].Units[unit.Number - 1u];
  u.Kind = unit.Kind;
  u.Soldiers = unit.Soldiers;
  for (std::size_t s = 0; s < 3; ++s) {
    u.Materiel[s] = unit.Materiel[s];
    u.Materiel[s].Seq = 0;
  }
  SoldiersAvailable += unit.Soldiers;
  SoldiersAssigned += unit.Soldiers;
  if (da::Rides(unit.Kind)) {
    HorsesUsed += unit.Soldiers;
    HorsesAvailable += unit.Soldiers;
  }
  // The personal line-up names the own militia in the row "勢力".
  if (g_Role && g_Role->MilitiaNo != 0 && InfoRows.size() > 1)
    InfoRows[1] = std::string(da::kFactionRow) + " " + (g_CountryForm ? g_CountryForm->MilitiaName : g_Role->MilitiaName);
  RewriteSoldiersRow();
}

bool TSe_DispatchAmyForm::SetMemberCount(std::size_t n) {
  // On false the three parallel lists stay as they were; on true they become n empty places, which
  // AddMemberGeneral recognises by GeneralId 0.
  if (n > kMaxMemberGenerals) return false;
  Members.assign(n, {});
  Committed.assign(n, 0);
  Chosen.assign(n, 0);
  Positions[1] = 0;
  return true;
}

void TSe_DispatchAmyForm::ResetMemberUnits() {
  // Starts at 1 so that row 0, the own army, survives a renewed member list.
  for (std::size_t r = 1; r < Reported.size(); ++r)
    for (std::size_t n = 0; n < 4; ++n) {
      Reported[r][n] = {};
      Reported[r][n].Number = static_cast<std::uint8_t>(n + 1);
    }
}

void TSe_DispatchAmyForm::AddMemberGeneral(const TLineupGeneral& general) {
  for (TLineupGeneral& m : Members) {
    if (m.GeneralId == general.GeneralId && m.GeneralId != 0) m.Capacity = general.Capacity;
    // The first place with id 0 takes the general. With no such place left the call adds nothing,
    // so SetMemberCount has to come first with the right number.
    if (m.GeneralId == 0) {
      m = general;
      return;
    }
  }
}

void TSe_DispatchAmyForm::SetMemberUnit(std::size_t member, const TReportedUnit& unit) {
  // A unit with no kind or no soldiers is not stored; its place keeps what it held, empty after
  // ResetMemberUnits.
  if (unit.Number < 1 || unit.Number > 4 || unit.Kind == 0 || unit.Soldiers == 0) return;
  if (member + 1 >= Reported.size()) return;
  Reported[member + 1][unit.Number - 1u] = unit;
  if (da::Rides(unit.Kind)) HorsesUsed += unit.Soldiers;
}

void TSe_DispatchAmyForm::TrimMemberUnits(std::size_t member) {
  if (member >= Members.size() || member + 1 >= Reported.size()) return;
  // Capacity is spent in troop order: 500 over units of 300, 300 and 100 leaves 300, 200 and 0,
  // and the emptied unit loses its kind so that it no longer counts as a troop. max(0, left)
  // covers a capacity below 0.
  std::int32_t left = Members[member].Capacity;
  for (TReportedUnit& u : Reported[member + 1]) {
    const std::int32_t keep = std::min<std::int32_t>(u.Soldiers, std::max(0, left));
    u.Soldiers = static_cast<std::uint16_t>(keep);
    left -= keep;
    if (keep == 0) u.Kind = 0;
  }
}

void TSe_DispatchAmyForm::TrimOwnUnits() {
  if (Lineup.empty()) return;
  std::int32_t left = Lineup[0].Capacity;
  for (TLineupUnit& u : Armies[0].Units) {
    const std::int32_t keep = std::min(u.Soldiers, std::max(0, left));
    left -= keep;
    u.Soldiers = keep;
    if (keep == 0) u = {};
  }
  // Assigned soldiers and used horses are counted again from this one army, which fits the
  // personal line-up with its single general.
  SoldiersAssigned = 0;
  HorsesUsed = 0;
  for (const TLineupUnit& u : Armies[0].Units) {
    SoldiersAssigned += u.Soldiers;
    if (da::Rides(u.Kind)) HorsesUsed += u.Soldiers;
  }
}

void TSe_DispatchAmyForm::MarkChosenMembers() {
  // Members already in the line-up are marked in both lists, so the page opens with them ticked
  // and ApplyMemberChoice sees no change for them. Id 0 is skipped because empty places share it.
  for (std::size_t m = 0; m < Members.size(); ++m)
    for (const TLineupGeneral& g : Lineup)
      if (g.GeneralId != 0 && g.GeneralId == Members[m].GeneralId) {
        Committed[m] = Chosen[m] = 1;
        Members[m].MainTroop = g.MainTroop;
      }
}

void TSe_DispatchAmyForm::ShowLineupRows(int first) {
  using namespace dispatch_amy;
  Positions[0] = std::max(0, first);
  for (int r = 0; r < kRows; ++r) {
    const std::size_t f = static_cast<std::size_t>(Positions[0] + r);
    Twb_Button* title = TitleButtons[static_cast<std::size_t>(r)];
    // The row is emptied before the length check, so rows past the end of the list do not keep the
    // text of an earlier scroll position.
    RowTexts[static_cast<std::size_t>(r)].clear();
    RowOffline[static_cast<std::size_t>(r)] = 0;
    title->SetCaption("");
    for (int c = 0; c < 4; ++c) TroopButtons[static_cast<std::size_t>(4 * r + c)]->SetCaption("");
    if (f >= Lineup.size()) continue;
    TLineupGeneral& g = Lineup[f];
    RowOffline[static_cast<std::size_t>(r)] = PlayerOnline(g.GeneralId) ? 0 : 1;
    // In the personal line-up the title comes from the own post and faction, not from the
    // general's Title: post 1 gives title 1 or 7, other posts title 4.
    if (Mode() == 3 && f == 0)
      title->SetCaption(std::string(OwnRank() != 1 ? WarTitleName(4) : FirstOfFaction() ? WarTitleName(1) : WarTitleName(7)));
    else
      title->SetCaption(std::string(WarTitleName(g.Title == 6 ? 0 : g.Title)));
    std::string text(29, ' ');
    InsertAt(text, 1, std::to_string(f + 1));
    InsertAt(text, 5, g.Name);
    InsertAt(text, 19, DispatchAmy_JobName(g.JobCode, g.Level));
    InsertAt(text, 25, std::to_string(g.Level));
    RowTexts[static_cast<std::size_t>(r)] = text;
    if (Mode() == 3 && g.NpcGeneralId == 0) g.NpcTroop = 0;
    // A main troop outside 1 to 4 is set to 1 in the line-up itself, not just for the display, so
    // what is saved later carries it too.
    if (g.MainTroop < 1 || g.MainTroop > 4) g.MainTroop = 1;
    for (int c = 0; c < 4; ++c) {
      Twb_Button* b = TroopButtons[static_cast<std::size_t>(4 * r + c)];
      const TLineupUnit& u = Armies[f].Units[static_cast<std::size_t>(c)];
      // The fourth troop can be led by the NPC general; then its caption is the name of kind 15
      // whatever the unit holds.
      if (c == 3 && g.NpcTroop)
        b->SetCaption(std::string(MaterielTroopNamesShort[14]));
      else
        b->SetCaption(u.Kind >= 1 && u.Kind <= 14 ? KindName(u.Kind) : std::string());
      b->SetTextColor(c + 1 == g.MainTroop ? Ensign_PaletteColor(13) : Ensign_PaletteColor(49));
    }
  }
}

void TSe_DispatchAmyForm::ShowMemberRows(int first) {
  using namespace dispatch_amy;
  Positions[1] = std::max(0, first);
  for (int r = 0; r < kRows; ++r) {
    const std::size_t f = static_cast<std::size_t>(Positions[1] + r);
    Ti_Checkbox* check = Checks[static_cast<std::size_t>(r)];
    RowTexts[static_cast<std::size_t>(r)].clear();
    RowOffline[static_cast<std::size_t>(r)] = 0;
    check->SetVisible(false);
    if (f >= Members.size()) continue;
    const TLineupGeneral& m = Members[f];
    RowOffline[static_cast<std::size_t>(r)] = PlayerOnline(m.GeneralId) ? 0 : 1;
    check->SetChecked(Chosen[f] != 0);
    check->SetVisible(true);
    std::string text(27, ' ');
    InsertAt(text, 1, std::to_string(f + 1));
    InsertAt(text, 5, m.Name);
    const std::string job = DispatchAmy_JobName(m.JobCode, m.Level);
    InsertAt(text, 19, job == "????" ? std::string() : job);
    InsertAt(text, 25, std::to_string(m.Level));
    std::string rank(kPlain);
    // Rank codes outside 1 to 16 show as ordinary members; a code inside the range without a
    // usable title index leaves the column blank.
    if (m.RankCode >= 1 && m.RankCode <= 16) {
      const int index = Militia_RankTitleIndex(m.RankCode);
      rank = index >= 0 && index < static_cast<int>(MilitiaRanksShort.size())
                 ? std::string(MilitiaRanksShort[static_cast<std::size_t>(index)])
                 : std::string();
    }
    InsertAt(text, 31, rank);
    InsertAt(text, 36, "|  " + std::to_string(m.Capacity) + std::string(kSoldierUnit));
    RowTexts[static_cast<std::size_t>(r)] = text;
  }
}

void TSe_DispatchAmyForm::SetDispatchAllowed(bool allowed) {
  // The flag is kept because ShowPage decides on the dispatch button afresh when the line-up page
  // opens.
  DispatchAllowed = allowed ? 1 : 0;
  BottomButtons[2]->SetVisible(allowed);
  if (TB_FinishDepositeForm* s = Stock()) s->SetVisible(false);
}

void TSe_DispatchAmyForm::LineupSaved() {
  StockSync = 0;
  CloseForm();
}

bool TSe_DispatchAmyForm::UsesGeneralNpc(std::size_t position) const {
  return position < Lineup.size() && Lineup[position].NpcTroop == 1;
}

std::uint32_t TSe_DispatchAmyForm::GeneralIdAt(std::size_t position) const {
  return position < Lineup.size() ? Lineup[position].GeneralId : 0;
}

int TSe_DispatchAmyForm::SupportSide() const {
  // 0 for a main side, 1 for supporting the attack, 2 for supporting the defence; SubmitLineup
  // sends this with a supporter's line-up.
  if (SupportByte == 0) return 0;
  return SideByte == 1 ? 1 : 2;
}

std::string TSe_DispatchAmyForm::MemberGeneralName(std::uint32_t id) const {
  for (const TLineupGeneral& m : Members)
    if (m.GeneralId == id) return m.Name;
  return {};
}

// ---------------------------------------------------------------------------------------------
// Pages.

void TSe_DispatchAmyForm::ShowPage(int page) {
  using namespace dispatch_amy;
  // Visibility is set for all pages at once and then narrowed, first by page, then by mode, rights
  // and lock, so a later line overrides an earlier one. A list page without data sends a request
  // through g_WarCtrl and stays empty; its rows are shown once the lists have been filled.
  Page = static_cast<std::uint8_t>(page);
  RowTexts.fill({});
  const bool lineupPage = page == 0, editor = page == 2, listPage = page == 1 || page == 3;
  for (Twb_Button* b : TitleButtons) b->SetVisible(lineupPage);
  for (Twb_Button* b : TroopButtons) b->SetVisible(lineupPage);
  for (Ti_Checkbox* c : Checks) c->SetVisible(false);
  for (int i = 0; i < 4; ++i) BottomButtons[static_cast<std::size_t>(i)]->SetVisible(lineupPage);
  BottomButtons[2]->SetVisible(lineupPage && DispatchAllowed);
  BottomButtons[0]->SetVisible(false);
  // The drop-down stands while a supporter has not yet opened the side list; afterwards the strip
  // beside it still opens the list.
  SideButton->SetVisible(SidePrompt != 0);
  RefuseButton->SetVisible(SupportByte != 0);
  for (Twb_Editor* e : CountEditors) e->SetVisible(page == 3);
  ViewButton->SetVisible(page == 3);
  ClearButton->SetVisible(page == 3);
  Thumb->SetVisible(!editor);
  UpButton->SetVisible(!editor);
  DownButton->SetVisible(!editor);
  BackButton->SetVisible(listPage);
  OkButton->SetVisible(false);
  ChooseButton->SetVisible(false);
  // For page 2 the editor controls are left alone here; EditOwnUnit shows the ones the troop needs
  // after this call.
  if (!editor) HideEditorControls();
  switch (Mode()) {
    case 1: StatusLine.clear(); break;
    case 2:
      if (OwnRank() == 1 || WarCommandFlag) {
        StatusLine = std::string(kPreviewEdit);
      } else {
        StatusLine = std::string(kPreviewOnly);
        BottomButtons[1]->SetVisible(false);
      }
      break;
    case 3: StatusLine = std::string(kPersonal); break;
    default: break;
  }
  if (Mode() != 1 && !SaveAllowed) BottomButtons[1]->SetVisible(false);
  if (lineupPage) {
    BottomButtons[0]->SetVisible(SupportByte == 0 && (Mode() == 1 || Mode() == 2) &&
                                 (OwnRank() == 1 || (WarCommandFlag != 0 && Mode() == 1)));
    ChooseButton->SetVisible(Mode() != 3 && (CommandingPlayer() || ReferenceOpening));
    ShowLineupRows(Positions[0]);
  } else if (page == 3) {
    const bool empty = ReferenceOpening ? Candidates.empty() : SupportList.empty();
    if (!empty) {
      ShowRequestRows(Positions[2]);
    } else if (g_WarCtrl) {
      if (ReferenceOpening)
        g_WarCtrl->RequestSupportPageAlt();
      else
        g_WarCtrl->RequestSupportPage();
    }
  } else if (page == 1) {
    const bool any = std::any_of(Members.begin(), Members.end(), [](const TLineupGeneral& m) { return m.GeneralId != 0; });
    if (any) {
      // Ticks that were not confirmed are dropped when the page opens again; Committed is the last
      // confirmed state.
      Chosen = Committed;
      ShowMemberRows(Positions[1]);
    } else if (g_WarCtrl) {
      if (ReferenceOpening)
        g_WarCtrl->RequestLineupPageAlt();
      else
        g_WarCtrl->RequestLineupPage();
    }
  }
  if (Locked && Mode() != 1) {
    // The lock's hint is given once: Locked goes back to 0, while SaveAllowed stays 0 and keeps
    // the save button hidden in these modes until ResetLists.
    AskLockedHint();
    Locked = 0;
    SaveAllowed = 0;
    BottomButtons[1]->SetVisible(false);
  }
  PlaceThumb();
}

void TSe_DispatchAmyForm::ScrollDown() {
  // Positions has one index per scrolling list, so page 3 uses index 2. The editor, page 2, has no
  // position of its own, and the wheel handlers leave before they would reach this mapping with
  // it.
  const int index = Page == 3 ? 2 : Page;
  if (index > 2) return;
  if (Positions[static_cast<std::size_t>(index)] + kRows >= ListLength()) return;
  // The typed counts live in the row editors, so they are stored before the rows move on to show
  // other entries.
  if (Page == 3) {
    StoreRequestEditors(EditorReading::kEmptyReadsZero);
    CountRequested(false);
  }
  ++Positions[static_cast<std::size_t>(index)];
  if (Page == 0) ShowLineupRows(Positions[0]);
  if (Page == 1) ShowMemberRows(Positions[1]);
  if (Page == 3) ShowRequestRows(Positions[2]);
  PlaceThumb();
}

void TSe_DispatchAmyForm::ScrollUp() {
  const int index = Page == 3 ? 2 : Page;
  if (index > 2 || Positions[static_cast<std::size_t>(index)] <= 0) return;
  if (Page == 3) {
    StoreRequestEditors(EditorReading::kEmptyReadsZero);
    CountRequested(false);
  }
  --Positions[static_cast<std::size_t>(index)];
  if (Page == 0) ShowLineupRows(Positions[0]);
  if (Page == 1) ShowMemberRows(Positions[1]);
  if (Page == 3) ShowRequestRows(Positions[2]);
  PlaceThumb();
}

void TSe_DispatchAmyForm::DoMouseWheelDown(int, Twb_Point, bool& handled) {
  if (Page == 2) return;
  ScrollDown();
  handled = true;
}

void TSe_DispatchAmyForm::DoMouseWheelUp(int, Twb_Point, bool& handled) {
  if (Page == 2) return;
  ScrollUp();
  handled = true;
}

// ---------------------------------------------------------------------------------------------
// Titles, members and submission.

void TSe_DispatchAmyForm::CycleTitle(int row) {
  if (Mode() != 1 || !(CommandingPlayer() || ReferenceOpening)) return;
  if (row < 0 || row >= kRows) return;
  Twb_Button* title = TitleButtons[static_cast<std::size_t>(row)];
  // Wagon troops need title 5, as the kind captions in EditOwnUnit show, so a general who leads
  // wagons under that title keeps it until they are gone. Index 9 is troop kind 10.
  if (title->Caption == WarTitleName(5))
    for (int c = 0; c < 4; ++c)
      if (TroopButtons[static_cast<std::size_t>(4 * row + c)]->Caption == MaterielTroopNamesShort[9]) return;
  const std::size_t f = static_cast<std::size_t>(row + Positions[0]);
  if (Lineup.empty() || f >= Lineup.size()) return;
  TLineupGeneral& g = Lineup[f];
  if (SupportByte) {
    g.Title = 4;
  } else if (g.Title == 1 || g.Title == 7) {
    // a lord or governor keeps the title
  } else {
    int next = 4;
    const std::string& caption = title->Caption;
    // The current title is read from the button's caption. Title 4 is not released because any
    // number may hold it, while 2, 3 and 5 give up their place before the next one is looked for.
    if (caption == WarTitleName(2)) next = NextFreeTitle(2, true);
    else if (caption == WarTitleName(3)) next = NextFreeTitle(3, true);
    else if (caption == WarTitleName(4)) next = NextFreeTitle(4, false);
    else if (caption == WarTitleName(5)) next = NextFreeTitle(5, true);
    if (next < 2) next = 4;
    g.Title = static_cast<std::uint8_t>(next);
    StatusLine.clear();
  }
  title->SetCaption(std::string(WarTitleName(g.Title)));
}

int TSe_DispatchAmyForm::NextFreeTitle(int title, bool release) {
  if (release && (title == 1 || title == 2 || title == 3 || title == 5) && TitleCount[static_cast<std::size_t>(title)] > 0)
    --TitleCount[static_cast<std::size_t>(title)];
  // The search goes up by one, wraps from 5 to 1 and passes over a title that is held: from 2 with
  // 3 taken, the inner call for 3 yields 4. It ends because 4 is open to any number. The inner
  // call releases nothing, as the title passed over belongs to another general.
  int n = title + 1;
  if (n == 6) n = 1;
  if (n == 4) {
    ++TitleCount[4];
    return 4;
  }
  if (TitleCount[static_cast<std::size_t>(n)] == 1) return NextFreeTitle(n, false);
  ++TitleCount[static_cast<std::size_t>(n)];
  return n;
}

void TSe_DispatchAmyForm::OpenMemberPage() {
  if (Page != 0 || !(CommandingPlayer() || ReferenceOpening)) return;
  Ui_PlaySound("b003");
  ShowPage(1);
}

void TSe_DispatchAmyForm::ToggleRowCheck(int row) {
  if (Page == 3) return ToggleRequestCheck(row);
  if (Page != 1 || row < 0 || row >= kRows) return;
  const std::size_t f = static_cast<std::size_t>(Positions[1] + row);
  if (f >= Members.size()) return;
  Ti_Checkbox* check = Checks[static_cast<std::size_t>(row)];
  // The new state is worked out from Chosen and written back to the box, so list and box agree
  // whatever the box did on the click.
  const bool wantOn = Chosen[f] == 0;
  if (SupportByte && wantOn) {
    const auto chosen = std::count(Chosen.begin(), Chosen.end(), std::uint8_t{1});
    // The quota is checked when ticking and not when clearing, so a full list can still be changed
    // by taking someone out first.
    if (chosen >= CurrentQuota) {
      check->SetChecked(false);
      ShowNotice(std::string(da::kQuotaFull), 3000);
      return;
    }
  }
  Chosen[f] = wantOn ? 1 : 0;
  check->SetChecked(wantOn);
  // OK appears while the choice differs from the confirmed one; ticking and unticking the same
  // member hides it again.
  OkButton->SetVisible(Chosen != Committed);
}

void TSe_DispatchAmyForm::ConfirmPage() {
  if (Page == 3) return ConfirmRequestPage();
  if (Page != 1) return;
  const auto chosen = std::count(Chosen.begin(), Chosen.end(), std::uint8_t{1});
  // Only a mode-1 line-up is held to the general limit: the army list of mode 2 carries its count
  // in 16 bits.
  const std::int32_t limit = std::min<std::int32_t>(GeneralLimit, kLineupPlaces);
  if (Mode() == 1 && chosen > limit) {
    ShowNotice(std::string(da::kTooManyGenerals) + std::to_string(limit) + std::string(da::kPeopleBelow), 1000, true);
    return;
  }
  ApplyMemberChoice();
  ShowPage(0);
}

void TSe_DispatchAmyForm::RemoveGeneral(std::uint32_t id) {
  for (std::size_t i = 0; i < Lineup.size(); ++i) {
    if (Lineup[i].GeneralId != id) continue;
    // Whatever the general held goes back before the entries are erased: title place, soldiers,
    // horses and the materiel in the stock window. Both vectors are erased at the same index, or
    // the later armies would move to the wrong general.
    if (TitleCount[Lineup[i].Title] > 0) --TitleCount[Lineup[i].Title];
    for (const TLineupUnit& u : Armies[i].Units) {
      SoldiersAssigned -= u.Soldiers;
      if (da::Rides(u.Kind)) HorsesUsed -= u.Soldiers;
      GiveBack(u, u.Soldiers);
    }
    Lineup.erase(Lineup.begin() + static_cast<std::ptrdiff_t>(i));
    Armies.erase(Armies.begin() + static_cast<std::ptrdiff_t>(i));
    --GeneralCount;
    return;
  }
}

void TSe_DispatchAmyForm::ApplyMemberChoice() {
  // The old line-up is copied because the lists are rebuilt in member order, while generals who
  // stay keep their title, main troop and edited army. Those removed below are not chosen, so
  // their old entries are not looked up again.
  const std::vector<TLineupGeneral> oldLineup = Lineup;
  const std::vector<TLineupArmy> oldArmies = Armies;
  for (std::size_t m = 0; m < Members.size(); ++m)
    if (Committed[m] && !Chosen[m]) RemoveGeneral(Members[m].GeneralId);
  Committed = Chosen;
  Lineup.clear();
  Armies.clear();
  for (std::size_t m = 0; m < Members.size() && (Mode() != 1 || Lineup.size() < kLineupPlaces); ++m) {
    if (!Committed[m]) continue;
    TLineupGeneral g = Members[m];
    g.Title = 4;
    if (g.RankCode == 1) g.Title = da::FirstOfFaction() ? 1 : 7;
    if (g.MainTroop < 1 || g.MainTroop > 4) g.MainTroop = 1;
    TLineupArmy army;
    for (std::size_t n = 0; n < 4; ++n) {
      // A newly chosen general starts with the troops reported for that member; the index is m + 1
      // because row 0 is the own army.
      const TReportedUnit& r = Reported[m + 1][n];
      army.Units[n].Kind = r.Kind;
      army.Units[n].Soldiers = r.Soldiers;
      for (std::size_t s = 0; s < 3; ++s) army.Units[n].Materiel[s] = r.Materiel[s];
    }
    for (std::size_t k = 0; k < oldLineup.size(); ++k)
      if (oldLineup[k].GeneralId == g.GeneralId) {
        g.Title = oldLineup[k].Title;
        g.MainTroop = oldLineup[k].MainTroop;
        army = oldArmies[k];
      }
    Lineup.push_back(std::move(g));
    Armies.push_back(army);
  }
  GeneralCount = static_cast<std::int32_t>(Lineup.size());
  // The sums are counted afresh over the finished line-up, not carried along, and added to the
  // base numbers: with 1000 soldiers as the base and armies of 300 the available number is 1300.
  std::int32_t sum = 0, riders = 0;
  for (const TLineupArmy& army : Armies)
    for (const TLineupUnit& u : army.Units) {
      sum += u.Soldiers;
      if (da::Rides(u.Kind)) riders += u.Soldiers;
    }
  SoldiersAvailable = BaseSoldiers + sum;
  SoldiersAssigned = sum;
  TitleCount.fill(0);
  for (const TLineupGeneral& g : Lineup) ++TitleCount[g.Title < 8 ? g.Title : 4];
  RewriteSoldiersRow();
  HorsesAvailable = BaseHorses + riders;
  HorsesUsed = riders;
  const std::string row = std::string(da::kHorsesRow) + " " + std::to_string(HorsesAvailable);
  if (InfoRows.size() > 10) InfoRows[10] = row;
}

bool TSe_DispatchAmyForm::ValidateLineup() {
  const int wagons = Stock() ? Stock()->CountWagons() : 0;
  TLineupCheck check = Lineup_Validate(Lineup, Armies, wagons, SupportByte != 0);
  if (check.ClearSupplies) Assigned = {0, 0, 0};
  // Slots and army copies are taken over even when the check fails. SubmitLineup sends them as
  // they stand, so in mode 1 it relies on the passing check that comes before the question.
  Slots = std::move(check.Slots);
  ArmyCopies = std::move(check.Armies);
  if (!check.Passed) {
    ShowNotice(check.Message, check.Ms, check.ToStatusLine);
    return false;
  }
  return true;
}

std::string TSe_DispatchAmyForm::SaveSummary() const {
  using namespace dispatch_amy;
  std::string text = std::string(kSaveTitle) + std::string(90, ' ');
  InsertAt(text, 25, std::string(kGenerals) + std::to_string(GeneralCount) + std::string(kPersons));
  InsertAt(text, 49, std::string(kSoldiers) + std::to_string(SoldiersAssigned) + std::string(kPersons));
  if (SupportByte) {
    InsertAt(text, 73, kFundsHelp);
    InsertAt(text, 96, kRationsHelp);
    InsertAt(text, 120, kMedicineHelp);
    return text;
  }
  // The amounts are capped at what is available, and a supply of which nothing is available gets
  // no percentage, which also avoids dividing by zero. Funds are rounded and medicine is cut off:
  // 2000 of 3000 reads 67% as funds and 66% as medicine. The 64-bit values keep the products from
  // overflowing.
  const std::int64_t f = Available[0], r = Available[1], m = Available[2];
  const std::int64_t a = std::min<std::int64_t>(Assigned[0], f), b = std::min<std::int64_t>(Assigned[1], r),
                     c = std::min<std::int64_t>(Assigned[2], m);
  std::string funds = std::string(kFunds) + std::to_string(a);
  if (f > 0) funds += " (" + std::to_string(static_cast<std::int64_t>(std::nearbyint(100.0 / f * a))) + "%)";
  std::string rations = std::string(kRations) + std::to_string(b);
  if (r > 0) rations += " (" + std::to_string(b > 999999 ? (b / r) * 100 : b * 100 / r) + "%)";
  std::string medicine = std::string(kMedicine) + std::to_string(c);
  if (m > 0) medicine += " (" + std::to_string(c * 100 / m) + "%)";
  InsertAt(text, 73, funds);
  InsertAt(text, 96, rations);
  InsertAt(text, 120, medicine);
  return text;
}

void TSe_DispatchAmyForm::BottomButtonClick(int index) {
  switch (index) {
    case 0:
      if (da::ChiefOrStaff() || WarCommandFlag != 0) ShowPage(3);
      return;
    case 1:
      // Mode 1 is checked and confirmed by a question, mode 2 sends the armies of the whole list,
      // and mode 3 saves the own army straight away. Without a question window the mode-1 save
      // counts as confirmed.
      if (Mode() == 1) {
        if (!ValidateLineup()) return;
        if (g_OKCancelForm)
          g_OKCancelForm->Ask(0, SaveSummary(), [this](bool yes, int) { SaveConfirmed(yes); });
        else
          SaveConfirmed(true);
      } else if (Mode() == 2) {
        if (!g_WarCtrl) return;
        std::vector<Tcs_WarCtrl::LineupGeneral> list;
        for (std::size_t i = 0; i < Lineup.size(); ++i) {
          Tcs_WarCtrl::LineupGeneral g;
          g.GeneralId = GeneralIdAt(i);
          g.NpcTroop = UsesGeneralNpc(i) ? 1 : 0;
          for (std::size_t k = 0; k < 4; ++k) {
            const TLineupUnit& u = Armies[i].Units[k];
            Tcs_WarCtrl::LineupTroop t;
            t.Number = static_cast<std::uint8_t>(k + 1);
            t.Kind = u.Kind;
            // Soldiers are signed here and unsigned in the message: without the max a count of -1
            // would go out as 4294967295.
            t.Soldiers = static_cast<std::uint32_t>(std::max(0, u.Soldiers));
            for (std::size_t s = 0; s < 3; ++s) {
              t.Seq[s] = u.Materiel[s].Seq;
              t.Materiel[s] = u.Materiel[s].Kind;
            }
            g.Troops.push_back(t);
          }
          list.push_back(std::move(g));
        }
        g_WarCtrl->SaveArmyList(list);
      } else if (Mode() == 3) {
        SaveConfirmed(true);
      }
      return;
    case 2:
      if (g_WarCtrl) g_WarCtrl->RequestGeneralList();
      CloseForm();
      return;
    case 3:
      CloseForm();
      return;
    default:
      return;
  }
}

void TSe_DispatchAmyForm::SaveConfirmed(bool yes) {
  if (!yes) return;
  SubmitLineup(Mode() == 3 ? 3 : SupportByte ? 2 : 1);
}

void TSe_DispatchAmyForm::SubmitLineup(int kind) {
  if (!g_WarCtrl) return;
  // Holds a supply between 0 and the available amount: 500 assigned with 300 available sends 300,
  // and a negative number sends 0. If the limit itself is negative, 0 goes out as well.
  const auto clampTo = [](std::int32_t v, std::int32_t limit) { return static_cast<std::uint32_t>(std::max(0, std::min(v, limit))); };
  if (kind == 1) {
    g_WarCtrl->SaveLineup(1, clampTo(Assigned[0], Available[0]), clampTo(Assigned[1], Available[1]),
                          clampTo(Assigned[2], Available[2]), 0, Lineup, ArmyCopies, Slots);
  } else if (kind == 2) {
    // Supporters send no supplies; the side number tells which side they help.
    g_WarCtrl->SaveLineup(2, 0, 0, 0, static_cast<std::uint8_t>(SupportSide()), Lineup, ArmyCopies, Slots);
  } else if (kind == 3 && !Armies.empty()) {
    std::vector<Tcs_WarCtrl::LineupTroop> troops;
    for (std::size_t k = 0; k < 4; ++k) {
      const TLineupUnit& u = Armies[0].Units[k];
      Tcs_WarCtrl::LineupTroop t;
      t.Number = static_cast<std::uint8_t>(k + 1);
      t.Kind = u.Kind;
      t.Soldiers = static_cast<std::uint32_t>(std::max(0, u.Soldiers));
      for (std::size_t s = 0; s < 3; ++s) {
        t.Seq[s] = u.Materiel[s].Seq;
        t.Materiel[s] = u.Materiel[s].Kind;
      }
      troops.push_back(t);
    }
    g_WarCtrl->SaveFirstArmy(UsesGeneralNpc(0) ? 1 : 0, troops);
  }
}

// ---------------------------------------------------------------------------------------------
// The troop editor.

std::array<std::uint8_t, 3> TSe_DispatchAmyForm::SlotClasses(int kind, int slot) {
  // Kinds and slots out of range give kNoClass three times, which ToggleSlotClasses reads as a
  // slot without tabs, so an editor with no kind chosen needs no test of its own.
  if (kind < 1 || kind > 15 || slot < 0 || slot > 2) return {kNoClass, kNoClass, kNoClass};
  const auto& c = da::kSlotClasses[kind][slot];
  return {c[0], c[1], c[2]};
}

bool TSe_DispatchAmyForm::NeedsWeapon(int kind) {
  return kind == 1 || kind == 3 || kind == 4 || kind == 6 || kind == 8 || kind == 9;
}
bool TSe_DispatchAmyForm::NeedsAccessory(int kind) { return kind == 3 || kind == 8; }

TLineupUnit* TSe_DispatchAmyForm::EditedUnit() {
  // Null until a troop has been opened, since ResetLists sets EditGeneral to -1. The pointer leads
  // into Armies and lasts as long as that vector is not resized.
  if (EditGeneral < 0 || static_cast<std::size_t>(EditGeneral) >= Armies.size() || EditTroop < 1 || EditTroop > 4)
    return nullptr;
  return &Armies[static_cast<std::size_t>(EditGeneral)].Units[static_cast<std::size_t>(EditTroop - 1)];
}

bool TSe_DispatchAmyForm::TroopKindAllowed(int kind) const {
  // Kinds 10 and 15 pass here and are narrowed by EditOwnUnit, which wants title 5 for wagons and
  // the fourth troop with an NPC general for 15.
  if (kind == 1 || kind == 2 || kind == 3 || kind == 4 || kind == 10 || kind == 15) return true;
  if (kind < 5 || kind > 9) return false;
  if (EditGeneral < 0 || static_cast<std::size_t>(EditGeneral) >= Lineup.size()) return false;
  if (Mode() == 3) {
    if (EditGeneral != 0 || !g_Role) return false;
    // For the own army a militia member needs level 30 and a character without militia level 40,
    // while the other modes ask level 30 of the general.
    return (g_Role->MilitiaNo != 0 && g_Role->Level >= 30) || g_Role->Level >= 40;
  }
  return Lineup[static_cast<std::size_t>(EditGeneral)].Level >= 30;
}

void TSe_DispatchAmyForm::HideEditorControls() {
  for (Twb_Button* b : KindButtons) b->SetVisible(false);
  for (Twb_Button* b : SlotDropDowns) b->SetVisible(false);
  for (Twb_Button* b : ClassTabs) b->SetVisible(false);
  for (TB_H_StretchBar* s : Sliders) s->SetVisible(false);
  for (Twb_Editor* e : Editors) e->SetVisible(false);
  MaxButton->SetVisible(false);
  EditOkButton->SetVisible(false);
  EditCancelButton->SetVisible(false);
  MainCheck->SetVisible(false);
  OpenSlot = -1;
}

void TSe_DispatchAmyForm::ShowEditorControls(int kind) {
  // The amounts are hidden first, so kinds 0 and 15 end up with none. Wagons show the soldiers in
  // any case, but the three supplies just for the general's first wagon troop, since Assigned
  // holds one total per supply and not one per troop.
  for (TB_H_StretchBar* s : Sliders) s->SetVisible(false);
  for (Twb_Editor* e : Editors) e->SetVisible(false);
  for (Twb_Button* b : SlotDropDowns) b->SetVisible(false);
  const bool fielded = kind >= 1 && kind <= 9;
  if (fielded) {
    Sliders[3]->SetVisible(true);
    Editors[3]->SetVisible(true);
    for (Twb_Button* b : SlotDropDowns) b->SetVisible(true);
  }
  if (kind == 10) {
    for (int s = 0; s < 4; ++s) {
      const bool show = s == 3 || FirstWagon;
      Sliders[static_cast<std::size_t>(s)]->SetVisible(show);
      Editors[static_cast<std::size_t>(s)]->SetVisible(show);
    }
  }
  const bool ordinary = kind >= 1 && kind <= 10;
  MaxButton->SetVisible(ordinary);
  MainCheck->SetVisible(ordinary);
}

void TSe_DispatchAmyForm::EditUnit(int tag) {
  TB_FinishDepositeForm* stock = Stock();
  // Without a stock list there is nothing to equip from: no records, or a single record of kind 0,
  // leaves the click without effect.
  if (!stock || stock->Records.empty() || (stock->Records.size() == 1 && stock->Records[0].Kind == 0)) return;
  if (Mode() == 3) return EditOwnUnit(tag);
  const int row = tag / 10, column = tag % 10;
  if (row < 0 || row >= kRows || column < 0 || column > 3) return;
  if (Lineup.empty() || !(CommandingPlayer() || ReferenceOpening)) return;
  const std::size_t g = static_cast<std::size_t>(row + Positions[0]);
  if (g >= Lineup.size()) return;
  if (TitleButtons[static_cast<std::size_t>(row)]->Caption.empty()) {
    ShowNotice(std::string(da::kPickTitleFirst), 5000);
    return;
  }
  EditOwnUnit(tag);
}

void TSe_DispatchAmyForm::EditOwnUnit(int tag) {
  const int row = tag / 10, column = tag % 10;
  if (Mode() == 3 && row != 0) return;
  const std::size_t g = static_cast<std::size_t>(row + Positions[0]);
  if (g >= Lineup.size() || column < 0 || column > 3) return;
  // Cleared before the page opens, so that the soldiers of the troop edited last do not carry over
  // into this one.
  Sliders[3]->SetRange(0, kMaxTroopSoldiers);
  Sliders[3]->SetValue(0);
  EditTag = tag;
  ShowPage(2);
  EditGeneral = static_cast<int>(g);
  EditTroop = column + 1;
  EditBuffer = {};
  SelectedKind = 0;
  CurrentSlot = 0;
  ReturnFlags.fill(0);
  TLineupGeneral& general = Lineup[g];
  TLineupUnit& unit = Armies[g].Units[static_cast<std::size_t>(column)];
  for (int i = 0; i < 15; ++i) {
    const int kind = i + 1;
    std::string caption = TroopKindAllowed(kind) ? da::KindName(kind) : std::string();
    // An empty caption is also the lock: SelectTroopKind refuses a button without one.
    if (kind == 10 && general.Title != 5) caption.clear();
    if (kind == 15 && !(EditTroop == 4 && general.NpcGeneralId != 0)) caption.clear();
    KindCaptions[static_cast<std::size_t>(i)] = caption;
    Twb_Button* b = KindButtons[static_cast<std::size_t>(i)];
    b->SetCaption(caption);
    b->SetVisible(true);
  }
  EditOkButton->SetVisible(true);
  EditCancelButton->SetVisible(true);
  // A troop handed to the NPC general holds no unit of its own, so any leftover is wiped and kind
  // 15 is preselected.
  if (EditTroop == 4 && general.NpcTroop == 1) {
    SelectedKind = 15;
    unit = {};
  }
  SoldiersAtOpen = unit.Soldiers;
  if (unit.Kind != 0) {
    for (int s = 0; s < 3; ++s) {
      Sliders[static_cast<std::size_t>(s)]->SetRange(0, std::max(0, Available[static_cast<std::size_t>(s)]));
      Sliders[static_cast<std::size_t>(s)]->SetValue(Assigned[static_cast<std::size_t>(s)]);
    }
    // SelectTroopKind sets up ranges and controls for the kind but empties EditBuffer on the way,
    // so the unit is put into the buffer after it. SelectedKind must not already be this kind, or
    // the call would switch it off.
    const TLineupUnit kept = unit;
    SelectTroopKind(unit.Kind - 1);
    EditBuffer = kept;
    // While a troop is open its soldiers and horses are out of the totals, so CapSoldiers can
    // treat them as free. CommitUnitEdit adds the new number, CancelUnitEdit the old one.
    SoldiersAssigned -= unit.Soldiers;
    if (da::Rides(unit.Kind)) HorsesUsed -= unit.Soldiers;
    // Slots still without an entry are tied to the finished entry of their kind.
    if (TB_FinishDepositeForm* stock = Stock()) {
      const auto& reported = Reported[0][static_cast<std::size_t>(column)];
      // The first pass wants equal attributes and room for the returning soldiers within
      // kMaxStock. Among fitting entries the one with the smallest quantity wins, and <= lets a
      // later entry win a tie.
      const auto find = [&](std::size_t slot, bool attributes) {
        int best = -1;
        for (std::size_t i = 0; i < stock->Records.size(); ++i) {
          const TFinishedMaterielRec& r = stock->Records[i];
          if (r.Kind != EditBuffer.Materiel[slot].Kind) continue;
          if (attributes && (r.Quantity + unit.Soldiers > kMaxStock || r.Values != reported.Materiel[slot].Values))
            continue;
          if (best < 0 || r.Quantity <= stock->Records[static_cast<std::size_t>(best)].Quantity) best = static_cast<int>(i);
        }
        return best;
      };
      bool missing = false;
      std::array<int, 3> found{-1, -1, -1};
      for (std::size_t s = 0; s < 3; ++s)
        if (EditBuffer.Materiel[s].Seq == 0 && EditBuffer.Materiel[s].Kind != 0) {
          found[s] = find(s, true);
          missing |= found[s] < 0;
        }
      // One slot left without an entry sends every unlinked slot to the second pass, which takes
      // the smallest entry of its kind whatever its attributes.
      if (missing)
        for (std::size_t s = 0; s < 3; ++s)
          if (EditBuffer.Materiel[s].Seq == 0 && EditBuffer.Materiel[s].Kind != 0) found[s] = find(s, false);
      for (std::size_t s = 0; s < 3; ++s)
        if (found[s] >= 0) {
          // The link is written to the stored unit as well, because CancelUnitEdit takes the
          // materiel back out through the unit and not through the buffer.
          EditBuffer.Materiel[s].Seq = stock->Records[static_cast<std::size_t>(found[s])].Seq;
          unit.Materiel[s].Seq = EditBuffer.Materiel[s].Seq;
        }
      for (std::size_t s = 0; s < 3; ++s) {
        // A copy, since SetSlotMateriel writes to this very entry. That call takes three values,
        // so the fourth is restored separately after it.
        const TLineupMateriel m = EditBuffer.Materiel[s];
        CurrentSlot = static_cast<int>(s);
        SetSlotMateriel(m.Kind, m.Seq, {m.Values[0], m.Values[1], m.Values[2]});
        EditBuffer.Materiel[s].Values[3] = m.Values[3];
        const int at = m.Seq ? stock->FindEntry(m.Seq) : -1;
        if (at >= 0) {
          TFinishedMaterielRec& r = stock->Records[static_cast<std::size_t>(at)];
          // The unit's materiel returns to its entry for the time of the edit: an entry of 200
          // with a unit of 300 shows 500 to give out. An entry that would pass kMaxStock is left
          // alone.
          if (r.Quantity + unit.Soldiers <= kMaxStock) r.Quantity = static_cast<std::uint16_t>(r.Quantity + unit.Soldiers);
        }
      }
    }
    Sliders[3]->SetValue(std::min(unit.Soldiers, kMaxTroopSoldiers));
  } else {
    ShowEditorControls(SelectedKind);
  }
  MainChecked = general.MainTroop == EditTroop ? 1 : 0;
  MainCheck->SetChecked(MainChecked != 0);
  CurrentSlot = 0;
  // The personal line-up leads the NPC general the own character has now.
  if (Mode() == 3 && g == 0) general.NpcGeneralId = OwnGeneralNpcId();
}

void TSe_DispatchAmyForm::SelectTroopKind(int button) {
  if (button < 0 || button >= 15 || KindCaptions[static_cast<std::size_t>(button)].empty()) return;
  const int kind = button + 1;
  for (Twb_Button* b : ClassTabs) b->SetVisible(false);
  OpenSlot = -1;
  if (kind == 10) {
    if (SupportByte) return;
    if (!Stock() || Stock()->CountWagons() == 0) {
      ShowNotice(std::string(da::kNoWagon), 0);
      return;
    }
  }
  // These links vanish when the buffer is emptied below. The flags remember the slots that were
  // linked, so CancelUnitEdit still takes their materiel out of the stock again. When EditOwnUnit
  // makes the call the buffer is empty and no flag is set.
  for (std::size_t s = 0; s < 3; ++s)
    if (EditBuffer.Materiel[s].Seq != 0) ReturnFlags[s] = 1;
  Ui_PlaySound("b003");
  // A second click on the chosen kind takes it back: the troop then has kind 0 and no amounts,
  // which CommitUnitEdit stores as an empty unit.
  const int chosen = SelectedKind == kind ? 0 : kind;
  SelectedKind = chosen;
  EditBuffer = {};
  EditBuffer.Kind = static_cast<std::uint8_t>(chosen);
  for (int s = 0; s < 3; ++s) {
    CurrentSlot = s;
    SetSlotMateriel(0, 0, {});
  }
  CurrentSlot = 0;
  Sliders[3]->SetRange(0, kMaxTroopSoldiers);
  Sliders[3]->SetValue(0);
  for (Twb_Editor* e : Editors) e->SetText("0");
  FirstWagon = 0;
  if (chosen == 10 && EditGeneral >= 0) {
    // Supplies are entered at the first wagon troop of the general: with wagons in troop 2, troop
    // 4 gets FirstWagon 0 and no supply sliders.
    FirstWagon = 1;
    for (int k = 1; k < EditTroop; ++k)
      if (Armies[static_cast<std::size_t>(EditGeneral)].Units[static_cast<std::size_t>(k - 1)].Kind == 10) FirstWagon = 0;
    for (int s = 0; s < 3; ++s) {
      Sliders[static_cast<std::size_t>(s)]->SetRange(0, std::max(0, Available[static_cast<std::size_t>(s)]));
      Sliders[static_cast<std::size_t>(s)]->SetValue(Assigned[static_cast<std::size_t>(s)]);
      Editors[static_cast<std::size_t>(s)]->SetText(std::to_string(Assigned[static_cast<std::size_t>(s)]));
    }
  }
  ShowEditorControls(chosen);
}

void TSe_DispatchAmyForm::ToggleSlotClasses(int slot) {
  if (slot < 0 || slot > 2) return;
  CurrentSlot = slot;
  // The drop-down works as a switch: a click on the open slot closes it, one on another slot moves
  // the tabs there. CurrentSlot stays set for the materiel picked afterwards, and TabClasses for
  // the tab that is clicked.
  const bool open = OpenSlot != slot;
  OpenSlot = open ? slot : -1;
  for (Twb_Button* b : ClassTabs) b->SetVisible(false);
  if (!open) return;
  const auto classes = SlotClasses(EditBuffer.Kind, slot);
  TabClasses = classes;
  Twb_Button* drop = SlotDropDowns[static_cast<std::size_t>(slot)];
  for (std::size_t c = 0; c < 3; ++c) {
    if (classes[c] == kNoClass) continue;
    Twb_Button* tab = ClassTabs[c];
    tab->SetBounds(drop->Left, drop->Top + 20 + 20 * static_cast<int>(c), 51, 20);
    // The class's own caption, the one the stock windows' tabs show too.
    tab->SetCaption(Materiel_Class(classes[c]).Caption);
    tab->SetVisible(true);
  }
}

void TSe_DispatchAmyForm::ClassTabClick(int choice) {
  if (choice < 0 || choice > 2 || TabClasses[static_cast<std::size_t>(choice)] == kNoClass) return;
  SlotHint = 0;
  OpenStockForClass(TabClasses[static_cast<std::size_t>(choice)]);
  for (Twb_Button* b : ClassTabs) b->SetVisible(false);
  OpenSlot = -1;
}

void TSe_DispatchAmyForm::OpenStockForClass(int cls) {
  TB_FinishDepositeForm* stock = Stock();
  if (!stock) return;
  stock->Dispatch = this;
  if (!stock->Visible) stock->ShowModal();
  stock->ShowClassForPick(cls);
}

void TSe_DispatchAmyForm::SetSlotMateriel(std::uint16_t kind, std::uint8_t seq, std::array<std::uint8_t, 3> values) {
  // Writes to the slot in CurrentSlot, so callers set that first. Kind 0 empties the slot,
  // whatever number and values come with it; the fourth attribute value is not touched.
  if (CurrentSlot < 0 || CurrentSlot > 2) return;
  TLineupMateriel& m = EditBuffer.Materiel[static_cast<std::size_t>(CurrentSlot)];
  m.Seq = kind == 0 ? 0 : seq;
  m.Kind = kind;
  for (std::size_t v = 0; v < 3; ++v) m.Values[v] = kind == 0 ? 0 : values[v];
}

void TSe_DispatchAmyForm::CapToStock(int index) {
  TB_FinishDepositeForm* stock = Stock();
  // index is a place in Records, not a sequence number as FindEntry takes.
  if (!stock || index < 0 || index >= static_cast<int>(stock->Records.size())) return;
  const int quantity = stock->Records[static_cast<std::size_t>(index)].Quantity;
  if (quantity < Sliders[3]->Value) Sliders[3]->SetValue(quantity);
}

void TSe_DispatchAmyForm::CapSoldiers() {
  TB_FinishDepositeForm* stock = Stock();
  // The smallest limit wins. A slider at 900 with 700 in the linked entry, 5000 free soldiers and
  // a capacity of 1000, of which other troops use 400, ends at 600. A value that is already below
  // the limits stays as it is.
  int cap = Sliders[3]->Value;
  bool unlinked = false;
  for (const TLineupMateriel& m : EditBuffer.Materiel) unlinked |= m.Kind != 0 && m.Seq == 0;
  if (unlinked) {
    // A slot with a kind but no stock entry has no quantity to check against, so the troop may
    // shrink but not grow beyond the soldiers it was opened with.
    cap = std::min(cap, SoldiersAtOpen);
  } else if (stock) {
    for (const TLineupMateriel& m : EditBuffer.Materiel) {
      if (m.Seq == 0) continue;
      const int at = stock->FindEntry(m.Seq);
      if (at >= 0) cap = std::min<int>(cap, stock->Records[static_cast<std::size_t>(at)].Quantity);
    }
  }
  cap = std::min(cap, SoldiersAvailable - SoldiersAssigned);
  if (EditGeneral >= 0 && static_cast<std::size_t>(EditGeneral) < Lineup.size()) {
    std::int32_t others = 0;
    for (int k = 1; k <= 4; ++k) {
      if (k == EditTroop) continue;
      TLineupUnit& u = Armies[static_cast<std::size_t>(EditGeneral)].Units[static_cast<std::size_t>(k - 1)];
      if (u.Soldiers < 0) u = {};
      others += u.Soldiers;
    }
    cap = std::min(cap, Lineup[static_cast<std::size_t>(EditGeneral)].Capacity - others);
  }
  // With no horses left this line sets no limit; AmountEdited and MaxSoldiers bring riders down to
  // 0 after this call, and RecountHorses drops a unit that goes beyond the horses.
  if (da::Rides(EditBuffer.Kind) && HorsesAvailable - HorsesUsed > 0) cap = std::min(cap, HorsesAvailable - HorsesUsed);
  cap = std::max(0, cap);
  if (cap < Sliders[3]->Value) Sliders[3]->SetValue(cap);
  if (Sliders[3]->Value < 0) Sliders[3]->SetValue(0);
  Editors[3]->SetText(std::to_string(Sliders[3]->Value));
}

void TSe_DispatchAmyForm::AmountEdited() {
  for (std::size_t s = 0; s < 4; ++s) {
    const std::string& text = Editors[s]->GetText();
    int value = -1;
    // Up to eight digits are parsed, which std::stoi can hold; empty, longer or non-numeric text
    // stays -1, below the minimum of the sliders.
    if (!text.empty() && text.size() < 9 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
      value = std::stoi(text);
    if (value > Sliders[s]->Minimum && value <= Sliders[s]->Maximum)
      Sliders[s]->SetValue(value);
    else if (value != Sliders[s]->Value)
      // A text that already names the slider's value (the "0" an editor opens with) says nothing
      // wrong and stays; blanking it would leave a shown amount empty.
      Editors[s]->SetText("");
  }
  CapSoldiers();
  if (da::Rides(EditBuffer.Kind) && Sliders[3]->Value + HorsesUsed > HorsesAvailable)
    Sliders[3]->SetValue(std::max(0, HorsesAvailable - HorsesUsed));
}

void TSe_DispatchAmyForm::MaxSoldiers() {
  if (EditBuffer.Kind == 0) return;
  // Sets the full range first and lets CapSoldiers cut it down to what the limits allow. The
  // supplies go to everything available, and just for the first wagon troop, as other troops have
  // no supply sliders.
  Sliders[3]->SetValue(Sliders[3]->Maximum);
  if (FirstWagon)
    for (std::size_t s = 0; s < 3; ++s) Sliders[s]->SetValue(Sliders[s]->Maximum);
  CapSoldiers();
  // Riders need horses: with none left the maximum is none.
  if (da::Rides(EditBuffer.Kind) && Sliders[3]->Value + HorsesUsed > HorsesAvailable) {
    Sliders[3]->SetValue(std::max(0, HorsesAvailable - HorsesUsed));
    Editors[3]->SetText(std::to_string(Sliders[3]->Value));
  }
}

void TSe_DispatchAmyForm::ToggleMainUnit() {
  MainChecked = MainChecked ? 0 : 1;
  MainCheck->SetChecked(MainChecked != 0);
}

void TSe_DispatchAmyForm::GiveBack(const TLineupUnit& unit, std::int32_t soldiers) {
  // A unit of 300 uses 300 pieces from the entry of each linked slot, so that many return to each.
  // An entry is skipped as a whole if the sum would pass kMaxStock; slots without a link have
  // nowhere to return to.
  TB_FinishDepositeForm* stock = Stock();
  if (!stock || soldiers <= 0) return;
  for (const TLineupMateriel& m : unit.Materiel) {
    if (m.Seq == 0) continue;
    const int at = stock->FindEntry(m.Seq);
    if (at < 0) continue;
    TFinishedMaterielRec& r = stock->Records[static_cast<std::size_t>(at)];
    if (r.Quantity + soldiers <= kMaxStock) r.Quantity = static_cast<std::uint16_t>(r.Quantity + soldiers);
  }
}

void TSe_DispatchAmyForm::TakeAway(const TLineupUnit& unit, std::int32_t soldiers) {
  TB_FinishDepositeForm* stock = Stock();
  if (!stock || soldiers <= 0) return;
  for (const TLineupMateriel& m : unit.Materiel) {
    if (m.Seq == 0) continue;
    const int at = stock->FindEntry(m.Seq);
    if (at < 0) continue;
    TFinishedMaterielRec& r = stock->Records[static_cast<std::size_t>(at)];
    // Stops at 0, since Quantity is unsigned 16 bits and a negative result would wrap to a large
    // stock.
    r.Quantity = static_cast<std::uint16_t>(std::max(0, r.Quantity - soldiers));
  }
}

void TSe_DispatchAmyForm::RecountHorses() {
  HorsesUsed = 0;
  for (TLineupArmy& army : Armies)
    for (TLineupUnit& u : army.Units) {
      if (!da::Rides(u.Kind)) continue;
      // Horses go out in line-up order, and a unit that no longer fits is dropped whole, its
      // soldiers and materiel freed. With 500 horses and riders of 300, 300 and 100 the second
      // unit goes and the third stays, with 400 horses in use.
      if (HorsesUsed + u.Soldiers > HorsesAvailable) {
        GiveBack(u, u.Soldiers);
        SoldiersAssigned -= u.Soldiers;
        u = {};
        continue;
      }
      HorsesUsed += u.Soldiers;
    }
}

bool TSe_DispatchAmyForm::AmountsTyped() const {
  // OnChange copies slider values into the editors, so a difference means typed text that has not
  // been confirmed with Enter.
  for (std::size_t s = 0; s < 4; ++s)
    if (Editors[s] && Sliders[s] && Editors[s]->GetText() != std::to_string(Sliders[s]->Value)) return true;
  return false;
}

void TSe_DispatchAmyForm::CommitUnitEdit() {
  TLineupUnit* unit = EditedUnit();
  if (!unit) return ShowPage(0);
  // Soldiers or supplies typed and confirmed with OK instead of Enter count as typed.
  if (AmountsTyped()) AmountEdited();
  TLineupGeneral& general = Lineup[static_cast<std::size_t>(EditGeneral)];
  // The fourth troop decides here about the NPC general. Kind 15, or no kind, ends with an empty
  // unit; an ordinary kind takes the place back from the NPC general and goes on below.
  if (EditTroop == 4 && general.NpcGeneralId != 0) {
    if (EditBuffer.Kind == 0 || SelectedKind == 15) {
      general.NpcTroop = SelectedKind == 15 ? 1 : 0;
      *unit = {};
      EditBuffer = {};
      return ShowPage(0);
    }
    general.NpcTroop = 0;
  }
  const int soldiers = Sliders[3]->Value;
  // No soldiers means no troop. Opening the editor has already taken the old soldiers out of the
  // totals, so wiping the unit needs no further booking.
  if (soldiers == 0 && SelectedKind != 15) {
    *unit = {};
    EditBuffer = {};
    SelectedKind = 0;
    MainChecked = 0;
    return ShowPage(0);
  }
  const int kind = EditBuffer.Kind;
  const auto has = [this](std::size_t s) { return EditBuffer.Materiel[s].Kind != 0 || EditBuffer.Materiel[s].Seq != 0; };
  // Cavalry, archers and spearmen, light or heavy, need a weapon, and archers an accessory as
  // well. The editor stays open with the amounts as entered.
  if ((NeedsWeapon(kind) && !has(0)) || (NeedsAccessory(kind) && !has(2))) {
    ShowNotice(std::string(da::kNeedsWeapon), 3000);
    return;
  }
  if (kind == 10) {
    if (SupportByte) return;
    if (!Stock() || Stock()->CountWagons() == 0) {
      ShowNotice(std::string(da::kNoWagon), 0);
      return;
    }
  }
  if (SelectedKind == 0) return;
  // The counterpart of EditOwnUnit: soldiers and horses come back into the totals with the new
  // number and the materiel leaves the stock. Nothing above this point has changed the totals, so
  // the refusals can return without undoing anything there.
  SoldiersAssigned += soldiers;
  if (da::Rides(kind)) HorsesUsed += soldiers;
  TLineupUnit committed = EditBuffer;
  committed.Soldiers = soldiers;
  TakeAway(committed, soldiers);
  *unit = committed;
  EditBuffer = {};
  // Read before the sliders go to 0 below. A later wagon troop leaves Assigned alone, as its
  // supply sliders are hidden.
  if (kind == 10 && FirstWagon)
    for (std::size_t s = 0; s < 3; ++s) Assigned[s] = Sliders[s]->Value;
  for (TB_H_StretchBar* s : Sliders) s->SetValue(0);
  // Ticking the box makes this the main troop; unticking it does not take the role away, which
  // passes on when another troop is ticked.
  if (MainChecked) general.MainTroop = static_cast<std::uint8_t>(EditTroop);
  if ((general.MainTroop < 1 || general.MainTroop > 4) && soldiers > 0) general.MainTroop = static_cast<std::uint8_t>(EditTroop);
  ReturnFlags.fill(0);
  RecountHorses();
  ShowPage(0);
}

void TSe_DispatchAmyForm::CancelUnitEdit() {
  if (TLineupUnit* unit = EditedUnit()) {
    // The edit did not change the soldiers of the stored unit, so its own numbers go back into the
    // totals.
    SoldiersAssigned += unit->Soldiers;
    if (da::Rides(unit->Kind)) HorsesUsed += unit->Soldiers;
    for (std::size_t s = 0; s < 3; ++s) {
      // A slot is deducted if it is linked now or was linked before the kind was changed. One slot
      // at a time goes to TakeAway, in a unit whose other slots are empty, so a slot without a
      // link or flag is passed over.
      if (EditBuffer.Materiel[s].Seq == 0 && !ReturnFlags[s]) continue;
      TLineupUnit one;
      one.Materiel[s] = unit->Materiel[s];
      TakeAway(one, unit->Soldiers);
    }
    RecountHorses();
  }
  EditBuffer = {};
  for (TB_H_StretchBar* s : Sliders) s->SetValue(0);
  ReturnFlags.fill(0);
  ShowPage(0);
}

void TSe_DispatchAmyForm::SyncWithStock() {
  // Takes the materiel of all linked units out of the stock records. It is a plain deduction, so a
  // second run on the same records would deduct twice; StockSync is the switch for it.
  if (!StockSync) return;
  for (const TLineupArmy& army : Armies)
    for (const TLineupUnit& u : army.Units) TakeAway(u, u.Soldiers);
}

std::uint8_t TSe_DispatchAmyForm::SlotAttr(int slot, int n) const {
  // Slots count from 0 and attributes from 1: slot 0 with n 4 reads Values[3]. Anything out of
  // range, or no open troop, gives 0.
  if (EditGeneral < 0 || static_cast<std::size_t>(EditGeneral) >= Lineup.size() || EditTroop < 1 || EditTroop > 4) return 0;
  if (slot < 0 || slot > 2 || n < 1 || n > 4) return 0;
  return EditBuffer.Materiel[static_cast<std::size_t>(slot)].Values[static_cast<std::size_t>(n - 1)];
}

bool TSe_DispatchAmyForm::NpcGeneralView(TNpcGeneralView& view) const {
  using namespace dispatch_amy;
  if (Page != 2 || SelectedKind != 15 || EditGeneral < 0 || static_cast<std::size_t>(EditGeneral) >= Lineup.size())
    return false;
  const TLineupGeneral& g = Lineup[static_cast<std::size_t>(EditGeneral)];
  // Ids outside 1 to 1500 and table places below 1 are taken as no general; both tests come before
  // view is written, so a false return leaves it as it was.
  if (g.NpcGeneralId < 1 || g.NpcGeneralId > 1500) return false;
  const int at = GenNpc_FindById(g.NpcGeneralId);
  if (at < 1) return false;
  const TGeneralNpcRec& rec = GenNpc_Table().records.at(static_cast<std::size_t>(at));
  view.Face = rec.Face();
  view.Name = rec.Name();
  const int kind = rec.TroopKind();
  view.KindLine = std::string(kNpcKind) + (kind >= 1 && kind <= 14 ? std::string(War_TroopKindName(kind)) : std::string());
  // The gem counts if the line-up entry carries it, or if the general is the own character and has
  // it now; the troops line then shows 7000 in place of the record's own number.
  const bool gem = g.TroopGem || (g_Role && g.GeneralId == g_Role->CharNo && GeneralGem_HasTroopGem());
  view.TroopsLine = std::string(kNpcTroops) + std::to_string(gem ? kGemTroops : rec.Troops()) + std::string(kPersonsUnit);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Drawing.

void TSe_DispatchAmyForm::Draw() {
  using namespace dispatch_amy;
  const Twb_Point p = ScreenPos();
  const auto part = [&](int pic, int x, int sx0, int sx1, int h) {
    Ui_DrawPicRect(pics_[static_cast<std::size_t>(pic)], p.x + x, p.y, {sx0, 0, sx1, h}, true, 31);
  };
  // The 662 pixel background is widened to 699 by drawing it in three strips: columns 0 to 331,
  // the 38 pixel piece from 281 to 319 again at x 331, then columns 332 to 662 from x 369.
  part(kBackgroundPic, 0, 0, 331, 462);
  part(kBackgroundPic, 331, 281, 319, 462);
  part(kBackgroundPic, 369, 332, 662, 462);
  const std::uint16_t ink = Ensign_PaletteColor(49);
  // The troop editor's frames, labels and editor backgrounds follow the edited troop's kind:
  // materiel frames for kinds 1..9, the supply labels for wagon troops, none for the NPC general.
  const int kind = Page == 2 ? EditBuffer.Kind : -1;
  for (int i = 0; i < 29; ++i) {
    // Later tests override earlier ones. Indices 14 to 27 are first tied to the editor page, then
    // 16 to 26 are decided by troop kind, so the page rule holds for 14, 15 and 27. Outside the
    // editor kind is -1, which hides the pictures bound to a kind.
    bool show = true;
    if (i == 2) show = Mode() == 1 && SideByte == 1;
    if (i == 3) show = Mode() == 1 && SideByte == 0;
    if (i == 13) show = Role == 5;
    if (i >= 14 && i <= 27) show = Page == 2 && (i != 27 || SupportByte);
    if (i >= 16 && i <= 18) show = kind >= 1 && kind <= 9;
    if (i == 19 || (i >= 23 && i <= 26)) show = kind >= 1 && kind <= 10;
    if (i >= 20 && i <= 22) show = kind == 10;
    if (i == 28) show = Page == 2 && SelectedKind == 15;
    if (i == 6 || i == 7 || i == 11) show = Page != 2 || i == 6;
    if (show) Ui_DrawPic(pics_[static_cast<std::size_t>(i)], p.x + kDecos[i].x, p.y + kDecos[i].y, true, 31);
  }
  const int mode = Mode() <= 3 ? Mode() : 0;
  Text(p.x + 65, p.y + 47, 120, ink, kModeTitles[mode]);
  if (Mode() == 1 && City >= 1 && City <= 43) {
    // A supporter asked by both sides shows the side list's entry, the first until one is chosen.
    const bool attack = Role == 5 ? SideListEntry == 0 : SideByte != 0;
    const std::string_view side = SupportByte ? (attack ? kAttackHelp : kDefenceHelp) : (attack ? kAttackMain : kDefenceMain);
    Text(p.x + 292, p.y + 53, 178, ink, std::string(side) + City_Name(City) + std::string(kClose));
  }
  // The open troop is out of SoldiersAssigned, so the slider's value stands in for it and the
  // total follows the slider while it moves. The horse line further down does the same.
  const std::int32_t shownSoldiers = SoldiersAssigned + (Page == 2 ? Sliders[3]->Value : 0);
  Text(p.x + 580, p.y + 84, 80, ink, std::to_string(shownSoldiers));
  Text(p.x + 580, p.y + 100, 80, ink, std::to_string(GeneralCount));
  for (std::size_t i = 0; i < InfoRows.size(); ++i) Text(p.x + 38, p.y + 94 + 22 * static_cast<int>(i), 160, ink, InfoRows[i]);
  Text(p.x + 210, p.y + 80, 290, ink, StatusLine);
  if (Page == 0) Shadowed(p.x + 220, p.y + 128, 420, ink, kLineupHeader);
  if (Page == 1) {
    Shadowed(p.x + 220, p.y + 128, 420, ink, kMemberHeader);
    if (SupportByte) {
      Text(p.x + 553, p.y + 396, 80, ink, kSupportCount);
      Text(p.x + 625, p.y + 395, 30, ink, std::to_string(CurrentQuota));
    }
  }
  if (Page == 0 || Page == 1)
    for (int r = 0; r < kRows; ++r)
      Text(p.x + 262, p.y + 152 + 24 * r, 220, RowOffline[static_cast<std::size_t>(r)] ? kOffline : ink,
           RowTexts[static_cast<std::size_t>(r)]);
  if (Page == 3) {
    Shadowed(p.x + 220, p.y + 128, 420, ink, kRequestHeader);
    for (int r = 0; r < kRows; ++r) Text(p.x + 262, p.y + 152 + 24 * r, 390, ink, RowTexts[static_cast<std::size_t>(r)]);
    if (!SupportByte && !ReferenceOpening) {
      Text(p.x + 520, p.y + 395, 8 * static_cast<int>(kSupportWanted.size()), kRequestTotal, kSupportWanted);
      const std::string number = std::to_string(SentFlag ? SentTotal : RequestedTotal);
      // Moves the number left by half its width, 4 pixels per digit, so that it stays centred on x
      // 596: one digit starts at 592, two at 588.
      Text(p.x + 596 - 4 * static_cast<int>(number.size()), p.y + 395, 30, kRequestTotal, number);
    }
    if (SentFlag) Text(p.x + 210, p.y + 100, 290, kRequestTotal, kRequestSent);
  }
  if (Role == 5) {
    if (SidePrompt) Text(p.x + 300, p.y + 36, 200, 0xF800, kPickSide);
    if (SideListOpen) {
      const std::string city = City >= 1 && City <= 43 ? City_Name(City) : std::string();
      const std::string entries[2] = {std::string(kAttackHelp) + city + std::string(kClose),
                                      std::string(kDefenceHelp) + city + std::string(kClose)};
      for (int i = 0; i < 2; ++i) {
        // The open list repeats the side field's picture 16 pixels lower per entry; the order of
        // attack, then defence matches SideListEntry, where 0 is the attack.
        Ui_DrawPic(pics_[13], p.x + kDecos[13].x, p.y + kDecos[13].y + 16 * (i + 1), true, 31);
        Text(p.x + 292, p.y + 69 + 16 * i, 178, ink, entries[i]);
      }
    }
  }
  if (Page == 2) {
    if (EditBuffer.Kind >= 1 && EditBuffer.Kind <= 9) {
      for (std::size_t s = 0; s < 3; ++s) {
        const TLineupMateriel& m = EditBuffer.Materiel[s];
        if (m.Kind == 0) continue;
        if (const TMaterielKind* k = Materiel_FindKind(m.Kind); k && g_DXSurItemDB)
          g_DXSurItemDB->DrawItemIcon(p.x + kSlotIconX[s], p.y + kSlotIconY[s], static_cast<std::uint16_t>(k->Icon), true,
                                      -1, -1, 0);
        Text(p.x + kSlotNameX[s], p.y + kSlotNameY[s], 100, ink, MaterielKindName(m.Kind));
      }
      if (NeedsWeapon(EditBuffer.Kind)) Text(p.x + 235, p.y + 263, 10, 0xF800, "*");
      if (NeedsAccessory(EditBuffer.Kind)) Text(p.x + 235, p.y + 318, 10, 0xF800, "*");
    }
    if (TNpcGeneralView npc; NpcGeneralView(npc)) {
      // The NPC general takes the troop: his face in the badge's frame, his name, troop kind and soldiers.
      DrawSurfacePicture(p.x + 232, p.y + 258, npc.Face);
      Text(p.x + 330, p.y + 250, 120, ink, npc.Name);
      Text(p.x + 330, p.y + 310, 160, ink, npc.KindLine);
      Text(p.x + 330, p.y + 330, 160, ink, npc.TroopsLine);
    } else if (EditBuffer.Kind >= 1 && EditBuffer.Kind <= 10) {
      Shadowed(p.x + 230 + 70, p.y + 382 + 3, 160, ink, kMainTroop);
    }
    const std::int32_t horses = HorsesUsed + (Rides(EditBuffer.Kind) ? Sliders[3]->Value : 0);
    Text(p.x + 40, p.y + 340, 150, kShadow, std::string(kHorsesUsed) + std::to_string(horses) + std::string(kHorseUnit));
  }
}

void TSe_DispatchAmyForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  // Drawn before the children, so that buttons, sliders and editors lie on top of the frames.
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  HintSlotMateriel(handler);
  UpdateChildren(handler);
}

void TSe_DispatchAmyForm::HintSlotMateriel(const Twb_MenuHandler& handler) {
  int slot = -1;
  if (Page == 2 && EditBuffer.Kind >= 1 && EditBuffer.Kind <= 9) {
    const Twb_Point p = ScreenPos();
    for (std::size_t s = 0; s < 3; ++s) {
      const Twb_Rect box{p.x + da::kSlotIconX[s], p.y + da::kSlotIconY[s], p.x + da::kSlotIconX[s] + 34,
                         p.y + da::kSlotIconY[s] + 34};
      if (EditBuffer.Materiel[s].Kind != 0 && box.Contains(handler.MouseX, handler.MouseY)) slot = static_cast<int>(s);
    }
  }
  // Moving to another slot, or off all of them, restarts the wait. The hint comes once more than
  // 500 has passed on the game clock, and hintShown_ keeps later updates from opening it again.
  if (slot != hintSlot_) {
    hintSlot_ = slot;
    hintStamp_ = GameClock::Now();
    hintShown_ = false;
    return;
  }
  if (slot < 0 || hintShown_ || GameClock::Since(hintStamp_) <= 500) return;
  hintShown_ = true;
  const TMaterielKind* kind = Materiel_FindKind(EditBuffer.Materiel[static_cast<std::size_t>(slot)].Kind);
  if (kind && g_ItemRedeForm)
    g_ItemRedeForm->ShowItemHint(static_cast<std::uint16_t>(kind->Icon), handler.MouseX, handler.MouseY, 0, 0, 0, 0);
}

TSe_DispatchAmyForm& DispatchAmy_Create() {
  auto& owned = da::Owned();
  // Calling this again returns the existing window. It is entered with the menu handler here, and
  // DispatchAmy_Free takes it out before deleting it, so the handler is not left with a dead
  // pointer.
  if (!g_DispatchAmyForm) {
    owned = std::make_unique<TSe_DispatchAmyForm>();
    g_DispatchAmyForm = owned.get();
    if (g_MenuHandler) g_MenuHandler->AddForm(g_DispatchAmyForm);
  }
  return *g_DispatchAmyForm;
}

void DispatchAmy_Free() {
  auto& owned = da::Owned();
  if (owned) {
    if (g_MenuHandler) g_MenuHandler->RemoveForm(owned.get());
    if (g_DispatchAmyForm == owned.get()) g_DispatchAmyForm = nullptr;
    owned.reset();
  }
  // The stock window can still exist after this form is deleted, so its back pointer is cleared
  // before it is freed in turn.
  if (g_FinishDepositeForm) g_FinishDepositeForm->Dispatch = nullptr;
  FinishDeposite_Free();
}

}  // namespace qel
