#pragma once

#include "game/base/Event.h"
#include "game/ui/binding/LayoutView.h"
#include "game/ui/binding/ViewReader.h"
#include "platform/engine/scene/Layer.h"

#include <array>

namespace QVN::View {
class BadgeView;
}

namespace QVN::View::Common {

/// A line of text that scrolls across the screen again and again.
class InfoBarLayer : public engine::Layer {
public:
    static InfoBarLayer* create() { return engine::make<InfoBarLayer>(); }
    static InfoBarLayer* createFromWidgetReader() { return create(); }

    void setText(const std::string& text);
    /// Runs between two passes.
    void setAnimeEndCallFunc(std::function<void()> function) { _animeEndCallFunc = std::move(function); }
    void startAnimation();
    /// Stops the pass, which runs on the text, and what else runs on the bar.
    void stopAnimation();

private:
    std::function<void()> _animeEndCallFunc;
};

/// The global menu and the information bar. It starts hidden, and its buttons work only between `show` and `hide`.
class FooterView : public LayoutView<FooterView>, public System::EventListener {
public:
    static constexpr const char* Layout = "Common/FooterView.csb";
    enum GlobalMenuType : int { Mypage, Equip, Gacha, Shop, Guild, Menu, Chat };

    static constexpr float getFooterHeight() { return 136; }

    bool init() override;
    void onEnter() override;
    void onExit() override;
    /// Listens to nothing, and passes on whatever reaches it.
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }

    void show(bool animated);
    void hide(bool animated);

    void setGlobalMenuListener(std::function<void(GlobalMenuType)> listener)
    {
        _globalMenuListener = std::move(listener);
    }
    void onSelectGlobalMenuViewButton(GlobalMenuType type) { Maybe::call(_globalMenuListener, type); }
    /// Marks the chat button when the guild has an unread message.
    void updateBadge();

    /// The last two parameters have no effect, nor has that of `endInfoAnimation`.
    void startInfoAnimation(const std::string& text, bool animated = true, std::function<void()> completion = {});
    void endInfoAnimation(bool animated = true);
    /// Asked for the next text after each pass.
    void setInfoUpdateFunc(std::function<std::string(FooterView*)> function) { _infoUpdateFunc = std::move(function); }

private:
    void bind() override;
    void _playMenuClip(const char* clip, std::function<void()> onEnd = {});
    void _setButtonsActive(bool active);

    std::function<void(GlobalMenuType)> _globalMenuListener;
    std::function<std::string(FooterView*)> _infoUpdateFunc;
    engine::Node* _globalMenuView = nullptr;
    std::array<ButtonView*, Chat + 1> _menuButtons{};
    BadgeView* _chatBadge = nullptr;
    InfoBarLayer* _infoBar = nullptr;
    bool _shown = false;
};

} // namespace QVN::View::Common

namespace QVN::Helper::WidgetReader {
using InfoBarReader = ProjectNodeReaderHelper<View::Common::InfoBarLayer>;
}
