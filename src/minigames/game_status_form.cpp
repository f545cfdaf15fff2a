/*
 * Keeps a single status panel alive at a time and fills it from values pushed in by callers. Open
 * builds the panel and publishes it in g_GameStatusForm; Close takes it down and sets that pointer
 * back to null. The timer and success digits are child images whose pictures change when a setter
 * runs, while recipe and pot cells are drawn straight from their arrays on each visible Update.
 */
#include "minigames/game_status_form.h"

#include <memory>
#include <string>

#include "charset/cv_code.h"
#include "ui/image.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

namespace {

// Owns the panel; g_GameStatusForm is just a borrowed pointer to the same object and must never be
// deleted.
std::unique_ptr<TB_GameStatusForm>& StatusPanelOwner() {
  static std::unique_ptr<TB_GameStatusForm> panel;
  return panel;
}

Twb_Image* StatusDigit(TB_GameStatusForm* parent, int x, int y, std::int32_t picture) {
  auto* image = new Twb_Image(parent);
  image->SetBounds(x, y, 12, 20);
  image->SetPictureId(picture);
  return image;
}

}  // namespace

TB_GameStatusForm::TB_GameStatusForm() {
  Left = 0;
  Top = 500;
  SetWidth(550);
  SetHeight(70);
  SetPictureId(Ui_FindPicId("b_FoodMakeForm"));
  // Must come before the StatusDigit calls below, which start their images on DigitPictures[0].
  for (int d = 0; d < 10; ++d) DigitPictures[static_cast<std::size_t>(d)] = Ui_FindPicId("Yn" + std::to_string(d));
  TimeIcon = new Twb_Image(this);
  TimeIcon->SetBounds(400, 35, 26, 30);
  TimeIcon->SetPictureId(Ui_FindPicId(Locale_IsSimplifiedChinese() ? "bc_TimeBtn" : "b_TimeBtn"));
  for (int i = 0; i < 2; ++i) TimerDigits[static_cast<std::size_t>(i)] = StatusDigit(this, 452 + 15 * i, 42, DigitPictures[0]);
  for (int i = 0; i < 3; ++i) SuccessDigits[static_cast<std::size_t>(i)] = StatusDigit(this, 452 + 15 * i, 10, DigitPictures[0]);
}

void TB_GameStatusForm::Open() {
  Close();
  auto& owner = StatusPanelOwner();
  owner = std::make_unique<TB_GameStatusForm>();
  g_GameStatusForm = owner.get();
  owner->SetVisible(true);
  if (g_MenuHandler) g_MenuHandler->AddForm(owner.get());
}

void TB_GameStatusForm::Close() {
  auto& owner = StatusPanelOwner();
  if (!owner) return;
  // The handler drops its pointer while the form still exists; resetting the owner first would
  // leave it dangling.
  if (g_MenuHandler) g_MenuHandler->RemoveForm(owner.get());
  g_GameStatusForm = nullptr;
  owner.reset();
}

std::int32_t TB_GameStatusForm::IngredientPicture(std::uint8_t code) {
  // Code 3 gives "b_Card-003"; code 9 gives "b_Me_Card3".
  if (code >= 1 && code <= 6) return Ui_FindPicId("b_Card-00" + std::to_string(code));
  if (code >= 7 && code <= 12) return Ui_FindPicId("b_Me_Card" + std::to_string(code - 6));
  return -1;
}

void TB_GameStatusForm::ClearRecipe() {
  RecipeCount = 0;
  // Update draws by Recipe.size(), not RecipeCount, so the first cell remains on screen after
  // clearing.
  Recipe.resize(1);
}

void TB_GameStatusForm::AddRecipeItem(std::uint8_t code) {
  ++RecipeCount;
  Recipe.resize(RecipeCount);
  Recipe.back() = {code, IngredientPicture(code)};
}

void TB_GameStatusForm::SetTimer(int n) {
  if (n < 0 || n > 99) return;
  TimerDigits[0]->SetPictureId(DigitPictures[static_cast<std::size_t>(n / 10)]);
  TimerDigits[1]->SetPictureId(DigitPictures[static_cast<std::size_t>(n % 10)]);
}

void TB_GameStatusForm::SetSuccessCount(int n) {
  if (n < 0 || n > 999) return;
  SuccessDigits[0]->SetPictureId(DigitPictures[static_cast<std::size_t>(n / 100)]);
  // For 305 the three digits are 305 / 100 = 3, 30 % 10 = 0 and 305 % 10 = 5.
  SuccessDigits[1]->SetPictureId(DigitPictures[static_cast<std::size_t>(n / 10 % 10)]);
  SuccessDigits[2]->SetPictureId(DigitPictures[static_cast<std::size_t>(n % 10)]);
}

void TB_GameStatusForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  TB_Form::Update(handler);
  for (std::size_t i = 0; i < Recipe.size(); ++i)
    Ui_DrawPic(Recipe[i].Picture, Left + 4 + 32 * static_cast<int>(i), Top + 3, true, 31);
  if (HoveredPot < 0 || HoveredPot >= kPots) return;
  const auto& pot = PotGrid[static_cast<std::size_t>(HoveredPot)];
  // Slot 0 decides whether the pot counts as empty; gaps in later slots keep their place.
  if (pot[0].Code == 0) return;
  for (std::size_t i = 0; i < pot.size(); ++i)
    if (pot[i].Code != 0) Ui_DrawPic(pot[i].Picture, Left + 202 + 32 * static_cast<int>(i), Top + 3, true, 31);
}

}  // namespace qel
