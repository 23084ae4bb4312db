// The stage behind the home and the status screens: one layout for each area, downloaded when it is first needed.
#pragma once

#include "game/ui/binding/LayoutView.h"
#include "game/ui/binding/ViewReader.h"

namespace engine {
class Timeline;
}

namespace QVN::Model::Dto {
struct HunterDto;
struct HunterLiteDto;
} // namespace QVN::Model::Dto

namespace QVN::View {

/// It rests in the middle, and pans from end to end once the device has lain still for twenty seconds.
class MypageBGView : public LayoutView<MypageBGView> {
public:
    /// Gets null when the stage cannot be had.
    using Ready = std::function<void(MypageBGView*)>;

    static void create(unsigned stage, Ready ready);
    /// The area in which the player stands on the quest map.
    static void create(const Model::Dto::HunterDto& hunter, Ready ready);
    /// The furthest area that this hunter has reached.
    static void create(const Model::Dto::HunterLiteDto& hunter, Ready ready);

    void onEnter() override;
    void update(float seconds) override;

    /// Holders are numbered from 1. False, or null, when there is no such holder.
    bool replaceAvatar(engine::Node* avatar, unsigned holder);
    engine::Node* takeAvatar(unsigned holder);

    void setEnableScroll(bool enabled) { _scrolls = enabled; }
    void setEnableAccScroll(bool enabled) { _followsTilt = enabled; }
    void setEnableAutoScroll(bool enabled) { _pansByItself = enabled; }
    /// 0 is the left end and 1 the right.
    void setScrollPosition(float position) { _position = position; }
    float getScrollPosition() const { return _position; }
    /// A reading of the accelerometer. A desktop gives none, and so always lies still.
    void setAcceleration(engine::Vec3 acceleration) { _acceleration = acceleration; }

private:
    void bind() override;
    engine::Node* getHolder(unsigned number);
    void updateIdleCount();
    void updateBGMultiPosition();
    void setBGMultiTimeline(float position);

    std::map<unsigned, engine::Node*> _holders;
    engine::Vec3 _acceleration{0}, _previousAcceleration{0};
    int _idleCount = 0;
    bool _scrolls = true, _followsTilt = false, _pansByItself = true, _autoMode = false;
    float _position = 0, _velocity = 0, _targetVelocity = 0;
    engine::Ref<engine::Timeline> _timeline;
    int _startFrame = 0, _endFrame = 0;
};

using MypageBGViewReader = Helper::ProjectNodeReaderHelper<MypageBGView>;

/// Black until its stage has arrived.
class MypageBGViewManager : public engine::Node {
public:
    /// `key` is whatever `MypageBGView::create` takes.
    static MypageBGViewManager* create(const auto& key, MypageBGView::Ready ready)
    {
        return engine::makeWithInit<MypageBGViewManager>(key, std::move(ready));
    }

    using Node::init;
    bool init(const auto& key, MypageBGView::Ready ready)
    {
        MypageBGView::create(key, _awaitStage(std::move(ready)));
        return true;
    }

private:
    MypageBGView::Ready _awaitStage(MypageBGView::Ready ready);
};

} // namespace QVN::View
