#pragma once
// Generated pictures drawn over the characters and the map for demo installs: the work strips over
// a working character (one 32 x 32 frame a step), the job strip, the reading mark, the danger
// marker, the gateway's name plate, the quick strip's flash frame and the war talk's balloons.
// Colour 31 sees through; no game data.
namespace qel::test {

class MrgWriter;

// Adds those pictures to a window picture archive.
void DemoOverhead_AddPictures(MrgWriter& w);

}  // namespace qel::test
