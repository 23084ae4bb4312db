// The battle's menu and the question that follows its resign button. Each callback runs at most once.
#pragma once

#include "game/ui/binding/LayoutView.h"

namespace QVN::Model {
// Declared only, as updateView takes it by reference; code that fills in a quest needs the full
// type.
struct QuestDetailParam;
}

namespace QVN::View {

class BattleMenuDialogView : public LayoutView<BattleMenuDialogView> {
public:
    static constexpr const char* Layout = "QuestBattle/BattleMenuDialogView.csb";

    // Setting a callback again replaces the one before. Since a press uses it up, it has to be set
    // anew before the button can answer again.
    void setResignCallback(std::function<void()> callback) { _onResign = std::move(callback); }
    void setBackCallback(std::function<void()> callback) { _onBack = std::move(callback); }
    void setDebugCallback(std::function<void()> callback) { _onDebug = std::move(callback); }
    void updateView(const Model::QuestDetailParam& quest);

private:
    void bind() override;
    void _onPressResignButton();
    void _onPressBackButton();
    void _onPressDebugButton();

    // Empty until set, and empty again after the press; each button uses up only its own.
    std::function<void()> _onResign, _onBack, _onDebug;
};

// Shows no data of its own, so there is nothing to update: only the two callbacks need setting.
class RetireDialogView : public LayoutView<RetireDialogView> {
public:
    static constexpr const char* Layout = "QuestBattle/RetireDialogView.csb";

    void setResignCallback(std::function<void()> callback) { _onResign = std::move(callback); }
    void setBackCallback(std::function<void()> callback) { _onBack = std::move(callback); }

private:
    void bind() override;
    void _onPressResignButton();
    void _onPressBackButton();

    std::function<void()> _onResign, _onBack;
};

} // namespace QVN::View
