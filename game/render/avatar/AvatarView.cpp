/*
 * Keeps an animated player dressed to match a parameter and hides it behind a spinner while
 * anything is loading. A new weapon type replaces the player, which takes over the running motion,
 * while changed parts go to their loaders, whose state changes dress the player again. All of this
 * meets in updateLoading, which decides whether the view counts as loading; the change to loaded
 * shows the figure, tells the listener and runs the waiting callbacks. Motions asked for before
 * the first parameter are kept until a player exists.
 */
#include "game/render/avatar/AvatarView.h"

#include "game/base/Weakly.h"
#include "game/render/LoadingSprite.h"

namespace QVN::View {
namespace {

constexpr engine::Vec2 FeetPosition(0, -170);

} // namespace

template <class Player>
AvatarViewImpl<Player>* AvatarViewImpl<Player>::create(AvatarTextureScaleType scaleType)
{
    return engine::makeWithInit<AvatarViewImpl>(scaleType);
}

template <class Player>
AvatarViewImpl<Player>* AvatarViewImpl<Player>::create(const AvatarViewParam& param, const LoadedCallback& callback,
                                                       AvatarTextureScaleType scaleType)
{
    return engine::makeWithInit<AvatarViewImpl>(param, callback, scaleType);
}

template <class Player>
bool AvatarViewImpl<Player>::init(AvatarTextureScaleType scaleType)
{
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);

    _loadingSprite = LoadingSprite::create();
    addChild(_loadingSprite, 1);
    _shadow = engine::Sprite::create("common/images/hunter_shadow.png");
    _shadow->setVisible(false);
    _shadow->setPosition(FeetPosition);
    addChild(_shadow, -1);

    _loaders.setScaleType(scaleType);
    _loaders.setStateChangedCallback(weakly(this, &AvatarViewImpl::onLoadStateChanged));
    return true;
}

template <class Player>
bool AvatarViewImpl<Player>::init(const AvatarViewParam& param, const LoadedCallback& callback,
                                  AvatarTextureScaleType scaleType)
{
    if (!init(scaleType))
        return false;
    setAvatarParam(param, callback);
    return true;
}

template <class Player>
void AvatarViewImpl<Player>::setAvatarParam(const AvatarViewParam& param, const LoadedCallback& callback)
{
    // Stored first, because loading may end within setTextureParam, which then runs the callbacks.
    if (callback)
        _loadedCallbacks.push_back(callback);
    // Comes before the textures, so that a player exists by the time loading can end.
    setWeaponType(param.weaponType);
    // Must be worked out before setTextureParam overwrites the old value. When nothing needs
    // loading, setLoading sees no change and does nothing, so a player newly made for another
    // weapon has to be shown, and the callbacks run, here. On the first call _loading is still
    // true, and the usual path does both.
    const bool reloadsNothing = !_loading && param.textureParam == _textureParam;
    setTextureParam(param.textureParam);
    if (reloadsNothing) {
        _player->setVisible(true);
        runLoadedCallbacks();
    }
}

template <class Player>
void AvatarViewImpl<Player>::setListenerOnLoadStateChanged(const std::function<void(bool)>& listener)
{
    _loadStateListener = listener;
}

template <class Player>
void AvatarViewImpl<Player>::setWeaponType(Model::Dto::WeaponType type)
{
    // The optional starts empty, so the first call makes a player whatever the type.
    if (std::exchange(_weaponType, type) != type)
        updateSSPlayer();
}

template <class Player>
Player* AvatarViewImpl<Player>::createSSPlayer()
{
    Player* player = Player::create();
    player->setPlayEndCallback(weakly(this, &AvatarViewImpl::onPlayEnd));
    player->setEdgeSize(_edgeSize);
    // Hidden until loading ends, or until setAvatarParam finds that there is nothing to load.
    player->setVisible(false);
    player->setCameraMask(getCameraMask());
    return player;
}

template <class Player>
void AvatarViewImpl<Player>::updateSSPlayer()
{
    Player* player = createSSPlayer();
    addChild(player);
    player->initData(getAvatarMotionFile(*_weaponType));
    // A motion asked for before there was a player comes first; otherwise the new player goes on
    // from the old one, which therefore stays until this is done. The play-end callback belongs to
    // the view and so survives the exchange.
    if (const Motion pending = std::exchange(_pendingMotion, {}); !pending.name.empty())
        player->playWithMotionName(pending.name, pending.loop, pending.startFrame);
    else if (_player && !_player->getPlayAnimeName().empty())
        continueMotion(*_player, *player);
    player->scheduleStart();

    if (_player)
        _player->removeFromParent();
    _player = player;
    updateSSPlayerTexture();
}

template <class Player>
void AvatarViewImpl<Player>::continueMotion(Player& from, Player& to)
{
    // A motion of 3 loops that has completed 1 goes on with 2, while 0 is endless and must stay 0.
    const int loopsLeft = from.getLoop() == 0 ? 0 : from.getLoop() - from.getLoopCount();
    to.playWithMotionName(from.getPlayAnimeName(), loopsLeft, from.getFrameNo());
    // A motion that has ended has no loops left, which would mean endless.
    if (!from.isPlaying())
        to.stop();
    if (from.isAnimePaused())
        to.animePause();
}

template <class Player>
void AvatarViewImpl<Player>::updateSSPlayerTexture()
{
    if (_player)
        _loaders.dress(*_player, std::bind_front(&AvatarViewImpl::checkVisibleTexture, this));
}

template <class Player>
bool AvatarViewImpl<Player>::checkVisibleTexture(AvatarTextureType::Enum type) const
{
    if (type == AvatarTextureType::Weapon)
        return _weaponsVisible;
    // Relies on the order of the enum: the protective types lie between Weapon and Hair, and
    // everything after ProtectiveFoot is always shown.
    return type > AvatarTextureType::ProtectiveFoot || _protectorsVisible;
}

template <class Player>
void AvatarViewImpl<Player>::setTextureParam(const AvatarTextureParam& param)
{
    // Counts as loading until every changed part has been started, so that a picture which is
    // ready at once cannot announce the end while others have yet to begin.
    startLoadingProcess();
    // The new value has to be in place before the loop, because reload reads it from
    // _textureParam.
    const AvatarTextureParam previous = std::exchange(_textureParam, param);
    for (const auto& [type, cellMap] : AvatarTextureConstants::CellMapNames)
        if (previous.get(type) != _textureParam.get(type))
            reload(type);
    endLoadingProcess();
}

template <class Player>
void AvatarViewImpl<Player>::reload(AvatarTextureType::Enum type)
{
    // Works on a copy, so hiding the headgear leaves its mask off the hair without altering the
    // parameter that later ones are compared with.
    AvatarTextureParam shown = _textureParam;
    if (!_protectorsVisible)
        shown.hair.head.equipId = 0;
    _loaders[type].startLoadingAvatarTexture(shown.get(type));
}

template <class Player>
void AvatarViewImpl<Player>::setVisibleWeapons(bool visible)
{
    if (std::exchange(_weaponsVisible, visible) != visible)
        updateSSPlayerTexture();
}

template <class Player>
void AvatarViewImpl<Player>::setVisibleProtectors(bool visible)
{
    // The flag is stored even without a player, and the first textures loaded will follow it.
    if (std::exchange(_protectorsVisible, visible) == visible || !_player)
        return;
    // Hair is trimmed to the headgear, so it needs another picture; the protectors themselves only
    // have to be dressed or left out.
    reload(AvatarTextureType::Hair);
    updateSSPlayerTexture();
}

template <class Player>
void AvatarViewImpl<Player>::endLoadingProcess()
{
    --_loadingProcesses;
    updateLoading();
}

template <class Player>
void AvatarViewImpl<Player>::onLoadStateChanged()
{
    // Dressed first, so that whoever hears that loading has ended finds the last texture in place.
    updateSSPlayerTexture();
    updateLoading();
}

template <class Player>
void AvatarViewImpl<Player>::updateLoading()
{
    setLoading(!_player || _loaders.isLoading() || loadingProcessRunning());
}

template <class Player>
void AvatarViewImpl<Player>::setLoading(bool loading)
{
    if (std::exchange(_loading, loading) == loading)
        return;
    // There is a player whenever this is reached: _loading starts as true, and updateLoading
    // passes true for as long as there is none.
    _player->setVisible(!loading);
    _loadingSprite->setVisible(loading);
    // Called through a copy, so a listener may replace itself while it runs.
    if (const auto listener = _loadStateListener)
        listener(loading);
    if (!loading)
        runLoadedCallbacks();
}

template <class Player>
void AvatarViewImpl<Player>::runLoadedCallbacks()
{
    // The list is taken away first, so each callback runs once and may add new ones through
    // setAvatarParam.
    for (const LoadedCallback& callback : std::exchange(_loadedCallbacks, {}))
        callback();
}

template <class Player>
void AvatarViewImpl<Player>::unlessBusy(const std::function<void()>& command)
{
    // Drops commands given while another is being carried out, such as a play from a callback that
    // hears false. A motion's natural end does not pass through here, so a callback that hears
    // true may start the next motion.
    if (std::exchange(_busy, true))
        return;
    command();
    _busy = false;
}

template <class Player>
void AvatarViewImpl<Player>::play(const std::string& name, int loop, int startFrame, const PlayEndCallback& callback)
{
    unlessBusy([&] {
        onPlayEndCallbackOnce(false);
        if (_player)
            _player->playWithMotionName(name, loop, startFrame);
        else
            _pendingMotion = {name, loop, startFrame};
        // Set after the player has switched, so that an end reported during the switch does not
        // reach the new callback.
        _playEndCallback = callback;
    });
}

template <class Player>
void AvatarViewImpl<Player>::stop()
{
    unlessBusy([this] {
        onPlayEndCallbackOnce(false);
        _pendingMotion = {};
        if (_player)
            _player->stop();
    });
}

template <class Player>
void AvatarViewImpl<Player>::pauseMotion()
{
    if (!_busy && _player)
        _player->animePause();
}

template <class Player>
void AvatarViewImpl<Player>::onPlayEndCallbackOnce(bool finished)
{
    // Cleared before the call, so it hears one result only, and a callback that plays another
    // motion does not have its new callback wiped out.
    if (const PlayEndCallback callback = std::exchange(_playEndCallback, {}))
        callback(this, finished);
}

template <class Player>
void AvatarViewImpl<Player>::forceUpdate(float seconds)
{
    if (_player)
        _player->update(seconds);
}

template <class Player>
const std::string& AvatarViewImpl<Player>::getMotionName() const
{
    // Gives the returned reference something lasting to refer to when there is no player.
    static const std::string NotPlaying;
    return _player ? _player->getPlayAnimeName() : NotPlaying;
}

template <class Player>
void AvatarViewImpl<Player>::setColor(engine::Color color)
{
    if (_player)
        _player->setColor(color);
}

template <class Player>
void AvatarViewImpl<Player>::onEnter()
{
    Node::onEnter();
    if (_player)
        _player->scheduleStart();
}

// The member templates are defined in this file alone, so a form for another player type must be
// instantiated here and declared extern in the header.
template class AvatarViewImpl<CharacterPlayer2D>;
template class AvatarViewImpl<CharacterPlayer3D>;

} // namespace QVN::View
