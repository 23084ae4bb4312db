// A hunter outside battle: an animated figure, dressed from its appearance and equipment.
//
// The origin is mid-body, with the feet 170 below it. A spinner stands in for the figure while any picture is loading.
#pragma once

#include "game/render/avatar/EdgeTextureLoader.h"
#include "game/render/characters/CustomPlayer.h"

namespace QVN::View {

template <class Player>
class AvatarViewImpl : public engine::Node {
public:
    using LoadedCallback = std::function<void()>;
    /// Hears true when the motion has ended, and false when `play` or `stop` cuts it off.
    using PlayEndCallback = std::function<void(AvatarViewImpl*, bool finished)>;

    static AvatarViewImpl* create(AvatarTextureScaleType scaleType = {});
    static AvatarViewImpl* create(const AvatarViewParam& param, const LoadedCallback& callback = {},
                                  AvatarTextureScaleType scaleType = {});
    bool init() override { return init(AvatarTextureScaleType::Default); }
    virtual bool init(AvatarTextureScaleType scaleType);
    virtual bool init(const AvatarViewParam& param, const LoadedCallback& callback, AvatarTextureScaleType scaleType);

    /// Reloads the parts that differ. `callback` runs once all are in place, which may be at once.
    void setAvatarParam(const AvatarViewParam& param, const LoadedCallback& callback = {});
    bool isLoading() const { return _loading; }
    void setListenerOnLoadStateChanged(const std::function<void(bool loading)>& listener);

    /// 0 loops is endless. These three are ignored inside a callback that hears false.
    void play(const std::string& name, int loop = 0, int startFrame = 0, const PlayEndCallback& callback = {});
    void stop();
    void pauseMotion();
    void forceUpdate(float seconds);
    const std::string& getMotionName() const;

    void showShadow(bool visible) { _shadow->setVisible(visible); }
    void setLoadingSpritePosition(engine::Vec2 position) { _loadingSprite->setPosition(position); }
    void setVisibleWeapons(bool visible);
    void setVisibleProtectors(bool visible);
    /// For the players made from now on.
    void setEdgeSize(float size) { _edgeSize = size; }
    /// Null before the first parameter; a new one for each type of weapon.
    Player* getInnerSsPlayer() const { return _player; }

    /// Tints the figure alone.
    void setColor(engine::Color color) override;
    void onEnter() override;

private:
    struct Motion {
        std::string name;
        int loop = 0;
        int startFrame = 0;
    };

    Player* createSSPlayer();
    void updateSSPlayer();
    void continueMotion(Player& from, Player& to);
    void updateSSPlayerTexture();
    bool checkVisibleTexture(AvatarTextureType::Enum type) const;
    void setWeaponType(Model::Dto::WeaponType type);
    void setTextureParam(const AvatarTextureParam& param);
    void reload(AvatarTextureType::Enum type);

    void startLoadingProcess() { ++_loadingProcesses; }
    void endLoadingProcess();
    bool loadingProcessRunning() const { return _loadingProcesses != 0; }
    void onLoadStateChanged();
    void updateLoading();
    void setLoading(bool loading);
    void runLoadedCallbacks();

    void unlessBusy(const std::function<void()>& command);
    void onPlayEnd() { onPlayEndCallbackOnce(true); }
    void onPlayEndCallbackOnce(bool finished);

    AvatarTextureLoaders _loaders;
    engine::Ref<Player> _player;
    engine::Ref<engine::Node> _loadingSprite;
    engine::Ref<engine::Node> _shadow;
    std::optional<Model::Dto::WeaponType> _weaponType;
    AvatarTextureParam _textureParam;
    bool _weaponsVisible = true, _protectorsVisible = true;
    float _edgeSize = 3;

    bool _loading = true;
    int _loadingProcesses = 0;
    std::function<void(bool)> _loadStateListener;
    std::vector<LoadedCallback> _loadedCallbacks;

    Motion _pendingMotion; ///< Asked for before there was a player.
    PlayEndCallback _playEndCallback;
    bool _busy = false;
};

extern template class AvatarViewImpl<CharacterPlayer2D>;
extern template class AvatarViewImpl<CharacterPlayer3D>;

/// The form that screens use.
using AvatarView = AvatarViewImpl<CharacterPlayer2D>;

} // namespace QVN::View
