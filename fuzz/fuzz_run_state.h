#pragma once
// The client's state of the program run that lives outside the objects of a stage: flags and
// tables the client keeps for the whole run (the first own record of the run, the automatic
// combat, the timed states, the work in progress, the shop and granary answers, ...). A client
// world of the fuzz targets runs many inputs in one process, so what one input left there would
// steer the next. RunState takes the values once, before the first input, and puts them back
// before each input, so every input starts from the same run state.
//
// Not put back (kept inside the file that owns them): the campaign's guard marks.
#include <functional>
#include <vector>

#include "events/fusion_charm_flags.h"
#include "gamebase/assisted_practice.h"
#include "gamebase/game_calendar.h"
#include "gamebase/item_rules.h"
#include "gamebase/place_info.h"
#include "gamebase/skin.h"
#include "gamebase/text_rules.h"
#include "gameui/game_hot_keys.h"
#include "gameui/modal_menu_form.h"
#include "handlers/login_answers.h"
#include "items/auto_item_form.h"
#include "media/damaged_files.h"
#include "nation/bulletin_form.h"
#include "nation/militia_commands.h"
#include "net/event_camp_wait.h"
#include "net/last_reported_target.h"
#include "panels/item_image.h"
#include "panels/item_rede_form.h"
#include "pets/sr_main_forms.h"
#include "render/keo_mem8bit.h"
#include "render/map_view.h"
#include "render/role.h"
#include "render/up_obj.h"
#include "shell/city_info.h"
#include "shell/granary_stock.h"
#include "shell/luck_bar_password.h"
#include "shell/map_ctrl.h"
#include "shell/porter_supply.h"
#include "shell/shared_ui.h"
#include "shell/shop_access.h"
#include "shell/timed_states.h"
#include "shell/work_kinds.h"
#include "trade/lucky_bar.h"
#include "trade/point_shop_form.h"
#include "trade/prize_table.h"
#include "trade/shop_carts.h"
#include "world/bag_slot.h"
#include "world/man_own.h"
#include "world/npc_readers.h"
#include "world/role.h"

namespace qel::fuzz {

class RunState {
 public:
  // Takes the present values (once, before the first input).
  void Take() {
    restores_.clear();
    // The notice board's NPC and its tournament lines.
    Keep(BoardNpcIndex), Keep(BoardNpcMode), Keep(DuelListOpen), Keep(SteedContestOpen);
    // The modal menu's pending choices.
    Keep(AllianceBusy), Keep(ExpelTargetId), Keep(HeadFactionId), Keep(HeadCandidateId), Keep(BattleIndex);
    Keep(BattleList), Keep(ListBoardBuyRow), Keep(ListBoardExchangeRow);
    // The own character's automatic combat and its run flags.
    Keep(AutoCombatState), Keep(AutoCombatSearchStamp), Keep(AutoCombatEngaged), Keep(AutoCombatCandidate);
    Keep(AutoCombatTargetKey), Keep(AutoCombatTargetHp), Keep(AutoCombatTargetX), Keep(AutoCombatTargetY);
    Keep(AutoCombatSteps), Keep(AutoCombatGivenUp), Keep(AutoCombatStillPos), Keep(AutoCombatMoveStamp);
    Keep(AutoCombatHpStamp), Keep(MazePending), Keep(FirstOwnRecordSeen);
    Keep(RestRecoveryStep), Keep(LastReportedTargetX), Keep(LastReportedTargetY), Keep(AutoPlayOn);
    Keep(AssistedPracticeOn), Keep(SteedPotionNote), Keep(SRResetOpen), Keep(SRResetAttribute);
    // Bag, items and shops.
    Keep(BagChanged), Keep(GiftPackPending), Keep(PrizePoints), Keep(ShopOpenForAccount);
    Keep(MemberCoins), Keep(EventCoins), Keep(OnlineHours), Keep(SlotSilentRequest), Keep(DoublePrizeSwitch);
    Keep(g_PointShopShared), Keep(g_SlotMachines);
    Keep(Shop_PurchaseAnswerCount), Keep(PrizeTable), Keep(PreciousNameFlag), Keep(ItemNumberDisplay);
    Keep(FusionCharmFlags);
    // Granary, supplies, events and games.
    Keep(DonationKind), Keep(StockQueryGrain), Keep(StockQueryHerbs);
    Keep(MapSupplyEntry), Keep(EventCampWait), Keep(LuckBarPassword);
    // Work, timed states, talk targets and the shell's shared tables.
    Keep(OwnWork), Keep(WorkStartTime), Keep(WorkAnimPics), Keep(OwnStateTable), Keep(SteedStateTable);
    Keep(SpecialSkillState), Keep(TalkTargetKeys), Keep(TalkTargetCount), Keep(SharedPicIds), Keep(BadWordList);
    Keep(CtrlHeld), Keep(Ui_SkinChoice), Keep(g_GameCalendar), Keep(TLoginAnswers::MonthChanged);
    // Map-wide marks (the map set itself is the game world's, see GameWorld).
    Keep(g_MazeMap), Keep(CUpObj::CurrentVariant), Keep(Npc_SeasonalMark), Keep(RideRequestFlag);
    Keep(Sprite_WadingDefault), Keep(Map_ViewState()), Keep(CityInfo_State());
    // The cities asked about (none before the first input: no own character yet).
    restores_.push_back([] { City_ForgetRequests(); });
    // The damaged files told (each is told once a run).
    restores_.push_back([] { DamagedFile_Forget(); });
    // The own companion, made at the first game stage and kept for the run (its training, block list
    // and equipment): as made, and not made yet when it was not at the run's start.
    restores_.push_back([was = g_ManOwn] {
      g_ManOwn = nullptr;
      ManOwn_EnsureCreated();
      PutBackCompanion(*g_ManOwn);
      g_ManOwn = was;
    });
  }
  void Restore() const {
    for (const auto& restore : restores_) restore();
  }

 private:
  static void PutBackCompanion(Tk_ManOwn& c) {
    static const Tk_ManOwn made;
    c.ActivityStamp = made.ActivityStamp, c.BlockList = made.BlockList, c.RecentNumbers = made.RecentNumbers;
    c.ActivityMode = made.ActivityMode, c.ApproachFlag = made.ApproachFlag, c.Equipment = made.Equipment;
    c.InventoryList = made.InventoryList;
  }
  template <typename T>
  void Keep(T& value) {
    restores_.push_back([&value, kept = value] { value = kept; });
  }
  std::vector<std::function<void()>> restores_;
};

}  // namespace qel::fuzz
