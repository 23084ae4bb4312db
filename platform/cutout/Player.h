// The cut-out player: a node whose children are the parts of a jointed picture.
//
// It never schedules itself: only `scheduleStart` or the owner's `update` advances it. Every call that changes the
// frame poses the parts at once. Callbacks may call anything on the player, and may remove it.
#pragma once

#include "platform/cutout/CustomSprite.h"
#include "platform/cutout/ResourceManager.h"

#include <set>

namespace ss {

/// A mark that the artist has put on a frame.
struct UserData {
    static constexpr int FLAG_INTEGER = 1;
    static constexpr int FLAG_STRING = 8;

    int frameNo = 0;
    int flags = 0;
    int integer = 0;
    std::string str;
};

class Player : public engine::Sprite {
public:
    using PlayEndCallback = std::function<void(Player*)>;
    using UserDataCallback = std::function<void(Player*, const UserData*)>;
    static constexpr int NoPart = -1;

    static Player* create(ResourceManager* resourceManager) { return engine::makeWithInit<Player>(resourceManager); }
    using Sprite::init;
    virtual bool init(ResourceManager* resourceManager);

    // Data

    ResourceManager* getResourceManager() const { return _resourceManager; }
    /// Selects a loaded file and shows its rest pose. Selecting the present one again changes nothing.
    void setData(const std::string& dataKey);
    void releaseData();
    /// `changeTexture` on the player's manager, except that the player keeps the texture alive.
    void replaceTexture(const std::string& dataKey, const std::string& cellMapName, engine::Texture* texture,
                        float textureScale = 1);
    /// The textures that the cell maps show, each once.
    void getUsedTexture(std::vector<engine::Texture*>& textures) const;
    /// Whether cells are measured in the engine's units. A unit is a pixel here, so the picture is the same either way.
    void setContentScaleEneble(bool enabled) { _contentScaleEnabled = enabled; }
    bool isContentScaleEnabled() const { return _contentScaleEnabled; }

    // Playing. An animation is named "key/motion", and 0 loops is endless.

    bool isAnimePackExist(const std::string& animation) const;
    /// An unknown name is a miss and changes nothing.
    void play(const std::string& animation, int loops = 0, int startFrame = 0);
    bool playIfAble(const std::string& animation, int loops = 0, int startFrame = 0);
    /// Keeps the pose and raises no callback.
    void stop();
    /// Stops and shows nothing until the next `play`.
    void releaseAnime();
    void animePause() { _paused = true; }
    void animeResume() { _paused = false; }
    bool isAnimePaused() const { return _paused; }
    /// True from `play` until the last loop ends or `stop`, paused or not.
    bool isPlaying() const { return _playing; }
    /// The motion's short name; empty when there is none.
    const std::string& getPlayAnimeName() const;

    int getFrameNo() const { return int(_frame); }
    float getPlayingFrame() const { return _frame; }
    void setFrameNo(int frame);
    /// The motion's number of frames.
    int getMaxFrame() const;
    int getAnimeFPS() const;
    int getLoop() const { return _loops; }
    int getLoopCount() const { return _loopsDone; }
    void setStep(float step) { _step = step; }
    float getStep() const { return _step; }
    /// On at first. When it is off, a slow frame slows the motion down instead.
    void setFrameSkipEnabled(bool enabled) { _skipsFrames = enabled; }

    virtual void scheduleStart() { scheduleUpdate(); }
    virtual void scheduleStop() { unscheduleUpdate(); }
    void update(float seconds) override;

    // Callbacks

    void setPlayEndCallback(PlayEndCallback callback) { _onPlayEnd = std::move(callback); }
    void setUserDataCallback(UserDataCallback callback) { _onUserData = std::move(callback); }
    /// Runs whenever that frame of the motion is reached or jumped over, after the actions added before it.
    void addFrameAction(int frame, const std::function<void(int)>& action, const std::string& motionName, int tag = -1);
    void removeFrameActions(int tag);

    // Parts of the present motion's rig

    int indexOfPart(const std::string& name) const;
    /// Null for a part that does not exist.
    CustomSprite* getSpriteData(int partIndex) const;
    CustomSprite* getPartSpriteByName(const std::string& name) const { return getSpriteData(indexOfPart(name)); }
    /// Hides the part in every motion, until it is shown again.
    void setPartVisible(const std::string& name, bool visible);

    /// Flipping mirrors the whole figure.
    const engine::Mat4& getNodeToParentTransform() const override;
    void visit(engine::Renderer& renderer, const engine::Mat4& parentTransform) override;

protected:
    virtual Player* createSSPlayer(ResourceManager* resourceManager) const { return create(resourceManager); }
    virtual CustomSprite* createCustomSprite() const { return CustomSprite::create(); }

private:
    struct PartNodes {
        engine::Ref<CustomSprite> sprite;
        engine::Ref<Player> nested;
    };
    struct FrameAction {
        int frame;
        std::function<void(int)> action;
        std::string motionName;
        int tag;
    };
    static constexpr int NoRig = -1;

    void selectRig(int rig);
    std::vector<PartNodes> buildParts(int rig);
    void seek(int frame);
    bool runFramesUpTo(int lastFrame);
    void runFrame(int frame);
    void finish();
    void pose();
    void poseNested(const cutout::Motion& motion, float seconds);

    engine::Ref<ResourceManager> _resourceManager;
    std::shared_ptr<const ResourceSet> _data;
    std::map<std::string, engine::Ref<engine::Texture>> _replacements;
    std::map<int, std::vector<PartNodes>> _partsByRig;
    std::set<std::string> _hiddenParts;
    int _rig = NoRig;
    unsigned _posedRevision = 0;

    const cutout::Motion* _motion = nullptr;
    float _frame = 0;
    int _nextFrameToRun = 0;
    unsigned _playback = 0; ///< Changes whenever playing is redirected, so that an update notices what a callback did.
    int _loops = 0, _loopsDone = 0;
    float _step = 1;
    bool _playing = false, _paused = false, _skipsFrames = true, _contentScaleEnabled = false;

    PlayEndCallback _onPlayEnd;
    UserDataCallback _onUserData;
    std::vector<FrameAction> _frameActions;
    mutable engine::Mat4 _mirroredTransform{1};
};

} // namespace ss
