#pragma once
// A fixed-size array that reads as zeros until written, without writing the zeros up front: its
// memory comes from calloc, which hands large blocks out as the system's untouched zero pages, so
// a page costs neither time nor memory until it is first used. For the large tables made at start
// (grids, memos) whose untouched parts are never or only rarely read.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

namespace qel {

template <typename T>
class ZeroedBuffer {
  static_assert(std::is_trivially_copyable_v<T>, "the buffer holds plain values");

 public:
  ZeroedBuffer() = default;
  explicit ZeroedBuffer(std::size_t count) { Reset(count); }
  ZeroedBuffer(const ZeroedBuffer& other) { *this = other; }
  ZeroedBuffer& operator=(const ZeroedBuffer& other) {
    if (this == &other) return *this;
    if (size_ != other.size_) Reset(other.size_);
    if (size_) std::memcpy(data_.get(), other.data_.get(), size_ * sizeof(T));
    return *this;
  }
  ZeroedBuffer(ZeroedBuffer&&) noexcept = default;
  ZeroedBuffer& operator=(ZeroedBuffer&&) noexcept = default;

  // count zeros (the former contents go); 0 frees the memory.
  void Reset(std::size_t count) {
    size_ = 0;
    if (count == 0) {
      data_.reset();
      return;
    }
    data_.reset(static_cast<T*>(std::calloc(count, sizeof(T))));
    if (!data_) throw std::bad_alloc();
    size_ = count;
  }
  void Fill(const T& value) { std::fill(begin(), end(), value); }

  T* data() { return data_.get(); }
  const T* data() const { return data_.get(); }
  std::size_t size() const { return size_; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T* begin() { return data_.get(); }
  T* end() { return data_.get() + size_; }
  const T* begin() const { return data_.get(); }
  const T* end() const { return data_.get() + size_; }

 private:
  struct Free {
    void operator()(T* p) const { std::free(p); }
  };
  std::unique_ptr<T[], Free> data_;
  std::size_t size_ = 0;
};

}  // namespace qel
