#pragma once
// Generated pictures of the system panel's command buttons for demo installs: "ksbtn200" to
// "ksbtn237", each a 32 x 32 button in two frames (raised, then pressed and lit) showing what its
// command does: a key to change the password, a note for the music, a clock for the game time, a
// door to leave the game, and so on. No game data: every picture is drawn here.
#include "support/mrg_writer.h"

namespace qel::test {

// Adds the system panel's command pictures to an archive.
void DemoCommandPictures_AddSystem(MrgWriter& archive);
// Adds the command panel's pages, "ksbtn300" to "ksbtn309", "KSbtn310" to "KSbtn321" and "btnoky1"
// (and their "c" forms in simplified characters): a character of each command's name in the same
// two frames; and its two page selectors, "btnTeamSelect1" and "btnTeamSelect2" (and "_GB").
void DemoCommandPictures_AddCountry(MrgWriter& archive);
// Adds the six classes' skill pictures of the skills panel: "stbtn0" + class group + skill (skills
// 0 to 3, 6 and 7) and the "ksbtn401" to "ksbtn412" of skills 4 and 5, each a character of its
// skill's name.
void DemoCommandPictures_AddClassSkills(MrgWriter& archive);
// Adds the emotion panel's pictures, "Ksbtn001" to "Ksbtn157" and "ksbtn158" to "ksbtn173": a face,
// a gesture or a thing for each emote, in the same two frames.
void DemoCommandPictures_AddEmotes(MrgWriter& archive);
// Adds the emotes an event shows over an NPC: "b_emotionstart1" and "b_emotionstart2", the bubble
// swelling, then for each emote of the settings' table the six frames "chnl" + (its number + 1) ..
// (+ 6), 60 x 52, its glyph of the emotion panel bobbing in the bubble.
void DemoCommandPictures_AddEmoteBubbles(MrgWriter& archive);

}  // namespace qel::test
