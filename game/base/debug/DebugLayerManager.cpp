#include "game/base/debug/DebugLayerManager.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/text/Label.h"

namespace {

constexpr const char* FontFile = "font1.otf";
constexpr float FontSize = 30;
constexpr float LeftMargin = 0.03f; // of the window's width
constexpr int BandZOrder = 7;
constexpr int LabelZOrder = 8;

} // namespace

void DebugLayerManager::init()
{
    if (_layer)
        return;
    _layer = engine::Layer::create();
    _layer->setVisible(false);
}

engine::Layer* DebugLayerManager::getLayer()
{
    init();
    return _layer;
}

int DebugLayerManager::registerKey(engine::Rgba color, const std::string& text)
{
    auto* label = engine::Label::create(text, FontFile, FontSize);
    _lines.emplace_back(label);

    const engine::Size window = engine::director().getWinSize();
    const float height = label->getContentSize().height;
    const float y = window.height - _lines.size() * height;
    label->setAnchorPoint({0, 0});
    label->setPosition(window.width * LeftMargin, y);
    getLayer()->addChild(label, LabelZOrder);

    auto* band = engine::ColorLayer::create(color, {window.width, height});
    band->setPosition(0, y);
    getLayer()->addChild(band, BandZOrder);
    return static_cast<int>(_lines.size()) - 1;
}

void DebugLayerManager::updateLog(int index, const std::string& text)
{
    if (index >= 0 && index < static_cast<int>(_lines.size()))
        _lines[index]->setString(engine::format("%2d: ", index) + text);
}

void DebugLayerManager::replaceScene()
{
    getLayer()->setVisible(false);
    getLayer()->removeFromParent();
}

void DebugLayerManager::cleanReplaceScene()
{
    getLayer()->removeAllChildren();
    _lines.clear();
    replaceScene();
}
