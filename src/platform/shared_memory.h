#pragma once
// Named shared memory between two processes of the same user (POSIX shm). A block made fresh is
// created exclusively with mode 0600; an existing block is used only when it belongs to this user
// and no one else may open it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

class SharedMemoryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SharedMemory {
 public:
  enum class Mode {
    CreateFresh,     // the name must not exist yet
    OpenOrCreate,    // use the existing block (checked) or create it
  };

  // Maps the block of that name and size; throws SharedMemoryError when it cannot be created,
  // opened or mapped, or when an existing block is not this user's private block.
  SharedMemory(std::string_view name, std::size_t size, Mode mode);
  ~SharedMemory();
  SharedMemory(const SharedMemory&) = delete;
  SharedMemory& operator=(const SharedMemory&) = delete;

  std::span<std::uint8_t> Bytes() { return {data_, size_}; }
  std::size_t Size() const { return size_; }
  // True when this object created the block.
  bool Created() const { return created_; }
  // Removes the name, so the block goes away once no process maps it.
  void Unlink();

  // The object name used for a block name (a leading '/', and '/' inside replaced by '_').
  static std::string ObjectName(std::string_view name);
  static bool Exists(std::string_view name);
  // The names of the blocks that exist now and begin with the prefix (the system keeps them in
  // /dev/shm); the names are as given to the constructor.
  static std::vector<std::string> NamesStartingWith(std::string_view prefix);

 private:
  std::string objectName_;
  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  bool created_ = false;
};

}  // namespace qel
