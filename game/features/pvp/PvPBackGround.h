// The backdrop behind the duel's menus. The frame switches it as screens enter, with a short fade, and keeps it when
// the next screen wants the same one.
#pragma once

#include "game/features/pvp/PvPBaseSubScene.h"
#include "game/ui/binding/LayoutView.h"

namespace QVN::PvP {

class PvPBackGround : public SubSceneV2, public HoldsLayout<PvPBackGround> {
public:
    using Director = SubDirectorV2<PvPBackGround>;
    using SubSceneV2::init;

    /// An id without a backdrop gives an empty one.
    bool init(Director* director, PvPBackGroundId id);
    PvPBackGroundId getId() const { return _id; }

    static std::string layoutFor(PvPBackGroundId id);

protected:
    void playInAnimationImpl(Completion completion) override;
    void playOutAnimationImpl(Completion completion) override;
    void forceEndInAnimationImpl() override;
    void forceEndOutAnimationImpl() override;

private:
    static constexpr int FadeTag = 7311;
    PvPBackGroundId _id = PvPBackGroundId::Menu;
};

} // namespace QVN::PvP
