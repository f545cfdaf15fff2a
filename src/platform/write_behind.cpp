/*
 * Queues file writes and carries them out one at a time on a worker thread. Write prepares the job
 * on the caller's thread and queues it under mutex_; Work moves the front job into current_,
 * writes it with the lock released, then records the outcome under the lock again. Readers see
 * queue, running job and outcomes through the same mutex.
 */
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
  std::optional<PreparedWrite> write = File_PrepareWrite(gamePath);
  if (!write) return false;
  {
    std::lock_guard lock(mutex_);
    // A job already being written has left the queue, so a newer write of its path queues behind
    // it. A replaced job keeps its place and counts once in Done.
    auto same = std::find_if(waiting_.begin(), waiting_.end(), [&](const Job& j) { return j.write.path == write->path; });
    if (same != waiting_.end()) {
      same->data = std::move(data);
      return true;
    }
    waiting_.push_back(Job{std::move(*write), std::move(data)});
  }
  wake_.notify_one();
  return true;
}

void WriteBehind::Finish() {
  std::unique_lock lock(mutex_);
  // The queue is already empty while the last job is being written, hence the busy_ test.
  idle_.wait(lock, [this] { return waiting_.empty() && !busy_; });
}

std::optional<std::string> WriteBehind::Newest(std::string_view gamePath) const {
  const std::string path = Path_Resolve(gamePath);
  std::lock_guard lock(mutex_);
  // A waiting write is newer than the one being written.
  for (auto it = waiting_.rbegin(); it != waiting_.rend(); ++it)
    if (it->write.path == path) return it->data;
  if (busy_ && current_.write.path == path) return current_.data;
  return std::nullopt;
}

std::uint64_t WriteBehind::Done() const {
  std::lock_guard lock(mutex_);
  return done_;
}

std::optional<bool> WriteBehind::TakeOutcome(std::string_view gamePath) {
  {
    // With no outcomes kept, the path need not be resolved; resolving happens outside the lock.
    std::lock_guard lock(mutex_);
    if (outcomes_.empty()) return std::nullopt;
  }
  const std::string path = Path_Resolve(gamePath);
  std::lock_guard lock(mutex_);
  const auto it = outcomes_.find(path);
  if (it == outcomes_.end()) return std::nullopt;
  const bool written = it->second;
  outcomes_.erase(it);
  return written;
}

void WriteBehind::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    // Stopping counts only once the queue is empty, so the destructor's join waits for every
    // queued write.
    if (waiting_.empty()) return;  // stopping, with nothing left
    current_ = std::move(waiting_.front());
    waiting_.pop_front();
    busy_ = true;
    lock.unlock();
    // Only read here while busy_: Newest copies it under the lock, nobody changes it.
    const bool written = File_WriteAtomicAt(current_.write, current_.data);
    lock.lock();
    outcomes_.insert_or_assign(current_.write.path, written);
    busy_ = false;
    current_ = Job{};
    ++done_;
    if (waiting_.empty()) idle_.notify_all();
  }
}

}  // namespace qel
