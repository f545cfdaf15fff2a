#pragma once
// Where the framework keeps one set of the game's answers to one of its hook interfaces: empty
// until the game installs its set at start-up, and answered meanwhile by the interface's own
// defaults (the framework on its own). A slot holds only a pointer, so a slot defined at namespace
// scope is constant-initialised and no static initialisation can overwrite an installed set.
namespace qel {

template <class Hooks>
class Twb_HookSlot {
 public:
  // Installs the game's set (nullptr: none) and returns the previous one.
  Hooks* Install(Hooks* game) {
    Hooks* previous = installed_;
    installed_ = game;
    return previous;
  }
  // The installed set, or the interface's defaults when none is installed.
  Hooks& Get() const {
    static Hooks framework;
    return installed_ ? *installed_ : framework;
  }

 private:
  Hooks* installed_ = nullptr;
};

}  // namespace qel
