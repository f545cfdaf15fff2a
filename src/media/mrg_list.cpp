/*
 * Gathers a folder's archives into an ordered list and looks up entries in it by name. A
 * BeginMrgBmp call fills the list through OpenMatching, dropping what was held before; the lookups
 * then share one search from the back. The list owns the archives, so a pointer it hands out dies
 * at the next Clear or BeginMrgBmp.
 */
#include "media/mrg_list.h"

#include <string>

#include "common/big5_text.h"
#include "common/trace.h"
#include "media/mrg_file.h"
#include "platform/paths.h"

namespace qel {

CMrgList::~CMrgList() = default;

void CMrgList::Clear() {
  archives_.clear();
  paths_.clear();
}

Twb_MrgFile* CMrgList::Archive(int i) const {
  return i >= 0 && i < Count() ? archives_[static_cast<std::size_t>(i)].get() : nullptr;
}

void CMrgList::OpenMatching(std::string_view folder, std::string_view pattern) {
  Clear();
  // The listing is sorted without regard to case; of names that differ only in case (two files
  // the game's case-blind paths cannot tell apart) the first is kept.
  for (const std::string& name : Dir_List(folder, pattern)) {
    std::string path = std::string(folder) + name;
    // Sorting puts such twins side by side, so comparing with the last kept path is enough.
    if (!paths_.empty() && Big5_UpperAscii(paths_.back()) == Big5_UpperAscii(path)) {
      Trace_Log("CMrgList: duplicate archive " + path);
      continue;
    }
    paths_.push_back(std::move(path));
  }
  // A file that fails to open still takes its place, with no entries, which keeps archive i
  // matched to path i.
  for (const std::string& path : paths_) archives_.push_back(std::make_unique<Twb_MrgFile>(path));
}

void CMrgList::BeginMrgBmp(std::string_view folder) { OpenMatching(folder, "*.mrg"); }

void Tcs_MrgList::BeginMrgBmp(std::string_view folder, std::string_view prefix) {
  OpenMatching(folder, std::string(prefix) + "*.mrg");
}

Twb_MrgFile* CMrgList::FindFromLast(std::string_view entryName) const {
  for (auto it = archives_.rbegin(); it != archives_.rend(); ++it)
    if ((*it)->FindEntry(entryName) >= 0) return it->get();
  return nullptr;
}

Twb_MrgFile* CMrgList::GetMrg(std::string_view fileName) const {
  if (archives_.empty()) {
    Trace_Log("CMrgList.GetMrg():MRG not Init");
    return nullptr;
  }
  // The four characters are cut unchecked: "axe.bmp" asks for "axe", and a name of four or fewer
  // becomes empty.
  std::string_view name = fileName.substr(0, fileName.size() >= 4 ? fileName.size() - 4 : 0);
  return GetMrgNoExt(name);
}

Twb_MrgFile* CMrgList::GetMrgNoExt(std::string_view entryName) const {
  Twb_MrgFile* found = FindFromLast(entryName);
  if (!found) Trace_Log("CMrgList.GetMrg():not find=" + std::string(entryName));
  return found;
}

}  // namespace qel
