/*
 * Binds the buttons of the duel's entry screen and fills in the player's score and rank once the
 * standing has been read. Whether an event is held is asked twice: once during init, for the
 * buttons' colour, and again at each press, which decides between opening and the notice. Leaving
 * for another screen replaces this one, so the new screen is handed a way back that builds a fresh
 * top screen with the same outer back function. The guild ranking is the exception and opens as a
 * dialog over this screen.
 */
#include "game/features/pvp/PvPTopScene.h"

#include "game/base/sound/SoundController.h"
#include "game/features/pvp/PvPLogScene.h"
#include "game/features/pvp/PvPMatchingScene.h"
#include "game/features/pvp/PvPRankingScene.h"
#include "game/features/pvp/PvPShopScene.h"
#include "game/model/DeploymentSettings.h"
#include "game/model/contexts/PvPStateManager.h"
#include "game/records/PvPDtos.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/hunters/AvatarHolderViews.h"
#include "game/ui/web/CustomWebview.h"
#include "platform/engine/text/BitmapText.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::PvP {

std::string PvPHelper::rankToString(std::optional<int> rank, const std::string& fallback)
{
    return rank && *rank != 0 ? std::to_string(*rank) : fallback;
}

bool PvPGuildRankingView::init()
{
    if (!Node::init())
        return false;
    engine::Node* layout = createLayout();
    if (!layout)
        return false;
    layout->setAnchorPoint({0.5f, 0.5f});
    addChild(layout);
    engine::Node* panel = childOf(layout, "Panel");
    _webviewParent = childOf(panel, "NodeWebview");
    // _onClose is read at the press, so the callback may be set after init, as showPvPRankingView
    // does.
    if (auto* ok = childOf<View::ButtonView>(panel, "BtnOk"))
        ok->pressAction = weakly(this, [this](View::ButtonView*) { Maybe::call(_onClose); });
    _createWebview();
    return true;
}

void PvPGuildRankingView::_createWebview()
{
    // Without its slot the dialog still opens and closes, only with no page in it.
    if (!_webviewParent)
        return;
    const std::string url = "http://" + GetWebViewDomain() + "/events/ranking/pvp/guildranking/";
    if (auto* page = View::Common::CustomWebview::createCustomWebview(url)) {
        // The top left corner is the anchor, so the page reaches right and down from the slot.
        page->setAnchorPoint({0, 1});
        page->setContentSize({593, 954});
        _webviewParent->addChild(page);
    }
}

bool PvPTopScene::init(Director* director, IPvPSceneManager* manager, Back back)
{
    if (!PvPBaseSubScene::init(director, manager))
        return false;
    engine::Node* container = setLayout(createLayout(), Layout, "闘技場");
    if (!container)
        return false;
    // Copied before the move on the next line empties `back`; _goTo needs this copy to hand on to
    // the next screen.
    _back = back;
    setBackFunction(std::move(back));
    // Comes before the two calls below, which use the buttons and texts that it finds.
    _initUI(container);
    _updateButtonColor();
    _loadStanding();
    return true;
}

void PvPTopScene::onEnter()
{
    PvPBaseSubScene::onEnter();
    SoundController* sound = SoundController::getInstance();
    // Music that is already playing goes on instead of starting over when the player comes back
    // here.
    if (sound->GetPlayingBGM() != BGMList::Menu)
        sound->PlayBGM(BGMList::Menu, true);
    SetInfoBar(Model::InfoBarPageId::PvPTop);
}

void PvPTopScene::_initUI(engine::Node* container)
{
    // Returns the button, or null when the layout lacks it; the members keep that null and later
    // uses go through Maybe. With `always` the press opens its screen whether or not an event is
    // held.
    const auto bind = [this, container](const char* name, void (PvPTopScene::*open)(), bool always) {
        auto* button = childOf<View::ButtonView>(container, name);
        if (!button)
            return button;
        button->setSwallowsTouch(true);
        button->pressAction = weakly(this, [this, open, always](View::ButtonView*) {
            if (always || PvPStateManager::getInstance()->pvpIsEnable())
                (this->*open)();
            else
                showNotificationDialog(ClosedTitle, ClosedMessage, {});
        });
        return button;
    };
    _ranking = bind("button_ranking", &PvPTopScene::_goTo<PvPRankingScene>, false);
    _guildRanking = bind("button_guild_ranking", &PvPTopScene::showPvPRankingView, false);
    _shop = bind("button_shop", &PvPTopScene::_goTo<PvPShopScene>, true);
    _log = bind("button_log", &PvPTopScene::_goTo<PvPLogScene>, false);
    _matching = bind("button_matching", &PvPTopScene::_goTo<PvPMatchingScene>, false);

    _scoreText = childOf<engine::Text>(container, "rate/text");
    _rankText = childOf<engine::BitmapText>(container, "rank/text");
    // Blank until the read ends, so no text from the layout passes for a real score or rank.
    Maybe::setString(_scoreText, "");
    Maybe::setString(_rankText, "");
    if (auto* avatar = childOf<View::AvatarHolderView>(container, "avatar_container"))
        avatar->setPlayerAvatarParam();
}

void PvPTopScene::_updateButtonColor()
{
    const engine::Color color =
        PvPStateManager::getInstance()->pvpIsEnable() ? engine::Color::White : engine::Color{192, 192, 192};
    // The shop's button is left out because it opens at any time.
    for (View::ButtonView* button : {_ranking, _guildRanking, _log, _matching})
        Maybe::setColor(button, color);
}

// The definition can stay in this source file because _initUI, just above, is what instantiates
// it; a use from another source file would need it in the header.
template <class T>
void PvPTopScene::_goTo()
{
    if (!isActive())
        return;
    // Holds a copy of _back rather than `this`, since this screen has been replaced by the time
    // the player goes back.
    const auto back = [top = _back](T* screen) { screen->template createAndReplacePvPSubScene<PvPTopScene>(top); };
    replaceSubScene(
        CreateSubSceneHelperV2<T>::createSubScene(getPvPDirector(), getSceneManager(), std::function<void(T*)>(back)));
}

void PvPTopScene::showPvPRankingView()
{
    PvPGuildRankingView* view = PvPGuildRankingView::create();
    if (!view)
        return;
    // The function that closes the dialog exists only once the dialog is shown, so the view gets
    // its callback afterwards.
    const CloseFunction close = showDialog(view);
    view->setCloseCallback([close] { close({}); });
}

// Success and failure both end in _showStanding, failure with null, so the texts are filled in one
// place.
void PvPTopScene::_loadStanding()
{
    // "----" alone reads as a hunter without a standing, so the failure is said and may be retried.
    readOwnStanding([this](const Model::Dto::PvPHunterDto& standing) { _showStanding(&standing); },
                    [this] { _showStanding(nullptr); }, StandingMaxAge, "戦績の取得に失敗しました。");
}

void PvPTopScene::_showStanding(const Model::Dto::PvPHunterDto* standing)
{
    // A score of 0 is shown as "0", while a rank of 0 counts as no rank and shows NoValue.
    const std::optional<int> score = standing ? standing->pvp_score : std::nullopt;
    Maybe::setString(_scoreText, score ? std::to_string(*score) : NoValue);
    Maybe::setString(_rankText, PvPHelper::rankToString(standing ? standing->rank : std::nullopt, NoValue));
}

} // namespace QVN::PvP
