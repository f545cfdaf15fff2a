#pragma once
// The rumour log as the handlers reach it: rumours and NPC messages, each with its kind. The
// rumour log's own work makes the window and fills AddRumour; until then nothing is logged.
#include <string_view>

#include "common/object.h"

namespace qel {

class Tk_NpcMessageForm : public TObject {
 public:
  virtual void AddRumour(std::string_view text, int kind) {}
};

// Null until the game stage makes the rumour log.
inline Tk_NpcMessageForm* g_NpcMessageForm = nullptr;

}  // namespace qel
