#pragma once
// The server's answers to what the client does with items (code 20): uses confirmed and refused,
// the whole bag, money, items used on players, summons, strikes, exchanges, draws and the
// announcements of lucky players.
#include <string>

#include "net/item_rec5.h"

namespace qel {

class Tcs_MsgRcvCtrl;

void InstallItemUseHandlers(Tcs_MsgRcvCtrl& ctrl);
// Code 20.
void Rcv_ItemUse(std::string& payload);
// The answers to a player's and the spouse's summons (yes = accept).
void Rcv_AnswerSummon(bool yes);
void Rcv_AnswerSpouseSummon(bool yes);

// The names of the experience items' announcements by map number; installed by the game, empty
// names without it.
struct TItemAnswerPlaces {
  std::string (*placeName)(int map) = nullptr;
  std::string (*cityName)(int map) = nullptr;
  std::string (*regionName)(int map) = nullptr;
};
inline constinit TItemAnswerPlaces g_ItemAnswerPlaces{};

// What the automatic work asks of the porter's supply, installed by the game; each answers whether
// it sent a request (nothing happens without them).
struct TAutoWorkSupply {
  bool (*sellMaterials)(int workKind) = nullptr;
  bool (*depositMaterials)(int workKind) = nullptr;
  void (*buyTool)(int workKind) = nullptr;
  bool (*findTool)(int workKind) = nullptr;
};
inline constinit TAutoWorkSupply g_AutoWorkSupply{};

// Code 20 answers kept in item_answers_more.cpp; each runs only while the own character exists.
// An item put on at bag position p (1-based, checked); an optional equipment-slot byte may follow.
void ItemUse_Equipped(const TItemRec5& item, int p, std::string& payload);
// The worn equipment, {slot, item} records to the end.
void ItemUse_WornEquipment(std::string& payload);
// The city inquiry item used: every place of the world map is asked about.
void ItemUse_CityInquiry();
// A character's two appearance values.
void ItemUse_Appearance(std::string& payload);
// The spell-book item's answer.
void ItemUse_SpellBook(std::string& payload);
// The experience items' announcements and effects of kind 1, 2, 3 and 5.
void ItemUse_ExperienceItem(int kind, std::string& payload);
// The automatic work's next step after a discard (sub 4) or the whole bag (sub 9): a new tool
// found, bought, or the full bag sold or deposited, by the work's state and the player's switches.
void ItemUse_AutoWorkStep(int sub);

}  // namespace qel
