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

/// The look of low hit points: the red bar under the health bar and the plate's rim throb, the rim tinted red.
void showHealthDanger(engine::Node* redBar, engine::Sprite* rim, bool danger);

/// A hunter's name plate: health, burst gauge, stamina, whose hunter it is, and its buffs.
class AvatarGauge : public engine::Node, public HoldsLayout<AvatarGauge> {
public:
    static constexpr const char* Layout = "QuestBattle/AvatarGauge.csb";
    static AvatarGauge* create(const std::string& name) { return engine::makeWithInit<AvatarGauge>(name); }
    using Node::init;
    bool init(const std::string& name);
    /// The plate with the name and the bars, null when the layout lacks it.
    engine::Node* getPlate() const { return _plate; }

    void setPlayerMark(int positionNo, int roomPositionNo, bool isCPU);
    /// Only the own hunter's is shown.
    void setStaminaGauge(int positionNo);
    /// Flattens the plate but not its texts.
    void setVerticalScale(float scale);

    void setHp(int hp, int maxHp);
    void setHpPercent(float percent);
    void setSpPercent(float percent);
    void setStaminaPercent(float percent);
    void setBuffDebuffID(const std::vector<int>& ids);
    void resetBuffDebuffView();

    void playYouScaleAnimation();
    void playYouLightAnimation();
    void playYouSpriteAnimation();

private:
    void _showDanger(bool danger);

    Node* _root = nullptr;
    Node* _plate = nullptr;
    engine::Text* _name = nullptr;
    engine::Text* _hpText = nullptr;
    float _nameWidth = 0;
    float _hpWidth = 0;
    engine::LoadingBar* _hp = nullptr;
    engine::LoadingBar* _hpBack = nullptr;
    engine::LoadingBar* _sp = nullptr;
    engine::LoadingBar* _stamina = nullptr;
    engine::Sprite* _upper = nullptr;
    BuffDebuffIconListView* _buffDebuffIcons = nullptr;
};

} // namespace QVN
