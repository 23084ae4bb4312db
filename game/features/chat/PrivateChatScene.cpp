/*
 * Builds the private chat screen around a controller, which owns the window and does the fetching.
 * init sets the partner and asks for the first lines; between onEnter and onExit the scene passes
 * its time on to the controller.
 */
#include "game/features/chat/PrivateChatScene.h"

#include "game/features/chat/ChatControllers.h"
#include "game/ui/backgrounds/Backgrounds.h"

namespace QVN {
namespace {

constexpr const char* UpdateKey = "privateChatViewUpdate";

} // namespace

bool PrivateChatScene::init(bool, const Model::Dto::HunterLiteDto& partner,
                            const std::function<void(PrivateChatScene*)>& back)
{
    if (!BaseMenuScene::init())
        return false;
    _controller = PrivateChatViewController::create();
    setTitle(partner.name, callbackWrapper(back), true, SideBlockType::Update,
             [this](auto*) { _controller->requestUpdateMessage(); });
    addBGLayer(View::BGCommon1::create());
    _controller->onPressHunterDetailCallback = weakly(this, &PrivateChatScene::showStatusOfChatHunter);

    // Inside a holder, so that the window keeps its own size.
    Node* holder = Node::create();
    holder->addChild(_controller->getChatLayer());
    addBGLayer(holder);
    // The partner has to be set before the fetch, which is addressed to the id held at that
    // moment.
    _controller->setOpponentId(partner.id);
    _controller->requestUpdateMessage();
    return true;
}

void PrivateChatScene::onEnter()
{
    BaseMenuScene::onEnter();
    showHeader(true);
    hideFooter(true);
    SetInfoBar(Model::InfoBarPageId::PrivateChat);
    // An interval of 0 means every frame. onExit stops this by the same key.
    schedule(UpdateKey, 0, [this](float seconds) { _controller->update(seconds); });
}

void PrivateChatScene::onExit()
{
    BaseMenuScene::onExit();
    showFooter(true);
    unschedule(UpdateKey);
}

} // namespace QVN
