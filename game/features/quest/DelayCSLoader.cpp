/*
 * Pairs a hidden layout with its timeline and lets the owner's one-shot schedule, keyed by the
 * path, show and start both together.
 */
#include "game/features/quest/DelayCSLoader.h"

#include "game/base/NodeHelper.h"
#include "platform/engine/layout/Timeline.h"

namespace QVN::Util {

std::pair<engine::Node*, engine::Timeline*> DelayCSLoader::createNodeAndAction(engine::Node* owner,
                                                                               const std::string& path)
{
    constexpr float DelaySeconds = 0.4f;

    const engine::Ref<engine::Node> node = createLayout(path);
    if (!node)
        return {};
    const engine::Ref<engine::Timeline> timeline = engine::Timeline::create(path);
    node->setVisible(false);
    node->runAction(timeline);
    // The captured references keep node and timeline alive until this fires, even if the caller
    // hasn't added the node.
    owner->scheduleOnce(path, DelaySeconds, [node, timeline] {
        node->setVisible(true);
        timeline->gotoFrameAndPlay(0);
    });
    return {node, timeline};
}

} // namespace QVN::Util
