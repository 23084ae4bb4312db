/*
 * Declares the bar at the top of a menu screen. Numbers and names enter through the setters, while
 * gold and crystals can also be overridden by events that carry an `int`. Second headers are
 * requested here, handed back as `SecondHeaderView` pointers and kept in a list of counted
 * references.
 */
#pragma once

#include "game/base/Event.h"
#include "game/records/EquipTypes.h"
#include "game/ui/menu/SecondHeaderView.h"

namespace engine {
class LoadingBar;
}

namespace QVN::View {
class FixedText;
class WeaponTypeIconView;
} // namespace QVN::View

namespace QVN::View::Common {

/// The player's numbers, which follow the tables while the bar is on stage, and a stack of second headers. It starts
/// hidden.
class HeaderView : public LayoutView<HeaderView>, public System::EventListener {
public:
    static constexpr const char* Layout = "Common/HeaderView.csb";
    /// An `int` payload that is shown in place of what the player has.
    static constexpr auto GoldEventCategoryId = System::EventUtilities::CreateUniqueCategoryId(1009);
    static constexpr auto CrystalEventCategoryId = System::EventUtilities::CreateUniqueCategoryId(1010);
    using Callback = std::function<void(HeaderView*, engine::Node* secondHeader)>;

    // The height that `OverlayView` subtracts from the window to find the room for content. It
    // exceeds the main header's by 40: 160 against 120.
    static constexpr float getHeaderHeight() { return 160; }
    static constexpr float getMainHeaderHeight() { return 120; }

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool HandleEvent(const std::shared_ptr<const System::Event>& event) override;

    void show(bool animated);
    void hide(bool animated);

    void setLevel(int level);
    void setExp(int gained, int needed);
    void setGold(int gold);
    void setCrystal(int crystals);
    void setPlayerName(const std::string& name);
    void setDesignation(const std::string& designation);
    void setWeaponType(Model::Dto::WeaponType type);
    // Stores the flag and nothing more: switching it on does not by itself refresh the numbers.
    void setEnabledAutoUpdate(bool enabled) { _autoUpdate = enabled; }
    void setPurchaseButtonPressedCallback(std::function<void()> callback) { _onPurchase = std::move(callback); }
    void updateAtHunterDto();
    void updateAtHunterItemDtos();

    SecondHeaderView* showSecondHeader(const std::string& title, bool backVisible, Callback onBack, bool animated,
                                       SecondHeaderSideBlockType sideType, Callback onSide);
    // Mind the argument order: the second argument here is `animated`, while in the longer
    // overload it is `backVisible`. Both are `bool`, so a mix-up compiles.
    SecondHeaderView* showSecondHeader(const std::string& title, bool animated, bool side);
    // Takes a plain node, the same type that `Callback` passes, so a callback can hand its second
    // argument straight back to close that header.
    void hideSecondHeader(engine::Node* secondHeader, bool animated);
    void hideAllSecondHeader(bool animated);
    /// These two change the top second header.
    void updateSecondHeaderTitle(const std::string& title);
    void setRightButton(engine::Node* node);

private:
    void bind() override;
    void _playClip(const char* clip, std::function<void()> onEnd = {});

    // Counted references, so a second header stays alive while it is listed, even when it has left
    // the scene tree.
    std::vector<engine::Ref<SecondHeaderView>> _secondHeaders;
    std::function<void()> _onPurchase;
    bool _autoUpdate = true;
    engine::LoadingBar* _expBar = nullptr;
    engine::Text* _levelText = nullptr;
    engine::Text* _expText = nullptr;
    FixedText* _designationText = nullptr;
    FixedText* _nameText = nullptr;
    FixedText* _goldText = nullptr;
    FixedText* _crystalText = nullptr;
    engine::Node* _secondHeaderContainer = nullptr;
    engine::Node* _pin = nullptr;
    WeaponTypeIconView* _weaponTypeIcon = nullptr;
};

} // namespace QVN::View::Common
