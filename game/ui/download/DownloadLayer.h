// What fills the screen during a long download: pages that introduce the guide and five monsters. The downloader draws
// the progress itself, above every scene.
#pragma once

#include "game/records/masters/ElementType.h"
#include "game/ui/binding/BaseLayer.h"
#include "game/ui/binding/LayoutView.h"

namespace engine {
class Widget;
}

namespace QVN {
namespace View {

class CustomPageView;

/// One character: its name, element, story and moving figure.
class DownloadMonsterDetailLayer : public LayoutView<DownloadMonsterDetailLayer, engine::Layer> {
public:
    static constexpr const char* Layout = "Common/DownloadMonsterDetailLayer.csb";

    struct Param {
        std::string animationPath; ///< Without ".json" or ".atlas".
        std::string name;
        std::string text;
        Model::Dto::ElementType::ElementType elementType = Model::Dto::ElementType::Fire;
    };

    static DownloadMonsterDetailLayer* create();
    void onEnter() override;
    void update(float seconds) override;

    void updateView(const Param& param);
    void playMotion() { _playing = true; }
    void pauseMotion() { _playing = false; }

private:
    engine::Ref<engine::Node> _animation;
    bool _playing = true;
};

} // namespace View

class DownloadLayer : public BaseLayer, public HoldsLayout<DownloadLayer> {
public:
    static constexpr const char* Layout = "Common/DownloadLayer.csb";
    static DownloadLayer* createDownloadLayer() { return engine::make<DownloadLayer>(); }
    bool init() override;
    void onEnter() override;
    void update(float seconds) override;

    /// Only a layout with the texts "TitleText" and "GuideText" shows these.
    void setTitle(const std::string& title) { _setString("TitleText", title); }
    void setText(const std::string& text) { _setString("GuideText", text); }

private:
    void _setString(const char* name, const std::string& text);
    void _bindArrow(const char* name, void (View::CustomPageView::*turn)());
    void _addPage(const View::DownloadMonsterDetailLayer::Param& param);
    void _fillNextPage();
    void _select(int index);

    engine::Node* _layout = nullptr;
    View::CustomPageView* _pageView = nullptr;
    std::vector<engine::Widget*> _pageButtons;
    std::vector<View::DownloadMonsterDetailLayer*> _details;
    std::vector<View::DownloadMonsterDetailLayer::Param> _params; ///< Shown from the first page on, one a frame.
    size_t _filledPages = 0;
};

} // namespace QVN
