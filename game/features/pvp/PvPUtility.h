// Small helpers and constants of the duel's screens.
#pragma once

#include "game/ui/binding/LayoutView.h"
#include "platform/engine/scene/Layer.h"

namespace engine {
class Widget;
}

/// Keyed schedules that run whether or not their target is on stage.
class CCUpdater {
public:
    static void scheduleStartInterval(const void* target, std::function<void(float)> callback, float interval,
                                      const std::string& key);
    static void scheduleStop(const void* target, const std::string& key);
};

namespace QVN::PvP {

/// "%s" is "attack", "guard" or "skill".
namespace ResourcePath {
inline const std::string RESOURCE_PATH = "images/QuestBattle/battle_sprite/";
inline const std::string ACT_BUTTON = RESOURCE_PATH + "button_%s.png";
inline const std::string ACT_BUTTON_DISABLE = RESOURCE_PATH + "button_%s_disable.png";
inline const std::string ACT_BUTTON_GLOSS = RESOURCE_PATH + "button_%s_tekari.png";
inline const std::string ACT_BUTTON_LIGHT = RESOURCE_PATH + "button_%s_light.png";
inline const std::string BUTTON_MENU = RESOURCE_PATH + "button_menu.png";
} // namespace ResourcePath

namespace DConstants::SkillGauge {
inline const engine::Vec2 GAUGE_POSITION{9, 9};
}

namespace Utility {

/// The first state of the motion family that a weapon's state belongs to; -1 for a negative state.
int getMotionType(int state);
/// "01 : 30"
std::string parseTimeFromSecond(int seconds);
/// Keeps the empty pieces.
std::vector<std::string> split(const std::string& text, const std::string& separator);
/// The descendant at a path such as "Panel.Ok". Null, and no miss, when there is none.
engine::Node* searchNode(engine::Node* node, const std::string& path);

} // namespace Utility

/// A panel made from one layout, whose child "Exit" closes it.
class PvPViewBase : public engine::Layer, public HoldsLayout<PvPViewBase> {
public:
    using Layer::init;
    virtual bool init(const std::string& layoutFile);
    virtual void open() { setVisible(true); }
    virtual void close() { setVisible(false); }

protected:
    void initExit();

    engine::Node* _root = nullptr;
    engine::Widget* _exitButton = nullptr;
};

} // namespace QVN::PvP
