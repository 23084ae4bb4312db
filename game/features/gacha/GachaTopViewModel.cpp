/*
 * Turns the server's gacha list into the state that the top screen shows, and makes the request
 * for a draw. `requestUpdateGacha` empties the state, fetches the list, has the player's tables
 * brought up to date and only then calls `setGachas`. That order matters, because the constructors
 * copy owned counts and inventory room from those tables, and the copies stay as they are until
 * the state is filled again. Lookups by gacha id go through an index of positions in the category
 * lists.
 */
#include "game/features/gacha/GachaTopViewModel.h"

#include "game/model/GlobalContext.h"
#include "game/model/api/GachaRequests.h"
#include "game/model/helpers/InventoryItemHelper.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/ui/menu/BaseMenuScene.h"
#include "platform/engine/core/Log.h"

#include <algorithm>

namespace QVN::ViewModel {

using Model::Dto::InventoryType;
namespace InventoryItemHelper = Helper::InventoryItemHelper;

namespace {

// Picks the first price that the player can pay in full. If there is none, the last one stays, and
// the shortage message speaks of that one. With prices of 5 A and 300 B, owning 3 A and 400 B
// picks B; owning 3 A and 100 B also ends on B, with 100 of 300. An empty list gives the default
// price, with amount 0.
PaymentPriceDtoVM choosePrice(const std::vector<Model::Dto::PaymentPriceDto>& prices)
{
    PaymentPriceDtoVM chosen;
    for (const Model::Dto::PaymentPriceDto& price : prices) {
        const int owned = InventoryItemHelper::countHaving(price.type, price.id);
        // A negative count becomes 0 before the conversion; -1 would otherwise turn into
        // 4294967295 and pass as enough.
        chosen = {price.type, price.id, price.amount, uint32_t(std::max(owned, 0))};
        if (chosen.owned >= chosen.amount)
            break;
    }
    return chosen;
}

const char* kindName(InventoryType type)
{
    switch (type) {
    case InventoryType::Equip: return "装備";
    case InventoryType::Pet: return "召喚獣";
    case InventoryType::Material: return "素材";
    case InventoryType::Item: return "アイテム";
    }
    return "";
}

/// Waits until the tables that the prices and the room are read from are newest, or could not be made so.
void whenOwnTablesAreNewest(std::function<void()> then)
{
    // Takes any arguments, so that it fits the success and the failure callbacks alike.
    const auto anyway = [then](const auto&...) { then(); };
    // The items are asked for only once the hunter has answered. If the hunter fails, `then` runs
    // at once and the items are not asked for.
    Model::HunterModel::getInstance()->rows(
        [anyway](const Model::Dto::HunterDto&) { Model::HunterItemsModel::getInstance()->rows(anyway, anyway); },
        anyway);
}

} // namespace

GachaSettingDtoVM::GachaSettingDtoVM(const Model::Dto::GachaSettingDto& setting)
    : id(setting.id), multiple(setting.multiple), price(choosePrice(setting.prices)), buttonPop(setting.button_pop)
{
    const Model::Dto::InventoriesDto& inventories = Model::HunterModel::getInstance()->rows().inventories;
    // Only the types that this setting can give are entered, so a full summon beast inventory does
    // not block a draw that gives equipment alone. A type without a limit gets no entry.
    for (const InventoryType type : setting.prize_types) {
        const Model::Dto::InventoryCapacityDto* capacity = type == InventoryType::Equip      ? &inventories.equip
                                                           : type == InventoryType::Pet      ? &inventories.pet
                                                           : type == InventoryType::Material ? &inventories.material
                                                                                             : nullptr;
        if (capacity)
            room.emplace(type, InventoryRoom{capacity->max, capacity->used});
    }
}

// The map is sorted by type, so among several full inventories the lowest enum value is reported.
// The pointer leads into `room` and is valid only as long as this setting is.
const std::pair<const InventoryType, InventoryRoom>* GachaSettingDtoVM::_full() const
{
    for (const auto& entry : room)
        if (entry.second.used >= entry.second.max)
            return &entry;
    return nullptr;
}

bool GachaSettingDtoVM::enable() const
{
    return price.owned >= price.amount && !_full();
}

std::string GachaSettingDtoVM::title() const
{
    return enable() ? "確認" : "エラー";
}

// The price is tested before the room, so a player who lacks both hears of the price first.
std::string GachaSettingDtoVM::message() const
{
    const std::string label = multiple > 1 ? engine::format("%u連ガチャ", multiple) : "ガチャ";
    const std::string name = InventoryItemHelper::getName(price.type, price.id);
    // Points into `name`, which therefore has to stay alive until the text is formatted.
    const char* item = name.c_str();
    if (price.owned < price.amount)
        return engine::format("%sが不足しています。\n\n所持%s : %u\n必要%s : %u", item, item, price.owned, item,
                              price.amount);
    if (const auto* full = _full()) {
        const char* kind = kindName(full->first);
        const InventoryRoom& slots = full->second;
        // The extra 1 makes a free place: with 102 used of 100, 102 - 100 + 1 = 3 must go, which
        // leaves 99.
        return engine::format("%s枠が不足しています。\nあと%u枠分の%sを減らす必要があります。\n\n(現在の使用%s枠数 : "
                              "%u / %u)",
                              kind, slots.used - slots.max + 1, kind, kind, slots.used, slots.max);
    }
    // The subtraction cannot wrap below zero, because a shortage has returned above. Owning 1000
    // at a price of 300 shows 1000 → 700.
    return engine::format("%s×%uを消費して\n%sを引きますか？\n\n%s : %u → %u", item, price.amount, label.c_str(), item,
                          price.owned, price.owned - price.amount);
}

GachaDtoVM::GachaDtoVM(const Model::Dto::GachaDto& gacha)
    : id(gacha.id), eventId(gacha.event_id), category(gacha.category), termFrom(gacha.term_from), termTo(gacha.term_to),
      rate(gacha.rate), notice(gacha.notice), pickups(gacha.pickups)
{
    for (const Model::Dto::GachaSettingDto& setting : gacha.settings)
        settings.emplace_back(setting);
}

// The three are emptied together, because `_index` holds positions in the lists of `_byCategory`.
void GachaTopViewModel::_clear()
{
    _categories.clear();
    _index.clear();
    _byCategory.clear();
}

// Categories keep the order in which they first appear in the list. Pointers that the getters
// returned earlier are invalid after this call.
void GachaTopViewModel::setGachas(const std::vector<Model::Dto::GachaDto>& gachas)
{
    _clear();
    for (const Model::Dto::GachaDto& gacha : gachas) {
        auto [list, isNew] = _byCategory.try_emplace(gacha.category);
        if (isNew)
            _categories.push_back(gacha.category);
        // The size before the append is the position that the gacha is about to take: the first of
        // category 2 is stored as {2, 0}, the next as {2, 1}. If an id comes twice, the index
        // keeps the first.
        _index.try_emplace(gacha.id, gacha.category, list->second.size());
        list->second.emplace_back(gacha);
    }
}

// The state is empty from here until the answer, and stays empty if the call fails; `_fetched`
// keeps the earlier list in that case.
void GachaTopViewModel::requestUpdateGacha(Done done, SystemEvent onSystemEvent)
{
    _clear();
    const auto answered = [this, done](bool ok, std::vector<Model::Dto::GachaDto>& gachas,
                                       const Model::Dto::ErrorCodeDto& result) {
        if (!ok)
            return Maybe::call(done, false, result);
        _fetched = std::move(gachas);
        whenOwnTablesAreNewest(weakly(this, [this, done, result] {
            setGachas(_fetched);
            Maybe::call(done, true, result);
        }));
    };
    Model::API::GachaAllGetRequest().send(weakly(this, answered), std::move(onSystemEvent));
}

void GachaTopViewModel::refreshOwned()
{
    // `_clear` leaves `_fetched` alone, so the list can be read while the state is rebuilt.
    setGachas(_fetched);
}

std::optional<GachaTopViewModel::Draw> GachaTopViewModel::drawOf(unsigned gachaId, unsigned settingId) const
{
    const GachaDtoVM* gacha = getGachaById(gachaId);
    if (!gacha)
        return std::nullopt;
    const auto setting = std::ranges::find(gacha->settings, settingId, &GachaSettingDtoVM::id);
    if (setting == gacha->settings.end())
        return std::nullopt;
    // The price is the one chosen when the state was filled, not chosen again here.
    return Draw{
        std::make_shared<Model::API::GachaPlayRequest>(gachaId, settingId, setting->price.type, setting->price.id),
        gacha->category};
}

const GachaTopViewModel::Gachas* GachaTopViewModel::getGachaByCategoryId(unsigned category) const
{
    const auto found = _byCategory.find(category);
    return found == _byCategory.end() ? nullptr : &found->second;
}

const GachaDtoVM* GachaTopViewModel::getGachaById(unsigned gachaId) const
{
    const auto found = _index.find(gachaId);
    if (found == _index.end())
        return nullptr;
    const Gachas* list = getGachaByCategoryId(found->second.first);
    return list && found->second.second < list->size() ? &(*list)[found->second.second] : nullptr;
}

// The starting moment itself still counts as not begun, and the ending moment as ended. With a
// term from 100 to 200, a clock of 100 gives 0, 150 gives 200, and 200 gives 0, or 200 if
// `includeEnded` is set.
uint32_t GachaTopViewModel::getNextEventEndTime(const GachaDtoVM& gacha, bool includeEnded) const
{
    const uint32_t now = Model::context().serverTime;
    if (now <= gacha.termFrom || gacha.termTo == 0)
        return 0;
    if (now < gacha.termTo)
        return gacha.termTo;
    return includeEnded ? gacha.termTo : 0;
}

uint32_t GachaTopViewModel::getNextEventEndTimeByCategoryId(unsigned category, bool) const
{
    // 0 stands for none found yet, so it must not win the comparison: ends of 0, 500 and 300 give
    // 300.
    uint32_t earliest = 0;
    if (const Gachas* gachas = getGachaByCategoryId(category))
        for (const GachaDtoVM& gacha : *gachas)
            if (const uint32_t end = getNextEventEndTime(gacha, false); end != 0 && (earliest == 0 || end < earliest))
                earliest = end;
    return earliest;
}

// An unlisted gacha gives 0, just like one that has ended or has no end.
uint32_t GachaTopViewModel::getNextEventEndTimeByGachaId(unsigned gachaId, bool) const
{
    const GachaDtoVM* gacha = getGachaById(gachaId);
    return gacha ? getNextEventEndTime(*gacha, false) : 0;
}

} // namespace QVN::ViewModel
