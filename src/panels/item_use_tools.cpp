// Work tools and world-map items: the tool is remembered and shown as the cursor, and the next
// click aims it at a work object, a map point or an area, checking the place, the distance, the
// tool and the character's job skills before the work starts or a job is asked for.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "events/event_manager.h"
#include "gamebase/text_tables.h"
#include "gamebase/work_materials.h"
#include "items/further_work.h"
#include "maps/big_map.h"
#include "net/msg_sender.h"
#include "panels/item_image.h"
#include "panels/running_form.h"
#include "render/map_view.h"
#include "render/role.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/role.h"
#include "world/work_obj.h"

namespace qel {

namespace {

// Turns a bag item into an aimed tool and, at the next click, into started work or a job request.
// BeginToolUse checks the map and the rest state, stores the bag slot in the role's WorkToolSlot
// and gives the cursor one of three target handlers, chosen by tool family; a few items open the
// big map instead. The handlers read that slot again at the click, so the tool judged is the one
// lying there then. Gathering and relief end in Work_Start, while processing opens the
// further-work menu or, on sub-scene 73, sends a request through SendJob.
constexpr const char* kCannotHere = "\xA7" "A\xB5L\xAAk\xA6" "b\xB3o\xA8\xCF\xA5\xCE\xA6\xB9\xAA\xAB\xAB~";  // 你無法在這使用此物品
// The literals are cut in two where a hex escape is followed by a letter from A to F or a digit.
// Without the cut, C++ would read that character as part of the escape.
constexpr const char* kNeedToken = "\xBD\xD0\xA5\xFD\xA8\xFA\xB1o\xB1\xCF\xA8" "a\xA9x\xA5O\xA5O\xB5P";  // 請先取得救災官令令牌
constexpr const char* kWalking = "\xA8\xAB\xB8\xF4\xAE\xC9\xB5L\xAAk\xA4u\xA7@";  // 走路時無法工作
constexpr const char* kCheckSkills = "\xA7\xDA\xAA\xBA\xB1\xF8\xA5\xF3\xA8\xAC\xB0\xF7\xB6\xDC?\xA7\xDA\xC1\xD9\xACO\xC0\xCB\xAC" "d\xA4@\xA4U\xA7" "a";  // 我的條件足夠嗎?我還是檢查一下吧
constexpr const char* kResting = "\xA5\xF0\xAE\xA7\xA4\xA4\xA1" "A\xA4\xA3\xAF\xE0\xA8\xCF\xA5\xCE\xA4u\xA8\xE3";  // 休息中，不能使用工具
constexpr const char* kPorterNote = "\xA6" "b\xA4u\xA7@\xAB" "e\xB0O\xB1o\xA5\xFD\xAC\xDD\xAC\xDD\xB8}\xA5\xED\xAA\xBA\xA4u\xA7@\xA4\xBA\xAE" "e";  // 在工作前記得先看看腳伕的工作內容
constexpr const char* kNewbieCity = "\xB7s\xA4\xE2\xAB\xB0\xB5L\xAAk\xB6i\xA6\xE6\xA6\xB9\xB6\xB5\xA4u\xA7@";  // 新手城無法進行此項工作
constexpr const char* kCannotUseYet = "\xB1z\xA9|\xB5L\xAAk\xA8\xCF\xA5\xCE\xA6\xB9\xAA\xAB\xAB~";  // 您尚無法使用此物品

// The tool families: gathering G1..G6, processing P1..P5, relief.
enum class Family { kNone, kG1, kG2, kG3, kG4, kG5, kG6, kP1, kP2, kP3, kP4, kP5, kRelief };

// An initializer_list doesn't own its numbers. It works here because the arrays behind it live as
// long as the static table the rows are initialized in.
struct FamilyRow {
  Family family;
  std::initializer_list<int> tools;
  int cursor;
};

// The last tool of each gathering and processing row is the one the handlers demand on sub-scene
// 72 or 73, for example 26053 for G1 and 26070 for P2. A tool added at the end of a row needs the
// same change in those checks.
const FamilyRow kFamilies[] = {
    {Family::kG1, {26001, 26031, 26041, 26047, 26053}, 39}, {Family::kG2, {26002, 26032, 26042, 26048, 26054}, 11},
    {Family::kG3, {26003, 26033, 26043, 26049, 26055}, 9},  {Family::kG4, {26006, 26034, 26044, 26050, 26056}, 40},
    {Family::kG5, {26008, 26035, 26045, 26051, 26057}, 26}, {Family::kG6, {26011, 26036, 26046, 26052, 26058}, 41},
    {Family::kP1, {26004, 26059, 26064, 26069}, 46},        {Family::kP2, {26005, 26060, 26065, 26070}, 45},
    {Family::kP3, {26007, 26061, 26066, 26071}, 48},        {Family::kP4, {26010, 26062, 26067, 26072}, 47},
    {Family::kP5, {26012, 26063, 26068, 26073}, 49},
    {Family::kRelief, {26022, 26023, 26024, 26025, 26026, 26027, 26028}, 50},
};

// Searches the rows in order and returns a pointer into the static table, so it stays valid. An
// unknown number, and the 0 that ToolId gives for a missing slot, yields null.
const FamilyRow* RowOf(int tool) {
  for (const FamilyRow& row : kFamilies)
    for (int t : row.tools)
      if (t == tool) return &row;
  return nullptr;
}

Family FamilyOf(int tool) {
  const FamilyRow* row = RowOf(tool);
  return row ? row->family : Family::kNone;
}

// Both ends belong to the range.
bool ToolIn(int v, int a, int b) { return v >= a && v <= b; }

void ToolLine(std::string_view text, int kind = 0) {
  if (g_RunningForm) g_RunningForm->ShowMessage(text, kind);
}

// The tool in the remembered slot (0-based), or null.
const TBagSlotRec* ToolSlot() {
  // BagSlot counts from 1 while WorkToolSlot counts from 0, hence the + 1; BeginToolUse takes the
  // 1 off when it stores the slot.
  if (!g_Role) return nullptr;
  return g_Role->BagSlot(g_Role->WorkToolSlot + 1);
}

int ToolId() {
  const TBagSlotRec* slot = ToolSlot();
  return slot ? slot->ItemId : 0;
}

// The level byte at index n of the 55-byte job-skill table (five bytes a skill).
int Skill(int n) {
  // Entry 0 of JobSkills is skipped: index 0 reads entry 1, index 15 reads 15 / 5 + 1 = 4 and
  // index 50 reads 11. A missing role or a short table gives level 0, which fails the skill checks
  // below.
  const std::size_t entry = static_cast<std::size_t>(n / 5 + 1);
  return g_Role && entry < g_Role->JobSkills.size() ? g_Role->JobSkills[entry].Level : 0;
}

// For character numbers 81 to 500 the three target handlers return without a message. BeginToolUse
// doesn't ask, so such a character still gets the tool cursor.
bool IsStaff() { return g_Role && ToolIn(static_cast<int>(g_Role->CharNo), 81, 500); }
int MapNo() { return g_Role ? static_cast<int>(g_Role->MapNo) : 0; }
// The last two digits of the map number are the sub-scene and the rest is the city: map 573 is
// city 5, sub-scene 73.
int SubScene() { return MapNo() % 100; }

Tcs_Man* OwnMan() { return g_ManManager ? g_ManManager->GetOwnMan() : nullptr; }

bool OwnWalking() {
  const Tcs_Man* own = OwnMan();
  const CRole* mover = own ? own->Mover() : nullptr;
  // Without an own figure or its mover the character counts as standing still.
  return mover && mover->PathCount > 0;
}

// The clicked map point: the mouse plus the view's origin.
void ClickedPoint(int& x, int& y) {
  // The mouse is in screen coordinates and the role's position in map coordinates, so the origin
  // has to be added before the two are compared.
  const MapViewPoint origin = MapView_Origin();
  x = (g_MenuHandler ? g_MenuHandler->MouseX : 0) + origin.x;
  y = (g_MenuHandler ? g_MenuHandler->MouseY : 0) + origin.y;
}

bool TooFar(int x, int y) {
  if (!g_Role) return true;
  const std::int64_t dx = x - g_Role->PosX, dy = y - g_Role->PosY;
  // Compares squares, so the reach is 200 and the limit itself still passes: 120 across and 160
  // down give 14400 + 25600 = 40000. The products are 64-bit so that they can't overflow an int.
  return dx * dx + dy * dy > 40000;
}

bool InArea(int subKind, int x, int y) {
  return g_EventManager && g_EventManager->InRegion(subKind, static_cast<std::uint16_t>(MapNo()), x, y);
}

void SetWorkKind(int kind) {
  if (Tcs_Man* own = OwnMan()) own->WorkKind = static_cast<std::uint8_t>(kind);
}

// Sets the work kind and starts the work when the place allows it.
void StartWork(int kind) {
  // The kind is stored before the place is checked, so it stays set when Work_CanStartHere
  // refuses.
  SetWorkKind(kind);
  if (Work_CanStartHere()) Work_Start(kind);
}

// Sends the job kind with the tool's item record and its 0-based slot. Job kinds are a numbering
// apart from the work kinds: object kind 34 sets work kind 10 but asks for job 8.
void SendJob(int jobKind) {
  const TBagSlotRec* tool = ToolSlot();
  if (tool && g_MsgSender && g_Role) g_MsgSender->SendWorkStart(3, jobKind, tool->Item(), g_Role->WorkToolSlot);
}

// The work site under the mouse when the pick completes (the click itself names no map object).
Tcs_WorkObj* WorkObjectUnderMouse() { return g_MenuHandler ? dynamic_cast<Tcs_WorkObj*>(g_MenuHandler->UnderMouse) : nullptr; }

// The gathering families that aim at an area: G4 (the clicked point in area table 2) and G6 (the
// own position in area table 1).
void GatherInArea(Family family, int x, int y) {
  const bool g4 = family == Family::kG4;
  const int sub = SubScene();
  // These two families work on sub-scenes 22 and 72. The second one also demands the last tool of
  // the family and a skill level of at least 100.
  if (sub != 22 && sub != 72) return ToolLine(kCannotHere);
  if (sub == 72) {
    if (ToolId() != (g4 ? 26056 : 26058)) return ToolLine(WorkMessages[work_text::kWrongTool]);
    if (Skill(g4 ? 5 : 10) < 100) return ToolLine(kCheckSkills);
  }
  // OnGatherTarget has already tested the click against the reach, so G6 also needs a click nearby
  // although its area test uses the character's own position.
  const bool inside = g4 ? InArea(16, x, y) : (g_Role && InArea(15, g_Role->PosX, g_Role->PosY));
  if (!inside) return ToolLine(kCannotHere);
  // The site is recorded after the place check has passed and before the work starts, so a refused
  // click leaves the earlier site in place.
  SetWorkKind(g4 ? 2 : 3);
  if (!Work_CanStartHere()) return;
  // Fishing remembers the water pointed at, so that the work can be taken up again there.
  if (g4) Work_RecordSite(true, x, y);
  Work_Start(g4 ? 2 : 3);
}

}  // namespace

// Note the order of the parameters: b4 comes before b3, while the item record below is filled as
// b2, b3, b4.
void Tk_ItemImage::BeginToolUse(std::uint16_t itemId, std::uint8_t b2, int bagPosition, std::uint8_t b4,
                                std::uint8_t b3) {
  if (!g_Role) return;
  Tcs_Role& role = *g_Role;
  const int id = itemId;
  // These items are used through the big map and leave before the map, rest and family checks, so
  // they work on maps below 100 too. Carrying a 62001 blocks them.
  if (ToolIn(id, 65008, 65011) || ToolIn(id, 65103, 65106) || id == 65235) {
    if (role.CountItem(62001) > 0) return ToolLine(kCannotUseYet);
    TB_BigMap::OpenNew();
    if (!g_BigMap) return;
    g_BigMap->OpenAs(TB_BigMap::kPicking, TB_BigMap::kPickTravel);
    g_BigMap->MarkLawCities();
    role.WorkToolSlot = bagPosition - 1;
    return;
  }
  if (role.MapNo < 100) return ToolLine(kCannotHere);
  if (role.WorkMode == 2) {
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kResting, 5000, true);
    return;
  }
  // The given position is a hint. If that slot no longer holds the item, the stack is looked up by
  // its full record, and a result of 0 or one past the bag's end stops the use.
  int position = bagPosition;
  const TBagSlotRec* slot = role.BagSlot(position);
  if (!slot || slot->ItemId != itemId) {
    position = g_ManOwn ? g_ManOwn->FindStackSlot(TItemRec5{itemId, b2, b3, b4}) : 0;
    if (position <= 0 || position > static_cast<int>(role.Bag.size())) return;
  }
  const FamilyRow* row = RowOf(id);
  if (!row) return;
  // Stored before the cursor is armed, because the target handlers find the tool through this slot
  // alone.
  role.WorkToolSlot = position - 1;
  if (!g_Cursor) return;
  g_Cursor->SetShape(row->cursor);
  // Whatever is neither relief nor processing goes to gathering. The processing test compares
  // enumerator values, so kP1 to kP5 must stay next to each other in Family.
  if (row->family == Family::kRelief) {
    g_Cursor->BeginTargeting(&Tk_ItemImage::OnReliefTarget);
  } else if (ToolIn(static_cast<int>(row->family), static_cast<int>(Family::kP1), static_cast<int>(Family::kP5))) {
    g_Cursor->BeginTargeting(&Tk_ItemImage::OnCraftTarget);
  } else {
    // A hired porter may already do this map's gathering.
    if (role.PorterWork && MapSupplyEntry >= 0 && g_ShortMsgForm)
      g_ShortMsgForm->ShowMessage(kPorterNote, 5000, true);
    // The porter note is a reminder and doesn't stop the tool from being armed.
    g_Cursor->BeginTargeting(&Tk_ItemImage::OnGatherTarget);
  }
}

// The argument is ignored; the target comes from the mouse position and the object under it.
// Staff, walking, running work and distance are ruled out before the family decides between an
// area and a work object.
void Tk_ItemImage::OnGatherTarget(TObject* /*click*/) {
  if (!g_Role || IsStaff()) return;
  if (OwnWalking()) return ToolLine(kWalking);
  if (const Tcs_Man* own = OwnMan(); own && own->IsWorking) return;
  int x = 0, y = 0;
  ClickedPoint(x, y);
  if (TooFar(x, y)) return ToolLine(WorkMessages[work_text::kTooFar]);
  const Family family = FamilyOf(ToolId());
  if (family == Family::kG4 || family == Family::kG6) return GatherInArea(family, x, y);
  struct Need {
    Family family;
    int objectKind, lastTool, skill, workKind;
  };
  // One row a family: the work object it fits, the tool and the Skill index needed on sub-scene
  // 72, and the work kind to start. G4 and G6 have no row because they were sent to GatherInArea
  // above.
  static constexpr Need kNeeds[] = {{Family::kG1, 1, 26053, 0, 1},
                                    {Family::kG2, 5, 26054, 20, 6},
                                    {Family::kG3, 3, 26055, 25, 4},
                                    {Family::kG5, 4, 26057, 30, 5}};
  for (const Need& need : kNeeds) {
    if (need.family != family) continue;
    const Tcs_WorkObj* object = WorkObjectUnderMouse();
    if (!object) return ToolLine(kCannotHere);
    // This runs before the kind test, so clicking a work object of the wrong kind also overwrites
    // the site recorded for fishing.
    Work_RecordSite(false, 0, 0);
    if (object->Kind != need.objectKind) return ToolLine(kCannotHere);
    if (SubScene() == 72) {
      if (ToolId() != need.lastTool) return ToolLine(WorkMessages[work_text::kWrongTool]);
      if (Skill(need.skill) < 100) return ToolLine(kCheckSkills);
    }
    return StartWork(need.workKind);
  }
}

// Processing tests neither walking nor distance itself; with no work object under the mouse it
// shows the too-far line. The object's kind then picks the allowed sub-scenes and tool families.
void Tk_ItemImage::OnCraftTarget(TObject* /*click*/) {
  if (!g_Role || IsStaff()) return;
  if (MapNo() < 100) return ToolLine(kCannotHere);
  const int city = MapNo() / 100, sub = SubScene();
  if (city == 19 || city == 26 || city == 29) return ToolLine(kNewbieCity);
  const TBagSlotRec* tool = ToolSlot();
  // A tool whose Hi is 0 is refused as broken, and an emptied slot gets the same line.
  if (!tool || tool->Hi == 0) return ToolLine(WorkMessages[work_text::kToolBroken], 1);
  if (sub == 73 && g_Role->Sp == 0) return ToolLine(WorkMessages[work_text::kTooTired]);
  const Tcs_WorkObj* object = WorkObjectUnderMouse();
  if (!object) return ToolLine(WorkMessages[work_text::kTooFar]);
  const int id = tool->ItemId;
  const Family family = FamilyOf(id);
  // Processing outside the trade hall: the work kind is chosen and its further-work menu opens.
  auto further = [](int kind) {
    SetWorkKind(kind);
    TB_FurtherWorkForm::Open();
  };
  switch (object->Kind) {
    case 31:
      if ((sub != 24 && sub != 73) || family != Family::kP2) return ToolLine(kCannotHere);
      // Off sub-scene 73 the family is enough and the menu takes over. On 73 the exact tool and
      // the skills are checked here and the job is asked for directly.
      if (sub != 73) return further(7);
      if (id != 26070) return ToolLine(WorkMessages[work_text::kWrongTool]);
      // Needs level 20 at index 15 and level 100 in at least one of the skills at 0, 5 and 10.
      // Levels 20, 0, 100 and 0 pass; 20, 99, 99 and 99 don't.
      if (Skill(15) <= 19 || (Skill(0) <= 99 && Skill(5) <= 99 && Skill(10) <= 99)) return ToolLine(kCheckSkills);
      return SendJob(4);
    case 32:
      if ((sub != 11 && sub != 73) || (family != Family::kP1 && family != Family::kP4)) return ToolLine(kCannotHere);
      if (sub != 73) return further(family == Family::kP1 ? 8 : 9);
      // Two families share object kind 32, so on sub-scene 73 the map decides which tool is
      // wanted: 26069 on map 573, 26072 on map 373. Other maps do nothing.
      if (MapNo() == 573) {
        if (id != 26069) return ToolLine(WorkMessages[work_text::kWrongTool]);
        if (Skill(40) <= 19 || Skill(25) <= 99) return ToolLine(kCheckSkills);
        return SendJob(9);
      }
      if (MapNo() == 373) {
        if (id != 26072) return ToolLine(WorkMessages[work_text::kWrongTool]);
        if (Skill(45) <= 19 || Skill(25) <= 99) return ToolLine(kCheckSkills);
        return SendJob(10);
      }
      return;
    case 33:
      if ((sub != 3 && sub != 73) || family != Family::kP5) return ToolLine(kCannotHere);
      if (sub != 73) return further(11);
      if (id != 26073) return ToolLine(WorkMessages[work_text::kWrongTool]);
      if (Skill(50) <= 19 || Skill(30) <= 99) return ToolLine(kCheckSkills);
      return SendJob(11);
    case 34:
      if ((sub != 10 && sub != 73) || family != Family::kP3) return ToolLine(kCannotHere);
      if (sub != 73) return further(10);
      if (id != 26071) return ToolLine(WorkMessages[work_text::kWrongTool]);
      if (Skill(35) <= 19 || Skill(20) <= 99) return ToolLine(kCheckSkills);
      return SendJob(8);
    default:
      return;
  }
}

void Tk_ItemImage::OnReliefTarget(TObject* /*click*/) {
  if (!g_Role || IsStaff()) return;
  if (SubScene() != 38) return ToolLine(kCannotHere);
  int x = 0, y = 0;
  ClickedPoint(x, y);
  if (TooFar(x, y)) return ToolLine(WorkMessages[work_text::kTooFar]);
  // The cursor goes back to its default after the place and the distance have passed, so a click
  // that fails those leaves the tool shape as it was.
  if (g_Cursor) g_Cursor->SetShape(0);
  if (g_Role->CountItem(61601) <= 0) return ToolLine(kNeedToken);
  const int id = ToolId();
  // This tool works on an area instead of an object. Unlike StartWork, it checks the place first
  // and sets the work kind afterwards.
  if (id == 26026) {
    if (!InArea(18, x, y)) return ToolLine(kCannotHere);
    if (!Work_CanStartHere()) return;
    SetWorkKind(16);
    return Work_Start(16);
  }
  if (const Tcs_Man* own = OwnMan(); own && own->IsWorking) return;
  struct Relief {
    int tool, objectKind, workKind;
  };
  // 26026 is left out because the branch above handles it. These tools start their work without
  // calling Work_CanStartHere.
  static constexpr Relief kReliefs[] = {{26022, 27, 12}, {26023, 21, 13}, {26024, 22, 14},
                                        {26025, 23, 15}, {26027, 25, 17}, {26028, 26, 18}};
  const Tcs_WorkObj* object = WorkObjectUnderMouse();
  for (const Relief& r : kReliefs) {
    if (r.tool != id) continue;
    if (!object || object->Kind != r.objectKind) return ToolLine(kCannotHere);
    SetWorkKind(r.workKind);
    return Work_Start(r.workKind);
  }
  // Reached when the slot now holds something other than a tool from the table, for instance after
  // the item was moved.
  ToolLine(kCannotHere);
}

}  // namespace qel
