#pragma once
// The ground composer's whole-texture, coast and mountain images, kept from one maze build to the
// next: a maze build loads the images of the ground types it uses, and decoding them (the coast is
// megabytes) and opening the archives again would otherwise come at every maze entry. The
// up-object pictures are kept the same way over their own folder.
//
// Kept images are valid while the folder holds the same archives: the same names with the same
// identities (device, inode, size, modification and change times). Check compares them with one
// listing of the folder and one stat per archive, and forgets every kept image when anything
// differs, so an archive the updater replaced or rewrote under the running client is read again.
// An archive written again within the tick of the file times would keep its identity: images are
// kept only while every archive's identity is settled (FileIdentity_Settled) at the check.
// At most kMaxBytes of pixels (or the bound given) are kept; the images used least recently go first.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "media/hp_image16.h"
#include "platform/file_identity.h"

namespace qel {

class CGrdImageCache {
 public:
  static constexpr std::size_t kMaxBytes = std::size_t{32} << 20;

  // Over the archives "*.mrg" of a game folder (ending with a backslash).
  explicit CGrdImageCache(std::string folder, std::size_t maxBytes = kMaxBytes)
      : folder_(std::move(folder)), maxBytes_(maxBytes) {}

  // Forgets every kept image when the folder's archives are not those they were read from, or when
  // one of them was modified too recently to be told from a later write.
  void Check();
  // The image kept under the key, or null.
  std::shared_ptr<const CHpImage16> Find(const std::string& key);
  // Keeps an image read from the folder since the last Check (one larger than the bound, or read
  // while an archive was too recently modified, is not kept).
  void Keep(const std::string& key, std::shared_ptr<const CHpImage16> image);

  const std::string& Folder() const { return folder_; }
  std::size_t Count() const { return images_.size(); }
  std::size_t Bytes() const { return bytes_; }

 private:
  struct Kept {
    std::shared_ptr<const CHpImage16> image;
    std::size_t bytes = 0;
    std::uint64_t used = 0;
  };
  void Forget();

  std::string folder_;
  std::size_t maxBytes_;
  std::vector<DirFileIdentity> archives_;
  bool settled_ = false;  // every archive settled at the last Check
  std::map<std::string, Kept, std::less<>> images_;
  std::size_t bytes_ = 0;
  std::uint64_t clock_ = 0;
};

}  // namespace qel
