/*
 * Keeps one process-wide hook and, while it is set, passes it the address of objects being
 * destroyed or reported gone.
 */
#include "common/object.h"

namespace qel {
namespace {
ObjectFreedHook g_objectFreedHook = nullptr;
}  // namespace

TObject::~TObject() {
  if (g_objectFreedHook) g_objectFreedHook(this);
}

ObjectFreedHook SetObjectFreedHook(ObjectFreedHook hook) {
  ObjectFreedHook old = g_objectFreedHook;
  g_objectFreedHook = hook;
  return old;
}

void ObjectFreed_Tell(TObject* object) {
  if (g_objectFreedHook && object) g_objectFreedHook(object);
}

}  // namespace qel
