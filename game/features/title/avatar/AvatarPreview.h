// How the editor and the name screen show and voice the hunter that is being made.
#pragma once

#include "game/render/avatar/AvatarView.h"

namespace QVN {

namespace Model::Dto {
struct VoiceDto;
}

/// Adds the hunter to `parent`: large, idle, and without weapon or armour.
View::AvatarView* addAvatarPreview(engine::Node* parent, const Model::Dto::HunterDto& hunter);

/// Plays nothing when the voice has no phrase at that index.
void playPhrase(const Model::Dto::VoiceDto& voice, size_t index);

} // namespace QVN
