// Senders of the war steed's commands, the own character's special actions and one point report,
// and marriage with its tab pages.
#include <algorithm>

#include "common/checked.h"
#include "net/msg_sender.h"
#include "net/net_message.h"
#include "net/sender_hooks.h"

namespace qel {

namespace {

// Steed skills that need no target (numbers below 64).
constexpr int kSelfTargetedSkills[] = {3,  4,  5,  6,  9,  10, 12, 15, 17, 18, 21, 23, 24,
                                       29, 30, 35, 36, 41, 42, 47, 48, 51, 53, 58, 59};

// A plain search through the list. It knows nothing of skills from 64 up, so the caller tests that
// limit itself.
bool IsSelfTargetedSkill(int skill) {
  return std::find(std::begin(kSelfTargetedSkills), std::end(kSelfTargetedSkills), skill) !=
         std::end(kSelfTargetedSkills);
}

}  // namespace

void Tcs_MsgSender::SendWarMountTake(int kind) {
  // A staff character takes no steed; the test stands ahead of both kinds.
  if (SenderHooks().OwnCharacterIsStaff()) return;
  if (kind == 1) {
    TNetMessage(73, 1, 1).Send();
  } else if (kind == 2) {
    // Kind 2 goes out under 73,3, the sub-code that SendWarMountRelease also uses; third codes 1
    // and 2 keep the two apart.
    TNetMessage(73, 3, 1).Send();
  }
}

void Tcs_MsgSender::SendWarMountRelease(std::int64_t steed) { TNetMessage(73, 3, 2).Word(steed).Send(); }
void Tcs_MsgSender::SendWarMountMount() { TNetMessage(73, 2, 1).Send(); }
void Tcs_MsgSender::SendWarMountDismount() { TNetMessage(73, 2, 2).Send(); }

void Tcs_MsgSender::SendWarMountPoints(int attribute, int mode, int amount) {
  TNetMessage(73, 5).Byte(attribute).Byte(mode).Byte(amount).Send();
}

// Kind 1 ignores the items. Kinds 2 and 3 send the number of records and then the records; an
// empty span still goes out, with a count of 0.
void Tcs_MsgSender::SendWarMountItem(int kind, std::span<const TItemRec5> items) {
  if (kind == 1) {
    TNetMessage(73, 7, 1).Send();
  } else if (kind == 2 || kind == 3) {
    TNetMessage msg(73, 7, static_cast<std::uint8_t>(kind));
    // The count goes ahead of the records so that the reader knows how many follow; it has to fit
    // in a byte, which checked_cast guards.
    msg.Byte(checked_cast<std::uint8_t>(items.size()));
    for (const TItemRec5& item : items) msg.Raw(item.Wire());
    msg.Send();
  }
}

void Tcs_MsgSender::SendWarMountRename(std::string_view name) { TNetMessage(73, 4, 5).Raw(name).Send(); }

// The kind is the third code after 73,4. Kinds 4, 5 and 7 are not taken here because
// SendWarMountSkillOn, SendWarMountRename and SendWarMountMove send them with other fields.
void Tcs_MsgSender::SendWarMountSkill(int kind, int skill, std::string_view text) {
  if (kind == 1 || kind == 3) {
    TNetMessage(73, 4, static_cast<std::uint8_t>(kind)).Byte(skill).Send();
  } else if (kind == 2) {
    const bool needsText = skill == 3 || skill == 6 || skill == 7;
    // Skills 3, 6 and 7 mean nothing without their text, so the command is dropped. For the other
    // skills a given text is left out of the message.
    if (needsText && text.empty()) return;
    TNetMessage msg(73, 4, 2);
    msg.Byte(skill);
    if (needsText) msg.Raw(text);
    msg.Send();
  } else if (kind == 6) {
    TNetMessage(73, 4, 6).Send();
  }
}

// Mind the order of the parameters: y comes last, after the target, although the message carries x
// and y side by side. Swapped arguments would still compile, as they are all numbers.
void Tcs_MsgSender::SendWarMountSkillOn(int skill, std::int64_t x, std::int64_t targetId, int targetKind,
                                        std::int64_t y) {
  // Skills are numbered in groups of six, and the message wants the place within the group, from 1
  // to 6. Skill 13 gives 1, and skill 12, with a remainder of 0, gives 6.
  const int slot = skill % 6 == 0 ? 6 : skill % 6;
  TNetMessage msg(73, 4, 4);
  msg.Byte(slot);
  // A listed skill sends its slot alone: skill 12 sends just 6. Skill 13 is not in the list, so
  // slot 1 is followed by the place, the target's kind and its number. Skills from 64 up always
  // carry the target.
  if (!(skill <= 63 && IsSelfTargetedSkill(skill))) msg.Word(x).Word(y).Byte(targetKind).Long(targetId);
  msg.Send();
}

void Tcs_MsgSender::SendWarMountMove(std::int64_t x, std::int64_t y) {
  TNetMessage(73, 4, 7).Word(x).Word(y).Send();
}

// The target's width depends on the kind, a word for kind 1 and a long for kind 2, so the two
// branches cannot share one line. Kind 3 sends no fields.
void Tcs_MsgSender::SendWarMountAttack(int kind, std::int64_t x, std::int64_t y, std::int64_t target) {
  if (kind == 1) {
    TNetMessage(73, 6, 1).Word(x).Word(y).Word(target).Send();
  } else if (kind == 2) {
    TNetMessage(73, 6, 2).Word(x).Word(y).Long(target).Send();
  } else if (kind == 3) {
    TNetMessage(73, 6, 3).Send();
  }
}

void Tcs_MsgSender::SendNpcSkill12(std::int64_t x, std::int64_t y, std::int64_t target) {
  TNetMessage(51, 12).Word(x).Word(y).Byte(2).Long(target).Send();
}

void Tcs_MsgSender::SendNpcSkill13() { TNetMessage(51, 13).Send(); }

void Tcs_MsgSender::SendObjectPoint(std::int64_t objectValue, std::int64_t ownNumber, std::int64_t x,
                                    std::int64_t y) {
  TNetMessage(6, 10).Word(objectValue).Long(ownNumber).Word(x).Word(y).Send();
}

void Tcs_MsgSender::SendSpecialAction(int action) { TNetMessage(56, 1).Byte(action).Send(); }
void Tcs_MsgSender::SendSpecialCast(int action) { TNetMessage(56, 2).Byte(action).Send(); }

// Kind 1 sends its number alone and ignores the target; kind 2 adds the target's kind and number.
void Tcs_MsgSender::SendRoleSpecial5(int kind, int targetKind, std::int64_t target) {
  if (kind == 1) {
    TNetMessage(56, 2, 5).Byte(1).Send();
  } else if (kind == 2) {
    TNetMessage(56, 2, 5).Byte(2).Byte(targetKind).Long(target).Send();
  }
}

void Tcs_MsgSender::SendRideSkill(int skill, std::string_view targets) {
  TNetMessage(56, 3).Byte(skill).Raw(targets).Send();
}

void Tcs_MsgSender::SendRideCmd(int kind, std::string_view block) {
  TNetMessage(56, 4).Byte(kind).Raw(block).Send();
}

void Tcs_MsgSender::SendRideState(int kind, std::string_view block) {
  if (kind < 1 || kind > 9) return;
  // Kinds 2, 3 and 6 stand alone, so a block passed with them is replaced by an empty one.
  // SendRideCmd does not test the kind, which is why the range check is made here.
  const bool alone = kind == 2 || kind == 3 || kind == 6;
  SendRideCmd(kind, alone ? std::string_view() : block);
}

// Uses the same 56,4 as SendRideCmd, with a byte and a long in place of the block; the kind is not
// limited here.
void Tcs_MsgSender::SendRideValue(int kind, int value, std::int64_t longValue) {
  TNetMessage(56, 4).Byte(kind).Byte(value).Long(longValue).Send();
}

void Tcs_MsgSender::SendTabPageCmd(int page) { TNetMessage(74, 1).Byte(page).Send(); }
void Tcs_MsgSender::SendWeddingQuery() { TNetMessage(74, 2, 1).Send(); }

void Tcs_MsgSender::SendWeddingInvitation(std::string_view invitee, std::string_view text) {
  TNetMessage(74, 2, 2).Str8(invitee).Raw(text).Send();
}

// The payload takes the place of both fields of the overload above, so the caller must have
// written the invitee and the text into it already.
void Tcs_MsgSender::SendWeddingInvitation(std::string_view payload) { TNetMessage(74, 2, 2).Raw(payload).Send(); }

void Tcs_MsgSender::SendProposal(std::int64_t player) { TNetMessage(74, 3, 1).Long(player).Send(); }
void Tcs_MsgSender::SendProposalAnswer(int answer) { TNetMessage(74, 3, 2).Byte(answer).Send(); }

void Tcs_MsgSender::SendSweetWords(std::string_view text) {
  // Exactly 255 bytes still go out, and 256 throw. The text is refused rather than cut, so the
  // caller has to limit it beforehand.
  if (text.size() > 255) throw RangeError("sweet words longer than 255 bytes");
  TNetMessage(74, 4).Raw(text).Send();
}

}  // namespace qel
