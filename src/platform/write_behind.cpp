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

std::optional<std::string> WriteBehind::Newest(std::string_view gamePath) const {
  const std::string path = Path_Resolve(gamePath);
  std::lock_guard lock(mutex_);
  // A waiting write is newer than the one being written.
  for (auto it = waiting_.rbegin(); it != waiting_.rend(); ++it)
    if (it->path == path) return it->data;
  if (busy_ && current_.path == path) return current_.data;
  return std::nullopt;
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
    current_ = std::move(waiting_.front());
    waiting_.pop_front();
    busy_ = true;
    lock.unlock();
    // Only read here while busy_: Newest copies it under the lock, nobody changes it.
    File_WriteAtomicAt(current_.path, current_.data);
    lock.lock();
    busy_ = false;
    current_ = Job{};
    ++done_;
    if (waiting_.empty()) idle_.notify_all();
  }
}

}  // namespace qel
