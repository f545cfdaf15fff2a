/*
 * Runs the festival cooking on the client: presses on map spots move State through gathering,
 * filling a pot, cooking, carrying and serving, with messages sent along the way. ClickWorkObj
 * turns a press into a map point and selects the spot at once or leaves it pending; SelectWorkObj
 * routes it by kind to the stall code, PotClick or ServeClick. Each pot's progress lives in
 * PotStates, PotNumbers and the status panel's PotGrid. Marker visibility doubles as permission: a
 * stall cannot be gathered from, nor an ingredient dropped into a pot, while its marker is hidden.
 */
#include "minigames/work_obj_sts_form.h"

#include <algorithm>
#include <memory>

#include "minigames/crux.h"
#include "minigames/energy_bar.h"
#include "minigames/game_status_form.h"
#include "net/msg_sender.h"
#include "render/map_view.h"
#include "render/role.h"
#include "ui/b_animation.h"
#include "ui/image.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"
#include "world/festival_maps.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/role.h"
#include "world/work_obj.h"

namespace qel {

namespace {

constexpr char kDishDone[] = "\xB4\xF6\xB6\xEA\xBBs\xA7@\xA6\xA8\xA5\x5C ^^y";  // 湯圓製作成功 ^^y
constexpr int kDishDoneMs = 2000;
constexpr char kDishSpoiled[] = "\xB4\xF6\xB6\xEA\xBBs\xA7@\xA5\xA2\xB1\xD1 /.\\";  // 湯圓製作失敗 /.\ (the backslash ends it)
// Stall numbers counted from 1; FoodEvent_Enter subtracts 1 before using them as indexes.
constexpr std::uint8_t kPresetRecipe[] = {1, 2, 3, 5};
constexpr int kGatherStep = 5;
// Within this squared distance of the click point a spot is worked without walking there.
constexpr int kNearSquared = 3600;

// The pots' hit areas inside the pot area in map pixels, in pot order, for each event map.
constexpr std::array<Twb_Rect, TB_WorkObjStsForm::kPots> kPotAreas4711 = {
    {{400, 100, 520, 190}, {440, 225, 550, 315}, {255, 270, 360, 360}, {155, 340, 254, 430}}};
constexpr std::array<Twb_Rect, TB_WorkObjStsForm::kPots> kPotAreas4712 = {
    {{78, 156, 165, 245}, {15, 300, 105, 390}, {300, 265, 390, 355}, {415, 330, 500, 420}}};
// The order carries meaning: entries 0..5 are the stalls, 6..9 the pots and 10 the serving spot.
// The code reaches a pot's spot and marker as 6 + pot, so reordering would mix them up.
constexpr std::array<Twb_Point, TB_WorkObjStsForm::kSpots> kSpots4711 = {
    {{40, 90}, {130, 20}, {130, 240}, {235, 145}, {340, 50}, {20, 290}, {455, 70}, {480, 200}, {295, 250}, {200, 310}, {405, 390}}};
constexpr std::array<Twb_Point, TB_WorkObjStsForm::kSpots> kSpots4712 = {
    {{500, 90}, {440, 190}, {500, 250}, {390, 30}, {150, 35}, {310, 170}, {110, 130}, {45, 270}, {335, 240}, {445, 310}, {265, 360}}};
constexpr std::array<Twb_Point, TB_WorkObjStsForm::kPots> kPotBars4711 = {{{401, 132}, {433, 260}, {241, 309}, {145, 372}}};
constexpr std::array<Twb_Point, TB_WorkObjStsForm::kPots> kPotBars4712 = {{{165, 180}, {101, 326}, {389, 294}, {500, 357}}};

// The only owner of the form; g_WorkObjStsForm merely points at what is held here.
std::unique_ptr<TB_WorkObjStsForm>& WorkFormOwner() {
  static std::unique_ptr<TB_WorkObjStsForm> form;
  return form;
}

// Pose 1 is set when a gathered ingredient or a cooked pot is picked up, pose 0 when it is put
// down or a new stall is begun.
void SetOwnPose(std::uint8_t pose) {
  if (!g_ManManager) return;
  if (Tcs_Man* own = g_ManManager->GetOwnMan()) own->SetWorkPose(pose);
}

void SetFrames(TB_Animation& marker, const char* first, const char* second) {
  marker.PicIds = {Ui_FindPicId(first), Ui_FindPicId(second)};
}

// A site offered by the world model is still one of the current map's.
bool OnMap(const Tcs_WorkObj* site) {
  // The pointer is only compared with the listed sites, not followed, so this check has to come
  // before any read of the site's fields.
  if (!site || !g_WorkObjManager) return false;
  for (const auto& listed : g_WorkObjManager->WorkObjs)
    if (listed.get() == site) return true;
  return false;
}

// The tens digit goes with the map, 4 for 4711 and 5 for 4712, and the units digit 1..6 with the
// stall. Units 7 is the pot area and 8 the serving spot.
bool IsStall(int kind) { return (kind >= 41 && kind <= 46) || (kind >= 51 && kind <= 56); }

}  // namespace

bool FoodEvent_IsEventMap(std::int32_t map) { return World_IsFestivalMap(map); }

const std::array<Twb_Point, TB_WorkObjStsForm::kSpots>& TB_WorkObjStsForm::SpotPositions(std::int32_t map) {
  return map == kFestivalMapB ? kSpots4712 : kSpots4711;
}

TB_WorkObjStsForm::TB_WorkObjStsForm() {
  Map = g_Role && g_Role->MapNo == kFestivalMapB ? kFestivalMapB : kFestivalMapA;
  // Must follow Map and precede the loops below, which place icons, meters and markers from these
  // positions.
  Spots = SpotPositions(Map);
  const bool second = Map == kFestivalMapB;
  SetState(0);
  GatherBar = new TB_EnergyBar(this);
  // The position 0, 0 is provisional: Update moves this bar beside the own character while it is
  // visible.
  GatherBar->SetPicBounds(Ui_FindPicId("b_List04-BG"), 0, 0, 16, 45);
  GatherBar->SetFill(Ui_FindPicId("b_List03-C"), 3, 3, 10, 39);
  GatherBar->SetRange(0, 100);
  for (int k = 0; k < kPots; ++k) {
    const Twb_Point at = (second ? kPotBars4712 : kPotBars4711)[static_cast<std::size_t>(k)];
    auto* bar = new TB_EnergyBar(this);
    bar->SetRange(0, 100);
    bar->SetPicBounds(Ui_FindPicId("b_List04-BG"), at.x, at.y, 16, 45);
    bar->SetFill(Ui_FindPicId("b_List04-C"), 3, 3, 10, 39);
    PotBars[static_cast<std::size_t>(k)] = bar;
  }
  const int icon = Ui_FindPicId("b_List ball02");
  for (int k = 0; k < kPots; ++k) {
    const Twb_Point pot = Spots[static_cast<std::size_t>(6 + k)];
    for (int i = 0; i < kPotSlots; ++i) {
      auto* image = new Twb_Image(this);
      image->SetPictureId(icon);
      // The six icons form a row 10 pixels apart under the pot. Pot 0 on 4711 stands at 455, 70,
      // so its icons run from x 455 to 505 at y 185.
      if (second) image->SetBounds(pot.x + 10 * i - 10, pot.y + 110, 8, 8);
      else image->SetBounds(pot.x + 10 * i, pot.y + 115, 8, 8);
      PotIcons[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] = image;
    }
  }
  for (int k = 0; k < kPots; ++k) {
    const Twb_Point pot = Spots[static_cast<std::size_t>(6 + k)];
    auto* meter = new TB_EnergyBarAnm(this);
    if (second) meter->SetPosition(pot.x + 50, pot.y + 50);
    else meter->SetPosition(pot.x - 70, pot.y + 20);
    Meters[static_cast<std::size_t>(k)] = meter;
  }
  for (int s = 0; s < kSpots; ++s) {
    auto* marker = new TB_Animation(this);
    const Twb_Point at = Spots[static_cast<std::size_t>(s)];
    marker->SetBounds(at.x, at.y, 25, 25);
    marker->Setup(0, 2, 500);
    if (s < 6) SetFrames(*marker, "b_Ag01", "b_Ag02");
    else SetFrames(*marker, "b_Ar01", "b_Ar02");
    marker->SetVisible(true);
    Markers[static_cast<std::size_t>(s)] = marker;
  }
}

void TB_WorkObjStsForm::Open() {
  Close();
  auto& owner = WorkFormOwner();
  owner = std::make_unique<TB_WorkObjStsForm>();
  g_WorkObjStsForm = owner.get();
  owner->SetVisible(true);
  if (g_MenuHandler) g_MenuHandler->AddForm(owner.get());
  owner->Reset();
}

void TB_WorkObjStsForm::Close() {
  auto& owner = WorkFormOwner();
  if (!owner) return;
  // The handler and the global pointer let go of the form before it is destroyed, so neither is
  // left pointing at freed memory.
  if (g_MenuHandler) g_MenuHandler->RemoveForm(owner.get());
  g_WorkObjStsForm = nullptr;
  owner.reset();
}

// State, PotStates, Clicks and the ingredient selections are not touched here; Open calls this on
// a newly built form, where they still have their starting values.
void TB_WorkObjStsForm::Reset() {
  GatherBar->SetVisible(false);
  SuccessCount = 0;
  for (auto& pot : PotIcons)
    for (Twb_Image* icon : pot) icon->SetVisible(false);
  for (int s = 0; s < kSpots; ++s) ShowMarker(s, s >= 6 && s <= 9);
  for (int k = 0; k < kPots; ++k) {
    Meters[static_cast<std::size_t>(k)]->SetShown(false);
    PotBars[static_cast<std::size_t>(k)]->SetVisible(false);
  }
  PotNumbers = {};
  PendingPots = {};
  Available = {};
  CarriedPot = 0;
  SelectedPot = kNoPot;
  WaitingForPot = 0;
}

void TB_WorkObjStsForm::ShowMarker(int spot, bool on) {
  if (spot >= 0 && spot < kSpots) Markers[static_cast<std::size_t>(spot)]->SetVisible(on);
}

bool TB_WorkObjStsForm::MarkerShown(int spot) const {
  return spot >= 0 && spot < kSpots && Markers[static_cast<std::size_t>(spot)]->Visible;
}

std::uint8_t TB_WorkObjStsForm::IngredientCode(int ingredient) const {
  return static_cast<std::uint8_t>(ingredient + (Map == kFestivalMapB ? 7 : 1));
}

void TB_WorkObjStsForm::ShowAvailableStalls() {
  for (int g = 0; g < kIngredients; ++g) ShowMarker(g, Available[static_cast<std::size_t>(g)] != 0);
}

void TB_WorkObjStsForm::ClearIngredients() {
  Available = {};
  for (int s = 0; s < kIngredients; ++s) ShowMarker(s, false);
}

void TB_WorkObjStsForm::SetIngredientAvailable(std::uint8_t code) {
  // Undoes IngredientCode: code 9 on 4712 gives 9 - 7 = 2, the third stall, while on 4711 it gives
  // 8, which is out of range and ignored.
  const int g = code - IngredientCode(0);
  if (g < 0 || g >= kIngredients) return;
  Available[static_cast<std::size_t>(g)] = 1;
  ShowMarker(g, true);
}

void TB_WorkObjStsForm::SetPotNumber(std::uint16_t number) {
  if (SelectedPot >= kPots || WaitingForPot != 1) return;
  PotNumbers[SelectedPot] = number;
  WaitingForPot = 0;
}

void TB_WorkObjStsForm::CountSuccess() {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kDishDone, kDishDoneMs, true);
  // Stops at 65535 instead of wrapping to 0.
  if (SuccessCount < 0xFFFF) ++SuccessCount;
  if (g_GameStatusForm) g_GameStatusForm->SetSuccessCount(SuccessCount);
}

Twb_Point TB_WorkObjStsForm::CrossPoint(std::int32_t map) {
  // The cross beside the serving spot (spot 10) of each map.
  const Twb_Point spot = SpotPositions(map)[kServingSpot];
  const MapViewPoint o = MapView_Origin();
  // Subtracting the view origin turns map pixels into screen pixels. On 4711 the spot is 405, 390,
  // so an origin of 100, 200 gives 345, 212.
  return {spot.x + 40 - o.x, spot.y + (map == kFestivalMapB ? 25 : 22) - o.y};
}

void TB_WorkObjStsForm::SetState(std::uint8_t state) {
  // Going back from timing to carrying hides the cross. The step from 4 to 1 after judging leaves
  // it up, and ServeClick has the notice's closing hide it.
  if (State == 4 && state == 3 && g_Crux) g_Crux->SetShown(false);
  State = state;
  if (state == 2) {
    // A copy is needed because a later pot click overwrites SelectedIngredient, while PotClick
    // still has to know what is held.
    SavedIngredient = SelectedIngredient;
    if (GatherBar) GatherBar->SetVisible(false);
  }
}

void TB_WorkObjStsForm::ClickWorkObj() {
  if (!g_MenuHandler) return;
  const MapViewPoint o = MapView_Origin();
  // Kept in map pixels, so the pot meant by the click stays the same if the view scrolls before a
  // pending site is selected.
  ClickPoint = {g_MenuHandler->MouseX + o.x, g_MenuHandler->MouseY + o.y};
  int n = -1;
  if (g_OwnMover) {
    std::int32_t stack = 0;
    n = g_OwnMover->TestPath({ClickPoint.x, ClickPoint.y}, stack);
    const TPathPoint at = g_OwnMover->GetPos();
    const int dx = at.x - ClickPoint.x, dy = at.y - ClickPoint.y;
    // The limit is 60 pixels, compared squared to avoid a root: offsets of 36 and 48 give 1296 +
    // 2304 = 3600 and still count as near.
    if (n > 1 && dx * dx + dy * dy <= kNearSquared) n = 0;
  }
  // Gives nullptr when the thing under the mouse is no work site; SelectWorkObj then just forgets
  // the pending one.
  auto* site = dynamic_cast<Tcs_WorkObj*>(g_MenuHandler->UnderMouse);
  if (n < 2) {
    PendingObject = nullptr;
    SelectWorkObj(site);
  } else {
    PendingObject = site;
  }
}

void TB_WorkObjStsForm::SelectWorkObj(Tcs_WorkObj* site) {
  PendingObject = nullptr;
  if (!OnMap(site)) return;
  const int kind = site->Kind;
  // Turning to another spot while timing takes the dish back to the carried state, so it can still
  // be served later.
  if (kind != 48 && kind != 58 && State == 4) SetState(3);
  if (IsStall(kind)) {
    if (State == 3) return;
    if (State == 1) BusyFlag = 1;
    for (TB_EnergyBarAnm* meter : Meters)
      if (meter->Visible) meter->SetShown(false);
    // The stall's ingredient, 0..5 on either map.
    const int g = kind % 10 - 1;
    if (!MarkerShown(g)) {
      GatherBar->SetVisible(false);
      SelectedIngredient = static_cast<std::int8_t>(g);
      return;
    }
    // A different stall starts the count again at 1; repeated presses on the same stall add up.
    if (g != SelectedIngredient) {
      SetOwnPose(0);
      SetState(1);
      Clicks = 1;
      SelectedIngredient = static_cast<std::int8_t>(g);
      GatherBar->SetVisible(true);
    } else if (State != 2 && Clicks < 255) {
      ++Clicks;
    }
    // Each press is worth 5 of the bar's 100, so the twentieth press fills it and the code below
    // runs.
    GatherBar->SetValue(Clicks * kGatherStep);
    if (GatherBar->Value < GatherBar->Maximum) return;
    SetOwnPose(1);
    SetState(2);
    // The message carries the stall number 1..6 on both maps, not the map's ingredient code.
    if (g_MsgSender) g_MsgSender->SendWorkObjSelect(g + 1);
    BusyFlag = 0;
    for (int s = 0; s < kIngredients; ++s) ShowMarker(s, false);
    const bool noneNumbered = std::all_of(PotNumbers.begin(), PotNumbers.end(), [](std::uint16_t v) { return v == 0; });
    if (noneNumbered) PendingPots = {};
    // These markers decide where PotClick accepts the ingredient: with no numbered pot all four
    // are open, otherwise only the numbered ones. PotNumbers of 0, 9, 0, 0 leave just spot 7
    // marked.
    for (int k = 0; k < kPots; ++k) ShowMarker(6 + k, noneNumbered || PotNumbers[static_cast<std::size_t>(k)] != 0);
    return;
  }
  if (kind == 47 || kind == 57) {
    GatherBar->SetVisible(false);
    const auto& areas = Map == kFestivalMapB ? kPotAreas4712 : kPotAreas4711;
    // The whole pot area is one kind of site, so the stored click point has to tell the pots
    // apart.
    for (int k = 0; k < kPots; ++k)
      if (areas[static_cast<std::size_t>(k)].Contains(ClickPoint.x, ClickPoint.y)) {
        PotClick(k);
        // Moves the selection off the stalls, so the next press at the same stall counts as a
        // change and gathering restarts from 1.
        SelectedIngredient = static_cast<std::int8_t>(k + 6);
        return;
      }
    return;
  }
  if (kind == 48 || kind == 58) {
    GatherBar->SetVisible(false);
    SelectedIngredient = kServingSpot;
    ServeClick();
  }
}

void TB_WorkObjStsForm::AddToPot(int pot, int ingredient) {
  if (!g_GameStatusForm || pot < 0 || pot >= kPots || ingredient < 0) return;
  auto& cells = g_GameStatusForm->PotGrid[static_cast<std::size_t>(pot)];
  // Index of the last cell the recipe needs, limited by the icons a pot has. A recipe of four
  // gives 3, an empty one gives -1 and nothing is added. Cells fill from the front, so a used last
  // cell means a full pot.
  const int n = std::min<int>(static_cast<int>(g_GameStatusForm->Recipe.size()), kPotSlots) - 1;
  if (n < 0 || cells[static_cast<std::size_t>(n)].Code != 0) return;
  const std::uint8_t code = IngredientCode(ingredient);
  for (int i = 0; i <= n; ++i) {
    TB_GameStatusForm::TCell& cell = cells[static_cast<std::size_t>(i)];
    // Cells fill without gaps, so a duplicate is met before the first free cell.
    if (cell.Code == code) return;
    if (cell.Code != 0) continue;
    cell = {code, TB_GameStatusForm::IngredientPicture(code)};
    PotIcons[static_cast<std::size_t>(pot)][static_cast<std::size_t>(i)]->SetVisible(true);
    if (i == n) {
      // The pot holds the whole recipe: it cooks.
      PotStates[static_cast<std::size_t>(pot)] = 1;
      SetFrames(*Markers[static_cast<std::size_t>(6 + pot)], "b_Ao01", "b_Ao02");
      ShowMarker(6 + pot, false);
      PotBars[static_cast<std::size_t>(pot)]->SetVisible(true);
      PotBars[static_cast<std::size_t>(pot)]->SetValue(0);
    }
    return;
  }
}

// What a click does depends on State: in 2 the held ingredient is dropped in, in 3 and 4 the hands
// are full and nothing happens, otherwise the click serves the pot's own cooking, where PotStates
// is 0 for filling, 1 for cooking and 2 for cooked.
void TB_WorkObjStsForm::PotClick(int pot) {
  if (pot < 0 || pot >= kPots || State == 3 || State == 4) return;
  const auto k = static_cast<std::size_t>(pot);
  if (State == 2) {
    if (!MarkerShown(6 + pot)) return;
    AddToPot(pot, SavedIngredient);
    SetOwnPose(0);
    ShowAvailableStalls();
    // A numbered pot is named in the message. A new one has no number yet, so the step is sent
    // without one and SetPotNumber fills it in later.
    if (PotNumbers[k] != 0) {
      if (g_MsgSender) g_MsgSender->SendWorkObjItem(PotNumbers[k], SavedIngredient + 1);
    } else {
      // One new pot at a time: its number must come before another is begun.
      if (std::any_of(PendingPots.begin(), PendingPots.end(), [](std::uint8_t p) { return p != 0; })) return;
      PendingPots[k] = 1;
      WaitingForPot = 1;
      if (g_MsgSender) g_MsgSender->SendWorkObjStep(SavedIngredient + 1);
    }
    SetState(1);
  } else {
    for (std::size_t m = 0; m < Meters.size(); ++m)
      if (m != k && Meters[m]->Visible) Meters[m]->SetShown(false);
    TB_EnergyBarAnm& meter = *Meters[k];
    TB_EnergyBar& bar = *PotBars[k];
    if (PotStates[k] == 1) {
      BusyFlag = 1;
      // Clicks alternate between starting the meter and scoring it. With the bar at 40, a click at
      // meter value 35 makes 75 and stops the meter; the next click restarts it, and one at 30
      // then passes 100 and the pot is cooked.
      if (!meter.Visible) {
        meter.SetShown(true);
        meter.Restart();
      } else if (!meter.Running) {
        meter.Restart();
      } else {
        bar.SetValue(bar.Value + meter.Shown);
        if (bar.Value >= bar.Maximum) {
          PotStates[k] = 2;
          SetFrames(*Markers[6 + k], "b_Ag01", "b_Ag02");
          meter.SetShown(false);
          bar.SetVisible(false);
        }
        meter.Running = 0;
      }
    } else if (PotStates[k] == 2) {
      PotStates[k] = 0;
      SetFrames(*Markers[6 + k], "b_Ar01", "b_Ar02");
      SetState(3);
      SetOwnPose(1);
      for (Twb_Image* icon : PotIcons[k]) icon->SetVisible(false);
      if (g_GameStatusForm)
        for (auto& cell : g_GameStatusForm->PotGrid[k]) cell = {};
      if (g_MsgSender) g_MsgSender->SendWorkObjResult3(PotNumbers[k]);
      // The number moves from the pot to the carrier and must be read before it is cleared. A
      // cleared number also lets the next gathered ingredient open a new pot.
      CarriedPot = PotNumbers[k];
      PotNumbers[k] = 0;
      for (int s = 0; s < kIngredients; ++s) ShowMarker(s, false);
      ShowMarker(kServingSpot, true);
      BusyFlag = 0;
    }
  }
  // The pot markers stay off until the next full gathering bar shows them again.
  for (int s = 6; s <= 9; ++s) ShowMarker(s, false);
  // SetPotNumber stores an awaited number in this pot.
  SelectedPot = static_cast<std::uint8_t>(pot);
}

void TB_WorkObjStsForm::ServeClick() {
  if (!g_Crux) return;
  TB_Crux& cross = *g_Crux;
  if (State == 3) {
    SetState(4);
    cross.SetShown(true);
    // The vertical marker is held still so that the horizontal one is timed first.
    cross.Vertical.SetMoving(false);
    return;
  }
  if (!cross.Visible) {
    for (TB_EnergyBarAnm* meter : Meters)
      if (meter->Visible) meter->SetShown(false);
    return;
  }
  if (cross.Horizontal.Moving) {
    cross.Horizontal.SetMoving(false);
    cross.Vertical.SetMoving(true);
    return;
  }
  // Both markers stand still once a dish is judged, and the cross may stay visible until the
  // notice closes; further clicks in that time must not judge it again.
  if (!cross.Vertical.Moving) return;
  cross.Vertical.SetMoving(false);
  SetOwnPose(0);
  SetState(1);
  // The dish's report goes once: the carried pot is spent with it.
  if (cross.Hit()) {
    PendingPots = {};
    if (CarriedPot != 0 && g_MsgSender) g_MsgSender->SendWorkObjResult4(CarriedPot);
  } else {
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kDishSpoiled, kDishDoneMs, true);
    WaitingForPot = 1;
    if (CarriedPot != 0 && g_MsgSender) g_MsgSender->SendWorkObjResult5(CarriedPot);
  }
  CarriedPot = 0;
  ShowAvailableStalls();
  PendingPots = {};
  for (auto& pot : PotIcons)
    for (Twb_Image* icon : pot) icon->SetVisible(false);
  ShowMarker(kServingSpot, false);
  // The callback looks up g_Crux when it runs instead of keeping a pointer, since the cross may be
  // closed by then.
  if (g_ShortMsgForm) g_ShortMsgForm->OnClose = [] {
    if (g_Crux) g_Crux->SetShown(false);
  };
}

void TB_WorkObjStsForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  const MapViewPoint o = MapView_Origin();
  // Placing the form at minus the view origin lets its children keep fixed map positions: with an
  // origin of 100, 50 a child at 455, 70 appears at 355, 20.
  Left = -o.x;
  Top = -o.y;
  if (GatherBar->Visible && g_OwnMover) {
    const TPathPoint at = g_OwnMover->GetPos();
    GatherBar->Left = at.x + 20;
    GatherBar->Top = at.y - 45;
  }
  Twb_Form::Update(handler);
  if (g_Crux && g_Crux->Visible) {
    // The cross is positioned in screen pixels, so it has to be moved again whenever the view
    // scrolls.
    const Twb_Point p = CrossPoint(Map);
    g_Crux->MoveTo(p.x, p.y);
  }
}

void TB_WorkObjStsForm::HoverWorkObj(int kind) {
  if (!g_GameStatusForm) return;
  std::int8_t pot = -1;
  if ((kind == 47 || kind == 57) && g_MenuHandler) {
    const MapViewPoint o = MapView_Origin();
    const int x = g_MenuHandler->MouseX + o.x, y = g_MenuHandler->MouseY + o.y;
    // The areas follow the kind of the hovered site, not the form's Map.
    const auto& areas = kind == 47 ? kPotAreas4711 : kPotAreas4712;
    for (std::size_t i = 0; i < areas.size() && pot < 0; ++i)
      if (areas[i].Contains(x, y)) pot = static_cast<std::int8_t>(i);
  }
  g_GameStatusForm->HoveredPot = pot;
}

void FoodEvent_Enter() {
  // The panel and the form must exist first: the cross takes its place from the form's map, and
  // both are dereferenced below.
  TB_GameStatusForm::Open();
  TB_WorkObjStsForm::Open();
  TB_WorkObjStsForm& work = *g_WorkObjStsForm;
  const Twb_Point cross = TB_WorkObjStsForm::CrossPoint(work.Map);
  TB_Crux::Open(cross.x, cross.y);
  // A first recipe until the server names the dish; each entry with its ingredient's picture, and
  // its stall marked.
  TB_GameStatusForm& panel = *g_GameStatusForm;
  panel.Recipe.clear();
  for (std::uint8_t g : kPresetRecipe) {
    // Entry 5 becomes index 4, which is code 5 on 4711 and code 11 on 4712.
    const std::uint8_t code = work.IngredientCode(g - 1);
    panel.Recipe.push_back({code, TB_GameStatusForm::IngredientPicture(code)});
    // Only the marker is switched on. Available is unchanged, so a later ShowAvailableStalls hides
    // the stall unless SetIngredientAvailable has named it.
    work.ShowMarker(g - 1, true);
  }
}

void FoodEvent_Leave() {
  if (g_ShortMsgForm) g_ShortMsgForm->SetVisible(false);
  TB_GameStatusForm::Close();
  TB_WorkObjStsForm::Close();
  TB_Crux::Close();
}

void FoodEvent_MapChanged(std::int32_t oldMap, std::int32_t newMap) {
  // Leaving comes first so that a move between the two event maps rebuilds everything. The new
  // form reads its map from g_Role, which must already hold the new map number.
  if (FoodEvent_IsEventMap(oldMap)) FoodEvent_Leave();
  if (FoodEvent_IsEventMap(newMap)) FoodEvent_Enter();
}

}  // namespace qel
