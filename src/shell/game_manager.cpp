#include "shell/game_manager.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "charset/cv_code.h"
#include "common/game_clock.h"
#include "common/settings.h"
#include "events/event_manager.h"
#include "events/event_rows.h"
#include "gamebase/auto_work_options.h"
#include "gamebase/game_sets.h"
#include "gamebase/npc_tables.h"
#include "gamebase/obj_data.h"
#include "gamebase/shell_globals.h"
#include "maps/ensign_handle.h"
#include "maps/q_map.h"
#include "maps/small_map.h"
#include "maps/zoom_map.h"
#include "media/cache_pic_db.h"
#include "media/chinese.h"
#include "media/custom_dx_draw.h"
#include "media/damaged_files.h"
#include "media/direct_draw_surface.h"
#include "media/dx_sur_face_db.h"
#include "media/dx_sur_item_db.h"
#include "media/picture_process_unit.h"
#include "media/plain_pic.h"
#include "media/plus_cache_pic_db.h"
#include "media/sound_form.h"
#include "media/tex_pic_rects.h"
#include "net/commute.h"
#include "net/j_commute.h"
#include "options/set_show_form.h"
#include "panels/main_ctrl_handle.h"
#include "platform/memory_info.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/termination.h"
#include "platform/write_behind.h"
#include "render/ai_path.h"
#include "render/area_light.h"
#include "render/mainrole.h"
#include "render/walk_grid.h"
#include "shell/battle_file.h"
#include "shell/game_par.h"
#include "shell/shared_ui.h"
#include "shell/stage_ctrl.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "world/loiter_npc_manager.h"
#include "world/man_own.h"
#include "world/guide_marks.h"
#include "world/npc_manager.h"
#include "world/role.h"

namespace qel {

Tcs_GameManager* g_GameManager = nullptr;

namespace {
constexpr std::string_view kBattleFilePath = "Dat\\cs_WarBtl.wcl";
// 設定存檔失敗： and the file's name (the prompt line holds 36 bytes)
constexpr std::string_view kSettingsNotSaved = "\xB3\x5D\xA9\x77\xA6\x73\xC0\xC9\xA5\xA2\xB1\xD1\xA1\x47";
// 設定檔無法讀取，本次設定不存檔
constexpr std::string_view kSettingsHeld =
    "\xB3\x5D\xA9\x77\xC0\xC9\xB5\x4C\xAA\x6B\xC5\xAA\xA8\xFA\xA1\x41\xA5\xBB\xA6\xB8\xB3\x5D\xA9\x77\xA4\xA3\xA6\x73\xC0\xC9";
// The reason a save of a held file gives.
constexpr std::string_view kHeldWhy = "the settings file there cannot be read and could not be moved aside";
// 最後一次設定存檔失敗，本次遊戲的設定與信件未能保存：
constexpr std::string_view kSettingsLost =
    "\xB3\xCC\xAB\xE1\xA4\x40\xA6\xB8\xB3\x5D\xA9\x77\xA6\x73\xC0\xC9\xA5\xA2\xB1\xD1\xA1\x41\xA5\xBB\xA6\xB8"
    "\xB9\x43\xC0\xB8\xAA\xBA\xB3\x5D\xA9\x77\xBB\x50\xAB\x48\xA5\xF3\xA5\xBC\xAF\xE0\xAB\x4F\xA6\x73\xA1\x47";

template <typename T>
void ClearGlobal(T*& global, const std::unique_ptr<T>& owned) {
  if (global == owned.get()) global = nullptr;
}
}  // namespace

Tcs_GameManager::Tcs_GameManager() {
  // A step that fails leaves no global pointing at an object its unwinding frees.
  try {
    CreateAll();
  } catch (...) {
    ReleaseAll();
    throw;
  }
}

void Tcs_GameManager::CreateAll() {
  ProbePixelFormat();
  CreateSoundObject();
  InitPathAndContent();
  gameSets_ = std::make_unique<Tcs_GameSets>();
  g_GameSets = gameSets_.get();
  gameSets_->SyncSoundSwitches();
  ProbeMemory();
  // The text renderer: fonts once per run, then its work surfaces.
  Font_Init(g_DXDraw, Shell().Pixel555, DisplayClass());
  // The sprite database: archives, palettes and lists of the role folder, kept for the whole run.
  mainrole_ = std::make_unique<Tmainrole>(Shell().ContentLevel);
  g_Mainrole = mainrole_.get();
  // The map grids and the two path searches exist for the whole run; every map load restamps them.
  MapGrids_Create();
  PathSearch_Create();
  // The scene's work picture with its light map, and the map picture cache drawing into it: both
  // kept for the whole run (they hold no display surfaces).
  Pic_CreateScreenPics();
  mapPictures_ = std::make_unique<Twb_PlusCachePicDB>(nullptr);
  g_PlusCachePicDB = mapPictures_.get();
  // The texture cut layouts of dat\cuts.dat (no picture asks for cuts; a missing file leaves
  // every layout empty).
  TexCuts_LoadTable();
  ObjData_LoadTable();
  CreateNpcWorld();
  battleFile_ = std::make_unique<CZo_BattleFile>();
  try {
    battleFile_->LoadWCL(kBattleFilePath);
  } catch (const BattleFileError&) {
    // A battle file that is missing or cannot be read is named like every other damaged install
    // file, and the game goes on without what it names: the historic battles are refused.
    const bool missing = !File_Exists(kBattleFilePath);
    battleFile_ = std::make_unique<CZo_BattleFile>();
    battleFile_->Damaged = true;
    DamagedFile_Report(kBattleFilePath, missing);
  }
  g_BattleFile = battleFile_.get();
}

Tcs_GameManager::~Tcs_GameManager() {
  try {
    SaveCharacterSettings();
    // The prompt line is gone with the game: a last save that failed is told in a box, or, when a
    // termination signal (the system going down) ends the game, as the program's failed end: a
    // line on standard error and a status that is not 0, since no box may hold up a shutdown.
    if (settingsSaveFailed_ && !Termination_Requested())
      MessageBox_Show(Big5_ForSystem(std::string(kSettingsLost) + failedSettingsPath_));
    else if (settingsSaveFailed_)
      Shell_AddEndFailure(SettingsLostText());
  } catch (const std::exception&) {
  }
  if (g_Commute && g_Commute->Connected) g_Commute->Disconnect();
  ReleaseAll();
}

void Tcs_GameManager::ReleaseAll() {
  ClearGlobal(g_StageCtrl, stageCtrl_);
  stageCtrl_.reset();
  ClearGlobal(g_Cursor, cursor_);
  cursor_.reset();
  ClearGlobal(g_MenuHandler, menuHandler_);
  menuHandler_.reset();
  ClearGlobal(g_JCommute, jCommute_);
  jCommute_.reset();
  ClearGlobal(g_Commute, commute_);
  commute_.reset();
  ClearGlobal(g_BattleFile, battleFile_);
  ClearGlobal(g_LoiterNpcManager, loiterManager_);
  loiterManager_.reset();
  ClearGlobal(g_EventManager, eventManager_);
  ClearGlobal(g_NpcManager, npcManager_);
  ClearGlobal(g_DXSurItemDB, itemDB_);
  itemDB_.reset();
  ClearGlobal(g_DXSurFaceDB, faceDB_);
  faceDB_.reset();
  ClearGlobal(g_Mainrole, mainrole_);
  mainrole_.reset();
  ClearGlobal(g_PlusCachePicDB, mapPictures_);
  mapPictures_.reset();
  Pic_FreeScreenPics();
  ClearGlobal(g_GameSets, gameSets_);
  ClearGlobal(g_Sound, sound_);
}

void Tcs_GameManager::ProbePixelFormat() {
  // The back surface of this platform is always 5-6-5.
  Shell().Pixel555 = false;
}

void Tcs_GameManager::CreateSoundObject() {
  sound_ = std::make_unique<TsoundForm>("Sound\\Sounds.mrg");
  g_Sound = sound_.get();
}

void Tcs_GameManager::InitPathAndContent() {
  auto& shell = Shell();
  shell.ContentLevel = 4;
  if (File_Exists("role\\d2npc01.pal")) shell.ContentLevel = 5;
  if (File_Exists("role\\hpal3.pal")) shell.ContentLevel = 6;
  if (File_Exists("role\\effect06.mrg")) shell.ContentLevel = 7;
  if (File_Exists("Pic\\menu19.mrg")) shell.ContentLevel = 8;
  shell.ContentSwitch = true;
}

std::uint8_t Tcs_GameManager::MemoryClassOf(std::uint64_t kilobytes) {
  if (kilobytes > 80000) return 2;
  if (kilobytes > 50000) return 1;
  return 0;
}

std::uint8_t Tcs_GameManager::VideoClassOf(std::uint64_t kilobytes) {
  if (kilobytes > 6300) return 2;
  if (kilobytes > 2400) return 1;
  return 0;
}

std::uint8_t Tcs_GameManager::DisplayClass() {
  // Free video memory cannot be told here, so the class is the one setting that also sizes the
  // window picture pool (default 2, the largest).
  return static_cast<std::uint8_t>(std::clamp(GetSettings().displayClass, 0, 2));
}

void Tcs_GameManager::ProbeMemory() {
  if (g_GameSets) g_GameSets->MemoryClass = MemoryClassOf(Platform_InstalledMemory() >> 10);
}

void Tcs_GameManager::CreateNpcWorld() {
  // The NPC event tables (with the random NPC table) come first, then the NPC manager, the event
  // manager with its tables and the loitering generals' manager.
  Evt_LoadNpcTables();
  npcManager_ = std::make_unique<Tcs_NpcManager>();
  g_NpcManager = npcManager_.get();
  eventManager_ = std::make_unique<Tok_eventManager>();
  eventManager_->Create();
  g_EventManager = eventManager_.get();
  loiterManager_ = std::make_unique<Tk_LoiterNpcManager>();
  g_LoiterNpcManager = loiterManager_.get();
  NpcTable_Load(NpcTable_Main(), "dat\\Npc_Client.Dat", 1);
  GenNpc_Load("dat\\Client_General_Npc.Dat");
}

void Tcs_GameManager::CreateShell() {
  menuHandler_ = std::make_unique<Twb_MenuHandler>();
  g_MenuHandler = menuHandler_.get();
  cursor_ = std::make_unique<Twb_Cursor>();
  g_Cursor = cursor_.get();
  stageCtrl_ = std::make_unique<Tcs_StageCtrl>();
  g_StageCtrl = stageCtrl_.get();
  commute_ = std::make_unique<Twb_Commute>();
  g_Commute = commute_.get();
  if (!g_JCommute) {
    jCommute_ = std::make_unique<Twb_JCommute>();
    if (jCommute_->ConnectFromFile()) {
      g_JCommute = jCommute_.get();
    } else {
      jCommute_.reset();
    }
  }
  BrandedCoinEvents_Load();
}

void Tcs_GameManager::FreeStatusClient() {
  ClearGlobal(g_JCommute, jCommute_);
  jCommute_.reset();
}

void Tcs_GameManager::CreateSurfaces() {
  const std::uint8_t videoClass = DisplayClass();
  if (g_GameSets) g_GameSets->VideoClass = videoClass;
  Font_SetupSurfaces(g_DXDraw, Shell().Pixel555, videoClass);
  dragIconSurface_ = std::make_unique<TDirectDrawSurface>();
  dragIconSurface_->SetSize(64, 32);
  dragIconSurface_->Fill(31);
  dragIconSurface_->SetTransparentColor(31);
  // The window picture pool (7, 8 or 10 million pixels by the class) is sized by the cache itself
  // from the same setting when PrepareStage makes it; no copy of that size is kept here.
}

void Tcs_GameManager::PrepareStage() {
  if (!g_PictureProcessUnit) {
    static Tcs_PictureProcessUnit unit(Shell().Pixel555);
    g_PictureProcessUnit = &unit;
  }
  if (g_DXDraw) {
    auto cache = std::make_unique<Twb_CachePicDB>("pic\\", *g_DXDraw, Shell().Pixel555);
    cache->SetVideoBudget(430080);
    CachePic_Install(std::move(cache));
  }
  // The game stage's light pictures come from the window picture cache just made.
  if (g_AreaLightHandle) g_AreaLightHandle->SetPictures(CachePicDB());
  ClearGlobal(g_DXSurFaceDB, faceDB_);
  // The face ring keeps its own 100 slots whatever the display class (the cache's rule); the
  // 50, 150 or 300 a class would give are not applied.
  faceDB_ = std::make_unique<Tcs_DXSurFaceDB>(Shell().ContentLevel, CachePicDB(), Shell().Pixel555);
  g_DXSurFaceDB = faceDB_.get();
  if (!g_StageCtrl) return;
  const auto stage = g_StageCtrl->CurrentStage;
  if (stage <= Tcs_StageCtrl::kCreate) g_StageCtrl->LoadStageBackground();
  if (stage == Tcs_StageCtrl::kGame) {
    CreateItemIconCache();
    SmallMap_RebuildSurface();
    if (g_QMap) g_QMap->RebuildPictures();
    if (g_ZoomMap) g_ZoomMap->RebuildMarkerPictures();
  }
}

void Tcs_GameManager::CreateItemIconCache() {
  FreeItemIconCache();
  if (!g_DXDraw) return;
  // The item icons, with rings and cell surface by the display class.
  const std::uint8_t videoClass = g_GameSets ? g_GameSets->VideoClass : 2;
  itemDB_ = std::make_unique<Tcs_DXSurItemDB>(videoClass, *g_DXDraw, ObjData_PictureSource(), Shell().Pixel555);
  itemDB_->SetDragSurface(dragIconSurface_.get());
  g_DXSurItemDB = itemDB_.get();
}

void Tcs_GameManager::FreeItemIconCache() {
  ClearGlobal(g_DXSurItemDB, itemDB_);
  itemDB_.reset();
}

void Tcs_GameManager::ReleaseStage() {
  try {
    BrandedCoinEvents_Save();
    if (g_StageCtrl) g_StageCtrl->FreeBackground();
    ClearGlobal(g_DXSurItemDB, itemDB_);
    itemDB_.reset();
    if (g_StageCtrl && g_StageCtrl->CurrentStage == Tcs_StageCtrl::kGame) SmallMap_ReleaseSurface();
    ClearGlobal(g_DXSurFaceDB, faceDB_);
    faceDB_.reset();
    // Nothing keeps drawing from the window picture cache that goes here.
    if (g_AreaLightHandle) g_AreaLightHandle->SetPictures(nullptr);
    CachePic_Install(nullptr);
  } catch (const std::exception&) {
  }
}

void Tcs_GameManager::ReleaseSurfaces() {
  Font_FreeSurfaces();
  dragIconSurface_.reset();
}

void Tcs_GameManager::Tick() {
  try {
    GameClock::Store();
  } catch (const std::exception&) {
  }
  try {
    if (g_StageCtrl) g_StageCtrl->Tick();
    if (g_Cursor) g_Cursor->UpdateShape();
  } catch (const std::exception&) {
  }
  try {
    StepCharacterSettings();
  } catch (const std::exception&) {
  }
  try {
    if (g_EnsignHandle) g_EnsignHandle->Step();
  } catch (const std::exception&) {
  }
}

void Tcs_GameManager::Draw(TDirectDrawSurface& back) {
  if (!g_StageCtrl || !g_StageCtrl->Ready) return;
  try {
    if (g_PlusCachePicDB) g_PlusCachePicDB->FrameStep();
    // Hover bookkeeping: leave and enter events, then the per-frame reset of the hover references.
    try {
      if (g_MenuHandler) g_MenuHandler->HoverStep();
    } catch (const std::exception&) {
      if (g_MenuHandler) {
        g_MenuHandler->PrevUnderMouse = g_MenuHandler->UnderMouse = nullptr;
      }
    }
    try {
      g_StageCtrl->Draw(back);
    } catch (const std::exception&) {
    }
    if (g_MenuHandler) g_MenuHandler->DrawAll();
    if (auto* cache = CachePicDB()) cache->AgeFrame();
    if (g_MenuHandler && g_MenuHandler->DraggedIcon && dragIconSurface_)
      back.Draw(g_MenuHandler->MouseX - 18, g_MenuHandler->MouseY - 18, *dragIconSurface_, true);
  } catch (const std::exception&) {
  }
}

void Tcs_GameManager::LoadCharacterSettings() {
  if (!g_Role || !g_GameSets || !g_StageCtrl) return;
  const std::string path =
      TGameSetsFile::FileName(g_StageCtrl->ServerNumber, static_cast<std::uint32_t>(g_Role->CharNo));
  // The file read at entry is the one written at exit, whatever number the own record brings later.
  characterSettingsPath_ = path;
  // The own-state holder keeps its tables in the block: it is there before the block is read, so
  // that its defaults and its normalising reach the character's first game entry of the run.
  ManOwn_EnsureCreated();
  const Tcs_GameSets::CharacterFile read = g_GameSets->LoadCharacterFile(path);
  const bool valid = read == Tcs_GameSets::CharacterFile::kLoaded;
  // A file that could be neither read nor moved aside is the only copy of those settings: the
  // defaults are never saved over it.
  const bool held = read == Tcs_GameSets::CharacterFile::kHeld;
  heldSettingsPath_ = held ? path : std::string();
  heldSettingsUntold_ = held;
  if (valid) {
    SetsLayout_MendOldPorterPlace(*g_GameSets);
    if (g_GameSets->Byte(HudSets::kMovableWindows) == 0) GameSets_DefaultPanelPositions(1);
    g_ManOwn->NormalizeSettings();
  } else {
    // A block that no saved file filled starts from the own character's defaults (team invitations
    // and the other mutual switches on, the hit numbers floating), not from zeros; the chat
    // colours are the block's own defaults still.
    GameSets_DefaultPanelPositions(0);
    g_ManOwn->NormalizeSettings();
    g_ManOwn->ResetSettings();
    AutoWork_SetDefaults(*g_GameSets);
  }
  g_DirectionHintsOn = g_GameSets->Byte(Tk_SetShowForm::kDirectionHintsOff) == 0 ? 1 : 0;
  UiSkin_Apply(1);
}

std::string Tcs_GameManager::CharacterSettingsPath() const {
  return !characterSettingsPath_.empty()
             ? characterSettingsPath_
             : TGameSetsFile::FileName(g_StageCtrl->ServerNumber, static_cast<std::uint32_t>(g_Role->CharNo));
}

void Tcs_GameManager::SaveCharacterSettings() {
  if (settingsWriter_) settingsWriter_->Finish();
  if (!g_Role || !g_GameSets || !g_StageCtrl) return;
  settingsDue_ = false;
  const std::string path = CharacterSettingsPath();
  // This write follows any handed over before it: theirs tell nothing more.
  if (settingsWriter_) settingsWriter_->TakeOutcome(path);
  if (!SettingsPathFree(path)) {
    NoteSettingsSave(false, path, kHeldWhy);
    return;
  }
  const bool written = g_GameSets->SaveToFile(path);
  const int why = errno;
  NoteSettingsSave(written, path, written ? std::string_view() : std::string_view(std::strerror(why)));
}

std::string Tcs_GameManager::SettingsLostText() const {
  std::string text = std::string(kSettingsLost) + failedSettingsPath_;
  if (!failedSettingsWhy_.empty()) text += ": " + failedSettingsWhy_;
  return text;
}

void Tcs_GameManager::RequestCharacterSettingsSave() { settingsDue_ = true; }

void Tcs_GameManager::NoteSettingsSave(bool written, const std::string& path, std::string_view why) {
  settingsSaveFailed_ = !written;
  if (written) return;
  failedSettingsPath_ = path;
  failedSettingsWhy_ = why;
  PromptLine_Show(std::string(kSettingsNotSaved) + path.substr(path.rfind('\\') + 1));
}

bool Tcs_GameManager::SettingsPathFree(const std::string& path) {
  if (heldSettingsPath_.empty() || heldSettingsPath_ != path) return true;
  if (!Tcs_GameSets::MoveUnreadableAside(path)) return false;
  heldSettingsPath_.clear();
  return true;
}

void Tcs_GameManager::StepCharacterSettings() {
  if (!g_Role || !g_GameSets || !g_StageCtrl) return;
  if (heldSettingsUntold_) {
    heldSettingsUntold_ = false;
    PromptLine_Show(kSettingsHeld);
  }
  // A write finished on the writer's thread is told here, on the tick after it ended.
  if (settingsWriter_ && settingsWriter_->Done() != settingsWritesSeen_) {
    settingsWritesSeen_ = settingsWriter_->Done();
    const std::string path = CharacterSettingsPath();
    if (const std::optional<bool> written = settingsWriter_->TakeOutcome(path)) NoteSettingsSave(*written, path);
  }
  if (!settingsDue_) return;
  const std::uint32_t now = GameClock::Now();
  if (settingsWritten_ && now - settingsWrittenAt_ < 1000) return;
  if (!settingsWriter_) settingsWriter_ = std::make_unique<WriteBehind>();
  settingsDue_ = false;
  settingsWritten_ = true;
  settingsWrittenAt_ = now;
  const std::string path = CharacterSettingsPath();
  if (!SettingsPathFree(path)) NoteSettingsSave(false, path, kHeldWhy);
  else if (!settingsWriter_->Write(path, g_GameSets->SaveToBytes())) NoteSettingsSave(false, path);
}

}  // namespace qel
