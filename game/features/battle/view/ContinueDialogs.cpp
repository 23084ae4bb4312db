/*
 * Builds the two dialogs from their layouts and passes the player's answer to callbacks that the
 * owner sets. The button handlers are installed once in init and read the callback members at each
 * press, so the owner may set or replace them later. The countdown runs as an action on the
 * layout's root and is found again by its tag.
 */
#include "game/features/battle/view/ContinueDialogs.h"

#include "game/model/tables/master/ItemsModel.h"
#include "game/records/ItemId.h"
#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/layout/Timeline.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/widgets/Text.h"

using namespace engine;

namespace QVN {
namespace {

constexpr int CountdownTag = 10000;

/// Returns `root`, or an empty node in place of a missing layout.
Node* addOverShade(Node* dialog, Node* root)
{
    dialog->addChild(ColorLayer::create({0, 0, 0, 128}));
    if (!root)
        root = Node::create();
    root->setPosition(0, 0.1f * director().getWinSize().height);
    dialog->addChild(root);
    return root;
}

void onPressWhileShown(Node* dialog, Node* root, const char* name, std::function<void()> action)
{
    // A layout without this button, such as the empty node from addOverShade, is passed over and
    // init still succeeds.
    if (auto* button = childOf<View::ButtonView>(root, name))
        button->pressAction = [dialog, action](View::ButtonView*) {
            if (dialog->isVisible())
                action();
        };
}

void setText(Node* root, const char* name, const std::string& value)
{
    if (auto* text = childOf<Text>(root, name))
        text->setString(value);
}

} // namespace

bool ContinueDialog::init()
{
    _root = addOverShade(this, createLayout());
    if (const auto* item = Model::ItemsModel::getInstance()->GetItem(Model::ItemId::Continue))
        setText(_root, "description", "クリスタルを" + std::to_string(item->price) + "個消費して復活できます。");
    onPressWhileShown(this, _root, "button_retry", [this] { _answer(_onYes); });
    onPressWhileShown(this, _root, "button_giveup", [this] { _answer(_onNo); });
    return true;
}

void ContinueDialog::_answer(Callback callback)
{
    // The parameter is a copy, so the action may replace _onYes or _onNo without destroying the
    // function that is running.
    Maybe::call(callback);
    stopAnimation();
}

void ContinueDialog::setCrystal(int count)
{
    setText(_root, "description_crystal", std::to_string(count) + "個所持");
}

void ContinueDialog::playAnimation()
{
    // A repeated call restarts the countdown instead of running two on one root.
    stopAnimation();
    Timeline* countdown = playClip(_root, Layout, "countdown", [this] {
        // Hiding the dialog does not itself stop the countdown, so the end can arrive while
        // hidden.
        if (!isVisible())
            return;
        Maybe::call(_onAnimationEnd);
        setVisible(false);
    });
    if (countdown)
        countdown->setTag(CountdownTag);
}

void ContinueDialog::stopAnimation()
{
    _root->stopActionsByTag(CountdownTag);
}

bool ContinueCrystalShortageDialog::init()
{
    onPressWhileShown(this, addOverShade(this, createLayout()), "button_ok", [this] { Maybe::call(_onYes); });
    return true;
}

} // namespace QVN
