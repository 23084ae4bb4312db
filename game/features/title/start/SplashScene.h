// The first screen of every run, and the point from which the game restarts. It gets the device ready for the title
// while its logo plays.
#pragma once

#include "game/base/SharedHelpers.h"
#include "game/ui/binding/LayoutView.h"
#include "game/ui/scenes/BaseScene.h"
#include "game/ui/viewmodel/BaseViewModel.h"

namespace QVN {

namespace ViewModel {

class SplashViewModel : public BaseViewModel, public Helper::enable_smartptr_from_this<SplashViewModel> {
public:
    /// The answer goes to the global context, and nobody waits for it.
    void providerDataRequest();
    /// `done` hears true whatever the answer is: the game goes on in review mode without one.
    void reviewCheckRequest(std::function<void(bool, const Model::Dto::ErrorCodeDto&)> done);
};

} // namespace ViewModel

class SplashScene : public BaseScene, public HoldsLayout<SplashScene> {
public:
    static constexpr const char* Layout = "Top/SplashScene.csb";

    static engine::Scene* createScene() { return sceneHolding(engine::make<SplashScene>()); }

    bool init() override;
    void onEnter() override;

private:
    void loadTables();
    void checkClientHash();
    void gotoTopScene();

    std::shared_ptr<ViewModel::SplashViewModel> _viewModel = std::make_shared<ViewModel::SplashViewModel>();
    bool _tablesLoaded = false;
    bool _animationDone = false;
    bool _reviewAnswered = false;
    bool _clientHashReady = false;
    size_t _statesWarmed = 0;
    bool _warmedUp = false;
    bool _titleDecoded = false;
};

} // namespace QVN
