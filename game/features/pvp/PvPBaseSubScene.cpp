#include "game/features/pvp/PvPBaseSubScene.h"

#include "game/features/chat/BaseChatLayer.h"
#include "game/features/pvp/PvPMessaging.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/ui/binding/ViewHelpers.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/menu/BaseMenuScene.h"
#include "platform/engine/layout/Timeline.h"

namespace QVN::PvP {

using Model::PhotonMessageDtoHelper::createNormalMessage;
using Model::PhotonMessageDtoHelper::createVoiceMessage;

bool PvPBaseSubScene::init(Director* director, IPvPSceneManager* manager)
{
    if (!SubSceneV2::init(director) || !manager)
        return false;
    _director = director;
    _manager = manager;
    return true;
}

BaseMenuScene* PvPBaseSubScene::_menu() const
{
    return _manager->getMenuScene();
}

void PvPBaseSubScene::onEnter()
{
    SubSceneV2::onEnter();
    _manager->showCorvaleNews();
    _hideSecondHeader();
    _updateHeaderFooter();
}

void PvPBaseSubScene::onExit()
{
    _hideSecondHeader();
    SubSceneV2::onExit();
}

void PvPBaseSubScene::_updateHeaderFooter()
{
    BaseMenuScene& menu = *_menu();
    _headerVisible ? menu.showHeader(true) : menu.hideHeader(true);
    _footerVisible ? menu.showFooter(true) : menu.hideFooter(true);
    if (!_headerVisible || !_showSecondHeader)
        return;
    const auto back = _whileHere([this] { Maybe::call(_backAction); });
    const auto side = _whileHere([this] { Maybe::call(_sideAction); });
    _secondHeader = menu.showSecondHeader(
        _title, bool(_backAction), [back](engine::Node*) { back(); }, true, _sideType,
        [side](engine::Node*) { side(); });
}

void PvPBaseSubScene::_hideSecondHeader()
{
    if (auto shown = std::exchange(_secondHeader, nullptr))
        _menu()->hideSecondHeader(shown.get(), true);
}

void PvPBaseSubScene::_play(const std::string& clip, int tag, Completion completion)
{
    // A screen whose layout has no such clip comes and goes at once.
    engine::Timeline* probe = _animationLayout.empty() ? nullptr : engine::Timeline::create(_animationLayout);
    if (!probe || !probe->hasClip(clip))
        return completion();
    stopActionsByTag(tag);
    if (engine::Timeline* timeline = playClip(this, _animationLayout, clip, std::move(completion)))
        timeline->setTag(tag);
}

PvPBaseSubScene::Callback PvPBaseSubScene::_whileHere(Callback callback)
{
    return weakly(this, [callback = std::move(callback)] { Maybe::call(callback); });
}

void PvPBaseSubScene::showNotificationDialog(const std::string& title, const std::string& message, Callback onOk)
{
    _menu()->showMessageDialogOkOnly(title, message, _whileHere(std::move(onOk)));
}

void PvPBaseSubScene::showConfirmationDialog(const std::string& title, const std::string& message, Callback onOk,
                                             Callback onCancel)
{
    _menu()->showMessageDialog(title, message, _whileHere(std::move(onCancel)), _whileHere(std::move(onOk)));
}

void PvPBaseSubScene::showRetriableDialog(const std::string& title, const std::string& message, Callback onRetry,
                                          Callback onCancel)
{
    _menu()->showMessageDialogRetryCancel(title, message, _whileHere(std::move(onRetry)),
                                          _whileHere(std::move(onCancel)));
}

void PvPBaseSubScene::showErrorMessageDialog(const std::shared_ptr<ErrorObject>& error, Callback onClose)
{
    _menu()->showMessageDialog(error, _whileHere(std::move(onClose)));
}

void PvPBaseSubScene::showErrorMessageDialog(const Model::Dto::ErrorCodeDto& error, Callback onRetry, Callback onClose)
{
    _menu()->showRequestFailure(error, _whileHere(std::move(onRetry)), _whileHere(std::move(onClose)));
}

void PvPBaseSubScene::beginShortLoading()
{
    _menu()->beginShortLoading();
}

void PvPBaseSubScene::endShortLoading()
{
    _menu()->endShortLoading();
}

void PvPBaseSubScene::initPvPChat(View::BaseChatLayer* layer)
{
    if (!layer)
        return;
    layer->onSendCommentCallback = [](View::BaseChatLayer*, const std::string& text) {
        PvPPhotonController::getInstance()->sendVoice(createNormalMessage(text));
    };
    layer->onSendVoiceCallback = weakly(this, [](View::BaseChatLayer*, unsigned phraseId) {
        if (const auto message = createVoiceMessage(phraseId, Model::HunterModel::getInstance()->GetHunter()))
            PvPPhotonController::getInstance()->sendVoice(*message);
    });
}

void PvPBaseSubScene::initGlobalChatWithOpenButton(View::ButtonView* openButton)
{
    if (openButton)
        openButton->pressAction = weakly(this, [this](View::ButtonView*) { _menu()->openChat(); });
}

} // namespace QVN::PvP
