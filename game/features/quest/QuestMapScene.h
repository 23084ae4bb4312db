// The quest map screen: the area map as a background, and a fresh controller for whatever is opened over it.
#pragma once

#include "game/model/contexts/QuestBattleContext.h"
#include "game/ui/menu/BaseMenuScene.h"

namespace QVN {

class QuestMapViewController;
struct QuestMapViewParam;

class QuestMapScene : public MenuScreen<QuestMapScene> {
public:
    using ViewType = QuestMapViewType::QuestMapViewType;
    static constexpr const char* SceneIdentifier = "QuestMapScene";
    static constexpr auto Page = Model::InfoBarPageId::QuestMap;

    static QuestMapScene* create(ViewType type = QuestMapViewType::AreaMap);
    static engine::Scene* createScene(ViewType type = QuestMapViewType::AreaMap);
    /// For the material quest screen, whose own way back is `onBack`. Null unless `type` is a deck or the room list.
    static engine::Scene* createDeckScene(ViewType type, const Callback& onBack);

    QuestMapScene();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void setPressBackButtonCallback(Callback callback) { _pressBackButtonCallback = std::move(callback); }

private:
    using BaseMenuScene::init;

    QuestMapViewController* _createController();
    void _open(const std::function<void(QuestMapViewController&)>& show);
    void _showAreaQuest(int areaId, int areaQuestId);
    void _showEventQuest();
    void _showQuestContent(ViewType type);
    void _updateFrame(const QuestMapViewParam& param, const Callback& onBack, const Callback& onSide);
    void _setFooterVisible(bool visible);

    bool _firstEnter = true, _footerVisible = true;
    ViewType _viewType = QuestMapViewType::AreaMap;
    Callback _pressBackButtonCallback;
    engine::Node* _contentNode = nullptr;
};

} // namespace QVN
