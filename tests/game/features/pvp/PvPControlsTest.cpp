/*
 * Puts the duel's buttons and a single-touch listener into one shown scene and checks what touches
 * do to them. Every callback appends its button type and phase to one shared list, so a test
 * compares the exact order of reports. Most tests hand touches straight to a button; the
 * two-finger test goes through the listener.
 */
#include "game/features/pvp/PvPControls.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Sprite.h"
#include "tests/support/game/Game.h"

#include <gmock/gmock.h>

namespace QVN::PvP {
namespace {

using engine::Touch;
using engine::Vec2;

class PvPControls : public testing::Test, public support::Game {
protected:
    PvPControls()
    {
        ui = PvPUILayer::create();
        touches = SingleTouchListener::create();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(ui);
        scene->addChild(touches);
        show(scene);
        ui->entryTouchListener(touches);
        for (const int type : {PvPUILayer::UIAttack, PvPUILayer::UIGuard, PvPUILayer::UISkill})
            ui->setUIButtonCallBack(type, [this, type](engine::Node*, int phase) { heard.emplace_back(type, phase); });
        // A button's position is read when a test asks for it, so the slide gets 30 frames first.
        ui->slideInBattleButtons();
        frames(30);
    }

    Vec2 at(PvPUILayer::ActType type, Vec2 shift = {}) const { return ui->getActButton(type)->getPosition() + shift; }

    PvPUILayer* ui = nullptr;
    SingleTouchListener* touches = nullptr;
    std::vector<std::pair<int, int>> heard;
};

TEST_F(PvPControls, AFingerThatSlidesOffEndsThePressAndOneThatComesBackPressesAgain)
{
    play("shot pvp-controls.png");
    ActButton* attack = ui->getActButton(PvPUILayer::Attack);
    const float outside = attack->getRadius() + 10;
    Touch down(1, at(PvPUILayer::Attack)), away(1, at(PvPUILayer::Attack, {outside, 0})),
        back(1, at(PvPUILayer::Attack, {2, 0}));
    EXPECT_TRUE(attack->onTouchBegan(down));
    EXPECT_EQ(attack->getCurrentState(), ActButton::State::Pressed);
    attack->onTouchMoved(away);
    EXPECT_EQ(attack->getCurrentState(), ActButton::State::Normal);
    // Coming back reports 0 and then 1, while sliding out reports 2 as a release does, so the
    // final end finds nothing pressed.
    attack->onTouchMoved(back);
    attack->onTouchMoved(away);
    attack->onTouchEnded(away);
    using P = PvPUILayer;
    EXPECT_THAT(heard,
                testing::ElementsAre(std::pair{P::UIAttack, 0}, std::pair{P::UIAttack, 2}, std::pair{P::UIAttack, 0},
                                     std::pair{P::UIAttack, 1}, std::pair{P::UIAttack, 2}))
        << "a release outside sends nothing more";

    heard.clear();
    // A touch that begins outside is refused and adds nothing, so the 0 below comes from the touch
    // on the centre; a cancel reports 3, not 2.
    EXPECT_FALSE(attack->onTouchBegan(away));
    attack->onTouchBegan(down);
    attack->onTouchCancelled(down);
    EXPECT_THAT(heard, testing::ElementsAre(std::pair{P::UIAttack, 0}, std::pair{P::UIAttack, 3}));
}

TEST_F(PvPControls, OnlyTheFirstFingerReachesTheButtons)
{
    Touch first(1, at(PvPUILayer::Guard)), second(2, at(PvPUILayer::Skill));
    Touch* both[] = {&first, &second};
    Touch* secondOnly[] = {&second};
    touches->touchesBegan(both);
    // The second finger begins and ends while the first is down: it must neither press Skill nor
    // release Guard.
    touches->touchesBegan(secondOnly);
    touches->touchesEnded(secondOnly);
    touches->touchesEnded(both);
    EXPECT_THAT(heard,
                testing::ElementsAre(std::pair{int(PvPUILayer::UIGuard), 0}, std::pair{int(PvPUILayer::UIGuard), 2}));
}

TEST_F(PvPControls, ADisabledLookHoldsUntilItsStateIsChangedBackAndTheLightPulsesToRest)
{
    ActButton* skill = ui->getActButton(PvPUILayer::Skill);
    ui->setActButtonChangeState(PvPUILayer::Skill, false);
    // Enabling alone does not lift the disabled look; only the change of state below does, and it
    // makes the button enabled again.
    ui->setActButtonEnable(PvPUILayer::Skill, true);
    EXPECT_EQ(skill->getCurrentState(), ActButton::State::Disabled);
    EXPECT_FALSE(skill->getEnabled());
    ui->setActButtonChangeState(PvPUILayer::Skill, true);
    EXPECT_EQ(skill->getCurrentState(), ActButton::State::Normal);
    EXPECT_TRUE(skill->getEnabled());

    ui->setActButtonEnable(PvPUILayer::Attack, false);
    Touch down(1, at(PvPUILayer::Attack));
    EXPECT_FALSE(ui->getActButton(PvPUILayer::Attack)->onTouchBegan(down));

    skill->startEmission(3, 0.5f);
    // At 60 frames a second, three half-second pulses last 90 frames: frame 45 is the middle of
    // the second, and frame 95 lies past the last, where the light is still visible but fully
    // transparent until endEmission hides it.
    frames(45);
    EXPECT_GT(skill->getBrightSprite()->getOpacity(), 0) << "at the height of its second pulse";
    frames(50);
    EXPECT_TRUE(skill->getBrightSprite()->isVisible());
    EXPECT_EQ(skill->getBrightSprite()->getOpacity(), 0);
    skill->endEmission();
    EXPECT_FALSE(skill->getBrightSprite()->isVisible());
}

} // namespace
} // namespace QVN::PvP
