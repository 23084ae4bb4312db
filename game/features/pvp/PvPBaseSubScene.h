// The base of every duel menu screen. The screens live on one sub-director inside one menu frame (PvPScene); each
// loads one layout, plays its "in" and "out", sets the frame's header and footer as it enters, and shows its dialogs
// and indicator through the frame.
#pragma once

#include "game/base/InfoBarPageId.h"
#include "game/base/Maybe.h"
#include "game/base/ScopedRef.h"
#include "game/base/Signal.h"
#include "game/model/ErrorObject.h"
#include "game/records/ErrorCodeDto.h"
#include "game/ui/menu/SecondHeaderView.h"
#include "game/ui/scenes/BaseScene.h"
#include "game/ui/scenes/NamedScreen.h"
#include "game/ui/scenes/SubDirectorV2.h"

namespace QVN {
class BaseMenuScene;
namespace View {
class BaseChatLayer;
class ButtonView;
} // namespace View
} // namespace QVN

namespace QVN::Model::Dto {
struct HunterLiteDto;
struct PvPHunterDto;
} // namespace QVN::Model::Dto

namespace engine {
class Scene;
class Timeline;
} // namespace engine

namespace QVN::PvP {

class PvPBaseSubScene;

/// The menus' two backdrops: 0 for the menus, 1 after a battle.
enum class PvPBackGroundId : int { Menu = 0, Result = 1 };

/// What the screens may ask of the frame that holds them.
class IPvPSceneManager {
public:
    virtual ~IPvPSceneManager() = default;
    /// Header, footer, chat, dialogs and the loading indicator.
    virtual BaseMenuScene* getMenuScene() = 0;
    virtual void showCorvaleNews() = 0;
    /// Keeps the running backdrop when it already is that one.
    virtual void replaceBG(PvPBackGroundId id) = 0;
};

/// What a screen offers its own parts. Every callback may be empty, and none runs once the screen is gone.
class IPvPSubSceneController {
public:
    using Callback = std::function<void()>;
    /// Plays the dialog's out, removes it and then runs the completion.
    using CloseFunction = std::function<void(Callback completion)>;

    virtual ~IPvPSubSceneController() = default;
    virtual CloseFunction showDialog(engine::Node* node) = 0;
    virtual void showNotificationDialog(const std::string& title, const std::string& message, Callback onOk) = 0;
    virtual void showConfirmationDialog(const std::string& title, const std::string& message, Callback onOk,
                                        Callback onCancel) = 0;
    virtual void showErrorMessageDialog(const std::shared_ptr<ErrorObject>& error, Callback onClose) = 0;
    virtual void beginShortLoading() = 0;
    virtual void beginShortLoadingWithoutUILock() = 0;
    virtual void endShortLoading() = 0;
    virtual void endShortLoadingWithoutUILock() = 0;
};

class PvPBaseSubScene : public SubSceneV2, public IPvPSubSceneController {
public:
    using Director = SubDirectorV2<PvPBaseSubScene>;
    using SubSceneV2::init;

    virtual bool init(Director* director, IPvPSceneManager* manager);
    void onEnter() override;
    void onExit() override;
    /// Each screen derives from `NamedScreen`, which returns its `SceneIdentifier`.
    virtual std::string getSceneName() const { return "PvPBaseSubScene"; }
    /// The frame came back from a scene pushed over it, which had the header and the info bar: takes them back.
    void frameEntered();

    CloseFunction showDialog(engine::Node* node) override;
    void showNotificationDialog(const std::string& title, const std::string& message, Callback onOk) override;
    void showConfirmationDialog(const std::string& title, const std::string& message, Callback onOk,
                                Callback onCancel) override;
    void showErrorMessageDialog(const std::shared_ptr<ErrorObject>& error, Callback onClose) override;
    void beginShortLoading() override;
    void beginShortLoadingWithoutUILock() override;
    void endShortLoading() override;
    void endShortLoadingWithoutUILock() override;

    Director* getPvPDirector() const { return _director; }
    IPvPSceneManager* getSceneManager() const { return _manager; }

    /// While the screen waits for its first data, its "in" stands paused on its first frame.
    void beginDelayIn() { ++_delayIn; }
    void endDelayIn();
    bool isDelayingIn() const { return _delayIn > 0; }

    /// Each does something only while this is the running screen, and tells whether it did.
    bool replaceSubScene(PvPBaseSubScene* subScene);
    bool pushSubScene(PvPBaseSubScene* subScene);
    bool popSubScene();

    /// Makes a `T` on this screen's director and puts it in this screen's place. Null when this screen is not
    /// running or the new one fails.
    template <class T, class... Arguments>
    T* createAndReplacePvPSubScene(Arguments&&... arguments)
    {
        if (!isActive())
            return nullptr;
        T* next = CreateSubSceneHelperV2<T>::createSubScene(_director, _manager, std::forward<Arguments>(arguments)...);
        return next && replaceSubScene(next) ? next : nullptr;
    }

protected:
    void setTitle(std::string title) { _title = std::move(title); }
    void setShowSecondHeader(bool shown) { _showSecondHeader = shown; }
    void setHeaderVisible(bool visible) { _headerVisible = visible; }
    void setFooterVisible(bool visible) { _footerVisible = visible; }
    void setFooterAnimated(bool animated) { _footerAnimated = animated; }
    void setBackAction(Callback action) { _backAction = std::move(action); }
    void setSideButtonAction(Callback action) { _sideAction = std::move(action); }
    /// A second header already shown takes the new block at once.
    void setSideBlockType(View::Common::SecondHeaderSideBlockType type);
    void setBackGroundId(PvPBackGroundId id) { _backGround = id; }
    /// The layout whose "in" and "out" the screen plays as it comes and goes.
    void setAnimationCsbFileName(std::string layout) { _animationLayout = std::move(layout); }

    void SetInfoBar(Model::InfoBarPageId page);

    /// Adds the screen's layout, whose "in" and "out" it plays, and gives its "container"; null without a layout.
    engine::Node* setLayout(engine::Node* layout, std::string file, std::string title);
    /// A back button that calls `back` with the screen; none for an empty one.
    template <class Self>
    void setBackFunction(std::function<void(Self*)> back)
    {
        if (back)
            setBackAction([this, back = std::move(back)] { back(static_cast<Self*>(this)); });
    }
    /// Sends a request through the menu's `sendRequest`, with its one retry and the settling of what is given up.
    /// `step` runs whether or not this screen is still there, so that its end always comes; `onGiveUp` only while
    /// it is.
    bool sendRequest(std::function<void(const RequestEnd& end)> step, Callback onGiveUp = {}, RequestLook look = {});
    /// A read that fills this screen, sent the same way under a cover that leaves the screen to the player's touches
    /// and under a key of this screen's own, so that the player's taps neither wait for it nor hold it up. `message`
    /// is shown for a failure whose result makes no dialog. A read that fails once its screen has left shows nothing.
    bool read(std::function<void(const RequestEnd& end)> step, Callback onGiveUp, std::string message,
              bool retriable = false);
    /// A read that fills `list` with the rows that `send` hands to its second argument once `end` has taken the
    /// answer; given up, the list says that it could not be read. `done` hears whether the list was filled.
    template <class List, class Rows>
    bool readList(List* list, std::function<void(const RequestEnd& end, const std::function<void(Rows&)>& shown)> send,
                  std::function<void(bool)> done)
    {
        const std::function<void(Rows&)> shown = weakly(this, [list, done](Rows& rows) {
            if (list) {
                list->setFetchFailed(false);
                list->setData(std::move(rows));
            }
            Maybe::call(done, true);
        });
        const Callback giveUp = [list, done] {
            if (list)
                list->setFetchFailed(true);
            Maybe::call(done, false);
        };
        return read([send = std::move(send), shown](const RequestEnd& end) { send(end, shown); }, giveUp,
                    "不明なエラーが発生しました。");
    }
    /// Reads the player's own standing, stored less than `maxAge` seconds ago or from the server, for `shown`. Every
    /// failure but an app-wide notice shows `message`, which may be retried: the cache's reasons are not the player's.
    bool readOwnStanding(std::function<void(const Model::Dto::PvPHunterDto&)> shown, Callback onGiveUp, unsigned maxAge,
                         std::string message);
    /// The player's own standing as last read, however old, or null.
    static const Model::Dto::PvPHunterDto* lastOwnStanding();
    /// What a figure shows that is not known.
    static constexpr const char* NoValue = "----";

    /// An engine scene over the whole frame, such as a hunter's status; one at a time.
    bool pushScene(engine::Scene* scene);
    void popScene();
    bool hasPushedScene() const { return _pushedScene; }
    /// Another hunter's status over the whole frame; its back comes back here. Nothing for the own hunter.
    void pushHunterStatus(const Model::Dto::HunterLiteDto& hunter);

    /// The room chat's window: what is typed or picked goes to the room.
    void initPvPChat(View::BaseChatLayer* layer);
    /// The world and guild chat, which the button opens.
    void initGlobalChatWithOpenButton(View::ButtonView* openButton);

    /// Runs `callback` only while this screen exists.
    Callback whileHere(Callback callback);

    void playInAnimationImpl(Completion completion) override;
    void playOutAnimationImpl(Completion completion) override { _play("out", OutTag, std::move(completion)); }
    void forceEndInAnimationImpl() override;
    void forceEndOutAnimationImpl() override { stopActionsByTag(OutTag); }

private:
    static constexpr int InTag = 1192, OutTag = 1193;

    BaseMenuScene* _menu() const;
    void _updateHeaderFooter();
    void _hideSecondHeader();
    engine::Timeline* _play(const std::string& clip, int tag, Completion completion, bool paused = false);

    Director* _director = nullptr;
    IPvPSceneManager* _manager = nullptr;
    // A screen may outlive its frame for a frame or two (its weak holders keep it): then it hears but shows nothing.
    Helper::ScopedWeakRef<BaseMenuScene> _frame;
    std::string _title;
    bool _showSecondHeader = true, _headerVisible = true, _footerVisible = true, _footerAnimated = true;
    Callback _backAction, _sideAction;
    View::Common::SecondHeaderSideBlockType _sideType = View::Common::SecondHeaderSideBlockType::None;
    PvPBackGroundId _backGround = PvPBackGroundId::Menu;
    engine::Ref<View::Common::SecondHeaderView> _secondHeader;
    std::string _animationLayout;
    int _lockingLoadings = 0, _otherLoadings = 0;
    uint32_t _readKey = 0;
    /// Replaced or popped: what it still reads is for nobody.
    bool _leaving = false;
    int _delayIn = 0;
    Callback _deferredIn;
    bool _pushedScene = false;
    std::optional<Model::InfoBarPageId> _infoBarPage;
    zadurodi::ScopedConnection _chatRefused;
};

} // namespace QVN::PvP
