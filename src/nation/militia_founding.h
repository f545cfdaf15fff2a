#pragma once
// The procedures behind the command panel's first five militia commands: claiming the right to
// found a militia, supporting another player's founding, withdrawing a founding or a support,
// founding the militia with its name and secret word, and leaving the militia's faction. Each
// checks the own character and the panel's founding fields in a fixed order, stops at the first
// refusal (sending nothing), asks through the shared modal prompt and sends one request. The
// secret word is typed each time, travels once in the founding request and is wiped from the
// prompt's fields and every working copy right after the send.
#include <string>
#include <string_view>

namespace qel {

void Militia_ClaimFoundingRight();  // command 0
void Militia_SupportFounder();      // command 1
void Militia_WithdrawFounding();    // command 2
void Militia_Found();               // command 3
void Militia_Leave();               // command 4

// The prompt's handlers of the steps above.
void Militia_SendSupport(int tag);
void Militia_ConfirmWithdraw(int tag);
void Militia_AskFoundingDetails(int tag);
void Militia_SendFounding(int tag);
void Militia_ConfirmLeave(int tag);
void Militia_PromptCancelled(int tag);

// prefix + name cut together to `nameRoom` bytes, then + suffix, the whole cut to `total` bytes;
// no cut splits a two-byte character.
std::string Militia_JoinName(std::string_view prefix, std::string_view name, std::string_view suffix,
                             int nameRoom, int total);

}  // namespace qel
