#include "game/ui/dialogs/ConfirmDialogs.h"

#include "game/ui/binding/ViewHelpers.h"
#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {

using engine::Text;

ItemUseConfirmDialogLayer* ItemUseConfirmDialogLayer::create(const std::string& title, const std::string& consume,
                                                             const std::string& question, Model::ItemId::ItemId itemId,
                                                             const std::string& cost)
{
    return engine::makeWithInit<ItemUseConfirmDialogLayer>(title, consume, question, itemId, cost);
}

bool ItemUseConfirmDialogLayer::init(const std::string& title, const std::string& consume, const std::string& question,
                                     Model::ItemId::ItemId itemId, const std::string& cost)
{
    engine::Node* root = createLayout();
    engine::Node* base = childOf(root, "PanelBack/SpriteBase");
    auto* costIcon = childOf(base, "NodeCostIcon");
    auto* costText = childOf<Text>(base, "TxCost");
    auto* consumeText = childOf<Text>(base, "TxSan");
    if (!BaseLayer::init() || !costIcon || !costText || !consumeText)
        return false;

    if (itemId == Model::ItemId::Crystal)
        costIcon->addChild(engine::Sprite::create("images/Common/icon_crystal_30x30.png"));
    else if (itemId == Model::ItemId::Zeny)
        costIcon->addChild(engine::Sprite::create("images/Common/icon_zeny_30x30.png"));
    Maybe::setString(childOf<Text>(base, "TxTitle"), title);
    Maybe::setString(childOf<Text>(base, "TxYoroshi"), question);
    costText->setString(cost);
    consumeText->setString(consume);
    consumeText->setPositionX(costText->getPositionX() + costText->getContentSize().width);

    for (const bool ok : {true, false})
        if (auto* button = childOf<ButtonView>(base, ok ? "BtnOk" : "BtnCancel"))
            button->pressAction = weakly(this, [this, ok] { Maybe::call(_closeCallback, ok); });
    addChild(root);
    return true;
}

void ExtendDialogView::bind()
{
    onPress("button_ok", this, [this] { Maybe::call(okCallback, this); });
    onPress("button_cancel", this, [this] { Maybe::call(cancelCallback, this); });
}

void ExtendDialogView::updateView(const Param& param)
{
    lazyInit();
    Maybe::setString(child<Text>("dialog_name"), param.dialogName);
    Maybe::setString(child<Text>("descritption"), param.description);
    Maybe::setString(child<Text>("consumption"), std::to_string(param.consumption));
    _param = param;
}

void RetryDialogView::bind()
{
    onPress("button_cancel", this, [this] { Maybe::call(std::exchange(_titleCallback, nullptr)); });
    onPress("button_ok", this, [this] { Maybe::call(std::exchange(_retryCallback, nullptr)); });
}

} // namespace QVN::View
