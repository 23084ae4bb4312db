// Zeny packs, inventory extensions, the age groups' spending limits, and the battle shop.

#include "game/records/ItemId.h"
#include "game/records/ShopDtos.h"
#include "server/api/Accounts.h"
#include "server/api/Calendar.h"
#include "server/api/Call.h"
#include "server/api/endpoints/Endpoints.h"

namespace server::api {

using namespace QVN::Model;

namespace {

// A master row of the battle shop: the item as players are shown it, plus the row's own id, which
// keys PurchaseCounts. Its fields() hides the one of the base and so has to call it, or the
// inherited fields would be left out.
struct Offer : BattleShopItemDto {
    uint32_t id = 0;

    void fields(auto& field)
    {
        field("id", id);
        BattleShopItemDto::fields(field);
    }
};

constexpr Master<Offer> Offers{"battle_shop"};
constexpr Table<int32_t> PurchaseCounts{"battle_shop_purchases"}; ///< By offer.
constexpr int32_t Unlimited = -1;

/// Yen a month for each age group; 0 is no limit.
constexpr std::array<uint32_t, 3> SpendingLimits{5000, 20000, 0};

void buyZeny(Call& call, const ItemPurchaseRequestDto& order)
{
    const uint32_t itemId = order.item_id;
    // The range keeps this request to Zeny packs; without it, any row of the item master could be
    // bought as one.
    require(itemId >= ItemId::FirstZenyPack && itemId <= ItemId::LastZenyPack, Error::NotFound);
    const ItemDto& pack = call.masters.get(master::Items, itemId);
    // In a pack's row, price is the cost in crystals and param is the amount of Zeny gained.
    call.me().payItem(ItemId::Crystal, pack.price);
    call.me().gainItem(ItemId::Zeny, static_cast<uint32_t>(pack.param));
}

/// The store's word that it has sold a pack to the caller. Its store takes no money, so anyone may buy; the monthly
/// limit still holds.
void creditSale(Call& call, const StoreSaleCreditRequestDto& sale)
{
    creditProduct(call, call.callerId, sale.product_id, sale.transaction);
}

// `capacity` refers into the caller's own hunter, so assigning to it changes the player and not a
// copy.
InventoryExtensionDto extend(Call& call, uint32_t itemId, uint32_t base, InventoryCapacityDto& capacity)
{
    const ItemDto& item = call.masters.get(master::Items, itemId);
    const uint32_t most = base + item.max_quantity;
    // The limit is tested before payment, so a full inventory costs nothing. The last step may be
    // a short one at full price: with a base of 100, a max_quantity of 50 and a param of 20, a
    // capacity of 140 becomes 150, not 160.
    require(capacity.max < most, Error::LimitReached);
    call.me().payItem(ItemId::Crystal, item.price);
    capacity.max = std::min(capacity.max + static_cast<uint32_t>(item.param), most);
    return {item.price, capacity.max};
}

InventoryExtensionDto extendEquips(Call& call)
{
    return extend(call, ItemId::EquipCapacityExtension, BaseEquipCapacity, call.me().hunter.inventories.equip);
}

InventoryExtensionDto extendMaterials(Call& call)
{
    return extend(call, ItemId::MaterialCapacityExtension, BaseMaterialCapacity, call.me().hunter.inventories.material);
}

AgeConfirmAllGetRequestResponseDto ageGroups(Call& call)
{
    // This comes before the account is read, so that the answer is built from the account as the
    // turn of the month leaves it.
    turnBillingMonth(call, call.callerId);
    const UserDto user = call.store.get(table::Users, call.callerId, call.callerId);
    return {
        .billing_max = {SpendingLimits[0], SpendingLimits[1], SpendingLimits[2]},
        .is_confirmed = user.last_age_confirmed_at != 0,
    };
}

/// The group that the account declared last, by the limit it holds; 0 before any.
uint32_t declaredGroup(const UserDto& user)
{
    // The group is the position of the limit plus one: 20000 is at index 1, so group 2. This needs
    // the limits to differ from each other. A billing_max of 0 matches the third group, so the
    // date of confirmation has to tell an account that never declared from one without a limit.
    const auto held = std::ranges::find(SpendingLimits, user.billing_max);
    return user.last_age_confirmed_at == 0 || held == SpendingLimits.end()
               ? 0
               : static_cast<uint32_t>(held - SpendingLimits.begin()) + 1;
}

/// Groups go from the youngest up. Within the month of a declaration it may only be mended downwards, or a child
/// would spend an adult's limit.
void confirmAge(Call& call, const AgeConfirmRequestDto& age)
{
    // The lower bound also protects the index group - 1 used below.
    require(age.age_group >= 1 && static_cast<size_t>(age.age_group) <= SpendingLimits.size(), Error::BadRequest);
    const auto group = static_cast<uint32_t>(age.age_group);
    changeAccount(call, table::Users, call.callerId, [&](UserDto& user) {
        const uint32_t declared = declaredGroup(user);
        // An account that declared group 2 this month may send 1 or 2 again, but 3 gets NotYet
        // until the month changes. The check sits inside the change, so it judges the same account
        // that is then written.
        require(declared == 0 || group <= declared || monthOf(user.last_age_confirmed_at) != monthOf(call.now),
                Error::NotYet);
        user.billing_max = SpendingLimits[group - 1];
        // Each accepted declaration renews the date, even one that repeats the group, so the month
        // is counted from the latest.
        user.last_age_confirmed_at = user.updated_at = call.now;
    });
}

int32_t timesBought(Call& call, const Offer& offer)
{
    return call.store.find(PurchaseCounts, call.callerId, offer.id).value_or(0);
}

int32_t purchasesLeft(Call& call, const Offer& offer)
{
    // The floor of 0 matters beyond looks: with a limit of 3 and 4 bought, the difference is -1,
    // which would read as Unlimited.
    return offer.buy_limit == Unlimited ? Unlimited : std::max(offer.buy_limit - timesBought(call, offer), 0);
}

bool isOnSale(const Offer& offer, uint32_t now)
{
    // A time_limit of 0 means no end, and the last second itself is still on sale.
    return offer.time_limit == 0 || now <= offer.time_limit;
}

BattleShopItemsDto listOffers(Call& call)
{
    std::vector<BattleShopItemDto> items;
    for (const auto& [id, offer] : call.masters.rows(Offers)) {
        if (!isOnSale(offer, call.now))
            continue;
        // Only the BattleShopItemDto part is copied, so the changes below leave the master row
        // alone. buy_limit in the answer is what this caller has left, not the limit of the offer.
        items.push_back(offer);
        items.back().battleshop_id = id;
        items.back().buy_limit = purchasesLeft(call, offer);
    }
    return {items};
}

void buyOffer(Call& call, const BattleShopItemPurchaseRequestDto& order)
{
    const Offer& offer = call.masters.get(Offers, order.battleshop_id);
    require(isOnSale(offer, call.now), Error::Closed);
    // Testing for 0, and not for a positive number, lets Unlimited through, as it is -1.
    require(purchasesLeft(call, offer) != 0, Error::LimitReached);
    Player& me = call.me();
    // The cost is compared before it is taken off, so the medals cannot fall below zero.
    require(offer.cost <= me.state.medals, Error::NotEnoughMedals);
    me.state.medals -= offer.cost;
    me.present(offer.inventory, "バトルメダルショップで交換しました。");
    // Purchases of unlimited offers are counted too, though purchasesLeft does not look at the
    // count for them.
    call.store.put(PurchaseCounts, me.id(), offer.id, timesBought(call, offer) + 1);
}

} // namespace

void addShopEndpoints(Router& router)
{
    router.add<EndpointId::ShopsItemPurchase>(buyZeny);
    router.add<EndpointId::ShopsInventoriesEquipsExtend>(extendEquips);
    router.add<EndpointId::ShopsInventoriesMaterialsExtend>(extendMaterials);
    router.add<EndpointId::ShopsCrystalsCredit>(creditSale);
    router.add<EndpointId::ShopsAgeAllGet>(ageGroups);
    router.add<EndpointId::ShopsAgeConfirm>(confirmAge);
    router.add<EndpointId::BattleshopsItemList>(listOffers);
    router.add<EndpointId::BattleshopsItemPurchase>(buyOffer);
}

} // namespace server::api
