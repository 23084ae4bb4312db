/*
 * Keeps a starting and an edited hunter record and works out which parts and voices may be chosen
 * for the edited one. Both lists depend on the edited gender and the unlock phase, so a change of
 * gender must refill them before they are read. A popup's list is cut out of the parts by group,
 * each part becomes a preview, and the chosen one is written back into the edited look.
 */
#include "game/features/title/avatar/AvatarDraft.h"

#include "game/model/tables/master/VoicesModel.h"
#include "platform/engine/core/Clock.h"

#include <algorithm>

namespace QVN {

using namespace Model;
using Dto::AppearanceDto;

namespace {

constexpr AvatarPartType PartTypes[] = {AvatarPartType::Body, AvatarPartType::Face, AvatarPartType::Hair};

auto& slotOf(auto& look, AvatarPartType type)
{
    return type == AvatarPartType::Body ? look.body : type == AvatarPartType::Face ? look.face : look.hair;
}

AvatarPartType typeOf(PartsGroup group)
{
    switch (group) {
    case PartsGroup::Face:
    case PartsGroup::EyeColor: return AvatarPartType::Face;
    case PartsGroup::Hairdo:
    case PartsGroup::HairColor: return AvatarPartType::Hair;
    default: return AvatarPartType::Body;
    }
}

bool changesShape(PartsGroup group)
{
    return group == PartsGroup::Face || group == PartsGroup::Hairdo;
}

// A part carries both a shape and a colour, but a group writes just one of them: with hair of
// shape 2 and colour 1, a HairColor part of colour 4 leaves the shape at 2.
void putOn(AppearanceDto& look, PartsGroup group, const AvatarDraft::Part& part)
{
    auto& slot = slotOf(look, typeOf(group));
    if (changesShape(group))
        slot.shape = part.shape;
    else
        slot.color = part.color;
}

/// A hairdo's two forms have neighbouring shapes, the male one first.
void switchGender(Dto::HunterDto& hunter)
{
    if (hunter.gender == AvatarGender::Any)
        return;
    const bool becomesMale = hunter.gender == AvatarGender::Female;
    hunter.gender = becomesMale ? AvatarGender::Male : AvatarGender::Female;
    // Hair shape 2 of a female hunter becomes 1 when the hunter turns male, and 1 becomes 2 on the
    // way back.
    hunter.appearance.hair.shape += becomesMale ? -1 : 1;
}

/// Null from an empty list.
template <class T>
const T* pickAtRandom(const std::vector<T>& list)
{
    if (list.empty())
        return nullptr;
    // The pointer leads into the list, so it must be used before the list is refilled.
    return &list[list.size() == 1 ? 0 : engine::randomInt(0, int(list.size()) - 1)];
}

int rowOf(const auto& list, const auto& matches)
{
    const auto found = std::ranges::find_if(list, matches);
    return found == list.end() ? AvatarDraft::NoRow : int(found - list.begin());
}

} // namespace

AvatarDraft::AvatarDraft(const Dto::HunterDto& hunter, UnlockPhase phase)
    : _start(hunter), _edited(hunter), _phase(phase)
{
    reset();
}

bool AvatarDraft::checkDifferenceParts() const
{
    // The gender shows in the hair's shape.
    const AppearanceDto &before = _start.appearance, &after = _edited.appearance;
    return _phase == UnlockPhase::Creation || before.body.color != after.body.color || before.face != after.face ||
           before.hair != after.hair || before.voice != after.voice;
}

AvatarDraft::Parts AvatarDraft::getPartsListFromPartsGroup(PartsGroup group) const
{
    Parts parts = _enabledParts.at(typeOf(group));
    if (group == PartsGroup::SkinColor)
        return parts;
    const auto& worn = slotOf(_edited.appearance, typeOf(group));
    // Face and Hairdo keep the worn colour and vary the shape, the colour groups the reverse: with
    // face shape 3 and colour 1 worn, Face lists the parts of colour 1 and EyeColor those of shape
    // 3.
    std::erase_if(parts, [&](const Part& part) {
        return changesShape(group) ? part.color != worn.color : part.shape != worn.shape;
    });
    return parts;
}

int AvatarDraft::getPartsGroupSelectedRow(PartsGroup group, const Parts& parts) const
{
    const auto& worn = slotOf(_edited.appearance, typeOf(group));
    return rowOf(parts, [&](const Part& part) {
        return changesShape(group) ? part.shape == worn.shape : part.color == worn.color;
    });
}

std::vector<Dto::HunterLiteDto> AvatarDraft::createHunterLiteDtoList(PartsGroup group, const Parts& parts) const
{
    std::vector<Dto::HunterLiteDto> previews;
    for (const Part& part : parts) {
        Dto::HunterLiteDto& preview = previews.emplace_back();
        preview.gender = uint32_t(_edited.gender);
        preview.appearance = _edited.appearance;
        putOn(preview.appearance, group, part);
        // The skin list is not narrowed by shape and putOn writes just the colour here, so the
        // preview takes the body shape from the part itself.
        if (group == PartsGroup::SkinColor)
            preview.appearance.body.shape = part.shape;
    }
    return previews;
}

void AvatarDraft::wear(PartsGroup group, const Part& part)
{
    putOn(_edited.appearance, group, part);
}

int AvatarDraft::getVoiceSelectedRow() const
{
    return rowOf(_voices, [this](const Dto::VoiceDto& voice) { return voice.id == _edited.appearance.voice; });
}

void AvatarDraft::changeGender()
{
    // The gender goes first because both lists are fetched for it. Outside Creation the refill
    // leaves the old voice in place, which belonged to the other gender, so the first new one is
    // taken explicitly.
    switchGender(_edited);
    updateEnablePartsList();
    getVoiceDtoList();
    takeFirstVoice();
}

void AvatarDraft::setRandomPartsVal()
{
    for (const AvatarPartType type : PartTypes) {
        const Part* part = pickAtRandom(_enabledParts[type]);
        if (!part)
            continue;
        // Colour and shape come from the same part, so the pair is one on offer. The body takes
        // the colour alone.
        auto& slot = slotOf(_edited.appearance, type);
        slot.color = part->color;
        if (type != AvatarPartType::Body)
            slot.shape = part->shape;
    }
    if (const Dto::VoiceDto* voice = pickAtRandom(_voices))
        setVoice(voice->id);
}

void AvatarDraft::reset()
{
    _edited = _start;
    updateEnablePartsList();
    getVoiceDtoList();
}

void AvatarDraft::updateEnablePartsList()
{
    const AvatarGender gender = _edited.gender;
    // The starting look is carried over to the edited gender, so that its hair is looked up in the
    // matching form: a female start with shape 2 asks for shape 1 while the edited hunter is male.
    Dto::HunterDto owned = _start;
    if (owned.gender != gender)
        switchGender(owned);

    bool isNewest = false;
    Parts all;
    AvatarPartsModel::getInstance()->GetAllAvatarParts(isNewest, gender, all);
    for (const AvatarPartType type : PartTypes) {
        Parts& enabled = _enabledParts[type];
        AvatarPartsModel::GetAvatarPartsList(gender, _phase, type, all, enabled);
        if (_phase == UnlockPhase::Creation)
            continue;
        // A shape that the hunter already wears stays on offer, whatever unlocked it.
        Parts worn;
        const unsigned shape = slotOf(owned.appearance, type).shape;
        AvatarPartsModel::GetAvatarPartsListFilterShapeIgnoreUnlockPhase(gender, type, shape, all, worn);
        for (const Part& part : worn) {
            // Compared by id, so that a part found both ways is listed once.
            if (std::ranges::count(enabled, part.id, &Part::id) == 0)
                enabled.push_back(part);
        }
    }
}

void AvatarDraft::getVoiceDtoList()
{
    bool isNewest = false;
    const auto cost = _phase == UnlockPhase::Change ? VoiceCostType::Paid : VoiceCostType::Free;
    _voices.clear();
    VoicesModel::getInstance()->GetVoiceListFilter(isNewest, _edited.gender, VoiceState::Enabled, cost, _voices);
    // A new hunter takes the first voice at once, also after a reset; in the other phases the
    // record's own voice stays, on offer or not.
    if (_phase == UnlockPhase::Creation)
        takeFirstVoice();
}

void AvatarDraft::takeFirstVoice()
{
    if (!_voices.empty())
        setVoice(_voices.front().id);
}

} // namespace QVN
