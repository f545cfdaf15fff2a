#pragma once
// Names of shared objects (hand-off channels) that no other test process running beside this one
// takes: the tag, this process and a random number, at most 16 characters in all.
#include <string>

namespace qel::test {

std::string UniqueChannelId(const std::string& tag);

}  // namespace qel::test
