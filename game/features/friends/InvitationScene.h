// The invitation campaign's page in the in-app web view, opened from the friend search's banner.
#pragma once

#include "game/ui/binding/LayoutView.h"
#include "game/ui/menu/BaseMenuScene.h"
#include "game/ui/scenes/SubDirector.h"

namespace QVN {

class InvitationScene : public MenuScreen<InvitationScene>,
                        public SubSceneHelper<InvitationScene>,
                        public HoldsLayout<InvitationScene> {
public:
    static constexpr const char* SceneIdentifier = "InvitationScene";
    static constexpr auto Page = Model::InfoBarPageId::FriendInvitation;
    static constexpr const char* Layout = "Common/FullScreenWebLayer.csb";

    /// The page of the campaign that a banner names, for the player. It holds the login token: never log it.
    static std::string pageAddress(unsigned relationId);

    using BaseMenuScene::init;
    bool init(unsigned relationId, std::function<void()> back);
};

} // namespace QVN
