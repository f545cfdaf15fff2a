#pragma once
// The pictures of the materiel windows in the demo install ("pic/warprep02.mrg"): the stock,
// order, fabricate and material windows' frames, panels, bars, caption words, attribute icons,
// progress pictures, material buttons and slider parts; and the alliance war's challenge sheet.
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"

namespace qel::test {

std::vector<std::pair<std::string, Bytes>> DemoMateriel_InstallFiles();

}  // namespace qel::test
