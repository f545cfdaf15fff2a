/*
 * Plays FTP servers out of maps in memory and throws FtpError where a login or transfer fails.
 * Connect looks the host up in the shared world and keeps a pointer to its entry, which NList and
 * Download then read, so both throw until a Connect has succeeded. What was tried and downloaded
 * is logged in the world, not in the client.
 */
#include "support/fake_ftp.h"

#include <algorithm>

namespace qel::test {

std::unique_ptr<FtpClient> FakeFtpWorld::Make() { return std::make_unique<FakeFtpClient>(*this); }

void FakeFtpClient::Connect() {
  // Logged before the checks, so unknown hosts and refused logins count as attempts too.
  world_.attempts.push_back(settings.Host);
  world_.passwords.push_back(settings.Password);
  auto it = world_.servers.find(settings.Host);
  if (it == world_.servers.end()) {
    if (handlers.OnInvalidHost) handlers.OnInvalidHost();
    throw FtpError(6, "Invalid Host");
  }
  if (!it->second.acceptsLogin) {
    if (handlers.OnConnectionFailed) handlers.OnConnectionFailed();
    throw FtpError(67, "Login denied");
  }
  // Points into the world's map, so the entry must stay there while this client is used.
  server_ = &it->second;
  connected_ = true;
  if (handlers.OnConnect) handlers.OnConnect();
}

void FakeFtpClient::NList() {
  if (!connected_) throw FtpError(7, "Not connected");
  for (const auto& [name, content] : server_->files)
    if (handlers.OnListItem) handlers.OnListItem(name);
}

void FakeFtpClient::Download(const std::string& remoteName,
                             const std::function<bool(std::span<const std::uint8_t>)>& sink) {
  if (!connected_) throw FtpError(7, "Not connected");
  auto it = server_->files.find(remoteName);
  if (it == server_->files.end()) {
    if (handlers.OnFailure) handlers.OnFailure(kFtpDownload);
    throw FtpError(78, "Remote file not found");
  }
  world_.downloads.push_back(remoteName);
  const std::string& data = it->second;
  total_ = static_cast<std::int64_t>(data.size());
  recvd_ = 0;
  if (handlers.OnTransactionStart) handlers.OnTransactionStart();
  auto cut = server_->shortTransfers.find(remoteName);
  // The smaller of the entry and the real length: 20 bytes with an entry of 10 go out as 7 and
  // then 3.
  const std::size_t sent = cut == server_->shortTransfers.end() ? data.size()
                                                              : static_cast<std::size_t>(std::min<std::int64_t>(cut->second, total_));
  for (std::size_t pos = 0; pos < sent; pos += 7) {
    const std::size_t n = std::min<std::size_t>(7, sent - pos);
    if (!sink(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(data.data()) + pos, n)))
      throw FtpError(23, "Write error");
    recvd_ += static_cast<std::int64_t>(n);
    if (handlers.OnPacketRecvd) handlers.OnPacketRecvd();
  }
  // After a short transfer the total drops to what arrived, here from 20 to 10, before
  // OnTransactionStop fires.
  total_ = recvd_;
  if (handlers.OnTransactionStop) handlers.OnTransactionStop();
}

}  // namespace qel::test
