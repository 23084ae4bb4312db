// The small views of a burst, which the burst layer finds in its layout.
#pragma once

#include "game/features/battle/logic/BattleTypes.h"
#include "game/ui/binding/LayoutView.h"

#include <array>

namespace QVN::View {

/// A view that plays the clips of its own layout, one at a time.
template <class Self>
class ClipView : public LayoutView<Self> {
protected:
    void playOnly(const std::string& clip, const std::function<void()>& done = {})
    {
        this->stopAllActions();
        playClip(this, Self::Layout, clip, done);
    }
    void loopOnly(const std::string& clip)
    {
        this->stopAllActions();
        loopClip(this, Self::Layout, clip);
    }
};

/// The banner between the join window and the attacks.
class BurstAttackView : public ClipView<BurstAttackView> {
public:
    static constexpr const char* Layout = "QuestBattle/Burst/BurstAttackView.csb";

    void await() { playOnly("default"); }
    void play(const std::function<void()>& done) { playOnly("main", done); }
};

class ThunderView : public ClipView<ThunderView> {
public:
    static constexpr const char* Layout = "QuestBattle/Burst/ThunderView.csb";

    void play() { loopOnly("main"); }
    void stop() { playOnly("default"); }
};

/// The banner of the join window.
class VezuChanceView : public ClipView<VezuChanceView> {
public:
    static constexpr const char* Layout = "QuestBattle/Burst/VezuChanceView.csb";

    void await();
    void playIn(const std::function<void()>& done);

private:
    void bind() override { _thunder = child<ThunderView>("thunder"); }

    ThunderView* _thunder = nullptr;
};

/// Names a burst attack.
class BurstFrameView : public LayoutView<BurstFrameView> {
public:
    static constexpr const char* Layout = "QuestBattle/Burst/BurstFrameView.csb";
    struct Param {
        Attribution attribution = Attribution::None;
        std::string skillName;
    };

    void updateView(const Param& param);
};

/// Names a link attack.
class VezuBurstFrameView : public LayoutView<VezuBurstFrameView> {
public:
    static constexpr const char* Layout = "QuestBattle/Burst/VezuBurstFrameView.csb";
    struct Param {
        Attribution attribution = Attribution::None;
        std::string skillName;
        int level = 0; ///< The participants beyond the first.
    };

    void updateView(const Param& param);
};

/// Behind a hunter's portrait: neutral, or in the colours of its element.
class CutinBGView : public LayoutView<CutinBGView> {
public:
    static constexpr const char* Layout = "QuestBattle/Burst/CutinBGView.csb";

    Attribution attribution = Attribution::Fire;
    bool mirror = false;
    bool enableType = false;

    void updateView();

private:
    /// By `Attribution`; the last is the neutral one.
    using Group = std::array<engine::Node*, static_cast<size_t>(Attribution::None) + 1>;

    void bind() override;

    Group _normal{}, _mirrored{};
};

/// The portrait of a hunter who has joined.
class CutinView : public ClipView<CutinView> {
public:
    static constexpr const char* Layout = "QuestBattle/Burst/CutinView.csb";

    void await() { playOnly("await"); }
    void playFlicker() { loopOnly("wait"); }
    void playIn(const std::function<void()>& done) { playOnly("in", done); }
    void playOut(const std::function<void()>& done) { playOnly("out", done); }

    /// Replaces the avatar; null leaves none.
    void addAvatarNode(engine::Node* avatar);
    /// The avatar, which lives at least to the end of the frame; null when there is none.
    engine::Node* takeAvatarNode();
    void setType(Attribution attribution);
    void setEnableType(bool enable);

private:
    void bind() override;

    CutinBGView* _background = nullptr;
    engine::Node* _avatarParent = nullptr;
    Helper::ScopedRef<engine::Node> _avatarNode;
};

} // namespace QVN::View
