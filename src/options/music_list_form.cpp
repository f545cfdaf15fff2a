/*
 * Shows one folder's files in a list and passes the marked ones to a callback. Open fills Names
 * and the list box in the same order, so one row index serves both. Mouse moves keep HoverButton
 * current, and a press acts on whatever it holds. Both buttons hide the window and drop the
 * callback, so each Open has to supply a new one.
 */
#include "options/music_list_form.h"

#include "options/sound_texts.h"
#include "options/text_buttons.h"
#include "platform/file_chooser.h"
#include "platform/text_codec.h"
#include "ui/b_list_box.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

namespace {

namespace st = sound_text;

// Each caption stands on a raised plate of its own, 6 pixels wider on each side and 4 taller, so
// that the two read as buttons on the window's paper; the whole plate takes the mouse.
constexpr int kPlateMarginX = 6, kPlateMarginY = 4;
constexpr std::uint16_t kPlateRim = 0x6180;   // dark brown
constexpr std::uint16_t kPlateFace = 0xD5F0;  // mid tan, under the dark-blue caption
constexpr std::uint16_t kPlateLight = 0xF79D;  // the lit top and left edges

}  // namespace

TB_MusicListForm::TB_MusicListForm() {
  Left = 80;
  Top = 100;
  Width = 220;
  Height = 300;
  PicId = Ui_FindPicId("gmForm");
  Movable = 1;
  List = new TB_ListBox(this);
  List->SetPosition(24, 104);
  static constexpr Twb_Rect kRects[kButtons] = {{30, 28, 74, 52}, {90, 28, 134, 52}};
  const char* captions[kButtons] = {st::kChooseOk, st::kChooseCancel};
  for (int i = 0; i < kButtons; ++i) {
    ButtonRect[i] = kRects[i];
    ButtonCaption[i] = captions[i];
  }
  OnMouseMove = [this](int, int) { HoverTest(); };
  OnMouseDown = [this](int, int) { ButtonClick(HoverButton); };
  SetVisible(false);
}

void TB_MusicListForm::Open(const std::string& folder, Chosen chosen) {
  Folder = folder;
  OnChosen = std::move(chosen);
  Names = Folder_ListFiles(folder);
  List->Clear();
  List->SetTop(0);
  // The list box gets Big5 text, while Names keeps the names as they are on disk; paths are built
  // from Names, since converted text need not match the file.
  for (const std::string& name : Names) List->AddItem(Utf8ToBig5(name));
  HoverButton = kNoButton;
  SetVisible(true);
  if (g_MenuHandler) g_MenuHandler->ShowForm(this, true);
}

void TB_MusicListForm::HoverTest() { HoverButton = TextButtons_Hover(*this, ButtonRect, kButtons); }

void TB_MusicListForm::ButtonClick(int button) {
  // kNoButton (255) ends here too, so a press with neither button hovered leaves the window open.
  if (button != 0 && button != 1) return;
  std::vector<std::string> paths;
  if (button == 0)
    for (int i = 0; i < static_cast<int>(List->Items.size()) && i < static_cast<int>(Names.size()); ++i)
      if (List->IsSelected(i)) paths.push_back(Folder + "/" + Names[static_cast<std::size_t>(i)]);
  SetVisible(false);
  // Moved out and cleared before the call, so the callback runs at most once per Open and may
  // itself call Open without its new callback being wiped. OK with nothing marked closes the
  // window without calling it.
  Chosen chosen = std::move(OnChosen);
  OnChosen = nullptr;
  if (!paths.empty() && chosen) chosen(paths);
}

void TB_MusicListForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  TB_Form::Update(handler);
  Twb_Rect captions[kButtons];
  for (int i = 0; i < kButtons; ++i) {
    const Twb_Rect& r = ButtonRect[i];
    const Twb_Rect plate{Left + r.left, Top + r.top, Left + r.right, Top + r.bottom};
    Ui_FillRect(plate, kPlateRim);
    // Each fill leaves a strip of the one before: a one-pixel rim all round, then one lit pixel at
    // the top and left.
    Ui_FillRect(Twb_Rect{plate.left + 1, plate.top + 1, plate.right - 1, plate.bottom - 1}, kPlateLight);
    Ui_FillRect(Twb_Rect{plate.left + 2, plate.top + 2, plate.right - 1, plate.bottom - 1}, kPlateFace);
    // Relative to the window, unlike the plates: 30, 28, 74, 52 becomes 36, 32, 68, 48.
    captions[i] = Twb_Rect{r.left + kPlateMarginX, r.top + kPlateMarginY, r.right - kPlateMarginX, r.bottom - kPlateMarginY};
  }
  TextButtons_Draw(*this, captions, ButtonCaption, kButtons, HoverButton);
}

}  // namespace qel
