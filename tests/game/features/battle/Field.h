#pragma once

#include "game/base/EventSystem.h"
#include "game/features/battle/BattleScene.h"
#include "game/features/battle/hud/HudButtons.h"
#include "game/features/battle/hud/HudGauges.h"
#include "game/features/battle/logic/BattleEvents.h"
#include "game/features/battle/view/GameView.h"
#include "game/render/effects/EffectManager.h"
#include "game/ui/binding/ViewHelpers.h"
#include "tests/support/game/Game.h"

#include <gmock/gmock.h>

/// A battle's views with no room and no game logic, so that a test alone decides what happens on them.
class Field : public testing::Test, public support::Game, public QVN::System::EventListener {
protected:
    using Event = std::shared_ptr<const QVN::System::Event>;

    // Leaves the battle as its scene would, so that the next test's battle holds none of this one's waves.
    ~Field() override { QVN::BattleScene::releaseBattleState(); }

    void openField()
    {
        QVN::BishamonEffectManager::createInstance();
        view = QVN::GameView::create();
        QVN::GameViewManager::getInstance()->retainGameView(view);
        hud = view->getUILayer();
        showNode(view)->scheduleUpdate();
    }

    bool HandleEvent(const Event& event) override
    {
        heard.push_back(event);
        return true;
    }

    template <class Payload>
    std::vector<Payload> payloads(const QVN::BattleEvent::Category<Payload>& category) const
    {
        std::vector<Payload> found;
        for (const Event& event : heard) {
            if (const Payload* payload = category.match(event))
                found.push_back(*payload);
        }
        return found;
    }
    long count(const QVN::BattleEvent::Category<void>& category) const
    {
        return std::ranges::count_if(heard, [&](const Event& event) { return category.match(event); });
    }
    /// A child of the enemy gauge's layout.
    template <class T = engine::Node>
    T* onGauge(const char* name) const
    {
        return QVN::childOf<T>(hud->getEnemyGauge()->getChildren().front(), name);
    }

    QVN::GameView* view = nullptr;
    QVN::UILayer* hud = nullptr;
    std::vector<Event> heard;

private:
    QVN::BattleEvent::Subscription _events{this,
                                           {QVN::BattleEvent::BurstButtonPressed,
                                            QVN::BattleEvent::AttackButtonReleased, QVN::BattleEvent::EnemyAttackHit,
                                            QVN::BattleEvent::SkillGaugeFull, QVN::BattleEvent::SkillGaugeLevelUp,
                                            QVN::BattleEvent::EnemyStunned, QVN::BattleEvent::EnemyDied}};
};
