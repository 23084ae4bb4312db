#include "game/app/CustomReaderRegister.h"

#include "game/ui/ToolkitViews.h"

namespace QVN {

void CustomReaderRegister::regist()
{
    registerToolkitViews();
}

} // namespace QVN
