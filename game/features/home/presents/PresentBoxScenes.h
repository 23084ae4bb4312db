// The present box, the dialogs it pushes over itself and the history of presents taken out.
#pragma once

#include "game/ui/menu/BaseMenuScene.h"

namespace QVN {

namespace View {
// Named here only for the ScopedRef member, which keeps the button's full header out of this one.
class ButtonView;
}
namespace ViewModel {
class PresentBoxViewModel;
class PresentBoxReceiveResultDialogViewModel;
class PresentBoxReceivedHistoryViewModel;
} // namespace ViewModel

class PresentBoxScene : public MenuScreen<PresentBoxScene>, public SubSceneHelper<PresentBoxScene> {
public:
    static constexpr const char* SceneIdentifier = "PresentBoxScene";
    static constexpr auto Page = Model::InfoBarPageId::PresentBox;
    using Back = std::function<void(PresentBoxScene*)>;

    PresentBoxScene();
    ~PresentBoxScene() override;
    // Moves the back action on to the helper; unlike the mission screen's version, it adds no flag
    // in front.
    static engine::Scene* createScene(Back back) { return SubSceneHelper::createScene(std::move(back)); }

    using BaseMenuScene::init;
    // The back action is used for this screen's title and is also passed to the history screen.
    bool init(const Back& back);
    void onExit() override;
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }

private:
    void _sendReceivePresentBoxRequest(unsigned stockId);
    // Works on the page now shown, which the view model remembers from its last drawing.
    void _sendReceivePresentBoxAllRequest();
    // The common path behind both requests above. An empty list ends here without a request.
    void _receive(std::vector<unsigned> stockIds);
    // The first list holds the ids that were taken out and the second those that stayed in the
    // box; a non-empty second list decides the message.
    void _showReceiveMesssage(const std::vector<unsigned>& received, const std::vector<unsigned>& remaining);
    void _showHistory();

    std::shared_ptr<ViewModel::PresentBoxViewModel> _viewModel;
    Helper::ScopedRef<View::ButtonView> _historyButton;
    // Typed for this scene, so the history screen cannot take it directly; _showHistory wraps it
    // in a callback that passes this scene.
    Back _back;
};

class PresentBoxReceiveAllDialogScene : public BaseScene, public SubSceneHelper<PresentBoxReceiveAllDialogScene> {
public:
    static constexpr const char* SceneIdentifier = "PresentBoxReceiveAllDialogScene";
    using Action = std::function<void(PresentBoxReceiveAllDialogScene*)>;

    using BaseScene::init;
    using SubSceneHelper::create;
    // Neither action closes the dialog by itself, so whoever passes them must pop it in both.
    bool init(const Action& onOk, const Action& onCancel);
};

class PresentBoxReceiveResultDialogScene : public BaseScene, public SubSceneHelper<PresentBoxReceiveResultDialogScene> {
public:
    static constexpr const char* SceneIdentifier = "PresentBoxReceiveResultDialogScene";

    PresentBoxReceiveResultDialogScene();
    ~PresentBoxReceiveResultDialogScene() override;
    using BaseScene::init;
    using SubSceneHelper::create;
    // The id must still be found in the stocks table when the dialog is built; otherwise the
    // dialog is filled with default values.
    bool init(unsigned stockId, const std::function<void(PresentBoxReceiveResultDialogScene*)>& close);

private:
    std::shared_ptr<ViewModel::PresentBoxReceiveResultDialogViewModel> _viewModel;
};

class PresentBoxReceivedHistoryScene : public MenuScreen<PresentBoxReceivedHistoryScene>,
                                       public SubSceneHelper<PresentBoxReceivedHistoryScene> {
public:
    static constexpr const char* SceneIdentifier = "PresentBoxReceivedHistoryScene";
    // The same page id is passed to SetInfoBar in init, so a change here has to be made there too.
    static constexpr auto Page = Model::InfoBarPageId::PresentHistory;
    using Action = std::function<void(PresentBoxReceivedHistoryScene*)>;

    PresentBoxReceivedHistoryScene();
    ~PresentBoxReceivedHistoryScene() override;
    using BaseMenuScene::init;
    // The first action leaves through the title's back button and the second returns to the
    // present box. They share one type, so swapping them would still compile.
    bool init(const Action& back, const Action& onReturn);
    void onExit() override;
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }

private:
    std::shared_ptr<ViewModel::PresentBoxReceivedHistoryViewModel> _viewModel;
};

} // namespace QVN
