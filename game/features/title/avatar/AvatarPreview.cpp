/*
 * Builds an idle, undressed avatar under a given parent and plays a voice's phrase by position.
 * Both are free functions without state, so the caller keeps the returned avatar.
 */
#include "game/features/title/avatar/AvatarPreview.h"

#include "game/base/sound/SoundController.h"
#include "game/records/masters/AvatarDto.h"
#include "platform/engine/actions/Actions.h"

namespace QVN {

View::AvatarView* addAvatarPreview(engine::Node* parent, const Model::Dto::HunterDto& hunter)
{
    namespace act = engine::act;
    View::AvatarView* avatar = View::AvatarView::create();
    avatar->setEdgeSize(0);
    avatar->setVisibleProtectors(false);
    avatar->setVisibleWeapons(false);
    avatar->setAvatarParam(hunter);
    avatar->setScale(1.4f);
    avatar->play("wait_mypage");
    // Hidden until the sequence shows it after 0.1 s.
    avatar->setVisible(false);
    avatar->runAction(act::sequence({act::delay(0.1f), act::show()}));
    parent->addChild(avatar);
    return avatar;
}

void playPhrase(const Model::Dto::VoiceDto& voice, size_t index)
{
    // Voice 7 with three phrases plays from "Voice_Sheet_7" for index 0 to 2, cued by the phrase's
    // own id.
    if (index < voice.phrases.size()) {
        SoundController::getInstance()->PlayVoice(SoundController::OwnVoice, "Voice_Sheet_" + std::to_string(voice.id),
                                                  int(voice.phrases[index].id));
    }
}

} // namespace QVN
