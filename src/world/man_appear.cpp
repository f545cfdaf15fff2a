// The appear list of the characters in view: every entry creates or refreshes a man of the
// character table; the own entry also moves the own character. Each entry is applied as it is
// read: a value outside its table ends the list there, and the entries before it stay.
#include <array>
#include <cctype>

#include "common/checked.h"
#include "common/game_clock.h"
#include "gamebase/npc_tables.h"
#include "gamebase/text_tables.h"
#include "nation/nation_tables.h"
#include "net/msg_fields.h"
#include "render/role.h"
#include "render/walk_grid.h"
#include "shell/scene_ctrl.h"
#include "ui/ensign_palette.h"
#include "ui/prompt_line.h"
#include "world/fresh_manager.h"
#include "world/man_manager.h"
#include "world/map_rules.h"
#include "world/npc_readers.h"
#include "world/own_work.h"
#include "world/player_manager.h"
#include "world/role.h"
#include "world/staff_numbers.h"
#include "world/world_texts.h"
#include "world/world_rules.h"

namespace qel {

// Reads the payloads of the appear list and the side list and applies them to the men of the
// character table. TAppearEntry holds one parsed entry: ReadEntry fills it in payload order,
// leaving the title part to ReadTitle, and ApplyAppearEntry copies it into a found or newly added
// man before the mover, badge, haste, pet and steed are brought in line. For the own character the
// same entry also writes g_Role. The -1 defaults mark values the title kind did not carry, so the
// man keeps what he had. AssignRulerTitles can later rework ruler titles from the nation tables.
struct Tcs_ManManager::TAppearEntry {
  std::uint32_t Number = 0;
  std::int32_t X = 0, Y = 0;
  std::uint8_t Direction = 0;
  std::string Name;
  std::uint8_t LookCode = 0, State = 0;
  std::uint16_t WeaponItem = 0;
  std::uint8_t Speed = 0;
  std::array<std::uint8_t, 8> FaceParts{};
  std::string Nickname;
  std::uint16_t EquipItemA = 0, EquipItemB = 0;
  std::uint8_t RideKind = 0;
  std::uint16_t HorseCode = 0, MilitiaNo = 0, LegionNo = 0;
  std::uint8_t TitleKind = 0;
  std::string Title;
  std::uint32_t TitleColour = 0;
  int TitleValue = -1, ContestTeam = -1, TeamNo = -1;
  std::uint8_t PetCode = 0, LightKind = 0;
  std::uint16_t CostumeItem = 0, AuraItem = 0, GeneralId = 0;
  std::string PetName;
  std::uint8_t DangerMark = 0;
  std::uint16_t NpcLookId = 0;
  std::uint8_t MoverEffect = 0, RideShare = 0;
  std::int32_t Partner = 0;
  std::uint8_t SteedKind = 0, SteedLook = 0, SteedGear = 0;
  std::string SteedName;
  std::int16_t Merit = 0;
};

std::string_view Man_RulerTitle(int militia) {
  // Without a militia there is nothing to rule (the cities nobody holds carry militia 0).
  if (militia == 0) return MilitiaRanks[1];
  const int faction = Nation_FindFactionOfMilitia(militia, false);
  // The sovereign test comes before the city test, so a militia that passes both gets the
  // sovereign title. A faction of size 1 fails here and can still be a governor through its city.
  if (Nation_FindFactionOfMilitia(militia, true) == 1 && Nation_FactionSize(faction) > 1) return kSovereignTitle;
  if (Nation_CityOfMilitia(militia) > 0) return kGovernorTitle;
  return MilitiaRanks[1];
}

namespace {

// Indexed by title kind for kinds 1 to 7; the skill titles of kinds 11 to 21 share slot 2 with
// kind 2, while kinds 8 and 9 take their colours from the ensign palette.
constexpr std::array<std::uint32_t, 8> kTitleColours{0, 0x07FF, 0xDBE4, 0x07E0, 0xFFFF, 0xF81F, 0xF980, 0xFFFF};
// 你的另一半上線嚕
// 討伐軍: , 黃巾軍: 
constexpr const char* kSideOneTitle = "\xB0Q\xA5\xEF\xADx: ";
constexpr const char* kSideTwoTitle = "\xB6\xC0\xA4y\xADx: ";

// The lists' fields: what a short payload lacks at its end reads as 0 (a text as what is left).
std::string Text8(Msg_Fields& in) { return in.Str(1); }

// Has to run before the cast to an unsigned character number, which would turn -1 into a huge
// valid-looking one. The throw ends the list at this entry.
std::int32_t NonNegative(std::int32_t v, const char* what) {
  if (v < 0) throw RangeError(std::string("negative ") + what);
  return v;
}

// The skill title of kinds 2 and 11..21: the skill name and the grade of the level.
void SkillTitle(Tcs_ManManager::TAppearEntry& e, int skill, int level) {
  // Skill numbers count from 1, so 11 reads JobNames[10]; 0 means no skill and gets a fixed text
  // without a grade.
  if (skill > 11) throw RangeError("skill number above 11");
  if (skill == 0) {
    e.Title = "\xB5L\xA7\xDE\xAF\xE0";
  } else {
    // One grade per ten levels, capped at index 10: level 37 gives grade 3, level 100 gives 10,
    // and level 255 also gives 10 instead of 25.
    e.Title = std::string(JobNames[static_cast<std::size_t>(skill - 1)]) +
              std::string(SkillLevelNames[static_cast<std::size_t>(std::min(level / 10, 10))]);
  }
  // The special colour belongs to level 100 exactly; 99 and 101 both get the ordinary skill
  // colour.
  e.TitleColour = level == 100 ? 0xFE04 : kTitleColours[2];
}

// How many bytes are consumed depends on the kind, so a wrong case here shifts every later field
// of the entry. Kinds 0, 10 and those above 21 consume nothing and leave the title empty with
// colour 0.
void ReadTitle(Msg_Fields& in, Tcs_ManManager::TAppearEntry& e) {
  const int kind = e.TitleKind;
  switch (kind) {
    case 1: e.Title = Text8(in); e.TitleColour = kTitleColours[1]; break;
    case 2: {
      // The skill is read in a statement of its own because C++ does not fix the order in which
      // function arguments are evaluated; two Byte() calls in one argument list could swap skill
      // and level.
      const int skill = in.Byte();
      SkillTitle(e, skill, in.Byte());
      break;
    }
    case 3: {
      e.Title = Text8(in);
      if (e.Title.empty()) e.Title = "\xB5L\xB6\xD5\xA4O";
      e.TitleColour = kTitleColours[3];
      break;
    }
    case 4: {
      const int post = in.Byte();
      // The raw post is kept beside the text, so that AssignRulerTitles can find the men of post 1
      // again.
      e.TitleValue = post;
      // Post 0 depends on MilitiaNo, which ReadEntry has read before the title. Posts 8 to 12
      // share text 0, posts above 16 get a fixed text, and 2 to 7 and 13 to 16 use their own
      // number as the index.
      if (post == 0) e.Title = e.MilitiaNo == 0 ? "\xA6\x62\xB3\xA5" : "\xB3\xA1\xB1N";
      else if (post == 1) e.Title = Man_RulerTitle(e.MilitiaNo);
      else if (post >= 8 && post <= 12) e.Title = MilitiaPostText(0);
      else if (post > 16) e.Title = "\xA5\xBC\xB6}\xA9\xF1";
      else e.Title = MilitiaPostText(post);
      e.TitleColour = kTitleColours[4];
      break;
    }
    case 5: {
      e.Title = Text8(in);
      if (e.Title.empty()) e.Title = "\xB5L\xC3\xD8\xBBP\xAB\xCA\xB8\xB9";
      e.TitleColour = kTitleColours[5];
      break;
    }
    case 6: {
      const int rank = in.Byte();
      // Ranks count from 1, so rank 9 reads OfficialGrades[8]. A rank above 9 gives an empty title
      // and the list goes on, unlike the title number of kind 7, which throws.
      e.Title = rank == 0   ? std::string("\xB5L\xB6\xA5\xAF\xC5")
                : rank <= 9 ? std::string(OfficialGrades[static_cast<std::size_t>(rank - 1)])
                            : std::string();
      e.TitleColour = kTitleColours[6];
      break;
    }
    case 7: {
      const int title = in.Byte();
      // Titles count from 0 here, so 60 is still a valid index and no 1 is subtracted.
      if (title > 60) throw RangeError("title number above 60");
      e.Title = std::string(ImperialTitles[static_cast<std::size_t>(title)]);
      e.TitleColour = kTitleColours[7];
      break;
    }
    case 8: {
      const int team = in.Byte();
      e.ContestTeam = team;
      e.Title = "(" + std::to_string(team) + ")\xB8\xB9\xB0\xD1\xC1\xC9\xB6\xA4\xA5\xEE";
      e.TitleColour = Ensign_PaletteColor(4);
      break;
    }
    case 9: {
      const int team = in.Byte();
      // Team 0 leaves TeamNo at -1, so the man's stored team is not overwritten, though the title
      // still shows "(0)". Kind 8 differs: there a 0 is stored as the contest team.
      if (team != 0) e.TeamNo = team;
      e.Title = "(" + std::to_string(team) + ")";
      e.TitleColour = team == 1 ? Ensign_PaletteColor(4) : team == 2 ? Ensign_PaletteColor(23) : 0;
      break;
    }
    default:
      // The kind itself names the skill, so a single byte, the level, follows: kind 11 is skill 1
      // and kind 21 is skill 11, the highest SkillTitle accepts.
      if (kind >= 11 && kind <= 21) SkillTitle(e, kind - 10, in.Byte());
      break;
  }
}

// The order of the reads is the layout of the payload and must not change. The entry is complete
// before anything is applied, so a throw in the middle of it leaves the character table untouched
// by this entry.
Tcs_ManManager::TAppearEntry ReadEntry(Msg_Fields& in) {
  Tcs_ManManager::TAppearEntry e;
  e.Number = static_cast<std::uint32_t>(NonNegative(in.Long(), "character number"));
  e.X = in.Word();
  e.Y = in.Word();
  // A place off the map is a range error, which ends the rest of the list with this entry.
  if (!WalkGrid::InMapPixels(e.X, e.Y)) throw RangeError("map position " + std::to_string(e.X) + "," + std::to_string(e.Y));
  e.Direction = in.Byte();
  // Characters a name cannot show properly are shown as symbols.
  e.Name = Name_MaskOddChars(Text8(in));
  e.LookCode = in.Byte();
  e.State = in.Byte();
  e.WeaponItem = in.Word();
  e.Speed = in.Byte();
  for (auto& p : e.FaceParts) p = in.Byte();
  e.Nickname = Text8(in);
  e.EquipItemA = in.Word();
  e.EquipItemB = in.Word();
  e.RideKind = in.Byte();
  e.HorseCode = in.Word();
  e.MilitiaNo = in.Word();
  e.LegionNo = in.Word();
  // The title's layout hangs on this byte, and its text for kind 4 on MilitiaNo, so both must be
  // in the entry before ReadTitle runs.
  e.TitleKind = in.Byte();
  ReadTitle(in, e);
  e.PetCode = in.Byte();
  e.LightKind = in.Byte();
  // This byte is read and dropped; without the read, CostumeItem and all fields after it would
  // start one byte early.
  in.Byte();
  e.CostumeItem = in.Word();
  e.AuraItem = in.Word();
  e.GeneralId = in.Word();
  e.PetName = Text8(in);
  e.DangerMark = in.Byte();
  e.NpcLookId = in.Word();
  e.MoverEffect = in.Byte();
  e.RideShare = in.Byte();
  e.Partner = NonNegative(in.Long(), "ride-share partner");
  e.SteedKind = in.Byte();
  e.SteedLook = in.Byte();
  e.SteedGear = in.Byte();
  e.SteedName = Text8(in);
  // The word is taken as signed: 0xFFFF becomes -1.
  e.Merit = static_cast<std::int16_t>(in.Word());
  return e;
}

// A new staff number is kept only under a name "GM" followed by two digits.
bool StaffEntryKept(const Tcs_ManManager::TAppearEntry& e) {
  if (!IsStaffId(e.Number)) return true;
  const std::string& n = e.Name;
  // The length test comes first so that n[2] and n[3] exist. Text after the fourth character is
  // not looked at, so "GM01x" passes too. The casts are needed because isdigit is undefined for
  // negative char values, which bytes above 0x7F can be.
  return n.size() >= 4 && n[0] == 'G' && n[1] == 'M' && std::isdigit(static_cast<unsigned char>(n[2])) &&
         std::isdigit(static_cast<unsigned char>(n[3]));
}

}  // namespace

std::int16_t Man_CostumeLook(std::uint16_t item) {
  // Six items map onto consecutive looks: 54013 gives 5000 and 54018 gives 5005. Any other item, 0
  // included, gives 0.
  return item >= 54013 && item <= 54018 ? static_cast<std::int16_t>(5000 + item - 54013) : 0;
}

std::int32_t Man_NpcFigure(std::uint16_t look) {
  if (look == 0) return 0;
  // From 50000 on the look already is the figure; smaller numbers go through the NPC table to find
  // it.
  if (look >= 50000) return look;
  return NpcTable_ItemCode(NpcTable_ResolveIndex(look, 9));
}

namespace {

// The mover's effect sprite of the appear list's byte: 1..5 the five trails, above 5 none.
std::int32_t MoverEffectSprite(std::uint8_t b) { return b <= 5 ? 42004 + b : 0; }

// A lasting aura is started as the costume-and-aura message starts it.
constexpr std::uint8_t kAppearAuraKind = 3;
constexpr std::uint8_t kAppearAuraFrameMs = 80;

}  // namespace

void Tcs_ManManager::ApplyAppearList(std::string& payload) {
  // Each entry is applied as it is read: a value outside its table (or a full character table)
  // ends the list there, and the entries already applied stay.
  Msg_Fields in{payload};
  while (!in.Empty()) ApplyAppearEntry(ReadEntry(in));
}

void Tcs_ManManager::ApplyAppearEntry(const TAppearEntry& entry) {
  // A copy is needed because the own character's place may be changed below.
  TAppearEntry e = entry;
  int slot = FindManById(e.Number);
  if (slot < 0) {
    // The name test applies to numbers not yet in the table, and returns before AddMan so that a
    // refused entry takes no slot. The list then goes on with the next entry.
    if (!StaffEntryKept(e)) return;
    slot = AddMan(e.Number);
  }
  Tcs_Man& man = *GetMan(slot);
  const bool own = man.IsOwn();
  // Ride kind 1 with a steed is stored as kind 3, in the man and in g_Role alike. UpdateHaste
  // relies on this, since it leaves kinds 1 and 2 alone but clears the haste of kind 3.
  const bool steedRide = e.SteedKind != 0 && e.RideKind == 1;
  if (own) {
    std::int32_t x = e.X, y = e.Y;
    if (g_WalkGrid) {
      Grid_SnapToFreeCell(x, y, true, false, g_SceneCtrl && g_SceneCtrl->CanAttackNpcs(), false);
      // The comparison needs the place as sent, so e.X and e.Y are overwritten after it. When
      // snapping moved the character, the new point is noted for a report; without a walk grid the
      // sent place stands.
      if (x != e.X || y != e.Y) SetPendingReport(x, y);
    }
    e.X = x;
    e.Y = y;
    g_Role->PosX = x;
    g_Role->PosY = y;
    g_Role->Riding = steedRide ? 3 : e.RideKind;
    g_Role->OwnLegionNo = e.LegionNo;
  }
  man.X = man.AppearX = e.X;
  man.Y = man.AppearY = e.Y;
  man.Direction = e.Direction;
  man.Name = e.Name;
  man.LookCode = e.LookCode;
  // The look code is split into its decimal digits: 47 gives tens 4 and units 7.
  man.LookTens = e.LookCode / 10;
  man.LookUnits = e.LookCode % 10;
  man.WeaponItem = static_cast<std::int16_t>(e.WeaponItem);
  man.FaceParts = e.FaceParts;
  man.Speed = e.Speed;
  man.NpcLook = Man_NpcFigure(e.NpcLookId);
  man.SteedKind = e.SteedKind;
  man.SteedLook = e.SteedLook;
  // Kind and look share one number: kind 2 with look 15 gives 215.
  man.SteedCode = static_cast<std::uint16_t>(e.SteedKind * 100 + e.SteedLook);
  man.SteedGear = e.SteedGear;
  man.RideKind = steedRide ? 3 : e.RideKind;
  man.CreateMover();
  man.SetState(e.State);
  man.Nickname = e.Nickname;
  man.EquipItemA = static_cast<std::int16_t>(e.EquipItemA);
  man.EquipItemB = static_cast<std::int16_t>(e.EquipItemB);
  man.HorseCode = e.HorseCode;
  man.MilitiaNo = e.MilitiaNo;
  man.LegionNo = static_cast<std::int16_t>(e.LegionNo);
  man.TitleKind = e.TitleKind;
  man.Title = e.Title;
  man.TitleColour = e.TitleColour;
  man.SetPoseClass(0);
  man.AllianceSide = 0;
  // With -1 the earlier value stays, so a man whose title kind has changed may still hold an old
  // post. Readers of TitleValue must test TitleKind as well.
  if (e.TitleValue >= 0) man.TitleValue = static_cast<std::uint8_t>(e.TitleValue);
  if (e.ContestTeam >= 0) {
    man.InContest = 1;
    man.ContestTeam = static_cast<std::uint8_t>(e.ContestTeam);
  }
  if (e.TeamNo >= 0) man.TeamNo = static_cast<std::uint8_t>(e.TeamNo);
  // The last two digits decide: 2, 102 and 202 set the flag, 12 does not.
  man.PetFlag = e.PetCode % 100 == 2 ? 1 : 0;
  man.LightKind = e.LightKind;
  man.CostumeLook = Man_CostumeLook(e.CostumeItem);
  man.SyncMoverLook();
  man.AuraItem = static_cast<std::int16_t>(e.AuraItem);
  man.PetName = e.PetName;
  man.PkMarker = e.DangerMark == 1 ? 1 : 0;
  man.SteedName = e.SteedName;
  // An effect is started if none is recorded (-1), so a repeated entry for the same man does not
  // lay a second aura over the first.
  if (e.AuraItem != 0 && man.AuraEffect == -1 && g_FreshManager)
    man.AuraEffect = g_FreshManager->StartEffect(Man_AuraEffect(e.AuraItem), &man, nullptr, kAppearAuraKind, 0, 0, 0,
                                                  kAppearAuraFrameMs, 0, 0, 1);
  man.ShowPet();
  man.ShowWarSteed();
  man.Merit = e.Merit;
  UpdateBadge(slot);
  // Works from the man's Speed and RideKind, so it must come after both are set.
  UpdateHaste(e.Number, slot);
  if (e.GeneralId != 0 && Map_AllowsGenerals())
    man.CreateGeneral(e.GeneralId, false, GenNpc_Figure(e.GeneralId), GenNpc_Name(e.GeneralId));
  // The zero test matters: MoverEffectSprite(0) would yield 42004, while the trails run from 42005
  // for 1 to 42009 for 5.
  if (e.MoverEffect != 0) {
    if (CRole* m = man.Mover()) m->EffectSprite = MoverEffectSprite(e.MoverEffect);
  }
  // The player directory.
  if (g_PlayerManager) g_PlayerManager->AddListed(e.Number, e.Name);
  // 0 and 1 both become role 0, and higher values drop by one: 2 gives 1, 3 gives 2.
  const std::uint8_t role = e.RideShare <= 1 ? 0 : static_cast<std::uint8_t>(e.RideShare - 1);
  if (own) {
    g_Role->SetRideShare(role, e.Partner);
  } else {
    man.SetRideShare(role, e.Partner);
  }
  // A sneaking or hidden own character stays hidden through the list; hiding takes the steed.
  if (own && OwnWork_Invisible(GameClock::Now())) {
    // This stands after ShowWarSteed and the rest of the refresh, so that nothing above can bring
    // a hidden character back into view.
    SetManHidden(e.Number, 1);
    if (g_OwnWork.Special.Kind == 8) man.SetSteedInvisible(true);
  }
}

void Tcs_ManManager::AssignRulerTitles() {
  for (int i = 0; i < HighWater; ++i) {
    Tcs_Man* man = GetMan(i);
    // Both tests are needed, as TitleValue can outlive a change of title kind. The title is worked
    // out afresh because the nation tables may differ from those in force when the entry was read.
    if (man && man->TitleKind == 4 && man->TitleValue == 1) man->Title = Man_RulerTitle(man->MilitiaNo);
  }
}

namespace {

struct TSideEntry {
  std::uint32_t Number = 0;
  std::uint16_t Figure = 0;
  std::uint8_t Side = 0;
  std::string Name;
};

}  // namespace

void Tcs_ManManager::ApplySideList(std::string& payload) {
  Msg_Fields in{payload};
  // Each entry is applied as it is read: a bad entry ends the list, the earlier stay.
  while (!in.Empty()) {
    TSideEntry e;
    e.Number = static_cast<std::uint32_t>(NonNegative(in.Long(), "character number"));
    e.Figure = in.Word();
    e.Side = in.Byte();
    e.Name = Text8(in);
    Tcs_Man* man = GetMan(FindManById(e.Number));
    // A number not in the table is skipped, not added. All four fields have been read by now, so
    // the next entry starts at the right byte.
    if (!man) continue;
    man->BodyPic = e.Figure;
    man->EventSide = e.Side;
    if (man->IsOwn()) g_Role->OwnEventSide = e.Side;
    // For sides 1 and 2 the sent text replaces the man's name and the title names the side. For
    // other values the text becomes the title and the name stays.
    if (e.Side == 1 || e.Side == 2) {
      man->TitleColour = e.Side == 1 ? 31 : 0xF800;
      man->Title = e.Side == 1 ? kSideOneTitle : kSideTwoTitle;
      man->Name = e.Name;
    } else {
      man->TitleColour = 0xA800;
      man->Title = e.Name;
    }
    if (CRole* m = man->Mover()) m->SpriteCode = e.Figure;
  }
}

void Tcs_ManManager::UpdateHaste(std::uint32_t number, int slot) {
  Tcs_Man* man = GetMan(slot);
  // The slot must still belong to this number, or the haste of another character would be changed.
  if (!man || man->CharId != number) return;
  if (man->RideKind == 1 || man->RideKind == 2) return;
  // On foot, speed 11 switches haste on and speed 10 switches it off; ride kinds other than 0 that
  // get this far switch it off at any speed.
  man->HasteOn = man->Speed > 10 && man->RideKind == 0 ? 1 : 0;
  if (man->IsOwn() && g_Role) g_Role->SyncHasteMark(man->HasteOn != 0, man->Speed);
}

}  // namespace qel
