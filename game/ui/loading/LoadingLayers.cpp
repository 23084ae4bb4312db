/*
 * Fills in the loading indicators: full layers that block touches under a looping timeline, nodes
 * that swap such a layer in and out, and a progress bar.
 */
#include "game/ui/loading/LoadingLayers.h"

#include "game/ui/binding/ViewHelpers.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View::Common {

bool LoadingLayerBase::initWithLayout(const std::string& layout)
{
    if (!BaseLayer::init())
        return false;
    _blocker = blockTouchesBehind(this);
    engine::Node* root = createLayout(layout);
    addChild(root);
    playTimeline(childOf(root, "LoadingNode"), layout, true);
    return true;
}

void ShortLoadingView::startShortLoading()
{
    // Removes a layer still held, so that repeated starts do not stack.
    stopShortLoading();
    addChild(_layer = ShortLoadingLayer::createShortLoadingLayer());
}

void ProcessLoadingView::startProcessLoading()
{
    stopProcessLoading();
    addChild(_layer = ProcessLoadingLayer::createProcessLoadingLayer());
}

void LoadingBarView::bind()
{
    _bar = child("frame_base/bar");
    _text = child<engine::Text>("text");
}

void LoadingBarView::setProgress(float fraction)
{
    lazyInit();
    if (_bar)
        _bar->setScale(fraction, 1);
    // Adding 0.5 before the cast rounds to the nearest percent: 0.126 gives 13%.
    Maybe::setString(_text, std::to_string(static_cast<int>(fraction * 100 + 0.5f)) + "%");
}

} // namespace QVN::View::Common
