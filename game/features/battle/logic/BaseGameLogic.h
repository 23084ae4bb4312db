#pragma once

#include "game/base/Event.h"

namespace QVN {

/// The base of everything that acts in a battle. One that takes events holds a `BattleEvent::Subscription`.
class BaseGameLogic : public System::EventListener {};

} // namespace QVN
