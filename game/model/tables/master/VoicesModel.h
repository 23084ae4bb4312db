#pragma once

#include "game/model/tables/Table.h"
#include "game/records/AppearanceDto.h"
#include "game/records/masters/AvatarDto.h"

namespace QVN::Model {

enum class VoiceState : uint32_t { Disabled = 0, Enabled = 1 };
enum class VoiceCostType : uint32_t { Free = 1, Paid = 2 };

/// The voices that a hunter can speak with, by ascending id.
class VoicesModel : public MasterTable<VoicesModel, Dto::VoiceDto, OrderedRowsById<Dto::VoiceDto>> {
public:
    VoicesModel();

    const Rows& GetVoices(bool& isNewest) { return rows(isNewest); }
    bool GetVoceDtoAtId(unsigned id, bool& isNewest, Dto::VoiceDto& out);
    /// Leaves `out` alone unless the voice exists and is enabled.
    void GetVoiceDto(bool& isNewest, unsigned id, Dto::VoiceDto& out);
    bool GetVoicePhrase(unsigned voiceId, unsigned phraseId, Dto::PhraseDto& out);
    /// The free voices, and with `Paid` the paid ones too.
    void GetVoiceListFilter(bool& isNewest, AvatarGender gender, VoiceState state, VoiceCostType cost,
                            std::vector<Dto::VoiceDto>& out);
};

} // namespace QVN::Model
