// The two screens that bring a new hunter the files that the rest of the game needs: the opening, behind which they
// download unseen, and the waiting screen for whatever is left.
#pragma once

#include "game/model/tutorial/TutorialAchievementManager.h"
#include "game/ui/scenes/BaseScene.h"
#include "game/ui/scenes/SubDirector.h"
#include "game/ui/viewmodel/BaseViewModel.h"

namespace QVN {

namespace ViewModel {
class FirstStoryViewModel : public BaseViewModel {};
class FirstDownloadViewModel : public BaseViewModel {};
} // namespace ViewModel

/// What the two share.
class FirstAssetsScene : public BaseScene {
protected:
    /// Downloads through a fresh view model. A failure ends the attempt and asks the player, whose OK runs `retry`.
    void download(std::shared_ptr<ViewModel::BaseViewModel> viewModel, Callback done, Callback retry);
    /// Records the step and returns to the router in the next frame.
    void finishStep(TutorialAchivementId::Enum step, const char* scheduleKey);

private:
    std::shared_ptr<ViewModel::BaseViewModel> _viewModel;
};

class FirstStoryScene : public FirstAssetsScene, public SubSceneHelper<FirstStoryScene> {
public:
    using SubSceneHelper::create;

    bool init() override;

private:
    void assetDownload();
    void onOpeningEnded();
};

class FirstDownloadScene : public FirstAssetsScene, public SubSceneHelper<FirstDownloadScene> {
public:
    using SubSceneHelper::create;

    bool init() override;
};

} // namespace QVN
