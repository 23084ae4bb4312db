// The friend menu: the player's own code with its copy button, and the rows to the friend list and the search.
#pragma once

#include "game/ui/binding/LayoutView.h"
#include "game/ui/menu/BaseMenuScene.h"
#include "game/ui/scenes/SubDirector.h"
#include "platform/engine/widgets/Widget.h"

namespace QVN {

class FriendTopIdView : public engine::Widget, public HoldsLayout<FriendTopIdView> {
public:
    static constexpr const char* Layout = "Friend/FriendTop/FriendTopIdView.csb";

    static FriendTopIdView* createLayer(const std::string& code);
    void setText(const std::string& text);

private:
    engine::Node* _code = nullptr;
};

class FriendTopScene : public MenuScreen<FriendTopScene>,
                       public SubSceneHelper<FriendTopScene>,
                       public HoldsLayout<FriendTopScene> {
public:
    static constexpr const char* SceneIdentifier = "FriendTopScene";
    static constexpr auto Page = Model::InfoBarPageId::FriendMenu;
    static constexpr const char* Layout = "Friend/FriendTop/FriendTopContentLayer.csb";

    static engine::Scene* createScene() { return SubSceneHelper::createScene(); }

    bool init() override;
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }
    void moveNextScene(int index);

private:
    void makeMemuList();

    engine::Node* _contentPanel = nullptr;
};

} // namespace QVN
