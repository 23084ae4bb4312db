// The area quests that drop one material, a difficulty at a time. A cleared one opens its detail, whose buttons leave
// for the quest map's deck selection; backing out of that selection builds this screen again.
#pragma once

#include "game/base/SharedHelpers.h"
#include "game/ui/menu/BaseMenuScene.h"

namespace QVN {

namespace ViewModel {
class MaterialQuestViewModel;
class QuestInfoViewModel;
} // namespace ViewModel

class MaterialQuestScene : public MenuScreen<MaterialQuestScene>, public SubSceneHelper<MaterialQuestScene> {
public:
    static constexpr const char* SceneIdentifier = "MaterialQuestScene";
    static constexpr auto Page = Model::InfoBarPageId::MaterialQuests;
    using Back = std::function<void(MaterialQuestScene*)>;

    using BaseMenuScene::init;
    using SubSceneHelper::create;
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }
    virtual bool init(unsigned materialId, const Back& back);

    /// The detail of the quest last stored in the quest battle context.
    void showDetailModal(const Back& back);

private:
    std::shared_ptr<ViewModel::MaterialQuestViewModel> _viewModel;
    std::shared_ptr<ViewModel::QuestInfoViewModel> _questInfo;
};

} // namespace QVN
