// The gachas of content/masters/gachas.yaml. A draw rolls a prize group by weight, then one of its equipment evenly.

#include "game/records/GachaDtos.h"
#include "server/api/Calendar.h"
#include "server/api/Call.h"
#include "server/api/Tutorial.h"
#include "server/api/endpoints/Endpoints.h"

namespace server::api {

using namespace QVN::Model;

namespace {

struct PrizeGroup {
    uint32_t rarity = 0;
    uint32_t weight = 0;
    std::vector<uint32_t> equipIds;

    void fields(auto& field)
    {
        field("rarity", rarity);
        field("weight", weight);
        field("equip_ids", equipIds);
    }
};

struct Gacha : GachaDto {
    std::vector<PrizeGroup> groups;
    uint32_t guaranteedRarity = 0; ///< The least that the last ball of a multiple draw holds.
    uint32_t cycleHours = 0;       ///< Runs in turns of this length, counted from the epoch; 0 keeps its own term.

    void fields(auto& field)
    {
        GachaDto::fields(field);
        field("groups", groups);
        field("guaranteed_rarity", guaranteedRarity);
        field("cycle_hours", cycleHours);
    }

    /// With the term of the turn that `now` lies in.
    Gacha at(uint32_t now) const
    {
        Gacha current = *this;
        if (cycleHours > 0) {
            const uint32_t length = cycleHours * Hour;
            current.term_from = now / length * length;
            current.term_to = current.term_from + length - 1;
        }
        return current;
    }
};

constexpr Master<Gacha> Gachas{"gachas"};
constexpr uint32_t TutorialGachaId = 22;

uint32_t weightFrom(const Gacha& gacha, uint32_t leastRarity)
{
    uint32_t total = 0;
    for (const PrizeGroup& group : gacha.groups)
        total += group.rarity >= leastRarity ? group.weight : 0;
    return total;
}

/// Written from the weights, so that what is shown is what is drawn.
std::string oddsText(const Gacha& gacha)
{
    std::string text;
    for (const PrizeGroup& group : gacha.groups) {
        char line[64];
        std::snprintf(line, sizeof line, "★%u  %.1f%%", group.rarity, 100.0 * group.weight / weightFrom(gacha, 0));
        text += (text.empty() ? "" : "<br>") + std::string(line);
    }
    return text;
}

GachasDto list(Call& call)
{
    std::vector<GachaDto> offered;
    for (const auto& [id, row] : call.masters.rows(Gachas)) {
        const Gacha gacha = row.at(call.now);
        if (id == TutorialGachaId || !isInTerm(gacha, call.now))
            continue;
        offered.push_back(gacha);
        offered.back().rate = oddsText(gacha);
        offered.back().bulletins = call.bulletins(table::GachaBulletins);
    }
    return {offered};
}

const EquipDto& drawOne(Call& call, const Gacha& gacha, uint32_t leastRarity)
{
    uint32_t ticket = call.roll(weightFrom(gacha, leastRarity));
    for (const PrizeGroup& group : gacha.groups) {
        if (group.rarity < leastRarity)
            continue;
        if (ticket < group.weight)
            return call.masters.get(master::Equips, group.equipIds.at(call.roll(group.equipIds.size())));
        ticket -= group.weight;
    }
    throw std::runtime_error("gacha " + std::to_string(gacha.id) + " has nothing to draw");
}

/// The report of the step that hands out the crystals is not awaited, so the draw may overtake it.
void takeTutorialDraw(Call& call)
{
    require(!tutorial::hasAchieved(call.me(), tutorial::FirstDraw), Error::AlreadyDone);
    tutorial::achieve(call, call.me(), tutorial::CrystalsReceived);
    tutorial::achieve(call, call.me(), tutorial::FirstDraw);
}

uint32_t pay(Call& call, const GachaSettingDto& setting, const GachaPlayRequestDto& order)
{
    if (setting.prices.empty())
        return 0;
    const auto price = std::ranges::find(setting.prices, order.payment_id, &PaymentPriceDto::id);
    require(price != setting.prices.end() && price->type == order.payment_type, Error::BadRequest);
    if (price->type == InventoryType::Material)
        call.me().payMaterial(price->id, price->amount);
    else
        call.me().payItem(price->id, price->amount);
    return price->amount;
}

/// One free place in each inventory that the prizes go to is enough for any number of balls, as the gacha screen says.
bool hasRoomForPrizes(Player& me, const GachaSettingDto& setting)
{
    return std::ranges::all_of(setting.prize_types, [&me](InventoryType type) {
        if (type == InventoryType::Pet)
            return me.hunter.inventories.pet.used < me.hunter.inventories.pet.max;
        return me.hasRoomFor({.type = type, .quantity = 1});
    });
}

GachaDataDto play(Call& call, const GachaPlayRequestDto& order)
{
    const Gacha gacha = call.masters.get(Gachas, call.number()).at(call.now);
    require(isInTerm(gacha, call.now), Error::Closed);
    const auto setting = std::ranges::find(gacha.settings, order.gacha_setting_id, &GachaSettingDto::id);
    require(setting != gacha.settings.end(), Error::NotFound);

    Player& me = call.me();
    require(hasRoomForPrizes(me, *setting), Error::InventoryFull);
    if (gacha.id == TutorialGachaId)
        takeTutorialDraw(call);

    GachaDataDto result{.payment_amount = pay(call, *setting, order)};
    for (uint32_t ball = 1; ball <= setting->multiple; ++ball) {
        const bool guaranteed = ball > 1 && ball == setting->multiple;
        const EquipDto& prize = drawOne(call, gacha, guaranteed ? gacha.guaranteedRarity : 0);
        if (!me.hasEverOwned(prize.id))
            result.new_equip_ids.push_back(prize.id);
        me.addEquip(prize.id);
        call.announceFind(me.hunter, prize);
        result.results.push_back({prize.rarity, {{InventoryType::Equip, prize.id, 1, 1, 1}}});
    }
    me.advance(Goal::Draws, setting->multiple);
    return result;
}

} // namespace

void addGachaEndpoints(Router& router)
{
    router.add<EndpointId::GachasAllGet>(list);
    router.add<EndpointId::GachasPlay>(play);
}

} // namespace server::api
