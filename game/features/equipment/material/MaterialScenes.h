// The material inventory and one material's detail, which replace each other on the area's sub-director, and the
// confirmation of a sale.
#pragma once

#include "game/ui/menu/BaseMenuScene.h"

namespace QVN {

namespace ViewModel {
class MaterialListViewModel;
class MaterialDetailViewModel;
} // namespace ViewModel

class MaterialListScene : public MenuScreen<MaterialListScene>, public SubSceneHelper<MaterialListScene> {
public:
    static constexpr const char* SceneIdentifier = "MaterialListScene";
    using Back = std::function<void(MaterialListScene*)>;

    MaterialListScene();
    using BaseMenuScene::init;
    using SubSceneHelper::create;
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }
    /// The flag has no effect.
    virtual bool init(bool, const Back& back);
    void onEnter() override;

    /// Sells the picks and reloads; `done` hears whether the sale went through.
    void sellRequest(const std::function<void(bool)>& done);
    const ViewModel::MaterialListViewModel& getViewModel() const { return *_viewModel; }

private:
    void _onChangeList();
    void _onResetSelection();
    void _onSell();
    /// A two-button question over this screen, under the one-touch key.
    void _confirm(const std::string& title, const std::string& message, Callback onOk);

    std::shared_ptr<ViewModel::MaterialListViewModel> _viewModel;
};

class MaterialSellDialogScene : public BaseScene, public SubSceneHelper<MaterialSellDialogScene> {
public:
    static constexpr const char* SceneIdentifier = "MaterialSellDialogScene";
    using Action = std::function<void(MaterialSellDialogScene*)>;

    using BaseScene::init;
    using SubSceneHelper::create;
    virtual bool init(int price, bool includesRare, const Action& ok, const Action& cancel);
    virtual std::string getSceneName() const { return SceneIdentifier; }
};

class MaterialDetailScene : public MenuScreen<MaterialDetailScene>, public SubSceneHelper<MaterialDetailScene> {
public:
    static constexpr const char* SceneIdentifier = "MaterialDetailScene";
    /// Null when the detail was left for the quest map, which ended this screen's sub-director.
    using Back = std::function<void(MaterialDetailScene*)>;

    using BaseMenuScene::init;
    using SubSceneHelper::create;
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }
    virtual bool init(unsigned materialId, const Back& back);
    void onEnter() override;

private:
    std::shared_ptr<ViewModel::MaterialDetailViewModel> _viewModel;
};

} // namespace QVN
