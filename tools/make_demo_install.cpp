// Fills an install folder with generated stand-ins for the files the client needs to start: the
// required and expansion archives, the splash pictures, a login background, an empty sound
// archive, the war battle file, the figures of the role folder (demo_sprites.h), the weather
// pictures (demo_weather.h), the HUD pictures (demo_hud.h), the game windows' pictures
// (support/game_windows_demo.h), the service windows' frames (support/demo_window_frames.h), the
// NPC tables of the practice world's monsters and its event archives, the maze's room templates
// and the world map's pictures (support/practice_maps.h), the pet tables, the ranch map and the
// pet window's pictures (support/practice_pets.h), the ponies that follow their owners, the item
// pictures (support/demo_item_pictures.h), the cursors (support/demo_cursors.h), the NPC faces
// (support/demo_faces.h) and the layer pictures of the portraits (support/demo_face_parts.h). No
// game data: every picture is drawn here.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "charset/cv_code.h"
#include "demo_hud.h"
#include "demo_numbers.h"
#include "demo_sprites.h"
#include "demo_weather.h"
#include "support/demo_canvas.h"
#include "support/demo_cursors.h"
#include "support/demo_face_parts.h"
#include "support/demo_faces.h"
#include "support/demo_map.h"
#include "support/demo_materiel_pictures.h"
#include "support/demo_window_frames.h"
#include "support/event_windows_demo.h"
#include "support/event_writers.h"
#include "support/font_writer.h"
#include "support/game_windows_demo.h"
#include "support/jpeg_writer.h"
#include "support/mrg_writer.h"
#include "support/practice_album.h"
#include "support/practice_guide.h"
#include "support/practice_interior.h"
#include "support/practice_ceremony.h"
#include "support/practice_festival.h"
#include "support/practice_field_stores.h"
#include "support/practice_kitchen.h"
#include "support/practice_list_board.h"
#include "support/practice_city_office.h"
#include "support/practice_maps.h"
#include "support/practice_minigames.h"
#include "support/practice_pets.h"
#include "support/practice_porter.h"
#include "support/practice_steeds.h"
#include "support/practice_world.h"
#include "support/shell_writers.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const qel::Bytes& data) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

void WriteText(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
}

// An 800 x 600 picture: a dark sky over a ridge line, tinted by the variant.
qel::Bytes Landscape(int variant) {
  qel::test::JpegSpec spec;
  spec.width = 800;
  spec.height = 600;
  spec.quality = 90;
  return qel::test::EncodeJpeg(spec, [variant](int x, int y, int c) -> std::uint8_t {
    const double ridge = 380 + 60 * std::sin(x / 90.0 + variant) + 25 * std::sin(x / 23.0);
    if (y > ridge) return static_cast<std::uint8_t>(c == 1 ? 40 + (y - 380) / 6 : 20);
    const int base[3][3] = {{30, 40, 110}, {90, 40, 70}, {20, 80, 90}};
    return static_cast<std::uint8_t>(base[variant % 3][c] + y / 5);
  });
}

}  // namespace

int main(int argc, char** argv) {
  // --lettered: only the files whose pictures may carry words, for an install that takes the others
  // (the figures and the splash landscapes, drawn without any) from another made by this tool.
  const bool lettered = argc == 3 && std::string_view(argv[1]) == "--lettered";
  if (argc != 2 && !lettered) {
    std::fprintf(stderr, "usage: %s [--lettered] INSTALL_FOLDER\n", argv[0]);
    return 2;
  }
  const fs::path root = argv[argc - 1];
  // The window pictures carry their title words in the install's own small font when the font
  // tool has rendered it; the fonts are left as they are, and blank ones are written only where
  // none exists yet.
  using qel::test::FontWriter;
  qel::test::DemoCanvas_UseFont((root / qel::test::FontFileName(FontWriter::kSmall, false)).string());
  qel::test::DemoCanvas_UseSimplifiedFont((root / qel::test::FontFileName(FontWriter::kSmall, true)).string());
  // An install made on a simplified-Chinese system is that system's: every picture carries its
  // words in simplified characters, those both systems take included.
  const qel::test::SimplifiedLettering lettering(qel::Locale_IsSimplifiedChinese());
  using qel::test::MrgWriter;
  const qel::Bytes marker = {0};
  for (const char* archive : {"pic/menu19.mrg", "pic/item15.mrg", "role/npc14.mrg", "role/role9904.mrg",
                              "pic/NpcFace1.Mrg", "pic/NpcFace2.Mrg", "pic/NpcFace3.Mrg", "pic/NpcFace4.Mrg"})
    WriteFile(root / archive, MrgWriter().Add("readme", marker).Build());
  for (const char* archive : {"sound/Sounds.mrg", "sound/sounds2.mrg", "sound/sounds3.mrg", "sound/sounds4.mrg", "sound/sounds5.mrg"})
    WriteFile(root / archive, MrgWriter().Add("none", marker).Build());
  if (!lettered) {
    WriteFile(root / "pic/NewInfo.mrg", MrgWriter()
                                            .Add("start01", Landscape(0))
                                            .Add("start02", Landscape(1))
                                            .Add("start03", Landscape(2))
                                            .SortByName()
                                            .Build());
    WriteFile(root / "pic/BackPic.jpg", Landscape(4));
    for (const auto& [path, data] : qel::demo::DemoSpriteFiles()) WriteFile(root / path, data);
  }
  WriteFile(root / "pic/weather01.mrg", qel::demo::DemoWeatherArchive());
  WriteFile(root / "pic/hud01.mrg", qel::demo::DemoHudArchive());
  WriteFile(root / "pic/numbers01.mrg", qel::demo::DemoNumbersArchive());
  WriteFile(root / "pic/windows01.mrg", qel::test::GameWindowPictureArchive());
  WriteFile(root / "pic/events01.mrg", qel::test::EventWindowPictureArchive());
  WriteFile(root / "pic/looks01.mrg", qel::test::DemoFacePartArchive());
  WriteFile(root / "pic/frames01.mrg", qel::test::WindowFramePictureArchive());
  for (const auto& [path, data] : qel::test::PracticeWorld_NpcTableFiles()) WriteFile(root / path, data);
  for (const auto& [path, data] : qel::test::PracticeWorld_ItemFiles()) WriteFile(root / path, data);
  for (const auto& [path, data] : qel::test::PracticeMaps_InstallFiles()) WriteFile(root / path, data);
  for (const auto& [path, data] : qel::test::PracticeKitchen_InstallFiles()) WriteFile(root / path, data);
  for (const auto& [path, data] : qel::test::PracticeFieldStores_InstallFiles()) WriteFile(root / path, data);
  for (const auto& [path, data] : qel::test::PracticeFestival_InstallFiles()) WriteFile(root / path, data);
  for (const auto& [path, data] : qel::test::PracticeCeremony_InstallFiles()) WriteFile(root / path, data);
  for (const auto& [path, data] : qel::test::PracticeInterior_InstallFiles()) WriteFile(root / path, data);
  for (const auto& [path, data] : qel::test::PracticePorter_InstallFiles()) WriteFile(root / path, data);
  for (const auto& [path, data] : qel::test::PracticeListBoard_InstallFiles()) WriteFile(root / path, data);
  for (const auto& [path, data] : qel::test::PracticeCityOffice_InstallFiles()) WriteFile(root / path, data);
  for (const auto& [path, data] : qel::test::PracticeMiniGames_InstallFiles()) WriteFile(root / path, data);
  for (const auto& [path, data] : qel::test::PracticePets_InstallFiles()) WriteFile(root / path, data);
  for (const auto& [path, data] : qel::test::PracticeWar_InstallFiles()) WriteFile(root / path, data);
  for (const auto& [path, data] : qel::test::PracticeWarPrep_InstallFiles()) WriteFile(root / path, data);
  for (const auto& [path, data] : qel::test::PracticeLineup_InstallFiles()) WriteFile(root / path, data);
  for (const auto& [path, data] : qel::test::DemoMateriel_InstallFiles()) WriteFile(root / path, data);
  for (const auto& [path, data] : qel::test::PracticeContests::InstallFiles()) WriteFile(root / path, data);
  for (const auto& [path, data] : qel::test::PracticeSteeds_InstallFiles()) WriteFile(root / path, data);
  for (const auto& [path, data] : qel::test::PracticeAlbum_InstallFiles()) WriteFile(root / path, data);
  for (const auto& [path, data] : qel::test::PracticeGuide_InstallFiles()) WriteFile(root / path, data);
  for (const auto& [path, data] : qel::test::DemoCursorFiles()) WriteFile(root / path, data);
  for (const auto& [path, data] : qel::test::PracticeWedding_InstallFiles()) WriteFile(root / path, data);
  const auto [faces, faceData] = qel::test::DemoFaceArchive();
  WriteFile(root / faces, faceData);
  const qel::test::DemoEventArchives events = qel::test::EventArchive_Demo(qel::test::DemoMapInfo::kMapNumber);
  WriteFile(root / "dat/evt1.mrg", events.evt1);
  WriteFile(root / "dat/evt2.mrg", events.evt2);
  WriteFile(root / "dat/evta.dat", events.quiz);
  // The automatic supply window's help text: a title line, then what it does and how it is set
  // (">>" breaks a line).
  WriteText(root / "dat/AutoItemHelp.dat",
      "\xA6\xDB\xB0\xCA\xB8\xC9\xB5\xB9\xA8\xCF\xA5\xCE\xBB\xA1\xA9\xFA\r\n"
      "\xB7\xED\xA5\xCD\xA9R\xA9\xCE\xA4\xBA\xA4O\xA7" "C\xA9\xF3\xB3]\xA9w\xAA\xBA\xA6\xCA\xA4\xC0\xA4\xF1\xAE\xC9\xA1" "A>>\xA6\xDB\xB0\xCA\xA8\xCF\xA5\xCE\xB3]\xA9w\xAA\xBA\xAA\xAB\xAB~\xA1" "C\r\n"
      "\xA6" "b\xA8" "C\xA4@\xC4\xE6\xBF\xEF\xBE\xDC\xAA\xAB\xAB~\xBBP\xA6\xCA\xA4\xC0\xA4\xF1\xA1" "A>>\xAB\xF6\xBDT\xA9w\xAB\xE1\xA5\xCD\xAE\xC4\xA1" "C\r\n");
  for (bool simplified : {false, true})
    for (auto kind : {FontWriter::kSmall, FontWriter::kLarge})
      if (!fs::exists(root / qel::test::FontFileName(kind, simplified)))
        WriteFile(root / qel::test::FontFileName(kind, simplified), FontWriter(kind).Build());
  return 0;
}
