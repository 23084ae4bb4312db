// The layers of the equipment menu and of the equip screen. Both hold the hunter's avatar, which travels between them
// as one object: the menu gives it away when the equip screen opens and takes it back when that screen closes.
#pragma once

#include "game/render/avatar/AvatarView.h"
#include "game/ui/status/DeckContentView.h"
#include "game/ui/status/HunterParamGraphView.h"
#include "game/ui/status/HunterStatusViews.h"

namespace QVN::View {

class ButtonView;

/// Motions of the avatar on these screens.
inline constexpr const char* AvatarIdleMotion = "wait_mypage_weapon";
inline constexpr const char* AvatarRunMotion = "run";
/// Where the avatar stands under its holder node: its feet are 170 below its origin.
inline const engine::Vec2 AvatarPlace{0, 170};

class EquipMenuLayer : public LayoutView<EquipMenuLayer> {
public:
    static constexpr const char* Layout = "Equip/EquipMenuLayer.csb";
    using Callback = std::function<void(EquipMenuLayer*)>;

    Callback onEquipChange, onEquipReinforce, onEquipEvolve, onEquipRepair, onEquipList, onMaterialList;
    Callback onSummonChange, onSummonReinforce, onSummonList;

    /// Adopts an avatar made elsewhere, in place of the one held; null leaves the layer without one.
    void updateAvatarView(AvatarView* view);
    /// Makes an avatar that runs in from the right and then waits.
    void updateAvatarView(const AvatarViewParam& param);
    /// Gives the avatar away, alive until the end of the frame at least; null when there is none.
    AvatarView* takeAvatarView();
    AvatarView* getAvatarView() const { return _avatar; }

private:
    void bind() override;
    void _call(const Callback& callback) { Maybe::call(callback, this); }

    engine::Node* _holder = nullptr;
    AvatarView* _avatar = nullptr;
};

/// Places an avatar under the host's `getAvatarHolder()` node.
template <class Host, class Avatar>
class AvatarHolder {
public:
    /// Dresses the avatar that is held; without one, makes one that waits.
    void updateAvatarView(const AvatarViewParam& param);
    /// Adopts an avatar made elsewhere; its motion goes on as it was.
    void updateAvatarView(Avatar* view);
    Avatar* getAvatarView() const { return _avatar; }
    /// Gives the avatar away, alive until the end of the frame at least; null when there is none.
    Avatar* takeAvatarView();

private:
    void _place(Avatar* view);

    Avatar* _avatar = nullptr;
};

class EquipLayer : public LayoutView<EquipLayer>, public AvatarHolder<EquipLayer, AvatarView> {
public:
    static constexpr const char* Layout = "Equip/EquipLayer.csb";
    using Callback = std::function<void(EquipLayer*)>;
    using SlotCallback = std::function<void(EquipLayer*, std::optional<unsigned> ownedId, EquipType slot)>;

    struct Param {
        HunterStatusView::Param status;
        DeckContentView::Param deck;
        HunterParamGraphView::Param graph;
    };

    Callback onSubEquipScene, onSummonScene, onMySetScene, onAutoEquip, onActiveSkillDetail, onPassiveSkillDetail;
    SlotCallback onEquipChange, onEquipDetail;

    void updateView(const Param& param, Model::Dto::WeaponType weaponType);
    engine::Node* getAvatarHolder();

private:
    void bind() override;
    void _call(const Callback& callback) { Maybe::call(callback, this); }
    void _onSlot(const SlotCallback& callback, const DeckContentView::Slot& slot, EquipType type);

    HunterStatusView* _status = nullptr;
    DeckContentView* _deck = nullptr;
    HunterParamGraphView* _graph = nullptr;
    engine::Node* _avatarNode = nullptr;
};

} // namespace QVN::View
