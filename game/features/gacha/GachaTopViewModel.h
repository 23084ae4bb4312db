// The open gachas by category, as the gacha top screen shows them, and the draw. Prices, owned counts and inventory
// room are taken when the list arrives, from tables that are newest by then; a draw changes nothing here, because
// the screen is replaced after it.
#pragma once

#include "game/base/ScopedRef.h"
#include "game/records/ErrorCodeDto.h"
#include "game/records/GachaDtos.h"
#include "game/ui/viewmodel/BaseViewModel.h"

#include <map>
#include <optional>
#include <unordered_map>

namespace QVN {
class BaseMenuScene;
}
namespace QVN::Model::API {
struct GachaPlayRequest;
}

namespace QVN::ViewModel {

/// The price that a draw will use, and how many of it the player owned when the list arrived.
struct PaymentPriceDtoVM {
    Model::Dto::InventoryType type = Model::Dto::InventoryType::Equip;
    uint32_t id = 0;
    uint32_t amount = 0;
    uint32_t owned = 0;
};

struct InventoryRoom {
    uint32_t max = 0;
    uint32_t used = 0;
};

/// One way to draw.
struct GachaSettingDtoVM {
    uint32_t id = 0;
    uint32_t multiple = 0;
    PaymentPriceDtoVM price;
    uint32_t buttonPop = 0;
    /// By inventory type; only equipment, summon beasts and materials have limits.
    std::map<Model::Dto::InventoryType, InventoryRoom> room;

    GachaSettingDtoVM() = default;
    /// Reads what the player owns and the hunter's inventories now.
    explicit GachaSettingDtoVM(const Model::Dto::GachaSettingDto& setting);

    /// One free place is enough, whatever the number of draws.
    bool enable() const;
    std::string title() const;
    std::string message() const;

private:
    /// The first full inventory.
    const std::pair<const Model::Dto::InventoryType, InventoryRoom>* _full() const;
};

struct GachaDtoVM {
    uint32_t id = 0;
    uint32_t eventId = 0;
    uint32_t category = 0;
    uint32_t termFrom = 0;
    uint32_t termTo = 0; ///< 0 is no end.
    std::string rate;
    std::string notice;
    std::vector<GachaSettingDtoVM> settings;
    std::vector<Model::Dto::GachaPickUpDto> pickups;

    GachaDtoVM() = default;
    explicit GachaDtoVM(const Model::Dto::GachaDto& gacha);
};

class GachaTopViewModel : public BaseViewModel, public Helper::enable_smartptr_from_this<GachaTopViewModel> {
public:
    using Gachas = std::vector<GachaDtoVM>;
    /// Hears whether the call succeeded, and its result; a screen hands both to `sendRequest`'s end.
    using Done = std::function<void(bool ok, const Model::Dto::ErrorCodeDto& result)>;
    using SystemEvent = std::function<void(const Model::Dto::ErrorCodeDto&)>;
    /// A draw, priced as the tap found it, so that its retry is the very same request.
    struct Draw {
        std::shared_ptr<const Model::API::GachaPlayRequest> request;
        unsigned category = 0;
    };

    /// Fetches the list, and fills the state from it once the player's own tables are current.
    void requestUpdateGacha(Done done, SystemEvent onSystemEvent);
    /// None for a gacha or a setting that is not listed.
    std::optional<Draw> drawOf(unsigned gachaId, unsigned settingId) const;
    /// Fills the state again from the list last fetched, with what the player owns now.
    void refreshOwned();

    const std::vector<unsigned>& getCategories() const { return _categories; }
    const Gachas* getGachaByCategoryId(unsigned category) const;
    const GachaDtoVM* getGachaById(unsigned gachaId) const;

    /// Against the server clock of the last answer; 0 when the gacha has not begun, has no end, or has ended and
    /// `includeEnded` is false.
    uint32_t getNextEventEndTime(const GachaDtoVM& gacha, bool includeEnded) const;
    /// The earliest end among the category's gachas that are running. The flag is not used.
    uint32_t getNextEventEndTimeByCategoryId(unsigned category, bool includeEnded) const;
    uint32_t getNextEventEndTimeByGachaId(unsigned gachaId, bool includeEnded) const;

    /// Fills the state from a list as the server sent it.
    void setGachas(const std::vector<Model::Dto::GachaDto>& gachas);

private:
    void _clear();

    std::vector<Model::Dto::GachaDto> _fetched;

    std::vector<unsigned> _categories;
    std::unordered_map<unsigned, std::pair<unsigned, size_t>> _index;
    std::unordered_map<unsigned, Gachas> _byCategory;
};

} // namespace QVN::ViewModel
