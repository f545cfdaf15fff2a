#pragma once
// Lists of the archives of one folder, from which map images and item icons are taken by entry
// name. Among archives holding the same name, the one whose path sorts last answers.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

class Twb_MrgFile;

class CMrgList {
 public:
  CMrgList() = default;
  virtual ~CMrgList();
  CMrgList(const CMrgList&) = delete;
  CMrgList& operator=(const CMrgList&) = delete;

  // Frees every archive.
  void Clear();
  // Clears, then opens every "*.mrg" of the folder (relative to the program folder, ending with
  // a backslash), in case-insensitive order of the paths.
  void BeginMrgBmp(std::string_view folder);
  // The archive holding the name without its last four characters (".bmp"), asking the archives
  // from the last to the first; null when none holds it or the list was never opened.
  Twb_MrgFile* GetMrg(std::string_view fileName) const;
  // The same with the name as given.
  Twb_MrgFile* GetMrgNoExt(std::string_view entryName) const;

  int Count() const { return static_cast<int>(archives_.size()); }
  Twb_MrgFile* Archive(int i) const;
  const std::vector<std::string>& Paths() const { return paths_; }

 protected:
  // Opens folder + each matching file name, in sorted order.
  void OpenMatching(std::string_view folder, std::string_view pattern);
  // The last archive (in opening order) holding the entry, or null.
  Twb_MrgFile* FindFromLast(std::string_view entryName) const;

 private:
  std::vector<std::unique_ptr<Twb_MrgFile>> archives_;
  std::vector<std::string> paths_;
};

// The item icon cache's list: archives of a folder whose names begin with a prefix.
class Tcs_MrgList : public CMrgList {
 public:
  void BeginMrgBmp(std::string_view folder, std::string_view prefix);
  // The archive that holds the name, from the last opened to the first; null without a message.
  Twb_MrgFile* FindArchive(std::string_view entryName) const { return FindFromLast(entryName); }
};

}  // namespace qel
