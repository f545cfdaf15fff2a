/*
 * Owns the mini-games, one slot for each class, and passes drawing, updates and input to the one
 * that GameType selects. StartGame switches the scene and windows, then makes or reuses a game;
 * EndGame undoes the switch, retires the game and resumes the waiting event by Result. Ended games
 * move from held_ to retired_ and are destroyed on a later call, because a game usually ends
 * itself from its own code. The global pointers are set and cleared along with the slots.
 */
#include "minigames/small_game_ctrl.h"

#include "events/event_manager.h"
#include "minigames/blend_game.h"
#include "minigames/game4_car.h"
#include "minigames/listen_game.h"
#include "minigames/magic_ball.h"
#include "minigames/penetrate.h"
#include "minigames/ritual.h"
#include "minigames/un_lock_game.h"
#include "panels/stalk_form2.h"
#include "ui/menu_handler.h"

namespace qel {

namespace {

constexpr std::int32_t kResumeTrigger = 3;
constexpr int kChatTall = 3, kChatSaved = 1;

// Each class of game has its global reference, which follows the held game.
void Publish(int gameClass, TSmallGame* game) {
  // The casts are unchecked, so Make must be given a game of exactly the type that belongs to its
  // class.
  switch (gameClass) {
    case Tcs_SmallGameCtrl::kBlend: g_BlendGame = static_cast<TB_BlendGame*>(game); break;
    case Tcs_SmallGameCtrl::kUnLock: g_UnLockGame = static_cast<Tj_UnLockGame*>(game); break;
    case Tcs_SmallGameCtrl::kListen: g_ListenGame = static_cast<TListenGame*>(game); break;
    case Tcs_SmallGameCtrl::kCar: g_Game4Car = static_cast<Tok_game4_car*>(game); break;
    case Tcs_SmallGameCtrl::kRitual: g_Ritual = static_cast<Ti_Ritual*>(game); break;
    case Tcs_SmallGameCtrl::kMagicBall: g_MagicBall = static_cast<Tcs_MagicBall*>(game); break;
    case Tcs_SmallGameCtrl::kPenetrate: g_Penetrate = static_cast<Tk_penetrate*>(game); break;
    default: break;
  }
}

}  // namespace

Tcs_SmallGameCtrl::Tcs_SmallGameCtrl() = default;
Tcs_SmallGameCtrl::~Tcs_SmallGameCtrl() {
  // Free clears the global pointers and only moves the games to retired_; the clear below destroys
  // them.
  for (int c = 0; c < kClassCount; ++c) Free(c);
  retired_.clear();
}

// A type and the same type plus 10 share a class; StartGame tells the two apart. The initial
// GameType 0 gives kNoClass, so nothing is routed.
int Tcs_SmallGameCtrl::ClassOfType(int type) {
  switch (type) {
    case 1: case 11: return kBlend;
    case 2: case 12: return kUnLock;
    case 3: case 13: return kListen;
    case 4: case 14: return kCar;
    case 5: case 15: return kRitual;
    case 6: case 16: return kPenetrate;
    case 99: return kMagicBall;
    default: return kNoClass;
  }
}

TSmallGame* Tcs_SmallGameCtrl::Held(int gameClass) const {
  // The lower bound also catches kNoClass, which lets Running pass on the class of an unknown
  // type.
  if (gameClass < 0 || gameClass >= kClassCount) return nullptr;
  return held_[static_cast<std::size_t>(gameClass)].get();
}

bool Tcs_SmallGameCtrl::IsLive(const TSmallGame* game, std::uint32_t serial) const {
  if (!game) return false;
  for (const auto& g : held_)
    if (g.get() == game && g->Serial == serial) return true;
  return false;
}

void Tcs_SmallGameCtrl::Make(int gameClass, std::unique_ptr<TSmallGame> game) {
  Free(gameClass);
  if (!game) return;
  held_[static_cast<std::size_t>(gameClass)] = std::move(game);
  Publish(gameClass, held_[static_cast<std::size_t>(gameClass)].get());
}

void Tcs_SmallGameCtrl::Free(int gameClass) {
  auto& slot = held_[static_cast<std::size_t>(gameClass)];
  if (!slot) return;
  // The global goes null before the game is retired, so it never points at a game waiting for
  // destruction.
  Publish(gameClass, nullptr);
  retired_.push_back(std::move(slot));
}

void Tcs_SmallGameCtrl::DropRetired() { retired_.clear(); }

void Tcs_SmallGameCtrl::StartGame(std::uint8_t type) {
  Result = 0;
  // These are cleared here, so SetResume has to be called after StartGame.
  EventNo = SuccessKey = FailureKey = EventArg = 0;
  resumed_ = false;
  if (g_SmallGameSceneHooks.enter) g_SmallGameSceneHooks.enter(kSceneMiniGame);
  GameType = type;
  if (g_STalkForm2) g_STalkForm2->SetSizeMode(kChatTall);
  if (g_MenuHandler) g_MenuHandler->OrdinaryWindows = false;
  // The blend game is made anew on each start and the listen game for type 13; a game still held
  // in the other classes is kept. Make publishes the global pointer, which is why the lines after
  // it can use it at once.
  switch (ClassOfType(type)) {
    case kBlend:
      Make(kBlend, std::make_unique<TB_BlendGame>());
      if (type == 11) g_BlendGame->Level = 2;
      break;
    case kUnLock:
      if (!Held(kUnLock)) Make(kUnLock, std::make_unique<Tj_UnLockGame>(type == 12 ? 1 : 0));
      break;
    case kListen:
      if (type == 13 || !Held(kListen)) Make(kListen, std::make_unique<TListenGame>(type == 13 ? 2 : 1));
      break;
    case kCar:
      if (!Held(kCar)) Make(kCar, std::make_unique<Tok_game4_car>());
      g_Game4Car->Level = type == 14 ? 2 : 1;
      break;
    case kRitual:
      if (!Held(kRitual)) Make(kRitual, std::make_unique<Ti_Ritual>());
      break;
    case kPenetrate:
      if (!Held(kPenetrate)) Make(kPenetrate, std::make_unique<Tk_penetrate>());
      // Set on each start, as a kept game may have been made for the other type.
      g_Penetrate->ShuffleSteps = type == 16 ? 38 : 30;
      break;
    case kMagicBall:
      if (!Held(kMagicBall)) Make(kMagicBall, std::make_unique<Tcs_MagicBall>(0));
      g_MagicBall->ComputerOpponent = 1;
      break;
    default:
      break;
  }
}

void Tcs_SmallGameCtrl::SetResume(std::int32_t eventNo, std::int32_t successKey, std::int32_t failureKey,
                                  std::int32_t eventArg) {
  EventNo = eventNo;
  SuccessKey = successKey;
  FailureKey = failureKey;
  EventArg = eventArg;
}

void Tcs_SmallGameCtrl::EndGame() {
  if (g_SmallGameSceneHooks.restore) g_SmallGameSceneHooks.restore();
  const int c = ClassOfType(GameType);
  if (TSmallGame* g = Held(c)) {
    if (c == kUnLock || c == kCar || c == kPenetrate) g->Close();
    // Only retires the game: the call that led here may still have to return through its methods.
    Free(c);
  }
  // A game's end can be reached twice (its own close and the scene's end); the event it came from
  // resumes once.
  if (!resumed_ && (Result == 1 || Result == 2)) {
    resumed_ = true;
    if (Result == 1) ResumeOnSuccess();
    else ResumeOnFailure();
  }
  if (g_STalkForm2) g_STalkForm2->SetSizeMode(kChatSaved);
  if (g_MenuHandler) g_MenuHandler->OrdinaryWindows = true;
}

void Tcs_SmallGameCtrl::ResumeOnSuccess() {
  if (g_EventManager) g_EventManager->ResumeEvent(EventNo, SuccessKey, EventArg, kResumeTrigger);
}

void Tcs_SmallGameCtrl::ResumeOnFailure() {
  if (g_EventManager) g_EventManager->ResumeEvent(EventNo, FailureKey, EventArg, kResumeTrigger);
}

void Tcs_SmallGameCtrl::Draw() {
  DropRetired();
  // The game may end itself inside this call, so nothing touches it afterwards. The same holds for
  // the other routed calls.
  if (TSmallGame* g = Running()) g->Draw();
}

void Tcs_SmallGameCtrl::Update() {
  DropRetired();
  if (TSmallGame* g = Running()) g->Update();
}

void Tcs_SmallGameCtrl::DoLeftButtonDown(int shift, int x, int y) {
  DropRetired();
  if (TSmallGame* g = Running()) g->DoLeftButtonDown(shift, x, y);
}

void Tcs_SmallGameCtrl::DoRightButtonDown(int shift, int x, int y) {
  DropRetired();
  if (TSmallGame* g = Running()) g->DoRightButtonDown(shift, x, y);
}

// TSmallGame has no method for this event, nor for the two click events below, so they stop here.
void Tcs_SmallGameCtrl::DoLeftButtonUp(int, int, int) {}

void Tcs_SmallGameCtrl::DoRightButtonUp(int shift, int x, int y) {
  DropRetired();
  if (TSmallGame* g = Running()) g->DoRightButtonUp(shift, x, y);
}

void Tcs_SmallGameCtrl::DoMouseMove(int shift, int x, int y) {
  DropRetired();
  if (TSmallGame* g = Running()) g->DoMouseMove(shift, x, y);
}

void Tcs_SmallGameCtrl::DoDblClick() {}
void Tcs_SmallGameCtrl::DoClick() {}

void Tcs_SmallGameCtrl::DoKeyDown(std::uint16_t& key, int shift) {
  DropRetired();
  if (TSmallGame* g = Running()) g->DoKeyDown(key, shift);
}

void Tcs_SmallGameCtrl::DoKeyUp(std::uint16_t& key, int shift) {
  DropRetired();
  if (TSmallGame* g = Running()) g->DoKeyUp(key, shift);
}

}  // namespace qel
