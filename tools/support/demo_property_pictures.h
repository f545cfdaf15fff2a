#pragma once
// Generated pictures of the own property window for demo installs: its three pages' backgrounds
// ("Info1Form" the state, "Info2Form" the standing, "marryForm" the marriage), each with the
// labels of the values the window writes beside them, and the page tabs ("BtnInfoSelec1",
// "BtnInfoSelect2", "marrybtn01": the strip of the three tabs with the page's own raised), also under the
// names a simplified-Chinese system asks for ("marryForms", "BtnInfoSelect1_GB", "BtnInfoSelect2_GB"). No
// game data.
#include "support/mrg_writer.h"

namespace qel::test {

void DemoPropertyPictures_Add(MrgWriter& archive);

}  // namespace qel::test
