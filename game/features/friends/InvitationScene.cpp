#include "game/features/friends/InvitationScene.h"

#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/web/CustomWebview.h"
#include "game/ui/web/WebDialogs.h"
#include "platform/engine/scene/Sprite.h"

namespace QVN {

std::string InvitationScene::pageAddress(unsigned relationId)
{
    return FullScreenWebLayer::siteUrl("/webview/invitation/" + std::to_string(relationId)) +
           FullScreenWebLayer::accountQuery();
}

bool InvitationScene::init(unsigned relationId, std::function<void()> back)
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    setTitle(
        "フレンド", [back](BaseMenuScene*) { Maybe::call(back); }, true);
    engine::Node* layout = HoldsLayout<InvitationScene>::createLayout();
    engine::Node* page = childOf(layout, "Panel/NodeWebview");
    engine::Node* title = childOf(layout, "Panel/NodeTitle");
    if (!layout || !page || !title)
        return false;
    addChild(layout);
    if (auto* ok = childOf<View::ButtonView>(layout, "Panel/BtnOk"))
        ok->pressAction = [back](View::ButtonView*) { Maybe::call(back); };
    addBGLayer(View::Common::BgCommonBasicLayer::createFromWidgetReader());
    page->addChild(View::Common::CustomWebview::createForDialog(pageAddress(relationId)));
    title->addChild(engine::Sprite::create("images/Common/FullScreenWeb/text_invite.png"));
    return true;
}

} // namespace QVN
