#include "nation/general_book_form.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

#include "common/big5_text.h"
#include "common/errors.h"
#include "common/game_clock.h"
#include "common/settings.h"
#include "events/event_manager.h"
#include "gamebase/obj_data.h"
#include "media/custom_dx_draw.h"
#include "media/damaged_files.h"
#include "media/dx_sur_item_db.h"
#include "net/msg_sender.h"
#include "panels/command_button.h"
#include "panels/item_rede_form.h"
#include "platform/paths.h"
#include "render/mainrole.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/owned_form.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"
#include "world/bag_slot.h"
#include "world/npc_readers.h"
#include "world/role.h"

namespace qel {

namespace general_book_text {
inline constexpr const char* kHelp = "\xAA\x5A\xB1\x4E\xB5\x6E\xBF\xFD\xA4\xE2\xA5\x55\x2C\xC2\x49\xA4\x47\xA4\x55\xAB\x68\xB6\x69\xA4\x4A\xB8\xD3\xAA\x5A\xB1\x4E\xA4\xB6\xB2\xD0";  // 武將登錄手冊,點二下則進入該武將介紹
inline constexpr const char* kNotACard = "\xA6\xB9\xAA\xAB\xAB\x7E\xA4\xA3\xAF\xE0\xA9\xF1\xA4\x4A\xAA\x5A\xB1\x4E\xA6\xAC\xB6\xB0\xA5\x55";  // 此物品不能放入武將收集冊
inline constexpr const char* kSameCard = "\xA4\x77\xA6\xB3\xAC\xDB\xA6\x50\xAA\xAB\xAB\x7E\xA4\x46";  // 已有相同物品了
inline constexpr const char* kBagFull = "\xA8\xAD\xA4\x57\xAA\xAB\xAB\x7E\xA4\xD3\xA6\x68\xA1\x41\xB5\x4C\xAA\x6B\xBB\xE2\xA8\xFA";  // 身上物品太多，無法領取
inline constexpr const char* kBiographies = "\xAA\x5A\xB1\x4E\xAD\xB7\xB6\xB3\xBF\xFD";  // 武將風雲錄
inline constexpr const char* kCollection = "\xAA\x5A\xB1\x4E\xA6\xAC\xB6\xB0\xA5\x55";  // 武將收集冊
inline constexpr const char* kPageHead = "\xB2\xC4";  // 第
inline constexpr const char* kPageTail = "\xAD\xB6";  // 頁
inline constexpr const char* kName = "\xA9\x6D\xA6\x57\x3A";  // 姓名:
inline constexpr const char* kCourtesy = "\x20\x20\xA6\x72\x3A";  //   字:
inline constexpr const char* kBorn = "\xA5\x58\xA5\xCD\x3A";  // 出生:
inline constexpr const char* kYear = "\xA6\x7E";  // 年
inline constexpr const char* kOwned = "\xA4\x77\xA8\xFA\xB1\x6F";  // 已取得
inline constexpr const char* kNotOwned = "\xA5\xBC\xA8\xFA\xB1\x6F";  // 未取得
}  // namespace general_book_text

namespace general_book_detail {
namespace {

namespace gt = general_book_text;

constexpr const char* kDataFile = "dat\\evtg.dat";
constexpr std::uint16_t kBookTextColour = 2113;
constexpr int kSlotXs[6] = {44, 102, 160, 255, 313, 371};
constexpr int kSlotYs[3] = {75, 133, 191};

// The text fields of a record: offset and width (length byte included).
struct TBookField {
  std::size_t offset, width;
};
constexpr TBookField kTextField{4, 15};
constexpr TBookField kNameField{19, 9};
constexpr TBookField kCourtesyField{36, 9};
constexpr TBookField kBiographyFields[5] = {{45, 201}, {246, 201}, {447, 201}, {648, 201}, {849, 201}};

std::string BookField(const std::uint8_t* record, TBookField f) {
  std::uint8_t plain[201];
  std::copy(record + f.offset, record + f.offset + f.width, plain);
  GeneralBook_ScrambleField(plain, f.width);
  if (plain[0] >= f.width) throw ReadError("general album: a text longer than its field");
  return std::string(reinterpret_cast<const char*>(plain + 1), plain[0]);
}

std::uint16_t BookWord(const std::uint8_t* record, std::size_t offset) {
  return static_cast<std::uint16_t>(record[offset] | record[offset + 1] << 8);
}

// Bytes from..from+n of a text, moved so that no Big5 character is cut: a character across the
// start belongs to the slice before, one across the end to this one.
std::string BookSlice(const std::string& text, std::size_t from, std::size_t n) {
  if (from >= text.size()) return {};
  std::size_t start = from, end = std::min(text.size(), from + n);
  if (!Big5_IsCharStart(text, start)) ++start;
  if (end < text.size() && !Big5_IsCharStart(text, end)) ++end;
  return end > start ? text.substr(start, end - start) : std::string();
}

bool BookHasBagRoom() {
  if (!g_Role) return false;
  if (g_Role->BagCount < g_Role->BagCapacity) return true;
  return std::any_of(g_Role->Bag.begin(), g_Role->Bag.end(), [](const TBagSlotRec& s) { return s.Count <= 0; });
}

void BookMessage(const char* text) {
  if (g_MessageForm) g_MessageForm->ShowText(text);
}

std::unique_ptr<Tok_general_book_Form> g_ownedGeneralBook;

}  // namespace
}  // namespace general_book_detail
using namespace general_book_detail;

// ---- Records and the collected list ----

std::string TGeneralBookRecord::FullBiography() const {
  std::string all;
  for (const std::string& part : Biography) all += part;
  return all == "0" ? std::string() : all;
}

void GeneralBook_ScrambleField(std::uint8_t* field, std::size_t width) {
  const std::uint8_t key = GetSettings().generalBookTextKey;
  for (std::size_t k = 0; k < width; ++k) field[k] ^= static_cast<std::uint8_t>(key + k);
}

std::vector<TGeneralBookRecord> GeneralBook_ParseRecords(const Bytes& file) {
  if (file.size() % kGeneralBookRecordSize != 0) throw ReadError("general album: not a whole number of records");
  const std::size_t count = std::min<std::size_t>(file.size() / kGeneralBookRecordSize, kGeneralBookGenerals);
  std::vector<TGeneralBookRecord> records(count);
  for (std::size_t n = 0; n < count; ++n) {
    const std::uint8_t* r = file.data() + n * kGeneralBookRecordSize;
    TGeneralBookRecord& g = records[n];
    g.CardId = BookWord(r, 2);
    g.Text = BookField(r, kTextField);
    g.Name = BookField(r, kNameField);
    g.Sprite = BookWord(r, 28);
    g.Portrait = BookWord(r, 30);
    g.BirthYear = BookWord(r, 32);
    g.Courtesy = BookField(r, kCourtesyField);
    for (std::size_t p = 0; p < 5; ++p) g.Biography[p] = BookField(r, kBiographyFields[p]);
  }
  return records;
}

bool GeneralBook_IsCollected(std::uint16_t id) {
  return id != 0 && std::find(CollectedGenerals.begin(), CollectedGenerals.end(), id) != CollectedGenerals.end();
}

bool GeneralBook_AddCollected(std::uint16_t id) {
  const auto free = std::find(CollectedGenerals.begin(), CollectedGenerals.end(), std::uint16_t{0});
  if (free == CollectedGenerals.end()) return false;
  *free = id;
  return true;
}

// ---- Ok_Image ----

Ok_Image::Ok_Image(Tok_general_book_Form* book, int slot) : Tk_ItemImage(book), SlotNo(slot), book_(book) {
  PicId = -1;
  SetBlank(false);
  Tag = slot;
  TextColor = 0xFFFF;
  Draggable = 1;
}

void Ok_Image::SetCard(std::uint16_t id, std::uint8_t b1, std::uint8_t b2, std::uint8_t kind) {
  CardId = id;
  CardByte1 = b1;
  CardByte2 = b2;
  CardKind = kind;
  ShownItem = id;
  Item = {id, b1, b2, kind};
  hintShown_ = false;
}

void Ok_Image::Draw() {
  if (!Visible || Blank || ShownItem <= 0 || ShownItem > 0xFFFF) return;
  const auto item = static_cast<std::uint16_t>(ShownItem);
  const int mx = g_MenuHandler ? g_MenuHandler->MouseX : -1;
  const int my = g_MenuHandler ? g_MenuHandler->MouseY : -1;
  if (Dragging) {
    if (g_DXSurItemDB) g_DXSurItemDB->DrawItemIcon(mx - 18, my - 18, item, true, mx, my, 0);
    return;
  }
  const Twb_Point p = ScreenPos();
  if (g_DXSurItemDB) g_DXSurItemDB->DrawItemIcon(p.x, p.y, item, true, mx, my, 0);
  if (!Hover) hintShown_ = false;
  if (Hover && !hintShown_ && GameClock::Since(HoverStamp) > 500) {
    hintShown_ = true;
    if (g_ItemRedeForm) g_ItemRedeForm->ShowItemHint(item, p.x, p.y + 100, 0, CardByte1, CardByte2, CardKind);
  }
}

void Ok_Image::DoDblClick() {
  if (book_) book_->SlotDoubleClicked(SlotNo);
}

void Ok_Image::DoRightButtonDown(int, int, int) {
  if (Blank || DragMode != 2) return;
  Dragging = 1;
  Hover = 0;
  if (g_MenuHandler) g_MenuHandler->DraggedIcon = this;
}

void Ok_Image::DoRightButtonUp(int, int, int) {
  if (g_MenuHandler && g_MenuHandler->DraggedIcon == this) g_MenuHandler->DraggedIcon = nullptr;
  if (!Dragging) return;
  Dragging = 0;
  if (book_) book_->OnCardDropped(this, g_MenuHandler ? g_MenuHandler->UnderMouse : nullptr);
}

// ---- Tok_general_book_Form ----

Tok_general_book_Form::Tok_general_book_Form() {
  Left = kLeft;
  Top = kTop;
  SetWidth(kWidth);
  SetHeight(kHeight);
  SetWindowSlot(kGeneralBookWindowSlot);
  backPic_ = Ui_FindPicId("generalbook1");
  pic2_ = Ui_FindPicId("generalbook2");
  pic3_ = Ui_FindPicId("generalbook3");
  pic4_ = Ui_FindPicId("generalbook4");
  pic5_ = Ui_FindPicId("generalbook5");
  pic6_ = Ui_FindPicId("generalbook6");
  auto button = [this](int x, int y, int w, int h, const char* pic, Twb_Notify click) {
    auto* b = new Twb_Button(this);
    b->SetBounds(x, y, w, h);
    b->SetPictureId(Ui_FindPicId(pic));
    b->OnClick = std::move(click);
    return b;
  };
  help_ = button(kWidth - 62, 12, 16, 16, "caption", [] {
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(gt::kHelp, 5000, false);
  });
  close_ = button(kWidth - 42, 12, 16, 16, "b_16x16CloseBtn", [this] { Close(); });
  auto tab = [this](const char* caption, int tag, std::function<void()> click) {
    auto* t = new Tk_WugonLabel2(this);
    t->SetCaption(caption);
    t->SetTextColor(kBookTextColour);
    t->Tag = tag;
    t->OnRelease = [click = std::move(click)](int, int) { click(); };
    return t;
  };
  biographyTab_ = tab(gt::kBiographies, 2, [this] { OnBiographyTab(); });
  collectionTab_ = tab(gt::kCollection, 1, [this] { OnCollectionTab(); });
  collectionTab_->SetPictureId(pic5_);
  collectionTab_->SetBounds(-6, 5, 20, 176);
  collectionTab_->CaptionX = -4;
  collectionTab_->CaptionY = 6;
  right_ = button(381, 237, 30, 19, "btnarrowright", [this] { NextPage(); });
  left_ = button(36, 237, 30, 19, "btnarrowleft", [this] { PrevPage(); });
  for (int i = 0; i < kGeneralBookSlots; ++i) {
    auto* s = new Ok_Image(this, i);
    s->SetBounds(kSlotXs[i / 9 * 3 + i % 3], kSlotYs[i % 9 / 3], 32, 32);
    Slots[static_cast<std::size_t>(i)] = s;
  }
  LoadRecords(kDataFile);
  Page = 1;
  View = 1;
  General = 0;
  Owned = 0;
  TextPage = 1;
  TextPages = 10;
  LastCard = 0;
  SetLayout(1);
}

void Tok_general_book_Form::LoadRecords(const std::string& path) {
  Records.clear();
  RecordCount = 0;
  // A missing file is made empty: the album then has no generals.
  if (!File_Exists(path)) File_WriteAtomic(path, "");
  const std::optional<Bytes> file = File_Read(path);
  if (!file) return;
  try {
    Records = GeneralBook_ParseRecords(*file);
  } catch (const std::exception&) {
    DamagedFile_Report(path);
    return;
  }
  RecordCount = static_cast<std::int32_t>(Records.size());
}

const TGeneralBookRecord* Tok_general_book_Form::Record(int general) const {
  if (general < 1 || general > static_cast<int>(Records.size())) return nullptr;
  return &Records[static_cast<std::size_t>(general - 1)];
}

int Tok_general_book_Form::GeneralOfCard(std::uint16_t id) const {
  if (id == 0) return 0;
  for (std::size_t n = 0; n < Records.size(); ++n)
    if (Records[n].CardId == id) return static_cast<int>(n) + 1;
  return 0;
}

int Tok_general_book_Form::BiographyPages() const {
  const TGeneralBookRecord* r = Record(General);
  const std::size_t length = r ? r->FullBiography().size() : 0;
  return static_cast<int>((length + kBiographyPage - 1) / kBiographyPage);
}

void Tok_general_book_Form::OpenFromItem() {
  if (Visible) return;
  View = 1;
  SetVisible(true);
  SetLayout(1);
  FillPage();
}

void Tok_general_book_Form::Close() {
  if (!g_MenuHandler) return SetVisible(false);
  g_MenuHandler->SetModal(false, this);
  g_MenuHandler->QueueHide(this);
}

void Tok_general_book_Form::SetLayout(int kind) {
  if (kind == 1) {
    biographyTab_->SetBounds(Width - 14, 85, 20, 176);
    biographyTab_->CaptionX = Width - 12;
    biographyTab_->CaptionY = 86;
    biographyTab_->SetPictureId(pic6_);
  } else if (kind == 2) {
    TextPage = 1;
    TextPages = Owned ? BiographyPages() : 1;
    biographyTab_->SetBounds(-6, 85, 20, 176);
    biographyTab_->CaptionX = -4;
    biographyTab_->CaptionY = 86;
    biographyTab_->SetPictureId(pic5_);
  } else {
    return;
  }
  collectionTab_->SetBounds(-6, 5, 20, 176);
  collectionTab_->CaptionX = -4;
  collectionTab_->CaptionY = 6;
  help_->SetVisible(kind == 1);
  for (Ok_Image* s : Slots) s->SetVisible(kind == 1);
}

void Tok_general_book_Form::FillPage() {
  for (Ok_Image* s : Slots) {
    s->CardId = 0;
    s->ShownItem = 0;
    s->Item.ItemId = 0;
  }
  for (std::uint16_t entry : CollectedGenerals) {
    if (entry == 0) continue;
    for (int i = 0; i < kGeneralBookSlots; ++i) {
      const TGeneralBookRecord* r = Record((Page - 1) * kGeneralBookSlots + i + 1);
      if (r && r->CardId == entry) {
        Ok_Image* s = Slot(i);
        s->CardId = entry;
        s->ShownItem = entry;
        s->Item.ItemId = entry;
      }
    }
  }
}

int Tok_general_book_Form::NextCollected(int step) const {
  const auto collected = [this](int g) {
    const TGeneralBookRecord* r = Record(g);
    return r && GeneralBook_IsCollected(r->CardId);
  };
  if (step > 0) {
    for (int g = General + 1; g <= kGeneralBookGenerals; ++g)
      if (collected(g)) return g;
    for (int g = 1; g <= kGeneralBookGenerals; ++g)
      if (collected(g)) return g;
    return 0;
  }
  for (int g = General - 1; g >= 1; --g)
    if (collected(g)) return g;
  for (int g = kGeneralBookGenerals; g >= 1; --g)
    if (collected(g)) return g;
  return 0;
}

void Tok_general_book_Form::NextPage() {
  if (View == 1) {
    Page = std::min(Page + 1, kGeneralBookPages);
    return FillPage();
  }
  if (++TextPage <= TextPages) return;
  const int next = NextCollected(1);
  if (next > 0) {
    General = next;
    Owned = 1;
  }
  TextPage = 1;
  if (next > 0) SetLayout(2);
}

void Tok_general_book_Form::PrevPage() {
  if (View == 1) {
    Page = std::max(Page - 1, 1);
    return FillPage();
  }
  if (--TextPage > 0) return;
  const int previous = NextCollected(-1);
  if (previous > 0) {
    General = previous;
    Owned = 1;
    return SetLayout(2);
  }
  TextPage = 1;
}

void Tok_general_book_Form::SelectGeneral(std::uint16_t key) {
  Owned = 0;
  General = 1;
  if (key == 0 || !GeneralBook_IsCollected(key)) return;
  if (const int g = GeneralOfCard(key); g > 0) {
    General = g;
    Owned = 1;
  }
}

void Tok_general_book_Form::SlotDoubleClicked(int slot) {
  if (slot < 0 || slot >= kGeneralBookSlots) return;
  const Ok_Image* s = Slot(slot);
  SlotNumber = (Page - 1) * kGeneralBookSlots + slot + 1;
  if (s->CardId != 0) LastCard = s->CardId;
  SelectGeneral(s->CardId);
  View = 2;
  SetLayout(2);
}

void Tok_general_book_Form::OnBiographyTab() {
  if (General > 0 && LastCard > 0) {
    SelectGeneral(static_cast<std::uint16_t>(LastCard));
  } else {
    Owned = 0;
    General = 1;
  }
  View = 2;
  SetLayout(2);
}

void Tok_general_book_Form::OnCollectionTab() {
  View = 1;
  SetLayout(1);
}

void Tok_general_book_Form::PutCard(int bagSlot) {
  const TBagSlotRec* slot = g_Role ? g_Role->BagSlot(bagSlot) : nullptr;
  if (!slot || slot->ItemId == 0 || slot->Count < 1) return;
  const std::uint16_t id = slot->ItemId;
  const int general = GeneralOfCard(id);
  if (general == 0) return BookMessage(gt::kNotACard);
  if (GeneralBook_IsCollected(id)) return BookMessage(gt::kSameCard);
  Page = (general + kGeneralBookSlots - 1) / kGeneralBookSlots;
  CardRecord = general;
  CardIdPut = id;
  CardBagSlot = bagSlot;
  if (bagSlot < 256 && g_MsgSender) g_MsgSender->SendGeneralBookItem(13, id, bagSlot);
}

void Tok_general_book_Form::ShowPutCard() {
  if (CardRecord < 1 || CardRecord > kGeneralBookGenerals || CardIdPut <= 0) return;
  const auto id = static_cast<std::uint16_t>(CardIdPut);
  Ok_Image* s = Slot((CardRecord - 1) % kGeneralBookSlots);
  s->SetBlank(false);
  s->SetCard(id, 0, 0, 0);
  if (ObjData_GetStackMode(id) != 1) return;
  const TBagSlotRec* bag = g_Role ? g_Role->BagSlot(CardBagSlot) : nullptr;
  if (!bag || bag->ItemId != id) return;
  const TBagSlotRec taken = *bag;
  s->SetCard(id, taken.Hi, taken.Lo, taken.Flags);
  g_Role->TakeItem(id, taken.Hi, taken.Lo, taken.Flags, CardBagSlot);
}

void Tok_general_book_Form::CardTakenOut(std::uint16_t id) {
  if (g_Role) {
    if (ObjData_GetStackMode(id) == 1)
      g_Role->AddItems(id, 250, 250, 0, 1);
    else
      g_Role->AddItems(id, 0, 1, ObjData_GetFlags(id), 1);
  }
  if (DraggedSlot >= 0 && DraggedSlot < kGeneralBookSlots) {
    Ok_Image* s = Slot(DraggedSlot);
    s->SetCard(0, 0, 0, 0);
    s->SetCaption("");
    s->PicId = -1;
  }
  RemoveCollected(id);
}

void Tok_general_book_Form::RemoveCollected(std::uint16_t id) {
  const auto at = std::find(CollectedGenerals.begin(), CollectedGenerals.end(), id);
  if (at == CollectedGenerals.end() || id == 0) return;
  *at = 0;
  std::stable_partition(CollectedGenerals.begin(), CollectedGenerals.end(), [](std::uint16_t v) { return v != 0; });
}

void Tok_general_book_Form::OnCardDropped(Ok_Image* slot, TObject* target) {
  if (!slot || slot->ShownItem == 0 || slot->CardId == 0 || !dynamic_cast<Tk_ItemImage*>(target)) return;
  DraggedSlot = slot->SlotNo;
  if (ObjData_GetStackMode(slot->CardId) != 2 && !BookHasBagRoom()) return BookMessage(gt::kBagFull);
  if (g_MsgSender) g_MsgSender->SendGeneralBookItem(14, slot->CardId, kGeneralBookWindowSlot);
}

// ---- Drawing ----

void Tok_general_book_Form::Text(int x, int y, const std::string& text, int width, int lineStep) const {
  if (text.empty()) return;
  Ui_TextArgs a;
  a.x = Left + x;
  a.y = Top + y;
  a.keyed = true;
  a.maxWidth = width;
  a.lineStep = lineStep;
  a.textColor = kBookTextColour;
  Ui_TextOut(0, a, text);
}

void Tok_general_book_Form::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  if (View == 2) return DrawBiography();
  DrawCollection();
}

void Tok_general_book_Form::DrawCollection() {
  Ui_DrawPic(pic3_, Left + 25, Top + 10, true, 31);
  Ui_DrawPic(pic3_, Left + 236, Top + 10, true, 31);
  biographyTab_->SetSelected(true);
  collectionTab_->SetSelected(false);
  right_->SetVisible(Page < kGeneralBookPages);
  left_->SetVisible(Page > 1);
  Text(Page == kGeneralBookPages ? 156 : 163, 245, gt::kPageHead + std::to_string(2 * Page - 1) + gt::kPageTail);
  Text(245, 245, gt::kPageHead + std::to_string(2 * Page) + gt::kPageTail);
}

void Tok_general_book_Form::DrawBiography() {
  Ui_DrawPic(pic2_, Left + 25, Top + 10, true, 31);
  Ui_DrawPic(pic4_, Left + 261, Top + 24, true, 31);
  biographyTab_->SetSelected(false);
  collectionTab_->SetSelected(true);
  right_->SetVisible(true);
  left_->SetVisible(true);
  const TGeneralBookRecord* r = Record(General);
  if (!Owned || !r) {
    Text(153, 36, gt::kNotOwned);
    const std::string mark = Tok_eventManager::PadText(std::to_string(SlotNumber) + "-1", 7, true);
    Text(143, 245, mark);
    Text(245, 245, mark);
    return;
  }
  DrawSurfacePicture(Left + 43, Top + 29, r->Portrait);
  if (r->Sprite != 0 && g_Mainrole && g_DXDraw) {
    try {
      std::uint8_t frame = 0, frames = 0;
      g_Mainrole->DrawSpriteToSurface(Left + 330, Top + 160, this, r->Sprite, kSpriteStandAction, 0, frame, frames, g_DXDraw->Surface(),
                                      TRect{}, 0, 0, 0);
    } catch (const std::exception&) {
      // A general without a figure shows none.
    }
  }
  const std::string biography = r->FullBiography();
  const auto from = static_cast<std::size_t>(kBiographyPage) * static_cast<std::size_t>(std::max(TextPage - 1, 0));
  Text(37, 131, BookSlice(biography, from, 120), 160, 18);
  Text(249, 202, BookSlice(biography, from + 120, 40), 160, 18);
  Text(123, 60, gt::kName + Big5_Cut(r->Name, 13));
  if (r->Courtesy != "0") Text(123, 77, gt::kCourtesy + Big5_Cut(r->Courtesy, 13));
  Text(123, 94, gt::kBorn + (r->BirthYear == 0 ? std::string("  ") : std::to_string(r->BirthYear)) + gt::kYear);
  Text(153, 36, gt::kOwned);
  Text(143, 245, Tok_eventManager::PadText(std::to_string(General) + "-" + std::to_string(2 * TextPage - 1), 7, true));
  Text(245, 245, Tok_eventManager::PadText(std::to_string(General) + "-" + std::to_string(2 * TextPage), 7, true));
}

void Tok_general_book_Form::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

// ---- Lifetime ----

void GeneralBook_Create() {
  OwnedForm_CreateHidden(g_ownedGeneralBook, g_general_book_Form);
}

void GeneralBook_Free() { OwnedForm_FreeManaged(g_ownedGeneralBook, g_general_book_Form); }

}  // namespace qel
