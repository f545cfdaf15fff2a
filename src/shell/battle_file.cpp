/*
 * Reads the battle file into two tables and answers name lookups from them. LoadWCL fetches the
 * bytes and LoadBytes parses them in file order: head, battles, parts. Battles are found by number
 * counted from 1, parts by their key.
 */
#include "shell/battle_file.h"

#include <algorithm>

#include "common/byte_io.h"
#include "platform/paths.h"

namespace qel {

CZo_BattleFile* g_BattleFile = nullptr;

std::string TWarBattleRec::Name() const {
  // The length byte is capped at the 213 bytes that follow it, so a bad length cannot read past
  // the record.
  const std::size_t len = std::min<std::size_t>(bytes[2], kSize - 3);
  return std::string(reinterpret_cast<const char*>(bytes.data() + 3), len);
}

void CZo_BattleFile::LoadWCL(std::string_view gamePath) {
  auto file = File_Read(gamePath);
  if (!file) throw BattleFileError();
  LoadBytes(*file);
}

void CZo_BattleFile::LoadBytes(std::span<const std::uint8_t> file) {
  try {
    ByteReader in(file);
    const std::uint8_t magicLength = in.U8();
    const std::string magic = in.Str(32);
    // The magic sits in a fixed 32-byte field; only its first 19 characters are compared.
    if (magicLength != kMagic.size() || magic.compare(0, kMagic.size(), kMagic) != 0)
      throw std::runtime_error("Not WCL File");
    const std::int32_t version = in.I32();
    const std::int32_t battleCount = in.I32();
    const std::int32_t partCount = in.I32();
    // Another version is no error: the call returns with both tables as they were.
    if (version != 1) return;
    if (battleCount < 0 || partCount < 0) throw std::runtime_error("negative count");
    // Sizes are checked against what the file holds before anything is allocated.
    const std::size_t battleCountU = static_cast<std::size_t>(battleCount);
    // Dividing what remains avoids the overflow that multiplying a huge count could cause.
    if (battleCountU > in.Remaining() / TWarBattleRec::kSize) throw ReadError("battle table past the end");
    battles_.assign(battleCountU, TWarBattleRec{});
    for (auto& b : battles_) in.Read(b.bytes.data(), b.bytes.size());
    const std::size_t partCountU = static_cast<std::size_t>(partCount);
    if (partCountU > in.Remaining() / TWarBattlePartRec::kSize) throw ReadError("part table past the end");
    parts_.assign(partCountU, TWarBattlePartRec{});
    for (auto& p : parts_) {
      auto raw = in.Span(TWarBattlePartRec::kSize);
      // The key is stored low byte first: bytes 2 and 1 give 258.
      p.key = static_cast<std::int16_t>(raw[0] | raw[1] << 8);
      const std::size_t len = std::min<std::size_t>(raw[2], 16);
      p.name.assign(reinterpret_cast<const char*>(raw.data() + 3), len);
    }
  } catch (const std::exception&) {
    // Whatever failed, callers see a single exception type.
    throw BattleFileError();
  }
}

std::string CZo_BattleFile::BattleName(int n) const {
  if (n < 1 || static_cast<std::size_t>(n) > battles_.size()) return {};
  return battles_[static_cast<std::size_t>(n - 1)].Name();
}

const TWarBattlePartRec* CZo_BattleFile::FindPart(std::int16_t key) const {
  // With duplicate keys the first in file order wins.
  auto it = std::find_if(parts_.begin(), parts_.end(), [&](const TWarBattlePartRec& p) { return p.key == key; });
  return it == parts_.end() ? nullptr : &*it;
}

std::string CZo_BattleFile::PartLabel(int battle, std::int16_t key) const {
  const auto* part = FindPart(key);
  if (!part || battle < 1 || static_cast<std::size_t>(battle) > battles_.size()) return {};
  return BattleName(battle) + "-" + part->name;
}

}  // namespace qel
