#include "shell/game_stage.h"

#include <algorithm>

#include "common/checked.h"
#include "gamebase/shell_globals.h"
#include "gameui/item_hint_form.h"
#include "handlers/interior_handlers.h"
#include "maps/big_map.h"
#include "maps/ensign_handle.h"
#include "maps/q_map.h"
#include "maps/small_map.h"
#include "maps/zoom_map.h"
#include "minigames/betting_form.h"
#include "minigames/bett2p_form.h"
#include "minigames/mary_game.h"
#include "minigames/small_game_ctrl.h"
#include "nation/build_facility_form.h"
#include "nation/castle_act_form.h"
#include "nation/check_money_form.h"
#include "nation/city_info_form.h"
#include "nation/function_form.h"
#include "nation/mil_market_form.h"
#include "nation/militia_depos_form.h"
#include "nation/militia_select_form.h"
#include "nation/bulletin_form.h"
#include "nation/militia_camp_form.h"
#include "nation/militia_info_form.h"
#include "nation/militia_members_form.h"
#include "nation/militia_rule_form.h"
#include "nation/militia_rating_form.h"
#include "nation/militia_storage_form.h"
#include "nation/tax_form.h"
#include "nation/weapon_form.h"
#include "nation/general_book_form.h"
#include "nation/general_form.h"
#include "nation/interior_form.h"
#include "nation/interior_manager.h"
#include "nation/man_dbclick_form.h"
#include "media/cache_pic_db.h"
#include "media/direct_draw_surface.h"
#include "media/mmx.h"
#include "media/plain_pic.h"
#include "media/plus_cache_pic_db.h"
#include "common/settings.h"
#include "pets/horse_form.h"
#include "pets/run_animal_form.h"
#include "pets/pets_handle.h"
#include "pets/sr_forms.h"
#include "render/area_light.h"
#include "render/map_size.h"
#include "render/role.h"
#include "render/walk_grid.h"
#include "render/youki_manager.h"
#include "shell/game_manager.h"
#include "shell/map_ctrl.h"
#include "shell/scene_ctrl.h"
#include "shell/weather_ctrl.h"
#include "ui/ensign_pic.h"
#include "ui/fly_obj_ctrl.h"
#include "ui/info_and_input_form.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/short_msg_form.h"
#include "war/war_ctrl.h"
#include "war/war_man_manager.h"
#include "war/war_role.h"
#include "warprep/declare_war_form.h"
#include "warprep/dispatch_amy_form.h"
#include "events/vs_show_form.h"
#include "warprep/deposite_form.h"
#include "warprep/materiel_question.h"
#include "world/corpse.h"
#include "world/gate_way_manager.h"
#include "world/ground_item.h"
#include "world/man_manager.h"
#include "world/player_manager.h"
#include "world/role.h"
#include "world/work_obj.h"

namespace qel {

namespace {
template <typename T>
void Install(std::unique_ptr<T>& owned, T*& global) {
  owned = std::make_unique<T>();
  global = owned.get();
}
template <typename T>
void Uninstall(std::unique_ptr<T>& owned, T*& global) {
  if (global == owned.get()) global = nullptr;
  owned.reset();
}
}  // namespace

void TGameStage::Assemble(std::int32_t accountNumber) {
  // 1. The item icon cache is made with the display's surfaces of the game stage.
  // 2. The scene controller, reset.
  Install(scene_, g_SceneCtrl);
  // 3. The own character with the account.
  Install(role_, g_Role);
  role_->CharNo = static_cast<std::uint32_t>(accountNumber);
  // 4.-6. The shared picture ids, the treasure boxes and the world map join with their owners.
  // 7. The world managers, the map control (with the map objects), the gateways, the ground items,
  // the weather controller.
  Install(players_, g_PlayerManager);
  Install(men_, g_ManManager);
  if (g_PlusCachePicDB) {
    mapCtrl_ = std::make_unique<Tcs_MapCtrl>(*g_PlusCachePicDB);
    g_MapCtrl = mapCtrl_.get();
  }
  Install(gateways_, g_GateWayManager);
  Install(groundItems_, g_GroundItemManager);
  // Particles the server's date made before the stage become the stage's own.
  if (std::unique_ptr<Tk_YoukiManager> early = Youki_TakeEarly()) {
    particles_ = std::move(early);
    g_YoukiManager = particles_.get();
  } else if (!g_YoukiManager) {
    Install(particles_, g_YoukiManager);
  }
  Install(weather_, g_WeatherCtrl);
  // 8. The per-character settings file: everything made from here on reads the character's own
  // switches (the start map's tune among them).
  if (g_GameManager) g_GameManager->LoadCharacterSettings();
  // 9. The mini-game controller, the work sites, the corpses, the light handler over the window
  // picture cache, and the war controller, the war commander and the other armies of the war map.
  Install(smallGames_, g_SmallGameCtrl);
  Install(workSites_, g_WorkObjManager);
  Install(corpses_, g_CorpseManager);
  light_ = std::make_unique<TAreaLightHandle>(CachePicDB());
  g_AreaLightHandle = light_.get();
  Install(warCtrl_, g_WarCtrl);
  Install(warRole_, g_WarRole);
  Install(warMen_, g_WarManManager);
  // 10. The game windows.
  CreateGameWindows();
  EnterStartMap();
}

void TGameStage::CreateGameWindows() {
  // 1. The window framework's shared tables and picture ids.
  Ui_InitShared();
  // 2.-13. The panels, storage, nation, shop and crafting windows are made by their subsystems.
  // 14. The item hint anew and the flying pictures.
  TB_ItemHintForm::CreateGlobal();
  Install(flyObjects_, g_FlyObjCtrl);
  // 17. The two notice boxes and the small input window.
  auto registered = [](auto& owned, auto*& global) {
    Install(owned, global);
    if (g_MenuHandler) g_MenuHandler->AddForm(owned.get());
  };
  registered(notice1_, g_ShortMsgForm);
  registered(notice2_, g_ShortMsgForm2);
  registered(smallInput_, g_InfoAndInputForm);
  // The own general's window, hidden until opened.
  registered(generalForm_, g_GeneralForm);
  generalForm_->SetVisible(false);
  // The city and militia function menu, hidden until an office or a camp opens it.
  registered(functionForm_, g_FunctionForm);
  functionForm_->SetVisible(false);
  // The leader's grade management, hidden until the permission values it asked for arrive.
  OwnedForm_CreateManaged(militiaSelectForm_, g_MilitiaSelectForm);
  g_MilitiaSelectForm->SetVisible(false);
  // The interior work's manager and the traveller's list window, hidden until a traveller agrees.
  registered(travellerMenu_, g_MenuForm);
  travellerMenu_->SetVisible(false);
  Install(interior_, g_InteriorManager);
  // The domestic-affairs window and the running jobs' schedule, hidden until opened.
  InteriorForms_Create();
  g_OpenInteriorSchedule = [] {
    if (g_ScheduleForm) g_ScheduleForm->Open();
  };
  // The notice board, hidden until a board object is clicked.
  OwnedForm_CreateManaged(noticeBoard_, g_BulletinForm);
  g_BulletinForm->SetVisible(false);
  // The militia camp window, which shows itself in a camp or a barracks.
  MilitiaCamp_Create();
  // The list window of the weapon proficiencies, the guest room, the city-lord candidates and the
  // militia command shortcuts, hidden until one of them is opened.
  WeaponForm_Create();
  // The militia members window, shown by the function menu's member pages.
  MilitiaMembers_Create();
  // The militia information and its text boards with their entry editor, hidden until asked for.
  MilitiaInfo_Create();
  MilitiaRule_Create();
  // The rating meeting, shown when the meeting's orders arrive.
  MilitiaRating_Create();
  // The militia's stores, hidden until a store's content arrives.
  MilitiaStorage_Create();
  // The militia's resources and equipment, hidden until a list shows it.
  MilitiaDepos_Create();
  // The facility upgrade, hidden until the function menu's upgrade page opens it.
  BuildFacility_Create();
  // The city's tax law, hidden until the taxes or their revenue arrive.
  TaxForm_Create();
  // The city's laws, hidden until the law page or the list board opens them.
  CastleAct_Create();
  // The cities' shop prices and the city's budget plans, hidden until their answers arrive.
  CityInfoForm_Create();
  MilMarketForm_Create();
  // The horse ranch, hidden until the ranch's messages show it.
  HorseForm_Create();
  // The album of generals, hidden until the album item is used.
  GeneralBook_Create();
  // The world map with the own character's marks; the banner cache, then the banner palette.
  TB_BigMap::OpenNew();
  if (!g_EnsignHandle) Install(ensigns_, g_EnsignHandle);
  Ensign_FillPalette();
  // The quick map (an overlay window too) and the overview map.
  if (!g_QMap) {
    if (g_RunQMap)
      g_QMap = g_RunQMap;
    else
      Install(quickMap_, g_QMap);
    g_QMap->SetVisible(false);
    if (g_MenuHandler) {
      g_MenuHandler->AddForm(g_QMap);
      g_MenuHandler->AddOverlayForm(g_QMap);
    }
  }
  TZo_ZoomMap::Create();
}

void TGameStage::RaiseMapWindows() {
  if (!g_MenuHandler) return;
  for (Twb_GrBasic* w : {static_cast<Twb_GrBasic*>(g_QMap), static_cast<Twb_GrBasic*>(g_ZoomMap)})
    if (w) g_MenuHandler->ZOrder.BringToFront(g_MenuHandler->ZOrder.IndexOf(w));
}

void TGameStage::EnterStartMap() {
  const std::int32_t map = GetSettings().enterMapOnStart;
  if (map == 0 || !g_MapCtrl) return;
  g_MapCtrl->EnterMap(map);
  if (!g_OwnMover) return;
  // The own character stands on a free cell near the middle of the map.
  std::int32_t x = Map_PixelWidth() / 2, y = Map_Size().HeaderHeight / 2;
  Grid_SnapToFreeCell(x, y, true, false, false, false);
  const std::int32_t codes[5] = {};
  g_OwnMover->Init(role_.get(), static_cast<std::int32_t>(role_->CharNo), 0, 0, 0, 8, {x, y}, 0, 1, codes, 0);
  role_->PosX = x;
  role_->PosY = y;
}

TGameStage::TGameStage() = default;

TGameStage::~TGameStage() {
  // The steed's windows came with the first steed record of this stage.
  SRForms_FreeAll();
  // The pet window goes with its handler.
  PetsHandle_FreeAll();
  HorseForm_Free();
  MilitiaCamp_Free();
  WeaponForm_Free();
  DeclareWar_Free();
  DispatchAmy_Free();
  MaterielQuestion_Free();
  MaterielForms_Free();
  VSShow_Free();
  g_OpenInteriorSchedule = nullptr;
  InteriorForms_Free();
  MilitiaMembers_Free();
  MilitiaInfo_Free();
  MilitiaRule_Free();
  MilitiaRating_Free();
  GeneralBook_Free();
  RunAnimal_FreeAll();
  Mary_FreeAll();
  BettingForm_FreeAll();
  Bett2PForm_FreeAll();
  Ti_ManDbclickForm::CloseAndFree();
  auto unregistered = [](auto& owned, auto*& global) {
    if (owned && g_MenuHandler) g_MenuHandler->RemoveForm(owned.get());
    Uninstall(owned, global);
  };
  // The war map's units go before the controller whose grid they clear.
  Uninstall(warMen_, g_WarManManager);
  Uninstall(warRole_, g_WarRole);
  Uninstall(warCtrl_, g_WarCtrl);
  Uninstall(ensigns_, g_EnsignHandle);
  TB_BigMap::FreeOpened();
  TZo_ZoomMap::Free();
  Uninstall(quickMap_, g_QMap);
  unregistered(functionForm_, g_FunctionForm);
  OwnedForm_FreeManaged(militiaSelectForm_, g_MilitiaSelectForm);
  Uninstall(interior_, g_InteriorManager);
  unregistered(travellerMenu_, g_MenuForm);
  OwnedForm_FreeManaged(noticeBoard_, g_BulletinForm);
  MilitiaStorage_Free();
  MilitiaDepos_Free();
  BuildFacility_Free();
  TaxForm_Free();
  CastleAct_Free();
  CityInfoForm_Free();
  MilMarketForm_Free();
  TB_CheckMoneyForm::Dispose();
  if (g_QMap && g_QMap == g_RunQMap) {
    // The run's own quick map stays made.
    QMap_LetGo(*g_QMap);
    g_QMap = nullptr;
  }
  unregistered(generalForm_, g_GeneralForm);
  unregistered(smallInput_, g_InfoAndInputForm);
  unregistered(notice2_, g_ShortMsgForm2);
  unregistered(notice1_, g_ShortMsgForm);
  Uninstall(flyObjects_, g_FlyObjCtrl);
  Uninstall(smallGames_, g_SmallGameCtrl);
  if (g_AreaLightHandle == light_.get()) g_AreaLightHandle = nullptr;
  Uninstall(weather_, g_WeatherCtrl);
  Uninstall(particles_, g_YoukiManager);
  Uninstall(workSites_, g_WorkObjManager);
  Uninstall(corpses_, g_CorpseManager);
  Uninstall(groundItems_, g_GroundItemManager);
  Uninstall(gateways_, g_GateWayManager);
  if (g_MapCtrl == mapCtrl_.get()) g_MapCtrl = nullptr;
  mapCtrl_.reset();
  Uninstall(men_, g_ManManager);
  Uninstall(players_, g_PlayerManager);
  Uninstall(role_, g_Role);
  Uninstall(scene_, g_SceneCtrl);
}

void TGameStage::Draw(TDirectDrawSurface& back) {
  if (!WorkPic || !LightMapPic || !WorkPic->Pixels() || !LightMapPic->Pixels()) return;
  Mmx_FillScreenRows(WorkPic->Pixels(), 0, 600);
  if (g_SceneCtrl) g_SceneCtrl->Draw();
  TDDSurfaceLock lock;
  if (!back.Lock(lock)) return;
  const int rows = std::min(600, back.Height());
  if (back.Width() >= 800) {
    const auto ambient = checked_cast<std::uint16_t>(g_SceneCtrl ? g_SceneCtrl->Ambient : 0);
    if (Shell().Pixel555)
      Mmx_LightPass555(WorkPic->Pixels(), lock.Bits, LightMapPic->Pixels(), lock.Pitch, rows, ambient);
    else
      Mmx_LightPass565(WorkPic->Pixels(), lock.Bits, LightMapPic->Pixels(), lock.Pitch, rows, ambient);
  }
  back.Unlock();
  // The small map (outside the mini-game and betting scenes); the war overlay joins it here.
  const std::uint8_t scene = CurrentSceneType();
  if (scene != 5 && scene != 7 && g_SmallMap && g_SmallMap->Shown) g_SmallMap->Draw(back);
}

}  // namespace qel
