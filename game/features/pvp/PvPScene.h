// The one engine scene of the duel's menus: a menu frame with its header, footer and chat, whose content is a
// sub-director of duel screens over the menus' background.
#pragma once

#include "game/features/pvp/PvPBackGround.h"
#include "game/ui/menu/BaseMenuScene.h"

namespace QVN::PvP {

enum class PvPSceneId : int { Top, Ranking, Log, Shop, Matching, Result };

class PvPLayer : public BaseMenuScene, public IPvPSceneManager {
public:
    using BaseMenuScene::init;
    bool init() override;
    void onEnter() override;

    PvPBaseSubScene::Director* getDirector() const { return _director; }
    void startScene(PvPBaseSubScene* subScene);

    BaseMenuScene* getMenuScene() override { return this; }
    void showCorvaleNews() override { showNews(); }
    void replaceBG(PvPBackGroundId id) override;
    std::string getSceneName() const override;
    /// Each screen asks for its news as it enters.
    bool showNewsOnSceneEntered() const override { return false; }

private:
    PvPBaseSubScene::Director* _director = nullptr;
    PvPBackGround::Director* _backGrounds = nullptr;
};

class PvPTopScene;

class PvPScene : public engine::Scene {
public:
    static PvPScene* create();
    /// The frame with its first screen started, or null.
    static PvPScene* createWithTopScene();
    static PvPScene* createWithResultScene();
    bool init() override;

    static std::string getSceneIdentifier(PvPSceneId id);

    PvPBaseSubScene::Director* getPvPDirector() const { return _layer ? _layer->getDirector() : nullptr; }
    IPvPSceneManager* getPvPSceneManager() const { return _layer; }
    void startSceneImpl(PvPBaseSubScene* subScene);
    /// The menus' first screen; an empty `back` gives it no back button.
    void startTopScene(std::function<void(PvPScene*)> back);
    /// After a battle: reads its result while the room is still held.
    void startResultScene();

private:
    PvPLayer* _layer = nullptr;
};

} // namespace QVN::PvP
