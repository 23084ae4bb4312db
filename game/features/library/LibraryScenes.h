// What the encyclopedia's screens share: the menu frame with its header, footer and info-bar page, and the list
// screen of either encyclopedia, over which the detail of an entry is pushed so that the list keeps its grid and
// scroll.
#pragma once

#include "game/base/InfoBarPageId.h"
#include "game/ui/menu/BaseMenuScene.h"
#include "platform/engine/scene/Director.h"

#include <memory>

namespace QVN {

template <class Self, Model::InfoBarPageId InfoBarPage>
class LibraryScene : public MenuScreen<Self>, public SubSceneHelper<Self> {
public:
    static constexpr auto Page = InfoBarPage;
    using Back = std::function<void(Self*)>;
    using BaseMenuScene::init;
};

/// `Self::Title` is its title; `Background` is shown behind the layer, which joins the screen once the records have
/// answered, and a tap on a known entry pushes `Detail`. `Self::request(viewModel, done)` asks for the records. Made
/// where the view model is whole: `SubSceneHelper<Self>::createScene(true, back)`.
template <class Self, Model::InfoBarPageId Page, class ViewModel, class Layer, class Background, class Detail>
class LibraryListScene : public LibraryScene<Self, Page> {
public:
    using typename LibraryScene<Self, Page>::Back;

    LibraryListScene() : _viewModel(std::make_shared<ViewModel>()) {}

    using LibraryScene<Self, Page>::init;
    bool init(bool, const Back& back)
    {
        if (!BaseMenuScene::init(nullptr))
            return false;
        static const std::string title = Self::Title;
        this->setTitle(title, BaseMenuScene::callbackWrapper(back));
        this->addBGLayer(Background::create());

        Layer* layer = Layer::create();
        if (!layer)
            return false;
        _viewModel->setTargetView(layer);
        _viewModel->openDetailCallback = [](unsigned id) {
            engine::director().pushScene(Detail::createScene(id, [](Detail*) { engine::director().popScene(); }));
        };
        // The grids stay empty when the records fail: the request's own notices are all that is shown.
        Self::request(*_viewModel, weakly(this, [this, layer = engine::Ref(layer)](bool, const auto&) {
            this->addContentLayer(layer.get());
        }));
        return true;
    }

    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }

private:
    std::shared_ptr<ViewModel> _viewModel;
};

} // namespace QVN
