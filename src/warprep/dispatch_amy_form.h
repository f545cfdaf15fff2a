#pragma once
// The troop dispatch window: a militia puts together the generals it sends into a nation war, each
// with a title and up to four troops of a kind, soldiers and three pieces of war materiel from the
// finished stock. It also previews the members' line-ups and edits the player's own. Page 0 lists
// the line-up, page 1 chooses member generals, page 2 edits one troop (the troop editor). The war
// answers of group 3 fill it; every request it makes goes through the war controller.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"
#include "warprep/lineup.h"

namespace qel {

class Twb_Button;
class Twb_Editor;
class Ti_Checkbox;
class TB_H_StretchBar;
class TB_FinishDepositeForm;
class Twb_ScrollButton;

// A militia of the request page: one that may be asked for supporting officers (the support list)
// or a candidate of the saved request list.
struct TArmyInfo {
  std::uint8_t Kind = 0;  // 1 a player's militia "玩家", 2 an NPC militia "Npc"
  std::uint16_t MilitiaId = 0;
  std::string Name;
  std::uint8_t City = 0;       // 0 none
  std::uint8_t Requested = 0;  // already asked
  std::uint8_t Count = 0;      // officers asked
};

// What the troop editor shows of the NPC general who takes a general's fourth troop: his face
// picture, his name, the line of his troop kind and the line of his soldiers.
struct TNpcGeneralView {
  std::uint16_t Face = 0;
  std::string Name;
  std::string KindLine;
  std::string TroopsLine;
};

class TSe_DispatchAmyForm : public Twb_Form {
 public:
  static constexpr int kWidth = 700, kHeight = 480;
  static constexpr int kRows = 10;
  static constexpr int kThumbMin = 161, kThumbMax = 370;
  static constexpr int kMaxTroopSoldiers = 7000;
  static constexpr int kMaxStock = 60000;
  static constexpr std::uint8_t kNoClass = 255;

  TSe_DispatchAmyForm();
  ~TSe_DispatchAmyForm() override;

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int, int, int) override {}
  // A release on the side strip or on a row of the open side list (screen coordinates).
  void DoLeftButtonUp(int shift, int x, int y) override;
  void DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) override;
  void DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) override;

  // ---- filled by the war answers ----
  void OpenLineup();
  void CloseForm();
  void ResetLists(int role, int city);
  void SetWarInfo(const std::string& faction, const std::string& lord, const std::string& governor,
                  std::int32_t funds, std::int32_t rations, std::int32_t medicine, std::int32_t soldiers,
                  std::uint16_t officers, std::uint16_t talents, std::uint8_t generalLimit);
  void SetSupplies(std::int32_t funds, std::int32_t rations, std::int32_t medicine);
  void SetHorses(std::int32_t horses);
  void SetGeneralCount(std::size_t n);
  void SetSupportLimits(std::uint8_t attack, std::uint8_t defence);
  void AddGeneral(std::size_t position, TLineupGeneral general);
  void SetGeneralUnit(std::size_t position, const TReportedUnit& unit);
  void SetOwnUnit(const TReportedUnit& unit);
  // False (and nothing changes) for more members than the list holds places.
  bool SetMemberCount(std::size_t n);
  void ResetMemberUnits();
  void AddMemberGeneral(const TLineupGeneral& general);
  void SetMemberUnit(std::size_t member, const TReportedUnit& unit);
  void TrimMemberUnits(std::size_t member);
  void TrimOwnUnits();
  void MarkChosenMembers();
  void ShowLineupRows(int first);
  void ShowMemberRows(int first);
  void SetDispatchAllowed(bool allowed);
  void SetStatusLine(const std::string& text) { StatusLine = text; }
  void LineupSaved();
  bool UsesGeneralNpc(std::size_t position) const;
  std::uint32_t GeneralIdAt(std::size_t position) const;
  int SupportSide() const;
  std::string MemberGeneralName(std::uint32_t id) const;

  // ---- pages, titles, members and submission ----
  void ShowPage(int page);
  void BackToLineup() { ShowPage(0); }
  void CycleTitle(int row);
  int NextFreeTitle(int title, bool release);
  void OpenMemberPage();
  void ConfirmPage();
  void ToggleRowCheck(int row);
  void ApplyMemberChoice();
  void RemoveGeneral(std::uint32_t id);
  void BottomButtonClick(int index);
  bool ValidateLineup();
  std::string SaveSummary() const;
  void SaveConfirmed(bool yes);
  void SubmitLineup(int kind);
  void ScrollDown();
  void ScrollUp();
  // Whether the player may change the line-up: chief or staff rank, or war command granted.
  bool CommandingPlayer() const;

  // ---- the request page (page 3): support requests and the saved request list ----
  void AddSupportMilitia(std::uint8_t kind, std::uint16_t id, const std::string& name, std::uint8_t city,
                         std::uint8_t requested, std::uint8_t count);
  // The largest request, at most 47.
  void SetMaxSupport(int n);
  void AddCandidate(std::uint8_t kind, std::uint16_t id, std::uint8_t city, const std::string& name);
  // A request went out (or the server reports one): the page becomes read-only.
  void MarkSupportSent(int total);
  void ShowRequestRows(int first);
  void ToggleRequestCheck(int row);
  void ConfirmRequestPage();
  void SyncRowEditors();
  // The requested total, first reading the ticked rows' editors when asked to.
  void CountRequested(bool readEditors);
  void ViewChosen();
  void ClearChosen();
  void SupportConfirmed(bool yes);
  void SendSupportRequest();
  void SaveTempList(bool yes);
  void MarkSavedEntries();
  // The support request's bytes: the committed entries' count, then kind, militia id and count of
  // each; empty (and the reason shown) when one asks for no officer or the sum is above the limit.
  std::string SupportRequestBytes(int& total);
  // A request row's text: name, kind, city and the militia's place in its faction in numerals.
  static std::string RequestRowText(const TArmyInfo& info);
  // ---- a supporter's side and refusal ----
  void ToggleSideList();
  void ChooseSide(int entry);
  void AskRefuseSupport();
  void RefuseSupportAnswer(bool yes, int side);
  // ---- the thumb ----
  void PlaceThumb();
  void ThumbMoved();
  // The own character's general as an NPC general (1..1499 and in the table), else 0.
  static std::uint16_t OwnGeneralNpcId();
  // The locked line-up's question outside mode 1; "no" closes the window.
  void AskLockedHint();

  // ---- the troop editor (page 2) ----
  void EditUnit(int tag);
  void EditOwnUnit(int tag);
  void SelectTroopKind(int button);
  bool TroopKindAllowed(int kind) const;
  void ToggleSlotClasses(int slot);
  void ClassTabClick(int choice);
  void OpenStockForClass(int cls);
  void SetSlotMateriel(std::uint16_t kind, std::uint8_t seq, std::array<std::uint8_t, 3> values);
  void CapToStock(int index);
  void CapSoldiers();
  void AmountEdited();
  // Whether an amount editor holds text its slider has not taken yet.
  bool AmountsTyped() const;
  void MaxSoldiers();
  void ToggleMainUnit();
  void CommitUnitEdit();
  void CancelUnitEdit();
  void SyncWithStock();
  std::uint8_t SlotAttr(int slot, int n) const;
  // The edited general's NPC general while the editor has the NPC general's button selected, from
  // the general-NPC table; false when there is none to show.
  bool NpcGeneralView(TNpcGeneralView& view) const;
  // The allowed materiel classes of a troop kind's slot (255 for none).
  static std::array<std::uint8_t, 3> SlotClasses(int kind, int slot);
  // The troop kinds that must carry a weapon (1, 4, 6, 9) or a weapon and arrows (3, 8).
  static bool NeedsWeapon(int kind);
  static bool NeedsAccessory(int kind);

  TB_FinishDepositeForm* Stock() const;
  // Binds the finished-materiel window, opening it when there is none.
  void BindStock();

  // ---- state ----
  std::uint8_t Mode() const;
  std::uint8_t ReferenceOpening = 0;
  std::uint8_t Page = 0;
  std::uint8_t Role = 0;
  std::uint8_t City = 0;
  std::uint8_t SideByte = 1;     // 1 attack, 0 defence
  std::uint8_t SupportByte = 0;  // a supporter's window
  std::vector<TLineupGeneral> Lineup;
  std::vector<TLineupArmy> Armies;
  std::vector<TLineupGeneral> Members;
  std::vector<std::uint8_t> Committed;
  std::vector<std::uint8_t> Chosen;
  // Row 0 the own general's reported troops, rows 1..300 the members' in member order.
  std::vector<std::array<TReportedUnit, 4>> Reported;
  std::vector<std::string> InfoRows;
  std::array<std::string, kRows> RowTexts{};
  std::array<std::int32_t, 3> Available{};  // war funds, rations, medicine
  std::array<std::int32_t, 3> Assigned{};
  std::int32_t BaseSoldiers = 0;
  std::int32_t SoldiersAvailable = 0;
  std::int32_t SoldiersAssigned = 0;
  std::int32_t BaseHorses = 0;
  std::int32_t HorsesAvailable = 0;
  std::int32_t HorsesUsed = 0;
  std::int32_t GeneralCount = 0;
  std::uint16_t Officers = 0;
  std::uint16_t Talents = 0;
  std::int32_t GeneralLimit = 50;
  std::uint8_t AttackQuota = 0, DefenceQuota = 0, CurrentQuota = 0;
  std::array<std::uint8_t, 8> TitleCount{};  // 1..7
  std::array<int, 4> Positions{};            // first rows of pages 0, 1 and 3
  std::string StatusLine;
  std::uint8_t DispatchAllowed = 0;
  std::uint8_t Locked = 0;
  std::uint8_t SaveAllowed = 1;
  std::uint8_t StockSync = 0;
  std::uint8_t SlotHint = 0;
  std::vector<TLineupSlot> Slots;
  std::vector<TLineupArmy> ArmyCopies;

  // The troop being edited.
  int EditGeneral = -1;
  int EditTroop = 0;  // 1..4
  int EditTag = -1;
  TLineupUnit EditBuffer;
  int CurrentSlot = 0;
  std::array<std::uint8_t, 3> ReturnFlags{};
  std::uint8_t FirstWagon = 0;
  int SelectedKind = 0;  // the selected troop-kind button's kind, 0 none
  std::int32_t SoldiersAtOpen = 0;
  int OpenSlot = -1;  // the slot whose class tabs are open
  std::array<std::uint8_t, 3> TabClasses{kNoClass, kNoClass, kNoClass};
  std::array<std::string, 15> KindCaptions{};
  std::uint8_t MainChecked = 0;
  std::string Notice;  // the last notice shown

  // The request page.
  std::vector<TArmyInfo> SupportList;
  std::vector<std::uint8_t> SupportCommitted, SupportChosen;
  std::vector<TArmyInfo> Candidates;
  std::vector<std::uint8_t> CandidateChosen;
  std::vector<std::size_t> ViewList;  // the chosen-view list: places in its source list
  std::vector<std::uint16_t> SavedIds;
  std::uint8_t ViewMode = 0;
  std::uint8_t SavedListRead = 0;
  std::uint8_t SentFlag = 0;
  std::int32_t RequestedTotal = 0;
  std::int32_t SentTotal = 0;
  std::uint8_t MaxSupport = 0;
  std::uint8_t SidePrompt = 0;    // role 5 until the side list is first opened
  std::uint8_t SideListOpen = 0;
  std::uint8_t SideListEntry = 0;  // the side list's entry the drop-down shows: 0 attack, 1 defence
  // Rows of pages 0 and 1 whose general's player is not online, drawn in the second colour.
  std::array<std::uint8_t, kRows> RowOffline{};

  // Controls.
  std::array<Twb_Button*, kRows> TitleButtons{};
  std::array<Twb_Button*, kRows * 4> TroopButtons{};  // row r, column c at 4r + c (its tag c + 10r)
  std::array<Ti_Checkbox*, kRows> Checks{};
  std::array<Twb_Button*, 4> BottomButtons{};
  Twb_Button* ChooseButton = nullptr;
  Twb_Button* OkButton = nullptr;
  Twb_Button* BackButton = nullptr;
  Twb_Button* UpButton = nullptr;
  Twb_Button* DownButton = nullptr;
  std::array<Twb_Button*, 15> KindButtons{};
  std::array<Twb_Button*, 3> SlotDropDowns{};
  std::array<Twb_Button*, 3> ClassTabs{};
  std::array<TB_H_StretchBar*, 4> Sliders{};
  std::array<Twb_Editor*, 4> Editors{};
  Twb_Button* MaxButton = nullptr;
  Twb_Button* EditOkButton = nullptr;
  Twb_Button* EditCancelButton = nullptr;
  Ti_Checkbox* MainCheck = nullptr;
  std::array<Twb_Editor*, kRows> CountEditors{};
  Twb_Button* ViewButton = nullptr;
  Twb_Button* ClearButton = nullptr;
  Twb_Button* SideButton = nullptr;
  Twb_Button* RefuseButton = nullptr;
  Twb_Button* CloseButton = nullptr;
  Twb_ScrollButton* Thumb = nullptr;

 private:
  void ShowNotice(const std::string& text, int ms, bool toStatus = false);
  // A materiel picture of the troop editor under the mouse for half a second shows its item hint.
  void HintSlotMateriel(const Twb_MenuHandler& handler);
  int ListLength() const;
  // How the support rows' editors are read: every text (an empty one is 0); only a number other
  // than "0", an empty text ignored; or only a number other than "0", an empty text unchoosing.
  enum class EditorReading : std::uint8_t { kEmptyReadsZero, kTypedCountsOnly, kEmptyUnchooses };
  void StoreRequestEditors(EditorReading reading);
  void LoadOwnGeneralNpc();
  void RewriteSoldiersRow();
  void RecountHorses();
  void GiveBack(const TLineupUnit& unit, std::int32_t soldiers);
  void TakeAway(const TLineupUnit& unit, std::int32_t soldiers);
  void ShowEditorControls(int kind);
  void HideEditorControls();
  TLineupUnit* EditedUnit();
  std::array<int, 32> pics_{};
  int hintSlot_ = -1;  // the materiel picture under the mouse
  std::uint32_t hintStamp_ = 0;
  bool hintShown_ = false;
};

inline TSe_DispatchAmyForm* g_DispatchAmyForm = nullptr;

// Makes the window once and hands it to the window manager.
TSe_DispatchAmyForm& DispatchAmy_Create();
void DispatchAmy_Free();

// The job name by job code 1..6 and level; "????" outside 1..6.
std::string DispatchAmy_JobName(int job, int level);

}  // namespace qel
