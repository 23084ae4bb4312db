// Typed text goes to the one receiver that has the focus. All text is UTF-8.
#pragma once

#include "platform/engine/core/Geometry.h"

#include <string_view>

namespace engine {

class TextReceiver {
public:
    /// Gives up the focus, without `onFocusLost`.
    virtual ~TextReceiver();

    virtual void onTextTyped(std::string_view text) = 0;
    /// What the input method is still composing; empty when it has finished.
    virtual void onTextComposing(std::string_view /*text*/) {}
    virtual void onBackspace() = 0;
    virtual void onReturn() = 0;
    virtual void onFocusLost() {}
};

/// `area`, in window coordinates, is where the input method shows its candidates. Null takes the focus away.
void setTextFocus(TextReceiver* receiver, const Rect& area = {});
TextReceiver* getTextFocus();

} // namespace engine
