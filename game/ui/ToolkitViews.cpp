/*
 * Makes the shared views and two layout readers known by type, in one function that the program
 * calls for its effect alone. Most entries go through the registerView template, while two readers
 * are entered in the engine's object factory directly, under a name given as text. The entries are
 * grouped by the folder under game/ui that they belong to, in the same order as the includes. No
 * entry uses the result of another.
 */
#include "game/ui/ToolkitViews.h"

#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/banners/BannerView.h"
#include "game/ui/binding/ViewReader.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/buttons/NavigatorViews.h"
#include "game/ui/buttons/StringTabView.h"
#include "game/ui/buttons/ToggleButtonView.h"
#include "game/ui/containers/ClippingView.h"
#include "game/ui/containers/LayoutLayer.h"
#include "game/ui/dialogs/ConfirmDialogs.h"
#include "game/ui/dialogs/DialogFrames.h"
#include "game/ui/dialogs/InputNumberView.h"
#include "game/ui/dialogs/ReviewRequestLayer.h"
#include "game/ui/dialogs/SimpleInputDialog.h"
#include "game/ui/dialogs/SortFilterDialogs.h"
#include "game/ui/download/DownloadLayer.h"
#include "game/ui/hunters/AvatarHolderViews.h"
#include "game/ui/hunters/BaseHunterView.h"
#include "game/ui/icons/BadgeView.h"
#include "game/ui/icons/FixedText.h"
#include "game/ui/icons/TypeIcons.h"
#include "game/ui/items/AutomaticEnhancementItemView.h"
#include "game/ui/items/BaseEquipListGridView.h"
#include "game/ui/items/ReceivedItemViews.h"
#include "game/ui/lists/UIListView.h"
#include "game/ui/loading/LoadingLayers.h"
#include "game/ui/menu/OverlayView.h"
#include "game/ui/ranking/RankingLayer.h"
#include "game/ui/ranking/RankingListView.h"
#include "game/ui/ranking/RankingRewardListView.h"
#include "game/ui/status/EquipDetailView.h"
#include "game/ui/status/EquipStatusView.h"
#include "game/ui/status/HunterParamGraphView.h"
#include "game/ui/status/HunterStatusPageView.h"
#include "game/ui/status/MaterialDetailView.h"
#include "game/ui/thumbnails/HunterThumbnailView.h"
#include "game/ui/thumbnails/ThumbnailViews.h"
#include "game/ui/touch/TouchPad.h"
#include "game/ui/widgets/ChangeSceneView.h"
#include "game/ui/widgets/HorizontalLoopView.h"
#include "game/ui/widgets/QuestColorMappingView.h"
#include "game/ui/widgets/UIProgressBar.h"

namespace QVN {

// Each entry names one concrete type, so a new view needs its own line here as well as a header
// that declares it. Registering a base class says nothing about the classes derived from it.
void registerToolkitViews()
{
    using namespace View;

    // backgrounds/
    registerView<BGBlackOut>();
    registerView<BGCommon1>();
    registerView<BGCommon2>();
    registerView<BGEquip>();
    registerView<BGGacha>();
    registerView<BGGuild>();
    registerView<BGShop>();
    // The using directive above opens View but not the namespaces nested in other scopes, so names
    // in Common keep their prefix.
    registerView<Common::BgCommonBasicLayer>();

    // banners/
    registerView<BannerView>();

    // binding/
    engine::ObjectFactory::instance().registerType("BaseMenuLayerReader",
                                                   Helper::WidgetReader::BaseMenuLayerReader::getInstance);

    // buttons/
    registerView<ButtonView>();
    registerView<NavigatorButtonView>();
    registerView<NavigatorView>();
    registerView<StringTabView>();
    registerView<ToggleButtonView>();

    // containers/
    registerView<ClippingView>();
    registerView<LayoutLayer>();

    // dialogs/
    registerView<DialogLayer>();
    registerView<ExtendDialogView>();
    registerView<RetryDialogView>();
    // Names its reader as a second template argument, where the other entries leave that to the
    // template's default.
    registerView<Common::SimpleInputDialog, Helper::WidgetReader::SimpleInputDialogReader>();
    registerView<FilterDialogLayer>();
    registerView<InputNumberView>();
    registerView<ReviewRequestLayer>();
    registerView<SortDialogLayer>();

    // download/
    registerView<DownloadMonsterDetailLayer>();

    // hunters/
    registerView<AvatarHolderView>();
    registerView<AvatarThumbnailHolderView>();
    // Entered beside the two avatar holders as a type of its own; the template is instantiated for
    // each of the three separately.
    registerView<BaseHunterView>();

    // icons/
    registerView<BadgeView>();
    registerView<BattleStyleStringView>();
    registerView<BringInItemView>();
    registerView<ElementUiIconView>();
    registerView<EquipTypeStringView>();
    registerView<FixedText>();
    registerView<RegionIconView>();
    registerView<WeaponTypeIconView>();

    // items/
    registerView<AutomaticEnhancementItemView>();
    registerView<BaseEquipListGridView>();
    registerView<EquipStrengthenExpBar>();
    registerView<GetResultDropItemGridView>();

    // lists/
    registerView<UIGridLayoutView>();
    registerView<UIListView>();

    // loading/
    registerView<Common::LoadingBarView>();

    // menu/
    registerView<Common::FooterView>();
    // OverlayView.h is the only header of the menu folder included above, so the declarations of
    // these bars come in through it or another header of the list. Removing an include that seems
    // unused can therefore break an entry in a different group.
    registerView<Common::HeaderView>();
    registerView<Common::OverlayView>();
    registerView<Common::SecondHeaderView>();
    // Registers a reader without a registerView entry for a view. `getInstance` is passed as a
    // function and not called in this line, and the text must match the name that the factory is
    // asked for.
    engine::ObjectFactory::instance().registerType("InfoBarReader", Helper::WidgetReader::InfoBarReader::getInstance);

    // ranking/
    registerView<RankingLayer>();
    registerView<RankingListView>();
    // A separate type from RankingListView, so it needs its own entry although the include list
    // has no header of its name.
    registerView<PvPRankingListView>();
    registerView<RankingRewardListView>();

    // status/
    registerView<DeckContentView>();
    registerView<EquipDetailView>();
    registerView<EquipSummaryView>();
    registerView<EquipIconView>();
    registerView<EquipStatusView>();
    registerView<HunterParamGraphView>();
    registerView<HunterStatusPageView>();
    registerView<HunterStatusView>();
    // The Equip and Mini forms are distinct types from HunterStatusView, and each is registered by
    // itself.
    registerView<HunterStatusViewEquip>();
    registerView<HunterStatusViewMini>();
    registerView<MaterialDetailView>();
    registerView<RarityStarView>();
    registerView<SkillDetailDialog>();
    registerView<SkillDetailItemView>();
    registerView<SkillDetailView>();
    registerView<VisualLabel>();

    // thumbnails/
    registerView<Common::DropItemThumbnailView>();
    registerView<Common::EquipThumbnailView>();
    registerView<Common::MaterialThumbnailView>();
    registerView<Common::MonsterThumbnailView>();
    registerView<Common::HunterThumbnailView>();

    // touch/
    registerView<TouchPad>();

    // widgets/
    registerView<ChangeSceneView>();
    registerView<Common::HorizontalLoopView>();
    registerView<QuestColorMappingView>();
    registerView<UIProgressBar>();
}

} // namespace QVN
