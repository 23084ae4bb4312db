#include "game/ui/ToolkitViews.h"

#include "game/ui/binding/ViewReader.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/dialogs/ConfirmDialogs.h"
#include "game/ui/dialogs/DialogFrames.h"
#include "game/ui/dialogs/SimpleInputDialog.h"
#include "game/ui/loading/LoadingLayers.h"

namespace QVN {

void registerToolkitViews()
{
    using namespace View;

    // buttons/
    registerView<ButtonView>();

    // dialogs/
    registerView<DialogLayer>();
    registerView<ExtendDialogView>();
    registerView<RetryDialogView>();
    registerView<Common::SimpleInputDialog, Helper::WidgetReader::SimpleInputDialogReader>();

    // loading/
    registerView<Common::LoadingBarView>();
}

} // namespace QVN
