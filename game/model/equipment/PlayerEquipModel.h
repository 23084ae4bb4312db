// The player's equipment set while it is being edited. A shared pointer must own it; once it is gone, whatever it was
// waiting for calls nobody.
#pragma once

#include "game/base/SharedHelpers.h"
#include "game/rules/MasterMaps.h"

#include <functional>

namespace QVN::Model {

namespace Dto {
struct ErrorCodeDto;
struct HunterDto;
} // namespace Dto

class PlayerEquipModel : public QVN::Helper::enable_smartptr_from_this<PlayerEquipModel> {
public:
    using Done = std::function<void()>;
    using Synced = std::function<void(const Dto::EquipsListDto&)>;
    /// The error is null when the server accepted the set but holds another.
    using Failed = std::function<void(const Dto::ErrorCodeDto*)>;

    virtual ~PlayerEquipModel() = default;

    // Only the first of these calls loads anything. Every `done` is called once that has finished.
    void initWithLocalData(const Dto::EquipsListDto& set, const Done& done);
    void initWithLocalData(const Dto::HunterDto& hunter, const Done& done);
    void initWithServerData(const Done& done);
    void updateLocalPlayerEquipWithServerData(const Done& done);

    const Dto::EquipsListDto& getLocalPlayerEquip() const { return _set; }
    void setLocalPlayerEquip(const Dto::EquipsListDto& set) { _set = set; }
    unsigned getCurrentSubCount() const;
    unsigned getCurrentOtomonCount() const;
    unsigned getMaxSubCount() const { return _maxSubCount; }
    unsigned getMaxOtomonCount() const { return _maxOtomonCount; }

    /// Grows a list up to `index`. Null when the hunter has no such slot.
    Dto::HunterEquipDto* getEquip(Dto::EquipType type, unsigned index);
    void removeEquip(Dto::EquipType type, unsigned index);
    void removeEquipByType(Dto::EquipType type);
    void setEquip(const Dto::HunterEquipDto& piece, Dto::EquipType type, unsigned index);
    /// An id that is not owned changes nothing.
    void setEquip(std::optional<unsigned> id, Dto::EquipType type, unsigned index, const HunterEquipMap& owned);
    void setEquip(std::optional<unsigned> id, Dto::EquipType type, const HunterEquipMap& owned)
    {
        setEquip(id, type, 0, owned);
    }
    /// Looks the piece up in the player's table; no id empties the slot.
    void setEquip(std::optional<unsigned> id, Dto::EquipType type, unsigned index, const Done& done);
    void setEquip(std::optional<unsigned> id, Dto::EquipType type, const Done& done) { setEquip(id, type, 0, done); }

    /// Sends the set if it differs from the server's, and checks that the server then holds it.
    void sync(const Synced& onSynced, const Failed& onError);

private:
    enum class Stage { New, Initializing, Initialized };

    /// Takes `done` in hand, and tells whether the caller is the one to load.
    bool _beginInit(const Done& done);
    void _endInit();
    void _adopt(const Dto::EquipsListDto& set, const Dto::HunterDto& hunter);
    void _send(const Dto::EquipsListDto& set, const Synced& onSynced, const Failed& onError);
    void _withHunter(std::function<void(const Dto::HunterDto&)> use);

    Stage _stage = Stage::New;
    unsigned _maxSubCount = 0;
    unsigned _maxOtomonCount = 0;
    Dto::EquipsListDto _set;
    std::vector<Done> _waitingForInit;
};

} // namespace QVN::Model
