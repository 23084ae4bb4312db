/*
 * Loads the layout that belongs to an id and fades it in and out through the sub-scene's animation
 * hooks. The fades share FadeTag, so starting or force-ending one stops whichever is running. Each
 * force-end method sets the opacity its animation would have ended on.
 */
#include "game/features/pvp/PvPBackGround.h"

#include "platform/engine/actions/Actions.h"

namespace QVN::PvP {

namespace {
constexpr float FadeSeconds = 0.15f;
}

std::string PvPBackGround::layoutFor(PvPBackGroundId id)
{
    switch (id) {
    case PvPBackGroundId::Menu: return "Common/BG/BGPvP1.csb";
    case PvPBackGroundId::Result: return "Common/BG/BGPvP2.csb";
    }
    return {};
}

bool PvPBackGround::init(Director* director, PvPBackGroundId id)
{
    if (!SubSceneV2::init(director))
        return false;
    _id = id;
    // The fades change this node's opacity, and the backdrop is a child, so it has to follow.
    setCascadeOpacityEnabled(true);
    const std::string layout = layoutFor(id);
    if (engine::Node* backdrop = layout.empty() ? nullptr : createLayout(layout))
        addChild(backdrop);
    return true;
}

void PvPBackGround::playInAnimationImpl(Completion completion)
{
    stopActionsByTag(FadeTag);
    setOpacity(0);
    runAction(engine::act::tagged(
        FadeTag, engine::act::sequence({engine::act::fadeIn(FadeSeconds), engine::act::call(completion)})));
}

void PvPBackGround::playOutAnimationImpl(Completion completion)
{
    stopActionsByTag(FadeTag);
    setOpacity(255);
    // Leaving is a hold and a cut: the backdrop stays opaque for as long as a fade-in takes, then
    // drops to 0 in one step.
    runAction(
        engine::act::tagged(FadeTag, engine::act::sequence({engine::act::delay(FadeSeconds), engine::act::fadeTo(0, 0),
                                                            engine::act::call(completion)})));
}

void PvPBackGround::forceEndInAnimationImpl()
{
    // The completion is the last step of the tagged sequence, so stopping the sequence drops it
    // too.
    stopActionsByTag(FadeTag);
    setOpacity(255);
}

void PvPBackGround::forceEndOutAnimationImpl()
{
    stopActionsByTag(FadeTag);
    setOpacity(0);
}

} // namespace QVN::PvP
