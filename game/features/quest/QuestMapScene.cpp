/*
 * Puts the area map in the background and opens a new controller over it for each quest or content
 * that is chosen. Choices on the map arrive as callbacks and pass through _open, which wires up a
 * controller, adds it to the scene and then tells it what to show. The controller reports back
 * through callbacks for the header, footer, dialogs and requests. The view type in
 * QuestBattleContext is shared with the controller and tells the screen what is showing when it is
 * entered again.
 */
#include "game/features/quest/QuestMapScene.h"

#include "game/features/quest/QuestMapViewController.h"
#include "game/features/quest/map/QuestMapAreaView.h"
#include "game/render/avatar/AvatarTextureCache.h"
#include "game/ui/Routes.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/scene/Director.h"

namespace QVN {

using Model::QuestBattleContext;

QuestMapScene* QuestMapScene::create(ViewType type)
{
    auto* screen = engine::make<QuestMapScene>();
    // Set after construction and read on the first onEnter, which opens the content.
    if (screen)
        screen->_viewType = type;
    return screen;
}

engine::Scene* QuestMapScene::createScene(ViewType type)
{
    return sceneHolding(create(type));
}

engine::Scene* QuestMapScene::createDeckScene(ViewType type, const Callback& onBack)
{
    using namespace QuestMapViewType;
    if (type != SoloDeckSelect && type != RoomSelect && type != MultiDeckSelect)
        return nullptr;
    // The way back has to be stored before the screen is entered, because onEnter builds the
    // controller that receives it.
    QuestMapScene* screen = create(type);
    if (screen)
        screen->setPressBackButtonCallback(onBack);
    return sceneHolding(screen);
}

QuestMapScene::QuestMapScene()
{
    AvatarTextureCache::getInstance()->purge();
    // Rgb5A1 takes 16 bits a pixel, half of an 8 bit per channel format, so a 1024 by 1024 texture
    // needs 2 MB instead of 4 MB. Alpha has a single bit, so soft edges are lost. The setting is
    // static and reaches beyond this screen's own nodes.
    engine::Texture::setDefaultFormat(engine::Texture::Format::Rgb5A1);
}

bool QuestMapScene::init()
{
    if (!BaseMenuScene::init())
        return false;
    QuestMapAreaView* area = QuestMapAreaView::create(getContentRect());
    if (!area)
        return false;
    area->onSelectQuest = weakly(this, &QuestMapScene::_showAreaQuest);
    area->onPressEventQuest = weakly(this, &QuestMapScene::_showEventQuest);
    // Retry calls the function the area view supplied; cancel leaves for the home screen, as there
    // is no map to stay on.
    area->onAreaMissing = weakly(this, [this](const Callback& retry) {
        showMessageDialogRetryCancel("エラー", "データのダウンロードに失敗しました。", retry,
                                     [] { engine::director().replaceScene(Routes::home()); });
    });
    addBGLayer(area);
    getMainLayer()->addChild(_contentNode = Node::create());
    return true;
}

void QuestMapScene::onEnter()
{
    MenuScreen::onEnter();
    const ViewType shown = QuestBattleContext::Get()->getQuestMapViewType();
    if (shown == QuestMapViewType::AreaMap)
        hideAllSecondHeader(true);

    // The exchange yields true on the first entry, which opens the requested content unless that
    // is the bare map. Later entries, such as a return from a pushed screen, get false: the
    // controller still has its content, so the type is merely read back from the context.
    if (!std::exchange(_firstEnter, false)) {
        _viewType = shown;
        _setFooterVisible(_footerVisible); // The screen that was pushed over this one shared the footer.
    } else if (_viewType != QuestMapViewType::AreaMap) {
        _showQuestContent(_viewType);
    }
}

void QuestMapScene::onExit()
{
    AvatarTextureCache::getInstance()->purge();
    BaseMenuScene::onExit();
    QuestBattleContext::Get()->setPartyRoom(false);
}

// Returns a controller with its callbacks set but not yet in the scene, or null. The callbacks
// must be in place before anything is shown, since showing a content updates the frame right away.
QuestMapViewController* QuestMapScene::_createController()
{
    QuestMapViewController* controller = QuestMapViewController::create(_contentNode);
    if (!controller)
        return nullptr;
    Node* background = View::Common::BgCommonBasicLayer::createFromWidgetReader();
    addBGLayer(background);
    controller->setBgLayer(background);
    controller->setPressBackButtonCallback(_pressBackButtonCallback);

    // Held weakly because the controller stores this callback inside its own update handler, and
    // the header may keep it after the controller has removed itself.
    const Callback onBack = weakly(controller, &QuestMapViewController::onBack);
    controller->setOnUpdateView(weakly(this, [this, onBack](const QuestMapViewParam& param, const Callback& onSide) {
        _updateFrame(param, onBack, onSide);
    }));
    // A request with false is ignored; the header comes back through _updateFrame when a content
    // needs it.
    controller->onHideAllSecondHeader = weakly(this, [this](bool hide) {
        if (hide)
            hideAllSecondHeader(true);
    });
    controller->onShowMessageDialog =
        weakly(this, [this](const std::string& title, const std::string& message, Callback onCancel, Callback onOk) {
            showMessageDialog(title, message, std::move(onCancel), std::move(onOk));
        });
    controller->onShowMessageDialogOkOnly = weakly(this, &QuestMapScene::showMessageDialogOkOnly);
    controller->onSendRequest = weakly(this, &QuestMapScene::sendRequest);
    controller->onShowFooter = weakly(this, &QuestMapScene::_setFooterVisible);
    return controller;
}

// The controller joins the scene before `show` runs, so it has a parent when it builds its views.
// If none could be created, the map simply stays.
void QuestMapScene::_open(const std::function<void(QuestMapViewController&)>& show)
{
    if (QuestMapViewController* controller = _createController()) {
        addContentLayer(controller);
        show(*controller);
    }
}

void QuestMapScene::_showAreaQuest(int areaId, int areaQuestId)
{
    _open([=](auto& controller) { controller.showAreaQuest(areaId, areaQuestId); });
}

void QuestMapScene::_showEventQuest()
{
    _open([](auto& controller) { controller.showEventQuest(); });
}

void QuestMapScene::_showQuestContent(ViewType type)
{
    _open([=](auto& controller) { controller.showQuestContent(type); });
}

void QuestMapScene::_updateFrame(const QuestMapViewParam& param, const Callback& onBack, const Callback& onSide)
{
    if (param.secondHeaderVisible) {
        // The title bar passes the scene to its handlers; the wrapper drops it, as the controller
        // needs no argument.
        const SceneCallback back = [onBack](BaseMenuScene*) { onBack(); };
        setTitle(param.title, param.backButtonVisible ? back : nullptr, true, param.sideBlockType,
                 [onSide](BaseMenuScene*) { Maybe::call(onSide); });
    } else {
        hideAllSecondHeader(true);
    }
    _setFooterVisible(param.footerVisible);
}

void QuestMapScene::_setFooterVisible(bool visible)
{
    // Remembered so that onEnter can restore the footer after another screen has changed it.
    _footerVisible = visible;
    if (visible)
        showFooter(false);
    else
        hideFooter(false);
}

} // namespace QVN
