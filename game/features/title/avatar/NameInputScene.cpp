/*
 * Takes a name, has the player confirm it and asks the server for the hunter, then dresses the
 * figure, greets and moves on. Control runs from onEnterTap through the confirm dialog to
 * sendHunterCreateRequest, then by callbacks through onHunterCreated and showCreateCompletedDialog
 * to gotoMyPageScene. `_sending` is set on confirmation and blocks both Enter and going back;
 * success leaves it set. `_hunter` carries the chosen look until the server's hunter replaces it.
 */
#include "game/features/title/avatar/NameInputScene.h"

#include "game/base/Maybe.h"
#include "game/base/PlatformDependentCharactersHelper.h"
#include "game/base/QVNUserDefault.h"
#include "game/base/host/Platform.h"
#include "game/features/title/avatar/AvatarMakingScene.h"
#include "game/features/title/avatar/AvatarPreview.h"
#include "game/model/tables/master/VoicesModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tutorial/TutorialAchievementManager.h"
#include "game/records/HunterRequestDtos.h"
#include "game/ui/Routes.h"
#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/widgets/Text.h"

namespace QVN {

using Model::Dto::HunterDto;

namespace {

constexpr const char* DialogTitle = "ハンタークリエイト";
constexpr int MaxNameLength = int(Model::Dto::HunterNameLength);
constexpr float EnterX = 462;
constexpr float GreetingSeconds = 1.2f;

/// What the screen says of the name's bound, which is the server's.
std::string lengthHint()
{
    return std::to_string(MaxNameLength) + "文字まで入力できます";
}

} // namespace

engine::Scene* NameInputScene::createScene(Model::UnlockPhase phase, const HunterDto& hunter)
{
    auto* screen = engine::makeWithInit<NameInputScene>(phase, hunter);
    return screen ? sceneHolding(screen) : nullptr;
}

bool NameInputScene::init(Model::UnlockPhase phase, const HunterDto& hunter)
{
    _phase = phase;
    _hunter = hunter;
    bool isNewest = false;
    // `isNewest` is there for the call and isn't read; the voice is kept for the greeting at the
    // end.
    Model::VoicesModel::getInstance()->GetVoiceDto(isNewest, hunter.appearance.voice, _voice);

    Node* layout = createLayout();
    Node* panel = childOf(layout, "ContentPanel/CenterPanel");
    Node* fieldHolder = childOf(panel, "SpFrameName/NodeNameInput");
    _editIcon = childOf(panel, "SpFrameName/SpIconNameEdit");
    _avatarHolder = childOf(panel, "NodeAvatar");
    _enterButton = childOf<View::ButtonView>(panel, "BtnEnter");
    // Required here are the nodes that later code uses without a test. The edit icon and the
    // cancel button may be missing. `panel` needs no test of its own, since the required nodes
    // were looked up through it.
    if (!BaseScene::init() || !fieldHolder || !_avatarHolder || !_enterButton)
        return false;
    addChild(layout);

    _enterButton->pressAction = weakly(this, &NameInputScene::onEnterTap);
    _enterButton->setPositionX(EnterX);
    if (auto* cancel = panel->getChildByName<View::ButtonView>("BtnCancel")) {
        cancel->pressAction = weakly(this, &NameInputScene::goBackAvatarMakingScene);
        cancel->setVisible(true);
    }
    fieldHolder->addChild(_nameField = createNameField());
    Maybe::setString(childOf<engine::Text>(panel, "LengthHint"), lengthHint());
    return true;
}

engine::EditBox* NameInputScene::createNameField()
{
    auto* field = engine::EditBox::create({400, 36}, "images/Common/alpha0.png");
    field->setAnchorPoint({0, 0});
    field->setPosition(-10, -22);
    // The whole frame round the line takes the touch.
    field->setTouchRect(engine::Rect({-24, -18}, {496, 72}));
    field->setPlaceholder("ハンター名を入力して下さい");
    field->setPlaceholderColor({128, 112, 88});
    field->setTextColor({0, 0, 0});
    // The same constant feeds the hint, so the text and the field's bound can't drift apart.
    field->setMaxLength(MaxNameLength);
    field->setFontName("arial");
    field->setFontSize(24);
    field->setDelegate(this);
    return field;
}

void NameInputScene::onEnter()
{
    BaseScene::onEnter();
    // The scene can enter the stage more than once; the first figure is kept instead of adding a
    // second.
    if (!_avatar)
        _avatar = addAvatarPreview(_avatarHolder, _hunter);
}

void NameInputScene::editBoxEditingDidBegin(engine::EditBox*)
{
    Maybe::setVisible(_editIcon, false);
}

void NameInputScene::editBoxEditingDidEnd(engine::EditBox*)
{
    Helper::Platform::hideNaviBarAndStatusBar();
    changeSpIconEnable();
}

void NameInputScene::changeSpIconEnable()
{
    // The field is null before init has made it and again once gotoMyPageScene has let it go, and
    // the edit box's events lead here.
    if (_nameField)
        Maybe::setVisible(_editIcon, _nameField->getString().empty());
}

void NameInputScene::onEnterTap()
{
    const std::string& name = _nameField->getString();
    // Characters are checked first and get a message. A name that passes but is empty, or a
    // request already on its way, makes the tap do nothing.
    if (!Helper::PlatformDependentCharactersHelper::isStringEnabled(name))
        showMessageDialogOkOnly("エラー", "名前に機種依存文字が含まれています。機種依存文字は使用できません。");
    else if (!name.empty() && !_sending)
        showConfirmEnterDialog();
}

void NameInputScene::showConfirmEnterDialog()
{
    // A copy, because the dialog answers later: what the player confirmed is what gets sent,
    // whatever the field holds by then.
    const std::string name = _nameField->getString();
    showMessageDialog(DialogTitle, "下記の名前で決定します\n\n" + name + "\n\nよろしいですか？", {}, [this, name] {
        _hunter.name = name;
        setSending(true);
        sendHunterCreateRequest();
    });
}

// Keeps the flag and the button's state in step, so change `_sending` through here.
void NameInputScene::setSending(bool sending)
{
    _sending = sending;
    _enterButton->setActive(!sending);
}

void NameInputScene::sendHunterCreateRequest()
{
    const auto send = [this](const RequestEnd& end) {
        const auto answered = [this, end](bool ok, const Model::Dto::ErrorCodeDto& result) {
            // `end` judges the answer; on false the scene goes no further with it.
            if (!end(ok, result))
                return;
            // Until the new hunter stands dressed.
            startShortLoading();
            Model::HunterModel::getInstance()->GetHunter(weakly(this, &NameInputScene::onHunterCreated));
        };
        _viewModel->requestHunterCreate(answered, _hunter.name, int(_hunter.gender), _hunter.appearance, this);
    };
    // The second function is what unlocks the screen so that the player can try again. The success
    // path doesn't unlock it, which keeps a second hunter from being requested.
    sendRequest(send, [this] { setSending(false); });
}

void NameInputScene::onHunterCreated(const HunterDto& hunter)
{
    // Read by TopScene, which from now on shows its continue buttons instead of the new game ones.
    Helper::QVNUserDefault::SaveData(Helper::QVNUserDefault::FirstRun, false);
    _hunter = hunter;
    TutorialAchievementManager::getInstance()->achieve(TutorialAchivementId::HunterCreated);
    // The preview was built with weapons and armour hidden. The dialog waits for setAvatarParam to
    // report back, so it opens over the dressed figure.
    _avatar->setVisibleWeapons(true);
    _avatar->setVisibleProtectors(true);
    _avatar->setAvatarParam(_hunter, weakly(this, &NameInputScene::showCreateCompletedDialog));
}

void NameInputScene::showCreateCompletedDialog()
{
    namespace act = engine::act;
    stopShortLoading();
    // The first call finds false and goes on; a repeated callback finds true and stops, so there
    // is one dialog and one scene change.
    if (std::exchange(_done, true))
        return;
    showMessageDialogOkOnly(DialogTitle, "ハンターを作成しました！", [this] {
        playPhrase(_voice, 0);
        // The phrase gets 1.2 seconds before the scene is replaced.
        _avatar->runAction(act::sequence({act::delay(GreetingSeconds), act::call([this] { gotoMyPageScene(); })}));
    });
}

void NameInputScene::gotoMyPageScene()
{
    // The member is cleared before the field is removed, so an edit event raised by the removal
    // finds null in changeSpIconEnable. A second call would dereference null; `_done` prevents it.
    std::exchange(_nameField, nullptr)->removeFromParent();
    engine::director().replaceScene(Routes::tutorialRouter());
}

void NameInputScene::goBackAvatarMakingScene()
{
    // Going back during the greeting would offer to make a second hunter.
    if (!_sending)
        engine::director().replaceScene(AvatarMakingScene::createScene(_phase, _hunter));
}

} // namespace QVN
