#pragma once

#include "game/render/avatar/AvatarView.h"

namespace QVN {

/// A hunter standing on its origin, who answers each touch with the next of four reactions.
class MypageAvatar : public engine::Node {
public:
    static MypageAvatar* create(const Model::Dto::HunterDto& hunter, bool touchable);
    using Node::init;
    virtual bool init(const Model::Dto::HunterDto& hunter, bool touchable);

    const std::string& getMotionName() const { return _view->getMotionName(); }

private:
    void onTouched();

    View::AvatarView* _view = nullptr;
    unsigned _reaction = 0;
};

} // namespace QVN
