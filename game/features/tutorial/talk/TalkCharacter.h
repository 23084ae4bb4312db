#pragma once

#include "game/features/tutorial/talk/TutorialTalkingData.h"
#include "game/render/characters/EdgedSkeleton.h"

namespace QVN::View {

/// One of the two figures of a talk. Without its files it shows nothing.
class TalkCharacter {
public:
    /// `file` is the path of the skeleton and its atlas, without an extension.
    TalkCharacter(engine::Node* parent, const std::string& file, float y, float scale);

    void apply(const TutorialTalkingCharaData& data);
    /// Slides one frame's step towards its place, and moves on by `seconds`.
    void update(const TutorialTalkingCharaData& data, float seconds);

private:
    SkeletonNode2D* _skeleton = nullptr;
};

} // namespace QVN::View
