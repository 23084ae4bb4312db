#pragma once

#include "platform/engine/scene/Node.h"

namespace QVN {

class QuestSpineView;

/// The guide character, as an animated figure with an optional trail of particles.
class NaviCharaView : public engine::Node {
public:
    enum class AnimationType { Skeletal };

    /// `name` is that of the skeleton's files. Null when they cannot be loaded.
    static NaviCharaView* create(const std::string& name, AnimationType type);
    using Node::init;
    bool init(const std::string& name, AnimationType type);
    void onEnter() override;
    void update(float seconds) override;

    /// Loops when `once` is 0.
    void playMotion(const std::string& name, int track, int once);
    void setSkins(const std::string& skin);
    void setPlayEndCallback(const std::function<void()>& callback);
    void addCallback(const std::string& eventName, const std::function<void(const std::string&)>& callback);

    /// Does nothing while particles are attached.
    void addParticle(const std::string& file);
    void stopParticle();

private:
    QuestSpineView* _imageView = nullptr;
};

} // namespace QVN
