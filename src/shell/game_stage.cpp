#include "shell/game_stage.h"

#include <algorithm>

#include "common/checked.h"
#include "common/settings.h"
#include "events/event_forms.h"
#include "events/vs_show_form.h"
#include "gamebase/shell_globals.h"
#include "gameui/game_stage_forms.h"
#include "gameui/item_hint_form.h"
#include "gameui/modal_menu_form.h"
#include "handlers/interior_handlers.h"
#include "items/craft_forms.h"
#include "maps/big_map.h"
#include "maps/ensign_handle.h"
#include "maps/q_map.h"
#include "maps/small_map.h"
#include "maps/zoom_map.h"
#include "media/cache_pic_db.h"
#include "media/direct_draw_surface.h"
#include "media/mmx.h"
#include "media/plain_pic.h"
#include "media/plus_cache_pic_db.h"
#include "minigames/bett2p_form.h"
#include "minigames/betting_form.h"
#include "minigames/mary_game.h"
#include "minigames/small_game_ctrl.h"
#include "nation/build_facility_form.h"
#include "nation/bulletin_form.h"
#include "nation/castle_act_form.h"
#include "nation/check_money_form.h"
#include "nation/city_info_form.h"
#include "nation/function_form.h"
#include "nation/general_book_form.h"
#include "nation/general_form.h"
#include "nation/interior_form.h"
#include "nation/interior_manager.h"
#include "nation/man_dbclick_form.h"
#include "nation/mil_market_form.h"
#include "nation/militia_camp_form.h"
#include "nation/militia_depos_form.h"
#include "nation/militia_info_form.h"
#include "nation/militia_members_form.h"
#include "nation/militia_rating_form.h"
#include "nation/militia_rule_form.h"
#include "nation/militia_select_form.h"
#include "nation/militia_storage_form.h"
#include "nation/prop_page.h"
#include "nation/tax_form.h"
#include "nation/weapon_form.h"
#include "options/auto_work_forms.h"
#include "options/cell_phone_message_form.h"
#include "options/notepad_main_form.h"
#include "options/send_jump_form.h"
#include "options/set_work_form.h"
#include "panels/main_ctrl_handle.h"
#include "panels/panel_forms.h"
#include "pets/horse_form.h"
#include "pets/pets_handle.h"
#include "pets/run_animal_form.h"
#include "pets/sr_forms.h"
#include "render/area_light.h"
#include "render/map_size.h"
#include "render/role.h"
#include "render/walk_grid.h"
#include "render/youki_manager.h"
#include "shell/game_manager.h"
#include "shell/map_ctrl.h"
#include "shell/scene_ctrl.h"
#include "shell/shared_ui.h"
#include "shell/stage_ctrl.h"
#include "shell/weather_ctrl.h"
#include "shell/work_kinds.h"
#include "trade/trade_forms.h"
#include "ui/ensign_pic.h"
#include "ui/fly_obj_ctrl.h"
#include "ui/info_and_input_form.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/short_msg_form.h"
#include "war/war_ctrl.h"
#include "war/war_end_form.h"
#include "war/war_man_manager.h"
#include "war/war_result_form.h"
#include "war/war_role.h"
#include "warprep/declare_war_form.h"
#include "warprep/deposite_form.h"
#include "warprep/dispatch_amy_form.h"
#include "warprep/materiel_question.h"
#include "world/corpse.h"
#include "world/gate_way_manager.h"
#include "world/ground_item.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/player_manager.h"
#include "world/role.h"
#include "world/work_obj.h"
#include "world/world_stage.h"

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

void TGameStage::Assemble(std::int32_t accountNumber, std::unique_ptr<Ti_ModalMenuForm>* modalPrompt) {
  modalPrompt_ = modalPrompt ? modalPrompt : &ownModalPrompt_;
  // 1. Every bag, shortcut and hint icon of the game is drawn from the item icon cache.
  if (g_GameManager) g_GameManager->CreateItemIconCache();
  // 2. The scene controller, reset.
  Install(scene_, g_SceneCtrl);
  // 3. The own character with the account.
  Install(role_, g_Role);
  role_->CharNo = static_cast<std::uint32_t>(accountNumber);
  // 4. The shared window-picture ids.
  SharedPicIds_Load();
  // 5. The treasure boxes, with the receiver of the map movers' reports.
  World_EnterGame();
  // 6. The world map, registered, with the own character's marks (it joins the overlay windows
  // with the last game windows).
  if (!g_BigMap) {
    TB_BigMap::CreateRegistered();
    if (g_BigMap) g_BigMap->LoadMarks();
  }
  // 7. The world managers, the map control (with the map objects), the gateways, the ground items,
  // the effects, the weather particles and the weather controller.
  Install(players_, g_PlayerManager);
  Install(men_, g_ManManager);
  if (g_PlusCachePicDB) {
    mapCtrl_ = std::make_unique<Tcs_MapCtrl>(*g_PlusCachePicDB);
    g_MapCtrl = mapCtrl_.get();
  }
  Install(gateways_, g_GateWayManager);
  Install(groundItems_, g_GroundItemManager);
  World_CreateEffects();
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
  // 11. The speech balloons.
  Events_Create(EventWindow::WarTalk);
  EnterStartMap();
}

void TGameStage::CreateGameWindows() {
  auto registered = [](auto& owned, auto*& global) {
    Install(owned, global);
    owned->SetVisible(false);
    if (g_MenuHandler) g_MenuHandler->AddForm(owned.get());
  };
  // 1. The seat holder with the companion, and the window framework's game globals and picture ids.
  ManOwn_EnsureCreated();
  Ui_InitShared();
  // 2. The player panels, the bookmarks, the nation window, the command holder (not registered),
  // the message list, the contact menu, the item description and the quick-item strip.
  Panels_Create(PanelWindow::Running);
  Panels_Create(PanelWindow::Rumours);
  Panels_Create(PanelWindow::Bag);
  Panels_Create(PanelWindow::System);
  Panels_Create(PanelWindow::Skills);
  Panels_Create(PanelWindow::Chat);
  Panels_Create(PanelWindow::Contacts);
  SendJump_CreateForm();
  Panels_Create(PanelWindow::Country);
  Panels_Create(PanelWindow::Emotions);
  Panels_Create(PanelWindow::Commands);
  Ui_CreateStageWindow(UiStageWindow::MessageShow);
  Panels_Create(PanelWindow::ContactMenu);
  Panels_Create(PanelWindow::ItemHint);
  Panels_Create(PanelWindow::QuickStrip);
  // 3. The command holder's skill pictures follow the own character's skills.
  Panels_SizeSkillCommands();
  // 4. A character made in this run starts from the default panel positions.
  if (g_StageCtrl && g_StageCtrl->NewCharEntryEvent) GameSets_DefaultPanelPositions(0);
  // 5. The modal prompt (kept for the rest of the run) and the queue picker.
  OwnedForm_CreateManaged(*modalPrompt_, g_ModalMenuForm);
  Ui_CreateStageWindow(UiStageWindow::QueuePicker);
  // 6. The bank counter, the post station and the letters.
  Trade_Create(TradeWindow::Counter);
  Trade_Create(TradeWindow::Post);
  Trade_Create(TradeWindow::Mailbox);
  // 7. The property pages (their tab windows are theirs) and the militia's windows, each hidden
  // until opened.
  PropPages_CreateGameStageForms();
  MilitiaRule_Create();
  MilitiaInfo_Create();
  MilitiaMembers_Create();
  // The running jobs' schedule and the domestic-affairs window.
  InteriorForms_Create();
  g_OpenInteriorSchedule = [] {
    if (g_ScheduleForm) g_ScheduleForm->Open();
  };
  // The city and militia function menu, opened by an office or a camp.
  OwnedForm_CreateHidden(functionForm_, g_FunctionForm);
  // The leader's grade management, shown when the permission values it asked for arrive.
  OwnedForm_CreateManaged(militiaSelectForm_, g_MilitiaSelectForm);
  g_MilitiaSelectForm->SetVisible(false);
  RuleChange_Create();
  // The militia's stores and its resources and equipment, shown when their lists arrive.
  MilitiaStorage_Create();
  MilitiaDepos_Create();
  // The notice board, shown when a board object is clicked.
  OwnedForm_CreateManaged(noticeBoard_, g_BulletinForm);
  g_BulletinForm->SetVisible(false);
  Events_Create(EventWindow::ListBoard);
  // The list window of the weapon proficiencies, the guest room, the city-lord candidates and the
  // militia command shortcuts.
  WeaponForm_Create();
  MilitiaRating_Create();
  // The militia camp window, which shows itself in a camp or a barracks.
  MilitiaCamp_Create();
  // 8. The bank's storage, the cabinet, the two transfers and the letter sheet.
  Trade_Create(TradeWindow::Storage);
  Trade_Create(TradeWindow::Cabinet);
  Trade_Create(TradeWindow::BankTransfer);
  Trade_Create(TradeWindow::ItemStoreTransfer);
  Trade_Create(TradeWindow::Sheet);
  // 9. Titles and pickers.
  Events_Create(EventWindow::Award);
  Events_Create(EventWindow::Official);
  Events_Create(EventWindow::Coach);
  Ui_CreateStageWindow(UiStageWindow::WeaponInfo);
  Ui_CreateStageWindow(UiStageWindow::ListPicker);
  Ui_CreateStageWindow(UiStageWindow::ListPicker);
  Ui_CreateStageWindow(UiStageWindow::BankItem);
  // 10. The city's administration: the shop prices and budget plans, the city information, its
  // laws, its taxes, the own general and the facility upgrade.
  MilMarketForm_Create();
  CityInfoForm_Create();
  CastleAct_Create();
  TaxForm_Create();
  OwnedForm_CreateHidden(generalForm_, g_GeneralForm);
  BuildFacility_Create();
  // 11. Shops and services, the notepad (after the settings file was read: its notes live there),
  // the travellers' menu, the guide book and the war reports.
  Trade_Create(TradeWindow::Shop);
  Trade_Create(TradeWindow::PointShop);
  Trade_Create(TradeWindow::CoinShop);
  Craft_Create(CraftWindow::RepairOrders);
  Craft_Create(CraftWindow::RepairAut);
  Notepad_CreateForm();
  registered(travellerMenu_, g_MenuForm);
  Events_Create(EventWindow::GuideBook);
  // The war controller keeps its two reports for the rest of the stage.
  if (g_WarCtrl) OwnedForm_CreateHidden(g_WarCtrl->ResultForm, g_WarResultForm);
  if (g_WarCtrl) OwnedForm_CreateHidden(g_WarCtrl->EndForm, g_WarEndForm);
  // 12. The interior work's manager.
  Install(interior_, g_InteriorManager);
  // 13. Crafting and items, the porter's work settings and the automatic supply (which works
  // whether its window is shown or not). The item-adding window and the automatic item discard
  // of that list are not made: nothing says what they show or do, and the one step that names
  // the first (the map entry's close) acts only on a window that exists.
  Craft_Create(CraftWindow::HighLevelJob);
  Craft_Create(CraftWindow::Fusion);
  Craft_Create(CraftWindow::Refine);
  Craft_Create(CraftWindow::GemCount);
  Craft_Create(CraftWindow::GemBoxes);
  Craft_Create(CraftWindow::TimedQuestion);
  Craft_Create(CraftWindow::Exchange);
  Craft_Create(CraftWindow::Draw);
  Craft_Create(CraftWindow::GeneralGem);
  SetWork_CreateForm();
  Panels_Create(PanelWindow::AutoSupply);
  // 14. The item hint anew, the flying pictures, the automatic work's option windows, the chat's
  // standing windows and a fresh phone-message window.
  TB_ItemHintForm::CreateGlobal();
  Install(flyObjects_, g_FlyObjCtrl);
  AutoWorkForms_Open();
  Panels_OpenChatBars();
  TB_CellPhoneMessageForm::OpenNew();
  // 15. The work animations' pictures.
  WorkAnim_LoadPicIds();
  // 16. The player trade's state; the banner cache, then the banner palette.
  Trade_Create(TradeWindow::TradeHandle);
  if (!g_EnsignHandle) Install(ensigns_, g_EnsignHandle);
  Ensign_FillPalette();
  // 17. The two notice boxes and the small input window.
  registered(notice1_, g_ShortMsgForm);
  registered(notice2_, g_ShortMsgForm2);
  OwnedForm_CreateHidden(smallInput_, g_InfoAndInputForm);
  // 18. The heads-up display.
  Panels_CreateHud();
  // 19. The NPC talk, the quiz, the generals album and the horse ranch, each hidden until shown.
  Events_Create(EventWindow::NpcTalk);
  Events_Create(EventWindow::Quiz);
  GeneralBook_Create();
  HorseForm_Create();
  // 20. The maps: the quick map (an overlay window too), the overview map, the world map when
  // step 6 did not make it, and the world map among the overlay windows.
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
  TB_BigMap::CreateRegistered();
  if (g_BigMap && g_MenuHandler) g_MenuHandler->AddOverlayForm(g_BigMap);
  // The game stage's other standing windows and states, which their own subsystems make with the
  // stage without a place among the windows above: the player trade's window, the wedding
  // invitation's sheet and the wedding hall.
  Trade_Create(TradeWindow::TradeWindow);
  Trade_Create(TradeWindow::InvitationSheet);
  Trade_Create(TradeWindow::WeddingHall);
  Trade_Create(TradeWindow::WeddingHallForm);
}

void TGameStage::FreeGameWindows() {
  PropPages_FreeGameStageForms();
  Events_FreeGameStageForms();
  Trade_FreeGameStageForms();
  Craft_FreeGameStageForms();
  Panels_FreeGameStageForms();
  Ui_FreeGameStageForms();
  // The item hint made anew at every entry goes with the stage too.
  TB_ItemHintForm::FreeGlobal();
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
  // What the stage controller frees when the stage is left (nothing when it did so already).
  FreeGameWindows();
  World_LeaveGame();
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
  // The banner cache serves the game stage alone (its message, its editor) and goes with it: its
  // going writes the saves still asked for and waits for its writer, so no write outlives the
  // stage. A new game stage makes a new cache, which reads the server's cache files again.
  Uninstall(ensigns_, g_EnsignHandle);
  TB_BigMap::FreeOpened();
  TZo_ZoomMap::Free();
  Uninstall(quickMap_, g_QMap);
  OwnedForm_FreeManaged(functionForm_, g_FunctionForm);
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
  OwnedForm_FreeManaged(generalForm_, g_GeneralForm);
  // A prompt its owner keeps stays; the stage's own goes with it.
  if (modalPrompt_ == &ownModalPrompt_) OwnedForm_FreeManaged(ownModalPrompt_, g_ModalMenuForm);
  ownModalPrompt_.reset();
  OwnedForm_FreeManaged(smallInput_, g_InfoAndInputForm);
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
  // The small map (outside the mini-game and betting scenes). The war map's overlays (missiles,
  // animations, marks, talk balloons) are not drawn here: the war engine draws them in its own
  // overlay pass inside the scene's war-map drawing (Tcs_MapCtrl::DrawWarMap), into the scene
  // picture before the light pass, and has no second drawing over the finished picture.
  const std::uint8_t scene = CurrentSceneType();
  if (scene != 5 && scene != 7 && g_SmallMap && g_SmallMap->Shown) g_SmallMap->Draw(back);
}

}  // namespace qel
