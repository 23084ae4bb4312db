// The built monsters, guides and effects, through the runtimes that play them.
#include "game/render/characters/EdgedSkeleton.h"
#include "game/render/effects/EffectPlayer.h"
#include "platform/engine/io/FileSystem.h"
#include "tests/support/platform/Stage.h"

#include <set>

#include <gmock/gmock.h>
#include <rapidjson/document.h>

using namespace engine;
using namespace QVN;

namespace {

using Names = std::vector<std::string>;

/// Every way to join one piece of each list.
Names joined(std::initializer_list<Names> lists)
{
    // The single empty string is the seed: with no names to extend, the loops would never add one.
    // {"attack_"}, {"1", "2"} grows from "" to "attack_" and then to "attack_1" and "attack_2".
    Names names{""};
    for (const Names& pieces : lists) {
        // Takes the names so far out of the list, which leaves it empty for the longer ones while
        // the old ones are still being walked.
        for (const std::string& start : std::exchange(names, {}))
            for (const std::string& piece : pieces)
                names.push_back(start + piece);
    }
    return names;
}

class BattleContent : public testing::Test, public support::Stage {
protected:
    // Lets the tests name pictures and skeletons relative to the unpacked content. The tables and
    // archives lie outside it and are named by their full path.
    BattleContent() { files().addSearchPath(FileSystem::contentFolder() + "unpacked"); }

    static rapidjson::Document table(const std::string& name)
    {
        rapidjson::Document rows;
        // Parse copies the strings into the document, so the text read here may go away after this
        // line.
        rows.Parse(files().read(FileSystem::contentFolder() + "masters/" + name + ".json").value().c_str());
        return rows;
    }

    /// 0 for an animation that the skeleton lacks.
    static int framesOf(SkeletonNode2D& figure, const std::string& name)
    {
        // The duration is in seconds and the tables count 30 frames to the second. Rounding
        // matters: 13 frames stored as 0.4333 give 12.999, which a plain cast would turn into 12.
        const skeletal::AnimationData* animation = figure.getSkeleton().getData().findAnimation(name);
        return animation ? int(std::lround(animation->duration * 30)) : 0;
    }

    // A skeleton that does not load throws and ends the test, since callers use the result without
    // a check. A missing or empty animation is only recorded, so that one run names them all.
    static SkeletonNode2D* figureWith(const std::string& stem, const Names& animations)
    {
        SkeletonNode2D* figure = SkeletonNode2D::createWithFile(stem + ".json", stem + ".atlas");
        if (!figure)
            throw std::runtime_error("cannot load " + stem);
        for (const std::string& name : animations)
            EXPECT_GT(framesOf(*figure, name), 0) << stem << " " << name;
        return figure;
    }
};

TEST_F(BattleContent, EveryMonsterHasItsPicturesAndAnimationsAndKeepsToItsTimings)
{
    const rapidjson::Document monsters = table("monsters"), timings = table("monster_bones");
    // An empty table would let the loop below pass without checking anything.
    ASSERT_FALSE(monsters.Empty());
    // One prefix, seven attacks and four phases make 28 names; the seven added below bring them to
    // 35.
    Names animations =
        joined({{"attack_"}, {"1", "2", "3", "4", "5", "6", "7"}, {"_wait", "_loop", "_attack", "_back"}});
    animations.insert(animations.end(), {"wait", "enter", "damage", "die", "piyopiyo_1", "piyopiyo_2", "piyopiyo_3"});

    for (const auto& monster : monsters.GetArray()) {
        const std::string id = std::to_string(monster["id"].GetInt());
        SCOPED_TRACE("monster " + id);
        SkeletonNode2D* figure = figureWith("monsters/m_" + id + "/monster_" + id, animations);
        EXPECT_TRUE(figure->getSkeleton().findBone("rage_bone"));
        EXPECT_TRUE(files().exists("monsters/m_" + id + "/banner_" + id + ".png"));
        EXPECT_TRUE(files().exists("thumbnails/monsters/t_" + id + ".png"));
        // Timings belong to a skeleton's bone id and not to a monster, so monsters that share the
        // id are held to the same rows. Motion 3 with the phase "back" is compared with the
        // animation "attack_3_back".
        for (const auto& timing : timings.GetArray()) {
            if (timing["monster_bone_id"] != monster["monster_bone_id"])
                continue;
            const std::string attack = "attack_" + std::to_string(timing["motion_id"].GetInt()) + "_";
            for (const char* phase : {"wait", "loop", "attack", "back"})
                EXPECT_EQ(framesOf(*figure, attack + phase), timing["frames"][phase].GetInt()) << attack << phase;
        }
    }
}

TEST_F(BattleContent, TheGuidesHaveEveryMood)
{
    // The results are not needed, because figureWith does the checking.
    figureWith("character/zozazu_tutorial/zozazu", {"normal", "happy", "surprise", "trouble", "anger", "sad"});
    figureWith("character/zevev_tutorial/Zevev", {"normal", "grass"});
    figureWith("guild/guild_search_top/Zevev", {"wait"});
    figureWith("monsters/zozazu/zozazu", {"wait"});
}

TEST_F(BattleContent, EveryEffectLoadsAndEitherExpiresOrLastsUntilStopped)
{
    const Names elements{"fire", "wind", "earth", "water", "light", "dark", "steel", "dragon"};
    // These are file names, so their spelling has to follow the files, odd as some of it is.
    const std::vector<Names> oneShots{
        {"statusup", "statusweak", "heeleffect", "break", "combostop", "enemy_die", "rage", "standby_monster",
         "standby_boss", "burst_Invocation", "guard_magic_end", "eff_pc_cause"},
        joined({{"eff_pc_", "eff_en_"}, {"seal", "buff_release", "debuff_release"}}),
        joined({{"target_front", "target_back"}, {"_left", "_right"}}),
        joined({{"hit_", "burst_cutin_", "coopburst_"}, elements}),
        joined({{"skill_"}, elements, {"_sword", "_gun", "_magic"}}),
        joined({{"burst_"}, elements, {"_fighter", "_gunner", "_magician", "_combi"}}),
        joined({{"motion_sword_", "motion_double_hand_sorwd_0"}, {"1", "2", "3", "4"}, {"_left", "_right"}}),
        joined({{"motion_magic_0", "motion_orb_0"}, {"1", "2", "3"}, {"_left", "_right"}}),
        joined({{"motion_gun_0"}, {"1", "2", "3", "4", "5", "6"}, {"_left", "_right"}}),
        joined({{"motion_bow_"}, {"0102", "0304", "05"}, {"_left", "_right"}}),
    };
    // Effects that repeat until they are stopped; they must still be playing when the others are
    // over.
    const std::vector<Names> lasting{
        {"eff_pc_barrier", "eff_en_barrier", "monster_rage_repeat", "monster_cooldown", "guard_magic"},
        joined({{"stan_", "impact_"}, {"aveter", "monster"}}),
        joined({{"skillcharge0"}, {"1", "2", "3", "4", "5"}}),
    };
    // The instance comes first, then the list, then its layer, all before a player for "front" is
    // made. The inner block ends the player's life before the instance is destroyed.
    BishamonEffectManager::createInstance();
    BishamonEffectManager::createEffectList("front");
    BishamonEffectManager::setParentLayer("front", scene(), 1);
    {
        BishamonEffectPlayer player("front");
        // The nodes are asked again after the frames have run, so one whose effect has expired
        // must still exist then.
        std::map<std::string, BishamonEffectNode*> nodes;
        for (const auto* families : {&oneShots, &lasting})
            for (const Names& family : *families)
                for (const std::string& name : family)
                    ASSERT_TRUE(nodes[name] = player.playEffectOnce("effect/" + name, {320, 568})) << name;

        // All effects run side by side through the same 90 frames, which is therefore the longest
        // that a one-shot may last.
        frames(90);
        for (const auto* families : {&oneShots, &lasting})
            for (const Names& family : *families)
                for (const std::string& name : family)
                    EXPECT_EQ(nodes[name]->isPlaying(), families == &lasting) << name;
    }
    BishamonEffectManager::destroyInstance();
    EXPECT_THAT(takeMisses(), testing::IsEmpty());
}

/// A battle asks for the archive named after the first two pieces of a cue's path.
TEST_F(BattleContent, EveryMonsterCueLoadsAndLiesInAnArchiveThatABattleAsksFor)
{
    // Many events may name the same cue; the set checks each one once.
    std::set<std::string> cues;
    const rapidjson::Document rows = table("monster_effects");
    for (const auto& row : rows.GetArray())
        for (const auto& event : row["effects"].GetArray())
            if (event.HasMember("play"))
                for (const auto& cue : event["play"].GetArray())
                    cues.insert(cue["anime_name"].GetString());
    ASSERT_FALSE(cues.empty());

    for (const std::string& cue : cues) {
        // Cuts the path at its second slash: "a/b/c/d" gives "a/b.zip". The effect itself is then
        // created from the folder "a/b/c" and the name "d", split at the last slash.
        const std::string archive = cue.substr(0, cue.find('/', cue.find('/') + 1)) + ".zip";
        EXPECT_TRUE(files().exists(FileSystem::contentFolder() + "assets/" + archive)) << archive;
        EXPECT_TRUE(BishamonEffectNode::create(cue.substr(0, cue.rfind('/')), cue.substr(cue.rfind('/') + 1))) << cue;
    }
}

} // namespace
