/*
 * Holds three small screens that show one thing each and hand control back through a callback or
 * the title's back action.
 */
#pragma once

#include "game/features/home/LoginBonusViewModels.h"
#include "game/ui/menu/BaseMenuScene.h"

namespace QVN {

/// Tells what the hunter earned as others' helper. Its owner removes it.
class HelperBonusLayer : public BaseLayer, public HoldsLayout<HelperBonusLayer> {
public:
    static constexpr const char* Layout = "Mypage/HelperBonus/HelperBonusLayer.csb";
    static HelperBonusLayer* create(const Model::Dto::HelperBonusDto& bonus)
    {
        return engine::makeWithInit<HelperBonusLayer>(bonus);
    }
    using BaseLayer::init;
    // Returns false when the layout has no OK button, for without it the close callback could
    // never run.
    virtual bool init(const Model::Dto::HelperBonusDto& bonus);

    void setCloseCallback(std::function<void()> callback) { _onClose = std::move(callback); }
    void createRankingListView() {}

private:
    // Runs on each press of OK, not just the first, so it must bear being called again while the
    // layer is still up.
    std::function<void()> _onClose;
};

/// The weekly bonus as a screen of its own.
class LoginBonusScene : public BaseScene, public SubSceneHelper<LoginBonusScene> {
public:
    static constexpr const char* SceneIdentifier = "LoginBonusScene";

    using BaseScene::init;
    using SubSceneHelper::create;
    // onOk gets this scene when OK is pressed. Returns false if the bonus view can't be created.
    bool init(std::function<void(LoginBonusScene*)> onOk);

private:
    // Held by value, so it lasts as long as the scene whose view it is bound to.
    ViewModel::LoginBonusViewModel _viewModel;
};

/// The serial-code page inside the menu frame.
class SerialInputScene : public MenuScreen<SerialInputScene>, public HoldsLayout<SerialInputScene> {
public:
    static constexpr const char* SceneIdentifier = "SerialInputScene";
    static constexpr auto Page = Model::InfoBarPageId::Default;
    static constexpr const char* Layout = "Menu/InformationContentLayer.csb";
    using HoldsLayout<SerialInputScene>::createLayout;

    static engine::Scene* createScene() { return sceneHolding(engine::make<SerialInputScene>()); }
    bool init() override;
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }

private:
    void createWebview(const std::string& url);

    // Found by init, which fails without it; createWebview reads its size and must run after that.
    engine::Node* _basePanel = nullptr;
};

} // namespace QVN
