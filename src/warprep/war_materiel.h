#pragma once
// War materiel: the kinds a militia's workshops make, their eleven classes with attributes, point
// pools and cost constants, the twenty-two materials, the two stock records, the state the materiel
// windows share, the work permission, the order cost and the lists the server answers with.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

class Tcs_Role;

// One materiel kind: a 16-bit code whose class is code / 10 and variant code % 10 (1..5).
struct TMaterielKind {
  std::uint16_t Code;
  const char* Name;
  const char* Unit;  // the unit word of finished materiel
  int Icon;          // item picture number
};

inline constexpr int kMaterielClasses = 11;
inline constexpr int kMaterielPointsBudget = 1000;  // material points one fabrication may use
inline constexpr int kMaterielBarWidth = 60;

// One class: the kind an order makes, its four attributes (indices into Materiel_AttributeName),
// the point pool of each money choice, the cost constants and whether the quantity is preset
// (3000, 5000, 7000 or 10000) or exactly one.
struct TMaterielClass {
  std::uint16_t OrderKind;
  const char* OrderUnit;  // empty for boats
  std::array<int, 4> Attributes;
  std::array<int, 5> Points;
  std::array<float, 4> Cost;
  bool PresetQuantity;
  bool Mergeable;  // finished entries of the class may be merged
  const char* Caption;
  std::array<const char*, 4> Icons;  // UI pictures of attributes 1..4
};

// One material: a stored item of the stone or wood category, its tier 1..11 and its points.
struct TMaterielMaterial {
  std::uint16_t ItemId;
  int Tier;
  int Points;
  const char* Name;
};

// One order in production.
struct TMaterielOrderRec {
  std::uint8_t Seq = 0;  // 1-based place in the last stock list
  std::uint16_t Kind = 0;
  std::uint16_t Quantity = 0;
  std::int32_t Money = 0;  // the low 16 bits of the order money
  std::array<std::uint8_t, 4> Points{};
  std::uint8_t Completion = 0;
  std::uint8_t Failure = 0;
};

// One finished entry.
struct TFinishedMaterielRec {
  std::uint8_t Seq = 0;  // 1-based place in the last finished list
  std::uint16_t Kind = 0;
  std::uint16_t Quantity = 0;  // always 1 for class 8
  std::array<std::uint8_t, 4> Values{};
};

struct TMaterialAmountRec {
  std::uint16_t ItemId = 0;
  std::int32_t Amount = 0;
};

// What the materiel windows share. The militia funds come with the militia property answer while
// AwaitFunds is up; the grain and herbs through its stock queries (StockQueryGrain, StockQueryHerbs).
struct TMaterielState {
  std::int32_t OrderIndex = -1;  // 0-based index into Orders
  std::uint16_t OrderKind = 0;
  std::int8_t ChosenAttribute = -1;  // 0..3
  std::int8_t LastAttribute = -1;
  std::int32_t LastStockTab = 0;  // 1..11
  std::int32_t LastStockPos = 0;
  std::uint8_t CostGrade = 0;
  std::int32_t MilitiaFunds = 0;
  bool AwaitCostGrade = false;
  bool AwaitFunds = false;  // the militia property page 3 gives MilitiaFunds
  bool AwaitMaterials = false;
  std::int32_t GrainAmount = 0;
  std::int32_t HerbAmount = 0;
  // The last placed order.
  int LastClass = 0;
  int LastQuantity = 0;
  std::array<int, 4> LastPoints{};
  std::int64_t LastMoney = 0;
  // The last confirmed materials.
  std::array<std::uint16_t, 4> LastMaterialIds{};
  std::array<std::int32_t, 4> LastMaterialAmounts{};
  std::uint16_t LastFinishedKind = 0;  // the finished kind last deleted or merged
  // The finished window's last tab and position (every tab, page and cell click), and its
  // position when the member last closed it with its close button.
  std::int32_t FinishedTab = 0;
  std::int32_t FinishedPos = 0;
  std::int32_t FinishedClosePos = 0;
  // The last lists the server sent: orders in production, finished entries, stored materials.
  std::vector<TMaterielOrderRec> Orders;
  std::vector<TFinishedMaterielRec> Finished;
  std::vector<TMaterialAmountRec> Materials;
};
inline TMaterielState MaterielState;

// The kind's record, or null for a code that is no kind.
const TMaterielKind* Materiel_FindKind(int code);
// The kind's name; empty for a code that is no kind.
std::string MaterielKindName(int kind);
// The name table [class][variant - 1]; empty where a class has fewer kinds.
std::string MaterielKindNameAt(int cls, int variant);
// The class's record; RangeError outside 0..10.
const TMaterielClass& Materiel_Class(int cls);
// Attribute names 0..5: attack, fitting, siege, wear, defence, evasion.
std::string_view Materiel_AttributeName(int index);
// The material of an item id, or null.
const TMaterielMaterial* Materiel_FindMaterial(int itemId);
const std::array<TMaterielMaterial, 22>& Materiel_Materials();

// The militia office flag: set for the head and the strategist.
bool Materiel_HoldsOffice(const Tcs_Role& role);
// The materiel work permission: an office, the job "兵器" (20), or the law entry 10 reaching the
// character's grade.
bool Materiel_MayWork(const Tcs_Role& role);

// The order money of quantity q of class cls, with the general's skill bonus plus politics j and the
// militia's cost grade; RangeError when it does not fit 32 bits unsigned.
std::uint32_t Materiel_OrderCost(int cls, int quantity, int j, int costGrade);
// The five money choices 100 % .. 140 % of m0.
std::array<std::uint32_t, 5> Materiel_MoneyChoices(std::uint32_t m0);
// A refill costs 40 % of the order money.
std::int64_t Materiel_RefillCost(std::int64_t money);

// The list layouts of the answers. A stock or finished list of more than 255 entries (their
// entries are named by a byte) is a RangeError; a finished entry above kind 256 keeps only its
// kind; materials other than the 22 are skipped. A cut-short entry at the end is dropped.
std::vector<TMaterielOrderRec> Materiel_ReadStockList(std::string_view data);
std::vector<TFinishedMaterielRec> Materiel_ReadFinishedList(std::string_view data);
std::vector<TMaterialAmountRec> Materiel_ReadMaterialList(std::string_view data);

// The notice and militia chat line after a finished entry was queried (0), deleted (1) or merged (2).
void Materiel_NotifyDone(int n);

// The militia property pages the materiel windows wait for (5 and 15 the materials, 7 the cost
// grade, 12 the camp's lists). True when the page was taken; otherwise it goes to its usual reader.
bool Materiel_TakePropertyPage(int page, const std::string& payload);

}  // namespace qel
