/*
 * Builds the screen once from its layout and then switches it between dimmed, waiting for a press
 * and hidden. The draw button starts inactive; awaitPress turns it on, and the press itself turns
 * it off again before the caller is told.
 */
#include "game/features/tutorial/talk/TalkGachaScreen.h"

#include "game/ui/buttons/ButtonView.h"
#include "game/ui/menu/OverlayView.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {
std::unique_ptr<TalkGachaScreen> TalkGachaScreen::addTo(engine::Node* parent)
{
    auto screen = std::make_unique<TalkGachaScreen>();
    engine::Node* root = screen->_root = createLayout();
    screen->_playButton = childOf<ButtonView>(root, "content/button_play_single");
    screen->_overlay = childOf<Common::OverlayView>(root, "overlay");
    screen->_freeCrystals = childOf<engine::Text>(root, "content/SpFrame/having_free_crystal");
    auto* banner = childOf<engine::Sprite>(root, "content/SpBanner");
    // Checked before anything is attached to `parent`, so a failed attempt leaves it as it was and
    // the caller may try again.
    if (!parent || !screen->_playButton || !screen->_overlay || !screen->_freeCrystals || !banner)
        return nullptr;

    Common::HeaderView* header = screen->_overlay->getHeader();
    header->showSecondHeader("ガチャ", false, false);
    header->setEnabledAutoUpdate(false);
    if (const std::string file = engine::format("gachas/banner_%d_%d.png", GachaId, 0); engine::files().exists(file))
        banner->setImage(file);
    screen->_play("dark");
    root->setAnchorPoint({0.5f, 0.5f});
    parent->addChild(root);
    screen->_playButton->setActive(false);
    return screen;
}

void TalkGachaScreen::show(int crystals)
{
    _root->setVisible(true);
    _overlay->getHeader()->show(false);
    _overlay->getFooter()->show(false);
    // The count stands both in the header and in the content, so the two are set from one number.
    _overlay->getHeader()->setCrystal(crystals);
    _freeCrystals->setString(std::to_string(crystals));
    _play("dark");
}

void TalkGachaScreen::hide()
{
    _root->setVisible(false);
}

void TalkGachaScreen::awaitPress(std::function<void()> onPress)
{
    _playButton->setActive(true);
    _play("gacha_play");
    // The button calls a copy, so this may clear itself.
    _playButton->pressAction = [root = _root, onPress](ButtonView* button) {
        button->setActive(false);
        root->stopAllActions();
        button->pressAction = nullptr;
        // Last, because it may bring the next line, which can use this screen again. Clearing
        // pressAction afterwards could remove a newly set one.
        onPress();
    };
}

void TalkGachaScreen::_play(const char* clip)
{
    // The clips loop on the root, so the old one has to stop before another starts.
    _root->stopAllActions();
    loopClip(_root, Layout, clip);
}

} // namespace QVN::View
