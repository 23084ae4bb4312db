/*
 * Drives the two layers that show the hunter's avatar and passes button presses on to callbacks
 * set by their owner. `bind` stores the child nodes as plain pointers, and the public methods that
 * need them call `lazyInit` first. An avatar is adopted by placing it under the layer's holder
 * node and given away by detaching it, so one object can move between the layers. At most one
 * avatar is held at a time, and the pointer is cleared as soon as it is handed out.
 */
#include "game/features/equipment/EquipViews.h"

#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/actions/Actions.h"

namespace QVN::View {
namespace {

// The run starts 400 units to the right of the standing place and takes 0.6 s, about 667 units a
// second.
constexpr float RunInFrom = 400;
constexpr float RunInSeconds = 0.6f;

/// Puts `view` under `holder` where the avatar stands, with its shadow.
void stand(AvatarView* view, engine::Node* holder)
{
    // Without a holder only the attaching is skipped; scale, place and shadow are still set.
    if (holder)
        holder->addChild(view);
    // Set on each adoption, because the avatar may still carry the scale and position of the
    // screen it came from.
    view->setScale(1.0f);
    view->setPosition(AvatarPlace);
    view->showShadow(true);
}

/// Alive until the end of the frame at least, and off its parent.
AvatarView* handOver(AvatarView* view)
{
    // The order matters: the extra reference keeps the view alive when its parent lets go of it,
    // and `autorelease` gives that reference back later. Whoever receives the view must add it to
    // a node or retain it before the pool is drained.
    view->retain();
    view->autorelease();
    view->removeFromParent(true);
    return view;
}

} // namespace

void EquipMenuLayer::bind()
{
    const std::pair<const char*, Callback EquipMenuLayer::*> buttons[] = {
        {"equip_change", &EquipMenuLayer::onEquipChange},   {"equip_levelup", &EquipMenuLayer::onEquipReinforce},
        {"equip_upgrade", &EquipMenuLayer::onEquipEvolve},  {"equip_repair", &EquipMenuLayer::onEquipRepair},
        {"equip_list", &EquipMenuLayer::onEquipList},       {"material_list", &EquipMenuLayer::onMaterialList},
        {"summon_change", &EquipMenuLayer::onSummonChange}, {"summon_levelup", &EquipMenuLayer::onSummonReinforce},
        {"summon_list", &EquipMenuLayer::onSummonList},
    };
    // The lambda keeps the member pointer and not the callback itself, so a callback assigned or
    // replaced after `bind` is the one that runs.
    for (const auto& [name, member] : buttons)
        onPress(name, this, [this, member] { _call(this->*member); });
    _holder = child("avatar");
}

void EquipMenuLayer::updateAvatarView(AvatarView* view)
{
    lazyInit();
    if (_avatar)
        _avatar->removeFromParent(true);
    _avatar = view;
    if (view)
        stand(view, _holder);
}

void EquipMenuLayer::updateAvatarView(const AvatarViewParam& param)
{
    // Made before the held avatar is touched, so a failed creation leaves the layer as it was.
    AvatarView* view = AvatarView::create(param);
    if (!view)
        return;
    updateAvatarView(view);
    // Has to follow the adoption, which puts the view at its final place. The start becomes (400,
    // 170) and the move ends at (0, 170).
    view->setPosition(AvatarPlace + engine::Vec2(RunInFrom, 0));
    view->runAction(engine::act::moveTo(RunInSeconds, AvatarPlace));
    // The 0.6 s govern only the move; the change to the idle motion waits for the run motion to
    // report that it finished, and a run that is cut short does not start it.
    view->play(AvatarRunMotion, 1, 0, weakly(view, [](AvatarView* avatar, bool finished) {
                   if (finished)
                       avatar->play(AvatarIdleMotion, 0, 0);
               }));
}

AvatarView* EquipMenuLayer::takeAvatarView()
{
    if (!_avatar)
        return nullptr;
    lazyInit();
    // The pointer is cleared in the same step, so a later `updateAvatarView` cannot detach the
    // avatar from its new parent.
    return handOver(std::exchange(_avatar, nullptr));
}

template <class Host, class Avatar>
void AvatarHolder<Host, Avatar>::updateAvatarView(const AvatarViewParam& param)
{
    // Changing the held avatar in place keeps the same object, so no motion is restarted here.
    if (_avatar) {
        _avatar->setAvatarParam(param);
        return;
    }
    Avatar* view = Avatar::create(param);
    if (!view)
        return;
    _place(view);
    view->play(AvatarIdleMotion, 0, 0);
}

template <class Host, class Avatar>
void AvatarHolder<Host, Avatar>::updateAvatarView(Avatar* view)
{
    if (_avatar)
        _avatar->removeFromParent(true);
    // `_place` is skipped for null, so the pointer to the detached avatar has to be cleared here.
    _avatar = nullptr;
    if (view)
        _place(view);
}

template <class Host, class Avatar>
Avatar* AvatarHolder<Host, Avatar>::takeAvatarView()
{
    if (!_avatar)
        return nullptr;
    return handOver(std::exchange(_avatar, nullptr));
}

template <class Host, class Avatar>
void AvatarHolder<Host, Avatar>::_place(Avatar* view)
{
    _avatar = view;
    // The cast holds only when `Host` derives from this very `AvatarHolder`, as `EquipLayer` does.
    stand(view, static_cast<Host*>(this)->getAvatarHolder());
}

// The member bodies are in this .cpp, so another host or avatar type needs its own instantiation
// here to link.
template class AvatarHolder<EquipLayer, AvatarView>;

void EquipLayer::bind()
{
    _status = child<HunterStatusView>("status");
    _deck = child<DeckContentView>("deck");
    _graph = child<HunterParamGraphView>("graph");
    _avatarNode = child("avatar");
    // Still on most frames, and made of many small pieces from many textures: one picture each costs much less. The
    // status panel's arrows sway on every frame, so only its pages are kept.
    engine::Node* pages = _status ? childOf<engine::Node>(_status, "pages") : nullptr;
    // A child that the layout lacks is null and is passed over.
    for (engine::Node* still : {static_cast<engine::Node*>(_deck), static_cast<engine::Node*>(_graph), pages})
        if (still)
            still->setCachesDrawing(true);
    onPress("auto", this, [this] { _call(onAutoEquip); });
    onPress("myset", this, [this] { _call(onMySetScene); });
    onPress("summon", this, [this] { _call(onSummonScene); });
    onPress("sub", this, [this] { _call(onSubEquipScene); });
    if (_deck) {
        _deck->onEquipPressed = weakly(this, [this](DeckContentView*, const DeckContentView::Slot& slot,
                                                    EquipType type) { _onSlot(onEquipChange, slot, type); });
        _deck->onEquipHolded = weakly(this, [this](DeckContentView*, const DeckContentView::Slot& slot,
                                                   EquipType type) { _onSlot(onEquipDetail, slot, type); });
    }
    if (_status) {
        _status->activeSkillPressCallback = weakly(this, [this] { _call(onActiveSkillDetail); });
        _status->passiveSkillPressCallback = weakly(this, [this] { _call(onPassiveSkillDetail); });
    }
}

void EquipLayer::_onSlot(const SlotCallback& callback, const DeckContentView::Slot& slot, EquipType type)
{
    std::optional<unsigned> id;
    // An empty slot still reaches the callback, with its type but without an id, so the owner can
    // tell which kind of slot was pressed.
    if (slot)
        id = slot->id;
    Maybe::call(callback, this, id, type);
}

void EquipLayer::updateView(const Param& param, Model::Dto::WeaponType weaponType)
{
    lazyInit();
    if (_status)
        _status->updateView(param.status, weaponType);
    if (_graph)
        _graph->updateView(param.graph);
    if (_deck)
        _deck->updateView(param.deck);
}

engine::Node* EquipLayer::getAvatarHolder()
{
    // An avatar can be placed before `updateView` has run, so the node is made ready here too.
    lazyInit();
    return _avatarNode;
}

} // namespace QVN::View
