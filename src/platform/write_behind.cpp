#include "platform/write_behind.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/paths.h"

namespace qel {

WriteBehind::WriteBehind() : thread_([this] { Work(); }) {}

WriteBehind::~WriteBehind() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

bool WriteBehind::Write(std::string_view gamePath, std::string data) {
  std::optional<std::string> path = File_PrepareWrite(gamePath);
  if (!path) return false;
  {
    std::lock_guard lock(mutex_);
    auto same = std::find_if(waiting_.begin(), waiting_.end(), [&](const Job& j) { return j.path == *path; });
    if (same != waiting_.end()) {
      same->data = std::move(data);
      return true;
    }
    waiting_.push_back(Job{std::move(*path), std::move(data)});
  }
  wake_.notify_one();
  return true;
}

void WriteBehind::Finish() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return waiting_.empty() && !busy_; });
}

std::uint64_t WriteBehind::Done() const {
  std::lock_guard lock(mutex_);
  return done_;
}

void WriteBehind::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (waiting_.empty()) return;  // stopping, with nothing left
    Job job = std::move(waiting_.front());
    waiting_.pop_front();
    busy_ = true;
    lock.unlock();
    File_WriteAtomicAt(job.path, job.data);
    lock.lock();
    busy_ = false;
    ++done_;
    if (waiting_.empty()) idle_.notify_all();
  }
}

}  // namespace qel
