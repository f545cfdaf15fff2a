#include "updater/form2.h"

#include <algorithm>
#include <exception>

#include "common/errors.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "updater/update_lists.h"

namespace qel::patchwell {

const std::string& TForm2::OtherEntryText() {
  static const std::string text = "\xA8\xE4\xA5\xA6";  // 其它
  return text;
}

TForm2::TForm2(const std::string& languageCode) : languageCode_(languageCode) { FormCreate(); }

void TForm2::FormCreate() {
  SetS = languageCode_ == "s";
  ListBox1.clear();
  ListBox3.clear();
  ItemIndex = -1;
  try {
    ListBox2 = Update_LoadLines("isp0.dat");
  } catch (const RangeError&) {
    // A list beyond its caps offers no group; the run names the file when it reads it.
    ListBox2.clear();
  }
  for (std::size_t k = 0; k + 1 < ListBox2.size(); ++k) ListBox1.push_back(Update_Field(1, ListBox2[k]));
  ListBox1.push_back(OtherEntryText());
  if (File_Exists("isp1.dat")) {
    try {
      ListBox3 = Update_LoadLines("isp1.dat");
    } catch (const RangeError&) {
      ListBox3.clear();
    }
    if (ListBox3.empty()) return;  // an empty file (or one beyond its caps) selects nothing
    try {
      const long long index = Update_StrToInt(ListBox3.front());
      // An index outside the list selects nothing, which the run takes as no preference.
      ItemIndex = index >= 0 && index < static_cast<long long>(ListBox1.size()) ? static_cast<int>(index) : -1;
    } catch (const std::exception& e) {
      MessageBox_Show(e.what());
    }
  } else {
    ItemIndex = 0;
  }
}

void TForm2::FormShow(int form1Left, int form1Top) {
  Left = form1Left + 100;
  Top = form1Top;
}

void TForm2::Image1MouseDown() {
  Image1Visible = false;
  Update_SaveLines("isp1.dat", {std::to_string(ItemIndex)});
  Closed = true;
}

void TForm2::ClickList(int x, int y) {
  if (x < kListLeft || x >= kListLeft + kListWidth || y < kListTop || y >= kListTop + kListHeight) return;
  const int index = TopIndex + (y - kListTop) / kItemHeight;
  if (index >= 0 && index < static_cast<int>(ListBox1.size())) ItemIndex = index;
}

void TForm2::ScrollList(int entries) {
  const int visible = kListHeight / kItemHeight;
  const int maxTop = std::max(0, static_cast<int>(ListBox1.size()) - visible);
  TopIndex = std::clamp(TopIndex + entries, 0, maxTop);
}

}  // namespace qel::patchwell
