// The demo install's item pictures: every item the practice world hands out has its own icon and
// large picture, found the way the item icon cache finds them and readable as a raw picture.
#include <gtest/gtest.h>

#include <map>

#include "gamebase/obj_data.h"
#include "media/dx_sur_item_db.h"
#include "media/mrg_file.h"
#include "media/mrg_list.h"
#include "media/plain_pic.h"
#include "platform/paths.h"
#include "support/practice_album.h"
#include "support/practice_world.h"
#include "support/temp_install.h"

namespace qel::test {
namespace {

// How many pixels of a picture do not see through (the icon cache keys colour 31).
int DrawnPixels(const Twb_PlainPic& pic) {
  int drawn = 0;
  for (int y = 0; y < pic.Height(); ++y)
    for (int x = 0; x < pic.Width(); ++x) drawn += pic.Pixels()[y * pic.Pitch() / 2 + x] != 31;
  return drawn;
}

TEST(DemoItemPictures, EveryPracticeItemHasItsOwnIconAndPicture) {
  TempInstall install;
  // Into the folders the game's paths find: the install's "Pic", not a second "pic" beside it.
  const auto put = [&install](const std::string& path, const Bytes& data) {
    install.Write(Path_Resolve(path).substr(install.Root().size()), data);
  };
  for (const auto& [path, data] : PracticeWorld_ItemFiles()) put(path, data);
  for (const auto& [path, data] : PracticeAlbum_InstallFiles()) put(path, data);
  ASSERT_TRUE(ObjData_Table().Parse(PracticeWorld_ItemFiles().front().second));
  Tcs_MrgList archives;
  archives.BeginMrgBmp("Pic\\", "Item");

  std::map<std::uint16_t, std::uint16_t> owner;  // picture number -> item
  for (const ObjDataSpec& item : PracticeWorld_ItemSpecs()) {
    SCOPED_TRACE("item " + std::to_string(item.id));
    const std::uint16_t picture = ObjData_GetPicture(item.id);
    ASSERT_NE(picture, 0);
    const auto [it, fresh] = owner.emplace(picture, item.id);
    EXPECT_TRUE(fresh || it->second == item.id) << "shares picture " << picture << " with item " << it->second;
    const auto [iconName, pictureName] = Tcs_DXSurItemDB::EntryNames(picture);
    Twb_MrgFile* iconArchive = archives.FindArchive(iconName);
    ASSERT_NE(iconArchive, nullptr) << iconName;
    Twb_PlainPic icon;
    ASSERT_TRUE(icon.LoadRaw(*iconArchive, iconArchive->FindEntry(iconName)));
    EXPECT_EQ(icon.Width(), 32);
    EXPECT_EQ(icon.Height(), 32);
    // An icon a player can find: a good part of the cell drawn (a sword is thin), and but for the
    // album's cards, which fill their cells, the corners seen through.
    EXPECT_GT(DrawnPixels(icon), 32 * 32 / 8);
    if (iconArchive->Path().find("album") == std::string::npos) {
      EXPECT_EQ(icon.Pixels()[0], 31);
    }
    if (Twb_MrgFile* large = archives.FindArchive(pictureName)) {
      Twb_PlainPic big;
      ASSERT_TRUE(big.LoadRaw(*large, large->FindEntry(pictureName)));
      EXPECT_EQ(big.Width(), 100);
    } else {
      // Only the album's cards come without a large picture.
      EXPECT_NE(iconArchive->Path().find("album"), std::string::npos) << pictureName;
    }
  }
  ObjData_Table().Clear();
}

}  // namespace
}  // namespace qel::test
