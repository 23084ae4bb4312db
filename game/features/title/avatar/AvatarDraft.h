// A look that is being edited, and the parts and voices on offer for it.
#pragma once

#include "game/model/tables/master/AvatarPartsModel.h"
#include "game/records/HunterDto.h"

#include <map>

namespace QVN {

namespace Model {
/// What one list of the editor changes.
enum class PartsGroup { None, SkinColor, Face, EyeColor, Hairdo, HairColor };
} // namespace Model

class AvatarDraft {
public:
    using Part = Model::Dto::AvatarPartsData;
    using Parts = std::vector<Part>;
    using Voices = std::vector<Model::Dto::VoiceDto>;
    static constexpr int NoRow = -1;

    AvatarDraft(const Model::Dto::HunterDto& hunter, Model::UnlockPhase phase);

    /// Makes this both the starting and the edited record.
    void setHunterDto(const Model::Dto::HunterDto& hunter) { _start = _edited = hunter; }
    const Model::Dto::HunterDto& edited() const { return _edited; }
    Model::UnlockPhase phase() const { return _phase; }
    /// Always true for a new hunter.
    bool checkDifferenceParts() const;

    /// The parts that differ from the edited look only in what the group changes.
    Parts getPartsListFromPartsGroup(Model::PartsGroup group) const;
    int getPartsGroupSelectedRow(Model::PartsGroup group, const Parts& parts) const;
    /// An unequipped hunter wearing each part.
    std::vector<Model::Dto::HunterLiteDto> createHunterLiteDtoList(Model::PartsGroup group, const Parts& parts) const;
    void wear(Model::PartsGroup group, const Part& part);

    const Voices& voices() const { return _voices; }
    int getVoiceSelectedRow() const;
    void setVoice(uint32_t id) { _edited.appearance.voice = id; }

    void changeGender();
    void setRandomPartsVal();
    void reset();

private:
    void updateEnablePartsList();
    void getVoiceDtoList();
    void takeFirstVoice();

    Model::Dto::HunterDto _start, _edited;
    Model::UnlockPhase _phase;
    std::map<Model::AvatarPartType, Parts> _enabledParts;
    Voices _voices;
};

} // namespace QVN
