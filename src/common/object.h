#pragma once
// The root of every object that the window manager may hold a reference to: windows, controls and
// map objects. Freeing one tells the installed hook, so that no manager keeps a dangling reference.
namespace qel {

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject();
};

// Called from the destructor of every TObject with the object being freed (only the address may be
// used). The window manager installs one at creation and removes it when it is freed.
using ObjectFreedHook = void (*)(TObject* object);

// Installs a hook (nullptr removes it) and returns the previous one.
ObjectFreedHook SetObjectFreedHook(ObjectFreedHook hook);

}  // namespace qel
