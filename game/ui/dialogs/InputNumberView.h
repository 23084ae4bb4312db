#pragma once

#include "game/ui/binding/LayoutView.h"

namespace QVN::View {

/// A number pad. It reports its number as text, which is empty while nothing is typed.
class InputNumberView : public LayoutView<InputNumberView> {
public:
    static constexpr const char* Layout = "Common/InputNumberView.csb";
    static constexpr int MostDigits = 9;

    int maxDigits = MostDigits;
    std::function<void(const std::string&)> onChangedNumber, onDecide;

private:
    void bind() override;
    void _inputNum(int digit);
    void _pressedBackButton();
    void _changedNumber();
    std::string _returnNumString() const { return _digits; }

    std::string _digits;
};

} // namespace QVN::View
