// The sound cues of characters, NPCs and war steeds: names built from look and weapon values,
// played at once (own character) or only within hearing range of the own character.
#include <array>

#include "common/game_random.h"
#include "gamebase/game_sets.h"
#include "world/role.h"

namespace qel {

namespace {

// Held in 64 bits so that the squares in InHearingRange are compared without overflow.
constexpr std::int64_t kHearingRange = 250;

// Pads 0 to 9 only: 7 becomes "07", while 12 and negative numbers stay as they are.
std::string TwoDigits(int n) { return n >= 0 && n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

int RandomDigit() { return static_cast<int>(GameRandom::Below(3)); }

void Play(const std::string& name) {
  // An empty name is how the name builders say that there is no sound, so it is dropped here.
  if (!name.empty() && g_GameSets) g_GameSets->PlaySound(name);
}

// The swing prefix of a family for a weapon group other than 0; empty when none.
std::string SwingPrefix(int family, int w) {
  const int x = w % 100;  // the group within its hundred: x01 .. x09
  // Leaves out the even hundreds 200 and 300 and whatever lies outside 101 to 399. Group 205 has x
  // = 5 and passes.
  const bool anyHundred = w >= 101 && w <= 399 && x >= 1;
  switch (family) {
    case 1:
      // Family 1 does not follow the group within its hundred, so each group is listed: 104 gives
      // R102- but 204 gives R103-. Unlisted groups fall back to R101-.
      switch (w) {
        case 101: case 102: case 301: case 302: return "R101-";
        case 103: case 107: case 108: case 109: case 203: case 204: case 207: case 208: case 209:
        case 307: case 308: case 309: return "R103-";
        case 104: case 105: case 205: case 206: case 304: case 305: case 306: return "R102-";
        case 201: case 202: case 303: return "R104-";
        default: return "R101-";
      }
    case 2:
      if (anyHundred && x >= 4 && x <= 6) return "R202-";
      if (anyHundred && x >= 7 && x <= 9) return "R203-";
      return "R201-";
    case 3:
      return anyHundred && x >= 4 && x <= 6 ? "R301-" : "R302-";
    case 4:
      switch (w) {
        case 101: case 103: case 201: case 202: case 203: case 301: case 302: case 303: return "R401-";
        default: return "R402-";
      }
    case 5:
      return anyHundred && x >= 4 && x <= 6 ? "R502-" : "R501-";
    case 6:
      return anyHundred && x >= 4 && x <= 6 ? "R602-" : "R601-";
    default:
      // An unknown family gets no prefix, and through it no sound.
      return {};
  }
}

bool NamedNpcVoice(int v) {
  // These voices have a single sound under their plain number, so they get no variant suffix.
  static constexpr std::array<int, 16> kNamed{20314, 30165, 30166, 30167, 30168, 30169, 30171, 30173,
                                               30174, 30186, 30193, 30194, 30195, 30196, 30198, 30335};
  for (int n : kNamed)
    if (n == v) return true;
  return false;
}

}  // namespace

// Family 3 with d = 1 gives "03-1".
std::string Sound_DeathName(int family, int d) { return TwoDigits(family) + "-" + std::to_string(d); }

std::string Sound_SwingName(int family, int weaponGroup, int d) {
  // Group 0 has one set of sounds for all families and has to be handled before SwingPrefix, which
  // does not expect it. Otherwise family 2, group 208 and d = 1 give x = 8 and "R203-1".
  if (weaponGroup == 0) return "R000-" + std::to_string(d);
  const std::string prefix = SwingPrefix(family, weaponGroup);
  return prefix.empty() ? std::string() : prefix + std::to_string(d);
}

std::string Sound_VoiceName(int family, int draw) {
  // Draws 0, 3 and 6 add the suffix: family 4 gives "s04-no" for draw 3 and "s04" for draw 5.
  return "s" + TwoDigits(family) + (draw == 0 || draw == 3 || draw == 6 ? "-no" : "");
}

// Number 5 gives "Pet05H" for action 0 and "Pet05A" for 2 or 3. Action 1 has one sound for every
// mount, and other actions give an empty name.
std::string Sound_MountName(int number, int action) {
  if (action == 0) return "Pet" + TwoDigits(number) + "H";
  if (action == 1) return "b041";
  if (action == 2 || action == 3) return "Pet" + TwoDigits(number) + "A";
  return {};
}

std::string Sound_SteedName(int kind, int motion) {
  // Each kind has its own block of 100 numbers: kind 2 gives 66203 for motions 1 and 3, and 66201
  // for motion 2.
  if (motion == 1 || motion == 3) return std::to_string(kind * 100 + 66003);
  if (motion == 2) return std::to_string(kind * 100 + 66001);
  return {};
}

std::string Sound_NpcVoiceName(int voice, int d) {
  // Voice 20162 borrows the sounds of 20164. The swap comes before the list test, so the suffix is
  // added to the new number: d = 1 gives "20164-1".
  if (voice == 20162) voice = 20164;
  if (NamedNpcVoice(voice)) return std::to_string(voice);
  return std::to_string(voice) + "-" + std::to_string(d);
}

bool Tcs_Role::InHearingRange(std::int32_t x, std::int32_t y) const {
  // Widening before the subtraction keeps far apart coordinates from overflowing. The border
  // itself is not heard: 150 and 200 apart give 62500, which equals 250 squared.
  const std::int64_t dx = std::int64_t{x} - PosX;
  const std::int64_t dy = std::int64_t{y} - PosY;
  return dx * dx + dy * dy < kHearingRange * kHearingRange;
}

void Tcs_Role::PlayDeathSound(int family) { Play(Sound_DeathName(family, RandomDigit())); }
void Tcs_Role::PlaySwingSound(int family, int weaponGroup) { Play(Sound_SwingName(family, weaponGroup, RandomDigit())); }
// The second argument is ignored, since the draw is made here for each call; it stays in the
// signature and PlayVoiceSoundAt passes it through.
void Tcs_Role::PlayVoiceSound(int family, int) { Play(Sound_VoiceName(family, static_cast<int>(GameRandom::Below(8)))); }
void Tcs_Role::PlayMountSound(int number, int action) { Play(Sound_MountName(number, action)); }
void Tcs_Role::PlaySteedSound(int kind, int motion) { Play(Sound_SteedName(kind, motion)); }
void Tcs_Role::PlayNpcVoice(int voice) { Play(Sound_NpcVoiceName(voice, RandomDigit())); }

// The At forms test the distance first, so a cue out of range takes no random draw.
void Tcs_Role::PlayDeathSoundAt(int family, std::int32_t x, std::int32_t y) {
  if (InHearingRange(x, y)) PlayDeathSound(family);
}
void Tcs_Role::PlaySwingSoundAt(int family, int weaponGroup, std::int32_t x, std::int32_t y) {
  if (InHearingRange(x, y)) PlaySwingSound(family, weaponGroup);
}
void Tcs_Role::PlayVoiceSoundAt(int family, int unused, std::int32_t x, std::int32_t y) {
  if (InHearingRange(x, y)) PlayVoiceSound(family, unused);
}
void Tcs_Role::PlayMountSoundAt(int number, int action, std::int32_t x, std::int32_t y) {
  if (InHearingRange(x, y)) PlayMountSound(number, action);
}
void Tcs_Role::PlaySteedSoundAt(int kind, int motion, std::int32_t x, std::int32_t y) {
  if (InHearingRange(x, y)) PlaySteedSound(kind, motion);
}
void Tcs_Role::PlayNpcVoiceAt(int voice, std::int32_t x, std::int32_t y) {
  if (InHearingRange(x, y)) PlayNpcVoice(voice);
}

}  // namespace qel
