#pragma once

#include "game/base/Event.h"
#include "platform/engine/scene/Layer.h"

namespace QVN {

/// The base of dialogs and full-screen layers.
class BaseLayer : public engine::Layer {
public:
    static constexpr auto StartShortLoadingCategoryId = System::EventUtilities::CreateUniqueCategoryId(1005);
    static constexpr auto StopShortLoadingCategoryId = System::EventUtilities::CreateUniqueCategoryId(1006);

    /// For a subclass whose `create` binds the loaded children at once.
    virtual void layoutInitialize() {}

    /// Ask the running menu screen, at the next tick, to show or hide its indicator.
    void startShortLoading();
    void stopShortLoading();
};

} // namespace QVN
