/*
 * Builds the scripted camera movements from a few key shots, filling in the rows between them. A
 * static `Path` is made on the first call of each getter and kept, and the table handed out points
 * into its vectors. Rows are counted from 0, so a movement whose last key is at row 56 has 57 of
 * them. The lens angles are stored as they are, and `convertAngle` is left to the reader of the
 * table.
 */
#include "game/features/battle/view/CameraWorkMotions.h"

#include <cmath>
#include <numbers>
#include <vector>

using engine::Vec3;

namespace QVN {
namespace {

struct Shot {
    Vec3 eye, centre;
    float angle;
};

// A share of 0 gives `from` and 1 gives `to`. The movements use it for a key just short of the
// end.
Shot between(const Shot& from, const Shot& to, float share)
{
    return {glm::mix(from.eye, to.eye, share), glm::mix(from.centre, to.centre, share),
            glm::mix(from.angle, to.angle, share)};
}

/// A shot, and how the camera gets there from the key before. A bend of 0 is an even pace, 1 starts from rest and -1
/// comes to rest. The centre keeps pace with the eye's x.
struct Key {
    int row;
    Shot shot;
    Vec3 eyeBend{0};
    float angleBend = 0;
    float power = 2;
};

class Path {
public:
    Path(const Shot& start, std::initializer_list<Key> keys)
    {
        _add(start);
        for (const Key& key : keys)
            _moveTo(key);
    }

    // The pointers hold only while the path lives and gets no more rows, which is why the paths
    // are static and constant.
    CameraWorkTable table() const
    {
        return {_eyes.data(), _centres.data(), _angles.data(), static_cast<int>(_eyes.size())};
    }

private:
    void _add(const Shot& shot)
    {
        _eyes.push_back(shot.eye);
        _centres.push_back(shot.centre);
        _angles.push_back(shot.angle);
    }

    void _moveTo(const Key& key)
    {
        const Shot from{_eyes.back(), _centres.back(), _angles.back()};
        // The rows still to add, the key's own included. With one row present, a key at row 30
        // gives 30 steps: 29 in between and the key. Keys must come in rising order of rows; for a
        // key on the very next row the loop adds nothing.
        const int steps = key.row + 1 - static_cast<int>(_eyes.size());
        for (int step = 1; step < steps; ++step) {
            const float even = static_cast<float>(step) / static_cast<float>(steps);
            // Zero at both ends, so a bend changes the pace but not where the movement arrives.
            // Halfway with power 2 it is 0.25 - 0.5 = -0.25: a bend of 1 gives a share of 0.25,
            // and -1 gives 0.75.
            const float curve = std::pow(even, key.power) - even;
            const Vec3 share = even + key.eyeBend * curve;
            _add({glm::mix(from.eye, key.shot.eye, share), glm::mix(from.centre, key.shot.centre, share.x),
                  glm::mix(from.angle, key.shot.angle, even + key.angleBend * curve)});
        }
        _add(key.shot);
    }

    std::vector<Vec3> _eyes, _centres;
    std::vector<float> _angles;
};

const Shot Opening{{0.588f, 198.466f, 752.472f}, {2.977f, 20, -162}, 35.508f};
const Shot OpeningFirstStep{{1.127f, 209.759f, 781.305f}, {2.977f, 20, -162}, 35.174f};
const Shot ZakoRest{{-0.247f, 554.737f, 1467.525f}, {2.977f, 20, -162}, 28.719f};
const Shot ZakoBurst{{0.598f, 407.998f, 1499.795f}, {2.977f, 127, -162}, 31.1f};
// The way back starts here, slightly off `ZakoBurst`.
const Shot ZakoBurstLeft{{0.594f, 408.732f, 1499.634f}, {2.977f, 126.472f, -162}, 31.078f};

const Shot WarningStart{{186.959f, 67.533f, 312.541f}, {-313.914f, 191.223f, -687.566f}, 53.13f};
const Shot WarningWidest{{-21.652f, 17.229f, 613.945f}, {60.301f, 246.502f, -395.101f}, 66.075f};
const Shot WarningTurn{{-29, 52, 716}, {66, 232, -358}, 63.5f};
const Shot BossRest{{0, 474.946f, 1476.966f}, {2.977f, 57.435f, -71.769f}, 35.508f};
const Shot BossBurst{{0.326f, 263.493f, 1341.41f}, {2.977f, 211.435f, -71.769f}, 43.603f};
const Shot BossBurstLeft{{0.324f, 264.55f, 1342.088f}, {2.977f, 210.675f, -71.769f}, 43.521f};

const Shot PvPOpening{{0, 438.669f, 1180.155f}, {0, 400, 331.694f}, 65.238f};
const Shot PvPRest{{0.001f, 238.355f, 789.431f}, {-0.001f, 25.728f, -386.18f}, 46.213f};

/// How far along a movement is in the row before it settles.
constexpr float NearlyThere = 0.998f;

} // namespace

CameraWorkTable CameraWorkMotions::getQuestStart()
{
    // The equal keys hold the opening shot up to row 30.
    static const Path path(Opening, {{30, Opening},
                                     {31, OpeningFirstStep},
                                     {55, between(Opening, ZakoRest, 0.99f), {0, 0.15f, 0}},
                                     {56, ZakoRest}});
    return path.table();
}

CameraWorkTable CameraWorkMotions::getQuestWarning()
{
    static const Path path(WarningStart, {{54, WarningWidest, {-0.45f, -0.85f, 0.27f}},
                                          {60, WarningTurn, {-0.9f, 0.6f, 0}, 0.8f},
                                          {104, between(WarningTurn, BossRest, NearlyThere), {0.3f, 0.07f, 0.02f}},
                                          {105, BossRest}});
    return path.table();
}

CameraWorkTable CameraWorkMotions::getQuestVezuBoss()
{
    static const Path path(BossRest, {{20, between(BossRest, BossBurst, NearlyThere), Vec3(0), 1, 3}, {21, BossBurst}});
    return path.table();
}

CameraWorkTable CameraWorkMotions::getQuestVezuBossBack()
{
    static const Path path(BossBurstLeft, {{20, BossRest, Vec3(0), -1}, {21, BossRest}});
    return path.table();
}

CameraWorkTable CameraWorkMotions::getQuestVezuZako()
{
    static const Path path(ZakoRest, {{20, between(ZakoRest, ZakoBurst, NearlyThere)}, {21, ZakoBurst}});
    return path.table();
}

CameraWorkTable CameraWorkMotions::getQuestVezuZakoBack()
{
    // The repeated rest keeps this as long as the way there, 22 rows.
    static const Path path(ZakoBurstLeft, {{20, ZakoRest}, {21, ZakoRest}});
    return path.table();
}

CameraWorkTable CameraWorkMotions::getPvPStart()
{
    // Power 9 leaves the camera almost still at first: halfway, the share is about 0.002. The last
    // key then has one row before it, at three quarters of the remaining 5 percent.
    static const Path path(
        PvPOpening,
        {{29, PvPOpening}, {64, between(PvPOpening, PvPRest, 0.95f), Vec3(1), 1, 9}, {66, PvPRest, Vec3(-1), -1}});
    return path.table();
}

// Divides the tangent, not the angle: 45 degrees give atan(1 / 1.1268), about 41.6. The angle has
// to stay below 90, where the tangent breaks off.
float CameraWorkMotions::convertAngle(float angle)
{
    constexpr double Radian = std::numbers::pi / 180;
    constexpr double LensAspect = 1.1267605634;
    return static_cast<float>(std::atan(std::tan(angle * Radian) / LensAspect) / Radian);
}

} // namespace QVN
