/*
 * Builds the message list, clears the new-arrival mark and loads the hunters, with a loading
 * indicator shown until the load ends. A tap replaces this sub-scene with the private chat and
 * gives it a way back that creates a new MessageScene with the same back callback.
 */
#include "game/features/menu/messages/MessageScene.h"

#include "game/features/chat/PrivateChatScene.h"
#include "game/features/menu/messages/MessageViewModel.h"
#include "game/ui/backgrounds/Backgrounds.h"

namespace QVN {

MessageScene::MessageScene() : _viewModel(ViewModel::MessageViewModel::create()) {}

MessageScene::~MessageScene() = default;

bool MessageScene::init(const Back& back)
{
    if (!BaseMenuScene::init())
        return false;
    _back = back;
    addBGLayer(View::BGCommon2::create());
    setTitle("メッセージ", callbackWrapper(back), true, SideBlockType::Icon);
    View::MessageLayer* layer = View::MessageLayer::create();
    if (!layer)
        return false;
    layer->pressCallback = weakly(this, &MessageScene::_openChat);
    addContentLayer(layer);

    // Has to come before updateTargetView, which without a target returns at once and never calls
    // its callback, so the indicator would stay.
    _viewModel->setTargetView(layer);
    _viewModel->resetMessageArrival();
    // Started before the request, so that the stop in the callback cannot come ahead of it.
    startShortLoading();
    _viewModel->updateTargetView(weakly(this, [this] { stopShortLoading(); }));
    return true;
}

void MessageScene::_openChat(const Model::Dto::HunterLiteDto& hunter)
{
    SubDirector* director = getManagingSubDirector();
    if (!director)
        return;
    // The chat comes back to a new list, whose own back is still the one that this screen was given.
    const auto back = [first = _back](PrivateChatScene* chat) { chat->createSubSceneAndReplace<MessageScene>(first); };
    director->replaceSubScene(PrivateChatScene::createSubScene(director, true, hunter, back));
}

} // namespace QVN
