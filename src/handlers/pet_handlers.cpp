/*
 * Decodes the pet message. RcvPets reads a sub-code byte, and each branch takes its remaining
 * fields from the front of the payload, so the order of the reads is the wire format. The state
 * shared by the branches is OwnPet, the record of the player's pet, together with the current pet
 * key kept in g_Role. Branches that change several fields edit a copy and pass it to PetStore at
 * the end, so a RangeError from a short payload leaves OwnPet as it was. Forms and characters may
 * be absent and are tested before use.
 */
#include "handlers/pet_handlers.h"

#include <array>

#include "common/big5_text.h"
#include "common/errors.h"
#include "gamebase/obj_data.h"
#include "handlers/handler_util.h"
#include "handlers/msg_rcv_ctrl.h"
#include "panels/stalk_form2.h"
#include "pets/horse_form.h"
#include "pets/pet_codes.h"
#include "pets/pet_data.h"
#include "pets/pet_texts.h"
#include "pets/pets_handle.h"
#include "pets/sega_form.h"
#include "render/role_arrays.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"
#include "world/man.h"
#include "world/map_rules.h"

namespace qel {

namespace {


constexpr int kPetNoticeMs = 5000;
constexpr std::uint8_t kPetDead = 16;

// Checked field readers: a payload that ends before a field the message needs ends the message.
void PetNeed(const std::string& p, std::size_t n) {
  if (p.size() < n) throw RangeError("pet message ends early");
}
std::uint8_t PetByte(std::string& p) {
  PetNeed(p, 1);
  return Msg_ReadByte(p);
}
std::uint16_t PetWord(std::string& p) {
  PetNeed(p, 2);
  return Msg_ReadWord(p);
}
std::uint32_t PetLong(std::string& p) {
  PetNeed(p, 4);
  return static_cast<std::uint32_t>(Msg_ReadLong(p));
}
// The length byte must be present before p[0] is looked at, then the length and the text together:
// a length of 5 needs 6 bytes. The cast to unsigned keeps a length above 127 from turning negative
// where char is signed.
std::string PetShortStr(std::string& p) {
  PetNeed(p, 1);
  PetNeed(p, 1 + static_cast<std::uint8_t>(p[0]));
  return Msg_ReadStr(p, 1);
}
// Big5 characters take two bytes, so the cut length comes from Big5_FitLength and not from the
// bare limit, which could fall inside a character.
std::string PetNick(std::string text) {
  if (text.size() > TPetData::kNameBytes) text.resize(Big5_FitLength(text, TPetData::kNameBytes));
  return text;
}

void PetNotice(const std::string& text, int ms = kPetNoticeMs) { Rcv_Notice(text, ms); }

// Null before g_Role exists or while the own character is not found, so callers test the result.
Tcs_Man* PetOwnMan() { return g_Role ? Rcv_FindMan(g_Role->CharNo) : nullptr; }

void PetSetCurrentPet(std::uint16_t key) {
  if (g_Role) g_Role->SetCurrentPet(key);
}

// The new record replaces the own pet and the care window shows it.
void PetStore(const TPetData& pet) {
  OwnPet = pet;
  PetsHandle_ShowPetInfo();
}
// Pet_ChangeNotice runs while OwnPet still holds the previous values; with the calls swapped, both
// records would already be equal when it runs.
void PetReportAndStore(const TPetData& pet) {
  Pet_ChangeNotice(pet);
  PetStore(pet);
}

bool PetOwnDead() { return g_Role && g_Role->State == kPetDead; }

// The field of an attribute code (1..26) of a record; false for a code outside them.
void PetSetAttribute(TPetData& p, int code, std::uint32_t v) {
  const auto b = static_cast<std::uint8_t>(v);
  const auto w = static_cast<std::uint16_t>(v);
  switch (code) {
    case 1: p.extra3 = b; break;
    case 2: p.extra4 = w; break;
    case 3: p.age = w; break;
    case 4: p.stageSex = b; break;
    case 5: p.excellence = b; break;
    case 6: p.growth = v; break;
    case 7: p.learning = b; break;
    case 8: p.burst = b; break;
    case 9: p.running = b; break;
    case 10: p.endurance = b; break;
    case 11: p.learningMax = b; break;
    case 12: p.burstMax = b; break;
    case 13: p.runningMax = b; break;
    case 14: p.enduranceMax = b; break;
    case 15: p.life = w; break;
    case 16: p.stamina = b; break;
    case 17: p.staminaMax = b; break;
    case 18: p.satiety = b; break;
    case 19: p.intimacy = b; break;
    case 20: p.fatigue = b; break;
    case 21: p.mood = b; break;
    case 22: p.condition = b; break;
    case 23: p.key = w; break;
    case 24: p.extra1 = b; break;
    case 25: p.extra2 = b; break;
    default: break;
  }
}

// Codes 2, 3 and 15 carry two bytes and code 6 four. All others, unknown codes included, carry
// one, so an unknown code is skipped together with its single value byte and the loop reads on.
std::uint32_t PetReadAttributeValue(std::string& payload, int code) {
  if (code == 2 || code == 3 || code == 15) return PetWord(payload);
  if (code == 6) return PetLong(payload);
  return PetByte(payload);
}

// The record and the key in g_Role are reset together. Texts that need the nickname must be built
// before this call.
void PetClearOwnPet() {
  OwnPet = {};
  PetSetCurrentPet(0);
}

void PetCatalogue(std::string& payload) {
  TPetsHandle* h = PetsHandle_Create();
  // An entry is 6 bytes, a 2-byte key and a 4-byte value. A shorter tail is ignored: 14 bytes give
  // two entries and leave 2 unread. The form opens even when no entry came.
  while (payload.size() >= 6) {
    const std::uint16_t key = PetWord(payload);
    h->AddCatalogueEntry(key, static_cast<std::int32_t>(PetLong(payload)));
  }
  h->ShowForm(TPetsHandle::kBuy);
}

void PetGiven(std::string& payload) {
  const std::uint16_t key = PetWord(payload);
  // Index 0 means the key has no table entry. The check comes before OwnPet is touched, so a bad
  // key leaves the current pet in place.
  const std::uint8_t entry = Pet_IndexByKey(key);
  if (key == 0 || entry == 0) throw RangeError("pet key " + std::to_string(key) + " is not in the pet table");
  TPetData pet = Pet_DataRecord(entry);
  std::string name = pet.nickname;
  Pet_NameByKey(key, name);
  pet.nickname = PetNick(name);
  OwnPet = pet;
  PetSetCurrentPet(key);
  if (Tcs_Man* own = PetOwnMan()) own->PetName = OwnPet.nickname;
}

void PetFullRecord(std::string& payload) {
  TPetData pet = Pet_ReadWire(payload);
  if (pet.nickname.empty()) Pet_NameByKey(pet.key, pet.nickname);
  pet.nickname = PetNick(pet.nickname);
  // Kept before PetStore overwrites OwnPet, because the prompt below needs the old age. It appears
  // only on a drop to exactly 30: 31 to 30 prompts, while 30 to 30 or 31 to 29 does not.
  const std::uint16_t oldAge = OwnPet.age;
  PetSetCurrentPet(pet.key);
  PetStore(pet);
  if (pet.age == 30 && oldAge > 30) Rcv_Prompt(pet_text::kAge30);
}

void PetBoarded(std::string& payload) {
  if (payload.empty()) {
    PetNotice(pet_text::kNoBoarded);
    return;
  }
  TPetsHandle* h = PetsHandle_Create();
  while (!payload.empty()) {
    const std::uint8_t kind = PetByte(payload);
    const auto fee = static_cast<std::int32_t>(PetLong(payload));
    TPetData pet;
    // A record that cannot be read ends the list but keeps the pets already added. Kind and pet
    // are added only after the record was read, so the two lists stay in step.
    try {
      pet = Pet_ReadWire(payload);
    } catch (const RangeError&) {
      payload.clear();
      break;
    }
    h->AddListKind(kind);
    h->AddBoardedPet(pet, fee);
  }
  // Reached when even the first record failed; the handler created above is freed again and the
  // player gets the same notice as for an empty list.
  if (h->count == 0) {
    PetsHandle_Free();
    PetNotice(pet_text::kNoBoarded);
    return;
  }
  h->ShowForm(TPetsHandle::kClaimPet);
}

void PetPutAway(std::string& payload) {
  const std::uint32_t number = Rcv_ReadCharNo(payload);
  const std::uint8_t speed = PetByte(payload);
  Tcs_Man* man = Rcv_FindMan(number);
  if (man) man->Speed = speed;
  if (Rcv_IsOwn(number)) {
    PetsHandle_FreeIfWindow();
    // This must be asked before FreePet below. A wandering pet keeps its key and nickname in
    // OwnPet; otherwise, or when the character is not found, those two fields are cleared and the
    // others stay.
    if (!(man && man->IsPetWandering())) {
      OwnPet.key = 0;
      OwnPet.nickname.clear();
    }
  }
  if (man) man->FreePet();
}

void PetComesOut(std::string& payload) {
  const std::uint32_t number = Rcv_ReadCharNo(payload);
  const std::uint16_t key = PetWord(payload);
  const std::uint8_t stage = PetByte(payload);
  Tcs_Man* man = Rcv_FindMan(number);
  if (!man || !g_Role || !Map_AllowsPets(g_Role->MapNo)) return;
  // The hundreds are dropped before the comparison, so stages 2 and 102 both set the flag, while 1
  // and 101 clear it.
  man->PetFlag = stage % 100 == 2 ? 1 : 0;
  // The last decimal digit is passed apart from the rest: a value of 1234 goes to CreatePet as 123
  // and 4.
  const std::int32_t v = Word_ToInt(key);
  // The pet follower goes without a name.
  man->CreatePet(Code_Prefix19(key), v / 10, v % 10, man->PetFlag, std::string(), 10);
}

// Reads code and value pairs until the payload is empty, collecting them in a copy so that all
// changes are stored and shown at once. While the own character is dead the record is still
// stored, but without change notices.
void PetAttributeChanges(std::string& payload) {
  TPetData pet = OwnPet;
  while (!payload.empty()) {
    const int code = PetByte(payload);
    if (code == 26) {
      // Code 26 has an extra byte before the nickname. Its value is not used, but it must be
      // consumed or it would be taken for the length of the name.
      PetByte(payload);
      pet.nickname = PetNick(PetShortStr(payload));
      continue;
    }
    const std::uint32_t v = PetReadAttributeValue(payload, code);
    if (code >= 1 && code <= 25) PetSetAttribute(pet, code, v);
  }
  if (!PetOwnDead()) Pet_ChangeNotice(pet);
  PetStore(pet);
}

void PetDied(std::string& payload) {
  static constexpr std::array<const char*, 7> kReasons = {pet_text::kReason1, pet_text::kCond3, pet_text::kCond4, pet_text::kCond5, pet_text::kCond6, pet_text::kCond7, pet_text::kCond8};
  const std::uint8_t kind = PetByte(payload);
  const std::uint8_t reason = PetByte(payload);
  const std::string name = PetShortStr(payload);
  // Checked before anything is removed, as reason - 1 indexes the table: 1 takes the first text
  // and 7 the last.
  if (reason < 1 || reason > kReasons.size()) throw RangeError("pet death reason " + std::to_string(reason));
  // Only kind 1 takes the own pet away and closes its window; other kinds just give the notice.
  // The name comes from the payload, so clearing OwnPet first does not harm the text.
  if (kind == 1) {
    if (g_ArrayPet && g_Role) g_ArrayPet->SetDrawState(static_cast<std::int32_t>(g_Role->CharNo), 2, 1);
    if (Tcs_Man* own = PetOwnMan()) own->SendPetAway();
    PetClearOwnPet();
    PetsHandle_FreeIfWindow();
  }
  PetNotice("[" + name + "]" + pet_text::kDiedBecause + kReasons[reason - 1] + pet_text::kDied);
}

// "你的 " + nickname cut to n bytes.
std::string PetYourPet(std::size_t n) {
  std::string s = std::string(pet_text::kYour) + OwnPet.nickname;
  return s.substr(0, Big5_FitLength(s, static_cast<long long>(n)));
}
std::string PetCut(const std::string& s, std::size_t n) { return s.substr(0, Big5_FitLength(s, static_cast<long long>(n))); }

void PetBackFromGrazing(std::string& payload) {
  static constexpr std::array<const char*, 5> kAilments = {pet_text::kGrazeDizzy, pet_text::kGrazeScared, pet_text::kGrazeBroken, pet_text::kGrazeBleeding,
                                                           pet_text::kGrazeFainted};
  const std::uint8_t result = PetByte(payload);
  TPetData pet = OwnPet;
  // The name part is limited first, so that a long nickname cannot push the result text out of the
  // line when it is cut again below.
  std::string line = PetYourPet(21);
  if (result == 1) {
    line = PetCut(line + pet_text::kGrazeNothing, 47);
  } else if (result >= 2 && result <= 6) {
    // Results 2 to 6 become conditions 1 to 5 and table entries 0 to 4: result 4 sets condition 3
    // and shows kGrazeBroken.
    pet.condition = static_cast<std::uint8_t>(result - 1);
    line = PetCut(line + kAilments[result - 2], 41);
  } else if (result == 7) {
    const std::uint16_t item = PetWord(payload);
    // The cut is made before the item name is appended, so the name is shown whole.
    line = PetCut(line + pet_text::kGrazeFound, 26) + ObjData_GetName(item);
  } else if (result == 8) {
    // The value replaces the growth and is not added to it; the prompt shows this new total.
    pet.growth = PetLong(payload);
    line = PetCut(line + pet_text::kGrazeGrowth, 41) + std::to_string(pet.growth);
  } else {
    throw RangeError("grazing result " + std::to_string(result));
  }
  Rcv_Prompt(line);
  PetStore(pet);
}

// The horse ranch's answers.
void PetRanch(int sub, std::string& payload) {
  // Only a look at the first byte, nothing is consumed. Subs 31 and 33 may therefore come empty,
  // which gives 0 and no prompt. Subs 32 and 35 consume the byte themselves, and for 36 it is
  // already part of the first word.
  const std::uint8_t result = payload.empty() ? 0 : static_cast<std::uint8_t>(payload[0]);
  switch (sub) {
    case 31:
      if (result == 1) Rcv_Prompt(pet_text::kNoMare);
      else if (result == 2) Rcv_Prompt(pet_text::kNotRipe);
      break;
    case 32: {
      PetByte(payload);
      if (result == 1) Rcv_Prompt(pet_text::kNoFoal);
      else if (result == 2) Rcv_Prompt(pet_text::kNotRipe);
      else if (result == 3) {
        // Declarators are initialised from left to right, so the words are read in wire order.
        // Reads placed directly in the call's argument list would have no such guarantee.
        const std::uint16_t points = PetWord(payload), foalKind = PetWord(payload);
        Tok_horse_Form::OpenFoalPoints(points, foalKind);
        Rcv_Prompt(pet_text::kFoalPoints);
      }
      break;
    }
    case 33: {
      static constexpr std::array<const char*, 9> kTexts = {pet_text::kBreed1, pet_text::kBreed2, pet_text::kBreed3, pet_text::kBreed4, pet_text::kBreed5,
                                                            pet_text::kBreed6, pet_text::kBreed7, pet_text::kBreed8, pet_text::kBreed9};
      if (result >= 1 && result <= kTexts.size()) Rcv_Prompt(kTexts[result - 1]);
      break;
    }
    case 35: {
      PetByte(payload);
      if (result == 1) {
        const std::uint16_t power = PetWord(payload), fetal = PetWord(payload), points = PetWord(payload);
        if (g_HorseForm) {
          g_HorseForm->power = power;
          g_HorseForm->fetal = fetal;
          g_HorseForm->points = points;
        }
        // Below 100 the form is opened with the values just stored; from 100 on only the prompt
        // appears, though the form has taken the values.
        if (fetal < 100) {
          if (g_HorseForm && g_MenuHandler) g_MenuHandler->ShowForm(g_HorseForm, true);
        } else {
          Rcv_Prompt(pet_text::kNoMare);
        }
      } else if (result == 2) {
        Rcv_Prompt(pet_text::kNoMare);
      } else if (result == 3) {
        Rcv_Prompt(pet_text::kFoalBorn);
      }
      break;
    }
    case 36: {
      // All eight bytes are read before the form is touched, so a short message changes nothing.
      // StartRun comes last, once the new values and both results are in place.
      const std::uint16_t power = PetWord(payload), fetal = PetWord(payload), points = PetWord(payload);
      const std::uint8_t r1 = PetByte(payload), r2 = PetByte(payload);
      if (!g_HorseForm) break;
      g_HorseForm->newPower = power;
      g_HorseForm->newFetal = fetal;
      g_HorseForm->newPoints = points;
      g_HorseForm->result1 = r1;
      g_HorseForm->result2 = r2;
      g_HorseForm->StartRun();
      break;
    }
    case 37:
      if (g_STalkForm2) g_STalkForm2->AddPlainLine(pet_text::kMareBirth);
      PetNotice(pet_text::kMareBirth, 0);
      break;
    default: break;
  }
}

}  // namespace

void RcvPets(std::string& payload) {
  Pet_LoadTables();
  const int sub = PetByte(payload);
  // A working copy for the branches that report changes; it reaches OwnPet only through PetStore.
  TPetData pet = OwnPet;
  switch (sub) {
    case 1: PetCatalogue(payload); break;
    case 2: PetGiven(payload); break;
    case 3: PetFullRecord(payload); break;
    case 4: {
      // Read even when there is no own pet; in that case the new name is dropped without a notice.
      const std::string name = PetNick(PetShortStr(payload));
      if (OwnPet.Empty()) break;
      OwnPet.nickname = name;
      PetNotice(pet_text::kRenamed);
      PetsHandle_ShowPetInfo();
      break;
    }
    case 5: {
      const std::uint8_t r = PetByte(payload);
      if (r == 1) {
        pet.stamina = PetByte(payload);
        pet.satiety = PetByte(payload);
        pet.fatigue = PetByte(payload);
        PetReportAndStore(pet);
      } else if (r == 2) {
        Rcv_Prompt(pet_text::kTooFull);
      } else if (r == 4) {
        Rcv_Prompt(pet_text::kNoAppetite);
      }
      break;
    }
    case 6: {
      const std::uint8_t r = PetByte(payload);
      if (r == 1) {
        pet.running = PetByte(payload);
        pet.mood = PetByte(payload);
        pet.intimacy = PetByte(payload);
        pet.fatigue = PetByte(payload);
        PetReportAndStore(pet);
      } else if (r == 2) {
        Rcv_Prompt(pet_text::kPlayTooSoon);
      }
      break;
    }
    case 7: {
      const std::uint8_t r = PetByte(payload);
      if (r == 1) {
        pet.mood = PetByte(payload);
        pet.endurance = PetByte(payload);
        PetReportAndStore(pet);
        if (!g_SegaForm) Rcv_Prompt(pet_text::kScolded);
      } else if (r == 2) {
        Rcv_Prompt(pet_text::kScoldTooSoon);
      }
      break;
    }
    case 8:
    // Both subs share one layout: the trained value, an attribute code with its value, then
    // fatigue. Sub 9 stores the first value in learning instead of burst and has mood as an extra
    // last byte.
    case 9: {
      const std::uint8_t r = PetByte(payload);
      if (r == 1) {
        const std::uint8_t first = PetByte(payload);
        if (sub == 8) pet.burst = first;
        else pet.learning = first;
        // The code is read in a statement of its own because the order in which call arguments are
        // evaluated is not fixed. The value here is one byte for every code, unlike in
        // PetAttributeChanges.
        const int code = PetByte(payload);
        PetSetAttribute(pet, code, PetByte(payload));
        pet.fatigue = PetByte(payload);
        if (sub == 9) pet.mood = PetByte(payload);
        PetReportAndStore(pet);
      } else if (r == 2) {
        Rcv_Prompt(sub == 8 ? pet_text::kTrainTooSoon : pet_text::kGiftTooSoon);
      }
      break;
    }
    case 10:
      if (PetByte(payload) == 1) {
        // The prompt needs the nickname, so it is built before the pet is cleared.
        Rcv_Prompt(pet_text::kOpenBracket + OwnPet.nickname + pet_text::kAbandoned);
        PetClearOwnPet();
        PetsHandle_FreeIfWindow();
      }
      break;
    case 11:
      if (PetByte(payload) == 1) {
        Rcv_Prompt(pet_text::kOpenBracket + OwnPet.nickname + pet_text::kBoarded);
        PetClearOwnPet();
      }
      break;
    case 12: PetBoarded(payload); break;
    case 13:
      PetByte(payload);
      // The claim's handler was freed when the claim was sent; the claimed record stays with it.
      OwnPet = g_PetsHandle ? g_PetsHandle->shownPet : PetsHandle_Claimed();
      PetSetCurrentPet(OwnPet.key);
      PetsHandle_Free();
      break;
    case 14: PetPutAway(payload); break;
    case 15: PetComesOut(payload); break;
    case 16: PetAttributeChanges(payload); break;
    case 17:
      if (!PetOwnDead()) PetNotice(pet_text::kLowIntimacyA + OwnPet.nickname + pet_text::kLowIntimacyB);
      break;
    case 18:
      PetNotice(pet_text::kLeftA + OwnPet.nickname + pet_text::kLeftB);
      if (Tcs_Man* own = PetOwnMan()) {
        own->FreePet();
        PetClearOwnPet();
        PetsHandle_FreeIfWindow();
      }
      break;
    case 19: {
      const std::uint8_t r = PetByte(payload);
      // Refused before any change. Results 1 and 2 bring fatigue and mood, 3 to 7 reset the
      // condition, and 0 changes no field but still goes through the report.
      if (r > 7) throw RangeError("medicine result " + std::to_string(r));
      if (r == 1 || r == 2) {
        pet.fatigue = PetByte(payload);
        pet.mood = PetByte(payload);
      } else if (r >= 3) {
        pet.condition = 0;
      }
      PetReportAndStore(pet);
      break;
    }
    case 20: {
      const std::uint8_t r = PetByte(payload);
      if (r == 1) PetNotice(pet_text::kCertOk);
      else if (r == 2) PetNotice(pet_text::kCertFail);
      break;
    }
    case 21:
      if (OwnPet.stageSex == 0) OwnPet.stageSex = 1;
      else if (OwnPet.stageSex == 100) OwnPet.stageSex = 101;
      // The step depends on the last digit, which itself stays the same: 1203 becomes 1203 + 100 +
      // 300 = 1603, and 1200 becomes 1300. The key in g_Role has to follow.
      OwnPet.key = static_cast<std::uint16_t>(OwnPet.key + 100 + 100 * (OwnPet.key % 10));
      PetSetCurrentPet(OwnPet.key);
      break;
    case 22: PetDied(payload); break;
    case 23:
      if (PetByte(payload) == 1) PetNotice(pet_text::kPetsFull);
      break;
    case 24:
      if (Tcs_Man* own = PetOwnMan()) own->SendPetAway();
      OwnPet = {};
      PetsHandle_FreeIfWindow();
      break;
    case 25: Rcv_Prompt(PetCut(PetYourPet(21) + pet_text::kRecalled, 47)); break;
    case 26: PetBackFromGrazing(payload); break;
    case 27: Rcv_Prompt(pet_text::kGrazing); break;
    case 29: {
      const std::uint8_t points = PetByte(payload);
      // Stored in OwnPet even when the form is closed, so the number is not lost.
      OwnPet.points = points;
      if (g_AddPointForm) g_AddPointForm->SetRemaining(points);
      break;
    }
    case 31:
    case 32:
    case 33:
    case 35:
    case 36:
    case 37: PetRanch(sub, payload); break;
    case 38: {
      const std::uint32_t number = Rcv_ReadCharNo(payload);
      const std::string name = PetShortStr(payload);
      if (Tcs_Man* man = Rcv_FindMan(number)) man->PetName = name;
      break;
    }
    // Sub-codes without a case, such as 28, 30 and 34, are ignored and not treated as errors.
    default: break;
  }
}

void InstallPetHandlers(Tcs_MsgRcvCtrl& dispatcher) { dispatcher.SetHandler(35, RcvPets); }

}  // namespace qel
