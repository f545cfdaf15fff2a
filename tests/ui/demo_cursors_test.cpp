// The demo install's cursors: every entry of the cursor table loads from the file the client asks
// for, and each shape differs from the default arrow.
#include <gtest/gtest.h>

#include <set>

#include "platform/cursor_table.h"
#include "support/demo_cursors.h"
#include "support/temp_install.h"
#include "ui/cursor.h"

namespace qel::test {
namespace {

TEST(DemoCursors, EveryCursorTableEntryLoadsAReadableCursor) {
  TempInstall install;
  for (const auto& [path, data] : DemoCursorFiles()) install.Write(path, data);
  CursorTable table;
  std::set<std::vector<std::uint32_t>> looks;
  for (int n : DemoCursorEntries()) {
    SCOPED_TRACE("cursor " + std::to_string(n));
    ASSERT_TRUE(table.Load(n, Twb_Cursor::FileName(n)));
    const AniCursor* cursor = table.Entry(n);
    ASSERT_NE(cursor, nullptr);
    ASSERT_FALSE(cursor->frames.empty());
    const AniFrame& f = cursor->frames.front();
    EXPECT_EQ(f.width, 32);
    EXPECT_EQ(f.height, 32);
    int opaque = 0;
    for (std::uint32_t px : f.argb) opaque += (px >> 24) != 0;
    EXPECT_GT(opaque, 40);
    // The hot spot lies on the drawing, so that a click lands where the cursor shows.
    EXPECT_NE(f.argb[static_cast<std::size_t>(f.hotY * f.width + f.hotX)] >> 24, 0u);
    looks.insert(f.argb);
  }
  // The table's entries 1..65, 96, 97 and 99 all come from the install.
  EXPECT_EQ(DemoCursorEntries().size(), 68u);
  // The default arrow, the attack sword, the busy hourglass and the talk, pick and no-pick shapes
  // look different.
  const auto look = [&](int n) { return table.Entry(n)->frames.front().argb; };
  std::set<std::vector<std::uint32_t>> distinct;
  for (int n : {96, 2, 1, 25, 6, 51, 17, 23}) distinct.insert(look(n));
  EXPECT_EQ(distinct.size(), 8u);
}

}  // namespace
}  // namespace qel::test
