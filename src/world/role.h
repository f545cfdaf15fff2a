#pragma once
// The logged-in character: one record of everything the client knows of it (the server's values,
// the bag and the worn equipment, and the transient state of its actions). A global reference,
// null outside the game stage, so every reader tests it first.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/object.h"
#include "net/item_rec5.h"
#include "pets/sr_data.h"
#include "world/role_skill_marks.h"
#include "world/bag_slot.h"
#include "world/spell_table.h"
#include "world/staff_numbers.h"

namespace qel {

class Tcs_Npc;

class TJ_AutoWork;
class Tcs_Man;

// Map number: city * 100 + sub-scene.
using TMapNumber = std::uint16_t;

constexpr int MapCity(TMapNumber map) { return map / 100; }
constexpr int MapSubScene(TMapNumber map) { return map % 100; }

struct TRolePoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  bool operator==(const TRolePoint&) const = default;
};

// An action on a target that waits for the own walk to end, and then repeats every Interval.
struct TPendingAction {
  TObject* Target = nullptr;  // a Tcs_Man, a Tcs_Npc or a war steed; null = nothing pending
  std::int32_t X = 0;         // where the target stood when recorded
  std::int32_t Y = 0;
  std::int16_t Key = 0;
  std::uint32_t Stamp = 0;
  std::uint16_t Interval = 0;
};

struct TJobSkill {
  std::uint8_t Level = 0;
  std::int32_t Experience = 0;
};

struct TRecordPair {
  std::uint16_t Value = 0;
  std::uint8_t Byte = 0;
  bool operator==(const TRecordPair&) const = default;
};

struct TSpecialty {
  std::uint8_t Level = 0;
  std::uint8_t Value = 0;
};

// The war steed's command state.
struct TSteedCommand {
  std::uint8_t CommandFlag = 0;
  std::uint32_t CommandStamp = 0;
  std::uint32_t CommandStamp2 = 0;
  std::int32_t CommandValue = 0;
  std::array<std::uint8_t, 3> SteedStates{};
  std::uint8_t NpcAttackState = 0;
  std::uint8_t SteedAttackState = 0;
  std::uint8_t ManAttackState = 0;
  std::uint8_t SteedTargetMark = 0;
  std::uint8_t ManTargetMark = 0;
  std::uint8_t NpcTargetMark = 0;
  std::uint8_t PendingSteedSkill = 0;
  std::uint8_t CommandKind = 0;  // 1 attack, 2 skill
  std::uint8_t SteedFollowsTarget = 0;
};

// Where a guide arrow goes: its direction (0 left, 90 up, 180 right, 270 down), its frame (one
// of eight sectors of 45 degrees) and its picture's top left on the screen.
struct TGuideArrowPlace {
  int angle = 0;
  int sector = 0;
  int x = 0;
  int y = 0;
};
// The arrow from the own point toward a map point: at the point when it lies in the view (800 x
// viewHeight at the view origin), else where the line toward it leaves the view.
TGuideArrowPlace GuideArrow_Place(std::int32_t ownX, std::int32_t ownY, std::int32_t x, std::int32_t y,
                                  std::int32_t viewX, std::int32_t viewY, int viewHeight);

class Tcs_Role : public TObject {
 public:
  static constexpr std::uint8_t kStateDead = 16;
  static constexpr int kFlagBits = 1024;
  static constexpr int kBagListSize = 150;
  static constexpr int kEquipSlots = 10;

  // A zeroed record with Reset's values and the built-in combat tables.
  Tcs_Role();
  ~Tcs_Role() override;

  // ---- Pending actions ----
  TPendingAction PendingAttack;
  TPendingAction PendingTarget;
  TPendingAction SteedTarget;
  TPendingAction PendingRideSkill;
  TPendingAction PendingContact;

  // ---- Hold-to-walk ----
  std::uint8_t HoldWalk = 0;
  std::uint32_t HoldWalkReplanStamp = 0;
  std::uint32_t HoldWalkTurnStamp = 0;
  std::uint16_t HoldWalkReplanInterval = 0;
  std::uint16_t HoldWalkTurnInterval = 0;

  // The impact of an own special move (or of the own general's): the effect in the slot calls
  // ApplyMoveHit (ApplyGeneralMoveHit) once it shows the move's impact frame.
  void ArmMoveImpact(int move, int slot);
  void ArmGeneralMoveImpact(int move, int slot);
  // The men and NPCs the move takes around the own character (around the own general) go to the
  // server as the move's hits.
  void ApplyMoveHit(int move);
  void ApplyGeneralMoveHit(int move);
  // ---- Special moves and skills 91 to 93 (role_skills.cpp) ----
  // A special move from its shortcut code (move = code mod 600): the gate, the move's level,
  // weapon, arrows, MP and SP, then the request.
  void UseMove(int code);
  bool CanUseMove();
  bool CheckMove(int move);
  // Skills 91 and 92 take the NPCs around the own character, 93 one NPC (the current target or one
  // picked with the cursor) at most once in 3,000 ms.
  void UseSkill(int code);
  bool CheckSkill(int skill);
  void SkillOnNpc(Tcs_Npc* npc);
  void PickSkillNpc(TObject* target);
  void SetPendingRideSkill(TObject* target, std::int32_t x, std::int32_t y);
  // ---- Spell in progress ----
  TObject* SpellTargetMan = nullptr;
  std::int16_t SpellNo = 0;
  std::int16_t SpellItemId = 0;

  // ---- Level-up mark ----
  std::uint8_t LevelUpMarkOn = 0;
  std::uint16_t LevelUpMarkDuration = 0;
  std::uint32_t LevelUpMarkStamp = 0;

  // Set by no message and read by no rule: kept as the record's reset clears it.
  std::uint8_t WorkToolChecked = 0;
  // The wait before a call for help goes out: the reset sets it (5,000 ms), the tick reads it.
  std::uint16_t HelpCallDelay = 0;

  // ---- Identity and look ----
  std::uint8_t Direction = 0;
  TMapNumber MapNo = 0;
  std::uint8_t BirthDay = 0;
  std::uint8_t BirthMonth = 0;
  std::uint8_t BirthYear = 0;
  std::uint8_t BirthExtra = 0;
  std::uint32_t CharNo = 0;
  std::uint8_t Kind = 0;  // tens digit tier 1..4, units digit occupation 1..6
  std::string Name;       // at most 16 bytes
  std::string Nickname;   // at most 16 bytes

  // ---- Attributes ----
  std::int32_t Reputation = 0;
  std::uint8_t Attr51 = 0;
  std::uint8_t Attr52 = 0;
  std::int32_t Money = 0;
  std::uint16_t PublicFunds = 0;
  // Lottery-wheel spins gathered for the exchange page, as the server tells them.
  std::uint16_t WheelSpinCount = 0;
  std::uint8_t Force = 0;
  std::uint8_t Intellect = 0;
  std::uint8_t Politics = 0;
  std::int32_t PoliticsExp = 0;
  std::uint8_t Charm = 0;
  std::int32_t CharmExp = 0;
  std::uint8_t Agility = 0;
  std::uint8_t Spirit = 0;
  std::uint16_t Hp = 0;
  std::uint16_t MaxHp = 0;
  std::uint16_t Mp = 0;
  std::uint16_t MaxMp = 0;
  std::uint8_t PkValue = 0;
  std::uint16_t Sp = 0;
  std::uint16_t MaxSp = 0;
  std::uint16_t Load = 0;
  std::uint16_t MaxLoad = 0;
  std::uint8_t Drink = 0;
  std::int32_t PosX = 0;
  std::int32_t PosY = 0;

  // ---- Equipment and the raw bag list ----
  std::array<TItemRec5, kEquipSlots + 1> Equipment{};  // positions 1..10 (0 unused)
  std::array<TItemRec5, 4> WornMarks{};                 // marks 1..3 (0 unused)
  std::array<std::int32_t, 7> StripItems{};             // skill-strip buttons 1..6 (0 unused): item ids, 0 empty
  std::array<TItemRec5, kBagListSize> BagList{};

  // ---- Militia and office ----
  std::uint16_t MilitiaNo = 0;
  std::uint16_t OwnLegionNo = 0;
  std::string MilitiaName;  // at most 14 bytes
  std::uint8_t MilitiaPost = 0;
  std::uint16_t Attr30 = 0;
  std::uint8_t Attr31 = 0;
  std::uint8_t Title = 0;
  std::int32_t Merit = 0;
  std::uint8_t OfficeRank = 0;
  std::uint8_t Attr35 = 0;
  std::uint8_t Attr36 = 0;
  std::uint8_t Attr37 = 0;
  std::uint16_t Attr38 = 0;
  std::uint8_t Attr39 = 0;
  std::uint8_t Attr40 = 0;
  std::int32_t SpouseNo = 0;
  std::uint8_t SpouseFlag = 0;

  // ---- Marriage record ----
  std::string SpouseName;
  std::uint8_t MarriageA = 0;
  std::uint8_t MarriageB = 0;
  std::uint8_t MarriageC = 0;
  std::uint16_t MarriageWord1 = 0;
  std::uint16_t MarriageWord2 = 0;
  std::array<std::uint8_t, 5> MarriageBytes{};
  std::array<std::uint8_t, 8> SpousePortrait{};
  std::uint8_t MarriageLast1 = 0;
  std::uint8_t MarriageLast2 = 0;
  std::uint8_t SpouseOnline = 0;

  std::uint8_t Speed = 0;
  std::uint8_t Attr43 = 0;
  std::array<TJobSkill, 12> JobSkills{};  // 1..11
  std::uint16_t ActionPoints = 0;
  std::uint16_t MaxActionPoints = 0;
  std::array<TRecordPair, 9> RecordPairs{};  // 1..8
  std::array<std::uint8_t, kFlagBits / 8> Flags{};
  std::uint16_t Costume = 0;
  std::uint8_t KindTier = 0;
  std::uint8_t KindClass = 0;
  std::uint16_t Performance = 0;
  std::uint8_t WorkProposal = 0;
  std::uint8_t AssignedWork = 0;
  std::array<std::uint8_t, 24> RecordBytes{};
  std::array<std::uint8_t, 9> ClassSkillMarks{};  // 1..8
  std::array<TSpecialty, 41> Specialties{};       // 1..40
  std::uint8_t Level = 0;
  std::uint32_t Experience = 0;
  std::uint8_t PoliticalIdeal = 0;
  std::uint8_t Residence = 0;
  std::int16_t MoralValue = 0;
  std::uint8_t Alignment = 0;
  std::uint8_t SkillEffectByte = 0;
  // Marks of temporary states; the third stops walking and attacking. No message names any of
  // them, so they stay 0 (docs/SUBSYSTEMS.md). The mark of effects message kind 2 is a byte of its
  // own (SecondMark): taken as one of these it would freeze the own character until cleared.
  std::array<std::uint8_t, 3> StatusMarks{};
  std::uint8_t Offender = 0;
  // The name colour of the own moral class (0 the default colour).
  std::int32_t NameColour = 0;
  std::int32_t LastConfirmedTarget = 0;
  std::array<std::int32_t, 10> ConfirmedTargets{};
  int ConfirmedTargetsPos = 0;
  std::array<std::int32_t, 10> RecentAttackers{};
  int RecentAttackersPos = 0;

  // ---- Bag and class skills ----
  std::vector<TBagSlotRec> Bag;  // always BagCount slots
  std::uint16_t BagCount = 0;
  std::uint16_t BagCapacity = 0;
  std::uint16_t CapacityValue2 = 0;
  std::array<std::uint16_t, 8> ClassSkills{};
  std::array<std::uint8_t, 2> SpellGuard{};
  std::array<std::uint8_t, 8> PortraitLook{};
  std::uint8_t MoverAction = 0;  // 0 stand, 1 walk, 2 and 3 other motions, 5 hold, 6 follow
  std::uint8_t PrevState = 0;
  std::uint8_t State = 0;  // 16 = dead
  std::int16_t LastDamage = 0;
  std::uint16_t Riding = 0;  // 0 on foot, 1 horse or pet, 3 war steed
  std::uint16_t LookWord1 = 0;
  std::uint16_t LookWord2 = 0;
  std::uint16_t LookWord3 = 0;
  std::uint16_t LookWord4 = 0;
  std::uint16_t CurrentPet = 0;
  std::uint16_t LookWord5 = 0;
  std::uint8_t MountMark = 0;
  Tmo_SRData Steed;
  // Every feature that needs a steed asks for a level; the record's first byte says whether the
  // steed is at its owner's side (ridden or walking beside him) rather than in keeping.
  bool HasWarSteed() const { return Steed.level != 0; }
  bool WarSteedAtSide() const { return HasWarSteed() && Steed.atSide != 0; }

  // ---- Status, locks and timers ----
  std::array<std::uint8_t, 4> StatusFlag{};      // 1..3
  std::array<std::uint32_t, 4> StatusStamp{};    // 1..3
  std::array<std::uint8_t, 5> ActionLock{};      // 1..4
  std::uint32_t SpellLockStamp = 0;
  std::uint8_t AutoSkillKind = 0;
  std::int32_t AutoSkillTarget = 0;
  std::uint32_t AutoSkillDue = 0;
  std::uint32_t AutoSkillQuiet = 0;
  std::uint8_t ShortcutRefresh = 0;
  std::uint8_t ShowExpGain = 0;
  std::int32_t SkillComboLeft = 0;
  std::uint8_t CabinetApplied = 0;
  std::uint8_t CabinetState = 0;  // the treasure cabinet's pending action: 1 take, 2 store
  // Added to the money limits of the bank, the treasury and the auction: 0, 10, 20 or 30 million
  // by the server's key level (own-status sub-code 35, kind 10).
  std::int32_t ExtraMoneyLimit = 0;
  std::array<std::int32_t, 2> SpeedTrail{};
  std::uint16_t RebirthPoint = 0;
  std::int32_t WorkToolSlot = 0;
  std::uint8_t HelpCallPending = 0;
  // Not 0 while a camp command of the own character is under way (the camp requests of the event
  // actions); the militia command shortcuts wait for it.
  std::uint8_t CampCommand = 0;
  std::uint32_t HelpCallStamp = 0;
  std::int32_t AutoHuntKey = 0;
  std::int32_t FollowedMan = 0;
  // Ends following another character (a click elsewhere): the own figure takes the own speed
  // again and the own follower keeps pace with it. Nothing when no one is followed.
  void EndFollowing();
  std::uint8_t PorterWork = 0;
  std::uint8_t BankByte = 0;
  std::uint8_t WorkMode = 0;  // 2 = resting: item use and workshop requests are refused
  std::uint8_t RidePetOnArrival = 0;
  std::uint8_t RideSteedOnArrival = 0;
  TRolePoint ConfirmedPos;  // the position last confirmed by the server or sent to it
  std::uint8_t OwnEventSide = 0;
  // 1..3: the rebels' strength, the coalition's strength and the own merit (SetOwnValues).
  std::array<std::int32_t, 4> OwnValues{};
  std::unique_ptr<TJ_AutoWork> AutoWork;
  // The team contest (team battle): 1 the own team number (0 = not taking part), 2 the opposing
  // team number.
  std::array<std::uint8_t, 3> ContestSides{};
  std::uint8_t GeneralMode = 0;
  std::array<std::int16_t, 5> FollowerEffects{};
  TSteedCommand SteedCommand;
  std::uint8_t GeneralFeeding = 0;
  std::uint32_t GeneralFeedingTime = 0;
  // NPCs the own general fought lately, oldest first (key 0 = empty), and the plain attack it
  // started and the server has not answered yet.
  struct TRecentTarget {
    std::uint16_t Key = 0;
    std::uint32_t Time = 0;
  };
  std::array<TRecentTarget, 5> RecentTargets{};
  std::uint8_t GeneralEngaged = 0;
  std::uint32_t GeneralEngagedTime = 0;
  struct TGauge {
    std::int32_t Score = 0;
    std::int32_t Minutes = 0;
    std::uint8_t Shown = 0;
    std::int32_t Picture = -1;
  };
  std::array<TGauge, 4> Gauges{};  // 1..3
  // The steed's state bytes: no message sets them and no rule reads them; the steed's leaving
  // clears the second.
  std::array<std::uint8_t, 2> SteedBytes{};
  std::uint16_t Attr59A = 0;
  std::uint16_t Attr59B = 0;
  std::uint8_t AllianceMode = 0;  // 0 none, 1 side 1, 2 side 2, 3 observer
  std::uint8_t ShowSkillChoice = 0;
  // The figure the server shows instead of the own one (0 none); the own look while not riding.
  std::int32_t CostumeValue = 0;
  std::uint8_t RideShareRole = 0;
  std::int32_t FollowArg = 0;
  std::uint32_t SpellPickStamp = 0;
  std::string SpouseMessage;  // at most 60 bytes
  std::uint16_t MaintenanceLeft = 0;
  std::uint32_t MaintenanceStamp = 0;
  std::uint32_t Skill93Stamp = 0;
  // The mounted skills 1..9 in use (the skill-effect answers keep the sprint's, 2, and the
  // shield's, 3), and the time before which mounted skills 1, 3, 5..9 may not be used again
  // (0 = ready). The timed skills' states (entry 5 the critical strike) are the magic
  // states of SkillMarks, which the skill-effect answers keep.
  static constexpr std::size_t kSprintSkill = 2, kShieldSkill = 3;
  std::array<std::uint32_t, 10> RideSkillInUse{};
  std::array<std::uint32_t, 10> RideSkillReadyAt{};
  std::int32_t ChosenRideSkill = 0;
  std::int32_t ChosenRideSkill2 = 0;
  TObject* CurrentTarget = nullptr;

  // ---- Values of the own-status messages ----
  std::uint16_t HomeCity = 0;      // shown on the big map
  // The campaign's strengths of the coalition and of the rebels and the own merit in it are the
  // own values the event map's overlay shows: both strengths; a merit of 0 keeps the one held.
  void SetCampaignValues(std::int32_t coalition, std::int32_t rebel, std::uint16_t merit) {
    SetOwnValues(coalition, rebel, merit);
  }
  std::int32_t RebelStrength() const { return OwnValues[1]; }
  std::int32_t CoalitionStrength() const { return OwnValues[2]; }
  std::int32_t CampaignMerit() const { return OwnValues[3]; }
  std::uint8_t StolenToday = 0;    // already stolen from today
  std::uint8_t TopTenShown = 0;    // the top-ten ranking display option
  std::uint8_t RenameCount = 0;
  std::uint8_t LightValue = 0;     // not 0: the view is drawn at light level 64
  std::uint8_t SteedLight = 0;     // not 0 while the own steed's light skill (29) runs: light 64 too
  // The own number's mark of effects message kind 2, kept apart from StatusMarks; the own man's
  // MountMark shows the same mark.
  std::uint8_t SecondMark = 0;
  // The critical-hit and impact states (the two strike flags): the strike items' answers and the
  // own status message mark them, the own status message unmarks them; they outlast death.
  std::uint8_t CriticalState = 0;
  std::uint8_t ImpactState = 0;
  std::uint8_t Stealthed = 0;
  std::uint32_t StealthTime = 0;     // ms
  std::array<std::uint32_t, 2> DrunkUntil{};  // game clock, the two kinds of drink; 0 = sober
  std::array<std::uint8_t, 17> Substitutions{};  // 1..16
  // The marks of the skills the server resolves (skill-effect messages).
  TRoleSkillMarks SkillMarks;
  // The critical charge ends: no charge time, no gauge icon, the own man no longer charging.
  void EndCharge();
  // The own haste as the character table sees it: the first hasted report sets the haste mark and
  // shows the haste icon of the speed (1101 up to 15, 1104 above); the first report without haste
  // takes both icons and their states away.
  void SyncHasteMark(bool hasted, std::int32_t speed);
  // The own shield ends: no end time, no icon, the own man unshielded, "the shield is gone" said
  // once however many of the ticks and the server's word see it.
  void EndShield();

  // ---- State that other parts of the world model own and read here ----
  // The current action target (kind, id); (0, 0) = none.
  std::int32_t ActionTargetKind = 0;
  std::int32_t ActionTargetId = 0;
  // The main mover's target point.
  std::int32_t MoverTargetX = 0;
  std::int32_t MoverTargetY = 0;
  std::uint8_t WorkState = 0;        // non-zero while a work runs
  std::uint8_t CancelWarnings = 0;   // "取消警告" of the display options: no attack notices in the chat
  // Blocks presses on open ground; no message names the job-work flag, so it stays 0
  // (docs/SUBSYSTEMS.md).
  std::uint8_t JobWork = 0;
  // A timed effect: active flag (1 = active), end time in tenths of a second of the game clock,
  // and its value.
  struct TimedEffectRec {
    std::uint8_t Active = 0;
    std::uint32_t EndTime = 0;
    std::uint16_t Value = 0;
  };
  static constexpr int kTimedEffects = 512;
  std::vector<TimedEffectRec> TimedEffects = std::vector<TimedEffectRec>(kTimedEffects);
  // The record of a timed effect number; an inactive record for a number outside the table.
  const TimedEffectRec& TimedEffect(int number) const;
  // The active blessing code: the dream pill taken (the items 65296 to 65311; 0 = none). It is also
  // the transformation that lifts the banner above the own figure.
  std::int32_t BlessingCode = 0;
  // How far the three keys of the treasure chain have been used: 10,000,000 per key.
  std::int32_t KeyProgress = 0;
  // The own throw under way: set by its answer, lowered when its flight leaves (or never can).
  std::uint8_t ThrowFlag = 0;
  std::uint8_t SpellBook = 0;  // the spell-book grade the server last named (above 6)
  // The three passage state bytes: water may be crossed when the first is not 0, the second is 10
  // and the third is 1; the line-of-sight test of the path search reads the third alone. No
  // message sets them: they stay 0 (docs/SUBSYSTEMS.md, World model).
  std::array<std::uint8_t, 3> PassageState{};
  bool CanCrossWater() const { return PassageState[0] != 0 && PassageState[1] == 10 && PassageState[2] == 1; }

  // The skills and spells the command codes run, each with its own checks and messages.
  void UseAttackSkill(int code);  // 601..690: special moves, and skills 91 to 93
  void UseLevelSkill(int code);   // 691..699; the mounted skills 981..989 are UseRideSkill
  // ---- PK and help rules (pk_rules.cpp) ----
  // Whether the own character may attack the target now (by hand, ranged, mounted or with a
  // hostile spell). A refusal shows its reason; the good/evil warning is asked instead of
  // attacking, and its yes answer lets the next attack on that player go.
  bool CanAttackPlayer(TObject* target);
  // The same for the own war steed attacking a player or his steed, with the steed warning.
  bool CanSteedAttack(TObject* target);
  // True while the protection token (item 64002) is in the bag, outside maps 4647..4651; kind 0
  // tells the player attack's refusal, 2 the steed attack's, 1 nothing.
  bool HasProtectionToken(int kind);
  // Whether a helpful effect may reach the target by the assistance options.
  bool MayAssist(const TObject* target, bool showMessage) const;
  // Which rule of the attack-range option keeps the man out of attacks and harmful areas: 0 none,
  // 1 everybody, 2 a sworn brother, 3 a team member, 4 the own militia or legion.
  int PkRangeAvoids(const Tcs_Man& target) const;
  bool IsSwornBrother(std::string_view name) const;
  bool IsTeamMember(std::int32_t number) const;
  // ---- The own team's commands (role_team.cpp); the team itself is kept by the team panel ----
  // Each checks the own team on the client, asks where it must and sends one team request.
  void CreateTeam();
  void DismissTeam();
  // The leader picks a man to invite with the pick cursor (shape 25).
  void Recruit();
  void RecruitPick(TObject* picked);
  void LeaveTeam();
  // The leader picks a member's portrait on the team panel to expel.
  void Expel();
  void ExpelPick(TObject* picked);
  // The marriage proposal's pick: a man of occupation 2, 4 or 6 is asked for; any other pick is
  // refused with its text.
  void ProposePick(TObject* picked);
  // The answer to an invitation: joining while the inviter is on this map, else the refusal.
  void AnswerTeamInvite(bool yes, std::int32_t inviter);
  // Whether a man of alignment b may be invited by an own character of alignment a.
  static bool AlignmentsAgree(std::uint8_t a, std::uint8_t b);
  // Neither a confirmed steed target nor a recent attacker.
  bool IsNewOpponent(std::int32_t number) const;
  // Each moves the number to the newest place of its ring of ten (not for the own number, nor on
  // maps 4601, 4640 and 5109..5113).
  void RememberAttacker(std::int32_t number);
  void RememberConfirmedTarget(std::int32_t number);
  // The answers of the two warnings, with the player's number as the question's tag.
  void OnAttackWarningAnswer(bool yes, std::int32_t number);
  void OnSteedWarningAnswer(bool yes, std::int32_t number);
  // The game clock of the last fight the own character took part in.
  std::uint32_t LastCombatTime = 0;
  // Whether a spell (1..196) counts as an attack; numbers above 255 never do.
  static bool IsHostileSpell(int spell);

  // ---- Spell, move and stratagem tables (refilled at every reset) ----
  TSpellTable Spells{};          // 1..196
  TMoveTable Moves{};            // 1..57; the slots between the six groups stay empty
  TStratagemTable Stratagems{};  // 1..10
  // Empties the moves, then fills the three tables in order.
  void InitCombatTables();
  void InitSpellTable();
  void InitMoveTable();
  void InitStratagemTable();
  // The row of a spell number, or null outside 1..196.
  const TSpellRec* Spell(int spell) const;
  // The spell's charm is worn in position 7, 9 or 10.
  bool HasSpellCharm(int spell) const;
  static bool IsFriendlySpell(int spell);
  // The healing spells that may be cast in area form on players where players may not be attacked.
  static bool IsAreaHealingSpell(int spell);
  // The radius of moves 1..57; 0 for any other number.
  std::uint16_t GetMoveRadius(int move) const;

  // ---- Casting spells (spell_cast.cpp) ----
  // A spell from a shortcut (its item id 30501..30696): the checks, then the spell cursor's pick
  // or, for a spell cast around the caster, the area cast at once.
  void StartSpell(std::uint16_t itemId);
  bool CanCastSpell();
  bool CheckSpellLevelAndClass(std::uint16_t itemId);
  // The spell cursor's click: the object under the mouse becomes the target and the cast starts.
  void CastOnPickedTarget();
  // Sends the area form of a spell around a point with the men and NPCs it reaches.
  void CastAreaSpell(int spell, std::int32_t x, std::int32_t y);
  // Within the reach of the spell being cast (with its charm's reach while the charm is worn).
  bool InSpellRange(std::int32_t x, std::int32_t y) const;
  // Staff and dead men, and NPCs for spells that are not hostile, are no spell targets.
  bool CanSpellTarget(TObject* target);
  // The curse (25), the seal (26) and the charm (45) laid on and taken off the own character.
  void SetSpellStatus(int spell);
  void ClearSpellStatus(int spell);

  // ---- Spell targets (spell_targets.cpp) ----
  // Whether the spell being cast may go on the picked object; a refusal tells why.
  bool CanCastOn(TObject* target);
  // The cast request on SpellTargetMan, when the own cast effect reaches its impact.
  void SendCastOnTarget();
  // True when the key is the automatic combat's NPC key; otherwise the key is kept and false.
  bool IsSameHuntKey(std::int32_t key);
  // The prompt-line notice of an own status code (25..36, 41..43); nothing for other codes.
  void ShowStatusNotice(int code);
  // The special mode of the figure: the first passage byte set and the second 10.
  bool InSpecialMode() const { return PassageState[0] != 0 && PassageState[1] == 10; }

  // Drawing effects of the own figure (the rest are its man's). No message of the server names the
  // ghost mark, the after-image and mounted-ghost flags or the two pull states: they stay 0 until
  // one does, and the figure's drawing reads them (docs/SUBSYSTEMS.md, World model).
  std::int32_t GhostMark = 0;  // with state 16: drawn as a ghost
  std::uint8_t PatternOn = 0;
  std::uint8_t MountedHasteOn = 0;
  std::int32_t HasteLevel = 1;         // ghost counter of the speed ghosts on foot
  std::int32_t MountedHasteLevel = 1;  // ghost counter of the speed ghosts while riding
  std::uint8_t TetherA = 0;
  std::uint8_t TetherB = 0;
  // Set with its time when the figure plays an action toward a point (the storm's spells).
  std::uint8_t ActingMark = 0;
  std::uint32_t ActingTime = 0;
  // The own followers are drawn see-through while the fade byte is set, or while the fade kind is
  // 8 with a value. No message names these status bytes: they stay 0 (docs/SUBSYSTEMS.md).
  std::uint8_t FollowerFade = 0;
  std::uint8_t FollowerFadeKind = 0;
  std::int32_t FollowerFadeValue = 0;
  bool FollowersFade() const { return FollowerFade != 0 || (FollowerFadeKind == 8 && FollowerFadeValue != 0); }

  // ---- Record ----
  // The record's values as a new character's, and the built-in combat tables.
  void Reset();
  // Clears the target of PendingAttack, PendingTarget and SteedTarget, and the spell target,
  // wherever it is the object.
  void ForgetObject(const TObject* object);
  // Bit n (0..1023) of Flags; a RangeError outside.
  bool TestFlag(int n) const;
  void SetFlag(int n, bool on);
  // Stores CharNo; asks the character table for an own man when it holds none.
  void SetCharNo(std::uint32_t number);
  void SetLastDamage(std::int16_t value);
  void SetMaxHp(std::uint16_t value);
  void SetCurrentPet(std::uint16_t value);
  void SetMountMark(std::uint8_t value);
  void SetState(std::uint8_t state);
  void SetOwnValues(std::int32_t a, std::int32_t b, std::int32_t c);
  bool HasFollowerEffect(int code) const;
  void RequestShortcutRefresh() { ShortcutRefresh = 1; }
  // The death notice in the timed notice box: 300,000 ms, its closing action takes off the weapon
  // sets and sends the return to the rebirth point.
  void ShowDeathNotice();
  // A click on the own character (a press on it does nothing): with the war-steed attack cursor on
  // a map object, the own character is not bitten; any other object is the own steed's to attack.
  void OnSteedCursorClick();
  // The own war steed standing on the map (not ridden) is ordered to attack the target.
  void SendSteedAgainst(TObject* target);
  // A double click on the own character: the war steed's first page while riding it.
  void OnDoubleClick();
  // The class skills from ClassSkillMarks.
  void BuildClassSkillList();
  // Ends the held-button walk.
  void ClearTarget();
  // Notes the current position as the one last sent to the server.
  void NoteReportedPosition() { ConfirmedPos = {PosX, PosY}; }

  // ---- Bag ----
  // Adds every item of a list (entries 0..highest); stops at the first that finds no place.
  void AddItemList(const TItemRec5* list, int highest, bool checkWorn, bool addWeight);
  void AddItems(std::uint16_t itemId, std::uint8_t hi, std::uint8_t lo, std::uint8_t flags, int count);
  // Takes pieces from one slot (1-based; 0 does nothing).
  void TakeItem(std::uint16_t itemId, std::uint8_t hi, std::uint8_t lo, std::uint8_t flags, int slotNumber);
  void RemoveItemList(const TItemRec5* list, int highest);
  // Takes single pieces of an item, each by its bytes (own-status 14).
  void TakePieces(std::uint16_t itemId, const std::vector<TItemRec5>& pieces);
  void CompactBag();
  // Empties the bag: no slots, no worn marks, no carried weight.
  void ClearBag();
  void RebuildBag();
  // wornSlots, when given, lists the worn slots of the bag in order (the earlier slots looked at).
  bool IsWornPiece(std::uint16_t itemId, int slot, std::uint8_t hi, std::uint8_t lo, std::uint8_t flags,
                   const std::vector<int>* wornSlots = nullptr);
  void WearDownPiece(int slot, std::uint16_t itemId, std::uint8_t hi, std::uint8_t lo, std::uint8_t flags);
  void SetPieceBytes(std::uint16_t itemId, std::uint8_t lo, std::uint8_t flags, std::uint8_t hi, std::uint8_t newHi);
  // The own-status messages 9 (an item gained) and 10 (items used up). While a slot machine or
  // the lottery wheel is open (prizeWindowOpen) the gain is not named on the prompt line.
  void ItemGained(std::string& payload, bool prizeWindowOpen = false);
  void ItemsConsumed(std::string& payload);
  // Searches the bag (modes 0..4); the result code, with the slot index through out.
  int FindItem(std::uint16_t itemId, int& out, int mode, std::uint8_t hi = 0, std::uint8_t lo = 0);
  // The last slot holding a piece of the item with those bytes (FindPieceByBytes: Hi and Lo
  // alone): 0 with its index through out; -1 (out unchanged) when none.
  int FindExactPiece(std::uint16_t itemId, int& out, std::uint8_t hi, std::uint8_t lo, std::uint8_t flags) const;
  int FindPieceByBytes(std::uint16_t itemId, int& out, std::uint8_t hi, std::uint8_t lo) const;
  // The first slot with Count 0, else a new slot while BagCount is below BagCapacity; -1 when none.
  // A caller that knows the slots below from hold something starts the search there.
  int GetFreeBagSlot(int from = 0);
  // The pieces of an item in the bag: the counts of its slots from the first, up to and including
  // its first stack (a stack's count stands for the item); 0 when the bag holds none.
  std::int32_t CountItem(std::uint16_t itemId) const;
  // Sorts the used slots (mode 0 by item id, 2 by count, keeping equal keys in order).
  void SortInventory(int mode);
  // The bag slot at a 1-based position, or null outside the bag.
  const TBagSlotRec* BagSlot(int position) const;

  // ---- Messages ----
  void ReadRecord(std::string& payload);
  void UpdateAttribute(std::string& payload);
  void SetMoralValue(std::int16_t value);
  void ShowLevelUp(std::string_view text);
  void ReadMarriage(std::string& payload);

  // ---- Pending actions and reach ----
  // The attack range in pixels by the weapon worn (or the occupation without one).
  std::int32_t AttackRange() const;
  // Within the attack range of the point with a clear straight line.
  bool InReach(std::int32_t x, std::int32_t y) const;
  // The pending hand attack, carried out when its recorded point is within reach.
  void ResumePendingAttack();
  // Within the attack range of the point; no line test.
  bool InWeaponRange(std::int32_t x, std::int32_t y) const;
  // The pending ranged attack on an NPC, the pending skill 93 and the pending mounted skill, each
  // carried out once its target is within reach; out of reach the record stays.
  void ResumePendingTarget();
  void ResumePendingRideSkill();
  void ResumePendingContact();
  // The mounted skill chosen last on a target of a kind (1 man, 2 NPC).
  void SendRideSkillOn(int kind, std::int64_t id);
  // ---- Mounted skills 1..9 (shortcut codes 981..989) and the critical strike (role_ride_skills.cpp) ----
  void UseRideSkill(int code);
  bool CanUseRideSkill(int skill);
  bool CheckRideSkill(int skill);
  // The chosen mounted skill (or the critical strike) on a man or an NPC: in reach the request,
  // else a walk toward it with the use pending.
  void RideSkillOn(TObject* target);
  void PickRideSkillTarget(TObject* target);
  void UseCriticalStrike();
  // Every timed skill state waiting for the server's answer is dropped; a waiting critical strike
  // also ends its charge and the strike.
  void ResetSkillStates();
  // The end of a walk that a click on an NPC or a follower started: the NPC's talk opens, a
  // loitering general is reported.
  void FinishClickOnArrival();
  // The war steed's command step (1 repeat, 2 ordered or answered): attacks the steed's target or
  // uses the pending steed skill on it once it is within the steed's reach.
  void SteedCommandStep(int mode);
  // Walks on toward the mouse while the player holds the button that started the walk (1 at the
  // end of a walk).
  void HoldWalkStep(int flag);

  // ---- Attacks on characters, NPCs and followers (role_attack.cpp) ----
  // A click with an attack cursor (2, or 99 for the war steed) on the object under the mouse.
  void AttackClick();
  // The own state and the place allow an attack on the object; refusals say why.
  bool CanStartAttack(TObject* target);
  // The hand attack; a null target walks to the mouse point.
  void Attack(TObject* target);
  void RangedAttack(TObject* target);
  bool HasRangedWeapon() const;
  bool CanRangedAttack();
  // The point AttackRange - 20 pixels from the target on the line toward the own character.
  TRolePoint GetApproachPoint(std::int32_t x, std::int32_t y) const;
  void SetPendingAttack(TObject* target, std::int32_t x, std::int32_t y);
  void SetPendingTarget(TObject* target, std::int32_t x, std::int32_t y);
  // Whether the own character may walk or act now; refusals say why.
  bool CanMove();
  bool IsAlive() const { return State != kStateDead; }
  bool CanAct() const { return IsAlive() && StatusFlag[1] == 0; }
  bool IsNotCursed() const { return StatusFlag[1] == 0; }
  void SetHP(std::uint16_t value);
  // Shape 99 while the own character rides its war steed where steeds may fight, else 2.
  void UpdateAttackCursor();
  void PickAttackCursor() { UpdateAttackCursor(); }
  struct TScreenBounds {
    std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TScreenBounds&) const = default;
  };
  TScreenBounds GetScreenBounds() const;
  // The war steed's attack on a target under the steed cursor; null walks to the mouse point.
  void SteedAttack(TObject* target);
  // Non-zero while a shield is up (the game clock of its end); the skill-effect answers raise it.
  std::uint32_t ShieldEnd = 0;

  // ---- The per-frame update (role_update.cpp) ----
  // Every timed rule of the own character, once per frame of the game stage.
  void Update();
  // The left button went down on open ground: the held-button walk starts.
  void StartHoldWalk();
  // Clears ActionLock[1] when the own mover shows the last frame of its animation.
  void CheckAttackAnimEnd();
  void RepeatAttack();
  void RepeatRangedAttack();
  void RepeatSteedCommand();
  // The critical strike ends: its icon goes and its kind, target and quiet time are cleared.
  void EndCriticalStrike();

  // ---- Map placement and drawing ----
  void EnterPlace(TMapNumber map, std::uint16_t x, std::uint16_t y, std::uint8_t facing);
  void InitMover();
  void InitMoverAt(std::int32_t x, std::int32_t y);
  void StopAndReport();
  void SetRideShare(std::uint8_t role, std::int32_t partner);
  void DrawOverlays();
  void DrawPortrait(int x, int y, int set);
  // The level-up mark over the own character while it is on; it goes off once its time is over.
  void DrawLevelUpMark(int viewX, int viewY);
  // After the ground items: the new-player guide's arrows (row 0) and markers (row 1), and on the
  // rebellion map the two sides' strengths and the own merit (role_event_overlays.cpp).
  void DrawMapOverlays();
  // An arrow from the own character toward a map point, at the point or at the view's edge, with
  // the name beside it.
  void DrawGuideArrow(std::int32_t x, std::int32_t y, const std::string& name);
  // A bouncing marker over a map point in view.
  void DrawGuideMarker(std::int32_t x, std::int32_t y);

  // ---- Sound cues ----
  bool InHearingRange(std::int32_t x, std::int32_t y) const;
  void PlayDeathSound(int family);
  void PlayDeathSoundAt(int family, std::int32_t x, std::int32_t y);
  void PlaySwingSound(int family, int weaponGroup);
  void PlaySwingSoundAt(int family, int weaponGroup, std::int32_t x, std::int32_t y);
  void PlayVoiceSound(int family, int unused);
  void PlayVoiceSoundAt(int family, int unused, std::int32_t x, std::int32_t y);
  void PlayMountSound(int number, int action);
  void PlayMountSoundAt(int number, int action, std::int32_t x, std::int32_t y);
  void PlaySteedSound(int kind, int motion);
  void PlaySteedSoundAt(int kind, int motion, std::int32_t x, std::int32_t y);
  void PlayNpcVoice(int voice);
  void PlayNpcVoiceAt(int voice, std::int32_t x, std::int32_t y);

  // ---- Riding and the steed command (role_steed.cpp, role_steed_combat.cpp) ----
  // The mount requests of the pet or horse and of the war steed.
  void Mount();
  void SteedMount();
  // A right press on the own character.
  void Dismount();
  // The own steed's record from the steed message (after its three code bytes); the old record's
  // skills are cleared first.
  void ReadSteedRecord(std::string& payload);
  // The steed went: the record is emptied (the caller takes off the skill icons and hides the
  // steed's pages).
  void ClearSteed();
  // The server's steed target for the own character riding its steed.
  void CommandSteed(TObject* target, std::int32_t x, std::int32_t y);
  // A steed skill chosen in the steed's skill page (0 none): on the running target, else the
  // cursor picks one.
  void SteedSkill(int skill);
  void PickSteedSkillTarget(TObject* target);
  void SteedSkillOn(TObject* target);
  // Walks the own character 60 pixels below its pet or war steed and mounts it on arrival.
  void WalkToRidePet();
  void WalkToRideSteed();
  // The key of an NPC the own character engaged, taken over by the steed's assist (0 none). No
  // message or rule names when it is set: it stays 0 (docs/SUBSYSTEMS.md, World model).
  std::uint16_t SteedAssistKey = 0;
  // The steed keeps 180 pixels behind instead of 100; a steed made later starts with it.
  std::uint8_t SteedFarFollow = 0;
  // Within the steed's reach (squared distance below 110 squared).
  bool InSteedRange(std::int32_t x, std::int32_t y) const;
  void SetSteedTarget(TObject* target, std::int32_t x, std::int32_t y);
  // The server's report of a mounted steed attack (kind 1 on an NPC, 2 on a player).
  void ApplySteedAction(std::string& payload, int kind);
  void StopSteedCommand();
  void ResetSteedCommand();
  // Whether the steed is given a command: a target, an attack under way or a mark set.
  bool SteedCommandActive() const;

  // ---- Other parts of the world model ----
  // Picks up every ground item within 80 pixels that load and bag allow; refusals are told once
  // each. With nothing picked or refused, mode 1 walks to the first allowed item within 200
  // pixels (an item walk: its end picks up again); mode 2 never walks.
  void PickUpNearbyItems(int mode);
  // While the steed's gathering skill (skill 9) is in effect: the first ground item around the own
  // character within 10 pixels a skill level plus 50 that load and bag allow is picked up.
  void SteedAutoPickup();
  // Whether the character may walk off to an item: alive, not cursed, no action lock.
  bool WalkAllowedQuietly() const {
    return IsAlive() && IsNotCursed() && ActionLock[1] == 0 && ActionLock[2] == 0 && ActionLock[3] == 0 &&
           ActionLock[4] == 0 && StatusMarks[2] == 0;
  }
  // Each draws one event panel at the top left of the back surface while its event runs (the
  // survival game's only on its map).
  void DrawChopEventPanel();
  void DrawSurvivalPanel();
  void DrawSteedContestPanel();

 private:
  // Reset; the combat tables are filled in their place only when fillTables is set (the constructor
  // copies them in instead).
  void ResetRecord(bool fillTables);
  // Skill 93 on an NPC: in reach the request, else a walk with the use pending.
  void SkillOnNpcAt(Tcs_Npc& npc);
  void WriteSlot(TBagSlotRec& slot, const TItemRec5& item, std::int32_t count, bool checkWorn, int index,
                 const std::vector<int>* wornSlots = nullptr);
  // The adding of a list (AddItemList) over entries `step` apart: a step of 0 adds the one entry
  // `highest` + 1 times, as the pieces of one item come, without a list of copies of it.
  void AddItemEntries(const TItemRec5* list, std::size_t step, int highest, bool checkWorn, bool addWeight);
  void UpdateWornPiece(int slot, std::uint8_t hi, std::uint8_t lo, std::uint8_t flags);
  void AfterAttribute();
  // Loads the map the full record names.
  void EnterMapOfRecord();
};

// The own character; null outside the game stage.
extern Tcs_Role* g_Role;

// The x of a number in the survival panel's gap: centred in the 48 pixels after x 77.
int Role_SurvivalNumberX(std::int64_t value);

// The current scene's attack rules, as the scene controller gives them (false without one).
bool Scene_CanAttackNpcs();
bool Scene_CanAttackPlayers();
// The own character's automatic work (its AutoWork); null without an own character.
TJ_AutoWork* Role_AutoWork();
// The per-frame step of the own character's automatic work.
void Role_AutoWorkTick(Tcs_Role& role);

// ---- The own character's automatic combat (role_autocombat.cpp): one set for the program. It
// runs while assisted practice is switched on (Ctrl with +, shell/assisted_practice.h). ----
// 0 searching, 1 fighting a near target, 2 walking to a far target.
inline int AutoCombatState = 0;
inline std::uint32_t AutoCombatSearchStamp = 0;
// A target has been handed to the attack or the steed.
inline bool AutoCombatEngaged = false;
// The chosen NPC: its slot (-1 none), key, hit points as last read, position and path length.
inline int AutoCombatCandidate = -1;
inline std::uint16_t AutoCombatTargetKey = 0;
inline std::int32_t AutoCombatTargetHp = 0;
inline std::int32_t AutoCombatTargetX = 0;
inline std::int32_t AutoCombatTargetY = 0;
inline int AutoCombatSteps = 0;
// The NPC last given up on (slot -1 none, and its key): the searches skip it, and an attack by
// hand on another NPC forgets it.
struct TAutoCombatGivenUp {
  std::int32_t Slot = -1;
  std::uint16_t Key = 0;
};
inline TAutoCombatGivenUp AutoCombatGivenUp;
inline TRolePoint AutoCombatStillPos;
inline std::uint32_t AutoCombatMoveStamp = 0;
inline std::uint32_t AutoCombatHpStamp = 0;
// A map entry switches it off and sets it back to searching.
void AutoCombat_Reset();
// One frame of it (the own character's update runs it while it is on and the character lives).
void AutoCombat_Step(Tcs_Role& role);
// The automatic healing of assisted practice (its switching on, and every hit on the own character
// while it is on): the automatic supply for the hit points, and when it uses nothing at half the
// hit points or below, the first shortcut button of the first bar.
void AutoHealing_Run();

// The owner of a war steed on the map and the steed's point; null and false for any other object.
Tcs_Man* SteedObject_Owner(TObject* object);
bool SteedObject_Point(const TObject* object, std::int32_t& x, std::int32_t& y);
// The point of a man's own steed on the map; false while he has none.
bool SteedObject_OfMan(const Tcs_Man& man, std::int32_t& x, std::int32_t& y);
// Puts the figure of a man's steed on a point (action 4) unless it stands there already.
void SteedObject_StandAt(const Tcs_Man& man, std::int32_t x, std::int32_t y);

// Opens a page (1..5) of the war steed's panel; the steeds' windows install it at start-up.
inline void (*Role_OpenSteedPage)(int page) = nullptr;

// The player trade's per-frame step, run by the own character's update: an unanswered trade
// request lapses. The game installs it at start-up.
inline void (*Role_TradeTick)() = nullptr;

// Moves the timed-effects panel down to the given top when it lies above it, so that the
// maintenance countdown drawn over the map stays visible. The game installs it at start-up.
inline void (*Role_KeepStatePanelBelow)(int top) = nullptr;

// 1 from the entry into a maze map until the maze is built.
inline std::uint8_t MazePending = 0;

// Set once the first full record of the own character in this run has been read; never cleared.
inline bool FirstOwnRecordSeen = false;

// The rest-room recovery step of the attribute updates (0..4); the map entry handler sets it to 0.
inline std::uint8_t RestRecoveryStep = 0;

// The sound names of the character cues ("" plays nothing); d is the random digit 0..2.
std::string Sound_DeathName(int family, int d);
std::string Sound_SwingName(int family, int weaponGroup, int d);
std::string Sound_VoiceName(int family, int draw);
std::string Sound_MountName(int number, int action);
std::string Sound_SteedName(int kind, int motion);
std::string Sound_NpcVoiceName(int voice, int d);

}  // namespace qel
