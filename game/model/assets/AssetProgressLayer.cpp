/*
 * Creates the progress display on the first request to show it and hangs it on the director's
 * notification node. Until `load` succeeds the widget pointers stay null, and progress reports
 * pass without effect.
 */
#include "game/model/assets/AssetProgressLayer.h"

#include "game/base/Maybe.h"
#include "game/base/NodeHelper.h"
#include "platform/engine/layout/Timeline.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/widgets/Bars.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::Model::Assets {
namespace {

constexpr const char* LayoutFile = "Common/AssetShortLoadingLayer.csb";

} // namespace

AssetProgressLayer::AssetProgressLayer()
{
    // Made first, so that the director outlives the layer at exit.
    engine::director();
}

AssetProgressLayer::~AssetProgressLayer()
{
    // The parent holds the layer too, so dropping `_layer` alone would leave it on the screen.
    if (_layer)
        _layer->removeFromParent();
}

bool AssetProgressLayer::load()
{
    // Without a notification node nothing is kept, so the next `setVisible(true)` tries again.
    engine::Node* overlay = engine::director().getNotificationNode();
    if (!overlay)
        return false;
    _layer = engine::loadLayout(LayoutFile);
    if (!_layer)
        return false;
    _bar = QVN::Helper::NodeHelper::getChildByName<engine::LoadingBar>(_layer, "Progress/LoadingBar");
    _text = QVN::Helper::NodeHelper::getChildByName<engine::Text>(_layer, "Progress/ProgressText");
    _progress = QVN::Helper::NodeHelper::getChildByName<engine::Node>(_layer, "Progress");
    if (engine::Timeline* timeline = engine::Timeline::create(LayoutFile)) {
        _layer->runAction(timeline);
        timeline->gotoFrameAndPlay(0, true);
    }
    overlay->addChild(_layer);
    return true;
}

void AssetProgressLayer::setVisible(bool visible)
{
    // Hiding a layer that was never loaded does not load it.
    if (_layer || (visible && load()))
        _layer->setVisible(visible);
}

void AssetProgressLayer::setProgress(unsigned done, unsigned total)
{
    // Whole-number division rounds down: 1 of 3 gives 33. The test keeps a total of 0 from
    // dividing by zero.
    if (_bar)
        _bar->setPercent(total ? done * 100 / total : 0);
    Maybe::setString(_text, total ? std::to_string(done) + "/" + std::to_string(total) : "");
    // `_progress` is set only together with `_layer`, so the layer needs no test of its own.
    // `_covered` is asked anew at each report, and only while the layer shows.
    if (_progress && _layer->isVisible())
        _progress->setVisible(!_covered || !_covered());
}

} // namespace QVN::Model::Assets
