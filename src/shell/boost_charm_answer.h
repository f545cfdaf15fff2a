#pragma once
// The game shell's answer to the boost-charm question a gem fusion asks after the protection
// charm: notes the answer and opens the gem fusion window for the own character.
namespace qel {

void BoostCharmAnswer(bool answer);

}  // namespace qel
