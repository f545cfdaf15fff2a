#pragma once
// The structures of the besieged city: its palace, four gates and four wall sections, drawn as
// ordinary objects of the war map. Each structure type has one record, linked to the map objects
// that show it; the server reports its state (closed, open, destroyed) and two numbers, the map
// draws the picture of the state, and the defenders open and close gates by clicking them.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/object.h"

namespace qel {

class Tcs_CityObj : public TObject {
 public:
  explicit Tcs_CityObj(int slot = 0) : Slot(slot) {}
  // The map's click on the structure: the left press opens or closes a gate, the right press
  // carries out the pending command against it.
  virtual void OnLeftPress(int shift, int x, int y) { ClickGate(x, y); }
  virtual void OnRightPress(int shift, int x, int y) { ClickTarget(); }

  // The picture of the state (that of state 1 before any state is reported).
  std::int32_t StatePicture() const;
  // A destroyed palace is not drawn.
  bool IsShown() const { return !(Type == 10 && State == 3); }
  std::string StructureName() const;
  void DrawInfo(int mouseX, int mouseY) const;
  void ClickGate(int x, int y);
  void ClickTarget();
  void AnswerGate(bool yes, int x, int y);

  int Slot = 0;
  std::uint8_t City = 0;
  std::uint8_t Type = 0;  // 6..9 gates, 10 the palace, 11..14 walls
  std::uint32_t LowerNumber = 0, UpperNumber = 0;
  std::uint8_t State = 0;  // 1 closed, 2 open, 3 destroyed
  std::int32_t CatalogueNumber = 0;
  std::array<std::int32_t, 3> StatePictures{};
  std::int32_t X = 0, Y = 0;
};

class Tcs_CityObjManager : public TObject {
 public:
  // The structure type a picture name marks (0: none).
  static std::uint8_t Classify(const std::string& name);
  // The three state pictures' names of a structure type (the palace's are its own picture's).
  static std::array<std::string, 3> StatePictureNames(std::uint8_t type, const std::string& own);

  // Registers a map object: the slot of its type's structure, or -1 for no structure. `lookUp`
  // answers the map picture index of a name (-1 when there is none).
  int AddOrUpdate(std::int32_t catalogue, const std::string& name, std::int32_t x, std::int32_t y,
                  std::int32_t (*lookUp)(const std::string&) = nullptr);
  void SetState(std::uint8_t type, std::uint32_t upper, std::uint8_t state, std::uint32_t lower);
  void SetStateOnly(std::uint8_t type, std::uint8_t state);
  Tcs_CityObj* GetObject(int slot) const;
  int FindByType(std::uint8_t type) const;
  static bool IsStructureCell(std::int32_t x, std::int32_t y);

  std::uint8_t City = 0;
  std::vector<std::unique_ptr<Tcs_CityObj>> Structures;
};

}  // namespace qel
