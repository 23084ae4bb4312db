#include "game/features/friends/FriendViews.h"

#include "game/base/sound/SoundController.h"
#include "game/features/friends/FriendSearchScene.h"
#include "game/features/friends/VezuLogListScene.h"
#include "game/ui/binding/ViewReader.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/lists/UIListView.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {

namespace {

using Model::Dto::HunterLiteDto;

/// A dialog button: its sound, then its callback when one is set.
void bindDialogButton(engine::Node* root, std::string_view path, std::function<void()> sound,
                      std::function<void()> action)
{
    if (auto* button = childOf<ButtonView>(root, path))
        button->pressAction = [sound = std::move(sound), action = std::move(action)](ButtonView*) {
            sound();
            Maybe::call(action);
        };
}

/// Both questions: the layout under the layer and the message in its panel, whose node it gives.
engine::Node* openQuestion(BaseLayer* layer, engine::Node* layout, const std::string& message)
{
    if (!layer->BaseLayer::init() || !layout)
        return nullptr;
    layer->addChild(layout);
    engine::Node* base = childOf(layout, "PanelBack/SpriteBase");
    Maybe::setString(childOf<engine::Text>(base, "TxMessage"), message);
    return base;
}

} // namespace

void FriendListView::setNoDataLabelText(const std::string& text)
{
    lazyInit();
    if (_list)
        _list->changeNoDataLabel(text);
}

FriendApprovalLayer* FriendApprovalLayer::create(const HunterLiteDto& hunter)
{
    return engine::makeWithInit<FriendApprovalLayer>(hunter);
}

bool FriendApprovalLayer::init(const HunterLiteDto& hunter)
{
    engine::Node* base = openQuestion(this, createLayout(), hunter.name + "さんからの\nフレンド申請を承認しますか？");
    if (!base)
        return false;
    const auto decide = [] { SoundController::getInstance()->PlaySE(SEList::Decide); };
    const unsigned id = hunter.id;
    bindDialogButton(base, "BtnClose", decide, weakly(this, [this] { Maybe::call(_close); }));
    bindDialogButton(base, "BtnOk", decide, weakly(this, [this, id] { Maybe::call(_approve, id); }));
    bindDialogButton(base, "BtnNg", decide, weakly(this, [this, id] { Maybe::call(_refuse, id); }));
    return true;
}

void FriendApprovalLayer::setCloseCallback(std::function<void()> close, HunterAction approve, HunterAction refuse)
{
    _close = std::move(close);
    _approve = std::move(approve);
    _refuse = std::move(refuse);
}

FriendSendRequestLayer* FriendSendRequestLayer::create(const HunterLiteDto& hunter)
{
    return engine::makeWithInit<FriendSendRequestLayer>(hunter);
}

bool FriendSendRequestLayer::init(const HunterLiteDto& hunter)
{
    engine::Node* base = openQuestion(this, createLayout(), hunter.name + "さんへの\nフレンド申請を取り消しますか？");
    if (!base)
        return false;
    const unsigned id = hunter.id;
    bindDialogButton(base, "BtnClose", &SoundController::ButtonNegativeSE,
                     weakly(this, [this] { Maybe::call(_close); }));
    bindDialogButton(base, "BtnSuccess", &SoundController::ButtonSE,
                     weakly(this, [this, id] { Maybe::call(_withdraw, id); }));
    return true;
}

void FriendSendRequestLayer::setCloseCallback(std::function<void()> close, HunterAction withdraw)
{
    _close = std::move(close);
    _withdraw = std::move(withdraw);
}

} // namespace QVN::View

namespace QVN {

void registerFriendViews()
{
    registerView<View::FriendListView>();
    registerView<View::FriendSearchListView>();
    registerView<View::VezuLogListView>();
}

} // namespace QVN
