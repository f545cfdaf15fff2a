#pragma once
// The message builder: one sender per client-to-server message. Every sender takes its values
// from its arguments (the few readings that all callers would need alike come from the game
// through net/sender_hooks.h), tests the message's own conditions first, builds the whole message
// with TNetMessage, appends a check value where one is due, and hands it to the game link. It
// returns at once and keeps no state; the answer, if any, arrives as a received message. The
// game's rules on when a request may be made are the callers' (world/sender_rules.h).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "net/item_rec5.h"
#include "net/trade_offer_item.h"

namespace qel {

namespace sender {

// The current second (0..59) of the system clock, which walk reports carry.
int CurrentSecond();

// Where the current second comes from: the system clock unless a host that replays its inputs
// (the fuzz targets) installs another, such as the game clock. Returns the source it replaces
// (nullptr for the system clock).
using SecondSource = int (*)();
SecondSource SetSecondSource(SecondSource source);

}  // namespace sender

// Walk targets lie on the walk grid of 1,200 x 1,200 cells of 16 pixels: 0..19,199 pixels.
inline constexpr std::int64_t kWalkMapPixels = 1200 * 16;

// A material and its quantity in a contribution or a materiel list.
struct TMaterialAmount {
  std::uint16_t ItemId = 0;
  std::uint16_t Quantity = 0;
};

// An NPC by its key and the point it stands on, as an area action lists it.
struct TNpcPlace {
  std::uint16_t Key = 0;
  std::int32_t X = 0;
  std::int32_t Y = 0;
};

// The own character's point and whether it walks: a spell or skill request made while it walks
// first reports that point with a walk step.
struct TOwnStep {
  bool Walking = false;
  std::int32_t X = 0;
  std::int32_t Y = 0;
};

// A point of a map.
struct TMapPlace {
  std::int64_t Map = 0;
  std::int64_t X = 0;
  std::int64_t Y = 0;
};

class Tcs_MsgSender {
 public:
  // u16, low byte first.
  static std::string WordToStr(std::uint16_t value);
  // u32, lowest byte first.
  static std::string LongToStr(std::uint32_t value);

  // ---- Account, movement, map entry and chat ----
  // The data-file checksum report (checksumReport, of kind 1), then the login message (account
  // number, password, the login constant). The report leaves at once; the login with the next pump.
  void SendLogin(std::int64_t account, std::string_view password, std::string_view checksumReport);
  void SendChecksumReport(int kind, std::string_view report);
  void SendChangeCodes(std::string_view oldPassword, std::string_view oldCode, std::string_view newPassword,
                       std::string_view newCode);
  void SendDeleteRole(std::string_view password, std::string_view code);
  void SendFirstLoginCodes(std::string_view password, std::string_view code);
  void SendReturnToRespawn();
  // figureRecord: the creation window's eight bytes (RangeError for any other length).
  void SendCreateRole(std::string_view firstName, int figureChoice, int birthMonth, int birthDay,
                      std::string_view figureRecord, std::string_view secondName, int choiceByte,
                      std::int64_t personality);
  // Nothing is sent into a blocked walk cell. Records the target in LastReportedTarget.
  void SendMoveTo(std::int64_t x, std::int64_t y, int mode);
  // False (nothing sent) when check is set and the target cell is blocked.
  bool SendWalkStep(std::int64_t x, std::int64_t y, bool check);
  void SendGatewayEnter(int exit);
  void SendMapReady();
  void SendFirstMapEntry();
  // mapName: the map's name, which is its number; a name that is no number sends nothing.
  void SendMapLoadFailure(std::string_view mapName);
  void SendSceneCell(int a, int b);
  void SendMazeCell(int a, int b, int c);
  // The answer to the server's keep-alive request (category 42, sub-code 1): the game clock in ms.
  void SendKeepAliveReply();
  void SendPrivateChat(std::int64_t receiver, std::string_view text);
  // Channel 2 lists the numbers of the men who hear the line, channel 14 the names of the friends
  // (both asked of the game).
  void SendChat(int channel, std::string_view text);

  // ---- Combat, targets, NPCs and followers ----
  void SendAttackPlayer(std::int64_t target);
  // direction: the own character's direction.
  void SendAttackNpc(std::int64_t npcKey, int direction);
  void SendNpcStrike(std::int64_t npcKey);
  void SendAttackFollower(std::int64_t follower, std::int64_t x, std::int64_t y);
  void SendFollowerAct(std::int64_t follower, std::int64_t x, std::int64_t y);
  void SendFollowerAttackNpc(std::int64_t follower, std::int64_t x, std::int64_t y, std::int64_t npcKey);
  void SendNpcStrikeFollower(std::int64_t npcKey, std::int64_t follower, std::int64_t x, std::int64_t y);
  void SendFollowerRecall(std::int64_t follower);
  void SendNpcAction(int sub, std::int64_t npcKey, std::int64_t x, std::int64_t y);
  // Each NPC's key and position, without a count.
  void SendNpcAreaAction(int sub, std::span<const TNpcPlace> npcs);
  void SendNpcContact(std::int64_t npcKey);
  void SendNpcPoint(std::int64_t npcKey, std::int64_t x, std::int64_t y);
  void SendFollowerNpcAct(std::int64_t follower, std::int64_t x, std::int64_t y, std::int64_t npcKey);
  void SendTargetPlayer(std::int64_t target, std::int64_t x, std::int64_t y);
  void SendTargetNpc(std::int64_t npcKey, std::int64_t x, std::int64_t y);
  void SendMissileAtPlayer(std::int64_t target, std::int64_t x, std::int64_t y);
  void SendMissileAtNpc(std::int64_t npcKey, std::int64_t x, std::int64_t y);
  void SendTargetFollower(std::int64_t follower, std::int64_t x, std::int64_t y);
  void SendMissileAtFollower(std::int64_t follower, std::int64_t x, std::int64_t y);
  void SendSpellOnPlayer(std::int64_t target, std::int64_t x, std::int64_t y, std::int64_t spell);
  void SendSpellOnNpc(std::int64_t npcKey, std::int64_t x, std::int64_t y, std::int64_t spell);
  // p players and q NPCs from the lists; RangeError when a count exceeds its list.
  void SendAreaSpell(std::int64_t spell, std::int64_t x, std::int64_t y, std::span<const std::int32_t> players,
                     int p, std::span<const std::uint16_t> npcKeys, int q);
  // The own character's selected spell; a walk step first while it walks.
  void SendSpellStart(std::uint16_t spell, const TOwnStep& own);
  void SendFollowerSkillOnPlayer(std::int64_t follower, std::int64_t x, std::int64_t y, std::int64_t skill);
  void SendFollowerSkillOnNpc(std::int64_t follower, std::int64_t x, std::int64_t y, std::int64_t npcKey,
                              std::int64_t skill);
  void SendTargetSkill(std::int64_t follower, std::int64_t x, std::int64_t y, std::int64_t skill);
  void SendSpellOnFollower(std::int64_t follower, std::int64_t x, std::int64_t y, std::int64_t spell);
  void SendAreaSkill(std::int64_t skill, std::span<const std::int32_t> players, int p,
                     std::span<const std::uint16_t> npcKeys, int q);
  // The skill number modulo 600; a walk step first while the own character walks.
  void SendSkill(std::int64_t skill, const TOwnStep& own);
  void SendTargetSkillB(std::int64_t follower, std::int64_t x, std::int64_t y, std::int64_t skill);
  void SendFollowerAreaSkill(std::int64_t follower, std::int64_t x, std::int64_t y, std::int64_t skill,
                             std::span<const std::uint16_t> npcKeys, int n);
  // targetKey: the key the man manager found, -1 when none; sent only when the own map is 4646
  // and there is a target.
  void SendSkillAt(std::int64_t ownMap, std::int64_t skill, std::int64_t targetKey, std::int64_t x,
                   std::int64_t y);
  void SendOpenTreasureBox(std::int64_t ownMap, std::int64_t boxX, std::int64_t boxY);

  // ---- Teams, riding, emotes, job skills and work ----
  void SendTeamCreate();
  void SendTeamDissolve();
  void SendTeamInvite(std::int64_t player);
  void SendTeamExpel(std::int64_t member);
  void SendTeamLeave();
  // The answers to an invitation: joining the inviter's team (17/6) or refusing it (17/7). The
  // sender table once named them the other way round; the invitation handler's own refusal (17/7)
  // and acceptance (17/6) are the ones the server answers, so they hold.
  void SendTeamJoin(std::int64_t inviter);
  void SendTeamRefuse(std::int64_t inviter);
  // pet: the own character's current pet.
  void SendMount(std::int64_t pet);
  void SendDismount();
  // mode 1: invite player; 2: answer the inviter (answer 1 accept, 2 refuse); 3: get off.
  void SendRideShare(int mode, std::int64_t player, int answer);
  // nearbyMen: the numbers of the men near the own character, who see the emote.
  void SendEmote(int emote, int targetKind, std::int64_t target, std::span<const std::int32_t> nearbyMen);
  void SendJobSkillTarget(int kind, std::int64_t target);
  void SendSkillOnPlayer(int sub, std::int64_t player);
  void SendJobSkill(int sub);
  void SendSpecialSkill(int value);
  void SendSpecialSkillData(int sub, std::string_view data);
  void SendWorkStart(int jobType, int workKind, const TItemRec5& tool, int slot);
  void SendWorkCommand(int sub, int value);
  // storageFirstMode: the militia storage window is in its first mode (code 6, else 15); value is
  // the product's item id.
  void SendAdvancedCraft(bool storageFirstMode, int recipe, const TItemRec5& material, int slot,
                         std::int64_t value);
  void SendSupplyOrder(int kind, std::int64_t value, std::int64_t amount);
  void SendFurtherWork(int step);
  void SendWorkshopCmd(int sub, std::string_view data);
  // The non-zero quantities among the first count materials; RangeError when count exceeds them.
  void SendContribution(int sub, int kind, std::span<const TMaterialAmount> materials, int count);
  // A money donation to the city's funds (kind 1) or the militia's treasury (kind 2); sent only
  // for 3,000..50,000.
  void SendMoneyContribution(int kind, std::int64_t amount);
  void SendCityWork(int value, const TItemRec5& tool);
  // Inquiries 5 and 6 list the cities asked about; 7 asks about the own city (cities: that one
  // city), sent as 6; any other inquiry carries no field.
  void SendCityInquiry(int sub, std::span<const std::uint8_t> cities = {});
  void SendFriendListCmd(int sub, std::string_view data);
  void SendInteriorWork(int sub, std::string_view data);
  void SendPaidService(int kind, int value);
  void SendWorkObjSelect(int object);
  void SendWorkObjStep(int step);
  void SendWorkObjItem(std::int64_t value, int step);
  void SendWorkObjResult3(std::int64_t value);
  void SendWorkObjResult4(std::int64_t value);
  void SendWorkObjResult5(std::int64_t value);

  // ---- Items, shops, storage, events, prizes and game-master commands ----
  void SendGeneralBookItem(int sub, std::int64_t itemIndex, int countOrSlot);
  void SendShopCmd(int sub, std::string_view data);
  void SendRepairCmd(int sub, std::string_view data);
  void SendGemFusion(int sub, std::string_view data);
  void SendBankMoneyIn(std::int64_t amount);
  void SendBankQuery();
  void SendBankMoneyOut(std::int64_t amount);
  void SendBankDeposit(std::string_view data);
  void SendBankTake(std::string_view data);
  void SendBankOpen();
  void SendDeliverySend(std::string_view receiver, std::string_view list);
  void SendDeliveryQuery();
  void SendDeliveryTake(std::string_view list);
  void SendSheetLetter(std::string_view letter);
  void SendOfficialNpc();
  void SendEventAnswer(std::int64_t eventValue, int eventByte, int kind);
  void SendPrizeSystemQuery();
  void SendGiftChoice(int gift, int choice);
  void SendGiftList(int gift, std::string_view entries);
  void SendLotteryChoice(int choice);
  void SendGmQuery(int sub);
  // Command 4 adds the own character's place, and is not sent without it.
  void SendGmCommand(int sub, std::int64_t player, std::optional<TMapPlace> ownPlace);
  void SendGmCommandPair(int sub, std::int64_t first, std::int64_t second);
  void SendGmText(int sub, std::string_view text);
  void SendGmNumberText(int sub, std::int64_t number, std::string_view text);
  void SendGmCommand16(int kind, std::int64_t number);
  void SendGmNumber(int sub, std::int64_t number);
  void SendGmCommand22(std::int64_t number);
  void SendGmCommand23(std::int64_t number);
  void SendGmLogCmd(int kind);
  void SendMilitiaFormStart();
  void SendSupportHero(std::string_view heroName);
  void SendMilitiaFormCancel();

  // ---- Militia organisation, members and stores ----
  // kind 1 renames (11,67); any other kind founds (11,4).
  void SendMilitiaFound(int kind, std::string_view name, std::string_view secretCode);
  void SendMilitiaLeave();
  void SendMemberTitle(std::string_view title, std::string_view member);
  // The members window's title grant as it builds it: [len][officer name][len][title]. The window's
  // order, name first, is the one sent; SendMemberTitle's title-first block has no caller.
  void SendMilitiaTitle(std::string_view block);
  void SendMilitiaRecruit(std::int64_t player);
  void SendMilitiaAnswer(std::int64_t requestNumber, int answer);
  void SendMilitiaMemberQuery();
  void SendMilitiaInfoQuery(int page);
  void SendMilitiaCmd11(int kind, std::string_view permissions);
  void SendOfficeAppointments(std::string_view offices);
  // page 0 rules, 1 cautions, 2 rewards and punishments: the lines joined in order.
  void SendMilitiaRules(int page, std::span<const std::string> lines);
  void SendMemberExpel(std::string_view member);
  void SendMilitiaSalaries(std::span<const std::int64_t, 9> salaries);
  void SendMilitiaRankingQuery();
  void SendMilitiaQuery19();
  void SendSupportWithdraw();
  void SendMilitiaQuery21();
  void SendMilitiaQuery22();
  void SendHeirChoice(std::string_view member);
  void SendMilitiaQuery24();
  void SendSecretOrder(std::string_view secretCode);
  void SendMilitiaConfirm26(int answer);
  void SendMilitiaStoreQuery();
  void SendMilitiaStorePut(std::string_view record);
  void SendMilitiaStoreTake(std::string_view record);
  // Code 11, 71 carries the material store and 11, 72 the treasury, as the storage window's store
  // kinds 2 and 3 name them; the bytes are the same under the other naming (71 the item store,
  // 72 the material store).
  void SendMilitiaMaterialStoreOpen();
  void SendMilitiaMaterialStorePut(std::string_view record);
  void SendMilitiaMaterialStoreTake(std::string_view record);
  void SendMilitiaStoreTransfer(int kind, std::string_view records);
  void SendMilitiaTreasuryOpen();
  void SendMilitiaTreasuryPut(std::string_view record);
  void SendMilitiaTreasuryTake(std::string_view record);
  // row: 1-based row number of the deposit list; rowBytes: that row (at least five bytes).
  void SendDeposLend(int row, std::string_view rowBytes);
  void SendDeposReturn(int row, std::string_view rowBytes);
  void SendDeposDiscard(int row, std::string_view rowBytes);
  // Sets EventCampWait (net/event_camp_wait.h) before it sends.
  void SendCampRequest(int kind, int place);
  void SendMilitiaFoundRequest();
  void SendMilitiaQuery37();
  void SendMilitiaQuery38();
  void SendMilitiaQuery39();
  void SendTreasuryMoney(int direction, std::int64_t amount);
  void SendMilitiaQuery41();
  void SendMilitiaQuery74();
  void SendMilitiaQuery75();

  // ---- Nation, city administration, war supplies and alliances ----
  void SendDomesticWork(int kind);
  void SendRatingQuery();
  void SendRatingMerits(std::string_view block);
  void SendRatingOrders(std::string_view block);
  void SendPropertyQuery(int page, int subPage);
  void SendListBoardQuery(int page, int subPage);
  void SendMilitiaSupplyCmd(int kind, std::int64_t itemId);
  void SendMilitiaQuery45();
  void SendMilitiaMarketCmd(int kind, int plan);
  void SendMilitiaCmd(int kind, int value);
  // kind 1: the tax window's block; kinds 3 and 4: value.
  void SendTaxCmd(int kind, int value, std::string_view block);
  // kind 1: the world map's 43 city slots, non-zero ones sent in order.
  void SendReliefAreaCmd(int kind, std::span<const std::uint16_t, 43> citySlots);
  void SendMilitiaLure(int kind, std::int64_t player, int answer);
  void SendMilitiaQuery59(int value);
  void SendMilitiaAmount58(std::int64_t value);
  void SendMilitiaText62(std::string_view text);
  // flag 1: the eleven switches of the castle activities window (non-zero = on).
  void SendCastleActivity(int flag, std::span<const std::uint8_t, 11> switches);
  void SendMilitiaCmd70(int kind, int value);
  void SendMilitiaCmd73(int kind, int answer);
  void SendWantedPost(int kind, std::string_view name, std::int64_t bounty);
  void SendFacilityCmd(int kind, int value);
  void SendFunctionFormCmd(int kind);
  void SendGeneralCmd(int sub);
  void SendGeneralAnswer(int value);
  void SendGeneralKeepAnswer(int sub, int answer);
  void SendGeneralValue(int sub, std::int64_t value);
  void SendGeneralGem(int slot, const TItemRec5& item);
  void SendTeleport(int kind, std::int64_t value);
  void SendTransportToName(std::int64_t value, std::string_view name);
  void SendMergeCmd(int sub, int value);
  void SendAllianceQuery4();
  // inCampScene: the own map lies in a militia camp scene, which the proposal carrying the secret
  // code (2,2 with number 1 and a text) and every 7,3 need.
  void SendAllianceCmd(int kind, int value, std::int64_t number, std::string_view text, bool inCampScene);
  void SendWarSupplyCmd(int sub);
  void SendWarSupplyMake(std::int64_t first, std::int64_t second, std::span<const std::int64_t, 4> fields,
                         std::int64_t count);
  // The fabrication of an order's attribute (45/3): set is the order's sequence number (its index
  // in the stock list + 1), value the order's kind, number the chosen attribute 1..4; the materials
  // with a positive amount follow, and nothing is sent when none has one.
  void SendWarMaterialSet(int set, std::int64_t value, int number, std::span<const TMaterialAmount> materials);
  void SendWarSupplyMake5(int number, std::int64_t value, std::int64_t count,
                          std::span<const std::int64_t, 4> fields);
  void SendWarSupplyOrder(int sub, int number, std::int64_t value);
  void SendWarSupplyEvent(int sub, std::int64_t value);
  void SendWarSupplyMerge(int kind, int value, std::int64_t amount);

  // ---- Items, equipment and crafting ----
  // Sub 1 (use) tells the game first (ItemUseRequested).
  void SendItemAction(int sub, int value, int slot, const TItemRec5& item);
  // text with its length; a length that differs from the text's byte count sends nothing.
  void SendItemUseOn(int sub, const TItemRec5& item, int value, std::int64_t target, std::string_view text,
                     std::size_t length);
  void SendItemWithMoney(const TItemRec5& item, int slot, std::int64_t firstAmount, std::int64_t secondAmount);
  void SendItemTravel(int sub, const TItemRec5& item, int value, std::int64_t targetMap);
  // A summoning item used on a player named by the player.
  void SendSummonItem(const TItemRec5& item, int slot, std::string_view name);
  void SendSummonAnswer(int kind, int answer);
  void SendItemUse23(const TItemRec5& item, int slot);
  void SendGeneralNews(int kind, int page);
  void SendItemPoint(std::int64_t x, std::int64_t y);
  void SendItemAttack(const TItemRec5& item, int slot, std::int64_t target);
  void SendFaceoffItem(const TItemRec5& item, int value, std::int64_t first, std::int64_t second);
  void SendPickupItem(const TItemRec5& item, std::int64_t firstValue, std::int64_t secondValue);
  void SendItemListQuery(int sub);
  void SendJumpToSavePoint(int mode, const TItemRec5& item, int firstValue, int secondValue);
  void SendRunAnimal(const TItemRec5& item, int value, int bet);
  void SendRunAnimal2(const TItemRec5& item, int value);
  // The exchange voucher's pick: the item, its bag slot, the steed kind and colour.
  void SendRunAnimalPick(const TItemRec5& item, int slot, int kind, int colour);
  void SendCouponExchange(int entry);
  void SendItemAdd(std::string_view block);
  void SendItemToBrother(const TItemRec5& item, int slot, std::string_view name);
  void SendGemChange(std::string_view block);
  void SendGemChange2(std::string_view block);
  void SendItemChoice(std::int64_t itemId, int choice);
  void SendItemUse47(const TItemRec5& item, int slot);
  void SendItemUse49(const TItemRec5& item, int slot);
  void SendItemUse71(const TItemRec5& item, int slot);
  void SendRandomItemPick(int kind, std::int64_t value);
  void SendEquip(int sub, std::int64_t itemId, int bagPosition, int equipSlot);
  void SendSynthesize(int kind, int workKind, std::span<const std::uint16_t, 5> materialIds);
  void SendRefineCmd(int kind, std::int64_t player, std::string_view block);
  // entry: the gem fusion table entry (1..130) of the first gem; protection and boost: the charms
  // that are offered and accepted.
  void SendGemCount(int entry, std::int64_t gemId, std::int64_t entryValue, bool protection, bool boost);

  // ---- Player trade, auction, pets and horses ----
  void SendTradeRequest(std::int64_t player);
  void SendTradeItem(const TItemRec5& item);
  void SendTradeStack(std::int64_t itemId, std::int64_t count);
  void SendTradeMoney(std::int64_t total);
  void SendTradeCmd(int kind, std::int64_t inviter);
  void SendAuctionChannel(int kind);
  void SendAuctionItem(int slot, const TItemRec5& item, std::int64_t price);
  void SendAuctionStack(int slot, std::int64_t itemId, std::int64_t count, std::int64_t price);
  void SendAuctionPrice(int lot, std::int64_t bid, std::int64_t itemId);
  void SendPetCmd(int sub);
  void SendPetTakeOut(std::int64_t pet);
  void SendPetRename(std::string_view name);
  void SendPetDeposit(int stable, std::int64_t pet);
  void SendPetPoints(std::span<const std::int64_t, 5> points);
  void SendHorsePoints(std::span<const std::int64_t, 5> values);
  void SendHorseBreed(int sub, std::span<const std::int64_t, 5> points);
  void SendPetTradeCmd(int kind, std::int64_t player);
  void SendPetTradeOffer(std::int64_t money, std::span<const TTradeOfferItem, 8> offer);
  void SendWarMountTradeCmd(int kind, std::int64_t player);
  void SendSteedTradeOffer(std::int64_t money, std::span<const TTradeOfferItem, 8> offer);

  // ---- War steeds, special actions and marriage ----
  void SendWarMountTake(int kind);
  void SendWarMountRelease(std::int64_t steed);
  void SendWarMountMount();
  void SendWarMountDismount();
  void SendWarMountPoints(int attribute, int mode, int amount);
  void SendWarMountItem(int kind, std::span<const TItemRec5> items);
  void SendWarMountRename(std::string_view name);
  void SendWarMountSkill(int kind, int skill, std::string_view text);
  void SendWarMountSkillOn(int skill, std::int64_t x, std::int64_t targetId, int targetKind, std::int64_t y);
  // Where the steed may go is the game's rule (sender::SteedMayMove).
  void SendWarMountMove(std::int64_t x, std::int64_t y);
  void SendWarMountAttack(int kind, std::int64_t x, std::int64_t y, std::int64_t target);
  void SendNpcSkill12(std::int64_t x, std::int64_t y, std::int64_t target);
  void SendNpcSkill13();
  // ownNumber: the own character's number.
  void SendObjectPoint(std::int64_t objectValue, std::int64_t ownNumber, std::int64_t x, std::int64_t y);
  void SendSpecialAction(int action);
  void SendSpecialCast(int action);
  void SendRoleSpecial5(int kind, int targetKind, std::int64_t target);
  void SendRideSkill(int skill, std::string_view targets);
  void SendRideCmd(int kind, std::string_view block);
  void SendRideState(int kind, std::string_view block);
  void SendRideValue(int kind, int value, std::int64_t longValue);
  void SendTabPageCmd(int page);
  void SendWeddingQuery();
  void SendWeddingInvitation(std::string_view invitee, std::string_view text);
  // The invitation sheet's send: the payload (text with its length byte, the receivers' count and
  // numbers) after the byte 2.
  void SendWeddingInvitation(std::string_view payload);
  void SendProposal(std::int64_t player);
  void SendProposalAnswer(int answer);
  void SendSweetWords(std::string_view text);

  // ---- System, shops and prizes, games, contacts, events and spectators ----
  // type 1: text; 5, 6: value; 9: value (u16); 19: value (prize code), then the 23 counts of the
  // exchange window's rows (balls, cards and the emperor card), a RangeError for any other number;
  // 24: text as a raw block; 7: the ten display switches 11..20 of the settings, as the senders'
  // hooks read them (counts is not used).
  void SendSystemCmd(int type, std::int64_t value = 0, std::string_view text = {},
                     std::span<const std::int64_t> counts = {});
  void SendSettleHome();
  void SendSystemQuery16();
  void SendDonation(std::int64_t amount);
  // Kept with no caller: the list board's virtual-goods purchase goes out through its
  // confirmation's OK as a prize choice (SendPrizeChoice, 37/31), not as this 37/28.
  void SendVirtualItemBuy(int entry);
  // The prize requests carry the slot machines' password (asked of the game).
  void SendLuckyBarPrize();
  // The first two values of the chosen prize entry.
  void SendPrizeChoice(std::int64_t firstValue, std::int64_t secondValue);
  void SendPrizeExchange(std::string_view unit);
  // The lottery wheel's requests (37/37): 1 open, 2 start (with the slot machines' password; nothing
  // is sent while the player has not said whether one is used), 3 another draw, 4 the light
  // stopped, 5 an exchange of spins for reward option `option`.
  void SendMaryWheel(int kind, int option = 0);
  // kind 2: password, option; kind 3: old and new password; kind 1: the window's block in first.
  void SendLuckPassword(int kind, std::string_view first, std::string_view second, int option);
  void SendSystemQuery33();
  void SendOptionSwitch34(int kind, int value);
  void SendRenameRole(std::string_view name);
  void SendCoinShopQuery();
  void SendCoinShopBuy(std::string_view block);
  void SendCoinQuizDone();
  void SendAssistantCmd1();
  void SendAssistantCmd2();
  void SendShortcutCmd3();
  void SendShortcutName(std::string_view name);
  void SendContactListCmd(int sub, std::int64_t player, std::string_view name);
  void SendSwornBrotherCmd(int list, std::string_view name);
  void SendOwnAction(int sub, int value);
  void SendChatChannel16(std::string_view text);
  void SendLetter(std::string_view receiver, std::string_view text);
  void SendBet2P(int kind, std::int64_t value);
  void SendBet2PItem(const TItemRec5& item, int slot);
  // action 2: cell = the chosen cell (sent + 2); mode 1 three stakes, other modes the first one.
  void SendBetTable(int action, int cell, int mode, std::span<const std::int64_t> stakes);
  void SendEventCmd71(int value);
  // The 432-byte banner picture (RangeError for any other size).
  void SendBannerUpload(std::string_view picture);
  void SendBannerQuery(std::span<const std::uint16_t> factions);
  void SendEventQuery2(int kind, int value);
  void SendEventQuery8(int kind, int value);
  void SendEventQuery5(int kind, int value);
  void SendFunctionRequest();
  // Kept with no caller: no page of the function menu sends this query or shows its answer.
  void SendBattleQuery61();
  void SendBattleInvite(std::int64_t player);
  void SendBattleInviteAnswer(int answer);
  void SendBattleEntry(int value);
  void SendWorkObjCmd9(int kind, int value);
  void SendGmAnswer(std::string_view text);
  void SendAllianceWarOpen();
  void SendAllianceWarCmd3();
  void SendAllianceWarSchedule(std::int64_t entry);
  void SendAllianceWarCmd5();
  void SendAllianceWarCmd31();
  void SendRaw(std::string_view message);
  void SendCabinetCmd(int kind, std::string_view password, std::span<const TItemRec5> items);
};

// The one message builder; created when the login road begins, null outside it.
extern Tcs_MsgSender* g_MsgSender;

}  // namespace qel
