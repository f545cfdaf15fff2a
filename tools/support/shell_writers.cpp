/*
 * Builds the bytes of several data files in memory. Fixed-size records start as zeroed buffers and
 * get their fields at fixed offsets, while headers and streams are appended through ByteWriter.
 * The item table and the enciphered NPC file take key bytes from GetSettings(), so their output
 * depends on the current settings. LzssStream differs in that it gathers items first and lays out
 * flag bytes only when Bare or Block is called.
 */
#include "support/shell_writers.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

#include "common/settings.h"

namespace qel::test {

Bytes ObjDataFile(const std::vector<ObjDataSpec>& records) {
  const auto& key = GetSettings().objDataNameKey;
  Bytes out;
  for (const auto& r : records) {
    // Starting from zeros means that every offset not set below is stored as 0.
    Bytes rec(81, 0);
    auto put16 = [&](std::size_t at, std::uint16_t v) { rec[at] = v & 0xFF, rec[at + 1] = v >> 8; };
    put16(0, r.id);
    // The name has bytes 3 to 16, right before the class byte at 17, so it is cut at 14.
    const std::size_t len = std::min<std::size_t>(r.name.size(), 14);
    // The override changes this byte alone; the name bytes below still follow the real length.
    rec[2] = r.lengthOverride >= 0 ? static_cast<std::uint8_t>(r.lengthOverride) : static_cast<std::uint8_t>(len);
    // Each character is XORed with the key byte at its own position. Bytes after the name stay
    // plain zeros, not scrambled ones.
    for (std::size_t k = 0; k < len; ++k) rec[3 + k] = static_cast<std::uint8_t>(static_cast<std::uint8_t>(r.name[k]) ^ key[k]);
    rec[17] = r.classByte;
    put16(18, static_cast<std::uint16_t>(r.valueA));
    // The 32-bit value is split into halves, low half first, filling bytes 20 to 23.
    put16(20, static_cast<std::uint16_t>(r.valueB & 0xFFFF));
    put16(22, static_cast<std::uint16_t>(r.valueB >> 16));
    rec[28] = r.unitWeight;
    rec[29] = r.effectKind0;
    put16(30, static_cast<std::uint16_t>(r.effectValue0));
    rec[43] = r.thirdReqKind;
    rec[46] = r.thirdReqLevel;
    rec[53] = r.durability;
    rec[55] = r.equipKind;
    rec[56] = r.useKind;
    std::copy(std::begin(r.classPermissions), std::end(r.classPermissions), rec.begin() + 49);
    rec[57] = r.stackMode;
    put16(60, r.repairId0);
    put16(68, static_cast<std::uint16_t>(r.repairQty0));
    rec[80] = r.valueK;
    out.insert(out.end(), rec.begin(), rec.end());
  }
  return out;
}

Bytes NpcRecord(std::int32_t id, const std::string& name, std::uint16_t itemCode) {
  Bytes b(235, 0);
  ByteWriter w;
  w.I32(id);
  // The head is 4 id bytes, 1 length byte and up to 10 name bytes, 15 at most, so it ends before
  // the item code at 15.
  w.U8(static_cast<std::uint8_t>(std::min<std::size_t>(name.size(), 10)));
  w.Append(name.substr(0, 10));
  const Bytes head = w.Take();
  std::copy(head.begin(), head.end(), b.begin());
  b[15] = itemCode & 0xFF;
  b[16] = itemCode >> 8;
  return b;
}

Bytes GeneralNpcRecord(std::int32_t id, const std::string& name, std::uint8_t level, std::uint8_t rating1,
                       std::uint8_t rating2) {
  Bytes b(194, 0);
  ByteWriter w;
  w.I32(id);
  w.U8(static_cast<std::uint8_t>(std::min<std::size_t>(name.size(), 10)));
  w.Append(name.substr(0, 10));
  const Bytes head = w.Take();
  std::copy(head.begin(), head.end(), b.begin());
  b[101] = level;
  b[104] = rating1;
  b[108] = rating2;
  return b;
}

Bytes GeneralNpcFile(std::uint32_t keySource, const Bytes& plainIn) {
  Bytes plain = plainIn;
  // Rounds up to whole 16-byte blocks: 20 bytes become 32, while 32 and 0 stay as they are.
  plain.resize((plain.size() + 15) / 16 * 16, 0);
  std::uint8_t key[16];
  const auto& base = GetSettings().generalNpcKeyBase;
  // The four bytes of keySource, lowest first, are repeated across the 16 key bytes, so key bytes
  // 0, 4, 8 and 12 all use its low byte.
  for (int i = 0; i < 16; ++i) key[i] = static_cast<std::uint8_t>(base[i] ^ ((keySource >> (8 * (i % 4))) & 0xFF));
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  Bytes out(plain.size() + 16);
  int len = 0;
  int fin = 0;
  EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, key, nullptr);
  // With padding off the cipher text is as long as the input, which is why the plain text had to
  // be filled up to whole blocks first.
  EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
  EVP_EncryptUpdate(ctx.get(), out.data(), &len, plain.data(), static_cast<int>(plain.size()));
  EVP_EncryptFinal_ex(ctx.get(), out.data() + len, &fin);
  out.resize(static_cast<std::size_t>(len + fin));
  ByteWriter w;
  w.U32(keySource);
  w.Append(out);
  return w.Take();
}

Bytes BattleFile(std::int32_t version, const std::vector<std::string>& battles, const std::vector<BattlePartSpec>& parts,
                 std::string magic) {
  ByteWriter w;
  // The length must be taken before the resize: the default magic stores 19, whereas afterwards it
  // would be 32.
  w.U8(static_cast<std::uint8_t>(magic.size()));
  magic.resize(32, '\0');
  w.Append(magic);
  w.I32(version);
  w.I32(static_cast<std::int32_t>(battles.size()));
  w.I32(static_cast<std::int32_t>(parts.size()));
  for (const auto& name : battles) {
    Bytes rec(216, 0);
    rec[2] = static_cast<std::uint8_t>(name.size());
    std::copy(name.begin(), name.end(), rec.begin() + 3);
    w.Append(rec);
  }
  for (const auto& p : parts) {
    Bytes rec(19, 0);
    rec[0] = static_cast<std::uint8_t>(p.key & 0xFF);
    // The mask drops the sign bits that the shift brings in, so a key of -2 is stored as FE FF.
    rec[1] = static_cast<std::uint8_t>((p.key >> 8) & 0xFF);
    rec[2] = static_cast<std::uint8_t>(p.name.size());
    std::copy(p.name.begin(), p.name.end(), rec.begin() + 3);
    w.Append(rec);
  }
  return w.Take();
}

LzssStream& LzssStream::Literal(std::uint8_t b) {
  items_.push_back({true, b, 0});
  return *this;
}

LzssStream& LzssStream::Literals(std::span<const std::uint8_t> bytes) {
  items_.reserve(items_.size() + bytes.size());
  for (std::uint8_t b : bytes) items_.push_back({true, b, 0});
  return *this;
}

LzssStream& LzssStream::Literals(const std::string& text) {
  for (char c : text) Literal(static_cast<std::uint8_t>(c));
  return *this;
}

LzssStream& LzssStream::Match(std::uint16_t position, std::uint8_t length) {
  const auto b1 = static_cast<std::uint8_t>(position & 0xFF);
  // The low nibble holds length - 3, so 3..18 fits in 0..15, and the high nibble holds position
  // bits 8 to 11. Position 0x123 with length 5 gives the bytes 23 12.
  const auto b2 = static_cast<std::uint8_t>(((position >> 4) & 0xF0) | ((length - 3) & 0x0F));
  items_.push_back({false, b1, b2});
  return *this;
}

// Items go out in groups of up to eight behind one flag byte, where bit k is set if item k is a
// literal. The byte is reserved first and filled in once the group is known. Literal, match,
// literal gives flags 5 and five bytes in all.
Bytes LzssStream::Bare() const {
  Bytes out;
  out.reserve(items_.size() * 2 + items_.size() / 8 + 1);
  for (std::size_t g = 0; g < items_.size(); g += 8) {
    const std::size_t flagsAt = out.size();
    out.push_back(0);
    std::uint8_t flags = 0;
    for (std::size_t k = 0; k < 8 && g + k < items_.size(); ++k) {
      const auto& it = items_[g + k];
      out.push_back(it.a);
      if (it.literal) {
        flags |= static_cast<std::uint8_t>(1u << k);
      } else {
        out.push_back(it.b);
      }
    }
    out[flagsAt] = flags;
  }
  return out;
}

// The unpacked size is stored as given and is not compared with what the items expand to.
Bytes LzssStream::Block(std::uint32_t unpackedSize) const {
  ByteWriter w;
  w.U32(0x200F8D56u);
  w.U32(unpackedSize);
  w.Append(Bare());
  return w.Take();
}

Bytes GameSetsFile(std::uint16_t version, std::uint16_t size, const Bytes& block, std::uint8_t spare) {
  ByteWriter w;
  w.U8(3);
  w.Append(std::string_view("Qel"));
  w.U8(spare);
  w.U16(version);
  // This is the caller's value, not one worked out from the block, so the two can differ.
  w.U16(size);
  w.Append(block);
  return w.Take();
}

}  // namespace qel::test
