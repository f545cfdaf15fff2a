#pragma once
// The receive queue of the game link: decoded messages (code, payload) in arrival order, filled by
// the frame parser and emptied by the tick, which hands each to the message dispatcher.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>

namespace qel {

class TRecvQueue {
 public:
  bool Empty() const { return items_.empty(); }
  std::size_t Count() const { return items_.size(); }
  // Payload bytes held, over all queued messages.
  std::size_t Bytes() const { return bytes_; }

  void Push(std::int32_t code, std::string payload) {
    bytes_ += payload.size();
    items_.emplace_back(code, std::move(payload));
  }
  // Removes the oldest message; false when the queue is empty.
  bool Pop(std::int32_t& code, std::string& payload) {
    if (items_.empty()) return false;
    code = items_.front().first;
    payload = std::move(items_.front().second);
    bytes_ -= payload.size();
    items_.pop_front();
    return true;
  }
  void Clear() {
    items_.clear();
    bytes_ = 0;
  }

 private:
  std::deque<std::pair<std::int32_t, std::string>> items_;
  std::size_t bytes_ = 0;
};

}  // namespace qel
