/*
 * Writes the prepared texts into the nodes of the play-record layout. Names and texts are matched
 * by position alone: the text at one index goes to the node named at the same index, and no check
 * is made that the two belong together.
 */
#include "game/features/menu/records/PlayInfoView.h"

#include "platform/engine/widgets/Text.h"

namespace QVN::View {

// The order must follow the list built in `PlayInfoViewModel::makeParam()`. Swapping two names
// here puts figures under the wrong headings without any error. A name too many fails to compile,
// but one too few leaves a null pointer in the last place, so change `TextCount`, this list and
// makeParam() together.
const std::array<const char*, PlayInfoView::TextCount> PlayInfoView::NodeNames = {"hunter_create_date",
                                                                                  "hunter_create_after",
                                                                                  "login_days",
                                                                                  "max_login_days",
                                                                                  "quest_clear_count",
                                                                                  "quest_fail_count",
                                                                                  "max_damage",
                                                                                  "max_combo",
                                                                                  "guard_count",
                                                                                  "just_guard_count",
                                                                                  "skill_use_count",
                                                                                  "burst_count",
                                                                                  "one_handed_sword_count",
                                                                                  "gun_count",
                                                                                  "staff_count",
                                                                                  "two_handed_sword_count",
                                                                                  "bow_count",
                                                                                  "orb_count"};

void PlayInfoView::updateView(const Param& param)
{
    lazyInit();
    // The text nodes are looked up below this one, so without it the update ends and nothing is
    // written.
    engine::Node* scroll = child("ScrollView");
    if (!scroll)
        return;
    // The creation date and its background start hidden, for a hunter that has none to show.
    for (const char* name : {"hunter_create_date", "hunter_create_after", "hunter_create_date_bg"})
        Maybe::setVisible(childOf(scroll, name), true);
    // For example, index 8 puts the guard rate into "guard_count" and index 9 the just-guard rate
    // into "just_guard_count".
    for (size_t i = 0; i < TextCount; ++i)
        Maybe::setString(childOf<engine::Text>(scroll, NodeNames[i]), param.texts[i]);
}

} // namespace QVN::View
