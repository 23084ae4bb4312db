#pragma once

namespace QVN {

void registerEquipmentViews();

} // namespace QVN
