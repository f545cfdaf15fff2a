#pragma once
// The objects the game stage makes when it is entered, in their fixed order, and frees when it
// ends: the scene controller, the own character, the world managers, the map control, the light
// handler, the weather controller and the game windows.
#include <cstdint>
#include <memory>

namespace qel {

class TAreaLightHandle;
class TB_FlyObjCtrl;
class TInfoAndInputForm;
class TShortMsgForm;
class TDirectDrawSurface;
class TEnsignHandle;
class Ti_FunctionForm;
class Ti_ModalMenuForm;
class Ti_MilitiaSelectForm;
class Ti_GeneralForm;
class TInteriorManager;
class Ti_BulletinForm;
class TMenuForm;
class TZo_QMap;
class Tcs_GateWayManager;
class Tcs_GroundItemManager;
class Tcs_CorpseManager;
class Tcs_WorkObjManager;
class Tcs_ManManager;
class Tcs_MapCtrl;
class Tcs_PlayerManager;
class Tcs_Role;
class Tcs_SceneCtrl;
class Tcs_SmallGameCtrl;
class Tcs_WeatherCtrl;
class Tk_YoukiManager;
class Tcs_WarCtrl;
class Tcs_WarManManager;
class Tcs_WarRole;

class TGameStage {
 public:
  // The enter step of the game stage: every object in its order (an error stops the assembly
  // there; what was made stays). The modal prompt is made into `modalPrompt` when given (its
  // owner keeps it for the rest of the run), else the stage keeps it.
  void Assemble(std::int32_t accountNumber, std::unique_ptr<Ti_ModalMenuForm>* modalPrompt = nullptr);
  TGameStage();
  ~TGameStage();

  // Frees the game windows the subsystems made for the stage and clears their globals (nothing
  // for those already freed).
  static void FreeGameWindows();

  // The stage's picture: the scene composed into the work picture, then copied through the light
  // map into the back surface.
  static void Draw(TDirectDrawSurface& back);

 private:
  // The game windows in their order: registration order is their first stacking order.
  void CreateGameWindows();
  // The map of QEL_ENTER_MAP, entered through the map control with the own character on it.
  void EnterStartMap();
  std::unique_ptr<Tcs_SceneCtrl> scene_;
  std::unique_ptr<Tcs_Role> role_;
  std::unique_ptr<Tcs_PlayerManager> players_;
  std::unique_ptr<Tcs_ManManager> men_;
  std::unique_ptr<Tcs_MapCtrl> mapCtrl_;
  std::unique_ptr<Tcs_GateWayManager> gateways_;
  std::unique_ptr<Tcs_GroundItemManager> groundItems_;
  std::unique_ptr<Tcs_CorpseManager> corpses_;
  std::unique_ptr<Tcs_WorkObjManager> workSites_;
  std::unique_ptr<Tk_YoukiManager> particles_;
  std::unique_ptr<Tcs_WeatherCtrl> weather_;
  std::unique_ptr<Tcs_SmallGameCtrl> smallGames_;
  std::unique_ptr<TAreaLightHandle> light_;
  std::unique_ptr<TB_FlyObjCtrl> flyObjects_;
  std::unique_ptr<TShortMsgForm> notice1_;
  std::unique_ptr<TShortMsgForm> notice2_;
  std::unique_ptr<TInfoAndInputForm> smallInput_;
  std::unique_ptr<Ti_GeneralForm> generalForm_;
  std::unique_ptr<Ti_FunctionForm> functionForm_;
  std::unique_ptr<Ti_MilitiaSelectForm> militiaSelectForm_;
  std::unique_ptr<TInteriorManager> interior_;
  std::unique_ptr<TMenuForm> travellerMenu_;
  std::unique_ptr<Ti_BulletinForm> noticeBoard_;
  std::unique_ptr<TEnsignHandle> ensigns_;
  std::unique_ptr<TZo_QMap> quickMap_;
  std::unique_ptr<Tcs_WarCtrl> warCtrl_;
  std::unique_ptr<Tcs_WarRole> warRole_;
  std::unique_ptr<Tcs_WarManManager> warMen_;
  std::unique_ptr<Ti_ModalMenuForm> ownModalPrompt_;
  std::unique_ptr<Ti_ModalMenuForm>* modalPrompt_ = &ownModalPrompt_;
};

}  // namespace qel
