// The small panel over each duelist: name, hit points, stamina, the own hunter's mark and the active buffs.
#pragma once

#include "game/ui/binding/LayoutView.h"
#include "platform/engine/scene/Node.h"

namespace engine {
class LoadingBar;
class Sprite;
class Text;
} // namespace engine

namespace QVN {
class BuffDebuffIconListView;
}

namespace QVN::PvP {

class PvPAvatarGauge : public engine::Node, public HoldsLayout<PvPAvatarGauge> {
public:
    static constexpr const char* Layout = "PvPBattle/PvPGauge.csb";
    /// Low hit points throb below this share.
    static constexpr float DangerPercent = 30;

    static PvPAvatarGauge* create(const std::string& name) { return engine::makeWithInit<PvPAvatarGauge>(name); }
    using Node::init;
    bool init(const std::string& name);

    void setVisiblePlayerMark(bool visible);
    /// A maximum of 0 or less is an empty bar.
    void setHp(int hp, int maxHp);
    void setHpPercent(float percent);
    void setStaminaPercent(float percent);
    void setBuffDebuffID(const std::vector<int>& ids);
    /// Flattens the plate but not its texts.
    void setVerticalScale(float scale);
    void playYouSpriteAnimation();

    float getHpPercent() const;
    bool showsDanger() const { return _danger; }

private:
    void _showDanger(bool danger);

    Node* _root = nullptr;
    engine::Text* _name = nullptr;
    engine::Text* _hpText = nullptr;
    engine::LoadingBar* _stamina = nullptr;
    engine::LoadingBar* _hp = nullptr;
    engine::LoadingBar* _hpRed = nullptr;
    engine::Sprite* _mark = nullptr;
    engine::Sprite* _upper = nullptr;
    BuffDebuffIconListView* _buffDebuffIcons = nullptr;
    float _hpWidth = 0;
    bool _danger = false;
};

} // namespace QVN::PvP
