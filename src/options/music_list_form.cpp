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
  static constexpr Twb_Rect kRects[kButtons] = {{30, 30, 62, 46}, {70, 30, 102, 46}};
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
  for (const std::string& name : Names) List->AddItem(Utf8ToBig5(name));
  HoverButton = kNoButton;
  SetVisible(true);
  if (g_MenuHandler) g_MenuHandler->ShowForm(this, true);
}

void TB_MusicListForm::HoverTest() { HoverButton = TextButtons_Hover(*this, ButtonRect, kButtons); }

void TB_MusicListForm::ButtonClick(int button) {
  if (button != 0 && button != 1) return;
  std::vector<std::string> paths;
  if (button == 0)
    for (int i = 0; i < static_cast<int>(List->Items.size()) && i < static_cast<int>(Names.size()); ++i)
      if (List->IsSelected(i)) paths.push_back(Folder + "/" + Names[static_cast<std::size_t>(i)]);
  SetVisible(false);
  Chosen chosen = std::move(OnChosen);
  OnChosen = nullptr;
  if (!paths.empty() && chosen) chosen(paths);
}

void TB_MusicListForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  TB_Form::Update(handler);
  TextButtons_Draw(*this, ButtonRect, ButtonCaption, kButtons, HoverButton);
}

}  // namespace qel
