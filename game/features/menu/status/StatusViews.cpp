/*
 * Hands four view types of the status, title and profile screens to the view registry, one
 * registration call for each.
 */
#include "game/features/menu/status/StatusViews.h"

#include "game/features/menu/status/ProfileViews.h"
#include "game/ui/binding/ViewReader.h"

namespace QVN {

void registerStatusViews()
{
    using namespace View;
    registerView<DesignationSelectItemView>();
    registerView<DesignationSelectLayer>();
    registerView<DesignationSelectListView>();
    registerView<ProfileLayer>();
}

} // namespace QVN
