// The updater against the demo's practice update server, over libcurl and loopback FTP: the plain
// file, the gzip file and the bundle of the offer arrive and are recorded, and a bundle whose
// member climbs out of the folder is refused without writing it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "common/settings.h"
#include "platform/locale.h"
#include "support/loopback_ftp_server.h"
#include "support/practice_update.h"
#include "support/recording_message_box.h"
#include "support/temp_install.h"
#include "support/update_writers.h"
#include "updater/form1.h"

namespace qel::patchwell {
namespace {

TEST(PracticeUpdate, InstallsTheOfferAndRefusesABundleMemberOutsideTheFolder) {
  Locale_Override(SystemLocale{9, 1});
  test::TempInstall install;
  test::RecordingMessageBox boxes;
  auto offer = test::PracticeUpdate();
  install.Write("update2.dat", offer.localList);
  install.Write("dat/agree.dat", "old agreement");
  // After the offer, one more bundle: a good member, then one that climbs out of the folder.
  const std::string escapeName = "qel-escape-" + std::to_string(::getpid()) + ".txt";
  const std::string evil = test::GzipBytes(test::BundleBytes({{"html\\fine.htm", "fine"}, {"..\\" + escapeName, "out"}}));
  offer.files["evil.gz"] = evil;
  offer.files["update3.dat"] += "C evil.gz evil.pak 1 " + std::to_string(evil.size()) + "\r\n";
  const std::string notes = offer.files.at("notes.txt");
  test::LoopbackFtpServer server(offer.files, test::kPracticeFtpUser, GetSettings().updaterFtpPassword);
  install.Write("isp0.dat", test::PracticeIsp0(static_cast<std::uint16_t>(server.Port())));

  TUpdaterHooks hooks;
  hooks.showChooserModal = [](TForm2& chooser) { chooser.Image1MouseDown(); };
  TForm1 form(hooks);
  form.FormResize();
  ASSERT_TRUE(form.Button1Enabled) << (boxes.shown.empty() ? "" : boxes.shown.back());
  EXPECT_EQ(form.ListBox1.size(), 4u);
  form.StartUpdate();

  EXPECT_EQ(install.Read("update_notes.txt"), notes);
  EXPECT_NE(install.Read("dat/agree.dat"), "old agreement");
  EXPECT_NE(install.Read("html/index_renew.htm").find("bundle"), std::string::npos);
  EXPECT_TRUE(install.Exists("html/update_notes.htm"));
  EXPECT_FALSE(install.Exists("pages.pak"));  // the unpacked bundle is removed
  // The climbing member is never written, and its bundle does not count as installed.
  const auto parent = std::filesystem::path(install.Root()).parent_path().parent_path();
  EXPECT_FALSE(std::filesystem::exists(parent / escapeName));
  EXPECT_FALSE(boxes.shown.empty());  // the refusal is reported
  form.FormClose();                   // the list of what arrived is saved on closing
  const std::string local = install.Read("update2.dat");
  EXPECT_EQ(local, "AVWSEN\r\nupdate_notes.txt 2\r\ndat\\agree.dat 2\r\npages.pak 2\r\n");
  Locale_Override(std::nullopt);
}

}  // namespace
}  // namespace qel::patchwell
