// The two lists of strengthening: the piece to strengthen, and its materials. Neither does anything with the choice
// but hand it to its opener. Holding an item opens its detail in the list's place, whose close builds the list again.
#pragma once

#include "game/features/equipment/strengthen/StrengthenPreview.h"
#include "game/ui/menu/BaseMenuScene.h"

namespace QVN {

struct EquipStrengthenSelectSceneItemData : Helper::HunterEquipItemDataHelper {
    bool upgradable = false;
};

class EquipStrengthenSelectScene : public MenuScreen<EquipStrengthenSelectScene>,
                                   public SubSceneHelper<EquipStrengthenSelectScene>,
                                   public Helper::SortFilterHelper<EquipStrengthenSelectSceneItemData> {
public:
    static constexpr const char* SceneIdentifier = "EquipStrengthenSelectScene";
    static constexpr auto Page = Model::InfoBarPageId::StrengthenMaterials;
    using Back = std::function<void(EquipStrengthenSelectScene*)>;
    using Select = std::function<void(EquipStrengthenSelectScene*, unsigned ownedId)>;

    using SubSceneHelper::create;
    using SubSceneHelper::createScene;
    using SubSceneHelper::createSubScene;
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }
    /// The materials are only carried, for the list that the detail's close builds.
    bool init(const std::vector<unsigned>& materialIds, const Back& back, const Select& select);

    /// The owned pieces that are not deleted and have their rows.
    static std::vector<EquipStrengthenSelectSceneItemData> makeItems(unsigned gender,
                                                                     const std::unordered_set<unsigned>& mainIds,
                                                                     const std::unordered_set<unsigned>& subIds,
                                                                     const Strengthen::Tables& tables);
    const View::StrengthenSelectContentLayer::Param& getViewParam() const { return _param; }

private:
    using BaseMenuScene::init;

    void _reloadItems(std::function<void()> done);
    void _updateViewParam();
    void _updateView();
    void _openSortModal();
    void _gotoEquipDetailScene(unsigned ownedId);

    View::StrengthenSelectContentLayer::Param _param;
    View::StrengthenSelectContentLayer* _layer = nullptr;
    unsigned _gender = 0;
    std::vector<unsigned> _materialIds;
    Back _back;
    Select _select;
};

class EquipStrengthenSelectResourceScene : public MenuScreen<EquipStrengthenSelectResourceScene>,
                                           public SubSceneHelper<EquipStrengthenSelectResourceScene> {
public:
    static constexpr const char* SceneIdentifier = "EquipStrengthenSelectResourceScene";
    static constexpr auto Page = Model::InfoBarPageId::StrengthenMaterials;
    using Back = std::function<void(EquipStrengthenSelectResourceScene*)>;
    using Decide = std::function<void(EquipStrengthenSelectResourceScene*, const std::vector<unsigned>& ids)>;

    using SubSceneHelper::create;
    using SubSceneHelper::createSubScene;
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }
    /// A target that is no longer owned sends the player home.
    bool init(unsigned targetId, const std::vector<unsigned>& chosenIds, const Back& back, const Decide& decide);

    const Strengthen::MaterialSelection& getSelection() const { return _selection; }
    const View::StrengthenSelectResourceContentLayer::Param& getViewParam() const { return _param; }

private:
    using BaseMenuScene::init;

    void _reloadItems(const std::vector<unsigned>& ids, std::function<void()> done);
    void _onPressIcon(size_t index);
    void _resetSelect();
    void _decideSelect();
    void _updateViewParam();
    void _updateView();
    void _openSortModal();
    void _gotoEquipDetailScene(unsigned ownedId);

    Strengthen::MaterialSelection _selection;
    View::StrengthenSelectResourceContentLayer::Param _param;
    View::StrengthenSelectResourceContentLayer* _layer = nullptr;
    unsigned _targetId = 0;
    unsigned _gender = 0;
    Back _back;
    Decide _decide;
};

} // namespace QVN
