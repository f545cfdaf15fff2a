#pragma once
// The mini-game controller: runs one full-screen mini-game at a time for the event engine. An
// event action starts a game by type and leaves the event to resume; while the game runs the scene
// is of type 5 (no map, drawing, updates, mouse and keys routed here and on to the game), the
// ordinary windows are off and the chat window stands tall. The game writes Result and calls
// EndGame, which frees it, puts the scene and the windows back and resumes the event at the step
// keyed by the result.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "common/object.h"

namespace qel {

// What every full-screen mini-game takes from the controller. A kind of event that a game does
// not take stays with these empty defaults.
class TSmallGame : public TObject {
 public:
  TSmallGame() : Serial(++lastSerial_) {}
  virtual void Draw() {}
  virtual void Update() {}
  virtual void DoLeftButtonDown(int /*shift*/, int /*x*/, int /*y*/) {}
  virtual void DoRightButtonDown(int /*shift*/, int /*x*/, int /*y*/) {}
  virtual void DoRightButtonUp(int /*shift*/, int /*x*/, int /*y*/) {}
  virtual void DoMouseMove(int /*shift*/, int /*x*/, int /*y*/) {}
  virtual void DoKeyDown(std::uint16_t& /*key*/, int /*shift*/) {}
  virtual void DoKeyUp(std::uint16_t& /*key*/, int /*shift*/) {}
  // Called before the game is freed by the games that clean up through it.
  virtual void Close() {}

  // A number of its own; a callback left behind (a notice's close) asks the controller's IsLive
  // with it before it touches the game.
  const std::uint32_t Serial;

 private:
  static inline std::uint32_t lastSerial_ = 0;
};

// The scene control belongs to the game shell, which installs these at start-up: enter saves the
// current scene type and sets the given one; restore sets the saved one back.
struct TSmallGameSceneHooks {
  std::function<void(std::uint8_t type)> enter;
  std::function<void()> restore;
};
inline TSmallGameSceneHooks g_SmallGameSceneHooks;

class Tcs_SmallGameCtrl : public TObject {
 public:
  // The classes of game, one held reference each.
  enum GameClass { kBlend, kUnLock, kListen, kCar, kRitual, kPenetrate, kMagicBall, kClassCount, kNoClass = -1 };
  static constexpr std::uint8_t kSceneMiniGame = 5;

  Tcs_SmallGameCtrl();
  ~Tcs_SmallGameCtrl() override;

  // The class a game type runs; kNoClass for a type that names no game.
  static int ClassOfType(int type);

  virtual void StartGame(std::uint8_t type);
  void SetResume(std::int32_t eventNo, std::int32_t successKey, std::int32_t failureKey, std::int32_t eventArg);
  virtual void EndGame();
  void ResumeOnSuccess();
  void ResumeOnFailure();

  // Routing to the running game (scene type 5).
  virtual void Draw();
  virtual void Update();
  virtual void DoLeftButtonDown(int shift, int x, int y);
  virtual void DoRightButtonDown(int shift, int x, int y);
  virtual void DoLeftButtonUp(int shift, int x, int y);
  virtual void DoRightButtonUp(int shift, int x, int y);
  virtual void DoMouseMove(int shift, int x, int y);
  virtual void DoDblClick();
  virtual void DoClick();
  virtual void DoKeyDown(std::uint16_t& key, int shift);
  virtual void DoKeyUp(std::uint16_t& key, int shift);

  // The game held for a class, or nullptr.
  TSmallGame* Held(int gameClass) const;
  // The game the current GameType routes to, or nullptr.
  TSmallGame* Running() const { return Held(ClassOfType(GameType)); }
  // Whether the game is still the one made with that serial.
  bool IsLive(const TSmallGame* game, std::uint32_t serial) const;
  // Frees the games that ended. Games ended from inside their own operations are kept until the
  // controller is next entered from outside (the routed calls, or the scene's tick), so that the
  // operation that ended them may still return through them.
  void DropRetired();

  // --- fields, in order ---
  std::uint8_t GameType = 0;
  std::int32_t EventNo = 0;
  std::int32_t SuccessKey = 0;
  std::int32_t FailureKey = 0;
  std::int32_t EventArg = 0;
  std::uint8_t Result = 0;

 private:
  void Make(int gameClass, std::unique_ptr<TSmallGame> game);
  void Free(int gameClass);

  std::array<std::unique_ptr<TSmallGame>, kClassCount> held_;
  std::vector<std::unique_ptr<TSmallGame>> retired_;
  // The resume of the current start has been made: a second EndGame resumes nothing.
  bool resumed_ = false;
};

// Null outside the game stage.
inline Tcs_SmallGameCtrl* g_SmallGameCtrl = nullptr;

}  // namespace qel
