#pragma once
// The single receiver of the game server's messages: Dispatch hands each (code, payload) to the
// one handler of its code. Handlers of the other subsystems plug into the table with SetHandler
// when the dispatcher is made (see InstallHandlers); a code without a handler is dropped.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace qel {

class Tcs_MsgRcvCtrl {
 public:
  static constexpr std::uint32_t kMaxCode = 107;
  using Handler = std::function<void(std::string& payload)>;

  // Creates the dispatcher and installs every handler of the table.
  Tcs_MsgRcvCtrl();

  // Calls the handler of the code with the payload. Codes above 107 (negative ones included),
  // codes that have no handler in the table, and codes whose handler is not installed are
  // dropped without a trace. Exceptions of the handler pass to the caller's per-message guard.
  void Dispatch(std::int32_t code, std::string payload);

  // True for the codes that the table gives no handler: 0, 56, 57, 63..69, 79..100, above 107.
  static bool IsDroppedCode(std::int32_t code);
  // Installs (or, with an empty handler, removes) the handler of a code of the table; a dropped
  // code is a RangeError.
  void SetHandler(std::int32_t code, Handler handler);
  bool HasHandler(std::int32_t code) const;

 private:
  using Table = std::array<Handler, kMaxCode + 1>;
  struct Installing {};
  // A dispatcher with an empty table of its own, for InstallHandlers to fill.
  explicit Tcs_MsgRcvCtrl(Installing);
  // The handlers of every subsystem.
  void InstallHandlers();
  // The table InstallHandlers fills, made once: every dispatcher starts with it, and one whose
  // handlers are changed takes a copy of its own first.
  static const std::shared_ptr<Table>& InstalledTable();

  std::shared_ptr<Table> handlers_;
};

// The dispatcher, created by the stage controller; null before.
extern Tcs_MsgRcvCtrl* g_MsgRcvCtrl;

}  // namespace qel
