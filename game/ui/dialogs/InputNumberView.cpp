#include "game/ui/dialogs/InputNumberView.h"

#include "platform/engine/widgets/Text.h"

namespace QVN::View {

void InputNumberView::bind()
{
    Maybe::setString(child<engine::Text>("Text_Num"), "");
    for (int digit = 0; digit <= 9; ++digit)
        onClick(this, "Button_" + std::to_string(digit), [this, digit] { _inputNum(digit); });
    onClick(this, "Button_Back", [this] { _pressedBackButton(); });
    onClick(this, "Button_OK", [this] { Maybe::call(onDecide, _returnNumString()); });
}

void InputNumberView::_inputNum(int digit)
{
    if (_digits == "0")
        _digits.clear();
    if (!_digits.empty() && int(_digits.size()) >= std::min(maxDigits, MostDigits))
        return;
    _digits += std::to_string(digit);
    _changedNumber();
}

void InputNumberView::_pressedBackButton()
{
    if (_digits.empty())
        return;
    _digits.pop_back();
    _changedNumber();
}

void InputNumberView::_changedNumber()
{
    Maybe::setString(child<engine::Text>("Text_Num"), _digits);
    Maybe::call(onChangedNumber, _returnNumString());
}

} // namespace QVN::View
