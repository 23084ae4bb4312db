/*
 * Shows six equipment slots as buttons with thumbnails. The slot's index ties everything together:
 * button name, thumbnail, kept slot and the EquipType given to the callbacks.
 */
#include "game/ui/status/DeckContentView.h"

#include "game/ui/buttons/ButtonView.h"
#include "game/ui/thumbnails/ThumbnailViews.h"

namespace QVN::View {

void DeckContentView::bind()
{
    // In the order of EquipType, because the index is cast to it: "leg" at 3 is EquipType::Leg.
    constexpr const char* Buttons[MainSlotCount] = {"weapon", "head", "body", "leg", "back", "acce"};
    for (size_t index = 0; index < MainSlotCount; ++index) {
        ButtonView* button = onPress(Buttons[index], this, &DeckContentView::_onEquipPressed, EquipType(index));
        if (!button)
            continue;
        button->holdAction = weakly(this, &DeckContentView::_onEquipHolded, EquipType(index));
        _thumbnails[index] = childOf<Common::EquipThumbnailView>(button, "_normal");
    }
}

void DeckContentView::updateView(const Param& param)
{
    lazyInit();
    // Kept for the press and hold handlers, which pass on the slot's content, and kept even where
    // a thumbnail is missing.
    _slots = param.slots;
    for (size_t index = 0; index < MainSlotCount; ++index) {
        Common::EquipThumbnailView* thumbnail = _thumbnails[index];
        if (!thumbnail)
            continue;
        if (_slots[index])
            thumbnail->setHunterEquipThumbnail(*_slots[index], param.gender);
        else if (param.showAddMark)
            thumbnail->setAddEquipThumbnail();
        else
            thumbnail->setUndefinedEquipThumbnail();
    }
}

} // namespace QVN::View
