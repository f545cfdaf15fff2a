// The libcurl client against a loopback FTP server, and one whole update over it.
#include <gtest/gtest.h>

#include "platform/ftp_client.h"
#include "platform/locale.h"
#include "support/loopback_ftp_server.h"
#include "support/recording_message_box.h"
#include "support/temp_install.h"
#include "support/update_writers.h"
#include "updater/form1.h"

namespace qel::patchwell {
namespace {

using test::LoopbackFtpServer;

TEST(CurlFtp, ConnectListDownloadWithEvents) {
  std::string big(300000, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31 + 7);
  LoopbackFtpServer server({{"update3.dat", "hdr\r\n"}, {"big.bin", big}}, "user", "q");
  auto ftp = FtpClient_Create();
  ftp->settings = {"127.0.0.1", server.Port(), 5000, "user", "q"};
  std::vector<std::string> events, listing;
  std::int64_t startTotal = -1;
  int packets = 0;
  ftp->handlers.OnConnect = [&] { events.push_back("connect"); };
  ftp->handlers.OnListItem = [&](const std::string& name) { listing.push_back(name); };
  ftp->handlers.OnTransactionStart = [&] { startTotal = ftp->BytesTotal(); events.push_back("start"); };
  ftp->handlers.OnTransactionStop = [&] { events.push_back("stop"); };
  ftp->handlers.OnPacketRecvd = [&] { ++packets; };
  ftp->Connect();
  EXPECT_TRUE(ftp->Connected());
  ftp->NList();
  EXPECT_EQ(listing, (std::vector<std::string>{"big.bin", "update3.dat"}));
  std::string got;
  ftp->Download("big.bin", [&](std::span<const std::uint8_t> b) {
    got.append(reinterpret_cast<const char*>(b.data()), b.size());
    return true;
  });
  EXPECT_EQ(got, big);
  EXPECT_EQ(ftp->BytesTotal(), static_cast<std::int64_t>(big.size()));
  EXPECT_TRUE(startTotal == 0 || startTotal == static_cast<std::int64_t>(big.size()));
  EXPECT_GT(packets, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"connect", "start", "stop"}));
  EXPECT_THROW(ftp->Download("missing.bin", [](std::span<const std::uint8_t>) { return true; }), FtpError);
  for (const auto& c : server.Commands()) EXPECT_EQ(c.find(" q"), std::string::npos) << c;  // password never kept
}

TEST(CurlFtp, WrongPasswordAndBadHostFail) {
  LoopbackFtpServer server({}, "user", "q");
  auto ftp = FtpClient_Create();
  bool failed = false, invalid = false;
  ftp->handlers.OnConnectionFailed = [&] { failed = true; };
  ftp->handlers.OnInvalidHost = [&] { invalid = true; };
  ftp->settings = {"127.0.0.1", server.Port(), 5000, "user", "x"};
  EXPECT_THROW(ftp->Connect(), FtpError);
  EXPECT_TRUE(failed);
  EXPECT_FALSE(ftp->Connected());
  ftp->settings.Host = "evil@127.0.0.1/x";
  EXPECT_THROW(ftp->Connect(), FtpError);
  EXPECT_TRUE(invalid);
}

TEST(CurlFtp, WholeUpdateOverLoopback) {
  Locale_Override(SystemLocale{9, 1});
  test::TempInstall install;
  test::RecordingMessageBox boxes;
  const std::string gz = test::GzipBytes("fresh data");
  LoopbackFtpServer server({{"update3.dat", "hdr\r\nE a.gz Dat\\a.dat 7 " + std::to_string(gz.size()) + "\r\n"}, {"a.gz", gz}},
                           "user", "q");
  install.Write("isp0.dat", "home 127.0.0.1 " + std::to_string(server.Port()) + " 5000 user\r\nend\r\n");
  TUpdaterHooks hooks;
  hooks.showChooserModal = [](TForm2& chooser) { chooser.Image1MouseDown(); };
  TForm1 form(hooks);
  form.FormResize();
  ASSERT_TRUE(form.Button1Enabled) << (boxes.shown.empty() ? "" : boxes.shown.back());
  form.StartUpdate();
  EXPECT_EQ(install.Read("dat/a.dat"), "fresh data");  // the folder exists as "dat"
  EXPECT_EQ(install.Read("update2.dat"), "AVWSEN\r\n\r\nDat\\a.dat 7\r\n");
  EXPECT_TRUE(form.Image3Visible);
  Locale_Override(std::nullopt);
}

}  // namespace
}  // namespace qel::patchwell
