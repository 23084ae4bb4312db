// The one engine scene of the duel's menus: a menu frame with its header, footer and chat, whose content is a
// sub-director of duel screens over the menus' background.
#pragma once

#include "game/features/pvp/PvPBaseSubScene.h"
#include "game/ui/menu/BaseMenuScene.h"

namespace QVN::PvP {

enum class PvPSceneId : int { Top, Ranking, Log, Shop, Matching, Result };

class PvPLayer : public BaseMenuScene, public IPvPSceneManager {
public:
    using BaseMenuScene::init;
    bool init() override;

    PvPBaseSubScene::Director* getDirector() const { return _director; }
    void startScene(PvPBaseSubScene* subScene);

    BaseMenuScene* getMenuScene() override { return this; }
    void showCorvaleNews() override { showNews(); }
    std::string getSceneName() const override;
    /// Each screen asks for its news as it enters.
    bool showNewsOnSceneEntered() const override { return false; }

private:
    PvPBaseSubScene::Director* _director = nullptr;
};

class PvPScene : public engine::Scene {
public:
    static PvPScene* create();
    bool init() override;

    static std::string getSceneIdentifier(PvPSceneId id);

    PvPBaseSubScene::Director* getPvPDirector() const { return _layer ? _layer->getDirector() : nullptr; }
    IPvPSceneManager* getPvPSceneManager() const { return _layer; }
    void startSceneImpl(PvPBaseSubScene* subScene);

private:
    PvPLayer* _layer = nullptr;
};

} // namespace QVN::PvP
