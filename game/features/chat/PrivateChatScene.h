/*
 * Declares the private chat screen, which holds its controller and drives it while the scene is
 * entered.
 */
#pragma once

#include "game/ui/menu/BaseMenuScene.h"

namespace QVN {

// A forward declaration is enough for the shared_ptr below and keeps the chat headers out of this
// one.
class PrivateChatViewController;

/// The chat with one other hunter.
class PrivateChatScene : public MenuScreen<PrivateChatScene>, public SubSceneHelper<PrivateChatScene> {
public:
    static constexpr const char* SceneIdentifier = "PrivateChatScene";

    using BaseMenuScene::init;
    using SubSceneHelper::create;
    /// The flag has no effect.
    bool init(bool, const Model::Dto::HunterLiteDto& partner, const std::function<void(PrivateChatScene*)>& back);
    void onEnter() override;
    void onExit() override;
    // Reports each event as handled without acting on it.
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }

private:
    std::shared_ptr<PrivateChatViewController> _controller;
};

} // namespace QVN
