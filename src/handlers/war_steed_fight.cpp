// The war-steed message's skills (code 75, 1/6..1/11) and the steeds' fights on the map (6/1..6/10).
#include <string>

#include "common/errors.h"
#include "common/game_clock.h"
#include "events/general_news_form.h"
#include "gamebase/text_tables.h"
#include "gamebase/assisted_practice.h"
#include "gamebase/game_sets.h"
#include "gamebase/item_texts.h"
#include "gamebase/movement_rules.h"
#include "handlers/combat_reads.h"
#include "handlers/handler_util.h"
#include "handlers/war_steed.h"
#include "handlers/war_steed_texts.h"
#include "handlers/weather_access.h"
#include "maps/zoom_map.h"
#include "net/msg_fields.h"
#include "panels/my_status_form.h"
#include "panels/stalk_form2.h"
#include "pets/special_ride.h"
#include "pets/sr_texts.h"
#include "pets/sr_forms.h"
#include "render/map_view.h"
#include "render/role.h"
#include "render/role_arrays.h"
#include "trade/bank_main_form.h"
#include "ui/menu_handler.h"
#include "world/act_toward.h"
#include "world/fresh_manager.h"
#include "world/man.h"
#include "world/npc.h"
#include "world/npc_manager.h"
#include "world/suite.h"
#include "world/world_rules.h"

namespace qel {

namespace {

// Half the width and height of the view around the own character, edges included: from x 1000 a
// figure at 1400 is in view and one at 1401 is not.
constexpr std::int32_t kRangeX = 400, kRangeY = 300;
constexpr int kScoutSkill = 27;

// The lasting skills are the ones with a status icon: SkillStarts adds it, and SkillEnds or
// ClearOwnSteed takes it away.
bool IsLasting(int skill) {
  for (int n : steed_text::kLastingSkills)
    if (n == skill) return true;
  return false;
}

int WarSteedFightReadSkill(std::string& payload) {
  const int skill = Msg_ReadByte(payload);
  // Skill numbers run from 1 to 32. Checking them here lets the callers use the number for names,
  // flags and icons without testing it again.
  if (skill < 1 || skill > 32) throw RangeError("steed skill " + std::to_string(skill));
  return skill;
}

// Skill 1 is element 0, so the number must already have passed WarSteedFightReadSkill.
std::string SkillName(int skill) { return std::string(SteedSkillNamesCommon[static_cast<std::size_t>(skill - 1)]); }

}  // namespace

// The effect text after a combat skill's name: the war-steed skill table of the item rules.
std::string SR_CombatEffectText(int kind, int n) { return std::string(Steed_SkillEffectText(kind, n)); }

namespace {

// Without g_Role there is no point to measure from, and nothing counts as in view.
bool InView(const Tcs_Man& man) {
  return g_Role && std::abs(man.X - g_Role->PosX) <= kRangeX && std::abs(man.Y - g_Role->PosY) <= kRangeY;
}

// Accepts a null figure and then does nothing, so callers need not test it.
void Effect(Tcs_Man* man, std::int32_t effect, std::uint8_t option) {
  if (man && g_ManManager) g_ManManager->StartEffectOnMan(man->CharId, effect, option, 0);
}

// The scouting skill: the own figure stops where the server last had it and the city information
// board opens, when the board's window slot may open.
void SteedScout() {
  // Tested first, so that a board that cannot open does not cost the player the target or the walk
  // under way.
  if (!Ui_CanOpenWindow(TK_GeneralNewsform::kWindowSlot)) return Rcv_Prompt(steed_text::kNoOtherWindow);
  g_Role->ClearTarget();
  if (g_OwnMover) g_OwnMover->SetPos({g_Role->ConfirmedPos.X, g_Role->ConfirmedPos.Y}, g_OwnMover->Direction, 0);
  TK_GeneralNewsform::ShowBoard();
}

// 1/6: a steed skill starts.
void SkillStarts(std::string& payload) {
  // Works in two steps: the owner's own prompt, flags and icon come first and need no map figure,
  // then the effects and pages that hang on the figure being found.
  const std::uint32_t owner = Rcv_ReadCharNo(payload);
  const int skill = WarSteedFightReadSkill(payload);
  const bool own = Rcv_IsOwn(owner);
  if (own) {
    std::string text = steed_text::kSkillStart + SkillName(skill);
    // Skills 26 and 30 append a text of their own in the place where the others get the plain
    // closing bracket.
    if (skill == 26) {
      text += steed_text::kHpUp;
    } else if (skill == 30) {
      text += steed_text::kMoveUp;
    } else {
      text += ">";
    }
    Rcv_Prompt(text);
    // The flag and the icon are set together here, because ClearOwnSteed looks at the flag to
    // decide whether an icon has to be removed.
    if (IsLasting(skill)) {
      g_Role->Steed.SkillActive(skill) = 1;
      if (g_MyStatusForm) g_MyStatusForm->AddEffectIcon(SteedSkill_Icon(skill));
    }
    if (skill == kScoutSkill) SteedScout();
  }
  Tcs_Man* man = Rcv_FindMan(owner);
  // Skills 30 to 32 end here with what the first step did; they have no case in the switch below.
  if (!man || skill >= 30) return;
  const bool near = InView(*man);
  switch (skill) {
    case 1:
    case 2:
    case 4:
      // The flag belongs to the owner and is set whatever the view says, while the effect is only
      // for figures within view.
      if (own) g_Role->Steed.SkillActive(skill) = 1;
      if (near) Effect(man, skill == 1 ? 41019 : skill == 2 ? 41018 : 41028, skill == 4 ? 10 : 5);
      break;
    case 5:
    case 8:
      if (own) SRForms_HidePage(2);
      if (near) Effect(man, 43016, 10);
      break;
    case 17:
      if (own) {
        g_Role->Steed.SkillActive(skill) = 1;
        // The night sight keeps the scene at least as light as its level allows.
        const std::uint8_t level = g_Role->Steed.SkillLevel(skill);
        if (level >= 5 && level <= 10 && g_WorldSkyHooks.nightFloor) g_WorldSkyHooks.nightFloor(level);
      }
      // Played without the view test, as for skill 25, so it starts on the owner's figure wherever
      // that stands on the map.
      Effect(man, 41023, 5);
      break;
    case 22:
    case 23:
      // The steed carries its owner's business: the money house (22) or the post station (23)
      // opens away from its counter.
      if (!own) break;
      SRForms_HidePage(2);
      // Skill 22 opens the bank form with 1 and skill 23 with 3, after the steed page has been
      // hidden.
      Bank_OpenByItem(skill == 22 ? 1 : 3);
      break;
    case 24:
      if (near) Effect(man, 41017, 5);
      break;
    case 25:
      Effect(man, 41019, 5);
      break;
    case 29:
      // SkillEnds puts this back to 0 when the skill is over.
      if (own) g_Role->SteedLight = 9;
      break;
    default: {
      static constexpr std::pair<int, std::int32_t> kEffects[] = {{10, 41026}, {11, 41021}, {13, 70129},
                                                                  {14, 70132}, {15, 41022}, {16, 80030},
                                                                  {18, 41024}, {19, 41027}, {20, 41025}};
      // A skill that is neither a case above nor in the table, such as 12, shows no effect. The
      // view test applies to the whole table.
      for (const auto& [n, effect] : kEffects)
        if (n == skill && near) Effect(man, effect, 5);
    }
  }
}

// 1/7: a steed skill ends.
void SkillEnds(std::string& payload) {
  const std::uint32_t owner = Rcv_ReadCharNo(payload);
  const int skill = WarSteedFightReadSkill(payload);
  // The end of another character's skill needs no work here; the skill number has still been read
  // and checked by then.
  if (!Rcv_IsOwn(owner)) return;
  if (IsLasting(skill) && g_MyStatusForm) g_MyStatusForm->RemoveEffectIcon(SteedSkill_Icon(skill));
  // Cleared for any skill and not just the lasting ones, because SkillStarts also sets the flag
  // directly for skills 1, 2, 4 and 17.
  g_Role->Steed.SkillActive(skill) = 0;
  Rcv_Prompt(steed_text::kSkillEnd + SkillName(skill) + ">");
  // Skill 4 hides its owner, so its end has to show both the character and, where there is one,
  // the steed's figure again.
  if (skill == 4) {
    if (g_ManManager) g_ManManager->SetManHidden(owner, 0);
    if (Tcs_Man* own = Rcv_FindMan(owner); own && own->WarSteed) own->WarSteed->SetInvisible(false);
  } else if (skill == 26) {
    Rcv_Prompt(steed_text::kGooseEnd);
  } else if (skill == 29) {
    g_Role->SteedLight = 0;
  }
}

// The combat skills' effects: by steed kind and skill n (1..5), the effect on the user or the
// target, its sound, and for the own steed the buff flag, the text with its factor a level and the
// timed state of the user or of a targeted own character.
// 戰騎物防提升
constexpr const char* kCbPhysDef = "\xBE\xD4\xC3M\xAA\xAB\xA8\xBE\xB4\xA3\xA4\xC9";
// 戰騎HP值回復
constexpr const char* kCbHpBack = "\xBE\xD4\xC3MHP\xAD\xC8\xA6^\xB4_";
// 戰騎法迴提升
constexpr const char* kCbMagicBack = "\xBE\xD4\xC3M\xAAk\xB0j\xB4\xA3\xA4\xC9";
// 戰騎物攻速度提升
constexpr const char* kCbAtkSpeed = "\xBE\xD4\xC3M\xAA\xAB\xA7\xF0\xB3t\xAB\xD7\xB4\xA3\xA4\xC9";
// 戰騎物攻命中率提升
constexpr const char* kCbAtkHit = "\xBE\xD4\xC3M\xAA\xAB\xA7\xF0\xA9R\xA4\xA4\xB2v\xB4\xA3\xA4\xC9";
// 戰騎術攻提升
constexpr const char* kCbSpell = "\xBE\xD4\xC3M\xB3N\xA7\xF0\xB4\xA3\xA4\xC9";
// 戰騎術攻命中率提升
constexpr const char* kCbSpellHit = "\xBE\xD4\xC3M\xB3N\xA7\xF0\xA9R\xA4\xA4\xB2v\xB4\xA3\xA4\xC9";
// 戰騎法防提升
constexpr const char* kCbMagicDef = "\xBE\xD4\xC3M\xAAk\xA8\xBE\xB4\xA3\xA4\xC9";
// 降低敵人術法命中率
constexpr const char* kCbFoeSpellHit = "\xAD\xB0\xA7" "C\xBC\xC4\xA4H\xB3N\xAAk\xA9R\xA4\xA4\xB2v";
// 暫時提升座獸法防
constexpr const char* kCbMountMagicDef = "\xBC\xC8\xAE\xC9\xB4\xA3\xA4\xC9\xAEy\xC3~\xAAk\xA8\xBE";
// 暫時降低敵人術法命中
constexpr const char* kCbFoeSpellHitNow = "\xBC\xC8\xAE\xC9\xAD\xB0\xA7" "C\xBC\xC4\xA4H\xB3N\xAAk\xA9R\xA4\xA4";
// 暫時提升座獸法防已增加
constexpr const char* kCbMountMagicDefUp = "\xBC\xC8\xAE\xC9\xB4\xA3\xA4\xC9\xAEy\xC3~\xAAk\xA8\xBE\xA4w\xBCW\xA5[";
// 有機會完全防禦敵人的任何攻擊
constexpr const char* kCbFullGuard = "\xA6\xB3\xBE\xF7\xB7|\xA7\xB9\xA5\xFE\xA8\xBE\xBFm\xBC\xC4\xA4H\xAA\xBA\xA5\xF4\xA6\xF3\xA7\xF0\xC0\xBB";
// 暫時提升座獸術法命中
constexpr const char* kCbMountSpellHit = "\xBC\xC8\xAE\xC9\xB4\xA3\xA4\xC9\xAEy\xC3~\xB3N\xAAk\xA9R\xA4\xA4";
// 戰騎遭受到[
constexpr const char* kCbHitBy = "\xBE\xD4\xC3M\xBE" "D\xA8\xFC\xA8\xEC[";
// 的
constexpr const char* kCbOf = "\xAA\xBA";
// 戰騎攻擊
constexpr const char* kCbSteedAttack = "\xBE\xD4\xC3M\xA7\xF0\xC0\xBB";

// The opening of a notice to the struck rider: "戰騎遭受到[rider]的[steed]" (the names stay empty for an
// attacker not in view).
std::string SteedStruckByPrefix(const Tcs_Man* by) {
  const std::string none;
  return kCbHitBy + (by ? by->Name : none) + "]" + kCbOf + "[" + (by ? by->SteedName : none) + "]";
}

// One row for each pair of kind and n. BattleSkill plays the row when the skill is used, and
// BuffEnds later clears the flag and the user's state by their numbers.
struct TSteedCombat {
  std::uint8_t kind, n;
  std::int32_t effect;
  // Decides where the effect plays: true puts it on the target, or on the target's steed if it has
  // one, false on the user.
  bool onTarget;
  const char* sound;
  // The number handed to BattleActive for the own steed; 0 means the skill leaves no buff flag.
  std::uint8_t flag;
  const char* text;
  // Percent for each level of the skill, used only together with a text: factor 3 at level 4 is
  // shown as 12%.
  std::uint8_t factor;
  // Kinds of timed state, 0 for none. The first starts when the own steed uses the skill, the
  // second when the own character is the target.
  std::uint8_t userState, targetState;
};
// Rows are found by kind and n, so their order does not matter. Each of the ten kinds has rows for
// n 1 to 5; slot 6, which BattleSkill also accepts, has a name but no row.
constexpr TSteedCombat kSteedCombats[] = {
    {1, 1, 81170, false, "66101", 0, nullptr, 0, 0, 0},   {1, 2, 81180, false, "66104", 0, nullptr, 0, 0, 0},
    {1, 3, 70228, false, "55030", 3, nullptr, 0, 1, 0},   {1, 4, 70102, false, "55033", 4, nullptr, 0, 0, 0},
    {1, 5, 70198, false, "41004", 5, kCbPhysDef, 3, 0, 0},
    {2, 1, 81190, false, "66201", 0, nullptr, 0, 0, 0},   {2, 2, 81200, false, "66201", 0, nullptr, 0, 0, 0},
    {2, 3, 70238, false, "25202", 0, kCbHpBack, 3, 0, 0}, {2, 4, 70206, false, "41003", 4, kCbMagicBack, 3, 0, 0},
    {2, 5, 70162, true, "62204", 0, nullptr, 0, 0, 2},
    {3, 1, 81210, false, "66304", 0, nullptr, 0, 0, 0},   {3, 2, 81220, false, "66305", 0, nullptr, 0, 0, 0},
    {3, 3, 70135, false, "30512", 3, kCbAtkSpeed, 3, 0, 0}, {3, 4, 70509, true, "66037", 0, nullptr, 0, 0, 3},
    {3, 5, 70134, false, "22103", 5, kCbAtkHit, 3, 0, 0},
    {4, 1, 70213, true, "66401", 0, nullptr, 0, 0, 0},    {4, 2, 70173, true, "66401", 0, nullptr, 0, 0, 0},
    {4, 3, 25202, false, "41001", 3, kCbSpell, 3, 0, 0},  {4, 4, 70220, true, "66404", 0, nullptr, 0, 0, 0},
    {4, 5, 70175, false, "40026", 5, kCbSpellHit, 3, 0, 0},
    {5, 1, 81230, false, "66501", 0, nullptr, 0, 0, 0},   {5, 2, 81240, false, "66501", 0, nullptr, 0, 0, 0},
    {5, 3, 70512, true, "66054", 0, nullptr, 0, 0, 4},    {5, 4, 70513, true, "66501", 0, nullptr, 0, 0, 7},
    {5, 5, 70214, false, "55032", 5, kCbMagicDef, 3, 0, 0},
    {6, 1, 81250, false, "66605", 0, nullptr, 0, 0, 0},   {6, 2, 70527, true, "66606", 0, nullptr, 0, 0, 0},
    {6, 3, 81260, false, "66601", 0, nullptr, 0, 0, 9},   {6, 4, 81270, false, "66604", 0, nullptr, 0, 0, 11},
    {6, 5, 70200, false, "41007", 5, kCbFoeSpellHit, 3, 15, 0},
    {7, 1, 81273, false, "76881", 0, nullptr, 0, 0, 0},   {7, 2, 81274, false, "76882", 0, nullptr, 0, 0, 0},
    {7, 3, 81275, false, "76883", 0, nullptr, 0, 0, 10},  {7, 4, 81276, false, "76884", 0, nullptr, 0, 0, 8},
    {7, 5, 42025, false, "78500", 5, kCbMountMagicDef, 5, 0, 0},
    {8, 1, 81277, false, "76891", 0, nullptr, 0, 0, 0},   {8, 2, 81278, false, "76892", 0, nullptr, 0, 0, 0},
    {8, 3, 81279, false, "76893", 0, nullptr, 0, 0, 5},   {8, 4, 81280, false, "76894", 0, nullptr, 0, 0, 12},
    {8, 5, 42005, false, "78501", 5, kCbFoeSpellHitNow, 4, 13, 0},
    {9, 1, 81400, false, "89005", 0, nullptr, 0, 0, 0},   {9, 2, 81410, false, "89006", 0, nullptr, 0, 0, 0},
    {9, 3, 42025, false, "50002", 3, kCbFoeSpellHitNow, 4, 14, 0}, {9, 4, 81420, false, "89007", 0, nullptr, 0, 0, 0},
    {9, 5, 42045, false, "50003", 5, kCbMountMagicDefUp, 5, 0, 0},
    {10, 1, 81430, false, "90001", 0, nullptr, 0, 0, 0},  {10, 2, 81440, false, "90002", 0, nullptr, 0, 0, 6},
    {10, 3, 81450, false, "90004", 0, nullptr, 0, 0, 0},  {10, 4, 42047, false, "50004", 4, kCbFullGuard, 3, 0, 0},
    {10, 5, 42048, false, "50005", 5, kCbMountSpellHit, 5, 0, 0},
};

// Null is an ordinary answer, as for slot 6, and the caller has to test it.
const TSteedCombat* SteedCombatOf(int kind, int n) {
  for (const TSteedCombat& c : kSteedCombats)
    if (c.kind == kind && c.n == n) return &c;
  return nullptr;
}

// 1/8: a combat skill is used: the owner hears its name, a targeted own character is told, and the
// skill's effects and sound play for an owner on the map.
void BattleSkill(std::string& payload) {
  const std::uint32_t owner = Rcv_ReadCharNo(payload);
  const int slot = Msg_ReadByte(payload);
  const int targetKind = Msg_ReadByte(payload);
  std::uint32_t target = 0;
  // Target kind 1 is an NPC and 2 a character. Any other kind carries no number, and target stays
  // 0.
  if (targetKind == 1) {
    target = Rcv_ReadCharNo(payload);
    // NPC keys are 16-bit words elsewhere in this message, so a larger number is refused instead
    // of being cut down to some other NPC's key.
    if (target > 0xFFFF) throw RangeError("steed target key " + std::to_string(target));
  } else if (targetKind == 2) {
    target = Rcv_ReadCharNo(payload);
  }
  Tcs_Man* man = Rcv_FindMan(owner);
  // An owner who is on the map but out of view ends the message here, before any prompt, notice or
  // sound.
  if (man && !InView(*man)) return;
  const bool own = Rcv_IsOwn(owner);
  // The own steed's kind comes from the record when the own figure is not on the map, so the skill
  // can still be named.
  const int kind = man ? man->SteedKind : (own ? g_Role->Steed.kind : 0);
  // Six names for each kind: kind 10 with slot 4 gives 9 * 6 + 4 = 58. The slot is checked by
  // itself as well, since kind 1 with slot 7 would give 7, which is the first skill of kind 2.
  const int entry = (kind - 1) * 6 + slot;
  if (entry < 1 || entry > 60 || slot < 1 || slot > 6) throw RangeError("battle skill " + std::to_string(entry));
  const std::string name(SteedSkillNames[static_cast<std::size_t>(entry - 1)]);
  if (own) Rcv_Prompt(steed_text::kSkillStart + name + ">");
  const bool ownTargeted = targetKind == 2 && Rcv_IsOwn(target);
  // The line is kept back while the player turned the warnings off ("取消警告").
  if (ownTargeted && man && !man->Name.empty() && !man->SteedName.empty() && !g_Role->CancelWarnings && g_STalkForm2)
    g_STalkForm2->AddNoticeLine(
        14, SteedStruckByPrefix(man) + "<" + name + ">" + SR_CombatEffectText(kind, slot), false);
  const TSteedCombat* c = SteedCombatOf(kind, slot);
  // The prompt and the notice are already out. What follows needs both a figure and a table row:
  // effect, sound, buff flag and timed states.
  if (!man || !c) return;
  if (c->onTarget) {
    TObject* object = nullptr;
    if (targetKind == 1 && g_NpcManager) object = g_NpcManager->NpcByKey(target);
    // A mounted or accompanied target takes the effect on its steed's figure. A target that is not
    // found leaves object null, and then only the effect is dropped.
    if (Tcs_Man* hit = targetKind == 2 ? Rcv_FindMan(target) : nullptr)
      object = hit->WarSteed ? static_cast<TObject*>(hit->WarSteed) : hit;
    // Type 10 bursts where the target stood and stays there to its last frame, owner or not.
    if (object && g_FreshManager) g_FreshManager->StartEffect(c->effect, object, nullptr, 0, 10, 0, 0, 130, 0, 0, 1);
  } else if (g_ManManager) {
    g_ManManager->ApplyEffectToMan(owner, c->effect, 0);
  }
  // The sound does not depend on the effect having found its target.
  if (g_GameSets) g_GameSets->PlaySound(c->sound);
  if (own) {
    Tmo_SRData& r = g_Role->Steed;
    if (c->flag) r.BattleActive(c->flag) = 1;
    // For kind 7 with slot 5 the factor is 5, so at level 2 the text ends in 10%.
    if (c->text) Rcv_Prompt(c->text + std::to_string(c->factor * r.BattleLevel(slot)) + "%");
    if (c->userState) WarSteed_State(1, c->userState);
  }
  // Tested apart from the own steed's block, because the struck player is usually not the one who
  // used the skill.
  if (ownTargeted && c->targetState) WarSteed_State(1, c->targetState);
}

// 1/9: the steeds' attack motions.
void AttackMotions(std::string& payload) {
  // Two nested counts: characters, and the motions of each. The bytes are read even for a
  // character without a figure, since skipping them would put the next record out of step.
  for (int n = Msg_ReadByte(payload); n > 0; --n) {
    const std::uint32_t number = Rcv_ReadCharNo(payload);
    Tcs_Man* man = Rcv_FindMan(number);
    for (int m = Msg_ReadByte(payload); m > 0; --m) {
      // A motion whose first byte is not 1 has no pose byte after it, so the loop goes straight on
      // to the next one.
      if (Msg_ReadByte(payload) != 1) continue;
      const std::uint8_t pose = Msg_ReadByte(payload);
      CRole* sprite = man && man->WarSteed ? man->WarSteed->Sprite() : nullptr;
      if (!sprite) continue;
      const int kind = man->SteedKind;
      // Kind 3 gives effect 81030 and, below, sound 66302. Kind 7 and any kind outside 1 to 10
      // share effect 81271 and sound 76881.
      const std::int32_t effect = kind >= 1 && kind <= 6 ? 81000 + 10 * kind
                                  : kind == 7            ? 81271
                                  : kind == 8            ? 81272
                                  : kind == 9            ? 81319
                                  : kind == 10           ? 81320
                                                         : 81271;
      // The blow's roar: by species for the first six, one of two calls for the others.
      const std::string sound = kind >= 1 && kind <= 6 ? std::to_string(66002 + 100 * kind)
                                : kind >= 8 && kind <= 10 ? std::string("76891")
                                                          : std::string("76881");
      if (g_ManManager) g_ManManager->ApplyEffectToMan(number, effect, 0);
      if (g_GameSets) g_GameSets->PlaySound(sound);
      sprite->SetAction(pose);
    }
  }
}

// 1/11: a battle buff of the own steed ends.
void BuffEnds(std::string& payload) {
  const std::uint32_t owner = Rcv_ReadCharNo(payload);
  const int code = Msg_ReadByte(payload);
  if (!Rcv_IsOwn(owner)) return;
  Tmo_SRData& r = g_Role->Steed;
  // A row turns the server's code into the buff flag to clear, the skill name to show and the
  // timed state to end. Code 4 gives entry 35, which is (6 - 1) * 6 + 5, skill 5 of kind 6; its
  // row in kSteedCombats has the same flag 5 and state 15.
  struct Row {
    int code, flag, nameEntry, state;
  };
  // Names by battle-skill entry ((kind - 1) * 6 + n).
  static constexpr Row kRows[] = {{4, 5, 35, 15}, {9, 3, 3, 1},   {11, 5, 5, 0},  {12, 4, 10, 0},
                                  {13, 3, 15, 0}, {14, 5, 17, 0}, {15, 3, 21, 0}, {19, 5, 0, 0}};
  int flag = 0, entry = 0, state = 0;
  for (const Row& row : kRows)
    if (row.code == code) flag = row.flag, entry = row.nameEntry, state = row.state;
  // Codes 10 and 16 to 18 are shared by several kinds, so the own steed's kind decides. Code 16
  // names entry 59, skill 5 of kind 10, for that kind, and entry 23, skill 5 of kind 4, for the
  // others.
  if (code == 10) flag = 4, entry = r.kind == 10 ? 58 : 4;
  if (code == 16) flag = 5, entry = r.kind == 10 ? 59 : 23;
  if (code == 17) flag = r.kind == 9 ? 3 : 5, entry = r.kind == 7 ? 41 : r.kind == 9 ? 53 : 29;
  if (code == 18) flag = 5, entry = r.kind == 9 ? 51 : 47, state = r.kind == 9 ? 14 : 13;
  // Flag 0 means that no row or case knew the code, and nothing is changed or shown.
  if (flag == 0) return;
  r.BattleActive(flag) = 0;
  // Entry 0, as for code 19, has no skill name, so the text stands alone; this test also keeps
  // entry - 1 from going below the table.
  Rcv_Prompt(entry == 0 ? std::string(steed_text::kBuffGone)
                        : "<" + std::string(SteedSkillNames[static_cast<std::size_t>(entry - 1)]) + ">" + steed_text::kBuffGone);
  if (state) WarSteed_State(2, state);
}

// ---- Group 6: the steeds' fights ----

// Whether the sprite of a steed's attacker stands idle (it plays no strike).
bool SteedFoeIdle(const CRole* sprite) { return sprite && sprite->Action != 2 && sprite->Action != 3; }

// Marks the character and, when present, its steed's figure with the same state. The state is used
// as an index into both arrays and must be one of the Tmo_SpecialRide states.
void SetFightState(Tcs_Man& man, int state) {
  man.SteedFightStates[static_cast<std::size_t>(state)] = 2;
  if (man.WarSteed) man.WarSteed->ActionFlags[static_cast<std::size_t>(state)] = 2;
}

// Sub-codes 3, 7, 8 and 10 have layouts of their own and return from their blocks. The others
// begin with the owner's number and need the owner's figure, so that shared read must stay below
// these blocks.
void Fight(int sub, std::string& payload) {
  if (sub == 3) {
    const std::uint16_t key = Msg_ReadWord(payload);
    const std::int32_t nx = Msg_ReadWord(payload), ny = Msg_ReadWord(payload);
    const std::uint32_t target = Rcv_ReadCharNo(payload);
    const std::int32_t tx = Msg_ReadWord(payload), ty = Msg_ReadWord(payload);
    Tcs_Man* man = Rcv_FindMan(target);
    if (!g_NpcManager) return;
    // A target with a steed figure has the blow played against the steed, otherwise against the
    // character. The two calls take the points in opposite order: the NPC's first for the steed,
    // the target's first for the character.
    if (man && man->WarSteed) {
      g_NpcManager->NpcAttacksSteed(g_ManManager->FindManById(target), key, nx, ny, tx, ty);
      // Only other characters' steeds are moved to the point in the message; the own one keeps its
      // place.
      if (!man->IsOwn()) man->WarSteed->PlaceAt(tx, ty);
    } else {
      g_NpcManager->NpcAttacks(key, target, tx, ty, nx, ny);
    }
    return;
  }
  if (sub == 10) {
    // Turns the server's code into the state to end: code 1 ends state 3 and code 11 ends state 6.
    // The values are 2 to 12 once each, the same ones the targetState column of kSteedCombats
    // starts.
    static constexpr int kStates[] = {3, 2, 4, 7, 9, 11, 5, 8, 12, 10, 6};
    const int code = Msg_ReadByte(payload);
    if (code < 1 || code > 11) throw RangeError("steed state code " + std::to_string(code));
    WarSteed_State(2, kStates[code - 1]);
    return;
  }
  if (sub == 7) {
    const int mode = Msg_ReadByte(payload);
    if (mode != 1 && mode != 2) return;
    // The user's number is read from a copy, because ShowSkillResult and ApplySteedAction are
    // given the payload whole, with that number still in front.
    std::string peek = payload;
    const std::uint32_t user = Rcv_ReadCharNo(peek);
    // The skill byte closes the record: after the steed's point and the NPC's key and point, or
    // after the steed's point and the target's number and point.
    const std::size_t skillAt = mode == 1 ? 14 : 16;
    // The number takes 4 bytes and the steed's point 4. An NPC's key and point add 2 and 4, which
    // makes offset 14; a character's number and point add 4 and 4, which makes 16. A payload of
    // exactly that length does not hold the skill byte yet.
    if (payload.size() <= skillAt) throw ReadError("steed skill result too short");
    const int skill = static_cast<std::uint8_t>(payload[skillAt]);
    Tcs_Man* man = Rcv_FindMan(user);
    if (man && man->WarSteed) {
      man->WarSteed->ShowSkillResult(payload, mode);
    } else if (g_Role) {
      g_Role->ApplySteedAction(payload, mode);
    }
    // The own steed's two shaking skills shake the screen.
    if (Rcv_IsOwn(user) && (skill == 2 || skill == 17)) g_WeatherAccess.Get().StartShake(true, 100, 10);
    return;
  }
  if (sub == 8) {
    const std::uint32_t attacker = Rcv_ReadCharNo(payload);
    const std::int32_t ax = Msg_ReadWord(payload), ay = Msg_ReadWord(payload);
    const std::uint32_t victim = Rcv_ReadCharNo(payload);
    const std::int32_t vx = Msg_ReadWord(payload), vy = Msg_ReadWord(payload);
    if (Rcv_IsOwn(victim)) Role_FollowCarrier(static_cast<std::int32_t>(attacker), 1);
    // Either side of the fight renews this stamp; the flag and stamp of the command itself are
    // reset below for the attacker alone.
    if (g_Role && (Rcv_IsOwn(attacker) || Rcv_IsOwn(victim))) g_Role->SteedCommand.CommandStamp2 = GameClock::Now();
    if (Rcv_IsOwn(victim)) g_Role->RememberAttacker(static_cast<std::int32_t>(attacker));
    if (Rcv_IsOwn(attacker)) {
      g_Role->SteedCommand.CommandFlag = 0;
      g_Role->SteedCommand.CommandStamp = 0;
    }
    Tcs_Man* a = Rcv_FindMan(attacker);
    Tcs_Man* v = Rcv_FindMan(victim);
    if (a && v) {
      // The state follows what is being struck, the victim's steed or the victim, and is entered
      // on the attacker.
      const int state = v->WarSteed ? Tmo_SpecialRide::kSteedState : Tmo_SpecialRide::kManState;
      SetFightState(*a, state);
      // An own attacker without a steed figure also keeps the mark in the role's steed command.
      if (a->IsOwn() && !a->WarSteed) (state == Tmo_SpecialRide::kSteedState ? g_Role->SteedCommand.SteedTargetMark : g_Role->SteedCommand.ManTargetMark) = 2;
    }
    if (a && a->WarSteed && !a->IsOwn()) a->WarSteed->PlaceAt(ax, ay);
    if (v && v->WarSteed && !v->IsOwn()) v->WarSteed->PlaceAt(vx, vy);
    if (Rcv_IsOwn(victim) && g_STalkForm2)
      g_STalkForm2->AddNoticeLine(14, SteedStruckByPrefix(a) + kCbSteedAttack, false);
    Act_ManToMan(static_cast<std::int32_t>(attacker), static_cast<std::int32_t>(victim), 0);
    return;
  }
  // From here on the number at the front is the steed's owner, and an owner who is not on the map
  // ends the message.
  const std::uint32_t owner = Rcv_ReadCharNo(payload);
  Tcs_Man* man = Rcv_FindMan(owner);
  if (!man) return;
  Tmo_SpecialRide* steed = man->WarSteed;
  const bool own = man->IsOwn();
  switch (sub) {
    case 1: {
      if (own && g_Role) {
        g_Role->SteedCommand.CommandFlag = 0;
        g_Role->SteedCommand.CommandStamp = 0;
      }
      if (steed) {
        // StartNpcAttack reads the rest of the payload itself. Without a steed figure the branch
        // below reads past three words by hand to reach the point the character should turn to.
        steed->StartNpcAttack(payload);
        steed->ActionFlags[Tmo_SpecialRide::kNpcState] = 2;
      } else {
        Msg_ReadWord(payload);
        Msg_ReadWord(payload);
        Msg_ReadWord(payload);
        const std::int32_t x = Msg_ReadWord(payload), y = Msg_ReadWord(payload);
        man->SteedFightStates[Tmo_SpecialRide::kNpcState] = 2;
        Man_SetFollowTarget(2, static_cast<std::int32_t>(owner), 0, x, y);
        Act_RoleToPointQuiet(static_cast<std::int32_t>(owner), x, y, 0, true, 1);
        if (own && g_Role) g_Role->SteedCommand.NpcTargetMark = 2;
      }
      break;
    }
    case 2:
      // With a figure the steed stops itself. Without one, the own command is reset, or another
      // character is stopped and its fight states are emptied.
      if (steed) {
        steed->StopAndReturn();
      } else if (own) {
        g_Role->ResetSteedCommand();
      } else {
        if (g_ManManager) g_ManManager->StopMan(owner);
        man->SteedFightStates = {};
      }
      break;
    case 4:
      if (steed) {
        steed->ShowMiss();
      } else {
        man->ShowMiss();
      }
      break;
    case 5: {
      const std::uint16_t damage = Msg_ReadWord(payload);
      const std::uint16_t hp = Msg_ReadWord(payload);
      // Read only to move past it: the optional part about the attacker begins after this word.
      Msg_ReadWord(payload);
      if (steed) {
        steed->ShowDamage(damage, hp);
      } else {
        man->ShowSteedHit(static_cast<std::int16_t>(damage));
      }
      // The hit arms the steed's recoil: the drawing shakes it by the size of the blow.
      man->HitTime = GameClock::Now();
      man->ShakePending = 1;
      man->LastDamage = damage;
      // The status page draws the hit points every frame.
      if (own && g_Role) g_Role->Steed.hp = hp;
      // The message may end after the three words. If more follows, a kind byte tells who struck:
      // 1 a character, 2 an NPC, 3 a follower, 4 another steed's owner.
      if (!payload.empty()) {
        const int kind = Msg_ReadByte(payload);
        if (kind == 4) {
          const auto attacker = static_cast<std::int32_t>(Rcv_ReadCharNo(payload));
          if (g_Role && (own || Rcv_IsOwn(static_cast<std::uint32_t>(attacker))))
            g_Role->SteedCommand.CommandStamp2 = GameClock::Now();
          // Only the struck player remembers the attacker, while the stamp above is renewed for
          // both sides.
          if (own) g_Role->RememberAttacker(attacker);
          Act_ManToMan(attacker, static_cast<std::int32_t>(owner), 0);
        } else if (kind >= 1 && kind <= 3) {
          // A character, an NPC or a follower that struck turns toward the steed when it stands idle.
          const std::int32_t x = steed ? steed->X : man->X, y = steed ? steed->Y : man->Y;
          if (kind == 1) {
            const std::uint32_t attacker = Rcv_ReadCharNo(payload);
            const Tcs_Man* a = Rcv_FindMan(attacker);
            // The own character's sprite is g_OwnMover, not the mover of its map figure. An
            // attacker who is not found gives null, which SteedFoeIdle answers with false, so no
            // turn is made.
            const CRole* sprite = Rcv_IsOwn(attacker) ? g_OwnMover : a ? a->Mover() : nullptr;
            if (SteedFoeIdle(sprite)) Act_RoleToPoint(static_cast<std::int32_t>(attacker), x, y, 0, true, 1);
          } else if (kind == 2) {
            const std::uint16_t key = Msg_ReadWord(payload);
            const Tcs_Npc* npc = g_NpcManager ? g_NpcManager->NpcByKey(key) : nullptr;
            if (SteedFoeIdle(npc ? npc->Mover() : nullptr)) {
              Act_NpcToPoint(key, x, y, 0, true, 1);
              Npc_CheckRideAccess(key, static_cast<std::int32_t>(owner));
            }
          } else {
            const std::uint16_t key = Msg_ReadWord(payload);
            const Tcs_Suite* follower = Combat_General(key);
            if (SteedFoeIdle(follower ? follower->Mover() : nullptr)) Act_FollowerToPoint(key, x, y, 0, true, 1);
          }
        }
      }
      // Comes after the new hit points are in the record, and only for the own steed.
      if (own) AutoSupply_UsePotion(0);
      break;
    }
    case 6:
      if (steed) {
        // Cancels the skills on the steed's figure; without one, only the own character has a
        // command to stop.
        steed->CancelSkills();
      } else if (own) {
        g_Role->StopSteedCommand();
      }
      break;
    case 9: {
      // A miss by the owner's side: kind 1 was aimed at an NPC, kinds 2 and 3 at a character. The
      // attacker turns toward the target and the miss shows on the target, whereas sub-code 4
      // shows it on the owner.
      const int kind = Msg_ReadByte(payload);
      if (kind == 1) {
        const std::uint16_t key = Msg_ReadWord(payload);
        if (steed) {
          steed->FaceNpc(key);
        } else {
          Act_RoleToNpc(static_cast<std::int32_t>(owner), key, 0, true, 1);
        }
        if (Tcs_Npc* npc = g_NpcManager ? g_NpcManager->NpcByKey(key) : nullptr) npc->ShowMiss();
      } else if (kind == 2 || kind == 3) {
        const std::uint32_t target = Rcv_ReadCharNo(payload);
        if (Tcs_Man* t = Rcv_FindMan(target)) {
          // The miss appears on the target's steed when it has one, as damage and effects do.
          if (t->WarSteed) {
            t->WarSteed->ShowMiss();
          } else {
            t->ShowMiss();
          }
        }
        Act_ManToMan(static_cast<std::int32_t>(owner), static_cast<std::int32_t>(target), 1);
      }
      break;
    }
    default: break;
  }
}

}  // namespace

// The icons lie in two ranges: skill 30 has icon 830, skill 31 has 371 and skill 32 has 372.
int SteedSkill_Icon(int skill) { return skill <= 30 ? 800 + skill : 340 + skill; }

void WarSteed_SkillsAndFights(int group, int sub, std::string& payload) {
  if (group == 6) {
    Fight(sub, payload);
    return;
  }
  // Only the start and the end of a skill can change the flags the overview depends on, so the
  // comparison is limited to these two.
  const bool overviewFollows = (sub == 6 || sub == 7) && g_ZoomMap && g_Role;
  // Copied before the handler runs, since the handler changes the same array in place; a reference
  // would compare equal to itself afterwards.
  const auto effects = overviewFollows ? g_Role->Steed.skillActive : decltype(g_Role->Steed.skillActive){};
  switch (sub) {
    case 6: SkillStarts(payload); break;
    case 7: SkillEnds(payload); break;
    case 8: BattleSkill(payload); break;
    case 9: AttackMotions(payload); break;
    case 11: BuffEnds(payload); break;
    default: break;
  }
  // An effect of the own steed started or ended: the overview shows where its rules now let it.
  if (overviewFollows && g_ZoomMap && effects != g_Role->Steed.skillActive) g_ZoomMap->SetVisible(g_ZoomMap->CanShow());
}

}  // namespace qel
