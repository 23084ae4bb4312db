#pragma once

#include "game/render/effects/EffectManager.h"

namespace QVN {

/// Plays effects by path ("effect/hit_fire") on a named list, reusing idle nodes. Its nodes belong to the list, so an
/// effect runs to its end even when the player has gone.
class BishamonEffectPlayer {
public:
    using TrackingType = BishamonEffectNode::TrackingType;

    explicit BishamonEffectPlayer(const std::string& listName);
    BishamonEffectPlayer(const std::string& listName, engine::Node* target,
                         TrackingType trackingType = TrackingType::Transform);
    virtual ~BishamonEffectPlayer() = default;

    /// Creates that many nodes for each path. False when any could not be made.
    bool loadEffect(const std::unordered_map<std::string, int>& countsByPath);
    void addNode(const std::string& path, BishamonEffectNode* node);
    BishamonEffectNode* findPlayableNode(const std::string& path) const;
    /// The first node of the path that is playing or paused; null when none is.
    BishamonEffectNode* findPlayingNode(const std::string& path) const;

    /// Null when the effect cannot be loaded. Without `onComplete`, a reused node keeps the listener that it had, as it
    /// keeps its scale and rate.
    BishamonEffectNode* playEffectOnce(const std::string& path, engine::Vec2 position,
                                       const std::function<void()>& onComplete = {});

    // These act on the effects that are playing or paused
    void stop();
    void pause();
    void resume();
    void setPlaybackRate(float rate);
    void stop(const std::string& path);
    void pause(const std::string& path);
    void resume(const std::string& path);
    void setPlaybackRate(const std::string& path, float rate);
    void setScale(const std::string& path, float scale);

    /// Shows or hides the whole list, with the effects of the other players on it.
    void setVisible(bool visible);

private:
    using Command = std::function<void(BishamonEffectNode&)>;

    BishamonEffectNode* createNode(const std::string& path);
    void forPlaying(const Command& command);
    void forPlaying(const std::string& path, const Command& command);

    BishamonBootstrap _token;
    Helper::ScopedWeakRef<engine::Node> _target;
    TrackingType _trackingType;
    Helper::ScopedRef<BishamonEffectList> _effectList;
    std::unordered_map<std::string, std::vector<Helper::ScopedRef<BishamonEffectNode>>> _nodesByPath;
};

} // namespace QVN
