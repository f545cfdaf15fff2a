// Senders of city and faction administration: domestic work and rating, property pages and list
// boards, supplies, market plans, taxes, relief, winning over, castle activities, the wanted list,
// facilities, generals, merging and alliances, and war supplies.
#include "common/checked.h"
#include "net/msg_sender.h"
#include "net/net_message.h"
#include "net/sender_hooks.h"

namespace qel {

namespace {

// The four number fields of the materiel windows, each a byte.
void AppendFourFields(TNetMessage& msg, std::span<const std::int64_t, 4> fields) {
  // The fields arrive as 64-bit numbers but each must fit in a byte, so checked_cast guards the
  // narrowing. They are added in the order of the span, which SendWarSupplyMake and
  // SendWarSupplyMake5 both rely on.
  for (std::int64_t f : fields) msg.Byte(checked_cast<std::uint8_t>(f));
}

}  // namespace

void Tcs_MsgSender::SendDomesticWork(int kind) { TNetMessage(32, 1).Byte(kind).Send(); }
void Tcs_MsgSender::SendRatingQuery() { TNetMessage(32, 2).Send(); }
void Tcs_MsgSender::SendRatingMerits(std::string_view block) { TNetMessage(32, 3).Raw(block).Send(); }
void Tcs_MsgSender::SendRatingOrders(std::string_view block) { TNetMessage(32, 4).Raw(block).Send(); }

// The page number is itself the sub-code. Page 12 alone has sub-pages and needs one from 1 to 3;
// for other pages subPage is ignored.
void Tcs_MsgSender::SendPropertyQuery(int page, int subPage) {
  TNetMessage msg(34, checked_cast<std::uint8_t>(page));
  if (page == 12) {
    // Leaves before Send is reached, so page 12 with a wrong sub-page sends nothing instead of a
    // query without its field.
    if (subPage < 1 || subPage > 3) return;
    msg.Byte(subPage);
  }
  msg.Send();
}

void Tcs_MsgSender::SendListBoardQuery(int page, int subPage) {
  TNetMessage msg(36, checked_cast<std::uint8_t>(page));
  // Here 0 means no sub-page, and the field is left out rather than sent as 0. Unlike
  // SendPropertyQuery, any page may carry one.
  if (subPage != 0) msg.Byte(subPage);
  msg.Send();
}

// Kind 1 ignores the item id, while kind 2 needs one and sends nothing when it is 0.
void Tcs_MsgSender::SendMilitiaSupplyCmd(int kind, std::int64_t itemId) {
  if (kind == 1) {
    TNetMessage(11, 42).Send();
  } else if (kind == 2 && itemId != 0) {
    TNetMessage(11, 43).Word(itemId).Send();
  }
}

void Tcs_MsgSender::SendMilitiaQuery45() { TNetMessage(11, 45).Send(); }

// Kind 0 has a sub-code of its own, 46, without fields. Every other kind goes out unfiltered as
// the first byte of 11,44, followed by the plan.
void Tcs_MsgSender::SendMilitiaMarketCmd(int kind, int plan) {
  if (kind == 0) {
    TNetMessage(11, 46).Send();
  } else {
    TNetMessage(11, 44).Byte(kind).Byte(plan).Send();
  }
}

// The kinds are the caller's own numbers, not sub-codes: kind 13 goes out as 50 and kind 20 as 55.
// Only kind 13 uses value, and unlisted kinds send nothing.
void Tcs_MsgSender::SendMilitiaCmd(int kind, int value) {
  switch (kind) {
    case 1: TNetMessage(11, 47).Send(); break;
    case 11: TNetMessage(11, 48).Send(); break;
    case 12: TNetMessage(11, 49).Send(); break;
    case 13: TNetMessage(11, 50).Byte(value).Send(); break;
    case 20: TNetMessage(11, 55).Send(); break;
    default: break;
  }
}

// Each kind uses at most one argument: kind 1 the block, kinds 3 and 4 the value, kind 2 neither.
// Kind 4 does not continue the run of sub-codes from 51 to 53 but uses 61, since 54 belongs to
// SendReliefAreaCmd.
void Tcs_MsgSender::SendTaxCmd(int kind, int value, std::string_view block) {
  switch (kind) {
    case 1: TNetMessage(11, 51).Raw(block).Send(); break;
    case 2: TNetMessage(11, 52).Send(); break;
    case 3: TNetMessage(11, 53).Byte(value).Send(); break;
    case 4: TNetMessage(11, 61).Byte(value).Send(); break;
    default: break;
  }
}

void Tcs_MsgSender::SendReliefAreaCmd(int kind, std::span<const std::uint16_t, 43> citySlots) {
  if (kind == 0) {
    TNetMessage(11, 54).Send();
  } else if (kind == 1) {
    TNetMessage msg(11, 60);
    for (std::uint16_t v : citySlots) {
      // Empty slots are skipped, so the message holds the chosen cities without their positions:
      // slots 0, 7, 0, 9 send just 7 and 9.
      if (v != 0) msg.Word(v);
    }
    // The two codes alone make a size of 2, so a larger size means at least one city was added. A
    // list of nothing but zeros is not sent.
    if (msg.Size() > 2) msg.Send();
  }
}

void Tcs_MsgSender::SendMilitiaLure(int kind, std::int64_t player, int answer) {
  if (kind == 1) {
    TNetMessage(11, 56).Long(player).Send();
  } else if (kind == 2) {
    TNetMessage(11, 57).Long(player).Byte(answer).Send();
  }
}

void Tcs_MsgSender::SendMilitiaQuery59(int value) { TNetMessage(11, 59).Byte(value).Send(); }
void Tcs_MsgSender::SendMilitiaAmount58(std::int64_t value) { TNetMessage(11, 58).Long(value).Send(); }
// The text goes through SendSecret, the same way as the secret codes of a militia, so keep that
// call if the fields change.
void Tcs_MsgSender::SendMilitiaText62(std::string_view text) { TNetMessage(11, 62).Str8(text).SendSecret(); }

// Flag 0 sends the bare 11,64 and ignores the switches; flag 1 sends all eleven under 11,63. Other
// flags send nothing.
void Tcs_MsgSender::SendCastleActivity(int flag, std::span<const std::uint8_t, 11> switches) {
  if (flag == 0) {
    TNetMessage(11, 64).Send();
  } else if (flag == 1) {
    TNetMessage msg(11, 63);
    // Each switch becomes two bytes, its number from 1 and its state, where on is 1 and off is 2,
    // not 0. If the first is on and the second off, the message begins 1, 1, 2, 2.
    for (int i = 0; i < 11; ++i) msg.Byte(i + 1).Byte(switches[static_cast<std::size_t>(i)] ? 1 : 2);
    msg.Send();
  }
}

void Tcs_MsgSender::SendMilitiaCmd70(int kind, int value) {
  if (kind == 1) {
    TNetMessage(11, 70).Byte(1).Send();
  } else if (kind == 2) {
    TNetMessage(11, 70).Byte(2).Byte(value).Send();
  }
}

void Tcs_MsgSender::SendMilitiaCmd73(int kind, int answer) {
  if (kind == 1 || kind == 2) {
    TNetMessage(11, 73).Byte(kind).Send();
  } else if (kind == 3) {
    TNetMessage(11, 73).Byte(3).Byte(answer).Send();
  }
}

void Tcs_MsgSender::SendWantedPost(int kind, std::string_view name, std::int64_t bounty) {
  if (kind == 1) {
    // A posting needs a bounty of at least 10000 and a name of at least 2 bytes, counted as bytes
    // and not as characters. Anything less is dropped without a sign to the caller, so a window
    // that wants to explain the refusal must test the same limits first.
    if (bounty > 9999 && name.size() >= 2) TNetMessage(11, 69, 1).Str8(name).Long(bounty).Send();
  } else if (kind == 2) {
    TNetMessage(11, 69, 2).Send();
  }
}

void Tcs_MsgSender::SendFacilityCmd(int kind, int value) {
  // For a staff character none of the facility commands go out, the queries without a value
  // included.
  if (SenderHooks().OwnCharacterIsStaff()) return;
  switch (kind) {
    case 1: TNetMessage(31, 1).Byte(value).Send(); break;
    case 2: TNetMessage(31, 2).Byte(value).Send(); break;
    case 3: TNetMessage(31, 3).Send(); break;
    // Kinds 4 and 5 leave the 31 group and go out under 11, so the kind matches the sub-code just
    // for kinds 1 to 3.
    case 4: TNetMessage(11, 65).Send(); break;
    case 5: TNetMessage(11, 66).Send(); break;
    default: break;
  }
}

void Tcs_MsgSender::SendFunctionFormCmd(int kind) { TNetMessage(75, checked_cast<std::uint8_t>(kind)).Send(); }
void Tcs_MsgSender::SendGeneralCmd(int sub) { TNetMessage(72, checked_cast<std::uint8_t>(sub)).Send(); }

void Tcs_MsgSender::SendGeneralAnswer(int value) {
  if (value == 1 || value == 2) TNetMessage(72, 4).Byte(value).Send();
}

// Only subs 7 and 10 take an answer byte here; any other sub is dropped, which also makes the
// plain cast to a byte harmless.
void Tcs_MsgSender::SendGeneralKeepAnswer(int sub, int answer) {
  if (sub == 7 || sub == 10) TNetMessage(72, static_cast<std::uint8_t>(sub)).Byte(answer).Send();
}

// Sub 8 goes out bare and ignores value; sub 9 carries it.
void Tcs_MsgSender::SendGeneralValue(int sub, std::int64_t value) {
  if (sub == 8) {
    TNetMessage(72, 8).Send();
  } else if (sub == 9) {
    TNetMessage(72, 9).Word(value).Send();
  }
}

void Tcs_MsgSender::SendGeneralGem(int slot, const TItemRec5& item) {
  TNetMessage(72, 11, 1).Byte(slot).Raw(item.Wire()).Send();
}

// The kind becomes the third code after 72,6 and sets the width of the value: none for 6 and 7, a
// word for 13, a byte for 20 and 30. A new kind must be listed here, or it sends nothing.
void Tcs_MsgSender::SendTeleport(int kind, std::int64_t value) {
  switch (kind) {
    case 6:
    case 7: TNetMessage(72, 6, static_cast<std::uint8_t>(kind)).Send(); break;
    case 13: TNetMessage(72, 6, 13).Word(value).Send(); break;
    case 20:
    case 30: TNetMessage(72, 6, static_cast<std::uint8_t>(kind)).Byte(value).Send(); break;
    default: break;
  }
}

// Third code 27 of the same 72,6 group. It has its own sender because it needs a name besides the
// number, which SendTeleport cannot carry.
void Tcs_MsgSender::SendTransportToName(std::int64_t value, std::string_view name) {
  TNetMessage(72, 6, 27).Long(value).Str8(name).Send();
}

void Tcs_MsgSender::SendMergeCmd(int sub, int value) {
  TNetMessage(104, checked_cast<std::uint8_t>(sub), checked_cast<std::uint8_t>(value)).Send();
}

// The same codes as SendMergeCmd(1, 4), fixed here so that the caller needs no numbers.
void Tcs_MsgSender::SendAllianceQuery4() { TNetMessage(104, 1, 4).Send(); }

void Tcs_MsgSender::SendAllianceCmd(int kind, int value, std::int64_t number, std::string_view text,
                                    bool inCampScene) {
  // The proposal that carries the secret code (number 1 with a text) and every 104,7,3 need the
  // own map to be a camp scene.
  const bool withCode = number == 1 && !text.empty();
  // The kind is the second code, and for kinds 2, 3, 7 and 10 the value is the third. Kinds 4, 5
  // and 6 ignore value. The number's width changes between branches, a word in some and a byte in
  // others, so the branches cannot be merged freely.
  switch (kind) {
    case 2:
      if (value == 1) {
        TNetMessage(104, 2, 1).Word(number).Send();
      } else if (value == 2 && withCode) {
        // Outside a camp scene the proposal with a code ends here and sends nothing; it does not
        // fall through to the plain form below, which would drop the code.
        if (inCampScene) TNetMessage(104, 2, 2).Byte(1).Raw(text).Send();
      } else if (value == 2) {
        // Reached with a number other than 1, or with number 1 and an empty text; neither case
        // needs a camp scene.
        TNetMessage(104, 2, 2).Byte(number).Send();
      }
      break;
    case 3:
      if (value == 1) {
        TNetMessage(104, 3, 1).Byte(number).Send();
      } else if (value == 2) {
        TNetMessage(104, 3, 2).Byte(number).Raw(text).Send();
      }
      break;
    case 4: TNetMessage(104, 4).Byte(number).Send(); break;
    case 5: TNetMessage(104, 5).Raw(text).SendSecret(); break;  // carries both secret codes
    case 6: TNetMessage(104, 6).Word(number).Raw(text).Send(); break;
    case 7:
      if (value == 1) {
        TNetMessage(104, 7, 1).Send();
      } else if (value == 2) {
        TNetMessage(104, 7, 2).Word(number).Send();
      } else if (value == 3 && inCampScene) {
        // A number other than 1 goes out alone. Number 1 must bring a text, and without one
        // nothing is sent, unlike 104,2,2, where number 1 with an empty text still goes out.
        if (number != 1) {
          TNetMessage(104, 7, 3).Byte(number).Send();
        } else if (!text.empty()) {
          TNetMessage(104, 7, 3).Byte(1).Raw(text).Send();
        }
      }
      break;
    case 10:
      if (value == 1) {
        TNetMessage(104, 10, 1).Word(number).Send();
      } else if (value == 2) {
        TNetMessage(104, 10, 2).Word(number).Raw(text).Send();
      }
      break;
    default: break;
  }
}

void Tcs_MsgSender::SendWarSupplyCmd(int sub) { TNetMessage(45, checked_cast<std::uint8_t>(sub)).Send(); }

// The four byte fields stand between the two leading words and the count, whereas
// SendWarSupplyMake5 puts the count ahead of them.
void Tcs_MsgSender::SendWarSupplyMake(std::int64_t first, std::int64_t second,
                                      std::span<const std::int64_t, 4> fields, std::int64_t count) {
  TNetMessage msg(45, 1);
  msg.Word(first).Word(second);
  AppendFourFields(msg, fields);
  msg.Long(count).Send();
}

void Tcs_MsgSender::SendWarMaterialSet(int set, std::int64_t value, int number,
                                       std::span<const TMaterialAmount> materials) {
  TNetMessage msg(45, 3, checked_cast<std::uint8_t>(set));
  msg.Word(value).Byte(number);
  // Remembers the size with just the fixed fields, so the test after the loop can tell whether any
  // material was added. Measuring it keeps that test right when the fields above change.
  const std::size_t head = msg.Size();
  for (const TMaterialAmount& m : materials) {
    // Materials without a positive quantity are left out, and the rest go as pairs of id and
    // quantity. Amounts of 0 for id 10 and 3 for id 20 send just 20, 3.
    if (m.Quantity > 0) msg.Word(m.ItemId).Word(m.Quantity);
  }
  // With no material left the whole order is dropped, not sent empty.
  if (msg.Size() > head) msg.Send();
}

void Tcs_MsgSender::SendWarSupplyMake5(int number, std::int64_t value, std::int64_t count,
                                       std::span<const std::int64_t, 4> fields) {
  TNetMessage msg(45, 5, checked_cast<std::uint8_t>(number));
  msg.Word(value).Long(count);
  AppendFourFields(msg, fields);
  msg.Send();
}

// Here the number is the third code, in front of the value; SendWarSupplyEvent sends the same
// value without a third code.
void Tcs_MsgSender::SendWarSupplyOrder(int sub, int number, std::int64_t value) {
  TNetMessage(45, checked_cast<std::uint8_t>(sub), checked_cast<std::uint8_t>(number)).Word(value).Send();
}

void Tcs_MsgSender::SendWarSupplyEvent(int sub, std::int64_t value) {
  TNetMessage(45, checked_cast<std::uint8_t>(sub)).Word(value).Send();
}

void Tcs_MsgSender::SendWarSupplyMerge(int kind, int value, std::int64_t amount) {
  TNetMessage(45, 13).Byte(kind).Byte(value).Word(amount).Send();
}

}  // namespace qel
