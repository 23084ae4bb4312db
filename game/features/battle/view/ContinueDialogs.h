// The offer of a revival, and the refusal for want of crystals. Both last as long as the game view, which shows and
// hides them; while hidden they call nothing.
#pragma once

#include "game/ui/binding/LayoutView.h"
#include "platform/engine/scene/Node.h"

namespace QVN {

class ContinueDialog : public engine::Node, public HoldsLayout<ContinueDialog> {
public:
    static constexpr const char* Layout = "Common/Dialog/ContinueDialogView";
    using Callback = std::function<void()>;

    static ContinueDialog* create() { return engine::make<ContinueDialog>(); }
    bool init() override;

    void setCrystal(int count);
    /// Starts the countdown, at whose end the dialog hides itself.
    void playAnimation();
    void stopAnimation();

    void setOnYes(Callback callback) { _onYes = std::move(callback); }
    void setOnNo(Callback callback) { _onNo = std::move(callback); }
    void setOnAnimationEnd(Callback callback) { _onAnimationEnd = std::move(callback); }

private:
    void _answer(Callback callback);

    engine::Node* _root = nullptr;
    Callback _onYes, _onNo, _onAnimationEnd;
};

class ContinueCrystalShortageDialog : public engine::Node, public HoldsLayout<ContinueCrystalShortageDialog> {
public:
    static constexpr const char* Layout = "Common/Dialog/ContinueCrystalShortageDialogView";
    static ContinueCrystalShortageDialog* create() { return engine::make<ContinueCrystalShortageDialog>(); }
    bool init() override;

    void setOnYes(std::function<void()> callback) { _onYes = std::move(callback); }

private:
    std::function<void()> _onYes;
};

} // namespace QVN
