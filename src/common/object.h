#pragma once
// The root of every object that the window manager may hold a reference to: windows, controls and
// map objects. Freeing one tells the installed hook, so that no manager keeps a dangling reference.
#include <cstdint>

namespace qel {

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject();

  // The object this one lies in (a control's parent window or control), nullptr for none: the
  // window manager asks whether a reference lies in a window by this chain, with no type look-up.
  virtual const TObject* Container() const { return nullptr; }

  // How many of the window manager's window and overlay lists hold this object; kept by those
  // lists. Freeing an object that none of them holds looks in none of them.
  std::uint32_t ManagerListings = 0;
};

// Called from the destructor of every TObject with the object being freed (only its address and its
// TObject part may be used). The window manager installs one at creation and removes it when it is freed.
using ObjectFreedHook = void (*)(TObject* object);

// Installs a hook (nullptr removes it) and returns the previous one.
ObjectFreedHook SetObjectFreedHook(ObjectFreedHook hook);

// Tells the installed hook that an object is gone, as freeing it would, for an object that lives on
// outside what forgets it (a window a host lends to one stage after another).
void ObjectFreed_Tell(TObject* object);

}  // namespace qel
