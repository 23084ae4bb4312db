// The material inventory and one material's detail, which replace each other on the area's sub-director, and the
// confirmation of a sale.
#pragma once

#include "game/features/equipment/EquipAreaScreen.h"

namespace QVN {

namespace ViewModel {
class MaterialListViewModel;
class MaterialDetailViewModel;
} // namespace ViewModel

class MaterialListScene : public EquipAreaScreen<MaterialListScene> {
public:
    static constexpr const char* SceneIdentifier = "MaterialListScene";
    static constexpr auto Page = Model::InfoBarPageId::MaterialList;

    MaterialListScene();
    using BaseMenuScene::init;
    /// The flag has no effect.
    virtual bool init(bool, const Back& back);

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
};

class MaterialDetailScene : public EquipAreaScreen<MaterialDetailScene> {
public:
    static constexpr const char* SceneIdentifier = "MaterialDetailScene";
    static constexpr auto Page = Model::InfoBarPageId::MaterialDetail;

    using BaseMenuScene::init;
    /// `back` is given null when the detail was left for the quest map, which ended this screen's sub-director.
    virtual bool init(unsigned materialId, const Back& back);

private:
    std::shared_ptr<ViewModel::MaterialDetailViewModel> _viewModel;
};

} // namespace QVN
