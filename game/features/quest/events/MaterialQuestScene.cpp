/*
 * Builds the screen that lists the area quests for one material and opens the detail panel over
 * it. The list's view model supplies the rows; a tapped row is turned into a quest, stored in
 * QuestBattleContext and read back from there by showDetailModal. The panel's play buttons store
 * the party type in the same context and replace the scene with one of the quest map's. The back
 * function is passed along by copy, as it has to outlive this screen.
 */
#include "game/features/quest/events/MaterialQuestScene.h"

#include "game/features/quest/QuestMapScene.h"
#include "game/features/quest/detail/QuestDetailView2.h"
#include "game/features/quest/detail/QuestInfoViewModel.h"
#include "game/features/quest/events/MaterialQuestViewModel.h"
#include "game/model/contexts/QuestBattleContext.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "platform/engine/scene/Director.h"

namespace QVN {

using Model::AreaQuestDifficulty;
using Model::QuestBattleContext;

namespace {

const char* titleOf(AreaQuestDifficulty difficulty)
{
    switch (difficulty) {
    case AreaQuestDifficulty::Normal: return "クエスト(Normal)";
    case AreaQuestDifficulty::Hard: return "クエスト(Hard)";
    case AreaQuestDifficulty::VeryHard: return "クエスト(VeryHard)";
    }
    // Reached by a value outside the three enumerators, which the switch lets through.
    return "クエスト(Normal)";
}

} // namespace

bool MaterialQuestScene::init(unsigned materialId, const Back& back)
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    setTitle("クエスト(NORMAL)", callbackWrapper(back), true);
    addBGLayer(View::Common::BgCommonBasicLayer::createFromWidgetReader());

    _viewModel = std::make_shared<ViewModel::MaterialQuestViewModel>(materialId);
    QuestBattleContext::Get()->setMaterialQuestInfo({int(materialId)});
    _viewModel->updateViewParam();

    // The detail reads the map's information when it is shown; this screen does not wait for it.
    _questInfo = std::make_shared<ViewModel::QuestInfoViewModel>();
    _questInfo->fetchMapInfo([](bool, const Model::Dto::ErrorCodeDto&) {});

    auto* list = View::MaterialQuestListView::create();
    if (!list)
        return false;
    // The row is an index into the view model's quests, which are rebuilt together with the shown
    // rows.
    list->onSelectItem = weakly(this, [this, back](unsigned row) {
        const auto& quest = _viewModel->getQuestData(row);
        if (quest.questType != Model::QuestBattleParam::AreaQuest)
            return;
        // Must precede showDetailModal, which takes no quest and reads the type and id from the
        // context.
        QuestBattleContext::Get()->setQuestInfo(quest.questType, int(quest.questId));
        showDetailModal(back);
    });
    list->onPressLevelChange = weakly(this, [this] {
        // IncrementDifficulty changes just the setting; the rows follow with updateTargetView,
        // which rebuilds them for the new difficulty.
        updateTitle(titleOf(_viewModel->IncrementDifficulty()));
        _viewModel->updateTargetView();
    });
    // Fills the list at once, so it already has its rows when it is added to the screen.
    _viewModel->setTargetView(list);
    addContentLayer(list);
    return true;
}

void MaterialQuestScene::showDetailModal(const Back& back)
{
    const auto context = QuestBattleContext::Get();
    context->setTransitionFrom(Model::TransitionFrom::MaterialQuest);

    auto* panel = View::QuestDetailView2::create();
    if (!panel)
        return;
    // The quest map keeps the back function and hands it to this screen again when the player backs out of it; by
    // then this screen is gone, so the function hears no screen.
    const QuestMapScene::Callback onBack = [back] {
        if (back)
            back(nullptr);
    };
    // Makes a button's action from a party type and a target view, so the three play buttons
    // differ in these two values alone. The action captures copies and no pointer to this screen.
    const auto play = [onBack](Model::QuestPartyType party, QuestMapViewType::QuestMapViewType deck) {
        return [onBack, party, deck](View::QuestDetailView2* self) {
            // Stored before the next scene is created, so that the scene can find it while it is
            // being built.
            QuestBattleContext::Get()->setQuestPartyType(party);
            if (engine::Scene* next = QuestMapScene::createDeckScene(deck, onBack))
                engine::director().replaceScene(next);
            // Also runs when no scene could be created: the panel then closes and the player is
            // back at the list. The parent is checked because the panel may already have been
            // detached.
            if (self->getParent())
                self->removeFromParent();
        };
    };
    panel->onPressSolo = play(Model::QuestPartyType::Solo, QuestMapViewType::SoloDeckSelect);
    panel->onPressMulti = play(Model::QuestPartyType::Host, QuestMapViewType::MultiDeckSelect);
    panel->onPressVezu = play(Model::QuestPartyType::Join, QuestMapViewType::RoomSelect);
    // Closes the panel and stays on this screen; the screen's own back function is not called.
    panel->onPressBack = [](View::QuestDetailView2* self) {
        if (self->getParent())
            self->removeFromParent();
    };
    addChild(panel);

    // setQuestId has to come before getQuestDetailParams, which otherwise describes the quest of
    // the previous opening.
    _questInfo->setQuestId(context->getQuestBattleParam().questType, context->getQuestBattleParam().questId);
    const Model::QuestDetailParam param = _questInfo->getQuestDetailParams();
    panel->updateView(param);
    // For an area quest the category is its number, such as "2ー5".
    context->setSubTitle(param.category);
}

} // namespace QVN
