// The own hunter's profile: name, comment and title, saved together; and the title picker pushed over it.
#pragma once

#include "game/ui/menu/BaseMenuScene.h"

namespace QVN {

namespace ViewModel {
class DesignationSelectViewModel;
class ProfileViewModel;
} // namespace ViewModel
namespace View {
class ProfileLayer;
}

// init can return true with just title and background in place; the form follows when the profile
// request has answered, well or badly.
class ProfileScene : public MenuScreen<ProfileScene>, public SubSceneHelper<ProfileScene> {
public:
    static constexpr const char* SceneIdentifier = "ProfileScene";
    static constexpr auto Page = Model::InfoBarPageId::Default;
    using Back = std::function<void(ProfileScene*)>;

    using BaseMenuScene::init;
    using SubSceneHelper::create;
    ProfileScene();
    ~ProfileScene() override;
    /// The flag is not read. `back` leaves without saving, and also follows a save.
    virtual bool init(bool, const Back& back);
    void onExit() override { BaseMenuScene::onExit(); }
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }

private:
    void _buildLayer();
    void _openTitles();
    void _save();
    void _sendProfile();

    // Shared, because the layer's text callbacks hold it too. It copies the hunter's record when
    // the scene is constructed.
    std::shared_ptr<ViewModel::ProfileViewModel> _viewModel;
    // May be empty; _sendProfile tests it before each call.
    Back _back;
    // Null until _buildLayer has succeeded, which is also how that method knows that it has
    // already run.
    View::ProfileLayer* _layer = nullptr;
};

// Passes itself to both functions and never pops itself, so whoever opens it must do that in
// `select` and in `close`.
class DesignationSelectScene : public MenuScreen<DesignationSelectScene>,
                               public SubSceneHelper<DesignationSelectScene> {
public:
    static constexpr const char* SceneIdentifier = "DesignationSelectScene";
    static constexpr auto Page = Model::InfoBarPageId::Default;
    using Select = std::function<void(DesignationSelectScene*, unsigned titleId)>;
    using Close = std::function<void(DesignationSelectScene*)>;

    using BaseMenuScene::init;
    using SubSceneHelper::create;
    DesignationSelectScene();
    ~DesignationSelectScene() override;
    // False when the base or the layer cannot be set up. Both functions are copied.
    bool init(const Select& select, const Close& close);
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }

private:
    std::shared_ptr<ViewModel::DesignationSelectViewModel> _viewModel;
};

} // namespace QVN
