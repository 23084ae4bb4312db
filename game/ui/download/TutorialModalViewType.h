#pragma once

namespace QVN::View {

/// The lists of tip pictures.
enum class TutorialModalViewGroup {
    Battle,
    Equip,
    QuestSolo,
    QuestMulti,
    Guild,
    Mission,
    Mypage,
    QuestLoading,
    Menu,
    None
};

/// One tip.
struct TutorialModalViewType {
    TutorialModalViewGroup group = TutorialModalViewGroup::None;
    unsigned index = 0;
};

} // namespace QVN::View
