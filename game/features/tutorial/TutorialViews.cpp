#include "game/features/tutorial/TutorialViews.h"

#include "game/features/tutorial/TutorialModalLayer.h"
#include "game/ui/binding/ViewReader.h"

namespace QVN {

void registerTutorialViews()
{
    registerView<View::TutorialModalLayer>();
}

} // namespace QVN
