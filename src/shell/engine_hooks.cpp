#include "shell/engine_hooks.h"

#include <limits>
#include <string>
#include <string_view>

#include "events/event_hooks.h"
#include "events/event_manager.h"
#include "events/event_rows.h"
#include "gamebase/place_info.h"
#include "gamebase/scene_music.h"
#include "handlers/item_use_handlers.h"
#include "handlers/militia_property_handlers.h"
#include "handlers/war_steed.h"
#include "handlers/weather_access.h"
#include "handlers/work_handlers.h"
#include "items/contribute_form.h"
#include "maps/map_inquiry.h"
#include "maps/zoom_map.h"
#include "minigames/small_game_ctrl.h"
#include "options/auto_reconnect.h"
#include "media/damaged_files.h"
#include "nation/general_form.h"
#include "nation/militia_depos_form.h"
#include "nation/nation_tables.h"
#include "nation/prop_page.h"
#include "panels/command_button.h"
#include "panels/magic_cut_form.h"
#include "panels/new_hand.h"
#include "panels/running_form.h"
#include "panels/state_panels.h"
#include "pets/pet_data.h"
#include "pets/pets_handle.h"
#include "pets/sega_form.h"
#include "pets/special_ride.h"
#include "pets/sr_forms.h"
#include "shell/battle_file.h"
#include "shell/game_manager.h"
#include "shell/game_par.h"
#include "shell/granary_stock.h"
#include "shell/luck7_form.h"
#include "shell/luck_bar_password.h"
#include "shell/map_ctrl.h"
#include "shell/porter_supply.h"
#include "shell/shop_access.h"
#include "shell/stage_ctrl.h"
#include "shell/timed_states.h"
#include "shell/scene_ctrl.h"
#include "shell/weather_ctrl.h"
#include "trade/letter_form.h"
#include "trade/letterykind_store_form.h"
#include "trade/player_trade.h"
#include "world/hover_hooks.h"
#include "world/role.h"
#include "ui/prompt_line.h"
#include "world/bag_view_hooks.h"
#include "world/gate_way_manager.h"
#include "world/man_own.h"
#include "world/npc.h"
#include "world/npc_manager.h"
#include "world/pet_hooks.h"
#include "world/world_rules.h"

namespace qel {
namespace {

// The weather messages reach the weather controller of the game stage.
class ShellWeather : public TWeatherAccess {
 public:
  bool MapLoaded() const override { return g_WeatherCtrl && g_WeatherCtrl->MapNumber != 0; }
  bool ShowsWeather() const override { return g_WeatherCtrl && g_WeatherCtrl->ShowsWeather; }
  void SetServerWeather(int kind) override {
    if (!g_WeatherCtrl) return;
    g_WeatherCtrl->SetWeather(kind);
    g_WeatherCtrl->ServerSet = true;
  }
  void ApplyKind(int kind, int severity) override {
    if (g_WeatherCtrl) g_WeatherCtrl->ApplyKind(kind, severity);
  }
  void StartShake(bool on, int holdMs, int amplitude) override {
    if (g_WeatherCtrl) g_WeatherCtrl->StartShake(on, holdMs, amplitude);
  }
  void WeatherArrived() override {
    if (g_WeatherCtrl) g_WeatherCtrl->MapEntered = false;
  }
};

}  // namespace

void EngineHooks_Install() {
  // The mini-game controller switches the scene to its own type and back.
  g_SmallGameSceneHooks.enter = [](std::uint8_t type) {
    if (!g_SceneCtrl) return;
    g_SceneCtrl->SavedSceneType = g_SceneCtrl->SceneType;
    g_SceneCtrl->SceneType = type;
  };
  g_SmallGameSceneHooks.restore = [] {
    if (g_SceneCtrl) g_SceneCtrl->SceneType = g_SceneCtrl->SavedSceneType;
  };
  // Never freed: the installed answers stay to the program's very end, where the statics of other
  // files that are freed later may still ask them.
  static auto* const weather = new ShellWeather;
  g_WeatherAccess.Install(weather);
  PromptLine_SetSink([](std::string_view text, int kind) {
    if (g_RunningForm) g_RunningForm->ShowMessage(text, kind);
  });
  // A damaged (or missing) install file is named on the prompt line as well as on standard error.
  DamagedFile_SetSink([](std::string_view gamePath, bool missing) {
    PromptLine_Show(std::string(missing ? "missing" : "damaged") + " install file: " + std::string(gamePath));
  });
  // The steed's timed states are the game stage's.
  WarSteed_StateUpdate = SteedState_Update;
  // The workshop's closing notices name the city of the map.
  g_WorkCityName = [](int mapNo) { return Tcs_MapCtrl::CityName(mapNo); };
  // The music switch plays the current map's tune again.
  GameSets_SceneMusicIndex = [] { return g_MapCtrl ? g_MapCtrl->SceneMusicIndex() : -1; };
  // The castle activities are asked again when the city's owner changed (the nation's tables).
  g_CastleCityHooks.owner = [](int city, std::uint16_t& owner, std::uint16_t& recordCity) {
    if (city < 1 || city > kNationCities) return;
    owner = CityTable[static_cast<std::size_t>(city)].OwnerMilitia;
    recordCity = CityTable[static_cast<std::size_t>(city)].City;
  };
  g_CastleCityHooks.clearCaches = [] {
    CityActivityFlags = {};
    CityActivityFlagsShown = {};
  };
  // The guide labels its single arrow with the place it leads to.
  g_NewHandPlaceName = [](std::int32_t map) { return Tcs_MapCtrl::PlaceName(map); };
  // The castle page names the place the map keeps.
  g_MapPlaceName = [] { return g_MapCtrl ? g_MapCtrl->PlaceNameText : std::string(); };
  // The experience items' announcements name the place of the map.
  g_ItemAnswerPlaces = {&Tcs_MapCtrl::PlaceName, &Tcs_MapCtrl::CityName, &Tcs_MapCtrl::RegionName};
  // The automatic work's steps after a discard or a new bag list reach the porter's supply.
  g_AutoWorkSupply = {AutoWork_SellMaterials, AutoWork_StoreMaterials, AutoWork_BuyTool, AutoWork_FindTool};
  // The work windows arm automatic reconnection in the stage controller, in memory only.
  g_ReconnectHooks.Armed = [] { return g_StageCtrl && g_StageCtrl->AutoReconnect; };
  g_ReconnectHooks.SetArmed = [](bool armed) {
    if (g_StageCtrl) g_StageCtrl->AutoReconnect = armed;
  };
  g_ReconnectHooks.SetPassword = [](std::string_view text) {
    if (!g_StageCtrl) return;
    g_StageCtrl->HandoffCopy.WipePassword();
    if (!text.empty()) g_StageCtrl->HandoffCopy.SetPassword(text);
  };
  g_ReconnectHooks.ClearWork = [] {
    if (g_StageCtrl) g_StageCtrl->HandoffCopy.ClearWork();
  };
  // A click on an NPC starts its talk event (trigger 1) with the NPC's key as the subject.
  g_NpcTalkHooks.busy = [] { return g_EventManager && g_EventManager->IsBusy(); };
  g_NpcTalkHooks.start = [](std::int32_t talkEvent, std::uint32_t key) {
    if (Tok_eventManager* events = g_EventManager) {
      events->npcSubject = static_cast<std::int32_t>(key);
      events->RunEvent(talkEvent, static_cast<std::int32_t>(key), 1);
    }
  };
  // The event actions' features behind the game password.
  g_EventShellHooks.openLockedFeature = PwdFeature_Open;
  g_EventShellHooks.showPasswordWindow = [](int setMode, int lockedMode) {
    Luck7_ShowMode(LuckBarPassword.State == 0 ? setMode : lockedMode);
  };
  // An NPC's idle line: the chatter of its row in the NPC event table, said in turn when the
  // row's field 19 is 2, else at random.
  g_NpcTalkHooks.chatLine = [](std::uint32_t key) -> std::string {
    const auto row = static_cast<std::int32_t>(key);
    const TNpcEventRec* rec = Evt_NpcRecord(row);
    if (!g_EventManager || !rec || rec->chatNo <= 0) return {};
    const bool inTurn = Evt_RowField(row, 19) == 2;
    return g_EventManager->GetChatLine(rec->chatNo, inTurn ? 0 : 1, inTurn ? row : -1);
  };
  g_NpcTalkHooks.hasChatter = [](std::uint32_t key) {
    const TNpcEventRec* rec = Evt_NpcRecord(static_cast<std::int32_t>(key));
    return rec && rec->chatNo > 0;
  };
  // The sky the NPCs talk about.
  g_WorldSkyHooks.weather = [] { return g_WeatherCtrl ? g_WeatherCtrl->Kind : std::uint8_t{0}; };
  g_WorldSkyHooks.disaster = [] { return g_WeatherCtrl ? g_WeatherCtrl->CityDisaster() : std::uint8_t{0}; };
  g_WorldSkyHooks.darkness = [] { return g_SceneCtrl ? g_SceneCtrl->LightLevel : std::int32_t{0}; };
  g_WorldSkyHooks.nightFloor = [](std::uint8_t level) {
    if (g_SceneCtrl) g_SceneCtrl->SetNightFloor(level);
  };
  g_EventShellHooks.placeName = [](int map) { return Tcs_MapCtrl::PlaceName(map); };
  g_EventShellHooks.battleName = [](int battle) { return g_BattleFile ? g_BattleFile->BattleName(battle) : std::string(); };
  g_EventShellHooks.battlesRefused = [] { return g_BattleFile && g_BattleFile->Damaged; };
  g_EventShellHooks.writeGamePar = [](int key, std::int32_t value) { GamePar_Access(2, key, value); };
  g_EventShellHooks.coinAward = BrandedCoinEvents_Add;
  g_EventShellHooks.shopPassword = LuckBarPassword_OnServer;
  // An event's storm, its weather or the end of the weather.
  g_EventShellHooks.eventWeather = [](int kind) {
    if (!g_WeatherCtrl) return;
    if (kind >= 1 && kind <= 4) g_WeatherCtrl->SetEffectLevel(kind - 1);
    else if (kind >= 5 && kind <= 8) g_WeatherCtrl->SetEventWeather(kind);
    else if (kind > 10) g_WeatherCtrl->SetWeather(5);  // no layer of its own: the light follows the server again
  };
  g_EventShellHooks.mapVariant = [](int layer, int variant, int mode) {
    if (g_SceneCtrl) g_SceneCtrl->SetMapVariant(layer, variant, mode);
  };
  // A walk-in event's step ends the held-button walk of the scene.
  g_EventShellHooks.endWalkIn = [] {
    if (g_SceneCtrl) g_SceneCtrl->CancelMouseWalk();
    else if (g_Role) g_Role->ClearTarget();
  };
  g_EventShellHooks.talkClosed = [] {
    if (g_StageCtrl) g_StageCtrl->NewCharTalkHint = false;
  };
  // A materials donation opens only when the bag's worth, the action points and the granary allow.
  g_ContributeHooks.mayDonate = [](int kind) {
    DonationKind = static_cast<std::uint8_t>(kind);
    return Granary_Donate();
  };
  // In the own camp a resource donation is offered only while the militia's caps leave room.
  g_ContributeHooks.militiaCanStore = [](int kind, std::uint16_t itemId) {
    return !g_MilitiaDeposForm || g_MilitiaDeposForm->CanAccept(kind, itemId);
  };
  // A camp donation of food or herbs is refused when it would overfill the militia's store.
  g_ContributeHooks.militiaRoom = [](int kind) {
    return g_MilitiaDeposForm ? g_MilitiaDeposForm->RoomLeft(kind) : std::numeric_limits<std::int64_t>::max();
  };
  // The resource pages a donation asks for again refresh the resources window without showing it.
  g_ContributeHooks.markResourcesRefresh = [] {
    if (g_MilitiaDeposForm) g_MilitiaDeposForm->SkipNext = 1;
  };
  // A waiting stock query reads the militia property answer it asked for.
  g_MilitiaStockTake = MilitiaStock_TakeAnswer;
  // Every letter that arrives is kept with the character's settings, written within a second.
  g_LetterSaveSettings = [] {
    if (g_GameManager) g_GameManager->RequestCharacterSettingsSave();
  };
  // The item shop's entry menu enters the shop or opens the password window.
  g_ShopEntryActions.enterShop = Shop_EnterFromMenu;
  g_ShopEntryActions.passwordWindow = Luck7_ShowMode;
  // The event areas run with the gateway manager's tick.
  g_GateWayEventHooks.areas = [](Tcs_GateWayManager& gateways, int map, int x, int y, int mouseX, int mouseY) {
    if (Tok_eventManager* events = g_EventManager) {
      events->UpdateAreas(map, x, y, mouseX, mouseY, &gateways, true);
      events->CheckWalkInArea(map, x, y);
    }
  };
  Role_OpenSteedPage = SRForms_ShowPage;
  // The maintenance countdown keeps the timed-effects panel below it.
  Role_KeepStatePanelBelow = [](int top) {
    if (g_ok_state_Form && g_ok_state_Form->Top < top) g_ok_state_Form->Top = top;
  };
  // A war steed under the mouse shows its name (and the own steed its bars).
  World_DrawHoverObject = [](TObject* under, std::int32_t vx, std::int32_t vy) {
    if (auto* steed = dynamic_cast<Tmo_SpecialRide*>(under)) steed->DrawLabel(vx, vy);
  };
  // A trade request chosen with the target cursor lapses when it stays unanswered.
  Role_TradeTick = [] {
    if (g_PlayerTradeHandle && g_PlayerTradeHandle->RequestPending) g_PlayerTradeHandle->ExpireRequest();
  };
  // The overview's quest targets and marks follow the bag.
  ManOwn_BagRefreshed = [] {
    if (g_ZoomMap) g_ZoomMap->BagChanged();
  };
  // The answer to the map change's question sets the own city's weather.
  Inquiry_OwnCityWeather = [](int weather) {
    if (g_WeatherCtrl) g_WeatherCtrl->SetWeather(weather);
  };
  // The followers' clicks read the own pet and open its window.
  g_PetHooks.OwnPet = [] {
    return TOwnPetRideValues{OwnPet.nickname, OwnPet.stageSex, OwnPet.endurance, OwnPet.intimacy, OwnPet.fatigue};
  };
  g_PetHooks.BreedName = [](std::uint16_t key) {
    std::string name;
    Pet_NameByKey(key, name);
    return name;
  };
  g_PetHooks.PetWindowShown = PetsHandle_WindowShown;
  g_PetHooks.PetWindowExists = [] { return g_SegaForm != nullptr; };
  g_PetHooks.OpenPetCare = PetsHandle_OpenCare;
  g_PetHooks.OpenGeneralWindow = [] {
    if (g_GeneralForm) g_GeneralForm->Open();
  };
  // The bag view's rebuild marks the bag's map items on the overview map and fills the skill strip.
  g_BagViewHooks.OverviewExists = [] { return g_ZoomMap != nullptr; };
  g_BagViewHooks.ClearItemMarks = [] {
    if (g_ZoomMap) g_ZoomMap->QuestTargets.clear();
  };
  g_BagViewHooks.AddItemMark = [](std::uint16_t item, std::int16_t x, std::int16_t y) {
    if (g_ZoomMap) g_ZoomMap->AddQuestTarget(item, static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
  };
  g_BagViewHooks.AllMarksShown = [] { return g_ZoomMap && g_ZoomMap->ShowAllMarks; };
  g_BagViewHooks.ShowAllMarks = [] {
    if (!g_ZoomMap) return;
    g_ZoomMap->ShowAllMarks = true;
    g_ZoomMap->RebuildMarkerPictures();
  };
  g_BagViewHooks.SetStripButton = [](int button, std::uint16_t item) {
    if (g_MagicCutForm) g_MagicCutForm->SetButtonItem(button, item);
  };
  Npc_CityRecordCode = [](int city) -> std::uint16_t {
    return city >= 1 && city <= kNationCities ? CityTable[static_cast<std::size_t>(city)].OwnerMilitia : 0;
  };
  EngineHooks_InstallNet();
  EngineHooks_InstallUi();
  EngineHooks_InstallRender();
  EngineHooks_InstallUiWindows();
  EngineHooks_InstallMapObj();
  EngineHooks_InstallTeam();
  EngineHooks_InstallWorkSites();
}

}  // namespace qel
