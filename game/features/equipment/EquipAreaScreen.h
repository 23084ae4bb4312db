// What the screens of the equipment's area share beyond the frame that each shows on entry with its info-bar page: the
// loading events, of which they show nothing, since each shows its own.
#pragma once

#include "game/base/InfoBarPageId.h"
#include "game/ui/menu/BaseMenuScene.h"

namespace QVN {

/// `Self::Page` is the screen's info-bar page (MenuScreen).
template <class Self>
class EquipAreaScreen : public MenuScreen<Self>, public SubSceneHelper<Self> {
public:
    using Back = std::function<void(Self*)>;
    using BaseMenuScene::init;
    using SubSceneHelper<Self>::create;

    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }
};

} // namespace QVN
