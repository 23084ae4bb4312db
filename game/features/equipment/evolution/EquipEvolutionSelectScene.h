// Lists every owned piece so that the player can pick the one to evolve; pieces without an evolution line show
// inactive. The caller decides what back and a choice lead to.
#pragma once

#include "game/features/equipment/evolution/EvolutionViews.h"
#include "game/model/equipment/EquipItemDataHelper.h"
#include "game/model/equipment/SortFilterHelper.h"
#include "game/ui/menu/BaseMenuScene.h"

#include <unordered_map>
#include <unordered_set>

namespace QVN {

using EquipEvolutionSelectSceneItemData = Helper::HunterEquipItemDataHelper;

class EquipEvolutionSelectScene : public MenuScreen<EquipEvolutionSelectScene>,
                                  public SubSceneHelper<EquipEvolutionSelectScene>,
                                  public Helper::SortFilterHelper<EquipEvolutionSelectSceneItemData> {
public:
    static constexpr const char* SceneIdentifier = "EquipEvolutionSelectScene";
    static constexpr auto Page = Model::InfoBarPageId::EvolutionTarget;
    using Back = std::function<void(EquipEvolutionSelectScene*)>;
    using Select = std::function<void(EquipEvolutionSelectScene*, unsigned ownedId)>;

    using SubSceneHelper::create;
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }
    bool init(const Back& back, const Select& select);

    /// The owned pieces that are not deleted and have their master rows.
    static std::vector<EquipEvolutionSelectSceneItemData>
    makeItems(const std::unordered_map<unsigned, Model::Dto::HunterEquipDto>& owned, uint32_t gender,
              const std::unordered_set<unsigned>& mainIds, const std::unordered_set<unsigned>& subIds);
    const View::EvolutionSelectContentLayer::Param& getViewParam() const { return _param; }
    const Back& getBack() const { return _back; }

private:
    using BaseMenuScene::init;

    void reloadItems(Callback then);
    void updateViewParam();
    void updateView();
    void openSortModal();
    void gotoEquipDetailScene(unsigned ownedId);

    View::EvolutionSelectContentLayer::Param _param;
    View::EvolutionSelectContentLayer* _layer = nullptr;
    uint32_t _gender = 0;
    Select _select;
    Back _back;
};

} // namespace QVN
