#pragma once
// Installs an object in a global reference for the lifetime of the guard and restores the
// previous value afterwards.
namespace qel::test {

template <typename T>
class ScopedGlobal {
 public:
  ScopedGlobal(T*& slot, T* value) : slot_(slot), previous_(slot) { slot_ = value; }
  ~ScopedGlobal() { slot_ = previous_; }
  ScopedGlobal(const ScopedGlobal&) = delete;
  ScopedGlobal& operator=(const ScopedGlobal&) = delete;

 private:
  T*& slot_;
  T* previous_;
};

}  // namespace qel::test
