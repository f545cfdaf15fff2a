// The followers under the mouse: a right click on the own pet tries to ride it, a double click on
// it opens its care window, on the own general its window; a companion greets.
#include <string>

#include "gamebase/npc_tables.h"
#include "render/render_hooks.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/pet_hooks.h"
#include "world/role.h"
#include "world/suite.h"

namespace qel {

namespace {

// 此馬太年輕不能騎
constexpr const char* kRideTooYoung = "\xA6\xB9\xB0\xA8\xA4\xD3\xA6~\xBB\xB4\xA4\xA3\xAF\xE0\xC3M";
// 此處不可騎馬
constexpr const char* kRideNoRideHere = "\xA6\xB9\xB3" "B\xA4\xA3\xA5i\xC3M\xB0\xA8";
// 《》馬兒沒穿戰甲,沒辦法騎
constexpr const char* kRideNoArmour = "\xA1m\xA1n\xB0\xA8\xA8\xE0\xA8S\xAC\xEF\xBE\xD4\xA5\xD2,\xA8S\xBF\xEC\xAAk\xC3M";
// 《》跟你不夠親密,不給你騎\r親密度需要到 30
constexpr const char* kRideNotClose =
    "\xA1m\xA1n\xB8\xF2\xA7" "A\xA4\xA3\xB0\xF7\xBF\xCB\xB1K,\xA4\xA3\xB5\xB9\xA7" "A\xC3M\x0D\xBF\xCB\xB1K\xAB\xD7\xBB\xDD\xAD" "n\xA8\xEC 30";
// 《》太疲憊了,不給你騎
constexpr const char* kRideTooTired = "\xA1m\xA1n\xA4\xD3\xAFh\xBE\xCE\xA4" "F,\xA4\xA3\xB5\xB9\xA7" "A\xC3M";

constexpr int kRideNoticeMs = 5000;
constexpr int kRidePlaceColumn = 13;
constexpr int kRidePickShape = 2;
constexpr int kRideBlockingSlot = 3;
constexpr int kRidePetWindowSlot = 2;

struct RideMapRange {
  int low, high;
};
// The maps where a pet may be ridden whatever the scene.
constexpr RideMapRange kRideRidingMaps[] = {{4512, 4519}, {4658, 4659}, {4673, 4677}, {4688, 4689}, {3700, 3700},
                                    {3800, 3800}, {3900, 3900}, {5055, 5059}, {5069, 5099}};

void SuiteRideRideNotice(const std::string& text, int ms) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, ms, true);
}

// The text with the nickname at byte 3, after the opening bracket.
std::string RideNamed(const char* text, const std::string& nickname) {
  // The opening and closing brackets are two-byte Big5 characters, so offset 2 falls between them;
  // text must hold at least those two bytes or insert throws.
  std::string t = text;
  t.insert(2, nickname);
  return t;
}

// Without a cursor the answer is 0, which differs from kRidePickShape, so a missing cursor does
// not block riding or the windows.
int RideCursorShape() { return g_Cursor ? g_Cursor->Shape : 0; }

}  // namespace

// The flag or one of three scene types is enough; otherwise the map number decides, with both ends
// of a range included. In scene 5 without the flag, map 4519 passes and 4520 does not.
bool Suite_RidingAllowedOn(int mapNumber, int sceneType, bool placeFlag) {
  if (placeFlag || sceneType == 0 || sceneType == 3 || sceneType == 11) return true;
  for (const RideMapRange& r : kRideRidingMaps)
    if (mapNumber >= r.low && mapNumber <= r.high) return true;
  return false;
}

void Tcs_Suite::OnRightPress(int, int, int) {
  if (g_Role && g_Role->RideShareRole == 2) return;
  TryRide();
}

void Tcs_Suite::OnDblClick() { DoubleClick(); }

// The first tests give up silently; once the pet is known to be the own one, each refusal shows a
// notice. Only the first reason met is told, so the order of the tests sets which text the player
// sees.
void Tcs_Suite::TryRide() {
  if (!g_Role || g_Role->State == Tcs_Role::kStateDead || Kind != kPet || RideCursorShape() == kRidePickShape) return;
  if (g_PetHooks.PetWindowShown && g_PetHooks.PetWindowShown()) return;
  // Slots count from 1 and the array from 0, so slot 3 is read at index 2.
  if (Ui_OpenSlots[kRideBlockingSlot - 1] != 0) return;
  if (!Owner || !g_ManManager || Owner != g_ManManager->GetOwnMan()) return;
  const TOwnPetRideValues pet = PetHooks_OwnPet();
  // The division drops the remainder: endurance 57 gives (5 + 1) * 5 + 100 = 130, so a pet with
  // fatigue 129 is ridden and one with 130 refuses.
  const int limit = (pet.endurance / 10 + 1) * 5 + 100;
  bool placeFlag = false;
  Map_AttributeEntry(g_Role->MapNo, kRidePlaceColumn, placeFlag);
  // Codes up to 19099 are refused here; 19100 is the first to pass.
  if (Code / 100 <= 190) {
    SuiteRideRideNotice(kRideTooYoung, kRideNoticeMs);
    return;
  }
  if (!Suite_RidingAllowedOn(g_Role->MapNo, Render_Scene().SceneType(), placeFlag)) {
    SuiteRideRideNotice(kRideNoRideHere, 0);
    return;
  }
  // Only the last two digits of stageSex count: 102 goes on to the intimacy test, 101 stops here.
  if (pet.stageSex % 100 != 2) SuiteRideRideNotice(RideNamed(kRideNoArmour, pet.nickname), kRideNoticeMs);
  else if (pet.intimacy < 30) SuiteRideRideNotice(RideNamed(kRideNotClose, pet.nickname), kRideNoticeMs);
  else if (pet.fatigue < limit) g_Role->WalkToRidePet();
  else SuiteRideRideNotice(RideNamed(kRideTooTired, pet.nickname), kRideNoticeMs);
}

void Tcs_Suite::DoubleClick() {
  if (IsWandering || !Ui_CanOpenWindow(kRidePetWindowSlot) || RideCursorShape() == kRidePickShape) return;
  const bool ownFollower = Owner && g_ManManager && Owner == g_ManManager->GetOwnMan();
  if (Kind == kGeneral && IsChallenger == 0) {
    if (ownFollower && g_PetHooks.OpenGeneralWindow) g_PetHooks.OpenGeneralWindow();
    return;
  }
  // Codes 13000 to 13999 greet whoever the owner is; the owner test below guards only the care
  // window of codes 19000 to 19999.
  if (Code / 1000 == 13) return SetGreeting();
  if (Code / 1000 != 19) return;
  if (!Owner || !g_ManManager || Owner != g_ManManager->GetOwnMan()) return;
  if (g_PetHooks.PetWindowExists && g_PetHooks.PetWindowExists()) return;
  if (g_PetHooks.OpenPetCare) g_PetHooks.OpenPetCare();
}

}  // namespace qel
