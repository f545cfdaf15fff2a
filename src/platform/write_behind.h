#pragma once
// Files written on a thread of their own, so that a synced write of a large file never holds up
// the frame. Each write goes through a temporary file and a rename as File_WriteAtomic does; the
// path is resolved (and its folders made) on the caller's thread. A write of a path that is still
// waiting replaces the waiting one: only the newest contents matter.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/paths.h"

namespace qel {

class WriteBehind {
 public:
  WriteBehind();
  // Finishes every write handed over, then ends the thread.
  ~WriteBehind();
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;

  // Hands a write over; false when the path's folder cannot be made (nothing is written then, and
  // no outcome of it is kept).
  bool Write(std::string_view gamePath, std::string data);
  // Waits until every write handed over is done.
  void Finish();
  // The newest contents handed over for a path and not written yet (waiting, or being written
  // now); nothing when every write of it is done. A reader takes them in place of the file.
  std::optional<std::string> Newest(std::string_view gamePath) const;
  // Writes done (successful or not) since the start.
  std::uint64_t Done() const;
  // Whether the last write of a path done since the previous call reached its file: true written,
  // false failed (the file as it was), nothing when no write of it was done meanwhile.
  std::optional<bool> TakeOutcome(std::string_view gamePath);

 private:
  struct Job {
    PreparedWrite write;
    std::string data;
  };
  void Work();

  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> waiting_;
  Job current_;  // being written while busy_
  bool busy_ = false;
  bool stopping_ = false;
  std::uint64_t done_ = 0;
  std::map<std::string, bool, std::less<>> outcomes_;  // by real path
  std::thread thread_;
};

}  // namespace qel
