// The duel's banners (start, count-down, finish), each played once over the fight with touches held back, and the
// skill charge gauge over a hunter.
#pragma once

#include "game/base/ScopedRef.h"
#include "game/ui/binding/LayoutView.h"
#include "platform/engine/scene/Node.h"

#include <functional>
#include <map>
#include <string>

namespace engine {
class Sprite;
}

namespace QVN::PvP {

class PvPTelopController : public HoldsLayout<PvPTelopController> {
public:
    static constexpr const char* BattleStart = "PvPBattle/PvPBattleStart.csb";
    static constexpr const char* CountDown = "PvPBattle/PvPstart.csb";
    static constexpr const char* Finish = "PvPBattle/PvPfinish.csb";

    /// Puts the three banners on `layer` at once; they rest unseen until played.
    explicit PvPTelopController(engine::Node* layer);

    void showBattleStartTelop(std::function<void()> callback);
    void showCountDownTelop(std::function<void()> callback);
    /// Its end moves the duel on to the result.
    void showFinishTelop();

private:
    void _startAnimation(const std::string& name, std::function<void()> callback);

    engine::Node* _layer;
    std::map<std::string, Helper::ScopedRef<engine::Node>> _telops;
};

/// A bar that fills to 100 for each level, and the level from 0 to 10.
class PvPSkillGauge : public engine::Node, public HoldsLayout<PvPSkillGauge> {
public:
    static constexpr int kHighestLevel = 10;

    static PvPSkillGauge* create();
    bool init() override;

    void setPercent(float percent);
    /// Outside 0 to 10 changes nothing.
    void setCount(int level);
    int getCount() const { return _count; }
    float getBarScale() const;
    bool isDigitShown(int level) const;

private:
    engine::Node* _gaugeBar = nullptr;
    std::vector<engine::Node*> _numberSprites;
    int _count = 0;
};

} // namespace QVN::PvP
