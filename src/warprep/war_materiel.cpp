/*
 * Holds the fixed tables of kinds, materials and classes, looks records up in them, prices orders
 * and turns the server's answer pages into lists. A page enters through Materiel_TakePropertyPage,
 * which picks a reader, stores the result in the shared MaterielState and then tells the window
 * concerned. Pages 5, 7 and 15 are used only while their Await flag is up, so the flag must be
 * raised before the answer comes. The lookups hand out pointers and references into static tables,
 * which stay valid for the whole run.
 */
#include "warprep/war_materiel.h"

#include <cmath>

#include "common/byte_io.h"
#include "common/errors.h"
#include "nation/militia_rights.h"
#include "net/msg_sender.h"
#include "ui/short_msg_form.h"
#include "warprep/finish_deposite_form.h"
#include "warprep/deposite_form.h"
#include "warprep/material_set_form.h"
#include "world/role.h"

namespace qel {

namespace war_materiel {
namespace {

// code, name, unit word, icon
constexpr TMaterielKind kMaterielKinds[] = {
    {1, "\xA4\x4D", "\xA7\xE2", 27101},                                   // 刀 把
    {2, "\xA9\xF2", "\xA7\xE2", 27102},                                   // 斧 把
    {3, "\xC2\xF1", "\xAA\x4B", 27103},                                   // 鎚 枝
    {4, "\xB1\xD9\xB0\xA8\xA4\x4D", "\xA7\xE2", 27104},                   // 斬馬刀 把
    {5, "\xC5\x4B\xA4\x4D", "\xA7\xE2", 27105},                           // 鐵刀 把
    {11, "\xBC\x43", "\xA7\xE2", 27111},                                  // 劍 把
    {12, "\xA4\x65", "\xAA\x4B", 27112},                                  // 叉 枝
    {13, "\xA4\xC4", "\xAA\x4B", 27113},                                  // 勾 枝
    {14, "\xAA\xF8\xAC\x60\xBC\x43", "\xA7\xE2", 27114},                  // 長柄劍 把
    {15, "\xC5\x4B\xBC\x43", "\xA7\xE2", 27115},                          // 鐵劍 把
    {21, "\xBA\x6A", "\xAA\x4B", 27121},                                  // 槍 枝
    {22, "\xA4\xE0", "\xAA\x4B", 27122},                                  // 戈 枝
    {23, "\xA5\xD9", "\xAA\x4B", 27123},                                  // 矛 枝
    {24, "\xBE\xD4\xB7\x61", "\xAA\x4B", 27124},                          // 戰戢 枝
    {25, "\xC5\x4B\xBA\x6A", "\xAA\x4B", 27125},                          // 鐵槍 枝
    {31, "\xA4\x7D", "\xB1\x69", 27131},                                  // 弓 張
    {32, "\xAA\xF8\xA4\x7D", "\xB1\x69", 27132},                          // 長弓 張
    {33, "\xA9\xB8", "\xB1\x69", 27133},                                  // 弩 張
    {34, "\xB3\x73\xA9\xB8", "\xB1\x69", 27134},                          // 連弩 張
    {35, "\xB5\x75\xA4\x7D", "\xB1\x69", 27135},                          // 短弓 張
    {41, "\xA5\xD6\xA5\xD2", "\xB0\xC6", 27301},                          // 皮甲 副
    {42, "\xC5\x4B\xA5\xD2", "\xB0\xC6", 27302},                          // 鐵甲 副
    {43, "\xC3\xC3\xA5\xD2", "\xB0\xC6", 27303},                          // 藤甲 副
    {44, "\xBF\xFB\xA5\xD2", "\xB0\xC6", 27304},                          // 鋼甲 副
    {51, "\xA5\xD6\xAC\xDE", "\xAD\xD3", 27311},                          // 皮盾 個
    {52, "\xBF\xFB\xAC\xDE", "\xAD\xD3", 27312},                          // 鋼盾 個
    {53, "\xB0\xED\xAC\xDE", "\xAD\xD3", 27313},                          // 堅盾 個
    {54, "\xA8\xBE\xC5\x40\xAC\xDE", "\xAD\xD3", 27314},                  // 防護盾 個
    {61, "\xBC\xD3\xA8\xAE", "\xA5\x78", 27214},                          // 樓車 台
    {62, "\xBD\xC4\xA8\xAE", "\xA5\x78", 27211},                          // 衝車 台
    {63, "\xA7\xEB\xA5\xDB\xA8\xAE", "\xA5\x78", 27213},                  // 投石車 台
    {64, "\xA8\xBE\xC5\x40\xA7\xEB\xA5\xDB\xA8\xAE", "\xA5\x78", 27215},  // 防護投石車 台
    {71, "\xBD\x62", "\xB5\xA9", 27401},                                  // 箭 筒
    {72, "\xA4\xF5\xBD\x62", "\xB5\xA9", 27402},                          // 火箭 筒
    {73, "\xA4\xEC\xBD\x62", "\xB5\xA9", 27403},                          // 木箭 筒
    {81, "\xB7\x68\xB9\x42\xA8\xAE", "\xA5\x78", 27221},                  // 搬運車 台
    {82, "\xBD\xFD\xAD\xAB\xA8\xAE", "\xA5\x78", 27222},                  // 輜重車 台
    {91, "\xB2\xEE", "\xBF\xB4", 27201},                                  // 船 艘
    {92, "\xB9\x42\xBF\xE9\xB2\xEE", "\xBF\xB4", 27202},                  // 運輸船 艘
    {93, "\xBC\xD3\xB2\xEE", "\xBF\xB4", 27203},                          // 樓船 艘
    {94, "\xBE\xD4\xB2\xEE", "\xBF\xB4", 27204},                          // 戰船 艘
    {101, "\xB0\xA8\xBF\xE1", "\xB0\xC6", 27321},                         // 馬蹄 副
    {102, "\xBE\xD4\xA5\xD2", "\xB0\xC6", 27322},                         // 戰甲 副
    {103, "\xC5\x40\xD7\x48", "\xB0\xC6", 27323},                         // 護脛 副
    {104, "\xC5\x40\xAD\xBA", "\xB0\xC6", 27324},                         // 護首 副
};
// Eleven rows of stone, then eleven of wood; equal tiers carry equal points in both. The size is
// written out, so a removed row would leave an all-zero record with a null name, which a lookup of
// item 0 would find.
constexpr TMaterielMaterial kMaterials[22] = {
    {25001, 1, 1, "\xA5\xDB\xC0\x59"},                     // 石頭
    {25002, 2, 2, "\xC5\x4B\xC4\x71\xA5\xDB"},             // 鐵礦石
    {25003, 3, 3, "\xBB\xC9\xC4\x71\xA5\xDB"},             // 銅礦石
    {25004, 4, 5, "\xBB\xC8\xC4\x71\xA5\xDB"},             // 銀礦石
    {25005, 5, 6, "\xAA\xF7\xC4\x71\xA5\xDB"},             // 金礦石
    {25006, 6, 8, "\xA5\xD5\xAA\xF7\xC4\x71\xA5\xDB"},     // 白金礦石
    {25007, 7, 25, "\xA5\xC8\xC5\x4B\xC4\x71\xA5\xDB"},    // 玄鐵礦石
    {25008, 8, 45, "\xC0\x73\xB0\xA9\xA4\xC6\xA5\xDB"},    // 龍骨化石
    {25009, 9, 110, "\xA9\x48\xAD\xFD\xB5\xB2\xB4\xB9"},   // 咆哮結晶
    {25010, 10, 220, "\xAC\x50\xE2\x66\xB8\x48\xA4\xF9"},  // 星殞碎片
    {25011, 11, 300, "\xB1\x6D\xAD\x69\xC6\x70\xA5\xDB"},  // 彩虹鑽石
    {25053, 1, 1, "\xA4\xEC\xC0\x59"},                     // 木頭
    {25054, 2, 2, "\xBD\x62\xA6\xCB"},                     // 箭竹
    {25055, 3, 3, "\xAE\xE4\xA4\xEC"},                     // 桐木
    {25056, 4, 5, "\xBC\xCC\xA4\xEC"},                     // 樟木
    {25057, 5, 6, "\xC0\xCC\xA4\xEC"},                     // 檜木
    {25058, 6, 8, "\xA7\xFC\xA4\xEC"},                     // 杉木
    {25059, 7, 25, "\xA6\xCA\xA6\x7E\xA5\x50\xC0\xCC"},    // 百年仙檜
    {25060, 8, 45, "\xA4\x64\xA6\x7E\xAF\xAB\xA7\xFC"},    // 千年神杉
    {25061, 9, 110, "\xAF\x51\xAF\xAB\xA4\xEC"},           // 烏神木
    {25062, 10, 220, "\xAA\x40\xC0\x73\xA4\xEC"},          // 昇龍木
    {25063, 11, 300, "\xA4\x73\xAF\xAB\xA4\xA7\xB8\xAD"},  // 山神之葉
};
constexpr TMaterielClass kClasses[kMaterielClasses] = {
    {1,
     "\xA7\xE2",
     {0, 1, 2, 3},
     {12, 14, 16, 18, 20},
     {2.2f, 0.3f, 3.5f, 0.003f},
     true,
     true,
     "\xA4\x4D",  // 刀 把
     {"b_SwordPt", "b_SwordHandle", "b_Harm", "b_Furnace"}},
    {11,
     "\xA7\xE2",
     {0, 1, 2, 3},
     {12, 14, 16, 18, 20},
     {2.3f, 0.3f, 3.5f, 0.003f},
     true,
     true,
     "\xBC\x43",  // 劍 把
     {"b_SwordPt", "b_SwordHandle", "b_Harm", "b_Furnace"}},
    {21,
     "\xAA\x4B",
     {0, 1, 2, 3},
     {12, 14, 16, 18, 20},
     {2.5f, 0.3f, 3.5f, 0.003f},
     true,
     true,
     "\xBA\x6A",  // 槍 枝
     {"b_SwordPt", "b_SwordHandle", "b_Harm", "b_Furnace"}},
    {31,
     "\xB1\x69",
     {0, 1, 2, 3},
     {12, 14, 16, 18, 20},
     {2.8f, 0.3f, 3.5f, 0.003f},
     true,
     true,
     "\xA4\x7D",  // 弓 張
     {"b_SwordPt", "b_SwordHandle", "b_Harm", "b_Furnace"}},
    {41,
     "\xB0\xC6",
     {4, 1, 5, 3},
     {8, 9, 10, 11, 12},
     {1.5f, 0.3f, 3.5f, 0.003f},
     true,
     true,
     "\xA5\xD6\xA5\xD2",  // 皮甲 副
     {"b_Shield", "b_Wristlet", "b_Pliers", "b_Furnace"}},
    {51,
     "\xAD\xD3",
     {4, 1, 5, 3},
     {8, 9, 10, 11, 12},
     {1.3f, 0.3f, 3.5f, 0.003f},
     true,
     true,
     "\xA5\xD6\xAC\xDE",  // 皮盾 個
     {"b_Shield", "b_Wristlet", "b_Pliers", "b_Furnace"}},
    {61,
     "\xA5\x78",
     {2, 4, 5, 3},
     {12, 14, 16, 18, 20},
     {4.1f, 5000.0f, 3.5f, 400.0f},
     false,
     false,
     "\xBC\xD3\xA8\xAE",  // 樓車 台
     {"b_SwordPt", "b_Shield", "b_Geer", "b_Saw"}},
    {71,
     "\xB5\xA9",
     {0, 1, 2, 3},
     {4, 5, 6, 7, 8},
     {1.1f, 0.04f, 3.5f, 0.04f},
     true,
     true,
     "\xBD\x62",  // 箭 筒
     {"b_SwordPt", "b_SwordHandle", "b_Harm", "b_Furnace"}},
    {82,
     "\xA5\x78",
     {4, 1, 5, 3},
     {12, 14, 16, 18, 20},
     {3.5f, 600.0f, 3.5f, 400.0f},
     false,
     false,
     "\xBD\xFD\xAD\xAB",  // 輜重 台
     {"b_Shield", "b_Wheel", "b_Geer", "b_Saw"}},
    {91,
     "",
     {0, 1, 4, 3},
     {16, 18, 20, 22, 24},
     {3.8f, 600.0f, 3.5f, 400.0f},
     false,
     false,
     "\xB2\xEE",  // 船
     {"b_CannonBody", "b_Hull", "b_Shield", "b_Saw"}},
    {101,
     "\xB0\xC6",
     {4, 1, 5, 3},
     {8, 9, 10, 11, 12},
     {1.4f, 0.3f, 3.5f, 0.003f},
     true,
     true,
     "\xB0\xA8\xA8\xE3",  // 馬具 副
     {"b_Shield", "b_Saddle", "b_HorseHoof", "b_HorseBag"}},
};

// Big5 bytes written as escapes, so the texts do not depend on the encoding of the source file. A
// hex escape takes in every hex digit that follows, so a plain digit or a letter a to f typed
// right after one would be swallowed. A second byte can equal an ASCII character, as the closing
// 5C (a backslash) of kFinishedDeleted does.
constexpr const char* kAttr0 = "\xA7\xF0\xC0\xBB\xA4\x4F";                  // 攻擊力
constexpr const char* kAttr1 = "\xB8\xCB\xB3\xC6\xA9\xCA";                  // 裝備性
constexpr const char* kAttr2 = "\xA7\xF0\xAB\xB0\xA4\x4F";                  // 攻城力
constexpr const char* kAttr3 = "\xAD\xB0\xA7\x43\xB7\x6C\xC3\x61\xAB\xD7";  // 降低損壞度
constexpr const char* kAttr4 = "\xA8\xBE\xBF\x6D\xA4\x4F";                  // 防禦力
constexpr const char* kAttr5 = "\xB0\x6A\xC1\xD7\xB2\x76";                  // 迴避率
constexpr const char* kFinishedDeleted =
    "\xA7\x52\xB0\xA3\xA6\xB9\xAD\x78\xB3\xC6\xA6\xA8\xA5\x5C";                      // 刪除此軍備成功
constexpr const char* kMerged = "\xAD\x78\xB3\xC6\xA6\x58\xA8\xD6\xA6\xA8\xA5\x5C";  // 軍備合併成功
constexpr const char* kQuery = "\xAC\x64\xB8\xDF";                                   // 查詢
constexpr const char* kDelete = "\xA7\x52\xB0\xA3";                                  // 刪除
constexpr const char* kMerge = "\xA6\x58\xA8\xD6";                                   // 合併
constexpr const char* kDone = "\xA7\xB9\xA6\xA8";                                    // 完成
// The Attributes of the classes address this array by place, so a name inserted in the middle
// would change their captions.
constexpr const char* kAttributeNames[6] = {kAttr0, kAttr1, kAttr2, kAttr3, kAttr4, kAttr5};

constexpr int kJobMateriel = 20;

void Notice(const std::string& text, int ms) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, ms, false);
}

void MilitiaChat(const std::string& text) {
  if (g_MsgSender) g_MsgSender->SendChat(5, text);
}

}  // namespace
}  // namespace war_materiel

// The codes have gaps and cannot serve as an index, so the table is scanned. Callers must test for
// null, as MaterielKindName does.
const TMaterielKind* Materiel_FindKind(int code) {
  for (const TMaterielKind& k : war_materiel::kMaterielKinds)
    if (k.Code == code) return &k;
  return nullptr;
}

std::string MaterielKindName(int kind) {
  const TMaterielKind* k = Materiel_FindKind(kind);
  return k ? k->Name : std::string();
}

// Builds the code from its parts, so class 3 with variant 2 becomes 32. Without the limit on the
// variant, class 0 with variant 11 would name a kind of class 1. Class 8 with variant 3 gives 83,
// which has no record and so an empty name.
std::string MaterielKindNameAt(int cls, int variant) {
  if (cls < 0 || cls >= kMaterielClasses || variant < 1 || variant > 5) return {};
  return MaterielKindName(cls * 10 + variant);
}

const TMaterielClass& Materiel_Class(int cls) {
  if (cls < 0 || cls >= kMaterielClasses) throw RangeError("materiel class outside the table");
  return war_materiel::kClasses[cls];
}

std::string_view Materiel_AttributeName(int index) {
  return index >= 0 && index < 6 ? war_materiel::kAttributeNames[index] : "";
}

const std::array<TMaterielMaterial, 22>& Materiel_Materials() {
  static const std::array<TMaterielMaterial, 22> list = [] {
    std::array<TMaterielMaterial, 22> a{};
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = war_materiel::kMaterials[i];
    return a;
  }();
  return list;
}

const TMaterielMaterial* Materiel_FindMaterial(int itemId) {
  for (const TMaterielMaterial& m : war_materiel::kMaterials)
    if (m.ItemId == itemId) return &m;
  return nullptr;
}

// Posts 1 and 8 to 12 count. A member with another post can still pass Materiel_MayWork through
// his job or his grade.
bool Materiel_HoldsOffice(const Tcs_Role& role) {
  return role.MilitiaPost == 1 || (role.MilitiaPost >= 8 && role.MilitiaPost <= 12);
}

bool Materiel_MayWork(const Tcs_Role& role) {
  return Materiel_HoldsOffice(role) || role.AssignedWork == war_materiel::kJobMateriel ||
         Militia_GradeReaches(kMilitiaRightMateriel, role.OfficeRank);
}

// Adds the price of the pieces, a part that shrinks as j grows and a part that shrinks with each
// cost grade. For class 0, 3000 pieces, j = 50 and grade 1 these are 3000 * 2.2 * 0.3 = 1980, 51 *
// 2.2 * 3.5 = 392.7 and 5 * 3000 * 0.003 = 45, together 2417.7, which rounds to 2418.
std::uint32_t Materiel_OrderCost(int cls, int quantity, int j, int costGrade) {
  const TMaterielClass& c = Materiel_Class(cls);
  const long double q = static_cast<std::uint16_t>(quantity);
  const long double c0 = c.Cost[0], c1 = c.Cost[1], c2 = c.Cost[2], c3 = c.Cost[3];
  const long double money = q * c0 * c1 + (101 - j) * c0 * c2 + (6 - costGrade) * q * c3;
  const long double rounded = std::nearbyint(money);
  // The negated test also catches a NaN. A negative sum, possible with j above 101 or a grade
  // above 6, must stop here, because casting a value that the target type cannot hold is
  // undefined.
  if (!(rounded >= 0 && rounded <= 4294967295.0L)) throw RangeError("order money does not fit");
  return static_cast<std::uint32_t>(rounded);
}

// Choice i is m0 plus i tenths of it, worked out in whole numbers so that no floating-point error
// enters. For 2418 the second choice adds 241.8, rounded to 242, and gives 2660.
std::array<std::uint32_t, 5> Materiel_MoneyChoices(std::uint32_t m0) {
  std::array<std::uint32_t, 5> m{};
  m[0] = m0;
  for (std::uint64_t i = 1; i < 5; ++i) {
    const std::uint64_t tenfold = i * m0;
    std::uint64_t part = tenfold / 10;
    const std::uint64_t rest = tenfold % 10;
    // A base of 15 adds 1.5, which goes up to 2 and gives 17; a base of 25 adds 2.5, which stays
    // at 2 and gives 27.
    if (rest > 5 || (rest == 5 && part % 2 == 1)) ++part;  // to the nearest, halves to even
    const std::uint64_t v = m0 + part;
    // The sum is formed in 64 bits, so this test sees its true value. The last choice is the first
    // to overflow, for a base above 3067833782.
    if (v > 0xFFFFFFFFu) throw RangeError("money choice does not fit");
    m[i] = static_cast<std::uint32_t>(v);
  }
  return m;
}

// Multiplies before dividing, so the fraction is dropped only at the end: 2418 gives 9672 / 10 =
// 967.
std::int64_t Materiel_RefillCost(std::int64_t money) {
  return money * 4 / 10;
}

// An order takes 14 bytes: kind 2, quantity 2, four points, completion 1, failure 1 and money 4.
// The loop condition asks for a whole record, so the reads in the body have their bytes.
std::vector<TMaterielOrderRec> Materiel_ReadStockList(std::string_view data) {
  std::vector<TMaterielOrderRec> list;
  ByteReader r(data);
  while (r.Remaining() >= 14) {
    // Seq is a single byte counted from 1, so a 256th order would wrap to 0.
    if (list.size() >= 255) throw RangeError("stock list longer than 255 orders");
    TMaterielOrderRec o;
    o.Seq = static_cast<std::uint8_t>(list.size() + 1);
    o.Kind = r.U16();
    o.Quantity = r.U16();
    for (std::uint8_t& p : o.Points) p = r.U8();
    o.Completion = r.U8();
    o.Failure = r.U8();
    // All four bytes are read to reach the next order, but only the low half is kept: 70000
    // becomes 4464.
    o.Money = static_cast<std::int32_t>(r.U32() & 0xFFFF);
    list.push_back(o);
  }
  return list;
}

std::vector<TFinishedMaterielRec> Materiel_ReadFinishedList(std::string_view data) {
  std::vector<TFinishedMaterielRec> list;
  ByteReader r(data);
  while (r.Remaining() >= 8) {
    // Entries are named by a byte: a longer list could not be told apart.
    if (list.size() >= 255) throw RangeError("finished list longer than 255 entries");
    TFinishedMaterielRec f;
    f.Seq = static_cast<std::uint8_t>(list.size() + 1);  // the byte the requests carry back
    f.Kind = r.U16();
    const std::uint16_t quantity = r.U16();
    std::array<std::uint8_t, 4> values{};
    for (std::uint8_t& v : values) v = r.U8();
    // The eight bytes are already read, so the next entry starts at the right place even when this
    // kind is too large. Such an entry is still added, with zero quantity and values, because Seq
    // counts places and skipping it would misnumber the ones after it.
    if (f.Kind <= 256) {
      f.Quantity = f.Kind / 10 == 8 ? 1 : quantity;
      f.Values = values;
    }
    list.push_back(f);
  }
  return list;
}

std::vector<TMaterialAmountRec> Materiel_ReadMaterialList(std::string_view data) {
  std::vector<TMaterialAmountRec> list;
  ByteReader r(data);
  while (r.Remaining() >= 6) {
    TMaterialAmountRec m;
    m.ItemId = r.U16();
    m.Amount = r.I32();
    if (Materiel_FindMaterial(m.ItemId)) list.push_back(m);
  }
  return list;
}

// The chat line takes its name from MaterielState.LastFinishedKind, which must be set before the
// call. A query gets only the chat line, deleting and merging a notice as well, and any other n
// does nothing.
void Materiel_NotifyDone(int n) {
  if (n == 1) war_materiel::Notice(war_materiel::kFinishedDeleted, 3000);
  if (n == 2) war_materiel::Notice(war_materiel::kMerged, 3000);
  static constexpr const char* kWords[3] = {war_materiel::kQuery, war_materiel::kDelete,
                                            war_materiel::kMerge};
  if (n >= 0 && n <= 2)
    war_materiel::MilitiaChat(MaterielKindName(MaterielState.LastFinishedKind) + kWords[n] +
                              war_materiel::kDone);
}

bool Materiel_TakePropertyPage(int page, const std::string& payload) {
  TMaterielState& s = MaterielState;
  switch (page) {
    case 5:
    case 15:
      if (!s.AwaitMaterials) return false;
      // Lowered at once, so one request takes one page; a further page 5 or 15 goes to its usual
      // reader.
      s.AwaitMaterials = false;
      s.Materials = Materiel_ReadMaterialList(payload);
      if (g_MaterialSetForm) g_MaterialSetForm->LoadMaterials(payload);
      return true;
    case 7:
      if (!s.AwaitCostGrade) return false;
      // The flag is still up when this throws, so a complete page that comes later is accepted.
      if (payload.size() < 2) throw ReadError("cost grade page cut short");
      s.CostGrade = static_cast<std::uint8_t>(payload[1]);
      s.AwaitCostGrade = false;
      return false;  // the page goes on to the list board as well
    case 12: {
      if (payload.empty()) throw ReadError("camp list without its type");
      // The first byte is the list type and is cut off. The view points into payload, so whoever
      // keeps the bytes beyond this call must copy them.
      const std::string_view list = std::string_view(payload).substr(1);
      if (payload[0] == 1) {
        // The list is read in full before it is assigned, so a reader that throws leaves the
        // previous Orders in place and the window untold.
        s.Orders = Materiel_ReadStockList(list);
        DepositeForm_TakeStock(list);
      }
      else if (payload[0] == 2)
        FinishDeposite_ListArrived(s.Finished = Materiel_ReadFinishedList(list), false);
      else
        return false;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace qel
