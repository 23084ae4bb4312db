// The mission screen and the two dialogs that it pushes over itself.
#pragma once

#include "game/ui/menu/BaseMenuScene.h"

#include <optional>

namespace QVN {

namespace ViewModel {
// These view models are only declared here, so code that creates one or calls into it needs the
// header with the full definition.
class MissionListViewModel;
class MissionAcceptedDialogViewModel;
class MissionReceivedDialogViewModel;
} // namespace ViewModel

class MissionListScene : public MenuScreen<MissionListScene>, public SubSceneHelper<MissionListScene> {
public:
    static constexpr const char* SceneIdentifier = "MissionListScene";
    static constexpr auto Page = Model::InfoBarPageId::Default;
    using Back = std::function<void(MissionListScene*)>;

    MissionListScene();
    ~MissionListScene() override;
    // Fixes the leading flag to true, so callers supply only the back action, which is moved on
    // rather than copied again.
    static engine::Scene* createScene(Back back) { return SubSceneHelper::createScene(true, std::move(back)); }

    using BaseMenuScene::init;
    // The flag comes first and has no name here; createScene passes true in that place. Declaring
    // this init would hide the base class's overloads, hence the using-declaration above it.
    bool init(bool, const Back& back);
    void onEnter() override;
    void onExit() override;
    // Answers true for whatever event arrives, without looking at it.
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }

private:
    // The daily flag travels with the id through all three of these calls, so a mission is named
    // by the pair and not by the number alone.
    void _onTapMission(bool daily, unsigned missionId, std::optional<unsigned> hunterMissionId);
    void _receive(bool daily, unsigned missionId);
    void _showReceived(bool daily, unsigned missionId);
    void _showTipsIfNeeded();

    std::shared_ptr<ViewModel::MissionListViewModel> _viewModel;
    bool _tapsEnabled = true;
};

class MissionAcceptedDialogScene : public BaseScene, public SubSceneHelper<MissionAcceptedDialogScene> {
public:
    static constexpr const char* SceneIdentifier = "MissionAcceptedDialogScene";

    MissionAcceptedDialogScene();
    ~MissionAcceptedDialogScene() override;
    using BaseScene::init;
    using SubSceneHelper::create;
    // The close action receives the dialog itself, so one handler can tell which dialog asked. The
    // using-declaration above keeps the base class's init overloads reachable beside this one.
    bool init(unsigned missionId, bool daily, const std::function<void(MissionAcceptedDialogScene*)>& close);

private:
    std::shared_ptr<ViewModel::MissionAcceptedDialogViewModel> _viewModel;
};

class MissionReceivedDialogScene : public BaseScene, public SubSceneHelper<MissionReceivedDialogScene> {
public:
    static constexpr const char* SceneIdentifier = "MissionReceivedDialogScene";

    MissionReceivedDialogScene();
    ~MissionReceivedDialogScene() override;
    using BaseScene::init;
    using SubSceneHelper::create;
    // Takes the same id and daily flag as the accepted dialog, but its close action is typed for
    // this class, so the two handlers cannot be swapped.
    bool init(unsigned missionId, bool daily, const std::function<void(MissionReceivedDialogScene*)>& close);

private:
    std::shared_ptr<ViewModel::MissionReceivedDialogViewModel> _viewModel;
};

} // namespace QVN
