/*
 * Serves the status screens with two view models. StatusViewModel holds one hunter and sends the
 * friend, guild and block requests about that hunter, with the answers passed through _reporting.
 * StatusNameViewModel finds a hunter's summary and guild and writes them to a name plate. Its
 * lookups narrow step by step: an id becomes a summary or the player's own record, the record
 * becomes a summary, and the summary leads to the guild. Plate and data may arrive in either
 * order, and drawing waits until both are there.
 */
#include "game/features/menu/status/StatusViewModels.h"

#include "game/base/Maybe.h"
#include "game/model/GlobalContext.h"
#include "game/model/api/FriendRequests.h"
#include "game/model/api/GuildMemberRequests.h"
#include "game/model/api/GuildRequests.h"
#include "game/model/api/HunterRequests.h"
#include "game/model/api/ServiceRequests.h"
#include "game/model/caches/HunterLiteDtoCache.h"
#include "game/model/tables/master/CommendsModel.h"
#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/master/RaritiesModel.h"
#include "game/model/tables/master/SkillsModel.h"
#include "game/model/tables/master/StyleMatchBonusesModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/icons/FixedText.h"
#include "game/ui/icons/TypeIcons.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::ViewModel {

using namespace Model;
using Dto::HunterLiteDto;

namespace {

// Cast to the type of _hunterId, so that the two can be compared and sent alike.
uint32_t ownId()
{
    return static_cast<uint32_t>(context().hunterId);
}

} // namespace

void StatusViewModel::setHunterDto(const HunterLiteDto& hunter)
{
    _hunter = hunter;
    // The requests below use this id, so a hunter has to be set before they are sent; until then
    // it is 0.
    _hunterId = hunter.id;
}

bool StatusViewModel::isUserHunter() const
{
    // The lower bound matters while no hunter is set: should the player's id be 0 as well, 0 == 0
    // would make an empty view model count as the player.
    return _hunterId >= 1 && _hunterId == ownId();
}

// Passes on the model's map by reference, without a copy, as do the three getters after it.
// isNewest is there for the call alone and is not reported.
const EquipMap& StatusViewModel::getEquipDtoMap() const
{
    bool isNewest = false;
    return EquipsModel::getInstance()->GetEquips(isNewest);
}

const SkillMap& StatusViewModel::getSkillDtoMap() const
{
    bool isNewest = false;
    return SkillsModel::getInstance()->GetSkills(isNewest);
}

const RarityMap& StatusViewModel::getRarityDtoMap() const
{
    bool isNewest = false;
    return RaritiesModel::getInstance()->GetRaritiesByIdType(isNewest);
}

const Helper::StyleMatchBonusMap& StatusViewModel::getStyleMatchDtoMap() const
{
    bool isNewest = false;
    return StyleMatchBonusesModel::getInstance()->GetStyleMatchBonuses(isNewest);
}

// Adapts a Done to what the requests call back with: the error is passed on together with a plain
// success flag. An empty Done is allowed, which sendResetNewArrivalsRequest relies on with its
// default argument.
std::function<void(const ErrorCodeDto&)> StatusViewModel::_reporting(Done done)
{
    return weakly(this, [done = std::move(done)](const ErrorCodeDto& error) {
        if (done)
            done(error.succeeded(), error);
    });
}

void StatusViewModel::sendFriendReqCreateRequest(Done done, SystemEvent onEvent)
{
    API::FriendRequestCreateRequest(ownId(), {_hunterId}).send(_reporting(std::move(done)), onEvent);
}

void StatusViewModel::sendFriendUpdateRequest(FriendUpdateType answer, Done done, SystemEvent onEvent)
{
    API::FriendRequestUpdateRequest(ownId(), answer, _hunterId).send(_reporting(std::move(done)), onEvent);
}

void StatusViewModel::sendFriendRemoveRequest(Done done, SystemEvent onEvent)
{
    API::FriendRemoveRequest(ownId(), _hunterId).send(_reporting(std::move(done)), onEvent);
}

void StatusViewModel::sendGuildInvite(Done done, SystemEvent onEvent)
{
    // The guild is the player's, read when the invitation is sent, while _hunterId names the one
    // invited. Unlike in the friend and block requests, the shown hunter comes first.
    const uint32_t guildId = HunterModel::getInstance()->GetHunter().guild_id;
    API::GuildsMembersInvitationsSendRequest(_hunterId, guildId).send(_reporting(std::move(done)), onEvent);
}

void StatusViewModel::sendBlockRegisterRequest(Done done, SystemEvent onEvent)
{
    API::HunterBlockRegisterRequest(ownId(), _hunterId).send(_reporting(std::move(done)), onEvent);
}

void StatusViewModel::sendBlockRemoveRequest(Done done, SystemEvent onEvent)
{
    API::HunterBlockRemoveRequest(ownId(), _hunterId).send(_reporting(std::move(done)), onEvent);
}

// Concerns the player's own new messages, so the shown hunter plays no part in it.
void StatusViewModel::sendResetNewArrivalsRequest(Done done)
{
    API::NewArrivalsResetRequest(HunterNewArrivalTypes::PrivateMessage).send(_reporting(std::move(done)));
}

void StatusViewModel::sendGetHunterRequest(HunterDone done, SystemEvent onEvent)
{
    API::HunterGetRequest(_hunterId).send(
        weakly(this,
               [this, done = std::move(done)](const ErrorCodeDto& error, const HunterLiteDto& hunter) {
                   // Stored before `done` is called, so that getHunterDto already returns the new
                   // data inside it. _hunterId stays as it was, since the request asked for that
                   // very id.
                   if (error.succeeded())
                       _hunter = hunter;
                   // `done` gets the hunter argument on a failure too, so it has to look at the
                   // flag before using it.
                   if (done)
                       done(error.succeeded(), hunter, error);
               }),
        onEvent);
}

// The name plate

std::shared_ptr<StatusNameViewModel> StatusNameViewModel::create()
{
    return std::make_shared<StatusNameViewModel>();
}

std::shared_ptr<StatusNameViewModel> StatusNameViewModel::create(const HunterLiteDto& hunter, const Guild& guild)
{
    auto made = create();
    // No plate is set yet, so this only stores; the drawing follows in setTargetView.
    made->_store(hunter, guild);
    return made;
}

// Looks up first and creates the view model only once hunter and guild are known, so a failure
// yields a null pointer and no half-filled object. The type of the key selects the overload of
// getHunterLiteDtoAndGuildDto. `done` is called without a test and must not be empty.
template <class Key>
void StatusNameViewModel::_make(const Key& key, Made done)
{
    getHunterLiteDtoAndGuildDto(
        key, [done](const HunterLiteDto& hunter, const Guild& guild) { done(create(hunter, guild), std::nullopt); },
        [done](const std::optional<ErrorCodeDto>& error) { done(nullptr, error); });
}

void StatusNameViewModel::create(unsigned hunterId, Made done)
{
    _make(hunterId, std::move(done));
}

void StatusNameViewModel::create(const HunterLiteDto& hunter, Made done)
{
    _make(hunter, std::move(done));
}

void StatusNameViewModel::create(const Dto::HunterDto& hunter, Made done)
{
    _make(hunter, std::move(done));
}

void StatusNameViewModel::setTargetView(engine::Node* plate)
{
    _plate = plate;
    // Draws at once if a hunter is already stored; otherwise _store draws later.
    updateTargetView();
}

// The counterpart of _make for an existing view model. A failed lookup leaves the stored hunter
// and the plate as they were and only tells `done`.
template <class Key>
void StatusNameViewModel::_lookUp(const Key& key, Done done)
{
    getHunterLiteDtoAndGuildDto(
        key,
        weakly(this,
               [this, done](const HunterLiteDto& hunter, const Guild& guild) { updateHunter(hunter, guild, done); }),
        weakly(this, [done](const std::optional<ErrorCodeDto>& error) { Maybe::call(done, false, error); }));
}

void StatusNameViewModel::updateHunter(const HunterLiteDto& hunter, Done done)
{
    _lookUp(hunter, std::move(done));
}

void StatusNameViewModel::updateHunter(const Dto::HunterDto& hunter, Done done)
{
    _lookUp(hunter, std::move(done));
}

void StatusNameViewModel::updateHunter(unsigned hunterId, Done done)
{
    _lookUp(hunterId, std::move(done));
}

void StatusNameViewModel::updateHunter(const HunterLiteDto& hunter, const Guild& guild, Done done)
{
    _store(hunter, guild);
    // Called before this method returns and after the plate has been written. Storing cannot fail,
    // hence the fixed true.
    Maybe::call(done, true, std::nullopt);
}

void StatusNameViewModel::_store(const HunterLiteDto& hunter, const Guild& guild)
{
    _hunter = hunter;
    _guild = guild;
    // A default hunter looks like any other record, so this flag alone tells updateTargetView that
    // there is something to show.
    _hasData = true;
    updateTargetView();
}

// Can be called at any time and does nothing until both plate and data exist. Each child is looked
// up anew, and one that the plate lacks is skipped.
void StatusNameViewModel::updateTargetView()
{
    if (!_plate || !_hasData)
        return;
    engine::Node* plate = _plate.get();
    Maybe::setString(plate->getChildByName<engine::Text>("nameText"), _hunter.name);
    Maybe::setString(plate->getChildByName<View::FixedText>("levelText"), std::to_string(_hunter.level));
    Maybe::setString(plate->getChildByName<engine::Text>("codeText"), _hunter.code);
    Maybe::setString(plate->getChildByName<View::FixedText>("commendText"),
                     CommendsModel::getInstance()->GetCommendName(_hunter.commend_id));
    if (auto* weapon = plate->getChildByName<View::WeaponTypeIconView>("weapon_type"))
        weapon->setWeaponType(_hunter.weapon_type);
    Maybe::setString(plate->getChildByName<View::FixedText>("guildNameText"), _guild ? _guild->name : "");
    if (auto* button = plate->getChildByName<View::ButtonView>("guildDetailButton")) {
        button->setEnable(_guild.has_value());
        // Cleared first, because the button may still carry the action of the hunter shown before,
        // with that hunter's guild inside.
        button->pressAction = nullptr;
        // The action keeps its own copy of the guild but reads guildDetailCallback at the press,
        // so the callback may be assigned after the plate is drawn.
        if (_guild)
            button->pressAction = weakly(this, [this, guild = *_guild] { Maybe::call(guildDetailCallback, guild); });
    }
}

// Last step of all three lookups. Without a guild `found` is called before this returns, otherwise
// when the reply comes, so callers must cope with both.
void StatusNameViewModel::getHunterLiteDtoAndGuildDto(const HunterLiteDto& hunter, Found found, Failed failed)
{
    if (hunter.guild_id == 0)
        return found(hunter, std::nullopt);
    // The hunter is captured by value, as the reference may be gone by the time the reply arrives.
    API::GuildsGetRequest(hunter.guild_id)
        .send([hunter, found, failed](bool ok, const Dto::GuildDto& guild, const ErrorCodeDto& error) {
            // The 404 test has to precede the general failures: a 404 still finds the hunter, with
            // no guild, while a 500 goes to `failed` with its error. If the request failed
            // although the error itself reads as a success, there is nothing useful to report and
            // `failed` gets nullopt.
            if (ok)
                found(hunter, guild);
            else if (error.response_code == 404)
                // A guild that no longer exists counts as none.
                found(hunter, std::nullopt);
            else if (error.succeeded())
                failed(std::nullopt);
            else
                failed(error);
        });
}

void StatusNameViewModel::getHunterLiteDtoAndGuildDto(const Dto::HunterDto& hunter, Found found, Failed failed)
{
    getHunterLiteDtoAndGuildDto(HunterDtoHelper::convertToLite(hunter), std::move(found), std::move(failed));
}

void StatusNameViewModel::getHunterLiteDtoAndGuildDto(unsigned hunterId, Found found, Failed failed)
{
    // The player's own record is fetched first, because its id decides the path: the player is
    // answered from that record and anyone else through the cache. A failure in the cache carries
    // no error, so `failed` gets nullopt.
    HunterModel::getInstance()->GetHunter([hunterId, found, failed](const Dto::HunterDto& own) {
        if (hunterId == own.id)
            return getHunterLiteDtoAndGuildDto(own, found, failed);
        // A stored summary of another hunter never counts as fresh here.
        HunterLiteDtoCache::getInstance()->get(
            hunterId,
            [found, failed](const HunterLiteDto& hunter) { getHunterLiteDtoAndGuildDto(hunter, found, failed); },
            [failed] { failed(std::nullopt); }, 0);
    });
}

} // namespace QVN::ViewModel
