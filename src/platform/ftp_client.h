#pragma once
// The updater's FTP client: connect and log in, list the names of the login folder, download a
// file, with the events and transfer counters the update window follows. Every operation blocks
// until it ends and raises FtpError when it fails; events are called on the calling thread.
// FtpClient_Create gives the libcurl client; tests hand the update window a client of their own.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

namespace qel {

// The operations as the events number them.
enum FtpOperation : int {
  kFtpChangeDir = 0,
  kFtpMakeDir = 1,
  kFtpDelete = 2,
  kFtpRemoveDir = 3,
  kFtpList = 4,
  kFtpRename = 5,
  kFtpUploadRestore = 6,
  kFtpDownloadRestore = 7,
  kFtpDownload = 8,
  kFtpUpload = 9,
  kFtpUploadAppend = 10,
  kFtpReInit = 11,
  kFtpAllocate = 12,
  kFtpNList = 13,
  kFtpDoCommand = 14,
};

class FtpError : public std::runtime_error {
 public:
  FtpError(int number, const std::string& text) : std::runtime_error(text), number_(number) {}
  int Number() const { return number_; }

 private:
  int number_;
};

struct FtpSettings {
  std::string Host;
  int Port = 21;
  // Milliseconds to wait for the server (connecting, and each answer once connected).
  std::int64_t TimeOut = 0;
  std::string UserID;
  std::string Password;  // never logged
  // Milliseconds without a received byte after which an operation ends (FtpError, no
  // disconnection reported); it also bounds each wait for an answer. 0: no limit.
  std::int64_t StallTimeOut = 0;
};

struct FtpHandlers {
  std::function<void()> OnConnect;           // logged in
  std::function<void()> OnConnectionFailed;  // the connection or the login failed
  std::function<void()> OnDisconnect;        // a working connection was lost
  std::function<void()> OnHostResolved;
  std::function<void()> OnInvalidHost;
  std::function<void(int number, const std::string& text)> OnError;
  std::function<void(int operation)> OnFailure;
  std::function<void(int operation)> OnUnSupportedFunction;
  std::function<void()> OnTransactionStart;  // BytesTotal holds the announced size (0 unknown)
  std::function<void()> OnTransactionStop;
  std::function<void()> OnPacketRecvd;       // BytesRecvd grew
  std::function<void(const std::string& name)> OnListItem;
  // Called while an operation runs, at most every 50 ms while bytes arrive and about once a second
  // while none do; false cancels the operation (FtpError).
  std::function<bool()> OnWaiting;
};

class FtpClient {
 public:
  virtual ~FtpClient() = default;

  FtpSettings settings;
  FtpHandlers handlers;

  // Connects and logs in with the settings.
  virtual void Connect() = 0;
  // Lists the names of the login folder, each through OnListItem.
  virtual void NList() = 0;
  // Downloads a file of the login folder; every received block goes to the sink, which may
  // refuse it (false), failing the download.
  virtual void Download(const std::string& remoteName,
                        const std::function<bool(std::span<const std::uint8_t>)>& sink) = 0;
  // The current transfer's total: the announced size while it runs, the bytes received once it
  // has ended.
  virtual std::int64_t BytesTotal() const = 0;
  virtual std::int64_t BytesRecvd() const = 0;
  virtual bool Connected() const = 0;
};

// The libcurl client. Transfers are passive; the largest download is
// Settings::updaterMaxDownloadBytes.
std::unique_ptr<FtpClient> FtpClient_Create();

// True for a host name or address that may go into an FTP address: letters, digits, '.', '-',
// '_' and ':' only (so no user part, path or port can be slipped in).
bool Ftp_IsValidHost(const std::string& host);

}  // namespace qel
