#pragma once
// The scene tune of the current map, which the music switch plays again: installed by the map
// control; null, or -1 from it, while there is no current map.
namespace qel {

inline int (*GameSets_SceneMusicIndex)() = nullptr;

}  // namespace qel
