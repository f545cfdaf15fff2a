#pragma once
// What the up-object drawer asks of a work site that the game made for a map object: the picture
// it shows now and whether that picture changed since the drawer last took it. The game makes the
// sites as a map loads (TMapLoadSteps::AddWorkSite) and hands them back by the instance's link
// (TMapPassParts::WorkSite).
#include <string>

#include "common/object.h"

namespace qel {

class TMapWorkSite {
 public:
  virtual ~TMapWorkSite() = default;
  // The picture name the site shows now.
  virtual std::string ShownPictureName() const = 0;
  // Set while the site's picture changed and the drawer has not taken it yet.
  virtual bool PictureChanged() const = 0;
  // The drawer has taken the change.
  virtual void PictureTaken() = 0;
  // False while the site shows its second picture (drawn in place of the object's own).
  virtual bool ShowsOwnPicture() const = 0;
  // The object the window manager keeps under the mouse for the site.
  virtual TObject* HoverObject() = 0;
};

}  // namespace qel
