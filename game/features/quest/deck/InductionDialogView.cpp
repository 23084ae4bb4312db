/*
 * Fills in a dialog about a full inventory: the message names the full kind, and two buttons push
 * the matching list scene, each list being given a callback that pops it again.
 */
#include "game/features/quest/deck/InductionDialogView.h"

#include "game/ui/Routes.h"
#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {

void InductionDialogView::updateView(bool equipHasSpace, bool materialHasSpace)
{
    if (!equipHasSpace || !materialHasSpace) {
        const std::string kind = equipHasSpace ? "素材" : "装備";
        Maybe::setString(child<engine::Text>("descritption"),
                         kind + "の所持数が限界です。\n売却して空きを作って下さい。");
    }
    const auto leadTo = [this](const char* name, const Routes::ToScene<Routes::Back>& list, bool enabled) {
        const auto open = [&list] { engine::director().pushScene(list([] { engine::director().popScene(); })); };
        if (ButtonView* button = onPress(name, this, open))
            button->setEnable(enabled);
    };
    // With equipment full and materials not, only the equipment button is enabled; the reverse
    // enables only the materials button. With both full, both are enabled and the message names
    // equipment.
    leadTo("equip_list", Routes::equipList, !equipHasSpace);
    leadTo("material_list", Routes::materialList, equipHasSpace || !materialHasSpace);
    onPress("button_cancell", this, [this] { removeAllChildren(); });
}

} // namespace QVN::View
