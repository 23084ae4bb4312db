// The editor of the battle's buttons: the player drags, resizes and mirrors them, and OK stores where they stand.
//
// The battle builds its buttons from the same layout and the same stored keys, so what the editor shows is what the
// next battle shows. Nothing is stored before OK; Reset only puts the layout's arrangement back on the screen.
#pragma once

#include "game/base/QVNUserDefault.h"
#include "game/ui/binding/LayoutView.h"
#include "platform/engine/scene/Layer.h"

#include <functional>
#include <memory>

namespace engine {
class Scene;
}

namespace QVN {

class HUDCustomizeScene : public engine::Layer, public HoldsLayout<HUDCustomizeScene> {
public:
    static constexpr const char* SceneIdentifier = "HUDCustomizeScene";
    static constexpr const char* Layout = "QuestBattle/HUDCustomize/HUDCustomizeLayer.csb";

    /// Size codes of the attack, guard and skill buttons; a tap cycles Normal, Large, Small.
    enum ButtonSize : int { Normal = 0, Small = 1, Large = 2 };
    static float buttonSizeToScale(ButtonSize size);
    static ButtonSize nextButtonSize(int size);

    /// Empty when the editor cannot be built.
    static engine::Scene* createScene(std::function<void()> backAction);

    HUDCustomizeScene();
    ~HUDCustomizeScene() override;

    bool init() override;
    void setBackAction(std::function<void()> backAction);
    void onEnter() override;
    void onExit() override;

    struct impl;

private:
    std::unique_ptr<impl> _impl;
};

} // namespace QVN
