#pragma once

#include "game/base/InfoBarPageId.h"

namespace QVN::Helper::InfoBarHelper {

/// Sets the info bar of the screen on top, if that is a menu.
void SetInfoBar(Model::InfoBarPageId page);

} // namespace QVN::Helper::InfoBarHelper
