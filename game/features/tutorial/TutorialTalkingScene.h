// The tutorial's conversation, before and after the training battle. It resumes behind the last step that was saved.
#pragma once

#include "game/base/Event.h"
#include "game/features/tutorial/TutorialTalkingViewModel.h"
#include "game/model/tutorial/TutorialAchievementManager.h"
#include "game/ui/scenes/BaseScene.h"

namespace QVN {

namespace View {
class TutorialTalkingLayer;
}

class TutorialTalkingScene : public BaseScene, public System::EventListener {
public:
    static constexpr const char* SceneIdentifier = "TutorialTalkingScene";

    static engine::Scene* createScene();
    TutorialTalkingScene();
    ~TutorialTalkingScene() override;

    bool init() override;
    void onEnter() override;
    void update(float seconds) override;
    /// Lets every event on to the listeners after it.
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }

private:
    void _resume();
    void _start(const TutorialAchievementManager::Steps& achieved);
    void _onPressLayer();
    /// Holding the skip button is handled by the layer itself.
    void _onPressSkip() {}
    void _showError(const std::string& text);

    ViewModel::TutorialTalkingViewModel _viewModel;
    engine::Ref<View::TutorialTalkingLayer> _layer;
};

} // namespace QVN
