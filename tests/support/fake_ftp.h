#pragma once
// An FTP client for the update window's tests: servers are kept in memory by host; each has a
// login flag and files by name. Connect, NList and Download fire the events a real client fires.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ftp_client.h"

namespace qel::test {

struct FakeFtpServer {
  bool acceptsLogin = true;
  std::map<std::string, std::string> files;  // name -> content
  // Bytes reported received for a file, when they should differ from its length.
  std::map<std::string, std::int64_t> shortTransfers;
};

struct FakeFtpWorld {
  std::map<std::string, FakeFtpServer> servers;  // by host
  std::vector<std::string> attempts;              // hosts in the order they were tried
  std::vector<std::string> downloads;             // names downloaded
  std::vector<std::string> passwords;             // the password of every attempt
  std::unique_ptr<FtpClient> Make();
};

class FakeFtpClient : public FtpClient {
 public:
  explicit FakeFtpClient(FakeFtpWorld& world) : world_(world) {}
  void Connect() override;
  void NList() override;
  void Download(const std::string& remoteName,
                const std::function<bool(std::span<const std::uint8_t>)>& sink) override;
  std::int64_t BytesTotal() const override { return total_; }
  std::int64_t BytesRecvd() const override { return recvd_; }
  bool Connected() const override { return connected_; }

 private:
  FakeFtpWorld& world_;
  FakeFtpServer* server_ = nullptr;
  bool connected_ = false;
  std::int64_t total_ = 0;
  std::int64_t recvd_ = 0;
};

}  // namespace qel::test
