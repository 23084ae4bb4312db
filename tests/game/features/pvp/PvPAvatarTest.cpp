#include "game/features/pvp/PvPAvatar.h"
#include "game/render/effects/EffectManager.h"
#include "platform/engine/scene/Scene.h"
#include "tests/support/game/Game.h"

#include <gtest/gtest.h>

namespace {

using namespace QVN::PvP;
using QVN::WeaponType;

class PvPAvatarView : public testing::Test {
protected:
    PvPAvatarView()
    {
        game.playAs();
        QVN::BishamonEffectManager::createInstance();
        QVN::BishamonEffectManager::createEffectList("EffectLayer");
        scene = engine::Scene::create();
        for (engine::Node*& layer : {std::ref(avatars), std::ref(front), std::ref(numbers), std::ref(effects)}) {
            layer = engine::Node::create();
            scene->addChild(layer);
        }
        QVN::BishamonEffectManager::setParentLayer("EffectLayer", effects, 1);
        game.show(scene);
    }
    ~PvPAvatarView() override { QVN::BishamonEffectManager::destroyInstance(); }

    static PvPAvatarData dataFor(WeaponType weapon)
    {
        PvPAvatarData data;
        data.weaponType = weapon;
        data.name = "ハンター";
        return data;
    }

    template <class Avatar>
    Avatar* add(WeaponType weapon)
    {
        Avatar* avatar = Avatar::create(dataFor(weapon), front, numbers, effects);
        if (avatar)
            avatars->addChild(avatar);
        return avatar;
    }

    support::Game game;
    engine::Scene* scene = nullptr;
    engine::Node *avatars = nullptr, *front = nullptr, *numbers = nullptr, *effects = nullptr;
};

TEST_F(PvPAvatarView, EveryWeaponMakesBothAvatarsAndANonWeaponNone)
{
    for (const WeaponType weapon : {WeaponType::Bow, WeaponType::Gun, WeaponType::Sword, WeaponType::Magic,
                                    WeaponType::DoubleHandSword, WeaponType::Orb}) {
        SCOPED_TRACE(int(weapon));
        PvPPlayerAvatar* own = add<PvPPlayerAvatar>(weapon);
        PvPEnemyAvatar* enemy = add<PvPEnemyAvatar>(weapon);
        ASSERT_NE(own, nullptr);
        ASSERT_NE(enemy, nullptr);
        EXPECT_FALSE(own->isFlippedX());
        EXPECT_TRUE(enemy->isFlippedX());
        EXPECT_NE(own->getSkillGauge(), nullptr);
        avatars->removeAllChildren();
    }
    EXPECT_EQ(add<PvPPlayerAvatar>(WeaponType::None), nullptr);
    EXPECT_EQ(add<PvPEnemyAvatar>(static_cast<WeaponType>(17)), nullptr);
}

} // namespace
