// The screen that evolves one owned piece into the piece of its evolution line: the piece as it is, what it becomes,
// the materials with owned and needed counts, the limit breaks, the zeny and the evolve button. It applies the rules;
// the server decides.
#pragma once

#include "game/features/equipment/evolution/EvolutionViews.h"
#include "game/features/equipment/synthesis/EquipAnimationScene.h"
#include "game/records/HunterEquipDto.h"
#include "game/ui/menu/BaseMenuScene.h"

namespace QVN {

class EquipEvolutionSelectScene;

class EquipEvolutionTopScene : public MenuScreen<EquipEvolutionTopScene>,
                               public SubSceneHelper<EquipEvolutionTopScene> {
public:
    static constexpr const char* SceneIdentifier = "EquipEvolutionTopScene";
    static constexpr auto Page = Model::InfoBarPageId::EvolutionTop;
    using Back = std::function<void(SubDirectorManaged*)>;
    using Evolved =
        std::function<void(const Model::Dto::HunterEquipDto& before, const Model::Dto::HunterEquipDto& after)>;

    struct MaterialSlot {
        bool present = false;
        uint32_t materialId = 0, owned = 0, required = 0;
    };
    static constexpr unsigned SlotCount = View::EvolutionResourceView::SlotCount;

    EquipEvolutionTopScene();
    ~EquipEvolutionTopScene() override;
    using SubSceneHelper::create;
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }
    bool init(unsigned ownedId, const Back& back) { return _init(ownedId, back); }
    bool init(const std::optional<unsigned>& target, const Back& back) { return _init(target, back); }

    const View::EvolutionTopContentLayer::Param& getViewParam() const { return _param; }
    const std::optional<unsigned>& getTarget() const { return _target; }
    const EquipAnimationParam& getAnimationParam() const { return _animation; }

    /// The after panel and the evolvable flag, from the owned piece, its rows and the row it evolves into.
    static bool fill(View::EvolutionTopContentLayer::Param& param, const Model::Dto::HunterEquipDto& owned,
                     const Model::Dto::EquipDto& equip, const Model::Dto::RarityDto& rarity,
                     const Model::Dto::EquipDto* evolved, uint32_t gender, int32_t zeny);
    /// For the target list that the equipment menu opens: a choice evolves that piece, whose back is the list again.
    static void selectToEvolve(EquipEvolutionSelectScene* list, unsigned ownedId);
    /// "equips/e_..." of the record's piece, or empty when its row is missing.
    static std::string imagePathOf(const Model::Dto::HunterEquipDto& record, uint32_t gender);

protected:
    virtual bool _init(const std::optional<unsigned>& target, const Back& back);
    /// Reads the target, its materials and the zeny from the tables, and then fills the view's parameter.
    void _load(const std::optional<unsigned>& target, Callback then);

private:
    using BaseMenuScene::init;

    void setTargetHunterEquipId(const std::optional<unsigned>& target, Callback then);
    void updateHunterGender(Callback then);
    void updateCurrentZeny(Callback then);
    void updateViewParam(Callback then);
    void updateView();
    void _buildContentLayer();

    void onPressEvolutionButton();
    void gotoSelectTargetScene();
    void gotoMaterialDetailScene(unsigned slotIndex);
    void gotoEvolutionAnimationScene();
    void evolveRequest(Evolved onSuccess, Callback onFailure);
    void resetHunterEquips();
    void updateAnimationParam(const Model::Dto::HunterEquipDto& before, const Model::Dto::HunterEquipDto& after);

    View::EvolutionTopContentLayer* _layer = nullptr;
    View::EvolutionTopContentLayer::Param _param;
    uint32_t _gender = 0;
    int32_t _zeny = 0;
    std::optional<unsigned> _target;
    std::optional<unsigned> _evolvedEquipId;
    std::array<MaterialSlot, SlotCount> _slots{};
    Back _back;
    EquipAnimationParam _animation;
    Model::Dto::HunterEquipDto _before, _after;
};

} // namespace QVN
