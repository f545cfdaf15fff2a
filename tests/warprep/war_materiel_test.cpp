// War materiel: the kind and class tables, the order cost, the answer lists, the property pages
// taken only while their pending flag is set, and the production answers of code 71 from bytes.
#include "warprep/war_materiel.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/errors.h"
#include "handlers/msg_rcv_ctrl.h"
#include "nation/militia_rights.h"
#include "panels/panel_fixtures.h"
#include "support/headless_ui.h"
#include "support/scoped_global.h"
#include "warprep/deposite_form.h"
#include "world/world_fixture.h"

namespace qel {
namespace {

using test::Msg;

constexpr std::string_view kCart = "\xBD\xFD\xAD\xAB\xA8\xAE";                 // 輜重車
constexpr std::string_view kOrderPlaced = "\xB6\x7D\xB3\xE6\xA6\xA8\xA5\x5C";  // 開單成功
constexpr std::string_view kKindsFull =
    "\xA7\x4C\xBE\xB9\xBA\xD8\xC3\xFE\xBC\xC6\xB6\x71\xA4\x77\xBA\xA1";  // 兵器種類數量已滿
constexpr std::string_view kMadeOk = "\xBB\x73\xA7\x40\xA7\x4C\xBE\xB9\xA6\xA8\xA5\x5C";  // 製作兵器成功
constexpr std::string_view kCompletion = "\xA7\xB9\xA6\xA8\xAB\xD7\x3A";                  // 完成度:
constexpr std::string_view kFailure = "\xA5\xA2\xB1\xD1\xB2\x76\x3A";                     // 失敗率:
constexpr std::string_view kPerf = "\xC1\x5A\xAE\xC4\x2B\x31";                            // 績效+1
constexpr std::string_view kMerit = "\xA5\x5C\xC1\x5A\x2B\x31";                           // 功績+1
constexpr std::string_view kBroken = "\xB8\xCB\xB3\xC6\xB7\x6C\xB7\xB4";                  // 裝備損毀
constexpr std::string_view kFinished = "\xBB\x73\xA7\x40\xA7\xB9\xA6\xA8";                // 製作完成
constexpr std::string_view kUpgradeDone = "\xA7\x4C\xBE\xB9\xBB\x73\xA7\x40\xA7\xB9\xA6\xA8";  // 兵器製作完成
constexpr std::string_view kUpgradedTo = "\xA4\xC9\xAF\xC5\xA6\xA8";                           // 升級成
constexpr std::string_view kBlade = "\xA4\x4D";                                                // 刀
constexpr std::string_view kAxe = "\xA9\xF2";                                                  // 斧
constexpr std::string_view kOrderDeleted =
    "\xA7\x52\xB0\xA3\xBB\x73\xA7\x40\xA4\xA4\xAA\xBA\xA7\x4C\xBE\xB9\xA6\xA8\xA5\x5C";  // 刪除製作中的兵器成功
constexpr std::string_view kMerged = "\xAD\x78\xB3\xC6\xA6\x58\xA8\xD6\xA6\xA8\xA5\x5C";  // 軍備合併成功
constexpr std::string_view kMergeDone = "\xA6\x58\xA8\xD6\xA7\xB9\xA6\xA8";               // 合併完成
constexpr std::string_view kKindMismatch =
    "\xBA\xD8\xC3\xFE\xA4\xA3\xB2\xC5\xA1\x41\xB5\x4C\xAA\x6B\xA6\x58\xA8\xD6";  // 種類不符，無法合併
constexpr std::string_view kLocked =
    "\xB0\xEA\xBE\xD4\xB7\xC7\xB3\xC6\xB4\xC1\xB6\xA1\xA4\xA3\xA5\x69\xA7\xF3\xB0\xCA\xAD\x78\xA8\xC6\xB8\xCB"
    "\xB3\xC6";  // 國戰準備期間不可更動軍事裝備
constexpr std::string_view kArmouryFull =
    "\xAD\x78\xB3\xC6\xAE\x77\xA4\x77\xB9\x46\xA4\x57\xAD\xAD\xA1\x41\xB5\x4C\xAA\x6B\xBB\x73\xA7\x40\xA7\x4C"
    "\xBE\xB9";                                          // 軍備庫已達上限，無法製作兵器
constexpr std::string_view kFinishedDeleted = "\xA7\x52\xB0\xA3\xA6\xB9\xAD\x78\xB3\xC6\xA6\xA8\xA5\x5C";  // 刪除此軍備成功
constexpr std::string_view kSpear = "\xBA\x6A";          // 槍
constexpr std::string_view kStone = "\xA5\xDB\xC0\x59";  // 石頭

std::string S(std::string_view v) {
  return std::string(v);
}

// Little-endian bytes of a 16-bit and a 32-bit value.
std::string W(int v) {
  return Msg({v & 0xFF, (v >> 8) & 0xFF});
}
std::string L(std::int64_t v) {
  return W(static_cast<int>(v & 0xFFFF)) + W(static_cast<int>((v >> 16) & 0xFFFF));
}

TEST(WarMateriel, KindsClassesAndMaterials) {
  for (int code : {0, 6, 80, 105, 257}) EXPECT_EQ(MaterielKindName(code), "") << code;
  EXPECT_EQ(MaterielKindName(82), kCart);
  EXPECT_EQ(MaterielKindNameAt(0, 2), kAxe);
  EXPECT_EQ(MaterielKindNameAt(7, 4), "");  // arrows have three kinds
  int kinds = 0;
  for (int code = 0; code < 120; ++code) kinds += Materiel_FindKind(code) != nullptr;
  EXPECT_EQ(kinds, 45);
  EXPECT_EQ(Materiel_Class(8).OrderKind, 82);
  EXPECT_EQ(Materiel_FindKind(82)->Icon, 27222);
  EXPECT_FALSE(Materiel_Class(6).Mergeable);
  EXPECT_TRUE(Materiel_Class(10).Mergeable);
  EXPECT_THROW(Materiel_Class(11), RangeError);
  EXPECT_EQ(Materiel_FindMaterial(25001)->Name, kStone);
  EXPECT_EQ(Materiel_FindMaterial(25063)->Points, 300);
  EXPECT_EQ(Materiel_FindMaterial(25012), nullptr);
}

TEST(WarMateriel, OrderCostAndMoneyChoices) {
  EXPECT_EQ(Materiel_OrderCost(0, 3000, 1, 0), 2804u);
  // The single-precision constants give 24,334.9995 for a siege tower.
  EXPECT_EQ(Materiel_OrderCost(6, 1, 1, 0), 24335u);
  EXPECT_EQ(Materiel_MoneyChoices(24335), (std::array<std::uint32_t, 5>{24335, 26769, 29202, 31635, 34069}));
  EXPECT_EQ(Materiel_RefillCost(24335), 9734);
  // A quantity is taken as 16 bits; a sum past 32 bits is an error.
  EXPECT_EQ(Materiel_OrderCost(0, 65536 + 3000, 1, 0), 2804u);
  EXPECT_THROW(Materiel_OrderCost(6, 1, -2000000000, 0), RangeError);
}

TEST(WarMateriel, WorkPermission) {
  test::WorldScope w;
  struct Case {
    int post, job, grade, law;
    bool may;
  };
  const Case cases[] = {{1, 0, 9, 0, true},   {10, 0, 9, 0, true}, {2, 20, 9, 0, true},
                        {2, 21, 9, 0, false}, {2, 0, 3, 3, true},  {2, 0, 4, 3, false},
                        {2, 0, 0, 0, false}};  // a closed row opens nothing to a member without a grade
  const auto saved = MilitiaRights;
  for (const Case& c : cases) {
    w.role.MilitiaPost = static_cast<std::uint8_t>(c.post);
    w.role.AssignedWork = static_cast<std::uint8_t>(c.job);
    w.role.OfficeRank = static_cast<std::uint8_t>(c.grade);
    MilitiaRights[kMilitiaRightMateriel] = static_cast<std::uint8_t>(c.law);
    EXPECT_EQ(Materiel_MayWork(w.role), c.may) << c.post << " " << c.job << " " << c.grade;
  }
  MilitiaRights = saved;
}

TEST(WarMateriel, AnswerLists) {
  // Stock: 14 bytes an entry, the money's low 16 bits kept, numbered in list order.
  const std::string stock = W(1) + W(3000) + Msg({4, 3, 2, 1, 40, 5}) + L(0x12345) + W(61) + W(1) +
                            Msg({0, 0, 0, 0, 0, 0}) + L(7) + Msg({9, 9});  // a cut-short tail
  const auto orders = Materiel_ReadStockList(stock);
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_EQ(orders[0].Seq, 1);
  EXPECT_EQ(orders[0].Quantity, 3000);
  EXPECT_EQ(orders[0].Points, (std::array<std::uint8_t, 4>{4, 3, 2, 1}));
  EXPECT_EQ(orders[0].Completion, 40);
  EXPECT_EQ(orders[0].Failure, 5);
  EXPECT_EQ(orders[0].Money, 0x2345);
  EXPECT_EQ(orders[1].Seq, 2);
  EXPECT_EQ(orders[1].Kind, 61);
  std::string tooLong;
  for (int k = 0; k < 256; ++k) tooLong += W(1) + W(1) + Msg({0, 0, 0, 0, 0, 0}) + L(0);
  EXPECT_THROW(Materiel_ReadStockList(tooLong), RangeError);
  std::string tooManyFinished;
  for (int k = 0; k < 256; ++k) tooManyFinished += W(21) + W(1) + Msg({0, 0, 0, 0});
  EXPECT_THROW(Materiel_ReadFinishedList(tooManyFinished), RangeError);
  EXPECT_EQ(Materiel_ReadFinishedList(tooManyFinished.substr(8)).size(), 255u);

  // Finished: a cart counts one whatever the list says; a kind above 256 keeps only its kind.
  const auto finished = Materiel_ReadFinishedList(W(82) + W(7) + Msg({1, 2, 3, 4}) + W(300) + W(9) +
                                                  Msg({5, 6, 7, 8}) + W(71) + W(20) + Msg({1, 1, 1, 9}));
  ASSERT_EQ(finished.size(), 3u);
  EXPECT_EQ(finished[0].Quantity, 1);
  EXPECT_EQ(finished[0].Values[3], 4);
  EXPECT_EQ(finished[1].Kind, 300);
  EXPECT_EQ(finished[1].Quantity, 0);
  EXPECT_EQ(finished[1].Values[0], 0);
  EXPECT_EQ(finished[2].Seq, 3);
  EXPECT_EQ(finished[2].Quantity, 20);

  // Materials: ids outside the twenty-two are skipped.
  const auto materials = Materiel_ReadMaterialList(W(25001) + L(12) + W(999) + L(5) + W(25063) + L(-1));
  ASSERT_EQ(materials.size(), 2u);
  EXPECT_EQ(materials[1].ItemId, 25063);
  EXPECT_EQ(materials[1].Amount, -1);
}

class MaterielAnswers : public ::testing::Test {
 protected:
  MaterielAnswers() { MaterielState = {}; }
  ~MaterielAnswers() override {
    MaterielForms_Free();
    MaterielState = {};
  }

  // The notices and the messages sent since the last call.
  std::vector<std::string> Notices() {
    std::vector<std::string> n = notice.shown;
    notice.shown.clear();
    return n;
  }

  test::HeadlessUi ui;
  test::WorldScope w;
  test::RecordingNotice notice;
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  Tcs_MsgRcvCtrl rcv;
};

TEST_F(MaterielAnswers, PropertyPagesOnlyWhileAwaited) {
  // The cost grade page: not taken until asked; then byte 2 is the grade (and the page goes on).
  rcv.Dispatch(36, Msg({7, 9, 4}));
  EXPECT_EQ(MaterielState.CostGrade, 0);
  MaterielState.AwaitCostGrade = true;
  rcv.Dispatch(36, Msg({7, 9, 4}));
  EXPECT_EQ(MaterielState.CostGrade, 4);
  EXPECT_FALSE(MaterielState.AwaitCostGrade);
  rcv.Dispatch(36, Msg({7, 9, 2}));
  EXPECT_EQ(MaterielState.CostGrade, 4);

  // The stored materials: page 5 or 15, once per request.
  const std::string list = W(25002) + L(30);
  rcv.Dispatch(36, Msg({5}) + list);
  EXPECT_TRUE(MaterielState.Materials.empty());
  for (int page : {5, 15}) {
    MaterielState.Materials.clear();
    MaterielState.AwaitMaterials = true;
    rcv.Dispatch(36, Msg({page}) + list);
    ASSERT_EQ(MaterielState.Materials.size(), 1u) << page;
    EXPECT_EQ(MaterielState.Materials[0].Amount, 30);
    EXPECT_FALSE(MaterielState.AwaitMaterials);
  }

  // A camp's lists: type 1 orders in production, type 2 finished materiel.
  rcv.Dispatch(36, Msg({12, 2}) + W(21) + W(500) + Msg({1, 2, 3, 4}));
  ASSERT_EQ(MaterielState.Finished.size(), 1u);
  EXPECT_EQ(MaterielState.Finished[0].Kind, 21);
  rcv.Dispatch(36, Msg({12, 1}) + W(1) + W(3000) + Msg({0, 0, 0, 0, 10, 1}) + L(2804));
  ASSERT_EQ(MaterielState.Orders.size(), 1u);
  EXPECT_EQ(MaterielState.Orders[0].Money, 2804);
}

TEST_F(MaterielAnswers, ProductionAnswersFromBytes) {
  w.role.AssignedWork = 20;
  // A made piece ends the merit line; a broken or a finished one ends the notice with it.
  const std::string meritLine = S(kPerf) + "\r" + S(kMerit) + "\r";
  const std::string merit = S(kPerf) + "\r" + S(kMerit);
  const std::string kTower = "\xBC\xD3\xA8\xAE";  // 樓車
  struct Case {
    std::string payload;
    std::vector<std::string> notices;
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {Msg({1, 1}), {S(kOrderPlaced) + "@3000"}, {}},
      {Msg({1, 2}), {S(kKindsFull) + "@3000"}, {}},
      {Msg({3, 1, 35, 4}),
       {S(kMadeOk) + "\r" + S(kCompletion) + "35\r" + S(kFailure) + "4\r" + meritLine + "@0"},
       {}},
      {Msg({3, 2}), {S(kBroken) + "\r" + merit + "@0"}, {}},
      // Finished as the base kind, as the cart, and upgraded.
      {Msg({3, 3}) + W(1),
       {S(kBlade) + S(kFinished) + "\r" + merit + "@0"},
       {Msg({2, 5}) + S(kBlade) + S(kFinished)}},
      {Msg({3, 3}) + W(82),
       {S(kCart) + S(kFinished) + "\r" + merit + "@0"},
       {Msg({2, 5}) + S(kCart) + S(kFinished)}},
      {Msg({3, 3}) + W(2),
       {S(kUpgradeDone) + "\r" + S(kBlade) + S(kUpgradedTo) + S(kAxe) + "\r" + merit + "@0"},
       {Msg({2, 5}) + S(kAxe) + S(kFinished)}},
      // A code in range that no kind names is told with an empty name.
      {Msg({3, 3}) + W(65),
       {S(kUpgradeDone) + "\r" + kTower + S(kUpgradedTo) + "\r" + merit + "@0"},
       {Msg({2, 5}) + S(kFinished)}},
      {Msg({3, 4}), {S(kFinishedDeleted) + "@0"}, {}},
      {Msg({3, 5}), {S(kArmouryFull) + "@0"}, {}},
      // A deleted order asks for the list again.
      {Msg({4, 1}), {S(kOrderDeleted) + "@3000"}, {Msg({45, 2})}},
      {Msg({4, 2}), {}, {}},
      {Msg({13}), {S(kLocked) + "@3000"}, {}},
      {Msg({14, 1}), {S(kMerged) + "@3000"}, {Msg({2, 5}) + S(kSpear) + S(kMergeDone)}},
      {Msg({14, 2}), {S(kKindMismatch) + "@3000"}, {}},
  };
  MaterielState.LastFinishedKind = 21;
  for (const Case& c : cases) {
    rcv.Dispatch(71, c.payload);
    EXPECT_EQ(Notices(), c.notices) << static_cast<int>(c.payload[0]);
    EXPECT_EQ(w.link.Take(), c.sent) << static_cast<int>(c.payload[0]);
  }
  // Without the job the performance line is left out.
  w.role.AssignedWork = 0;
  rcv.Dispatch(71, Msg({3, 2}));
  EXPECT_EQ(Notices(), std::vector<std::string>{S(kBroken) + "\r" + S(kMerit) + "@0"});
  // A finished code that is no materiel (a grade outside 1..5, a group above 10, a code above 255)
  // ends the handling without a notice or a chat line.
  for (const int code : {0, 6, 10, 111, 301}) {
    EXPECT_THROW(rcv.Dispatch(71, Msg({3, 3}) + W(code)), RangeError) << code;
    EXPECT_TRUE(Notices().empty()) << code;
    EXPECT_TRUE(w.link.Take().empty()) << code;
  }

  // The lists replace the state's.
  rcv.Dispatch(71, Msg({2}) + W(1) + W(3000) + Msg({1, 1, 1, 1, 0, 0}) + L(2804));
  EXPECT_EQ(MaterielState.Orders.size(), 1u);
  rcv.Dispatch(71, Msg({7}) + W(82) + W(3) + Msg({1, 2, 3, 4}));
  ASSERT_EQ(MaterielState.Finished.size(), 1u);
  EXPECT_EQ(MaterielState.Finished[0].Quantity, 1);
}

}  // namespace
}  // namespace qel
