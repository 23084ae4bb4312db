// The master tables of a hunter's look and voice.
#include "game/model/log/PersistLog.h"
#include "game/model/tables/master/AvatarPartsModel.h"
#include "game/model/tables/master/VoicesModel.h"

#include <algorithm>
#include <ranges>

namespace QVN::Model {

namespace {

/// A condition that is absent passes every piece.
struct PartFilter {
    // The one condition without a default: a filter has to name a gender.
    AvatarGender gender;
    // An upper bound, while the three conditions after it ask for an exact match.
    std::optional<UnlockPhase> phase{};
    std::optional<AvatarPartType> part{};
    std::optional<unsigned> shape{};
    std::optional<unsigned> color{};

    bool operator()(const Dto::AvatarPartsData& piece) const
    {
        // A piece of gender 0 fits every gender. With phase Change (2), pieces of phase 1 and 2
        // pass and those of phase 3 do not.
        return (piece.gender == 0 || piece.gender == static_cast<unsigned>(gender)) &&
               (!phase || static_cast<UnlockPhase>(piece.unlock_phase) <= *phase) &&
               (!part || static_cast<AvatarPartType>(piece.part) == *part) && (!shape || piece.shape == *shape) &&
               (!color || piece.color == *color);
    }

    // Takes any range of pieces, so the same filter serves both the values of the table and a
    // vector picked earlier. The copies keep the order of the source.
    AvatarPartsModel::Parts select(const auto& pieces) const
    {
        AvatarPartsModel::Parts passed;
        std::ranges::copy_if(pieces, std::back_inserter(passed), *this);
        return passed;
    }
};

} // namespace

AvatarPartsModel::AvatarPartsModel() : MasterTable(TableId::AvatarParts) {}

// Reads the table itself, unlike the static filters below, which work on a list the caller already
// has. The result is in ascending id order because the rows are.
void AvatarPartsModel::GetAllAvatarParts(bool& isNewest, AvatarGender gender, UnlockPhase phase, Parts& out)
{
    out = PartFilter{.gender = gender, .phase = phase}.select(std::views::values(rows(isNewest)));
}

// Without a phase condition, pieces of the last phase come along too.
void AvatarPartsModel::GetAllAvatarParts(bool& isNewest, AvatarGender gender, Parts& out)
{
    out = PartFilter{.gender = gender}.select(std::views::values(rows(isNewest)));
}

// The selection is built in a vector of its own before it is assigned, so `in` and `out` may be
// the same vector, here and in the filters that follow.
void AvatarPartsModel::GetAvatarPartsList(AvatarGender gender, UnlockPhase phase, AvatarPartType part, const Parts& in,
                                          Parts& out)
{
    out = PartFilter{.gender = gender, .phase = phase, .part = part}.select(in);
}

// Leaves the phase condition absent, so the piece's phase number is not looked at.
void AvatarPartsModel::GetAvatarPartsListIgnoreUnlockPhase(AvatarGender gender, AvatarPartType part, const Parts& in,
                                                           Parts& out)
{
    out = PartFilter{.gender = gender, .part = part}.select(in);
}

// Shape narrows within one part. Color stays open, so the result holds that shape in all the
// colors that pass the phase bound.
void AvatarPartsModel::GetAvatarPartsListFilterShape(AvatarGender gender, UnlockPhase phase, AvatarPartType part,
                                                     unsigned shape, const Parts& in, Parts& out)
{
    out = PartFilter{.gender = gender, .phase = phase, .part = part, .shape = shape}.select(in);
}

void AvatarPartsModel::GetAvatarPartsListFilterShapeIgnoreUnlockPhase(AvatarGender gender, AvatarPartType part,
                                                                      unsigned shape, const Parts& in, Parts& out)
{
    out = PartFilter{.gender = gender, .part = part, .shape = shape}.select(in);
}

// The counterpart of the shape filter: the color is fixed and the shape stays open.
void AvatarPartsModel::GetAvatarPartsListFilterColor(AvatarGender gender, UnlockPhase phase, AvatarPartType part,
                                                     unsigned color, const Parts& in, Parts& out)
{
    out = PartFilter{.gender = gender, .phase = phase, .part = part, .color = color}.select(in);
}

void AvatarPartsModel::GetAvatarPartsListFilterColorIgnoreUnlockPhase(AvatarGender gender, AvatarPartType part,
                                                                      unsigned color, const Parts& in, Parts& out)
{
    out = PartFilter{.gender = gender, .part = part, .color = color}.select(in);
}

// All five conditions are set. More than one piece can still pass, for example one of gender 0
// beside one of the given gender, so callers should not count on a single result.
void AvatarPartsModel::GetAvatarPartsListFilterShapeColor(AvatarGender gender, UnlockPhase phase, AvatarPartType part,
                                                          unsigned shape, unsigned color, const Parts& in, Parts& out)
{
    out = PartFilter{.gender = gender, .phase = phase, .part = part, .shape = shape, .color = color}.select(in);
}

// Differs from the method above in dropping the phase bound, so it also finds a piece that is not
// yet on offer in the current phase.
void AvatarPartsModel::GetAvatarPartsListFilterShapeColorIgnoreUnlockPhase(AvatarGender gender, AvatarPartType part,
                                                                           unsigned shape, unsigned color,
                                                                           const Parts& in, Parts& out)
{
    out = PartFilter{.gender = gender, .part = part, .shape = shape, .color = color}.select(in);
}

VoicesModel::VoicesModel() : MasterTable(TableId::Voices) {}

// Does not look at the voice's state, so a voice that is not enabled is found as well; GetVoiceDto
// is the lookup that checks it.
bool VoicesModel::GetVoceDtoAtId(unsigned id, bool& isNewest, Dto::VoiceDto& out)
{
    return copyRow(id, isNewest, out, "VoicesModel::GetVoceDtoAtId");
}

void VoicesModel::GetVoiceDto(bool& isNewest, unsigned id, Dto::VoiceDto& out)
{
    isNewest = refresh();
    const Dto::VoiceDto* voice = findRow(id);
    // A missing voice and one that is not enabled look the same to the caller: `out` stays as it
    // was, with no log line and no return value. Callers that need to tell must prepare `out`
    // beforehand.
    if (voice && VoiceState{voice->state} == VoiceState::Enabled)
        out = *voice;
}

// Finds the voice by its id, then searches its phrases one by one. The voice's state is not
// checked. A missing voice and a missing phrase share one log line and one false result, and `out`
// is then untouched.
bool VoicesModel::GetVoicePhrase(unsigned voiceId, unsigned phraseId, Dto::PhraseDto& out)
{
    // The flag is kept for the log line; the caller does not get it.
    const bool newest = refresh();
    if (const Dto::VoiceDto* voice = findRow(voiceId)) {
        const auto phrase = std::ranges::find(voice->phrases, phraseId, &Dto::PhraseDto::id);
        if (phrase != voice->phrases.end()) {
            out = *phrase;
            return true;
        }
    }
    logError(LogTags::MasterModel, "VoicesModel::GetVoicePhrase(%d, %d), isNewest:(%d)", voiceId, phraseId, newest);
    return false;
}

void VoicesModel::GetVoiceListFilter(bool& isNewest, AvatarGender gender, VoiceState state, VoiceCostType cost,
                                     std::vector<Dto::VoiceDto>& out)
{
    out.clear();
    for (const auto& [id, voice] : rows(isNewest)) {
        const VoiceCostType type{voice.type};
        // Free voices are offered whatever cost is asked for, and paid ones when the cost is Paid.
        // So Paid yields free and paid voices together, Free yields the free ones, and a voice of
        // another type is left out.
        const bool offered = type == VoiceCostType::Free || (type == VoiceCostType::Paid && cost == type);
        // Gender must match exactly here; there is no wildcard as there is for the avatar pieces.
        if (offered && AvatarGender{voice.gender} == gender && VoiceState{voice.state} == state)
            out.push_back(voice);
    }
}

} // namespace QVN::Model
