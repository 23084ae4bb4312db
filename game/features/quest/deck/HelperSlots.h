// What the solo deck, the helper selection and the result all draw of a helper.
#pragma once

#include "game/features/quest/deck/QuestHelperViewModels.h"
#include "game/ui/Routes.h"

namespace QVN::HelperSlots {

inline constexpr const char* Layout = "QuestMap/SoloHelperSelect/QuestHelperSelectedItem.csb";

/// Shows the helper on one slot, all but its number.
void fill(engine::Node* slot, const Model::Dto::QuestHelperHunterDto& helper);
void clear(engine::Node* slot);
/// `slots` is the node whose children are the three slots.
void animate(engine::Node* slots);
void update(engine::Node* slots, const ViewModel::QuestHelperHunterViewModel::BySlot& selected);
/// The weapon, and the friend and guild marks, of a slot or a row.
void showMarks(engine::Node* card, const Model::Dto::QuestHelperHunterDto& helper);
std::string numberImage(int slot);
void pushStatus(const Model::Dto::HunterLiteDto& hunter, Routes::StatusCameFrom cameFrom);

} // namespace QVN::HelperSlots
