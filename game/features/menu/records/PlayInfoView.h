// The play records: creation date, login days, quest results, battle figures and weapon use, as texts that the view
// model makes.
#pragma once

#include "game/ui/binding/LayoutView.h"

#include <array>
#include <string>

namespace QVN::View {

class PlayInfoView : public LayoutView<PlayInfoView> {
public:
    static constexpr const char* Layout = "Menu/PlayInfoView.csb";
    static constexpr size_t TextCount = 18;

    /// In the order of `NodeNames`.
    struct Param {
        std::array<std::string, TextCount> texts;
    };
    /// The text nodes under "ScrollView", one for each text of a `Param`.
    static const std::array<const char*, TextCount> NodeNames;

    void updateView(const Param& param);
};

} // namespace QVN::View
