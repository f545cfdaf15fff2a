/*
 * Hands out the table of file calls in use: one atomic pointer names a replacement, and while it
 * is null readers get the constant system table.
 */
#include "platform/file_calls.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace qel {

namespace {

const FileCalls kSystem{::write, ::fsync, ::rename, ::link};
std::atomic<const FileCalls*> g_override{nullptr};

}  // namespace

const FileCalls& FileCalls_System() { return kSystem; }

const FileCalls& FileCalls_Current() {
  const FileCalls* calls = g_override.load();
  return calls ? *calls : kSystem;
}

const FileCalls* FileCalls_SetOverride(const FileCalls* calls) { return g_override.exchange(calls); }

}  // namespace qel
