// The hunters with whom the player has private messages. A tap opens the one-to-one chat in its place; the chat's
// back returns to a freshly loaded list.
#pragma once

#include "game/ui/menu/BaseMenuScene.h"

namespace QVN {

namespace Model::Dto {
struct HunterLiteDto;
}
namespace ViewModel {
class MessageViewModel;
}

class MessageScene : public MenuScreen<MessageScene>, public SubSceneHelper<MessageScene> {
public:
    static constexpr const char* SceneIdentifier = "MessageScene";
    static constexpr auto Page = Model::InfoBarPageId::Messages;
    using Back = std::function<void(MessageScene*)>;

    using BaseMenuScene::init;
    using SubSceneHelper::create;
    MessageScene();
    ~MessageScene() override;
    bool init(const Back& back);
    void onExit() override { BaseMenuScene::onExit(); }
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return false; }

private:
    void _openChat(const Model::Dto::HunterLiteDto& hunter);

    std::shared_ptr<ViewModel::MessageViewModel> _viewModel;
    Back _back;
};

} // namespace QVN
