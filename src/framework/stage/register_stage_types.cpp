/*
 * Makes the stage play's classes known to the engine under the string names that authored content
 * uses for them. A single call hands the classes one by one to three registries: data assets
 * through AddAsset, scene components through AddComponent and a timeline behaviour through a table
 * of its own. No call uses the result of another, and the function keeps nothing itself. It has to
 * run before content that refers to these names is loaded.
 */
#include "framework/stage/register_stage_types.h"

#include "engine/anim/timeline.h"
#include "engine/content/types.h"
#include "framework/stage/challenge/game_challenge_order_updater.h"
#include "framework/stage/display/challenge/challenge_views.h"
#include "framework/stage/display/fever/fever_box.h"
#include "framework/stage/display/fever/fever_display_preview.h"
#include "framework/stage/display/fever/fever_gauge_view.h"
#include "framework/stage/display/fever/fever_mode_view.h"
#include "framework/stage/display/helpers/field_bless_effect_view.h"
#include "framework/stage/display/helpers/helper_sproutling_effect_view.h"
#include "framework/stage/display/helpers/stage_display_preview.h"
#include "framework/stage/display/orders/order_board_ui.h"
#include "framework/stage/display/orders/order_boards_dev_driver.h"
#include "framework/stage/display/orders/order_list_view.h"
#include "framework/stage/display/orders/order_list_view_presenter.h"
#include "framework/stage/display/presentation/bonus_badge.h"
#include "framework/stage/display/presentation/cage_point_presenter.h"
#include "framework/stage/display/presentation/game_camera_controller.h"
#include "framework/stage/display/presentation/game_presentation_view.h"
#include "framework/stage/display/presentation/rotate_button_view.h"
#include "framework/stage/display/presentation/stage_presentation_preview.h"
#include "framework/stage/display/score/game_score_rank_view.h"
#include "framework/stage/display/score/game_score_view.h"
#include "framework/stage/display/timer/count_down_view.h"
#include "framework/stage/display/timer/stage_timer_ui.h"
#include "framework/stage/effects/game_effect_pool_holder.h"
#include "framework/stage/fever/fever_mode_controller.h"
#include "framework/stage/field/stage.h"
#include "framework/stage/field/stage_layer_holder.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_data_presenter.h"
#include "framework/stage/game_presenter.h"
#include "framework/stage/game_sequencer.h"
#include "framework/stage/game_stage_recorder.h"
#include "framework/stage/game_ui_presenter.h"
#include "framework/stage/helpers/helper_sproutling_effect_set.h"
#include "framework/stage/helpers/helper_sproutling_info_dialog_data.h"
#include "framework/stage/helpers/sproutling_animation.h"
#include "framework/stage/orders/game_order_updater.h"
#include "framework/stage/orders/order_list_data.h"
#include "framework/stage/result/stage_result_writer.h"
#include "framework/stage/score/game_score_updater.h"
#include "framework/stage/tuning/game_data_effect_data.h"
#include "framework/stage/tuning/game_data_fever_data.h"
#include "framework/stage/tuning/game_data_gimmick_data.h"
#include "framework/stage/tuning/game_data_multiplier_table.h"
#include "framework/stage/tuning/game_data_score_data.h"
#include "framework/stage/tuning/game_data_sproutling_effect_data.h"
#include "framework/stage/tuning/game_data_time_data.h"

namespace CorvatApp::Harvest {

// Assets and components are mixed below, so the right call has to be chosen per class: one derived
// from engine::DataAsset, such as OrderListData, takes AddAsset, and one derived from
// engine::Component, such as GameScoreUpdater, takes AddComponent.
void RegisterStageTypes() {
  using engine::Types;
  // The name is a literal of its own, not derived from the class. Renaming a class in code
  // therefore leaves content working, while changing the literal cuts off content that still uses
  // the old name.
  Types::AddComponent<Stage>("Stage");
  Types::AddComponent<StageLayerHolder>("StageLayerHolder");
  Types::AddAsset<GameDataTimeData>("GameDataTimeData");
  Types::AddAsset<GameDataPlayableData>("GameDataPlayableData");
  Types::AddAsset<GameDataFeverData>("GameDataFeverData");
  // GameScoreUpdater describes pointer fields to this asset and to GameDataScoreUnitData and marks
  // both as required, so the component depends on these two entries as well as on its own.
  Types::AddAsset<GameDataScoreData>("GameDataScoreData");
  Types::AddAsset<GameDataScoreUnitData>("GameDataScoreUnitData");
  Types::AddAsset<GameDataSproutlingEffectData>("GameDataSproutlingEffectData");
  Types::AddAsset<GameDataHelperSproutlingData>("GameDataHelperSproutlingData");
  Types::AddAsset<GameDataEffectTimeData>("GameDataEffectTimeData");
  Types::AddAsset<GameDataDropEffectData>("GameDataDropEffectData");
  Types::AddAsset<GameDataLavaEffectData>("GameDataLavaEffectData");
  Types::AddAsset<GameDataFarmGimmickData>("GameDataFarmGimmickData");
  Types::AddAsset<GameDataBeachGimmickData>("GameDataBeachGimmickData");
  Types::AddAsset<GameDataUndergroundGimmickData>("GameDataUndergroundGimmickData");
  Types::AddAsset<GameDataSkyGimmickData>("GameDataSkyGimmickData");
  Types::AddAsset<GameDataMultiplierTable>("GameDataMultiplierTable");
  // Only the outer asset gets a name here. Its OrderSet and OrderData entries are plain values
  // inside it, reached through the fields that OrderListData describes, and need no entry in this
  // list.
  Types::AddAsset<OrderListData>("OrderListData");
  Types::AddAsset<HarvestBoxIconData>("HarvestBoxIconData");
  Types::AddComponent<GameDataPresenter>("GameDataPresenter");
  Types::AddComponent<GameStageRecorder>("GameStageRecorder");
  // Registering an updater starts nothing. Its work for a play begins when SetUp is called with
  // that play's GameData.
  Types::AddComponent<GameOrderUpdater>("GameOrderUpdater");
  Types::AddComponent<FeverModeController>("FeverModeController");
  Types::AddComponent<GameScoreUpdater>("GameScoreUpdater");
  Types::AddComponent<GameChallengeOrderUpdater>("GameChallengeOrderUpdater");
  // An asset among components: a new line copied from its neighbours would use the wrong call for
  // a data class.
  Types::AddAsset<HelperSproutlingInfoDialogData>("HelperSproutlingInfoDialogData");
  Types::AddComponent<GameEffectPoolHolder>("GameEffectPoolHolder");
  // Some headers declare several of these classes, and no include above is named after this one.
  // An include that seems to match no entry may still be needed by one.
  Types::AddComponent<DirectorHolder>("DirectorHolder");
  Types::AddComponent<GameSequencer>("GameSequencer");
  Types::AddComponent<GameUIPresenter>("GameUIPresenter");
  Types::AddComponent<GamePresenter>("GamePresenter");
  Types::AddComponent<GamePresentationView>("GamePresentationView");
  Types::AddComponent<GameCameraController>("GameCameraController");
  Types::AddComponent<RotateButtonView>("RotateButtonView");
  Types::AddComponent<SproutlingAnimation>("SproutlingAnimation");
  Types::AddComponent<SproutlingAnimationWithEvent>("SproutlingAnimationWithEvent");
  Types::AddComponent<SproutlingAnimationOneself>("SproutlingAnimationOneself");
  Types::AddComponent<HelperSproutlingEffectSet>("HelperSproutlingEffectSet");
  Types::AddComponent<GameScoreView>("GameScoreView");
  Types::AddAsset<OrderItemIconData>("OrderItemIconData");
  Types::AddComponent<OrderBoardUI>("OrderBoardUI");
  Types::AddComponent<OrderTapFingerView>("OrderTapFingerView");
  Types::AddComponent<OrderListViewAnimator>("OrderListViewAnimator");
  Types::AddComponent<OrderEffectView>("OrderEffectView");
  Types::AddComponent<OrderBoardSproutlingView>("OrderBoardSproutlingView");
  Types::AddComponent<OrderListView>("OrderListView");
  Types::AddComponent<OrderListViewPresenter>("OrderListViewPresenter");
  Types::AddComponent<OrderCanvasGuideCreator>("OrderCanvasGuideCreator");
  // No build condition surrounds this entry or those of the preview classes, so their names are
  // registered wherever this function runs.
  Types::AddComponent<OrderBoardsDevDriver>("OrderBoardsDevDriver");
  Types::AddComponent<DisplayModelCamera>("DisplayModelCamera");
  // The spellings Baloon and Contorller are part of the authored names, letter for letter.
  // Changing one of these literals has to go together with changing the content that uses it.
  Types::AddComponent<ChallengeOrderBaloon>("ChallengeOrderBaloon");
  Types::AddComponent<ChallengeOrderBaloonEffect>("ChallengeOrderBaloonEffect");
  Types::AddComponent<ChallengeSproutlingContorller>("ChallengeSproutlingContorller");
  Types::AddComponent<SproutlingChallengeView>("SproutlingChallengeView");
  Types::AddComponent<ChallengeBoxView>("ChallengeBoxView");
  Types::AddComponent<GameScoreGaugeView>("GameScoreGaugeView");
  Types::AddComponent<GameScoreRankView>("GameScoreRankView");
  Types::AddComponent<RankStarUI>("RankStarUI");
  // Start here, but Star in RankStarUI: the two prefixes differ by one letter in both class and
  // literal.
  Types::AddComponent<RankStartEffect>("RankStartEffect");
  Types::AddComponent<StageTimerUI>("StageTimerUI");
  Types::AddComponent<CustomSpriteFontSetter>("CustomSpriteFontSetter");
  Types::AddComponent<CountDownAnnounceView>("CountDownAnnounceView");
  // Timeline behaviours have their own registry, separate from Types. This is also the one entry
  // whose name differs from its class: timelines say CountDownNumber, without the Behaviour
  // ending.
  engine::anim::TimelineBehaviours::Add<CountDownNumberBehaviour>("CountDownNumber");
  Types::AddComponent<HelperSproutlingEffectView>("HelperSproutlingEffectView");
  Types::AddComponent<FieldBlessEffectView>("FieldBlessEffectView");
  Types::AddComponent<StageDisplayPreview>("StageDisplayPreview");
  Types::AddComponent<FeverGaugeView>("FeverGaugeView");
  Types::AddComponent<FeverStarIcon>("FeverStarIcon");
  Types::AddComponent<FeverStarIconView>("FeverStarIconView");
  Types::AddComponent<FeverModeView>("FeverModeView");
  Types::AddComponent<FeverModeViewPresenter>("FeverModeViewPresenter");
  Types::AddComponent<FeverBoxIcon>("FeverBoxIcon");
  Types::AddComponent<FeverBoxPresenter>("FeverBoxPresenter");
  Types::AddComponent<FeverDisplayPreview>("FeverDisplayPreview");
  Types::AddComponent<PressedSpriteSwap>("PressedSpriteSwap");
  Types::AddComponent<CagePointPresenter>("CagePointPresenter");
  Types::AddComponent<BonusBadge>("BonusBadge");
  Types::AddComponent<BonusBadgePoolHolder>("BonusBadgePoolHolder");
  Types::AddComponent<StagePresentationPreview>("StagePresentationPreview");
}

}  // namespace CorvatApp::Harvest
