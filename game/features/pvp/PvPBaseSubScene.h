// The base of every duel menu screen. The screens live on one sub-director inside one menu frame (PvPScene); each
// loads one layout, plays its "in" and "out", sets the frame's header and footer as it enters, and shows its dialogs
// and indicator through the frame.
#pragma once

#include "game/model/ErrorObject.h"
#include "game/records/ErrorCodeDto.h"
#include "game/ui/menu/SecondHeaderView.h"
#include "game/ui/scenes/SubDirectorV2.h"

namespace QVN {
class BaseMenuScene;
namespace View {
class BaseChatLayer;
class ButtonView;
} // namespace View
} // namespace QVN

namespace QVN::PvP {

class PvPBaseSubScene;

/// What the screens may ask of the frame that holds them.
class IPvPSceneManager {
public:
    virtual ~IPvPSceneManager() = default;
    /// Header, footer, chat, dialogs and the loading indicator.
    virtual BaseMenuScene* getMenuScene() = 0;
    virtual void showCorvaleNews() = 0;
};

/// What a screen offers its own parts. Every callback may be empty, and none runs once the screen is gone.
class IPvPSubSceneController {
public:
    using Callback = std::function<void()>;

    virtual ~IPvPSubSceneController() = default;
    virtual void showNotificationDialog(const std::string& title, const std::string& message, Callback onOk) = 0;
    virtual void showConfirmationDialog(const std::string& title, const std::string& message, Callback onOk,
                                        Callback onCancel) = 0;
    virtual void showRetriableDialog(const std::string& title, const std::string& message, Callback onRetry,
                                     Callback onCancel) = 0;
    virtual void showErrorMessageDialog(const std::shared_ptr<ErrorObject>& error, Callback onClose) = 0;
    /// A result that makes no dialog calls `onClose` at once.
    virtual void showErrorMessageDialog(const Model::Dto::ErrorCodeDto& error, Callback onRetry, Callback onClose) = 0;
    virtual void beginShortLoading() = 0;
    virtual void endShortLoading() = 0;
};

class PvPBaseSubScene : public SubSceneV2, public IPvPSubSceneController {
public:
    using Director = SubDirectorV2<PvPBaseSubScene>;
    using SubSceneV2::init;

    virtual bool init(Director* director, IPvPSceneManager* manager);
    void onEnter() override;
    void onExit() override;
    virtual std::string getSceneName() const { return "PvPBaseSubScene"; }

    void showNotificationDialog(const std::string& title, const std::string& message, Callback onOk) override;
    void showConfirmationDialog(const std::string& title, const std::string& message, Callback onOk,
                                Callback onCancel) override;
    void showRetriableDialog(const std::string& title, const std::string& message, Callback onRetry,
                             Callback onCancel) override;
    void showErrorMessageDialog(const std::shared_ptr<ErrorObject>& error, Callback onClose) override;
    void showErrorMessageDialog(const Model::Dto::ErrorCodeDto& error, Callback onRetry, Callback onClose) override;
    void beginShortLoading() override;
    void endShortLoading() override;

    Director* getPvPDirector() const { return _director; }
    IPvPSceneManager* getSceneManager() const { return _manager; }

protected:
    void setTitle(std::string title) { _title = std::move(title); }
    void setShowSecondHeader(bool shown) { _showSecondHeader = shown; }
    void setHeaderVisible(bool visible) { _headerVisible = visible; }
    void setFooterVisible(bool visible) { _footerVisible = visible; }
    void setBackAction(Callback action) { _backAction = std::move(action); }
    void setSideButtonAction(Callback action) { _sideAction = std::move(action); }
    void setSideBlockType(View::Common::SecondHeaderSideBlockType type) { _sideType = type; }
    /// The layout whose "in" and "out" the screen plays as it comes and goes.
    void setAnimationCsbFileName(std::string layout) { _animationLayout = std::move(layout); }

    /// The room chat's window: what is typed or picked goes to the room.
    void initPvPChat(View::BaseChatLayer* layer);
    /// The world and guild chat, which the button opens.
    void initGlobalChatWithOpenButton(View::ButtonView* openButton);

    void playInAnimationImpl(Completion completion) override { _play("in", InTag, std::move(completion)); }
    void playOutAnimationImpl(Completion completion) override { _play("out", OutTag, std::move(completion)); }
    void forceEndInAnimationImpl() override { stopActionsByTag(InTag); }
    void forceEndOutAnimationImpl() override { stopActionsByTag(OutTag); }

private:
    static constexpr int InTag = 1192, OutTag = 1193;

    BaseMenuScene* _menu() const;
    void _updateHeaderFooter();
    void _hideSecondHeader();
    void _play(const std::string& clip, int tag, Completion completion);
    /// Runs `callback` only while this screen exists.
    Callback _whileHere(Callback callback);

    Director* _director = nullptr;
    IPvPSceneManager* _manager = nullptr;
    std::string _title;
    bool _showSecondHeader = true, _headerVisible = true, _footerVisible = true;
    Callback _backAction, _sideAction;
    View::Common::SecondHeaderSideBlockType _sideType = View::Common::SecondHeaderSideBlockType::None;
    engine::Ref<View::Common::SecondHeaderView> _secondHeader;
    std::string _animationLayout;
};

} // namespace QVN::PvP
