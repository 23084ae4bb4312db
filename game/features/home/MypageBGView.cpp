/*
 * Unpacks a stage by number, shows it as a layout with numbered avatar holders, and scrolls it
 * sideways by choosing a frame of one timeline clip. The create overloads for hunters reduce to a
 * stage number, and the result reaches the caller through a callback. From then on each update
 * counts idle time, moves _position if scrolling is on, and turns it into a frame.
 * MypageBGViewManager shows black until the callback brings a stage, and stays black if it brings
 * null.
 */
#include "game/features/home/MypageBGView.h"

#include "game/model/GlobalContext.h"
#include "game/model/assets/AssetHelper.h"
#include "game/model/contexts/QuestMapPosition.h"
#include "game/model/tables/master/AreasModel.h"
#include "game/records/HunterDto.h"
#include "platform/engine/layout/LayoutLoader.h"
#include "platform/engine/layout/Timeline.h"
#include "platform/engine/scene/Layer.h"

#include <numbers>

namespace QVN::View {
namespace {

using Model::Assets::AssetHelper;

constexpr unsigned HolderCount = 10;
constexpr int IdleUpdates = 600;
constexpr float NoticeableShake = 0.09f;
constexpr float PanSpeed = 1.f / 600, PanAcceleration = 0.00005f, PanMargin = 0.04f;
constexpr float WidestTilt = 5 * std::numbers::pi_v<float> / 6;

std::string folderOf(const std::string& stage)
{
    return "res/MypageBGPack/Stage" + stage;
}

std::string layoutOf(const std::string& stage)
{
    return folderOf(stage) + "/Stage" + stage + "Layer.csb";
}

} // namespace

void MypageBGView::create(unsigned number, Ready ready)
{
    if (!ready)
        return;
    if (number == 0)
        return ready(nullptr);
    const std::string stage = std::to_string(number);
    // Decoded where the layout asks for them, the distance and the ground took the frame that they came in some
    // 15 ms, often on the screen after the home, which a player leaves before its stage has come.
    const auto load = [=](const std::string&) {
        engine::decodePicturesOfLayout(layoutOf(stage), [=] { ready(LayoutView::create(layoutOf(stage))); });
    };
    // If unpacking gives no result, a layout file that is already there will still do; null goes
    // out only when that check fails too.
    AssetHelper::expandZip(folderOf(stage) + ".zip", Model::context().system.dataFolder, load,
                           [=](auto) { AssetHelper::checkFile(layoutOf(stage), load, [=](auto) { ready(nullptr); }); });
}

void MypageBGView::create(const Model::Dto::HunterDto& hunter, Ready ready)
{
    // A reference into the shared quest position: a -1 is overwritten with the area of the
    // hunter's latest quest, so later readers find it filled in.
    int& area = Model::QuestMapPosition::current().areaId;
    if (area == -1)
        area = hunter.latest_quest.area_id;
    create(static_cast<unsigned>(area), std::move(ready));
}

void MypageBGView::create(const Model::Dto::HunterLiteDto& hunter, Ready ready)
{
    create(Model::AreasModel::getInstance()->GetAchievedAreaId(hunter), std::move(ready));
}

void MypageBGView::bind()
{
    engine::Node* mainLayer = child("MainLayer");
    for (unsigned number = 1; number <= HolderCount; ++number)
        if (auto* holder = Maybe::getChildByName<engine::Node>(mainLayer, "Avatar" + std::to_string(number))) {
            holder->removeAllChildren();
            _holders[number] = holder;
        }
    if (!getCustomProperty().empty() && (_timeline = engine::Timeline::create(layoutOf(getCustomProperty())))) {
        runAction(_timeline);
        _startFrame = _timeline->getClip("MultiMap").startFrame;
        _endFrame = _timeline->getClip("MultiMap").endFrame;
    }
    setBGMultiTimeline(_position);
}

void MypageBGView::onEnter()
{
    LayoutView::onEnter();
    scheduleUpdate();
}

void MypageBGView::update(float)
{
    lazyInit();
    updateIdleCount();
    if (_scrolls)
        updateBGMultiPosition();
    setBGMultiTimeline(_position);
    // Kept last, as updateIdleCount compares this update's reading with the one before.
    _previousAcceleration = _acceleration;
}

engine::Node* MypageBGView::getHolder(unsigned number)
{
    lazyInit();
    return _holders.contains(number) ? _holders[number] : nullptr;
}

bool MypageBGView::replaceAvatar(engine::Node* avatar, unsigned number)
{
    engine::Node* holder = getHolder(number);
    if (!holder)
        return false;
    // Keeps the avatar alive when it already stands in this holder, where removeAllChildren could
    // drop its last reference before addChild.
    const engine::Ref<engine::Node> alive = avatar;
    holder->removeAllChildren();
    holder->addChild(avatar);
    return true;
}

engine::Node* MypageBGView::takeAvatar(unsigned number)
{
    const engine::Node* holder = getHolder(number);
    return holder && !holder->getChildren().empty() ? holder->getChildren().front() : nullptr;
}

void MypageBGView::updateIdleCount()
{
    const bool shaken = glm::distance(_acceleration, _previousAcceleration) > NoticeableShake;
    _idleCount = shaken ? 0 : std::min(_idleCount + 1, IdleUpdates);
}

void MypageBGView::updateBGMultiPosition()
{
    // Runs outside auto mode and on the first update inside it, so each pan starts from rest and
    // heads right.
    if (!std::exchange(_autoMode, _idleCount >= IdleUpdates)) {
        _velocity = 0;
        _targetVelocity = PanSpeed;
    }
    if (!_autoMode) {
        // A reading of (0, 0, -1) gives tilt 0 and target 0.5; (1, 0, 0) gives pi/2 and so (1/2 +
        // 5/6) / (10/6) = 0.8.
        const float tilt = std::atan2(_acceleration.x, -_acceleration.z) * (1 - _acceleration.y);
        const float target =
            _followsTilt ? (std::clamp(tilt, -WidestTilt, WidestTilt) + WidestTilt) / (2 * WidestTilt) : 0.5f;
        _position += (target - _position) * 0.1f;
    } else if (_pansByItself) {
        // Speed changes by at most 0.00005 an update, so after the turn at 0.96 the view drifts
        // about 0.03 further before it reverses, within the 0.04 margin.
        _velocity += std::clamp((_targetVelocity - _velocity) * 0.1f, -PanAcceleration, PanAcceleration);
        _position += _velocity;
        if (_targetVelocity > 0 ? _position > 1 - PanMargin : _position < PanMargin)
            _targetVelocity = -_targetVelocity;
    }
}

void MypageBGView::setBGMultiTimeline(float position)
{
    // Clip frames 10 to 110 at position 0.25 give frame 35; positions outside 0 to 1 show the
    // nearest end.
    if (_timeline)
        _timeline->gotoFrameAndPause(_startFrame +
                                     static_cast<int>(std::clamp(position, 0.f, 1.f) * (_endFrame - _startFrame)));
}

MypageBGView::Ready MypageBGViewManager::_awaitStage(MypageBGView::Ready ready)
{
    engine::Node* placeholder = engine::ColorLayer::create(engine::Color::Black);
    addChild(placeholder);
    return weakly(this, [this, placeholder, ready](MypageBGView* stage) {
        if (stage) {
            addChild(stage);
            removeChild(placeholder);
        }
        Maybe::call(ready, stage);
    });
}

} // namespace QVN::View
