// A hunter's card. A subclass brings the layout, in which every part under "container" is optional: "name", "level",
// "designation" and "lastlogin" (FixedText), "total" and "rank" (bitmap texts), "weapon_type", "avatar_container",
// "clip/avatar_thumbnail", "icon_you", "icon_friend", "icon_guild", "unknown_avatar_mark" and "message_anchor".
#pragma once

#include "game/render/avatar/AvatarTextureParam.h"
#include "game/ui/binding/LayoutView.h"

namespace QVN::Model::Dto {
struct PhotonMessageDto;
}

namespace QVN::View {

class AvatarHolderView;

class BaseHunterView : public LayoutView<BaseHunterView> {
public:
    void onEnter() override;

    /// Null clears the card. Either call voids the answers to earlier ones.
    void setHunter(const Model::Dto::HunterLiteDto* hunter);
    void setHunterId(std::optional<unsigned> hunterId);

    /// A silhouette and question marks, whichever hunter is shown.
    void setEnabledHideHunterInfomation(bool hidden);
    bool isEnabledHideHunterInfomation() const { return _hidden; }
    void setAvatarAnimation(const std::string& motion);

    void showChatMessage(unsigned voiceId, unsigned phraseId);
    /// Only a voice message gets a bubble.
    void showChatMessage(const Model::Dto::PhotonMessageDto& message);

    virtual void updateViewWithHunter(const Model::Dto::HunterLiteDto* hunter);
    virtual void onUpdatedEnabledHideHunterInfomation();
    virtual engine::Node* getContainerNode() { return child("container"); }

protected:
    void bind() override;
    template <class T = engine::Node>
    T* _part(std::string_view name) const
    {
        return Maybe::getChildByName<T>(_container, name);
    }

private:
    void _updateMarks(const Model::Dto::HunterLiteDto* hunter);
    void _applyAvatar();
    void _applyIdentity();

    engine::Node* _container = nullptr;
    AvatarHolderView* _avatarHolder = nullptr;
    unsigned _requestSerial = 0, _hunterId = 0;
    bool _hidden = false;
    std::string _avatarMotion, _hunterName, _levelText;
    std::optional<AvatarViewParam> _avatarParam;
    std::optional<Model::Dto::WeaponType> _weaponType;
};

} // namespace QVN::View
