#pragma once

#include "game/ui/binding/LayoutView.h"
#include "game/ui/scenes/BaseScene.h"

namespace engine {
class Label;
class ListView;
} // namespace engine

namespace QVN {

/// Developer switches: the asset downloader, the server's clock and the statistics display.
class DebugScene : public BaseScene, public HoldsLayout<DebugScene> {
public:
    static constexpr const char* Layout = "Debug/DebugLayer.csb";
    static engine::Scene* createScene(Callback backAction);
    bool init() override;

    void setBackAction(Callback backAction) { _backAction = std::move(backAction); }

private:
    enum class Entry { Assets, SetTime, ResetTime, Statistics };

    void _onSelect(Entry entry);
    void _toggleAssets();
    void _askForTime();

    Callback _backAction;
    engine::Label* _assetLabel = nullptr;
    bool _assetOption = true;
};

} // namespace QVN
