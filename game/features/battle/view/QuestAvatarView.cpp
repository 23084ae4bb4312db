// The hunter's body and the parts that follow it. Its effects are in hunters/AvatarEffects.cpp.
#include "game/features/battle/view/QuestAvatarView.h"

#include "game/base/Maybe.h"
#include "game/base/NodeHelper.h"
#include "game/base/nodes/ScreenAnchors.h"
#include "game/features/battle/logic/stage/BattleBaseGameView.h"
#include "game/features/battle/logic/stage/BattleHud.h"
#include "game/features/battle/view/hunters/AvatarGauge.h"
#include "game/features/battle/view/hunters/TargetIcon.h"
#include "game/features/chat/VoiceCommentView.h"
#include "game/realtime/PhotonMessageDto.h"
#include "game/render/effects/EffectNode.h"
#include "game/ui/battle/BattleSprites.h"
#include "game/ui/battle/BuffDebuffIconViews.h"
#include "game/ui/battle/NumberFontPool.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"

using namespace engine;

namespace QVN {
namespace {

// The shadow goes behind its siblings in _cameraGazer, and the ghost in front of the hunter's
// body.
constexpr int ShadowZ = -1, GhostZ = 5;
constexpr int StepBackTag = 4819551, GhostBobTag = 0;
// Counted in calls of update, not in seconds.
constexpr int DeathFrames = 60;

/// The figure's parts that turn red, by the number of the broken piece of equipment.
const std::map<int, std::vector<std::string>> PartNames{
    {1, {"7_weapon1", "37_weapon2"}},
    {3, {"34_head"}},
    {4, {"33_body01", "25_body02", "35_body03", "26_body04", "36_body05", "32_body06"}},
    {5, {"1_back_1", "5_back_2", "2_back_3", "3_back_4", "6_back_5"}},
    {6, {"31_foot01", "27_foot02", "29_foot03", "28_foot04", "30_foot05"}},
};

// Gives the part an anchor of its own. The anchor follows the hunter's place through moveAnchor,
// while the part's own position stays free as an offset from it. The part starts hidden.
void addInAnchor(Node* parent, Node* part)
{
    auto* anchor = Helper::AnchorNode::create();
    anchor->addChild(part);
    part->setVisible(false);
    parent->addChild(anchor);
}

void moveAnchor(Node* part, Vec3 position)
{
    // The part is null until initFrontParts has run, yet the hunter may be placed before that;
    // such a move is skipped.
    if (part && part->getParent())
        part->getParent()->setPosition3D(position);
}

/// Where a point of `node`'s parent is in the window, for a node that hangs from a battle anchor, which draws one
/// unit a pixel.
Vec2 windowPointOf(const Node* node, Vec2 point, const Helper::CameraBoundNode* anchor)
{
    // Each step carries the point from one parent's space into the next one up, and stops below
    // the anchor, which does the last conversion to the window itself.
    for (const Node* parent = node->getParent(); parent && parent != anchor; parent = parent->getParent())
        point = transformPoint(parent->getNodeToParentTransform(), point);
    return anchor->convertPosLocalToScreen(point);
}

View::VoiceCommentViewType bubbleFor(bool mirrored)
{
    return mirrored ? View::VoiceCommentViewType::LeftToRight : View::VoiceCommentViewType::RightToLeft;
}

} // namespace

QuestAvatarView* QuestAvatarView::create(const std::string& ssFileName, const std::string& hunterName, int positionNo)
{
    return makeWithInit<QuestAvatarView>(ssFileName, hunterName, positionNo);
}

QuestAvatarView::QuestAvatarView() = default;
QuestAvatarView::~QuestAvatarView() = default;

// The file name, hunter name and number are kept because later calls need them: createCutinAvatar
// loads the same file, and initFrontParts and markAsComputer label the gauge.
bool QuestAvatarView::init(const std::string& ssFileName, const std::string& hunterName, int positionNo)
{
    if (!QuestBaseEntityView::init(ssFileName))
        return false;
    _ssFileName = ssFileName;
    _hunterName = hunterName;
    _positionNo = positionNo;
    _ssPlayer->setPosition(0, 180);
    setContentSize(AVATER_VIRTUAL_SIZE);
    _initGhost();
    _initEffects();
    // The body is dressed again whenever the loaders report a change, so textures that arrive
    // after creation still reach it.
    _textureLoaders.setStateChangedCallback([this](EdgeTextureLoader*) { _textureLoaders.dress(*_ssPlayer); });
    return true;
}

void QuestAvatarView::_initGhost()
{
    _ghost = PlainPlayer::create("common/battle/obake.ssbp");
    _ghost->setName("Ghost");
    _ghost->setPosition(0, AVATER_VIRTUAL_SIZE.height / 4);
    _ghost->setScale(0.5f);
    _ghost->setVisible(false);
    addChild(_ghost, GhostZ);
}

void QuestAvatarView::initWithPosition(Vec3 position)
{
    setAvatarPosition(position);
    // A hunter on the negative side is mirrored; one at exactly 0 is not.
    setAvatarFlippedX(position.x < 0);
    Sprite* shadow = BattleSprites::create("avatar_shadow.png");
    shadow->setScale(2, 3);
    _cameraGazer->addChild(shadow, ShadowZ);
}

void QuestAvatarView::initFrontParts(Node* parent, int positionNo, int roomPositionNo, bool isCPU)
{
    // This must run before the gauge, target icon and message methods are used, since they reach
    // for _gauge, _targetIcon and _bubble without a null test. The room number is kept for
    // markAsComputer.
    _roomPositionNo = roomPositionNo;
    _gauge = AvatarGauge::create(_hunterName);
    _gauge->setAnchorPoint({0.5f, 0.5f});
    _gauge->setPlayerMark(positionNo, roomPositionNo, isCPU);
    _gauge->setStaminaGauge(positionNo);
    addInAnchor(parent, _gauge);

    _bubble = View::VoiceCommentView::create();
    addInAnchor(parent, _bubble);

    _targetIcon = TargetIcon::create();
    _targetIcon->setScale(0.5f);
    addInAnchor(parent, _targetIcon);
    // Earlier moves of the hunter could not reach these parts, so they are brought to its present
    // place now.
    _updateFrontParts();
}

PlainPlayer* QuestAvatarView::createCutinAvatar()
{
    PlainPlayer* avatar = PlainPlayer::create(_ssFileName);
    // The new player has only the file's own look, so it is dressed with the same loaders as the
    // body.
    _textureLoaders.dress(*avatar);
    return avatar;
}

void QuestAvatarView::onEnter()
{
    QuestBaseEntityView::onEnter();
    // Entering again would otherwise add each sprite a second time. The pointers belong to
    // _ssPlayer, and a name that the figure lacks is simply left out.
    _spritesByEquipPart.clear();
    for (const auto& [equipPart, names] : PartNames) {
        for (const std::string& name : names) {
            if (Node* sprite = _ssPlayer->getPartSpriteByName(name))
                _spritesByEquipPart.emplace(equipPart, sprite);
        }
    }
}

void QuestAvatarView::update(float dt)
{
    // The base class must pose the figure first, as the colouring below works on the posed parts.
    QuestBaseEntityView::update(dt);
    _ghost->update(dt);
    // Posing has just given each part its own colour back.
    for (const int equipPart : _brokenEquips) {
        // One piece of equipment can own several sprites: number 1 covers up to two weapon parts,
        // number 4 up to six body parts. A number without an entry gives an empty range and
        // colours nothing.
        for (auto [sprite, end] = _spritesByEquipPart.equal_range(equipPart); sprite != end; ++sprite)
            sprite->second->setColor(Color::Red);
    }
    _frameCounter.update();
    _updateEffects(dt);
    if (_bubble && _bubble->isVisible())
        _placeBubble(); // The hunter may lunge or fall back while it speaks.
}

// Places

void QuestAvatarView::setAvatarPosition(Vec3 position)
{
    setPosition3D(position);
    _updateFrontParts();
}

void QuestAvatarView::setAvatarScale(float scale)
{
    setSSScale(scale);
    _updateFrontParts();
}

void QuestAvatarView::_updateFrontParts()
{
    const Vec3 position = getPosition3D();
    // The three anchors share the hunter's place with fixed offsets: none for the icon, 20 up for
    // the gauge, and 100 up and 30 sideways, against _outward(), for the bubble.
    moveAnchor(_targetIcon, position);
    moveAnchor(_gauge, position + Vec3(0, 20, 0));
    moveAnchor(_bubble, position + Vec3(-30 * _outward(), 100, 0));
}

void QuestAvatarView::setAvatarFlippedX(bool flipped)
{
    setFlippedX(flipped);
    // The ghost is a player of its own and has to be mirrored separately to face the same way as
    // the body.
    _ghost->setFlippedX(flipped);
}

void QuestAvatarView::setAvatarGaugePosition(Vec2 position)
{
    // This is an offset inside the gauge's anchor, so it survives later moves of the hunter, which
    // shift only the anchor.
    _gauge->setPosition(position);
}

void QuestAvatarView::setAvatarGaugeScale(float scale)
{
    _gauge->setScale(scale);
}

void QuestAvatarView::setAvatarTargetIconPosition(Vec2 position)
{
    _targetIcon->setPosition(position);
}

void QuestAvatarView::resetSkillGaugePosition()
{
    battleHud().setSkillGaugePosition(_toWindow(Feet) + Vec2(0, 140));
}

// Motions

void QuestAvatarView::playMotion(const std::string& name, int loops)
{
    // An empty name leaves the current motion running.
    if (!name.empty())
        play(name, loops);
}

void QuestAvatarView::setMotionEndCallback(const Callback& callback)
{
    setPlayEndCallback([callback](ss::Player*) { Maybe::call(callback); });
}

void QuestAvatarView::addFrameAction(const std::string& motion, int frame, const std::function<void(int)>& action)
{
    _ssPlayer->addFrameAction(frame, action, motion);
}

void QuestAvatarView::hitStop(float seconds)
{
    animePause();
    // The wait is an action on this node, not part of the paused animation, so it can run out and
    // resume it.
    runAction(act::sequence({act::delay(seconds), act::call([this] { animeResume(); })}));
}

void QuestAvatarView::stepBack()
{
    constexpr float seconds = 0.075f;
    // A blow that lands during an earlier step back cancels it and starts again from home. Without
    // the reset, quick blows would push the hunter farther each time. One full step lasts 0.15
    // seconds, half out and half back.
    stopActionsByTag(StepBackTag);
    setPosition3D(_homePosition);
    const Vec3 pushed = _homePosition + Vec3(7 * _outward(), 0, 0);
    runAction(act::tagged(StepBackTag,
                          act::sequence({act::moveTo3D(seconds, pushed), act::moveTo3D(seconds, _homePosition)})));
}

void QuestAvatarView::moveTo(float duration, Vec2 target, const Callback& onEnd)
{
    // Builds a fresh action at each call, because hunter and gauge need one each. The way is
    // worked out once from the hunter: going from x 100 to x 160 moves the gauge by 60 too, not to
    // 160. The gauge needs its own move since this action does not go through setAvatarPosition
    // and leaves the anchors behind.
    const auto move = [=, way = target - getPosition()] {
        return act::ease(act::moveBy(duration, way), easing::sineIn);
    };
    runAction(act::sequence({move(), act::call(onEnd)}));
    _gauge->runAction(move());
}

void QuestAvatarView::_setPresent(bool present)
{
    setVisible(present);
    _gauge->setVisible(present);
}

/// 0 is where the hunter stands now, and 1 the top of an arc beyond its side of the window. It ends where it began.
IntervalAction* QuestAvatarView::_jump(float from, float to)
{
    constexpr float seconds = 0.7f, height = 150, reach = 0.8f;
    // Taken when the action is built, not when it starts, so the hunter must already stand in its
    // place when _jump is called.
    const Vec3 home = getPosition3D();
    const float distance = director().getWinSize().width * reach * _outward();
    const auto place = [=, this](float t) {
        // Going through setAvatarPosition carries the anchors along. With a window 1000 wide the
        // full distance is 800. From a home height of 0, the hunter is at 0 for t = 0, at 112.5
        // for t = 0.5 and at 150 for t = 1, so the climb flattens towards the top.
        setAvatarPosition({home.x + distance * t, t * home.y + height * t * (2 - t), home.z});
    };
    return act::sequence({act::tween(seconds, from, to, place), act::call([=, this] { setAvatarPosition(home); })});
}

void QuestAvatarView::playQuestStartAnimation(const Callback& onEnd, float delay)
{
    const auto land = [=, this] {
        _setPresent(true);
        Maybe::call(onEnd);
    };
    // Running from 1 to 0 plays the arc backwards, so the hunter flies in from beyond its side.
    // Only the hunter is shown before the flight; the gauge appears on landing, through
    // _setPresent.
    runAction(act::sequence({act::delay(delay), act::show(), _jump(1, 0), act::call(land)}));
}

void QuestAvatarView::playAvatarJumpOut()
{
    _gauge->setVisible(false);
    // The jump ends by putting the hunter back home, so once hidden it is already in place for its
    // next appearance.
    runAction(act::sequence({_jump(0, 1), act::hide()}));
}

void QuestAvatarView::playDeadAnimation(const Callback& onEnd)
{
    _onDeadEnd = onEnd;
    playMotion("die", 1);
    // The end is timed by frames and not by the motion's own end. The callback is read from the
    // member at that moment, so a later call of this method replaces it.
    _frameCounter.addFrameCallback(DeathFrames, [this] { Maybe::call(_onDeadEnd); });
}

void QuestAvatarView::playGhostAnimation()
{
    _ssPlayer->setVisible(false);
    _ghost->setVisible(true);
    _ghost->playWithMotionName("obake");
    // The bob repeats forever, so a second one must not be laid over it. Each round rises by 4 and
    // falls by 4 in two seconds apiece, which brings the ghost back to its starting height every
    // four seconds.
    if (_ghost->getActionByTag(GhostBobTag))
        return;
    const auto drift = [](float rise) { return act::ease(act::moveBy(2, {0, rise}), easing::powerInOut(3)); };
    _ghost->runAction(act::tagged(GhostBobTag, act::forever(act::sequence({drift(4), drift(-4)}))));
}

void QuestAvatarView::stopGhostAnimation()
{
    _ghost->setVisible(false);
    _ghost->stop();
    _ssPlayer->setVisible(true);
}

void QuestAvatarView::playHissatsuAnimation()
{
    // A close-up that is already running makes this call do nothing; finish clears the flag.
    if (std::exchange(_closeUpPlaying, true))
        return;
    constexpr uint16_t closeUpFlag = 2;
    for (const char* name : {"Avatar0", "Avatar1", "Avatar2", "Avatar3", "Enemy", "Backgound"}) {
        // The actors keep the default flag beside the new one, so both the usual camera and the
        // close-up camera can draw them. The hunter must be in a scene with its siblings by now; a
        // name that is not found is skipped.
        if (Node* actor = getParent()->getChildByName(name))
            actor->setCameraMask(Camera::DefaultFlag | closeUpFlag);
    }
    Camera* camera = Camera::createOrthographic(director().getWinSize(), -FlatDepth, FlatDepth);
    camera->setCameraFlag(closeUpFlag);
    // Added to the hunter's own parent, so that getPosition() below is a valid target for the
    // camera.
    getParent()->addChild(camera);

    Camera* usual = getScene()->getDefaultCamera();
    // The sequence runs on the camera, so the strong reference keeps the hunter alive until finish
    // has run. The flag is cleared after the callback, so a close-up requested from inside the
    // callback is ignored.
    const auto finish = [self = Ref<QuestAvatarView>(this)] {
        Maybe::call(self->_onCloseUpEnd);
        self->_closeUpPlaying = false;
    };
    // The usual camera is hidden for one second of approach, one of holding and one of return,
    // then shown again. The camera's starting position is read while the sequence is being built,
    // which is what lets the return lead back to it. The camera removes itself last, because its
    // removal ends the actions it runs.
    camera->runAction(act::sequence({
        act::targeted(usual, act::hide()),
        act::spawn({act::ease(act::scaleTo3D(1, {1, 1, 2}), easing::quadOut),
                    act::ease(act::moveTo(1, getPosition()), easing::cubicOut)}),
        act::delay(1),
        act::spawn({act::ease(act::scaleTo3D(1, Vec3(1)), easing::cubicOut),
                    act::ease(act::moveTo(1, camera->getPosition()), easing::quadOut)}),
        act::targeted(usual, act::show()),
        act::call(finish),
        act::removeSelf(),
    }));
}

// Gauge, marks and messages

void QuestAvatarView::setHp(int hp, int maxHp)
{
    _gauge->setHp(hp, maxHp);
}

void QuestAvatarView::setSpPercent(float percent)
{
    _gauge->setSpPercent(percent);
}

void QuestAvatarView::setStaminaPercent(float percent)
{
    _gauge->setStaminaPercent(percent);
}

void QuestAvatarView::changeBuffDebuffID(const std::vector<int>& keys)
{
    _gauge->setBuffDebuffID(keys);
}

void QuestAvatarView::resetBuffDebuffView()
{
    _buffDebuffPopUps->reset();
    _gauge->resetBuffDebuffView();
}

void QuestAvatarView::playYouSpriteAnimation()
{
    _gauge->playYouSpriteAnimation();
}

void QuestAvatarView::setAiming(bool aimed)
{
    // Visibility and animation are separate: showAiming alone leaves the icon's animation as it
    // is.
    showAiming(aimed);
    if (aimed)
        _targetIcon->playAnimation();
    else
        _targetIcon->stopAnimation();
}

void QuestAvatarView::showAiming(bool visible)
{
    _targetIcon->setVisible(visible);
}

void QuestAvatarView::showSkillMessage(const std::string& text)
{
    // The bubble's side is chosen when it pops up, from the way the hunter faces at that moment.
    _bubble->popAndHide(text, bubbleFor(isFlippedX()), {});
}

void QuestAvatarView::showChatMessage(const Model::Dto::PhotonMessageDto& message)
{
    // Messages of other types, and voice messages that carry no voice data, show nothing.
    if (message.type == Model::Dto::PhotonMessageDto::Voice && message.voice)
        _bubble->popAndHide(message.voice->voiceId, message.voice->phraseId, bubbleFor(isFlippedX()), {});
}

void QuestAvatarView::markAsComputer()
{
    // Repeats the marking from initFrontParts with the stored numbers and only the computer flag
    // forced on.
    _gauge->setPlayerMark(_positionNo, _roomPositionNo, true);
}

/// The bubble's anchor stays where the hunter's place puts it; the bubble itself moves inside the window, and up
/// clear of the hunter's own plate, which a hunter at the window's edge would otherwise have under it, and of the
/// skill gauge that the player's next skill raises over the player's hunter while the last one's name still shows.
void QuestAvatarView::_placeBubble()
{
    constexpr float Margin = 8, Gap = 4;

    const auto* bubbleAnchor = dynamic_cast<Helper::CameraBoundNode*>(_bubble->getParent());
    const auto* gaugeAnchor = dynamic_cast<Helper::CameraBoundNode*>(_gauge->getParent());
    // The background looked up must be the one for the side that bubbleFor chooses, since its box
    // is what gets measured.
    const Node* background =
        Helper::NodeHelper::getChildByName<Node>(_bubble, isFlippedX() ? "container/+bg_l2r" : "container/+bg_r2l");
    const Node* plate = _gauge->getPlate();
    if (!bubbleAnchor || !gaugeAnchor || !background || !plate)
        return;

    // The last frame's shift is undone before measuring; otherwise the new shift would be worked
    // out from an already moved bubble.
    _bubble->setPosition(0, 0);
    const Rect box = background->getBoundingBox();
    const Vec2 lowerLeft = windowPointOf(background, {box.minX(), box.minY()}, bubbleAnchor);
    const float right = windowPointOf(background, {box.maxX(), box.minY()}, bubbleAnchor).x;
    const float width = director().getWinSize().width;
    // With a window 640 wide, a left edge at -12 gives a shift of 20, and a right edge at 650
    // gives -18. If both edges overflow, the left one wins.
    const float dx = lowerLeft.x < Margin ? Margin - lowerLeft.x : right > width - Margin ? width - Margin - right : 0;
    // Starting one Gap below the bubble means that a low plate leaves it where it is, and it is
    // never moved down. With the bubble's bottom at 300 and a part reaching 320, the bottom
    // becomes 324, a shift of 24 up.
    float plateTop = lowerLeft.y - Gap; // The plate and the player's mark beside it.
    for (const Node* part : plate->getParent()->getChildren()) {
        if (part->isVisible()) {
            const Rect partBox = part->getBoundingBox();
            plateTop = std::max(plateTop, windowPointOf(part, {partBox.minX(), partBox.maxY()}, gaugeAnchor).y);
        }
    }
    float bottom = plateTop + Gap;
    const float height = windowPointOf(background, {box.minX(), box.maxY()}, bubbleAnchor).y - lowerLeft.y;
    // The HUD is asked only while a game view is active; otherwise the rectangle is empty and the
    // test below is skipped.
    const Rect gauge = GameViewManager::getInstance()->isActive() ? battleHud().getSkillGaugeRect() : Rect();
    // The test uses the box as already shifted past the edges and the plate, and an overlap lifts
    // it above the skill gauge.
    if (!gauge.isEmpty() && gauge.intersects({{lowerLeft.x + dx, bottom}, {right - lowerLeft.x, height}}))
        bottom = gauge.maxY() + Gap;
    // The window distances serve directly as the local position, because one unit under the anchor
    // is one pixel.
    _bubble->setPosition(dx, bottom - lowerLeft.y);
}

} // namespace QVN
