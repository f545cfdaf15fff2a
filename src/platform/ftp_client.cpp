/*
 * Speaks FTP through one libcurl easy handle that is reused for connecting, listing and
 * downloading, so curl can keep the control connection open between them. Connect must succeed
 * first; NList and Download refuse to run otherwise. Each operation calls Prepare, adds its own
 * options and performs the transfer, during which curl calls back into the static functions for
 * data and progress. Events go out through the handlers, and a failure also ends in a thrown
 * FtpError.
 */
#include "platform/ftp_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <vector>

#include "common/settings.h"

namespace qel {

namespace {

void CurlGlobalInit() {
  // The static makes the initialisation run once, even when several threads create clients at the
  // same time.
  static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  (void)done;
}

// Handlers are optional: one that is not set is skipped.
template <typename F, typename... A>
void Fire(const F& f, A&&... args) {
  if (f) f(std::forward<A>(args)...);
}

// Sorts out the errors after which Fail marks the client as disconnected. Others, such as a
// missing remote file, leave connected_ as it was, so the next operation can still be tried.
bool IsConnectionLoss(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_GOT_NOTHING:
    case CURLE_FTP_ACCEPT_TIMEOUT:
      return true;
    default:
      return false;
  }
}

class CurlFtpClient : public FtpClient {
 public:
  CurlFtpClient() {
    CurlGlobalInit();
    curl_ = curl_easy_init();
  }
  ~CurlFtpClient() override {
    if (curl_) curl_easy_cleanup(curl_);
  }

  // Connects and logs in by performing a request for the root folder without a body. The call
  // blocks until that is done, so OnHostResolved and OnConnect both fire after the login, one
  // right after the other.
  void Connect() override {
    connected_ = false;
    if (!curl_) Fail(kFtpReInit, CURLE_FAILED_INIT, false);
    if (!Ftp_IsValidHost(settings.Host) || settings.Port <= 0 || settings.Port > 65535) {
      Fire(handlers.OnInvalidHost);
      throw FtpError(CURLE_URL_MALFORMAT, "Invalid Host");
    }
    base_ = "ftp://" + (settings.Host.find(':') != std::string::npos ? "[" + settings.Host + "]" : settings.Host) +
            ":" + std::to_string(settings.Port) + "/";
    Prepare(base_);
    curl_easy_setopt(curl_, CURLOPT_NOBODY, 1L);
    const CURLcode rc = curl_easy_perform(curl_);
    if (rc != CURLE_OK) {
      if (rc == CURLE_COULDNT_RESOLVE_HOST) Fire(handlers.OnInvalidHost);
      Fire(handlers.OnConnectionFailed);
      throw FtpError(rc, ErrorText(rc));
    }
    Fire(handlers.OnHostResolved);
    connected_ = true;
    Fire(handlers.OnConnect);
  }

  // Collects the whole listing before the first OnListItem, so a transfer that fails midway
  // reports no names. The CR LF pair ends one name and then meets an empty one, which is skipped.
  void NList() override {
    RequireConnection(kFtpNList);
    std::string listing;
    Prepare(base_);
    curl_easy_setopt(curl_, CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &CurlFtpClient::CollectText);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &listing);
    const CURLcode rc = curl_easy_perform(curl_);
    if (rc != CURLE_OK) Fail(kFtpNList, rc, true);
    std::string name;
    for (char c : listing) {
      if (c == '\r' || c == '\n') {
        if (!name.empty()) Fire(handlers.OnListItem, name);
        name.clear();
      } else {
        name += c;
      }
    }
    if (!name.empty()) Fire(handlers.OnListItem, name);
  }

  void Download(const std::string& remoteName,
                const std::function<bool(std::span<const std::uint8_t>)>& sink) override {
    RequireConnection(kFtpDownload);
    total_ = 0;
    recvd_ = 0;
    started_ = false;
    sink_ = &sink;
    downloading_ = true;
    std::string url = base_;
    std::string part;
    // Each part between slashes is escaped by itself, because escaping the whole name would turn
    // the slashes into %2F: "a b/c#1" becomes "a%20b/c%231".
    auto flush = [&] {
      if (char* esc = curl_easy_escape(curl_, part.data(), static_cast<int>(part.size()))) {
        url += esc;
        curl_free(esc);
      }
      part.clear();
    };
    for (char c : remoteName) {
      if (c == '/') {
        flush();
        url += '/';
      } else {
        part += c;
      }
    }
    flush();
    Prepare(url);
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &CurlFtpClient::CollectFile);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, this);
    // Lets curl refuse a file whose announced size is over the limit; CollectFile counts the bytes
    // as well, for servers that announce none.
    curl_easy_setopt(curl_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(GetSettings().updaterMaxDownloadBytes));
    const CURLcode rc = curl_easy_perform(curl_);
    // The sink belongs to the caller and is only borrowed for the transfer.
    sink_ = nullptr;
    downloading_ = false;
    total_ = recvd_;
    if (rc != CURLE_OK) Fail(kFtpDownload, rc, true);
    // An empty file brings no data callback, so the start is reported here to keep it ahead of the
    // stop.
    if (!started_) Start();
    Fire(handlers.OnTransactionStop);
  }

  std::int64_t BytesTotal() const override { return total_; }
  std::int64_t BytesRecvd() const override { return recvd_; }
  bool Connected() const override { return connected_; }

 private:
  void Prepare(const std::string& url) {
    // The reset clears the options of the previous operation, such as NOBODY, but keeps the open
    // connection. Options special to one operation must therefore be set after Prepare.
    curl_easy_reset(curl_);
    curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl_, CURLOPT_USERNAME, settings.UserID.c_str());
    curl_easy_setopt(curl_, CURLOPT_PASSWORD, settings.Password.c_str());
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    if (settings.TimeOut > 0)
      curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::min<std::int64_t>(settings.TimeOut, 0x7FFFFFFF)));
    // Each answer is waited for at most the time-out, and no longer than a stall may last.
    std::int64_t answerMs = settings.TimeOut;
    if (settings.StallTimeOut > 0) answerMs = answerMs > 0 ? std::min(answerMs, settings.StallTimeOut) : settings.StallTimeOut;
    // Curl takes whole seconds here, so the time is rounded up: 12500 ms becomes 13 s, and 1 ms
    // becomes 1 s instead of 0.
    if (answerMs > 0)
      curl_easy_setopt(curl_, CURLOPT_SERVER_RESPONSE_TIMEOUT,
                       static_cast<long>(std::min<std::int64_t>((answerMs + 999) / 1000, 0x7FFFFFFF)));
    // The progress callback runs throughout the operation, bytes or not: it watches for a stall
    // and lets the caller's window answer.
    curl_easy_setopt(curl_, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl_, CURLOPT_XFERINFOFUNCTION, &CurlFtpClient::Progress);
    curl_easy_setopt(curl_, CURLOPT_XFERINFODATA, this);
    stalled_ = false;
    cancelled_ = false;
    // No byte count equals -1, so the first progress call counts as a change and starts the stall
    // clock.
    lastBytes_ = -1;
    lastByteAt_ = lastWaiting_ = std::chrono::steady_clock::now();
  }

  // The text of a failed operation: a stall and a cancel say what ended them.
  std::string ErrorText(CURLcode rc) const {
    // Curl reports both cases with the same code; the flags set in Progress tell them apart.
    if (rc == CURLE_ABORTED_BY_CALLBACK && stalled_)
      return "no data received for " + std::to_string((settings.StallTimeOut + 999) / 1000) + " s";
    if (rc == CURLE_ABORTED_BY_CALLBACK && cancelled_) return "cancelled";
    return curl_easy_strerror(rc);
  }

  void RequireConnection(int operation) {
    if (!curl_ || !connected_) {
      Fire(handlers.OnFailure, operation);
      throw FtpError(CURLE_COULDNT_CONNECT, "Not connected");
    }
  }

  // Reports a lost connection before the failure itself, and never returns. The caller passes
  // false for fromConnection when no transfer was involved, so OnDisconnect stays silent.
  [[noreturn]] void Fail(int operation, CURLcode rc, bool fromConnection) {
    if (fromConnection && IsConnectionLoss(rc)) {
      connected_ = false;
      Fire(handlers.OnDisconnect);
    }
    Fire(handlers.OnFailure, operation);
    throw FtpError(rc, ErrorText(rc));
  }

  void Start() {
    started_ = true;
    Fire(handlers.OnTransactionStart);
  }

  static size_t CollectText(char* data, size_t size, size_t count, void* user) {
    auto* text = static_cast<std::string*>(user);
    // A listing may grow to 16 MiB; returning fewer bytes than were given makes curl end the
    // transfer with a write error.
    if (text->size() + size * count > (1u << 24)) return 0;
    text->append(data, size * count);
    return size * count;
  }

  static size_t CollectFile(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<CurlFtpClient*>(user);
    const size_t n = size * count;
    if (!self->started_) self->Start();
    // Checked before the sink sees the block, so the sink is never handed a byte beyond the limit.
    // A sink that returns false stops the transfer in the same way.
    if (self->recvd_ + static_cast<std::int64_t>(n) > GetSettings().updaterMaxDownloadBytes) return 0;
    if (self->sink_ && !(*self->sink_)(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(data), n)))
      return 0;
    self->recvd_ += static_cast<std::int64_t>(n);
    Fire(self->handlers.OnPacketRecvd);
    return n;
  }

  // Any result but 0 makes curl abort the transfer. The announced size is taken over once, when
  // curl first knows it, and may start the transaction before the first data arrives.
  static int Progress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
    auto* self = static_cast<CurlFtpClient*>(user);
    if (self->downloading_) {
      if (dltotal > 0 && self->total_ == 0) self->total_ = static_cast<std::int64_t>(dltotal);
      if (!self->started_ && dltotal > 0) self->Start();
    }
    const auto now = std::chrono::steady_clock::now();
    if (dlnow != self->lastBytes_) {
      self->lastBytes_ = dlnow;
      self->lastByteAt_ = now;
    } else if (self->settings.StallTimeOut > 0 &&
               now - self->lastByteAt_ >= std::chrono::milliseconds(self->settings.StallTimeOut)) {
      self->stalled_ = true;
      return 1;
    }
    if (self->handlers.OnWaiting && now - self->lastWaiting_ >= std::chrono::milliseconds(kWaitingEveryMs)) {
      if (!self->handlers.OnWaiting()) {
        self->cancelled_ = true;
        return 1;
      }
      // Time the caller spent (a question box up) is no stall: nothing could be received then.
      const auto after = std::chrono::steady_clock::now();
      // If 3 s had passed without data and the caller then took 20 s, the stall still stands at 3
      // s afterwards.
      self->lastByteAt_ += after - now;
      self->lastWaiting_ = after;
    }
    return 0;
  }

  // How often at most OnWaiting is called while bytes stream in.
  static constexpr int kWaitingEveryMs = 50;

  CURL* curl_ = nullptr;
  std::string base_;
  bool connected_ = false;
  bool started_ = false;
  bool downloading_ = false;
  bool stalled_ = false;
  bool cancelled_ = false;
  curl_off_t lastBytes_ = -1;
  std::chrono::steady_clock::time_point lastByteAt_, lastWaiting_;
  // The announced size during a download, or 0 while unknown; afterwards the number of bytes
  // received, even when the download failed.
  std::int64_t total_ = 0;
  std::int64_t recvd_ = 0;
  const std::function<bool(std::span<const std::uint8_t>)>* sink_ = nullptr;
};

}  // namespace

std::unique_ptr<FtpClient> FtpClient_Create() { return std::make_unique<CurlFtpClient>(); }

// The host is pasted into a URL, so characters with a meaning there, such as '/', '@' or '%', are
// refused. The colon is let through for IPv6 addresses. Only the characters and the length are
// checked, not whether the name exists.
bool Ftp_IsValidHost(const std::string& host) {
  if (host.empty() || host.size() > 253) return false;
  for (char c : host) {
    const auto u = static_cast<unsigned char>(c);
    if (!(std::isalnum(u) || c == '.' || c == '-' || c == '_' || c == ':')) return false;
  }
  return true;
}

}  // namespace qel
