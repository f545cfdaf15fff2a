// The automatic supply as the own-status handlers call it: each gauge uses the first due item of
// its three slots that the bag holds, at most once in 500 ms, and one gauge never holds another back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charset/cv_code.h"
#include "common/game_clock.h"
#include "common/settings.h"
#include "items/auto_item_form.h"
#include "media/chinese.h"
#include "platform/locale.h"
#include "support/font_writer.h"
#include "ui/editor.h"
#include "gameui/item_image.h"
#include "panels/bag_fixture.h"
#include "ui/checkbox.h"
#include "ui/i_combo_box.h"

namespace qel::auto_supply {
namespace {

class AutoSupply : public ::testing::Test {
 protected:
  void SetUp() override {
    Set(AutoSupplySettings::kOffset, 1);
    w.ui.clock.Set(10000);
    AutoSupplyRetry = false;
  }
  void TearDown() override { AutoSupplyRetry = false; }
  void Set(SetsPos offset, std::uint8_t v) { w.sets.SetByte(offset, v); }
  void Slot(int n, std::uint16_t id, std::uint8_t threshold) {
    const SetsPos at = AutoSupplySettings::kItemIds + 2 * static_cast<std::size_t>(n - 1);
    Set(at, static_cast<std::uint8_t>(id & 0xFF));
    Set(at + 1, static_cast<std::uint8_t>(id >> 8));
    if (n <= 9) Set(AutoSupplySettings::kThresholds + static_cast<std::size_t>(n - 1), threshold);
  }
  // The item ids of the uses sent since the last call.
  std::vector<int> Used() {
    std::vector<int> ids;
    for (const std::string& m : w.link.Take())
      if (m.size() >= 4 && m[0] == 19 && m[1] == 1)
        ids.push_back(static_cast<unsigned char>(m[2]) | static_cast<unsigned char>(m[3]) << 8);
    return ids;
  }

  test::BagWorld w;
  RAV_AutoItemForm form;
  test::ScopedGlobal<RAV_AutoItemForm> formGuard{g_AutoItemForm, &form};
};

TEST_F(AutoSupply, ThresholdGuardAndTheNextSlotOnlyWhenTheFirstIsGone) {
  w.Fill({{31001, 0, 5, 5, 9, 2}, {31002, 0, 5, 5, 9, 2}});
  Slot(1, 31001, 3);  // 30 %
  Slot(2, 31002, 3);
  EXPECT_TRUE(form.TryAutoUse(301, 1000, 1));  // carried, not due
  EXPECT_EQ(Used(), std::vector<int>{});
  EXPECT_TRUE(form.TryAutoUse(300, 1000, 1));
  EXPECT_EQ(Used(), std::vector<int>{31001});
  w.ui.clock.Set(10500);
  form.TryAutoUse(200, 1000, 1);
  EXPECT_EQ(Used(), std::vector<int>{});
  w.ui.clock.Set(10501);
  form.TryAutoUse(200, 1000, 1);
  EXPECT_EQ(Used(), std::vector<int>{31001});
  w.role.Bag[0].Hi = 0;  // the first medicine is used up
  w.role.Bag[0].Lo = 0;
  w.role.Bag[0].Count = 0;
  w.ui.clock.Set(11100);
  form.TryAutoUse(200, 1000, 1);
  EXPECT_EQ(Used(), std::vector<int>{31002});
}

TEST_F(AutoSupply, UnchosenThresholdIsHalf) {
  w.Fill({{31001, 0, 5, 5, 9, 2}});
  Slot(1, 31001, 0);
  form.TryAutoUse(501, 1000, 1);
  EXPECT_EQ(Used(), std::vector<int>{});
  form.TryAutoUse(500, 1000, 1);
  EXPECT_EQ(Used(), std::vector<int>{31001});
}

TEST_F(AutoSupply, EachGaugeUsesItsOwnSlotsAndStamp) {
  w.Fill({{31001, 0, 5, 5, 9, 2}, {31003, 0, 5, 5, 9, 2}, {31004, 0, 5, 5, 9, 2}});
  Slot(1, 31001, 5);
  Slot(4, 31003, 5);
  Slot(7, 31004, 5);
  form.TryAutoUse(10, 1000, 1);
  EXPECT_FALSE(form.TryAutoUse(10, 1000, 2));  // magic and stamina answer false, used or not
  form.TryAutoUse(10, 1000, 3);
  EXPECT_EQ(Used(), (std::vector<int>{31001, 31003, 31004}));
}

TEST_F(AutoSupply, NothingWhenSwitchedOffDeadOrNotCarried) {
  w.Fill({{31001, 0, 5, 5, 9, 2}});
  Slot(1, 31001, 8);
  Slot(2, 31009, 8);  // not in the bag
  Set(AutoSupplySettings::kOffset, 0);
  EXPECT_FALSE(form.TryAutoUse(1, 1000, 1));
  Set(AutoSupplySettings::kOffset, 1);
  w.role.State = 16;
  EXPECT_FALSE(form.TryAutoUse(1, 1000, 1));
  w.role.State = 0;
  w.role.Bag[0].Lo = 0;
  w.role.Bag[0].Count = 0;
  EXPECT_FALSE(form.TryAutoUse(1, 1000, 1));
  EXPECT_EQ(Used(), std::vector<int>{});
}

TEST_F(AutoSupply, HeldBackEffectSupplyIsRetriedEachFrameUntilTheGuardHasPassed) {
  w.Fill({{65190, 0, 5, 5, 9, 2}, {65193, 0, 5, 5, 9, 2}});
  Slot(10, 65190, 0);
  Slot(11, 65193, 0);
  w.role.TimedEffects[6].Active = 1;  // attack power still on: nothing for kind 6
  form.SupplyEffect(6);
  EXPECT_EQ(Used(), std::vector<int>{});
  form.SupplyEffect(5);
  EXPECT_EQ(Used(), std::vector<int>{65190});
  w.role.TimedEffects[6].Active = 0;
  w.ui.clock.Set(10200);
  form.SupplyEffect(6);  // 200 ms after the last: held back
  EXPECT_TRUE(AutoSupplyRetry);
  w.role.TimedEffects[5].Active = 1;  // the hit-point effect took hold meanwhile
  form.Update(w.ui.handler);
  EXPECT_EQ(Used(), std::vector<int>{});
  w.ui.clock.Set(10501);
  form.Update(w.ui.handler);
  EXPECT_EQ(Used(), std::vector<int>{65193});
  EXPECT_FALSE(AutoSupplyRetry);
  form.Update(w.ui.handler);
  EXPECT_EQ(Used(), std::vector<int>{});
}

// The critical-hit and impact items (kinds 22 and 23) go with their own requests and wait while
// their states last; a resting character uses nothing by itself.
TEST_F(AutoSupply, TheCriticalAndImpactItemsAndNoUseWhileResting) {
  w.Fill({{65083, 0, 5, 5, 9, 2}, {65084, 0, 5, 5, 9, 2}, {31001, 0, 5, 5, 9, 2}});
  Slot(10, 65083, 0);
  Slot(11, 65084, 0);
  w.role.CriticalState = 1;
  form.SupplyEffect(22);
  EXPECT_TRUE(w.link.Take().empty());
  w.role.CriticalState = 0;
  form.SupplyEffect(22);
  std::vector<std::string> sent = w.link.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 4), std::string("\x13\x19\x3B\xFE", 4));  // 19/25, item 65083
  w.ui.clock.Set(10501);
  form.SupplyEffect(23);
  sent = w.link.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 4), std::string("\x13\x1A\x3C\xFE", 4));  // 19/26, item 65084

  Slot(1, 31001, 8);
  w.role.WorkMode = 2;
  form.TryAutoUse(1, 1000, 1);
  EXPECT_EQ(Used(), std::vector<int>{});
  w.role.WorkMode = 0;
  form.TryAutoUse(1, 1000, 1);
  EXPECT_EQ(Used(), std::vector<int>{31001});
}

// The window: drops checked per gauge, thresholds never chosen taken as half, save and restore.
TEST_F(AutoSupply, WindowChecksDropsAndSavesOrRestoresTheSettings) {
  w.Fill({{31001, 0, 5, 5, 9, 2, 0, 42}, {1201, 40, 45, 1, 0, 1, 0, 5}, {65189, 0, 1, 1, 9, 2, 0, 42}});
  Set(AutoSupplySettings::kOffset, 0);
  form.Open();
  EXPECT_EQ(AutoSupplyWorking[1], 5);  // never chosen: 50 %
  const int potion = 0, sword = 1, pill = 2;
  form.DropItem(1, potion);
  form.DropItem(2, potion);
  EXPECT_EQ(w.LastPrompt(), "\xA4\xA3\xA5i\xAD\xAB\xBD\xC6\xA9\xF1\xB8m");  // 不可重複放置
  form.DropItem(4, potion);  // a magic-point slot may hold it too
  form.DropItem(7, sword);
  EXPECT_EQ(w.LastPrompt(), "\xA6\xB9\xAA\xAB\xAB~\xA4\xA3\xAF\xE0\xA9\xF1\xB8m");  // 此物品不能放置
  form.DropItem(10, pill);
  form.Thresholds[1]->SelectItem(3);
  form.OnThreshold(1);
  form.Switch->SetChecked(true);
  form.OnSwitch();
  form.Save();
  EXPECT_EQ(AutoSupplySettings::ItemId(1), 31001);
  EXPECT_EQ(AutoSupplySettings::ItemId(2), 0);
  EXPECT_EQ(AutoSupplySettings::ItemId(4), 31001);
  EXPECT_EQ(AutoSupplySettings::ItemId(10), 65189);
  EXPECT_EQ(AutoSupplySettings::Threshold(1), 3);
  EXPECT_EQ(AutoSupplySettings::Threshold(2), 5);
  EXPECT_TRUE(AutoSupplySettings::SwitchedOn());
  form.ClearSlot(4);
  form.Restore();
  EXPECT_EQ(AutoSupplySettings::ItemId(4), 31001);
  EXPECT_EQ(form.Slots[4]->ItemId, 31001u);
  // 您已經取消本次設定恢復上次設定值
  EXPECT_EQ(w.LastPrompt(), "\xB1z\xA4w\xB8g\xA8\xFA\xAE\xF8\xA5\xBB\xA6\xB8\xB3]\xA9w\xAB\xEC\xB4_\xA4W\xA6\xB8\xB3]\xA9w\xAD\xC8");
}

// The help text comes from the install folder; each ">>" breaks a line; without the file it is empty.
TEST_F(AutoSupply, HelpTextIsReadFromTheInstallFolder) {
  EXPECT_TRUE(AutoItemInfor::HelpLines().empty());
  w.ui.env.install.Write("dat/AutoItemHelp.dat", std::string("one>>two\r\nthree\r\n"));
  EXPECT_EQ(AutoItemInfor::HelpLines(), (std::vector<std::string>{"one", "two", "three", ""}));
  w.ui.handler.AddForm(&form);
  form.Open();
  form.HelpButton->DoLeftButtonDown(0, 0, 0);  // the supply window's help button
  ASSERT_NE(g_AutoItemInfor, nullptr);
  EXPECT_TRUE(g_AutoItemInfor->Visible);
  // Its close button closes it from inside its own click; the window is freed later.
  AutoItemInfor* shown = g_AutoItemInfor;
  shown->CloseButton->DoLeftButtonDown(0, 0, 0);
  EXPECT_EQ(g_AutoItemInfor, nullptr);
  EXPECT_FALSE(shown->Visible);
  w.ui.clock.Advance(301);  // the help button's pressed picture ends on a later frame
  w.ui.Frame();
  form.HelpButton->DoLeftButtonDown(0, 0, 0);
  ASSERT_NE(g_AutoItemInfor, nullptr);
  AutoItemInfor::FreeWindows();
  EXPECT_EQ(g_AutoItemInfor, nullptr);
}

// Texts stay Big5 inside the client on every system: on a simplified-Chinese system the window's
// own Big5 texts draw the same glyphs as elsewhere (no GB2312 conversion on the way), and text
// typed in GB2312 draws the glyphs of its Big5 form.
TEST_F(AutoSupply, OnASimplifiedChineseSystemTheWindowDrawsTheSameGlyphs) {
  // Every full-width glyph its own: its number in the top row, a bar below.
  test::FontWriter small(test::FontWriter::kSmall);
  for (int g = 0; g <= kMaxFullGlyph; ++g) {
    test::GlyphRows rows(15, std::string(16, ' '));
    for (int x = 0; x < 14; ++x)
      if (g >> x & 1) rows[0][static_cast<std::size_t>(x)] = '#';
    rows[4] = std::string(16, '#');
    small.Full(g, rows);
  }
  for (int c = '!'; c <= '~'; ++c) small.Half(static_cast<std::uint8_t>(c), test::GlyphRows(15, std::string(8, '#')));
  Font_Install(std::make_unique<Twb_FontData>(Font_FromFiles(
      small.Build(), test::FontWriter(test::FontWriter::kLarge).Build(), false, GetSettings().fontScrambleKey)));
  Font_SetupSurfaces(&w.ui.dxDraw, false);
  const std::string big5 = "\xA6\xDB\xB0\xCA\xB8\xC9\xB5\xB9";  // 自動補給
  Twb_Editor typed(nullptr);
  typed.SetBounds(20, 500, 200, 20);
  form.Open();
  auto drawn = [&](bool simplified, const std::string& text) {
    Locale_Override(SystemLocale{4, simplified ? 2 : 1});
    w.ui.dxDraw.Surface().Fill(0);
    form.Draw();
    typed.SetText(text);
    typed.Draw();
    std::vector<std::uint16_t> pixels;
    TDDSurfaceLock lock;
    if (w.ui.dxDraw.Surface().Lock(lock)) {
      for (int y = 0; y < lock.Height; ++y)
        for (int x = 0; x < lock.Width; ++x) pixels.push_back(lock.Bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(lock.Pitch / 2) + static_cast<std::size_t>(x)]);
      w.ui.dxDraw.Surface().Unlock();
    }
    return pixels;
  };
  const std::vector<std::uint16_t> traditional = drawn(false, big5);
  const std::vector<std::uint16_t> simplified = drawn(true, Big5_ToGB(big5));
  Locale_Override(std::nullopt);
  Font_Install(nullptr);
  ASSERT_FALSE(traditional.empty());
  EXPECT_TRUE(traditional == simplified);
}

}  // namespace
}  // namespace qel::auto_supply
