/*
 * Shows the blocked hunters in a list with reused rows, and asks before a block is lifted. The
 * list view keeps its own copy of the hunters and reports a tap as an index into it. The dialog
 * hands itself to the chosen callback and does not close on its own, so the callback has to remove
 * it.
 */
#include "game/features/menu/blocks/BlockListViews.h"

#include "game/base/sound/SoundController.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/hunters/FriendListItem.h"
#include "platform/engine/widgets/Text.h"

namespace QVN {

namespace View {

BlockListView::BlockListView()
{
    // Only for its size.
    const engine::Ref<FriendListItem> sample = FriendListItem::createLayer();
    // When the sample row cannot be made, the fixed size stands in, so the list still has a row
    // size to lay out with.
    _rowSize = sample ? sample->getContentSize() : engine::Size(608, 150);
}

BlockListView::~BlockListView() = default;

void BlockListView::bind()
{
    _list = child<UIListView>("list");
    if (!_list)
        return;
    _list->reuseItems<FriendListItem>(_rowSize, _hunters,
                                      [this](FriendListItem* row, unsigned i) { row->setAvatarInfo(_hunters[i], 0); });
    _list->setOnTap([this](unsigned i) { Maybe::call(_onSelect, int(i)); });
}

void BlockListView::setViewData(const std::vector<Model::Dto::HunterLiteDto>& hunters)
{
    lazyInit();
    // Replaced before the list is refreshed, because the row callback reads _hunters by index.
    _hunters = hunters;
    if (!_list)
        return;
    _list->resetAllItem();
    _list->updateView(true);
    _list->jumpToTop();
}

} // namespace View

BlockUnlockDialogView* BlockUnlockDialogView::create(const std::string& hunterName, Answer onYes, Answer onNo)
{
    return engine::makeWithInit<BlockUnlockDialogView>(hunterName, std::move(onYes), std::move(onNo));
}

bool BlockUnlockDialogView::init(const std::string& hunterName, Answer onYes, Answer onNo)
{
    engine::Node* layout = createLayout();
    if (!BaseLayer::init() || !layout)
        return false;
    addChild(layout);
    engine::Node* base = childOf(layout, "PanelBack/SpriteBase");
    if (auto* question = childOf<engine::Text>(base, "TxErrorDetail"))
        question->setString(hunterName + question->getString());
    if (auto* ok = childOf<View::ButtonView>(base, "BtnOk")) {
        // The handlers play their own sounds, one for yes and another for no, so the button's own
        // tap sound is turned off.
        ok->setEnableTapSE(false);
        ok->pressAction = [this, onYes](View::ButtonView*) {
            // The answer may take the dialog away.
            const engine::Ref<BlockUnlockDialogView> alive = this;
            SoundController::ButtonSE();
            Maybe::call(onYes, this);
        };
    }
    if (auto* close = childOf<View::ButtonView>(base, "BtnClose")) {
        close->setEnableTapSE(false);
        close->pressAction = [this, onNo](View::ButtonView*) {
            // Needed here too: a callback that removes the dialog may drop its last other
            // reference while this handler is still running.
            const engine::Ref<BlockUnlockDialogView> alive = this;
            SoundController::ButtonNegativeSE();
            Maybe::call(onNo, this);
        };
    }
    return true;
}

} // namespace QVN
