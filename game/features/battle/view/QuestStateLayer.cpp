/*
 * Shows the banners that announce the stages of a quest and reports back when they end. The public
 * show methods pick a layout and pass through `_play`, which stores the callback under the state,
 * starts the timeline and adds the banner. Frame events of that timeline arrive in
 * `_onFrameEvent`, where "complete" removes the banner and calls the stored callback, and other
 * names can reach handlers in `_events`. A debug panel can also switch the logic's state directly.
 */
#include "game/features/battle/view/QuestStateLayer.h"

#include "game/base/Maybe.h"
#include "game/features/battle/logic/GameLogic.h"
#include "game/ui/binding/ViewHelpers.h"
#include "platform/engine/layout/LayoutLoader.h"
#include "platform/engine/layout/Timeline.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/widgets/ImageView.h"
#include "platform/engine/widgets/Text.h"

using namespace engine;

namespace QVN {
namespace {

using enum GameLogicState;

// Also decides what `show` accepts: a state missing here, such as QuestBattle, has no banner of
// its own.
const std::map<GameLogicState, std::string> StateLayouts{
    {QuestStart, "QuestBattle/State/QuestStart"},
    {QuestBattleWin, "QuestBattle/State/QuestBattleWin"},
    {QuestBattleLose, "QuestBattle/State/QuestBattleLose"},
    {QuestBattleNext, "QuestBattle/State/QuestBattleNext"},
    {QuestGameOver, "QuestBattle/State/QuestGameOver"},
    {QuestClear, "QuestBattle/State/QuestClear"},
    {QuestEnd, "QuestBattle/State/QuestEnd"},
};
constexpr const char* WarningLayout = "QuestBattle/State/QuestBattleWarning";
constexpr const char* EnemyIndexLayout = "QuestBattle/State/QuestBattleEnemyIndex";
constexpr const char* ReadyStartLayout = "QuestBattle/State/QuestBattleReadyStart";

// The keys must match the names of the buttons in the debug layout.
const std::map<std::string, GameLogicState> DebugButtons{
    {"questStart", QuestStart},
    {"questBattleInit", QuestBattleInit},
    {"questBattleReady", QuestBattleReady},
    {"questBattleStart", QuestBattleStart},
    {"questBattle", QuestBattle},
    {"questBattleEnd", QuestBattleEnd},
    {"questBattleWin", QuestBattleWin},
    {"questBattleLose", QuestBattleLose},
    {"questBattleNext", QuestBattleNext},
    {"questGameOver", QuestGameOver},
    {"questClear", QuestClear},
    {"questEnd", QuestEnd},
};

} // namespace

bool QuestStateLayer::init()
{
    if (!Layer::init())
        return false;
    // Banners get their own parent so that `show` can clear them all without removing the debug
    // panel, which is added to the layer itself.
    _container = Node::create();
    addChild(_container);
    return true;
}

void QuestStateLayer::show(GameLogicState state, const Callback& done)
{
    // Leaves early, so the banner on screen stays and `done` is not stored.
    if (!StateLayouts.contains(state))
        return;
    // Only this method clears earlier banners; the others add theirs on top of what is there.
    _container->removeAllChildren();
    _play(state, StateLayouts.at(state), done);
}

void QuestStateLayer::showQuestStart(const std::string& title, const Callback& done)
{
    Node* banner = _play(QuestStart, StateLayouts.at(QuestStart), done);
    if (auto* text = childOf<Text>(banner, "container/titleText"))
        text->setString(title);
    if (Node* background = childOf(banner, "container/background")) {
        // It lies on its side.
        const Size window = director().getWinSize(), size = background->getContentSize();
        // Because of the turn, the image's width has to span the window's height. For a 720 x 1280
        // window and a 640 x 360 image the scales are 1280 / 640 = 2 and 720 / 360 + 0.5 = 2.5;
        // the extra half makes it reach past the sides.
        background->setScale(window.height / size.width, window.width / size.height + 0.5f);
    }
}

void QuestStateLayer::showWarning(GameLogicState state, int monsterId, const Callback& done)
{
    Node* banner = _play(state, WarningLayout, done);
    const std::string id = std::to_string(monsterId);
    // The id appears twice in the path: 12 loads monsters/m_12/banner_12.png.
    if (auto* name = childOf<ImageView>(banner, "container/contentContainer/nameContainer/Sprite_Name"))
        name->loadTexture("monsters/m_" + id + "/banner_" + id + ".png");
}

void QuestStateLayer::showReadyStart(GameLogicState state, const Callback& done)
{
    _play(state, ReadyStartLayout, done);
}

void QuestStateLayer::showEnemyIndex(GameLogicState state, int current, int total, int, const Callback& done)
{
    if (auto* text = childOf<Text>(_play(state, EnemyIndexLayout, done), "container/indexText"))
        text->setString(std::to_string(current) + " / " + std::to_string(total));
}

void QuestStateLayer::showBattleInit(int current, int total, int monsterId, const Callback& done)
{
    // The last enemy gets the warning and the earlier ones a count such as "2 / 3". `done`
    // receives QuestBattleInit in the first case and QuestBattleReady in the second.
    if (current == total)
        _play(QuestBattleInit, WarningLayout, done);
    else
        showEnemyIndex(QuestBattleReady, current, total, monsterId, done);
}

Node* QuestStateLayer::_play(GameLogicState state, const std::string& layout, const Callback& done)
{
    // One slot per state: showing the same state again replaces the callback of a banner that is
    // still running.
    _completions[state] = done;
    Node* banner = createLayout(layout);
    Timeline* timeline = banner ? playTimeline(banner, layout) : nullptr;
    if (!timeline)
        return nullptr;
    // State and banner pointer are captured by value, since the events arrive long after this call
    // has returned.
    timeline->setFrameEventCallback([=, this](const std::string& name) { _onFrameEvent(state, banner, name); });
    banner->setPosition(director().getWinSize().center());
    // Takes over the layer's mask so that the same cameras draw the banner.
    banner->setCameraMask(getCameraMask());
    _container->addChild(banner);
    return banner;
}

void QuestStateLayer::_onFrameEvent(GameLogicState state, Node* banner, const std::string& name)
{
    // Copies, because a callback may register its own successor.
    if (name == "complete") {
        // The banner goes before the callback runs, so a callback that shows the next banner does
        // not find this one still there.
        banner->removeFromParent();
        Maybe::call(Callback(_completions[state]), state);
    }
    // Also reached for "complete", so a handler registered under that name runs after the
    // completion callback.
    if (const auto found = _events.find(name); found != _events.end())
        Maybe::call(Callback(found->second), state);
}

void QuestStateLayer::showDebugLayer(GameLogic* logic)
{
    Node* panel = createLayout("Debug/QuestStateLayer");
    if (!panel)
        return;
    addChild(panel);
    Node* buttons = childOf(panel, "stateButtonContainer");
    if (!buttons)
        return;
    // Buttons that the layout lacks are skipped. The handlers keep the plain `logic` pointer, so
    // it must outlive the panel.
    for (const auto& [name, state] : DebugButtons)
        if (auto* button = buttons->getChildByName<Widget>(name))
            button->setClickListener([logic, state = state](Widget*) { logic->debugChangeState(state); });
}

} // namespace QVN
