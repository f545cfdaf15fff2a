/*
 * Converts the saved ids between file bytes and a list, and matches them against the entries of a
 * page. Parsing only judges the bytes; reading acts on a damaged verdict. Writing refuses a list
 * too long for parsing, so a file written here reads back.
 */
#include "warprep/pre_organize.h"

#include <optional>
#include <span>

#include "common/byte_io.h"
#include "platform/paths.h"
#include "ui/short_msg_form.h"

namespace qel {

namespace pre_organize {
namespace {

constexpr const char* kListDamaged =
    "\xBC\xC8\xA6\x73\xA6\x57\xB3\xE6\xAE\xE6\xA6\xA1\xA6\xB3\xBB\x7E\xA1\x41\xB5\x4C\xAA\x6B\xB6\x7D\xB1"
    "\xD2";  // 暫存名單格式有誤，無法開啟

}  // namespace
}  // namespace pre_organize

std::string PreOrganize_Path() {
  return Path_UserDataFolder() + "PreOrganize.sav";
}

TPreOrganizeList PreOrganize_Parse(std::span<const std::uint8_t> data) {
  TPreOrganizeList list;
  if (data.empty()) {
    list.State = TPreOrganizeList::Status::Empty;
    return list;
  }
  // 512 bytes are 256 ids and pass; 513 and 514 both fail. The even size also lets the loop below
  // end exactly on the last id.
  if (data.size() % 2 != 0 || data.size() / 2 > kPreOrganizeMaxIds) {
    list.State = TPreOrganizeList::Status::Damaged;
    return list;
  }
  ByteReader r{data};
  while (!r.AtEnd()) list.Ids.push_back(r.U16());
  list.State = TPreOrganizeList::Status::Read;
  return list;
}

TPreOrganizeList PreOrganize_Read() {
  const std::string path = PreOrganize_Path();
  if (!File_Exists(path)) return {};
  const std::optional<Bytes> data = File_Read(path);
  if (!data) return {};  // unreadable: as if there were none
  TPreOrganizeList list = PreOrganize_Parse(std::span<const std::uint8_t>(*data));
  if (list.State == TPreOrganizeList::Status::Damaged) {
    // The file is deleted only once its copy is written, so a failed copy loses nothing.
    if (File_WriteAtomic(path + ".bad", std::string(data->begin(), data->end()))) File_Delete(path);
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(pre_organize::kListDamaged, 5000, false);
  }
  return list;
}

// An empty list still writes a file, which then reads as Empty, not Missing.
bool PreOrganize_Write(const std::vector<std::uint16_t>& ids) {
  if (ids.size() > kPreOrganizeMaxIds) return false;
  ByteWriter w;
  for (std::uint16_t id : ids) w.U16(id);
  return File_WriteAtomic(PreOrganize_Path(), w.TakeString());
}

std::vector<bool> PreOrganize_Mark(const std::vector<std::uint16_t>& listIds,
                                   const std::vector<std::uint16_t>& saved) {
  std::vector<bool> marked(listIds.size(), false);
  // For entries 5, 7, 9 and saved 7, 5, only 7 is marked: the search for 5 starts after it.
  std::size_t next = 0;
  for (std::size_t e = 0; e < listIds.size() && next < saved.size(); ++e) {
    if (listIds[e] != saved[next]) continue;
    marked[e] = true;
    ++next;
  }
  return marked;
}

}  // namespace qel
