#pragma once
// Generated pictures of the quiz window's answer marks for demo installs: six frames of a green
// ring growing for a right answer ("chnl143" to "chnl148") and six of a red cross growing for a
// wrong one ("chnl198" to "chnl203"), 48 x 48, the rest seeing through. No game data.
#include "support/mrg_writer.h"

namespace qel::test {

void DemoQuizPictures_Add(MrgWriter& archive);

}  // namespace qel::test
