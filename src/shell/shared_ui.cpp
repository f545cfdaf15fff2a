/*
 * Keeps picture ids in an array filled from a fixed name table, so windows read an id by index
 * instead of searching by name. The two arrays are tied by position alone, and the ids stay 0
 * until the lookup has run. The other functions stand apart from the table and from each other:
 * they set the skin choice, pass on web addresses, work out a page and close repair windows.
 */
#include "shell/shared_ui.h"

#include <string>

#include "common/big5_text.h"
#include "gamebase/game_sets.h"
#include "gamebase/skin.h"
#include "items/repair_forms.h"
#include "panels/skin_reload.h"
#include "platform/process.h"
#include "ui/ui_draw.h"

namespace qel {

// Entry i here fills SharedPicIds[i], so inserting or reordering names shifts the ids under every
// reader's index.
const std::array<std::string_view, 90> SharedPicNames = {
    "b_CannonBody", "b_Furnace", "b_Geer", "b_Harm", "b_HorseBag", "b_HorseHoof", "b_Hull", "b_Pliers",
    "b_Saddle", "b_Saw", "b_Shield", "b_SwordHandle", "b_SwordPt", "b_Wheel", "b_Wristlet", "240x330Form",
    "826Lbtn1", "826Rbtn1", "827BlueBar1", "827RedBar1", "827Bottom1", "827Handle1", "b_116x387StoreMenu",
    "b_16x16CloseBtn", "b_60x9BlueBar", "b_60x9RedBar", "New_b_StoreMenu", "btn_YES1", "btn_NO1", "b_Card-back",
    "b_Card-001", "b_Card-002", "b_Card-003", "b_Card-004", "b_Card-005", "b_Card-006", "b_Me_Card1",
    "b_Me_Card2", "b_Me_Card3", "b_Me_Card4", "b_Me_Card5", "b_Me_Card6", "btn_YES2", "btn_NO2", "Wood",
    "Mine", "CMine", "b_W_ArmyResource", "b_W_ArmyResource_GB", "b_W_Attack", "b_W_Attack_GB",
    "b_W_AttackCity", "b_W_Avoidance", "b_W_Avoidance_GB", "b_W_Defend", "b_W_Defend_GB", "b_W_Finish",
    "b_W_FitOut", "b_W_FitOut_GB", "b_W_Lose", "b_W_Lose_GB", "b_W_Number", "b_W_Number_GB", "b_W_Property",
    "b_W_RunTimes", "b_W_RunTimes_GB", "b_W_Weight", "84x18Label", "cb93", "cb91", "chnl113", "chnl114",
    "chnl115", "b_Ag01", "b_Ag02", "b_Ao01", "b_Ao02", "b_Ar01", "b_Ar02", "b_List ball02", "b_List04-BG",
    "b_List03-C", "b_List04-C", "b_List ball", "Editorh", "BtnArrowUp", "BtnArrowDn", "smallform2",
    "b_ArrowNum", "b_ArrowNum_GB",
};

std::array<int, 90> SharedPicIds{};

void SharedPicIds_Load() {
  for (std::size_t i = 0; i < SharedPicNames.size(); ++i) SharedPicIds[i] = Ui_FindPicId(std::string(SharedPicNames[i]));
}

void UiSkin_Apply(int op) {
  if (op != 1 && op != 2) return;
  // Without a settings object the choice falls back to 0. It is stored before the panels reload.
  Ui_SkinChoice = g_GameSets ? g_GameSets->Byte(Tcs_GameSets::kInterfaceVariant) : 0;
  if (op == 2) Panels_ReloadSkin();
}

void Web_OpenUrl(const std::string& url) {
  // Only web and file-transfer addresses: a text from elsewhere never opens a local file or
  // starts another kind of handler.
  const std::string upper = Big5_UpperAscii(url);
  if (!upper.starts_with("HTTP://") && !upper.starts_with("HTTPS://") && !upper.starts_with("FTP://")) return;
  Process_OpenUrl(url);
}

// Entry 25 gives 24 / 25 + 1 = 1 and entry 26 gives 25 / 25 + 1 = 2.
int Page_Of25(int n) { return n <= 1 ? 1 : (n - 1) / 25 + 1; }

void Gem_RefreshChangeForms() { RepairForms_CloseVisible(); }

}  // namespace qel
