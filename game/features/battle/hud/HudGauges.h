// The displays of the HUD.
#pragma once

#include "game/features/battle/hud/UILayer.h"
#include "platform/engine/scene/Sprite.h"

#include <array>

class CustomStringBMFont;
class CustomStringBMFontWithExtraSprite;

namespace engine {
class Text;
}

namespace QVN {

class BuffDebuffIconListView;

/// The monster's health, name, element and buffs, with the quest's clock, wave and count of drops.
class UILayer::EnemyGauge : public engine::Sprite, public HoldsLayout<EnemyGauge> {
public:
    static constexpr const char* Layout = "QuestBattle/EnemyGauge.csb";
    static EnemyGauge* create() { return engine::make<EnemyGauge>(); }
    bool init() override;

    /// At zero the bars are hidden, until `reset`.
    void setPercent(float percent);
    void reset();
    void setItemCountString(const std::string& text);
    void setLimitTimeString(const std::string& minutes, const std::string& seconds);
    void setCurrentBattleCountString(const std::string& text);
    void setTotalBattleCountString(const std::string& text);
    void setEnemyNameString(const std::string& text);
    void setAttribute(Attribution attribution);
    void setBuffDebuffID(const std::vector<int>& ids);
    void resetBuffDebuffView() { setBuffDebuffID({}); }
    /// In the gauge's space.
    engine::Vec2 getItemCountPosition() const;
    void addItemCount(int count);

    /// Its own picture is empty.
    void draw(engine::Renderer&, const engine::Mat4&) override {}

private:
    void _updateWaveMarks();

    engine::Sprite* _attribute = nullptr;
    std::array<engine::Node*, 2> _waveMarks{};
    engine::Text *_itemCount = nullptr, *_minutes = nullptr, *_seconds = nullptr;
    engine::Text *_currentWave = nullptr, *_totalWaves = nullptr, *_name = nullptr;
    engine::LoadingBar *_hp = nullptr, *_trailingHp = nullptr;
    BuffDebuffIconListView* _buffRow = nullptr;
    int _itemTotal = 0;
};

/// Fills level by level while the skill button is held, and announces each level.
class UILayer::SkillGauge : public engine::Node, public HoldsLayout<SkillGauge> {
public:
    /// The frame, with places for the bars and the number, which come from files of their own.
    static constexpr const char* Layout = "QuestBattle/SkillGauge/SkillGaugeBaseNode.csb";
    static constexpr int HighestLevel = 10;

    static SkillGauge* create(float duration, int maximum) { return engine::make<SkillGauge>(duration, maximum); }
    SkillGauge(float duration, int maximum);
    bool init() override;

    /// The seconds that one level takes.
    void setDuration(float duration) { _duration = duration; }
    void setMaxCount(int maximum) { _maximum = std::clamp(maximum, 1, HighestLevel); }
    void setBuffDebuffChargeSpeedCoefficient(float coefficient) { _coefficient = coefficient; }
    void setGuageAnimePlayFlg(bool animating) { _animating = animating; }

    void start();
    void update(float dt) override;
    /// A full gauge lingers for a moment, and counts as running meanwhile.
    void stop();
    /// Ends at once, at level 0.
    void interrupt();
    bool isEnable() const { return !_animating && !_running; }
    bool isRunning() const { return _running; }
    int getCurrentCount() const { return _level; }
    /// The bar and its number in the window; empty while the gauge is hidden.
    engine::Rect getShownRect() const;

private:
    static constexpr int SegmentCount = 40;

    /// Returns whether that completed a level.
    bool _fillSegments(float dt);
    void _setLevel(int level);
    void _clearSegments();
    void _close();

    std::array<engine::Sprite*, SegmentCount> _segments{};
    std::array<engine::Node*, HighestLevel + 1> _digits{};
    float _duration, _coefficient = 1, _elapsed = 0;
    int _maximum = 1, _level = 0, _nextSegment = 0;
    bool _running = false, _animating = false;
};

/// The party's count of hits, and the damage ratio that it has earned.
class UILayer::ComboNode : public engine::Sprite {
public:
    static ComboNode* create() { return engine::make<ComboNode>(); }
    bool init() override;

    void setComboCount(int count);
    void setComboRatio(float ratio);
    // A bump of the ratio, and of the count.
    void playAnimation();
    void playAnimationCount();

private:
    CustomStringBMFontWithExtraSprite* _countLabel = nullptr;
    CustomStringBMFont* _ratioLabel = nullptr;
    float _ratio = 0;
};

/// A wide plate with one hunter's health and burst bars. The HUD does not place one.
class UILayer::PlayerGauge : public engine::Sprite {
public:
    static PlayerGauge* create(const std::string& iconFile) { return engine::makeWithInit<PlayerGauge>(iconFile); }
    using Sprite::init;
    bool init(const std::string& iconFile);

    void setHpPercent(float percent);
    void setSpPercent(float percent);

private:
    engine::LoadingBar *_hp = nullptr, *_sp = nullptr;
};

} // namespace QVN
