/*
 * Keeps the waiting monsters by wave index and moves one at a time into `_current`, rebuilding the
 * effect players that hang on its node. Phases come from two sides: the caller sets some directly,
 * while `update` watches the current monster and moves on once it has reached the matching state.
 * A wave change therefore runs from `BattleNext` through `BattleInit` to `BattleReady` at the
 * monster's own pace. The effect players reach the monsters through the shared
 * `EnemyEffectViewManager`.
 */
#include "game/features/battle/logic/EnemiesLogic.h"

#include "game/base/Weakly.h"
#include "game/features/battle/logic/EnemyLogic.h"
#include "game/features/battle/logic/QuestDataManager.h"
#include "game/features/battle/logic/stage/BattleBaseGameView.h"
#include "game/features/battle/logic/stage/BattleHud.h"
#include "game/features/battle/logic/stage/EnemyEffectViewManager.h"
#include "game/features/battle/logic/stage/MonsterFigure.h"
#include "game/realtime/BattleModels.h"
#include "game/render/effects/EffectPlayer.h"
#include "game/render/effects/PlayerEffectPool.h"
#include "platform/engine/core/Log.h"

#include <algorithm>

namespace QVN {
namespace {

constexpr int EffectZOrder = 6;
constexpr int PoolSize = 10;
constexpr engine::Vec2 PoolAnchor{0.5f, 0};
constexpr const char* MonsterListName = "EnemyView";

using Tracking = BishamonEffectPlayer::TrackingType;

std::shared_ptr<BishamonEffectPlayer> playerOnNewList(const std::string& listName, engine::Node* parent,
                                                      Tracking tracking = Tracking::Transform)
{
    // The list is created and given its layer before the player that refers to it by name.
    BishamonEffectManager::createEffectList(listName);
    BishamonEffectManager::setParentLayer(listName, parent, EffectZOrder);
    return std::make_shared<BishamonEffectPlayer>(listName, parent, tracking);
}

} // namespace

EnemiesLogic::EnemiesLogic()
{
    // The order matters: entering `QuestStart` activates wave 1 at once, which takes a monster
    // from `_waiting` and puts the pools to use.
    _initEnemies();
    _initEffectView();
    _changeState(State::QuestStart);
}

EnemiesLogic::~EnemiesLogic() = default;

void EnemiesLogic::_initEnemies()
{
    std::vector<const EnemyDtoData*> records;
    for (const auto& [wave, record] : QuestDataManager::getInstance()->getEnemiesDtoMapData())
        records.push_back(&record);
    // The indexes are places in this order, not the wave numbers themselves: waves 2, 5 and 7 are
    // stored under 1, 2 and 3.
    std::ranges::stable_sort(records, {}, [](const EnemyDtoData* record) { return unsigned(record->data.wave); });
    int index = 1;
    for (const EnemyDtoData* record : records)
        _waiting[index++] = std::make_shared<EnemyLogic>(*record);
}

void EnemiesLogic::_initEffectView()
{
    engine::Node* frontLayer = battleStage().getFrontEffectLayer();
    engine::Node* backLayer = battleStage().getBackEffectLayer();
    _frontPool = std::make_shared<SSPlayerEffectPool>(frontLayer, EffectZOrder, PoolAnchor, PoolSize);
    // Made without a parent, because it hangs on the current monster; `_resetEffectView` supplies
    // the node for each wave. The matching player is missing here for the same reason.
    _enemyFrontPool = std::make_shared<SSPlayerEffectPool>(PoolAnchor, PoolSize);
    _enemyBackPool = std::make_shared<SSPlayerEffectPool>(backLayer, EffectZOrder, PoolAnchor, PoolSize);

    _frontPlayer = playerOnNewList("FrontEffectLayer", frontLayer);
    _enemyBackPlayer = playerOnNewList("BackEffectLayer", backLayer);
    _effectLayerPlayer = std::make_shared<BishamonEffectPlayer>("EffectLayer", battleStage().getEffectLayer());
    _effectLayerPlayer->loadEffect({{"effect/enemy_die", 1},
                                    {"effect/rage", 1},
                                    {"effect/target_back_left", 1},
                                    {"effect/target_back_right", 1},
                                    {"effect/target_front_left", 1},
                                    {"effect/target_front_right", 1},
                                    {"effect/stan_monster", 1}});

    auto* shared = EnemyEffectViewManager::getInstance();
    shared->setFrontBishamonEffectPlayer(_frontPlayer);
    shared->setEnemyBackBishamonEffectPlayer(_enemyBackPlayer);
    shared->setEnemyEffectLayerBishamonPlayer(_effectLayerPlayer);
}

// Needs `_current` with its view, so it can run only after a monster has been activated.
void EnemiesLogic::_resetEffectView()
{
    engine::Node* monster = _current->getEnemyView()->node();
    _enemyFrontPool->resetParent(monster);
    // The list's name is the same for each monster, so the old list must go before a new one is
    // created. On the first wave there is none to release.
    if (_enemyFrontPlayer)
        BishamonEffectManager::releaseEffectList(MonsterListName);
    // Its cues are placed in the window, so the monster's place in the 3D space must not move them again.
    _enemyFrontPlayer = playerOnNewList(MonsterListName, monster, Tracking::None);

    auto* shared = EnemyEffectViewManager::getInstance();
    shared->setFrontSSEffectPlayer(_frontPool);
    shared->setEnemyFrontSSEffectPlayer(_enemyFrontPool);
    shared->setEnemyBackSSEffectPlayer(_enemyBackPool);
    shared->setEnemyFrontBishamonEffectPlayer(_enemyFrontPlayer);
}

bool EnemiesLogic::_activateEnemy(int index)
{
    // Takes the monster out of the map, so a wave can be activated only once. The test comes
    // before the current monster is touched, which therefore stays in place on failure.
    auto next = _waiting.extract(index);
    if (!next) {
        engine::logError(engine::format("The battle has no monster waiting for wave %d", index));
        return false;
    }
    if (_current)
        _current->deactivate();
    _current = std::move(next.mapped());
    _current->activate();
    // Takes the record's own wave number, not `index`: with waves 2, 5 and 7, index 2 reports 5.
    QuestDataManager::getInstance()->setCurrentWave(_current->getEnemyDtoData().data.wave);
    _resetEffectView();
    // Must follow `_resetEffectView`, so that the monster finds the players made for it.
    _current->resetEffect();
    // The listeners of earlier waves have fallen silent with their monsters.
    Model::BattleMonsterModel::getInstance()->addListener(weakly(_current.get(), &EnemyLogic::updateData));
    return true;
}

void EnemiesLogic::update(float dt)
{
    if (!_current)
        return;
    // The monster moves first, so a state it reaches in this frame is seen by the tests below
    // without a frame's delay.
    _current->update(dt);
    EnemyEffectViewManager::getInstance()->update(dt);

    const EnemyLogic::State monster = _current->getLogicState();
    // At most one change is made in a frame. After `BattleNext` has become `BattleInit`,
    // `BattleReady` can follow in the next frame at the earliest.
    if (_state == State::BattleInit && monster == EnemyLogic::State::BattleReady)
        _changeState(State::BattleReady);
    else if (_state == State::BattleEnd && monster == EnemyLogic::State::Ghost)
        _changeState(State::BattleEndComplete);
    else if (_state == State::BattleNext && monster == EnemyLogic::State::BattleInit)
        _changeState(State::BattleInit);
}

void EnemiesLogic::_changeState(State state)
{
    _state = state;
    // Without a first wave the state remains `QuestStart`. Otherwise the nested call goes straight
    // on to `BattleInit`, so the constructor leaves that state behind.
    if (state == State::QuestStart && _activateEnemy(1))
        _changeState(State::BattleInit);
    else if (state == State::BattleInit)
        battleHud().resetEnemyGauge();
    else if (state == State::Battle && _current)
        _current->changeLogicStateBattle();
    else if (state == State::BattleBurst && _current)
        _current->changeLogicStateBattleBurst();
}

void EnemiesLogic::changeStateBattleFromBurst()
{
    // Set directly, because `_changeState` would also send the monster the plain battle change
    // instead of its return from the burst.
    _state = State::Battle;
    if (_current)
        _current->changeLogicStateBattleFromBurst();
}

void EnemiesLogic::changeStateBattleNext(int index)
{
    // The phase changes only if there was a monster to activate; `update` then waits for that
    // monster to reach its own `BattleInit`.
    if (_activateEnemy(index))
        _changeState(State::BattleNext);
}

void EnemiesLogic::onReceiveEnemyAttackStart(const std::vector<int>& targets, int actionId)
{
    // Without waves there is no current monster, and the event is dropped, as in the methods
    // below.
    if (_current)
        _current->attackMotionStart(targets, actionId, 1);
}

void EnemiesLogic::onReceiveMonsterStatusUpdate(const Model::Entity::BattleMonsterEntityDiff& diff)
{
    if (_current)
        _current->onReceiveMonsterStatusUpdate(diff);
}

void EnemiesLogic::playBattleInitAnimation()
{
    if (_current)
        _current->playBattleInitAnimation();
}

void EnemiesLogic::playBurstStart()
{
    if (_current)
        _current->playBurstStart();
}

} // namespace QVN
