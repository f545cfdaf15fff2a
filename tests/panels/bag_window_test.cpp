// The bag window: the grid over the bag view, scrolling, sorting, putting on and taking off, and
// the drags to shortcut buttons and equipment pictures, with the exact requests.
#include <gtest/gtest.h>

#include "panels/bag_fixture.h"
#include "support/ink_text.h"
#include "panels/item_rede_form.h"
#include "panels/panel_forms.h"
#include "panels/short_cut_form.h"
#include "panels/command_button.h"
#include "items/further_work.h"
#include "items/select_skill_form.h"
#include "nation/general_book_form.h"
#include "nation/militia_storage_form.h"
#include "pets/pets_handle.h"
#include "trade/bank_forms.h"
#include "trade/express_form.h"
#include "trade/pet_trade.h"
#include "trade/pet_trade_texts.h"
#include "trade/player_trade.h"
#include "ui/message_form.h"

namespace qel::test {
namespace {

std::vector<std::uint16_t> GridIds(const Tk_ItemForm2& bag, int rows) {
  std::vector<std::uint16_t> ids;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < Tk_ItemForm2::kGridColumns; ++c) ids.push_back(bag.GridPicture(r, c)->Item.ItemId);
  return ids;
}

// The screen centre of a control.
Twb_Point Centre(const Twb_GrBasic& control) {
  const Twb_Point p = control.ScreenPos();
  return {p.x + control.Width / 2, p.y + control.Height / 2};
}

// A right-button drag from one point to another, with frames in between.
void Drag(BagWorld& w, Twb_Point from, Twb_Point to) {
  w.ui.Move(from.x, from.y);
  w.ui.Frame();
  w.ui.Press(1, from.x, from.y);
  w.ui.Move(to.x, to.y);
  w.ui.Frame();
  w.ui.Release(1, to.x, to.y);
}

TEST(BagWindowTest, GameEntryMakesTheWindowThePopupAndTheCompanionThatOutlivesIt) {
  HeadlessUi ui;
  ScopedGlobal<Tk_ManOwn> ownGuard{g_ManOwn, nullptr};
  Panels_Create(PanelWindow::Bag);
  Panels_Create(PanelWindow::ItemHint);
  EXPECT_NE(g_ItemForm2, nullptr);
  EXPECT_NE(g_ItemRedeForm, nullptr);
  ASSERT_NE(g_ManOwn, nullptr);
  Panels_FreeGameStageForms();
  EXPECT_EQ(g_ItemForm2, nullptr);
  EXPECT_EQ(g_ItemRedeForm, nullptr);
  EXPECT_NE(g_ManOwn, nullptr);
}

TEST(BagWindowTest, OpensWithCommand904AndShowsTheViewByScrollRow) {
  BagWorld w;
  std::vector<BagSlotSpec> specs;
  for (int i = 0; i < 30; ++i) specs.push_back({static_cast<std::uint16_t>(1000 + i), 3, 9, 1});
  w.Fill(specs);
  w.commands.RunCommand(904);
  ASSERT_TRUE(w.bag.Visible);
  w.ui.Frame();
  EXPECT_EQ(w.bag.GridPicture(0, 0)->Item.ItemId, 1000u);
  EXPECT_EQ(w.bag.GridPicture(2, 4)->Item.ItemId, 1014u);
  EXPECT_EQ(w.bag.GridPicture(1, 2)->Item.Hi, 3u);

  for (int i = 0; i < 4; ++i) w.bag.ScrollDown();
  w.ui.Frame();
  EXPECT_EQ(w.bag.GridPicture(0, 0)->Item.ItemId, 1020u);
  EXPECT_TRUE(w.bag.GridPicture(2, 0)->Blank);  // past the end of the view
  w.bag.SelectSlot(1, 3);
  EXPECT_EQ(w.bag.Selected, 28);

  // Scrolling stops at both ends; the thumb and the arrows agree after each step.
  for (int i = 0; i < 30; ++i) w.bag.ScrollDown();
  EXPECT_EQ(w.bag.ScrollRow, Tk_ItemForm2::kMaxScrollRow);
  EXPECT_EQ(w.bag.Thumb->Top, Tk_ItemForm2::kThumbBottom);
  w.bag.ScrollUp();
  EXPECT_EQ(w.bag.Thumb->Top, 57 + 61 * 20 / 21);
  w.bag.Thumb->Top = 57 + 61 * 7 / 21 + 1;  // dragging the thumb moves the rows
  w.bag.OnThumbMoved();
  EXPECT_EQ(w.bag.ScrollRow, 7);
  for (int i = 0; i < 30; ++i) w.bag.ScrollUp();
  EXPECT_EQ(w.bag.ScrollRow, 0);
  EXPECT_EQ(w.bag.Thumb->Top, Tk_ItemForm2::kThumbTop);

  w.commands.RunCommand(904);
  EXPECT_FALSE(w.bag.Visible);
  EXPECT_EQ(w.bag.Selected, -1);
  EXPECT_EQ(w.bag.Pending, 255);
}

TEST(BagWindowTest, TheWheelScrollsAndAPressOnAGridPictureSelectsIt) {
  BagWorld w;
  w.ui.UsePictures({{"multiFunc2Form", 238, 363, std::vector<std::uint16_t>(238 * 363, 1)}});
  Tk_ItemForm2 bag;  // made again, now that its background exists
  ScopedGlobal<Tk_ItemForm2> bagGuard{g_ItemForm2, &bag};
  w.ui.handler.AddForm(&bag);
  std::vector<BagSlotSpec> items;
  for (std::uint16_t id = 801; id <= 818; ++id) items.push_back({id});
  w.Fill(items);
  bag.SetVisible(true);
  w.ui.Frame();
  w.ui.Move(bag.Left + 10, bag.Top + 200);
  w.ui.Frame();
  w.ui.Wheel(-1);
  w.ui.Frame();
  EXPECT_EQ(bag.ScrollRow, 1);
  w.ui.ClickAt(bag.Left + 24 + 36 * 2 + 5, bag.Top + 47 + 5);
  EXPECT_EQ(bag.Selected, 7);
  // A blank cell (entry 19 of 18) takes no press.
  w.ui.ClickAt(bag.Left + 24 + 36 * 4 + 5, bag.Top + 47 + 36 * 2 + 5);
  EXPECT_EQ(bag.Selected, 7);
}

TEST(BagWindowTest, TheSelectionFrameShowsOnlyAroundTheSelectedCell) {
  BagWorld w;
  constexpr std::uint16_t kFrame = 0x1234;
  w.ui.UsePictures({{"multiFunc2Form", 238, 363, std::vector<std::uint16_t>(238 * 363, 1)},
                    {"wslb1", 34, 34, std::vector<std::uint16_t>(34 * 34, kFrame)}});
  Tk_ItemForm2 bag;  // made again, now that its pictures exist
  ScopedGlobal<Tk_ItemForm2> bagGuard{g_ItemForm2, &bag};
  w.ui.handler.AddForm(&bag);
  w.Fill({{701, 10, 20, 1, 3}, {702, 10, 20, 1, 3}});
  bag.SetVisible(true);
  w.ui.ClickAt(bag.Left + 24 + 36 + 5, bag.Top + 47 + 5);
  ASSERT_EQ(bag.Selected, 1);
  w.ui.Frame();
  // The frame sits one pixel up and left of the selected cell; the other cell shows none.
  EXPECT_EQ(w.ui.Pixel(bag.Left + 24 + 36 - 1, bag.Top + 47 - 1), kFrame);
  EXPECT_NE(w.ui.Pixel(bag.Left + 24 - 1, bag.Top + 47 - 1), kFrame);
}

TEST(BagWindowTest, DraggedPastTheEdgeTheWindowStaysOnScreenAndSavesItsPlace) {
  BagWorld w;
  w.sets.MovableWindows = 1;
  w.bag.SetVisible(true);
  w.bag.DoLeftButtonDown(0, w.bag.Left + 100, w.bag.Top + 5);
  w.ui.Move(790, 595);
  w.ui.Frame();
  EXPECT_EQ(w.bag.Left, 800 - 238);
  EXPECT_EQ(w.bag.Top, 600 - 363);
  EXPECT_EQ(w.sets.Int32(Tcs_GameSets::kSidePanelX), 800 - 238);
  EXPECT_EQ(w.sets.Int32(Tcs_GameSets::kSidePanelY), 600 - 363);
}

TEST(BagWindowTest, TheViewListsWhatIsNeitherWornNorInAWeaponSet) {
  BagWorld w;
  w.sets.SetWeaponSet(2, {702, 0, 0, 10});
  w.Fill({{701, 10, 20, 1, 3}, {702, 10, 20, 1, 8}, {703, 4, 0, 6, 9, 2}, {704, 10, 20, 1, 7}, {705, 10, 20, 1, 7}});
  w.role.Bag[0].Worn = 1;
  w.role.Bag[3].Worn = 1;
  w.role.Bag[4].Worn = 1;
  w.role.Equipment[7] = w.role.Bag[3].Item();
  w.role.Equipment[9] = w.role.Bag[4].Item();
  w.own.RefreshEquipment();
  ASSERT_EQ(w.own.InventoryList.size(), 1u);
  EXPECT_EQ(w.own.InventoryList[0].ItemId, 703);
  EXPECT_EQ(w.sets.WeaponSet(2).Position, 2);  // re-bound to the weapon's slot
  EXPECT_EQ(w.own.Equipment[2].ItemId, 701);
  // Two equal pieces of use kind 7 take two positions.
  EXPECT_EQ(w.own.Equipment[6].Position, 4);
  EXPECT_EQ(w.own.Equipment[8].Position, 5);

  w.own.ReserveQuantity(2, 2);
  EXPECT_EQ(w.own.InventoryList[0].Quantity, 4);
  w.own.ReserveQuantity(2, 4);
  EXPECT_EQ(w.own.InventoryList[0].ItemId, 0);
}

TEST(BagWindowTest, AWornStackShowsWhatItsSlotHolds) {
  BagWorld w;
  InkFont font(w.ui.dxDraw);
  w.Fill({{705, 0, 1, 37, 7, 2}});
  w.role.Bag[0].Worn = 1;
  w.role.Equipment[7] = w.role.Bag[0].Item();
  w.own.RefreshEquipment();
  ASSERT_EQ(w.own.Equipment[6].Position, 1);
  w.bag.SetVisible(true);
  w.ui.dxDraw.Surface().Fill(0);
  w.ui.Frame();
  // "37" in white inside the picture of slot code 6: two glyphs, not the one of "1".
  const InkBox count = Ink_BoxOf(w.ui.dxDraw.Surface(), 0xFFFF);
  EXPECT_EQ(count.Width(), 16);
  EXPECT_TRUE(count.Inside(w.bag.Left + 42, w.bag.Top + 285, w.bag.Left + 42 + 32, w.bag.Top + 286 + 32));
}

// A bag cell's caption is its count unless its slot holds equipment, whatever the stack mode.
TEST(BagWindowTest, EveryCellButEquipmentShowsItsCount) {
  struct Case {
    const char* name;
    BagSlotSpec spec;
    int inkWidth;  // of the white caption; 0 for none
  } cases[] = {
      {"one piece of a plain item", {31001, 0, 1, 1, 9, 1}, 8},
      {"a stack", {31002, 0, 1, 37, 9, 2}, 16},
      {"equipment", {10001, 30, 40, 1, 1, 1, 0, '1'}, 0},
  };
  for (const Case& c : cases) {
    BagWorld w;
    InkFont font(w.ui.dxDraw);
    w.Fill({c.spec});
    w.bag.SetVisible(true);
    w.ui.dxDraw.Surface().Fill(0);
    w.ui.Frame();
    EXPECT_EQ(Ink_BoxOf(w.ui.dxDraw.Surface(), 0xFFFF).Width(), c.inkWidth) << c.name;
  }
}

TEST(BagWindowTest, SortTabsSortByKindAndQuantityWhenTheRulesAllow) {
  BagWorld w;
  w.Fill({{903, 0, 5, 5, 0, 2}, {901, 0, 1, 1, 0, 2}, {902, 0, 9, 9, 0, 2}});
  w.bag.OnTabClick(1004);
  w.ui.Frame();
  w.bag.RefreshGrid();
  EXPECT_EQ(GridIds(w.bag, 1), (std::vector<std::uint16_t>{901, 902, 903, 0, 0}));
  w.bag.OnTabClick(1005);
  w.bag.RefreshGrid();
  EXPECT_EQ(GridIds(w.bag, 1), (std::vector<std::uint16_t>{901, 903, 902, 0, 0}));

  w.men.GetOwnMan()->SetWorking(true);
  w.bag.OnTabClick(1004);
  EXPECT_EQ(w.LastPrompt(), "\xAB\xFC\xA5O\xB5L\xA7@\xA5\xCE");  // 指令無作用
  w.bag.RefreshGrid();
  EXPECT_EQ(GridIds(w.bag, 1), (std::vector<std::uint16_t>{901, 903, 902, 0, 0}));

  // Below level 5 the sort and delete tabs are not there at all.
  w.role.Level = 4;
  for (Tk_TabButton* tab : w.bag.Tabs) EXPECT_EQ(tab->Available(), tab->Tag < 1004 || tab->Tag > 1006) << tab->Tag;
}

TEST(BagWindowTest, PutOnAndTakeOffSendTheItemActions) {
  BagWorld w;
  w.Fill({{801, 10, 20, 1, 3}, {802, 0, 20, 1, 3}, {803, 10, 20, 1, 4}});
  w.commands.RunCommand(904);
  w.ui.Frame();
  const TItemRec5 first = w.role.Bag[0].Item();

  // Dragged onto its equipment picture: the put-on names the bag position and the position.
  Drag(w, Centre(*w.bag.GridPicture(0, 0)), Centre(*w.bag.EquipPicture(2)));
  EXPECT_EQ(w.link.Take(), (std::vector<std::string>{BagWorld::ItemAction(2, first, 1, 3)}));
  // Onto another position, or a damaged piece: refused.
  w.bag.OnBagItemDropped(w.bag.GridPicture(0, 0), w.bag.EquipPicture(3));
  w.bag.OnBagItemDropped(w.bag.GridPicture(0, 1), w.bag.EquipPicture(2));
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_EQ(w.LastPrompt(), "\xAA\xAB\xAB~\xB7l\xC3" "a");  // 物品損壞

  // The server's answer: worn. Dragging the piece back onto the grid takes it off.
  w.role.Bag[0].Worn = 1;
  w.role.Equipment[3] = first;
  w.own.RefreshEquipment();
  w.ui.Frame();
  EXPECT_EQ(w.bag.EquipPicture(2)->WornItem().ItemId, 801);
  Drag(w, Centre(*w.bag.EquipPicture(2)), Centre(*w.bag.GridPicture(2, 2)));
  EXPECT_EQ(w.link.Take(), (std::vector<std::string>{BagWorld::ItemAction(5, first, 0, 3)}));
  EXPECT_EQ(w.own.Equipment[2].ItemId, 0);
  EXPECT_EQ(w.role.Bag[0].Worn, 0);
  EXPECT_EQ(w.own.InventoryList.size(), 3u);

  // Dropped on another window's control, or while dead: stays on.
  w.role.Bag[2].Worn = 1;
  w.own.RefreshEquipment();
  w.bag.OnEquipmentDropped(w.bag.EquipPicture(3), w.bag.Thumb);
  // An open pet or steed trade keeps worn pieces on too.
  for (const bool steed : {false, true}) {
    PetTrade_Begin(steed).OpenTrade(0);
    w.link.Take();
    w.bag.OnEquipmentDropped(w.bag.EquipPicture(3), nullptr);
    EXPECT_TRUE(w.link.Take().empty()) << steed;
    PetTrade_Free(steed);
  }
  w.role.State = Tcs_Role::kStateDead;
  w.bag.OnEquipmentDropped(w.bag.EquipPicture(3), nullptr);
  EXPECT_TRUE(w.link.Take().empty());
}

TEST(BagWindowTest, ARightClickPlacesAnItemWhereItsUseKindBelongs) {
  struct Case {
    const char* name;
    std::vector<std::uint16_t> worn;  // ids worn at positions 7, 9, 10 (0 = free)
    int expectPosition;               // 0: nothing sent
  };
  const std::vector<Case> cases = {
      {"first free kind-7 position", {0, 0, 0}, 7},
      {"position 7 taken", {950, 0, 0}, 9},
      {"7 and 9 taken", {950, 951, 0}, 10},
      {"all taken", {950, 951, 952}, 0},
  };
  for (const Case& c : cases) {
    BagWorld w;
    w.Fill({{960, 10, 20, 1, 7}});
    for (std::size_t i = 0; i < 3; ++i) w.own.Equipment[std::array<std::size_t, 3>{6, 8, 9}[i]].ItemId = c.worn[i];
    Tk_ItemImage* picture = w.bag.GridPicture(0, 0);
    w.bag.OnBagItemDropped(picture, picture);
    const std::vector<std::string> expected =
        c.expectPosition ? std::vector<std::string>{BagWorld::ItemAction(2, w.role.Bag[0].Item(), 1, c.expectPosition)}
                         : std::vector<std::string>{};
    EXPECT_EQ(w.link.Take(), expected) << c.name;
  }

  // A weapon goes into the first empty set and is put on at once.
  BagWorld w;
  w.sets.SetWeaponSet(1, {970, 0, 0, 10});
  w.Fill({{970, 10, 20, 1, 8}, {971, 10, 20, 1, 8}});
  w.bag.OnBagItemDropped(w.bag.GridPicture(0, 0), w.bag.GridPicture(0, 0));
  EXPECT_EQ(w.sets.WeaponSet(2).ItemId, 971);
  EXPECT_EQ(w.sets.WeaponSet(2).Position, 2);
  EXPECT_EQ(w.link.Take(), (std::vector<std::string>{BagWorld::ItemAction(2, w.role.Bag[1].Item(), 2, 8)}));
  EXPECT_TRUE(w.own.InventoryList.empty());
}

// A right click hands the item to the first open storage, album or synthesis window (a storage
// window in its take mode takes nothing and stops the search), then to a trade the own side buys
// in; the supply window is told of the item and the placement goes on.
TEST(BagWindowTest, ARightClickGoesToTheFirstOpenWindowBeforeItIsPutOn) {
  constexpr const char* kWrongMaterial =
      "\xA7\x41\xBF\xEF\xA8\xEC\xBF\xF9\xBB\x7E\xAA\xBA\xA6\x58\xA6\xA8\xA7\xF7\xAE\xC6\xC5\x6F";  // 你選到錯誤的合成材料囉
  constexpr const char* kNotACard =
      "\xA6\xB9\xAA\xAB\xAB\x7E\xA4\xA3\xAF\xE0\xA9\xF1\xA4\x4A\xAA\x5A\xB1\x4E\xA6\xAC\xB6\xB0\xA5\x55";  // 此物品不能放入武將收集冊
  struct Windows {
    Ti_ExpressForm post;
    ScopedGlobal<Ti_ExpressForm> postGuard{g_ExpressForm, &post};
    Ti_BankForm bank;
    ScopedGlobal<Ti_BankForm> bankGuard{g_BankForm, &bank};
    Tok_general_book_Form album;
    ScopedGlobal<Tok_general_book_Form> albumGuard{g_general_book_Form, &album};
    Ti_MilitiaStorageForm militia;
    ScopedGlobal<Ti_MilitiaStorageForm> militiaGuard{g_MilitiaStorageForm, &militia};
    Tmo_SynthesizeForm synthesis;
    ScopedGlobal<Tmo_SynthesizeForm> synthesisGuard{g_SynthesizeForm, &synthesis};
    Tok_SynthesizeForm militiaSynthesis;
    ScopedGlobal<Tok_SynthesizeForm> militiaSynthesisGuard{g_MilitiaSynthesizeForm, &militiaSynthesis};
    TPlayerTradeItemForm trade;
    ScopedGlobal<TPlayerTradeItemForm> tradeGuard{g_PlayerTradeItemForm, &trade};
    Twb_MessageForm box;
    ScopedGlobal<Twb_MessageForm> boxGuard{g_MessageForm, &box};
    Windows() {
      for (Twb_GrBasic* w : std::initializer_list<Twb_GrBasic*>{&post, &bank, &album, &militia, &synthesis,
                                                                 &militiaSynthesis, &trade})
        w->SetVisible(false);
    }
  };
  // What happened to the item: "bank", "post", "album", "refused" (a synthesis window's refusal),
  // "pet" (the pet trade asked for it), "worn" (put on) or "" (nothing).
  struct Case {
    const char* name;
    void (*open)(Windows&, BagWorld&);
    const char* outcome;
  };
  const std::vector<Case> cases = {
      {"nothing open", [](Windows&, BagWorld&) {}, "worn"},
      {"the post station taking in mode 2, the bank open",
       [](Windows& o, BagWorld&) {
         o.post.SetMode(2), o.post.SetVisible(true);
         o.bank.SetMode(1), o.bank.SetVisible(true);
       },
       ""},
      {"the post station sending, the bank open",
       [](Windows& o, BagWorld&) {
         o.post.SetMode(1), o.post.SetVisible(true);
         o.bank.SetMode(1), o.bank.SetVisible(true);
       },
       "post"},
      {"the bank and the album",
       [](Windows& o, BagWorld&) {
         o.bank.SetMode(1), o.bank.SetVisible(true);
         o.album.SetVisible(true);
       },
       "bank"},
      {"the album and the synthesis window",
       [](Windows& o, BagWorld&) { o.album.SetVisible(true), o.synthesis.SetVisible(true); }, "album"},
      {"the militia storage withdrawing, the synthesis window",
       [](Windows& o, BagWorld&) {
         o.militia.SetMode(2), o.militia.SetVisible(true);
         o.synthesis.SetVisible(true);
       },
       ""},
      {"the synthesis window", [](Windows& o, BagWorld&) { o.synthesis.SetVisible(true); }, "refused"},
      {"the militia synthesis window", [](Windows& o, BagWorld&) { o.militiaSynthesis.SetVisible(true); },
       "refused"},
      {"a pet bought, the player trade hidden", [](Windows&, BagWorld&) { PetTrade_Begin(false).OpenTrade(0); },
       "pet"},
      {"a pet sold", [](Windows&, BagWorld&) { PetTrade_Begin(false).OpenTrade(1); }, "worn"},
      {"the supply window, which does not end the placement",
       [](Windows&, BagWorld&) { g_SupplyForm = new TJ_SupplyForm(); }, "worn"},
  };
  for (const Case& c : cases) {
    BagWorld w;
    w.role.Money = 1000000;
    w.Fill({{960, 10, 20, 1, 7}});
    Windows o;
    c.open(o, w);
    w.link.Take();  // the bag lists the storage windows ask for as they open
    Tk_ItemImage* picture = w.bag.GridPicture(0, 0);
    w.bag.OnBagItemDropped(picture, picture);
    const std::vector<std::string> sent = w.link.Take();
    std::string outcome;
    if (o.bank.Slots[0]->ItemId == 960) outcome = "bank";
    else if (o.post.Slots[0]->ItemId == 960) outcome = "post";
    else if (o.box.Caption == kNotACard) outcome = "album";
    else if (w.LastPrompt() == kWrongMaterial) outcome = "refused";
    else if (w.LastPrompt() == pet_trade_text::kSlotsFullNoPut) outcome = "pet";
    else if (sent == std::vector<std::string>{BagWorld::ItemAction(2, w.role.Bag[0].Item(), 1, 7)}) outcome = "worn";
    EXPECT_EQ(outcome, c.outcome) << c.name;
    if (outcome != "worn") EXPECT_EQ(sent, std::vector<std::string>{}) << c.name;
    PetTrade_Free(false);
    delete g_SupplyForm;
    g_SupplyForm = nullptr;
  }
}

// The pet menu's care buttons open the bag when it is hidden (never close it) and bring the first
// item of their class range into the top row.
TEST(BagWindowTest, ThePetMenuOpensTheBagAtItsCareItems) {
  BagWorld w;
  ScopedGlobal<Tk_ShortForm> commandsGuard{g_ShortForm, &w.commands};
  std::vector<BagSlotSpec> specs;
  for (std::uint16_t i = 0; i < 11; ++i) specs.push_back({static_cast<std::uint16_t>(900 + i)});
  specs.push_back({1500, 10, 20, 1, 0, 1, 0, 103});
  w.Fill(specs);
  PetsHandle_OpenCare();
  ASSERT_NE(g_PetsHandle, nullptr);
  for (int press = 0; press < 2; ++press) {
    g_PetsHandle->PetAction(3);  // classes 101 to 108
    EXPECT_TRUE(w.bag.Visible) << press;
    EXPECT_EQ(w.bag.ScrollRow, 2) << press;
    w.ui.Frame();
    EXPECT_EQ(w.bag.GridPicture(0, 1)->Item.ItemId, 1500) << press;
  }
  PetsHandle_FreeAll();
}

TEST(BagWindowTest, OnlyShortcutItemsGoOnAShortcutButton) {
  BagWorld w;
  TSe_ShortCutForm bar;
  ScopedGlobal<TSe_ShortCutForm> barGuard{g_ShortCutForm, &bar};
  TSe_ShortCutFormok second;
  ScopedGlobal<TSe_ShortCutFormok> secondGuard{g_ShortCutFormok, &second};
  w.Fill({{1980, 3, 0, 3, 9, 2}, {1981, 10, 20, 1, 3}});
  w.own.ShortcutPage = 2;
  second.SetPage(2);
  w.bag.OnBagItemDropped(w.bag.GridPicture(0, 1), bar.Button(4));
  EXPECT_EQ(ShortCut_TableSlot(2, 4), -1);
  w.bag.OnBagItemDropped(w.bag.GridPicture(0, 0), bar.Button(4));
  EXPECT_EQ(ShortCut_TableSlot(2, 4), 1980);
  EXPECT_EQ(bar.Button(4)->Code, 1980);
  EXPECT_EQ(second.Button(4)->Code, 1980);  // the second bar shows it too

  // Dragged onto a button of the second bar (on a page of its own): refused, neither bar's page
  // takes it.
  const auto dragOnto = [&](TSe_ShortCutBar& target, int top) {
    target.Left = 500;
    target.Top = top;
    target.SetVisible(true);
    w.ui.handler.AddForm(&target);
    w.ui.Frame();
    Drag(w, Centre(*w.bag.GridPicture(0, 0)), Centre(*target.Button(3)));
  };
  w.commands.RunCommand(904);
  second.SetPage(5);
  dragOnto(second, 450);
  EXPECT_EQ(ShortCut_TableSlot(2, 3), -1);
  EXPECT_EQ(ShortCut_TableSlot(5, 3), -1);
  EXPECT_EQ(second.Button(3)->Code, -1);
  // The same drag onto the first bar's button takes it.
  dragOnto(bar, 300);
  EXPECT_EQ(ShortCut_TableSlot(2, 3), 1980);
  w.ui.handler.RemoveForm(&bar);
  w.ui.handler.RemoveForm(&second);

  // A right click puts it on the first free button, turning past a full page.
  for (int slot = 0; slot < 10; ++slot) ShortCut_TableSlot(2, slot) = 5;
  w.bag.OnBagItemDropped(w.bag.GridPicture(0, 0), w.bag.GridPicture(0, 0));
  EXPECT_EQ(w.own.ShortcutPage, 3);
  EXPECT_EQ(ShortCut_TableSlot(3, 0), 1980);
  // Placed in the upper row: the next page-down is swallowed once; the shown row stays the bar's.
  EXPECT_EQ(bar.PageSkip, 1);
  const std::uint8_t row = bar.ShownRow;
  bar.NextPage();
  EXPECT_EQ(w.own.ShortcutPage, 3);
  EXPECT_EQ(bar.ShownRow, row);
  EXPECT_EQ(bar.PageSkip, 0);
  EXPECT_TRUE(w.link.Take().empty());
}

}  // namespace
}  // namespace qel::test
