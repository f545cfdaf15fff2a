/*
 * Turns the picture names of map objects into one record per structure type, then serves that
 * record to the drawing and the clicks. AddOrUpdate classifies a name, finds or makes the record
 * and looks up its three state pictures. SetState and SetStateOnly later find the same record by
 * type. A gate click only asks and sends a request; the record changes when a state is set through
 * the manager. City must be set on the manager before objects are registered, because each record
 * copies it then.
 */
#include "war/war_city_objects.h"

#include <exception>
#include <string_view>

#include "gamebase/city_names.h"
#include "media/chinese.h"
#include "media/plain_pic.h"
#include "net/net_message.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "war/war_ctrl.h"
#include "war/war_guard.h"
#include "war/war_lines.h"
#include "war/war_role.h"
#include "war/war_unit.h"

namespace qel {

namespace {

namespace city_words {
constexpr char kGate[] = "\xAB\xB0\xAA\xF9";        // 城門
// The literal is split because c is a hex digit: written in one piece, the escape before it would
// swallow it.
constexpr char kPalace[] = "\xAE" "c\xB7\xB5";      // 宮殿
constexpr char kWall[] = "\xAB\xB0\xC0\xF0";        // 城牆
}  // namespace city_words

constexpr WarLine kAskOpenGate{WarTable::A, 154};   // 是否要打開城門？
constexpr WarLine kAskCloseGate{WarTable::A, 155};  // 是否要關閉城門？
constexpr WarLine kGateBroken{WarTable::A, 151};    // 城門已損毀，無法開關！
constexpr WarLine kOpenGate{WarTable::A, 156};      // 士兵們聽令！將城門打開
constexpr WarLine kCloseGate{WarTable::A, 157};     // 來人呀，速將城門關閉

// Unused fragments stay empty. Classify has to skip them, since an empty fragment is found in
// every name.
struct ClassRule {
  std::array<std::string_view, 3> fragments;
  std::uint8_t type;
};

// Tried from top to bottom, and a fragment may stand anywhere in the name: "xc018.bmp" contains
// "xc018" and gives type 8.
constexpr std::array<ClassRule, 13> kRules = {{
    {{"xb001", "xb014", "xb015"}, 10},
    {{"xc001"}, 9},
    {{"xb017", "xd001"}, 9},
    {{"xc003", "xc018"}, 8},
    {{"xd003"}, 8},
    {{"xc005", "xc019", "xd005"}, 7},
    {{"xc007", "xc020", "xd007"}, 6},
    {{"xc002"}, 13},
    {{"xd002"}, 13},
    {{"xc004", "xd004"}, 12},
    {{"xc008"}, 14},
    {{"xd008"}, 14},
    {{"xc006", "xd006"}, 11},
}};

// The palace's look-ups: the name as it is, else with ".bmp" added (or cut from where it
// stands); the changed name carries over to the next look-up.
std::int32_t LookUpWithBmp(std::string& name, std::int32_t (*lookUp)(const std::string&)) {
  // With "xb001" unknown, the second try is "xb001.bmp"; if a later call starts from that and
  // fails, it tries "xb001" again.
  std::int32_t id = lookUp(name);
  if (id >= 0) return id;
  const std::size_t at = name.find(".bmp");
  name = at == std::string::npos ? name + ".bmp" : name.substr(0, at);
  return lookUp(name);
}

std::uint8_t CellValue(std::int32_t x, std::int32_t y) { return War_TerrainAt(x, y); }

}  // namespace

// ---- one structure ----

std::int32_t Tcs_CityObj::StatePicture() const {
  if (State == 2) return StatePictures[1];
  if (State == 3) return StatePictures[2];
  return StatePictures[0];
}

std::string Tcs_CityObj::StructureName() const {
  const char* suffix = Type >= 6 && Type <= 9 ? city_words::kGate
                       : Type == 10           ? city_words::kPalace
                       : Type >= 11 && Type <= 14 ? city_words::kWall
                                                  : nullptr;
  if (!suffix) return {};
  // A city number outside 1..43 leaves just the kind of structure as the name.
  return (City >= 1 && City <= 43 ? City_Name(City) : std::string()) + suffix;
}

void Tcs_CityObj::DrawInfo(int mouseX, int mouseY) const {
  War_Guarded([&] {
    const std::string name = StructureName();
    Twb_Chinese* text = Chinese();
    if (text && WorkPic)
      text->TextOutSmallToPic(mouseX - 20, mouseY - 100, 0, 2113, 0xFC00, 9 * static_cast<int>(name.size()), 10, name,
                              *WorkPic, true);
    War_DrawNumber(mouseX - 20, mouseY - 80, static_cast<int>(UpperNumber), 0);
    War_DrawNumber(mouseX - 20, mouseY - 60, static_cast<int>(LowerNumber), 4);
  });
}

// Needs a selected unit of a camp 2 role. The map cell under the click must itself be a gate cell
// (6..9), whatever the record's Type says.
void Tcs_CityObj::ClickGate(int x, int y) {
  Tcs_WarRole* role = g_WarRole;
  if (!role || !role->Selected() || War_KindCamp(role->Kind) != 2) return;
  std::int32_t vx = 0, vy = 0;
  War_ViewOrigin(vx, vy);
  const std::uint8_t cell = CellValue(vx + x, vy + y);
  if (cell < 6 || cell > 9) return;
  const WarLine* question = State == 1 ? &kAskOpenGate : State == 2 ? &kAskCloseGate : nullptr;
  if (State == 3) War_Say(kGateBroken, 0);
  if (!question || !g_OKCancelForm) return;
  // The answer comes through a callback, so it keeps the slot number instead of a pointer and
  // looks the record up again.
  const int slot = Slot;
  g_OKCancelForm->AskTwo(x, y, std::string(War_Text(question->table, question->n)), [slot](bool yes, int cx, int cy) {
    if (!g_WarCtrl || !g_WarCtrl->CityObjs) return;
    if (Tcs_CityObj* gate = g_WarCtrl->CityObjs->GetObject(slot)) gate->AnswerGate(yes, cx, cy);
  });
}

void Tcs_CityObj::AnswerGate(bool yes, int x, int y) {
  Tcs_WarRole* role = g_WarRole;
  if (!yes || !role) return;
  // The spoken line follows the state at the time of the answer. The request below is the same for
  // opening and closing: it names the unit and the map point, and State is not changed here.
  War_Say(State == 1 ? kOpenGate : kCloseGate, role->SelectedUnit);
  std::int32_t vx = 0, vy = 0;
  War_ViewOrigin(vx, vy);
  TNetMessage(101, 4, 2).Byte(14).Byte(role->SelectedUnit).Word(vx + x).Word(vy + y).Send();
}

void Tcs_CityObj::ClickTarget() {
  Tcs_WarRole* role = g_WarRole;
  if (!role || !g_WarCtrl) return;
  const std::uint8_t command = role->GetCommand();
  // This has to precede ExecuteCommand, which reads the pending command afresh.
  if (War_KindCamp(role->Kind) == 1 && (command == 1 || command == 2)) role->CommandAttack();
  g_WarCtrl->ExecuteCommand();
}

// ---- the manager ----

std::uint8_t Tcs_CityObjManager::Classify(const std::string& name) {
  for (const ClassRule& rule : kRules)
    for (std::string_view fragment : rule.fragments)
      if (!fragment.empty() && name.find(fragment) != std::string::npos) return rule.type;
  return 0;
}

std::array<std::string, 3> Tcs_CityObjManager::StatePictureNames(std::uint8_t type, const std::string& own) {
  switch (type) {
    case 6: return {"xc020", "xc007", "xd007"};
    case 7: return {"xc019", "xc005", "xd005"};
    case 8: return {"xc018", "xc003", "xd003"};
    case 9: return {"xc017", "xc001", "xd001"};
    case 10: return {own, own, own};
    case 11: return {"xc006", "xc006", "xd006"};
    case 12: return {"xc004", "xc004", "xd004"};
    case 13: return {"xc002", "xc002", "xd002"};
    case 14: return {"xc008", "xc008", "xd008"};
    default: return {};
  }
}

// A second object of the same type overwrites the catalogue number, position and pictures of the
// first. State and the two numbers are left alone, so they survive a new registration.
int Tcs_CityObjManager::AddOrUpdate(std::int32_t catalogue, const std::string& name, std::int32_t x, std::int32_t y,
                                    std::int32_t (*lookUp)(const std::string&)) {
  try {
    const std::uint8_t type = Classify(name);
    if (type == 0) return -1;
    int slot = FindByType(type);
    if (slot < 0) {
      Structures.emplace_back();
      slot = static_cast<int>(Structures.size()) - 1;
    }
    auto& s = Structures[static_cast<std::size_t>(slot)];
    // A new slot starts as a null pointer. Should the allocation throw, the null stays in the
    // list, which is why FindByType and GetObject cope with it.
    if (!s) s = std::make_unique<Tcs_CityObj>(slot);
    s->Type = type;
    s->CatalogueNumber = catalogue;
    s->X = x;
    s->Y = y;
    s->City = City;
    std::array<std::string, 3> names = StatePictureNames(type, name);
    std::string palace = name;
    for (std::size_t k = 0; k < 3; ++k) {
      if (!lookUp) {
        s->StatePictures[k] = -1;
      } else if (type == 10) {
        s->StatePictures[k] = LookUpWithBmp(palace, lookUp);
      } else {
        std::int32_t id = lookUp(names[k]);
        if (id < 0) id = lookUp(names[k] + ".bmp");
        s->StatePictures[k] = id;
      }
    }
    return slot;
  } catch (const std::exception&) {
    return -1;
  }
}

// A type with no record yet gives slot -1 and a null object, so a state set before registration is
// dropped.
void Tcs_CityObjManager::SetState(std::uint8_t type, std::uint32_t upper, std::uint8_t state, std::uint32_t lower) {
  if (Tcs_CityObj* s = GetObject(FindByType(type))) {
    s->UpperNumber = upper;
    s->LowerNumber = lower;
    s->State = state;
  }
}

void Tcs_CityObjManager::SetStateOnly(std::uint8_t type, std::uint8_t state) {
  if (Tcs_CityObj* s = GetObject(FindByType(type))) s->State = state;
}

// The manager keeps ownership. The pointer stays good while the list grows, as the records live on
// the heap.
Tcs_CityObj* Tcs_CityObjManager::GetObject(int slot) const {
  if (slot < 0 || static_cast<std::size_t>(slot) >= Structures.size()) return nullptr;
  return Structures[static_cast<std::size_t>(slot)].get();
}

int Tcs_CityObjManager::FindByType(std::uint8_t type) const {
  for (std::size_t i = 0; i < Structures.size(); ++i)
    if (Structures[i] && Structures[i]->Type == type) return static_cast<int>(i);
  return -1;
}

bool Tcs_CityObjManager::IsStructureCell(std::int32_t x, std::int32_t y) {
  const std::uint8_t v = CellValue(x, y);
  return v >= 6 && v <= 14;
}

}  // namespace qel
