// The base of every menu screen. It adds the frame (one overlay that moves from screen to screen), the title bar, the
// info bar's texts, the news, the chat, and a sub-director for what is pushed over the screen.
//
// From the back: background, content, overlay, top, and then the base scene's front layer.
#pragma once

#include "game/base/InfoBarPageId.h"
#include "game/base/ScopedRef.h"
#include "game/ui/binding/LayoutView.h"
#include "game/ui/menu/MenuChat.h"
#include "game/ui/menu/OverlayView.h"
#include "game/ui/scenes/BaseScene.h"
#include "game/ui/scenes/NamedScreen.h"
#include "game/ui/scenes/SubDirector.h"

namespace QVN {

namespace Model::Dto {
struct NewsDto;
}

class BaseMenuScene : public BaseScene, public System::EventListener, public HoldsLayout<BaseMenuScene> {
public:
    /// The frame: containers for the overlay, the background, the content and what covers it.
    static constexpr const char* Layout = "Common/BaseMenuScene.csb";
    using SceneCallback = std::function<void(BaseMenuScene*)>;
    using SideBlockType = View::Common::SecondHeaderSideBlockType;
    using Footer = View::Common::FooterView;
    using FooterEntry = std::optional<Footer::GlobalMenuType>;

    static const std::vector<std::string> EmptyTriggerGroup;

    /// Lets a callback that takes the screen's own class serve as a back or side callback.
    template <class T>
    static SceneCallback callbackWrapper(std::function<void(T*)> callback)
    {
        if (!callback)
            return nullptr;
        return [callback = std::move(callback)](BaseMenuScene* screen) { callback(static_cast<T*>(screen)); };
    }

    BaseMenuScene();
    bool init() override { return init(nullptr); }
    /// Null is the overlay that all screens share.
    virtual bool init(View::Common::OverlayView* overlay);
    void onEnter() override;
    void onExit() override;
    /// Leaving for good, it hands the frame back to the screen that it took the frame from.
    void cleanup() override;
    bool HandleEvent(const std::shared_ptr<const System::Event>& event) override;

    /// Each screen derives from `MenuScreen`, which returns its `SceneIdentifier`. The name and the trigger groups pick
    /// the news that it shows.
    virtual std::string getSceneName() const { return "BaseMenuScene"; }
    virtual std::vector<std::string> getTriggerGroup() const { return EmptyTriggerGroup; }
    virtual bool showNewsOnSceneEntered() const { return true; }
    /// The page that the chat opens on from this screen.
    virtual MenuChat::Category chatCategory() const { return MenuChat::World; }
    /// The footer's entry that leads to this screen, which the footer leaves alone while the screen is up.
    virtual FooterEntry footerEntry() const { return std::nullopt; }

    /// Whether something may lie under the footer's band of the running screen: a menu screen that hides its footer,
    /// has a pushed screen over it or draws anything over its footer after the frame (a popup, a dialog, wherever it
    /// was added), or a screen that is neither a menu nor the download screen.
    static bool runningFrameIsCovered();

    View::Common::HeaderView* getHeader() const { return _overlay->getHeader(); }
    View::Common::FooterView* getFooter() const { return _overlay->getFooter(); }
    /// The one in this screen's front layer, not the one that may hold the screen.
    SubDirector* getSubDirector() const { return _subDirector; }
    /// Null while the screen has no title or is off stage.
    View::Common::SecondHeaderView* getSecondHeader() const { return _secondHeader; }

    void showHeader(bool animated) { getHeader()->show(animated); }
    void hideHeader(bool animated) { getHeader()->hide(animated); }
    void showFooter(bool animated) { getFooter()->show(animated); }
    void hideFooter(bool animated) { getFooter()->hide(animated); }
    void hideSecondHeader(engine::Node* node, bool animated) { getHeader()->hideSecondHeader(node, animated); }
    void hideAllSecondHeader(bool animated) { getHeader()->hideAllSecondHeader(animated); }
    /// What most screens show on entry: the header and the footer, and the page on the info bar.
    void showFrame(Model::InfoBarPageId page)
    {
        showHeader(true);
        showFooter(true);
        SetInfoBar(page);
    }
    /// In place of a page, the info bar shows the gacha's bulletins (`showGachaBulletinOnInfoBar`).
    struct GachaBulletins {};
    void showFrame(GachaBulletins)
    {
        showHeader(true);
        showFooter(true);
        showGachaBulletinOnInfoBar();
    }

    /// Content takes the rectangle between the bars; backgrounds and top layers take the window's size.
    engine::Rect getContentRect() const { return _overlay->getInsideRect(); }
    void addContentLayer(engine::Node* node);
    void removeContentLayer(engine::Node* node) { _contentContainer->removeChild(node); }
    void removeAllContentLayer() { _contentContainer->removeAllChildren(); }
    void initContentLayer(engine::Node* node);
    void addBGLayer(engine::Node* node);
    void removeBGLayer(engine::Node* node) { _backgroundContainer->removeChild(node); }
    void removeAllBGLayer() { _backgroundContainer->removeAllChildren(); }
    void initBGLayer(engine::Node* node);
    void addTopLayer(engine::Node* node);
    void removeTopLayer(engine::Node* node) { _topContainer->removeChild(node); }

    /// The back button shows exactly when there is a back callback. The previous screen's title leaves at once when
    /// this one enters, whatever `hideAnimated` says, so that no screen shows another's title over its own.
    void setTitle(const std::string& title, SceneCallback onBack = {}, bool hideAnimated = true,
                  SideBlockType sideType = SideBlockType::None, SceneCallback onSide = {});
    void updateTitle(const std::string& title);
    void updateOnPressBackButtonCallback(SceneCallback onBack);
    void updateSecondHeaderSideBlockType(SideBlockType sideType);
    void updateOnPressSideButtoncallback(SceneCallback onSide);
    void updateSecondHeader();
    View::Common::SecondHeaderView* showSecondHeader(const std::string& title, bool backVisible,
                                                     std::function<void(engine::Node*)> onBack, bool animated,
                                                     SideBlockType sideType, std::function<void(engine::Node*)> onSide);
    void setSecondHeaderPressCallback(Callback callback) { _onSecondHeaderPress = std::move(callback); }

    void setInfoBarText(const std::string& text);
    void setInfoBarTextUpdateFunc(std::function<std::string()> nextText);
    /// Entering sets the default page, so a screen calls this after the base's `onEnter`.
    void SetInfoBar(Model::InfoBarPageId page);
    void showGachaBulletinOnInfoBar();

    void showNews();
    /// The world and guild chat that the footer's chat button opens.
    void openChat();
    /// Pushes that hunter's status screen, unless one is open already.
    void showStatusOfChatHunter(const Model::Dto::HunterLiteDto& hunter);

private:
    bool initChatViewOnce();
    void globalMenuInitialize();
    void showNewsHelper(size_t index, std::vector<Model::Dto::NewsDto> news);
    /// Whether the frame is this screen's now; it is another's while that one covers this one.
    bool holdsFrame() const;
    bool _drawsOverFooter() const;
    void _attachOverlay();
    void _takeOverlayBack();
    void _createSecondHeader();
    void _rotateInfoTexts(std::vector<std::string> texts, size_t first);
    void _onGlobalMenu(View::Common::FooterView::GlobalMenuType type);

    engine::Ref<View::Common::OverlayView> _overlay;
    engine::Node* _overlayHolder = nullptr;
    /// The screen that showed the frame before this one took it; it may still be covered by this one.
    Helper::ScopedWeakRef<BaseMenuScene> _overlayCameFrom;
    /// Cleaned up: it will not show again, even while something still holds it.
    bool _leftForGood = false;
    engine::Node* _backgroundContainer = nullptr;
    engine::Node* _contentContainer = nullptr;
    engine::Node* _topContainer = nullptr;
    SubDirector* _subDirector = nullptr;
    std::shared_ptr<MenuChat> _chat;

    std::optional<std::string> _title;
    SceneCallback _onBack, _onSide;
    SideBlockType _sideType = SideBlockType::None;
    engine::Ref<View::Common::SecondHeaderView> _secondHeader;
    Callback _onSecondHeaderPress;
};

/// The base of the menu screen `Self`, named by `Self::SceneIdentifier`. A screen that declares its info-bar page (or
/// `GachaBulletins`) as `Self::Page` enters with the frame shown on that page; one that does more on entry calls
/// `MenuScreen::onEnter()`.
template <class Self>
class MenuScreen : public NamedScreen<Self, BaseMenuScene> {
public:
    void onEnter() override
    {
        BaseMenuScene::onEnter();
        if constexpr (requires { Self::Page; })
            this->showFrame(Self::Page);
    }
};

} // namespace QVN
