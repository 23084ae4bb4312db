/*
 * Builds three small screens from their layouts or views: the helper reward notice, the weekly
 * bonus and the serial-code page. Each init gathers the parts it can't do without and returns
 * false when one is missing, before its content is attached. OK presses leave through callbacks
 * given by the opener, while the serial page's title leads back to the other menu.
 */
#include "game/features/home/SmallScreens.h"

#include "game/base/sound/SoundController.h"
#include "game/model/DeploymentSettings.h"
#include "game/records/HomeDtos.h"
#include "game/ui/Routes.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/scenes/DialogScenes.h"
#include "game/ui/web/CustomWebview.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/widgets/Text.h"

namespace QVN {

bool HelperBonusLayer::init(const Model::Dto::HelperBonusDto& bonus)
{
    engine::Node* layout = createLayout();
    engine::Node* base = childOf(layout, "Panel/SpriteBase");
    auto* ok = childOf<View::ButtonView>(base, "button_ok");
    if (!BaseLayer::init() || !ok)
        return false;
    ok->pressAction = weakly(this, [this] {
        SoundController::getInstance()->PlaySE(SEList::Decide);
        // The callback is looked up at press time, so one set after create still runs.
        Maybe::call(_onClose);
    });
    Maybe::setString(childOf<engine::Text>(base, "TxCount"), std::to_string(bonus.count) + "人");
    Maybe::setString(childOf<engine::Text>(base, "TxZeny"), std::to_string(bonus.zeny) + "Zeny");
    addChild(layout);
    return true;
}

bool LoginBonusScene::init(std::function<void(LoginBonusScene*)> onOk)
{
    auto* view = View::LoginBonusView::create();
    if (!BaseScene::init() || !view)
        return false;
    // The scene passes itself to onOk, so the opener needs no pointer of its own to it.
    view->onPressOk = weakly(this, [this, onOk] { Maybe::call(onOk, this); });
    getMainLayer()->addChild(view, 0);
    _viewModel.setTargetView(view);
    addBlackOut(getMainLayer());
    return true;
}

bool SerialInputScene::init()
{
    engine::Node* content = createLayout();
    _basePanel = childOf(content, "ContentPanel/CenterPanel/basePanel");
    if (!BaseMenuScene::init() || !_basePanel)
        return false;
    setTitle("シリアルコード", [](BaseMenuScene*) { engine::director().replaceScene(Routes::otherMenu()); });
    addContentLayer(content);
    addBGLayer(View::Common::BgCommonBasicLayer::createFromWidgetReader());
    createWebview(GetSerialCodeUrl());
    return true;
}

void SerialInputScene::createWebview(const std::string& url)
{
    auto* page = View::Common::CustomWebview::createCustomWebview(url);
    page->setPosition(_basePanel->getContentSize().center());
    // Ten units less than the panel in width and height: a 600 by 800 panel gives a page of 590 by
    // 790.
    page->setContentSize(engine::Size(_basePanel->getContentSize().vec() - 10.f));
    _basePanel->addChild(page);
}

} // namespace QVN
