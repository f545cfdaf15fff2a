#pragma once
// The militia members window: one grid of officers in seven views (the officer list, the
// appointment of the fifteen posts, honorary titles, expulsion, the heir, the prisoners and an
// allied city's officers). The function menu chooses the view and asks for the list; the militia
// messages fill it; each change the player makes goes to the server, which confirms it later.
// It belongs to the camp and the barracks and puts itself away elsewhere.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/mobile_form.h"

namespace qel {

class Ti_AnimButton;
class Ti_StaticText;
class Twb_FixedLabel;
class Twb_ScrollButton;

struct TMilitiaMemberRec {
  std::string GrantedTitle;  // at most 16 bytes
  std::string Name;          // at most 16 bytes; the key of every operation
  std::uint8_t Grade = 0;    // 1..9, 0 none
  std::uint8_t Rank = 0;     // the militia rank code
  std::int32_t Merit = 0;
  std::uint16_t Mark = 0;  // 0 may be chosen, 3 greyed out (titles and heir views)
  std::uint8_t Assignment = 0;
  std::uint8_t ImperialTitle = 0;
  std::uint8_t ClassCode = 0;
};

class Ti_MilitiaMembersForm : public Tk_MobileForm {
 public:
  static constexpr int kWidth = 662, kHeight = 462;
  static constexpr int kRows = 13, kRowsPerPage = 12;
  static constexpr int kPosts = 15, kColumns = 8;
  static constexpr int kRowTag = 1270, kPostTag = 1290, kHeaderTag = 2000;
  // The travel of the two scroll thumbs.
  static constexpr int kThumbTop = 133, kThumbBottom = 340;

  Ti_MilitiaMembersForm();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) override;
  void DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) override;

  // The rank code that fills post 1..15, and the post of a rank code (0 for ranks 0, 1 and above 16).
  static int PostRank(int post);
  static int PostOfRank(int rank);

  // The view 1..7: title and layout; the window is not shown.
  void SetMode(int mode);
  // Code 36 sub-code 6: the member list replaces the last (ReadError on a cut entry).
  void LoadMembers(std::string_view payload);
  // Code 12 sub-code 19 kind 1: the militia's rank list fills the post names.
  void FillPosts(std::string_view payload);
  // Code 12 sub-code 19 kind 6 and sub-code 27 kind 1: the names that may be chosen.
  void MarkTitleCandidates(std::string_view text);
  void MarkHeirCandidates(std::string_view text);
  // Code 12 sub-code 28: the heir chosen in the heir view is confirmed, on the prompt line and on
  // the militia channel.
  void HeirAppointed();
  // Code 12 sub-code 22 result 1: the expelled officer leaves the list.
  void RemoveMember(const std::string& name);
  // The war message's prisoner list: the prisoners replace the list (their numbers in the working
  // ranks, four bytes each) and the window shows; an empty list only says so on the prompt line.
  void LoadPrisoners(std::string_view payload);
  // The answer to a release: 1 failed (the prisoner leaves the list), 2 released.
  void ReleaseResult(int result, const std::string& text);
  // The prisoner number kept for list entry 0.., 0 when there is none.
  std::uint32_t PrisonerNumber(std::size_t entry) const;
  // The title view's editor: an officer's new title, sent once it differs from the old one.
  void TitleEntered();
  // Code 12 sub-code 24: the title sent is granted and told on the militia channel.
  void TitleGranted();
  // Code 104 group 5 status 1: a count, then the officers of the city asked for.
  void LoadCityOfficers(std::string_view payload);

  // A click on a sortable header (column 1..4, 6, 7).
  void Sort(int column);
  // The list moves by entries (the wheel and the list buttons).
  void Scroll(int delta);
  // The list thumb dragged: the list follows its place, once the list is longer than a page.
  void ScrollFromThumb();
  // The posts' upper (1) or lower (0) page in the appointment view.
  void SetPostsPage(int page);
  // A click on a post's title (tag 1290..1305) and a double click that empties the post.
  void SelectPost(int tag);
  void ClearPost(int tag);
  // A click on list row 1..12.
  void RowClicked(int row);
  // OK of the appointment view: the posts with a name, in post order, then the window hides.
  void SendAppointments();
  void ShowHelp();
  // Marks to 0, the working ranks from the list, the list at its top.
  void Reset();

  // The entry shown in row 1..12, -1 for none.
  int EntryAtRow(int row) const;
  const std::string& PostName(int post) const { return postNames_.at(static_cast<std::size_t>(post)); }

  std::array<Ti_StaticText*, kColumns> Headers{};
  std::array<Ti_StaticText*, kRows> RowLabels{};
  std::array<std::pair<Ti_StaticText*, Ti_StaticText*>, kPosts + 1> PostLabels{};
  Ti_AnimButton* CloseButton = nullptr;
  Ti_AnimButton* OkButton = nullptr;
  Ti_AnimButton* CloseBox = nullptr;
  Ti_AnimButton* HelpButton = nullptr;
  Ti_AnimButton* ListUp = nullptr;
  Ti_AnimButton* ListDown = nullptr;
  Ti_AnimButton* PostsUp = nullptr;
  Ti_AnimButton* PostsDown = nullptr;
  Twb_ScrollButton* ListThumb = nullptr;
  Twb_ScrollButton* PostsThumb = nullptr;
  Twb_FixedLabel* TitleLabel = nullptr;
  std::uint8_t PostsPage = 0;  // 1 the upper page, 0 the lower
  std::int32_t RowCount = 0;
  std::int32_t ScrollTop = 0;
  std::int32_t PostRows = 0;
  std::uint8_t SortAscending = 1;
  std::int32_t LastSortColumn = 0;
  std::int32_t SelectedPost = 0;  // tag 1290..1305, 0 none
  std::int32_t ViewMode = 1;
  std::string PendingText;
  std::string WorkingRanks;  // one rank byte per member, in list order
  std::vector<TMilitiaMemberRec> Members;
  std::vector<std::uint16_t> DisplayOrder;
  std::string HintText;
  std::uint8_t CityNumber = 0;

 private:
  template <typename>
  friend struct FormPutBack;
  void Layout();
  void RefillPostsFromList();
  void ResetPostTitles();
  void FillRows();
  void DrawRowValues(int row, const TMilitiaMemberRec& m, std::uint16_t colour) const;
  bool RowActive(const TMilitiaMemberRec& m) const;
  Twb_ScrollButton* MakeThumb(int x);
  void AskExpel(const std::string& name);
  void AskHeir(const std::string& name);
  void AskRelease(int entry);
  void OpenTitleEntry(const TMilitiaMemberRec& m);
  void ShowFocused();
  std::array<std::string, kPosts + 1> postNames_{};
  std::array<int, kRows> rowEntries_{};
  int backPic_ = -1, namePic_ = -1, bandPic_ = -1, woodPic_ = -1, extM_ = -1, extL_ = -1, extR_ = -1;
};

// Null outside the game stage.
inline Ti_MilitiaMembersForm* g_MilitiaMembersForm = nullptr;

void MilitiaMembers_Create();
void MilitiaMembers_Free();

}  // namespace qel
