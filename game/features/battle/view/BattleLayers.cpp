/*
 * Keeps the drawing order of the hunters and the monster, and flashes a colour over the
 * battlefield. Hunter views arrive by event and gather in a map by index, while the monster's view
 * is set from outside. A change of visibility or order reaches just the views known at the time of
 * the call.
 */
#include "game/features/battle/view/BattleLayers.h"

#include "game/features/battle/logic/stage/HunterFigure.h"
#include "game/features/battle/logic/stage/MonsterFigure.h"
#include "platform/engine/actions/Actions.h"

#include <algorithm>

using namespace engine;

namespace QVN {

bool EntityLayer::init()
{
    if (!Layer::init())
        return false;
    _vezuBurstNode = Node::create();
    _vezuBurstNode->setPosition3D({0, 600, 0});
    addChild(_vezuBurstNode);
    return true;
}

HunterFigure* EntityLayer::getAvatarView(int index) const
{
    const auto found = _avatarViews.find(index);
    return found == _avatarViews.end() ? nullptr : found->second;
}

void EntityLayer::setAvatarsVisible(bool visible)
{
    for (const auto& [index, view] : _avatarViews)
        view->node()->setVisible(visible);
}

// The burst node's fixed 1 lies between the 0 and 2 that the callers pass, so it stays in the
// middle whichever side is in front.
void EntityLayer::_setZOrders(int hunters, int monster)
{
    for (const auto& [index, view] : _avatarViews)
        view->node()->setLocalZOrder(hunters);
    _vezuBurstNode->setLocalZOrder(1);
    if (_enemyView)
        _enemyView->node()->setLocalZOrder(monster);
}

bool EntityLayer::HandleEvent(const std::shared_ptr<const System::Event>& event)
{
    if (const auto* created = BattleEvent::HunterViewCreated.match(event))
        _avatarViews[created->index] = created->view;
    return true;
}

bool EffectLayer::init()
{
    if (!ColorLayer::init())
        return false;
    setColor(Color::Black);
    setOpacity(0);
    return true;
}

void EffectLayer::changeLayerColorTemporarily(Color color, float duration, float opacityPercent)
{
    constexpr float HoldSeconds = 0.02f;
    // The fraction is cut off, so 50 percent gives 127. The clamp keeps the value within a byte
    // before the cast.
    const auto opacity = static_cast<uint8_t>(std::clamp(opacityPercent / 100 * 255, 0.0f, 255.0f));
    // Runs for twice `duration` plus the hold: 0.5 takes 1.02 seconds.
    runAction(act::sequence({act::spawn({act::tintTo(duration, color), act::fadeTo(duration, opacity)}),
                             act::delay(HoldSeconds),
                             act::spawn({act::tintTo(duration, Color::Black), act::fadeTo(duration, 0)})}));
}

} // namespace QVN
