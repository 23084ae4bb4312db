/*
 * Turns a wave's drop records into small sprites on the stage and animates them into the HUD's
 * counter. The constructor makes the sprites, `place` gives them positions and `play` reads those
 * positions, so `place` has to come before `play`. `play` builds a single action on the running
 * scene: staggered bounces, then the sprites vanish and the spark flies to the counter, and at the
 * end `done` runs and the counter goes up. That action keeps its own references and copies, so it
 * can finish after this object is gone.
 */
#include "game/features/battle/logic/EnemyDrops.h"

#include "game/base/Random.h"
#include "game/features/battle/logic/stage/BattleBaseGameView.h"
#include "game/features/battle/logic/stage/BattleHud.h"
#include "game/model/contexts/QuestBattleContext.h"
#include "game/render/outline/CustomShaders.h"
#include "game/ui/battle/BattleSprites.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/render/Program.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/ParticleSystem.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Sprite.h"

#include <algorithm>
#include <numbers>

using namespace engine;

namespace QVN {
namespace {

constexpr int ZOrder = 8;
constexpr float BounceSeconds = 0.8f, FadeInSeconds = 0.3f, FlightSeconds = 1;
constexpr float BounceHeight = 30, BounceDrift = 30, Jitter = 10;

/// Null for a type that has no picture.
const char* pictureOf(unsigned dropType)
{
    constexpr unsigned egg = 2, lastType = 4;
    // Types 1, 3 and 4 get the box and 2 the egg. For 0 or anything above 4 the constructor makes
    // no sprite, though the record still counts.
    if (dropType == 0 || dropType > lastType)
        return nullptr;
    return dropType == egg ? "item_egg.png" : "item_box.png";
}

IntervalAction* bounce(Sprite* item, float delay)
{
    // Read when the action is built, not when it runs, so moving the item afterwards has no
    // effect: it lands here.
    const Vec2 rest = item->getPosition();
    const float drift = Utils::randFloatInRange(0, 1) > 0.5f ? BounceDrift : -BounceDrift;
    const auto step = [=](float time) {
        const float left = BounceSeconds - time;
        // At time 0 the item is 24 to one side and 30 up. The cosine reaches zero at 1/12 s and
        // every 1/6 s after that, which are the touches of the ground, while `left` shrinks both
        // offsets to nothing at 0.8 s.
        const float hop = std::abs(std::cos(6 * std::numbers::pi_v<float> * time));
        item->setPosition(rest + Vec2(drift * left, left * BounceHeight / BounceSeconds * hop));
        item->setOpacity(uint8_t(std::min(time / FadeInSeconds, 1.f) * 255));
    };
    const auto land = [=] {
        item->setPosition(rest);
        // Under this program the opacity is the strength of a tint, so the item stays in sight.
        item->setProgram(programs().find(CustomShaders::LAYER_FILTER));
        item->setOpacity(0);
    };
    item->setVisible(false);
    item->setOpacity(0);
    return act::targeted(item, act::sequence({act::delay(delay), act::show(),
                                              act::tween(BounceSeconds, 0, BounceSeconds, step), act::call(land)}));
}

} // namespace

EnemyDrops::EnemyDrops(int wave) : _spark(ParticleSystem::create("common/particle/item_drop.plist"))
{
    if (_spark)
        _spark->setAutoRemoveOnFinish(true);

    const auto& waves = Model::QuestBattleContext::Get()->getDrops();
    const auto entry = std::ranges::find(waves, unsigned(wave), &Model::Dto::DropDto::wave);
    if (entry == waves.end())
        return;
    // Two records with quantities 3 and 1 make four sprites but a count of 2.
    _recordCount = int(entry->drops.size());
    for (const auto& drop : entry->drops) {
        const char* picture = pictureOf(drop.type);
        for (unsigned i = 0; picture && i < drop.quantity; ++i) {
            Sprite* item = BattleSprites::create(picture);
            item->setVisible(false);
            item->setOpacity(0);
            item->setScale(0.4f);
            battleStage().getBackEffectLayer()->addChild(item, ZOrder);
            _items.emplace_back(item);
        }
    }
}

// Defined here because the header only forward declares the classes that the `Ref` members point
// to.
EnemyDrops::~EnemyDrops() = default;

void EnemyDrops::place(Vec2 feet)
{
    std::vector<Vec2> spots{{-40, 30}, {0, 30}, {40, 30},   {-60, 0}, {-20, 0},
                            {20, 0},   {60, 0}, {-40, -30}, {0, -30}, {40, -30}};
    std::ranges::shuffle(spots, Utils::sharedRandomEngine());
    // Items past the tenth share spots rather than keep where they were made, which is the corner of the window.
    for (size_t i = 0; i < _items.size(); ++i) {
        const Vec2 jitter{Utils::randFloatInRange(-Jitter, Jitter), Utils::randFloatInRange(-Jitter, Jitter)};
        _items[i]->setVisible(false);
        _items[i]->setPosition(feet + spots[i % spots.size()] + jitter);
    }
    if (_spark)
        _spark->setPosition(feet);
}

void EnemyDrops::play(const std::function<void()>& done)
{
    if (_items.empty()) {
        done();
        return;
    }
    // `bounce` captures bare sprite pointers. The copy of `_items` inside `launch`, part of the
    // same sequence, keeps those sprites alive.
    std::vector<IntervalAction*> bounces;
    // The size before the push is the item's index, so the fourth item starts 3/30 = 0.1 s after
    // the first.
    for (const auto& item : _items)
        bounces.push_back(bounce(item.get(), bounces.size() / 30.f));

    // The steps hold what they need, because `done` may be the end of this object.
    const auto launch = [items = _items, spark = _spark] {
        for (const auto& item : items)
            item->setVisible(false);
        if (spark)
            battleHud().node()->addChild(spark.get(), ZOrder);
    };
    const auto arrive = [spark = _spark, count = _recordCount, done] {
        if (spark)
            spark->stopSystem();
        done();
        battleHud().addDropCount(count);
    };
    IntervalAction* flight = act::moveTo(FlightSeconds, battleHud().getDropCounterPosition());
    director().getRunningScene()->runAction(
        act::sequence({act::spawn(bounces), act::call(launch), _spark ? act::targeted(_spark.get(), flight) : nullptr,
                       act::call(arrive)}));
}

} // namespace QVN
