#pragma once
// The game manager: creates, in a fixed order, every long-lived object the client needs before
// the first stage, builds the work surfaces whenever the display surface is (re)initialised, and
// runs the frame: one tick (game clock, the stage's tick, cursor) and one draw (stage picture,
// windows, cursor) every 20 ms.
#include <cstdint>
#include <memory>

namespace qel {

class CZo_BattleFile;
class TDirectDrawSurface;
class Tcs_DXSurFaceDB;
class Tcs_DXSurItemDB;
class Tcs_GameSets;
class Tcs_NpcManager;
class Tmainrole;
class Tk_LoiterNpcManager;
class Tok_eventManager;
class Tcs_StageCtrl;
class WriteBehind;
class TsoundForm;
class Twb_Commute;
class Twb_Cursor;
class Twb_JCommute;
class Twb_MenuHandler;
class Twb_PlusCachePicDB;

class Tcs_GameManager {
 public:
  // The constructor's steps in order: pixel format, sound object, base path and content level,
  // settings object, memory class, item table, NPC world, battle file. A missing battle file throws
  // BattleFileError out of the constructor; a damaged one is named on standard error and kept empty,
  // marked damaged.
  Tcs_GameManager();
  // Saves the per-character settings, disconnects, frees the stage controller and its channel.
  ~Tcs_GameManager();
  Tcs_GameManager(const Tcs_GameManager&) = delete;
  Tcs_GameManager& operator=(const Tcs_GameManager&) = delete;

  // Second step: window manager and cursor, the stage controller, the connections, the coin
  // awards.
  void CreateShell();
  // Every surface initialisation: video class and work surfaces.
  void CreateSurfaces();
  // After CreateShell and after every surface initialisation: caches and the stage's pictures.
  void PrepareStage();
  // Surface finalise: coin awards saved, stage pictures and caches freed; then the surfaces.
  void ReleaseStage();
  void ReleaseSurfaces();
  // The item icon cache, made anew by the display class: on entering the game stage and at every
  // surface initialisation during it. Without a display there is nothing to draw it on.
  void CreateItemIconCache();
  void FreeItemIconCache();

  // Ends the server-status client once a server is chosen (its global reference is cleared).
  void FreeStatusClient();

  void Tick();
  // Draws the frame onto the back surface (already filled with colour 0).
  void Draw(TDirectDrawSurface& back);

  // The per-character settings of the own character (only when it exists).
  void LoadCharacterSettings();
  // Writes them now (at the end of the stage or the program), after any write still under way.
  void SaveCharacterSettings();
  // Asks for them to be written without holding up the frame: the tick writes them at most once
  // a second, on a thread of their own, so a crash loses no more than the last second.
  void RequestCharacterSettingsSave();
  // Whether the last save of them failed: each failure is told on the prompt line as it happens,
  // the previous file stays whole and the next save tries again; the end of the game says in a
  // box that the run's settings were lost when the last save failed (on standard error, with a
  // status that is not 0, when a termination signal ends the game: no box holds up a shutdown).
  bool SettingsSaveFailed() const { return settingsSaveFailed_; }
  // That the last save failed, for the end of the program (Big5): the file and why.
  std::string SettingsLostText() const;

  void ProbePixelFormat();
  void CreateSoundObject();
  void InitPathAndContent();
  void ProbeMemory();
  void CreateNpcWorld();

  // Memory class by total physical memory in KB: above 80,000 -> 2, above 50,000 -> 1, else 0.
  static std::uint8_t MemoryClassOf(std::uint64_t kilobytes);
  // Video class by free video memory in KB: above 6,300 -> 2, above 2,400 -> 1, else 0.
  static std::uint8_t VideoClassOf(std::uint64_t kilobytes);
  // The display class of this platform's surfaces, Settings::displayClass (the text renderer,
  // the icon cache and the window picture pool are sized by it).
  static std::uint8_t DisplayClass();

 private:
  // The construction steps in order, and the release of what they made (also of a part made
  // before a step failed).
  void CreateAll();
  void ReleaseAll();
  std::unique_ptr<TsoundForm> sound_;
  std::unique_ptr<Tcs_GameSets> gameSets_;
  // The per-character settings file of this game stage, named once at its entry.
  std::string characterSettingsPath_;
  void StepCharacterSettings();
  std::string CharacterSettingsPath() const;
  std::unique_ptr<WriteBehind> settingsWriter_;
  bool settingsDue_ = false, settingsWritten_ = false;
  std::uint32_t settingsWrittenAt_ = 0;
  void NoteSettingsSave(bool written, const std::string& path, std::string_view why = {});
  bool settingsSaveFailed_ = false;
  std::uint64_t settingsWritesSeen_ = 0;  // the writer's Done() when its outcome was last taken
  std::string failedSettingsPath_;
  std::string failedSettingsWhy_;  // the system's reason, where the save was made on this thread
  // A settings file that could be neither read nor moved aside: nothing is written over it (each
  // save tries to move it aside again first); told on the prompt line on the first tick.
  std::string heldSettingsPath_;
  bool heldSettingsUntold_ = false;
  bool SettingsPathFree(const std::string& path);
  std::unique_ptr<CZo_BattleFile> battleFile_;
  std::unique_ptr<Tcs_NpcManager> npcManager_;
  std::unique_ptr<Tok_eventManager> eventManager_;
  std::unique_ptr<Tk_LoiterNpcManager> loiterManager_;
  std::unique_ptr<Twb_MenuHandler> menuHandler_;
  std::unique_ptr<Twb_Cursor> cursor_;
  std::unique_ptr<Tcs_StageCtrl> stageCtrl_;
  std::unique_ptr<Twb_Commute> commute_;
  std::unique_ptr<Twb_JCommute> jCommute_;
  std::unique_ptr<TDirectDrawSurface> dragIconSurface_;
  std::unique_ptr<Tcs_DXSurFaceDB> faceDB_;
  std::unique_ptr<Tcs_DXSurItemDB> itemDB_;  // the game stage's item icons
  std::unique_ptr<Tmainrole> mainrole_;
  std::unique_ptr<Twb_PlusCachePicDB> mapPictures_;
};

extern Tcs_GameManager* g_GameManager;

}  // namespace qel
