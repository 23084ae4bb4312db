/*
 * Turns the links' requests and the game server's answers into seats at tables, and queues what is
 * to be sent in _deliveries. A link starts as a stranger, is admitted by its greeting, and then
 * creates, joins or leaves rooms through received, while update moves time on. A new room opens in
 * two steps, since its name must first be claimed through the writer. Guests point at tables, so a
 * table is dropped in _leave, once its last seat is gone.
 */
#include "server/rooms/Switchboard.h"

#include "game/records/RoomWire.h"
#include "server/rooms/PvPRoom.h"
#include "server/rooms/QuestRoom.h"

#include <charconv>
#include <set>
#include <tuple>
#include <utility>

namespace server::rooms {

namespace Wire = ExitGames::Photon;
namespace Error = Wire::Error;
namespace Parameter = Wire::Parameter;
namespace Property = QVN::Photon::Property;
namespace SystemEvent = QVN::Photon::SystemEvent;
using Values = QVN::Photon::RoomWire<ExitGames::Common::Object, Hashtable, JString>;

namespace {

/// A game sends nothing while it waits for its creation's answer; a modified one's flood is dropped past these, as a
/// socket would drop it.
constexpr size_t kMostHeld = 16;
/// Past these seconds a creation is refused, whatever the game server answers later: the name is then used up, and
/// nothing opens under it.
constexpr float kClaimPatience = 10;

/// 0 for any other name.
int hunterIdOf(const std::string& userName)
{
    const std::string_view prefix = QVN::Photon::kUserNamePrefix;
    if (!userName.starts_with(prefix))
        return 0;
    int hunterId = 0;
    const char* end = userName.data() + userName.size();
    // The whole rest of the name must be a number. Trailing text gives 0, and so does a bare
    // prefix or a number too large for int, since from_chars then leaves hunterId as it was. A
    // negative one comes through and is turned down by _greet.
    return std::from_chars(userName.data() + prefix.size(), end, hunterId).ptr == end ? hunterId : 0;
}

bool isRoomId(std::string_view id)
{
    return !id.empty() && id.size() <= QVN::Photon::kRoomIdDigits &&
           id.find_first_not_of("0123456789") == std::string::npos;
}

/// A duel's room is named by the game server's prefix and a number.
bool isPvPRoomId(std::string_view id)
{
    const std::string_view prefix = QVN::Photon::kPvPRoomPrefix;
    return id.starts_with(prefix) && isRoomId(id.substr(prefix.size()));
}

bool isPvP(const Hashtable& properties)
{
    return properties[Property::GameType].as<JString>().toUtf8() == QVN::Photon::kPvPGameType;
}

/// Only these are kept and shown to others, which leaves the pass word out.
Hashtable publicPartOf(const Hashtable& properties)
{
    Hashtable kept;
    for (const wchar_t* name : {Property::QuestType, Property::QuestId, Property::RoomId, Property::HunterId,
                                Property::GameType, Property::PlayType}) {
        if (properties[name].is<int>() || properties[name].is<JString>())
            kept.put(name, properties[name]);
    }
    return kept;
}

/// A join or leave carries the party as the players' games read it from a hunter update.
Hashtable partyOf(const Room& room)
{
    return Values::out(QVN::Photon::encode(Receive::HunterUpdated{room.party()}));
}

GameEvent systemEvent(int kind)
{
    return {kRoomSender, Receive::System{.kind = asByte(kind)}};
}

template <class Key>
size_t countOf(const std::map<Key, size_t>& counts, const Key& key)
{
    // Not operator[], which would put in a key at 0 and break the rule that lessen keeps.
    const auto found = counts.find(key);
    return found == counts.end() ? 0 : found->second;
}

/// Keeps no key at 0, so that the largest count is found among those held.
template <class Key>
void lessen(std::map<Key, size_t>& counts, const Key& key)
{
    if (const auto found = counts.find(key); found != counts.end() && --found->second == 0)
        counts.erase(found);
}

} // namespace

// A player with no seat is passed over. _leave takes the seat away before it tells the room, so
// nothing the room sends about a departure goes to the one who left.
void Switchboard::Table::send(int player, const GameEvent& event)
{
    if (const auto seat = seats.find(player); seat != seats.end())
        board._sendGameEvent(seat->second.link, event);
}

// The link is only noted, and update pushes it once the rooms have run: pushing it here could
// empty the table and destroy the room that is still making this call.
void Switchboard::Table::expel(int player)
{
    if (const auto seat = seats.find(player); seat != seats.end())
        board._expelled.push_back(seat->second.link);
}

void Switchboard::opened(Link link, const std::string& address)
{
    // Strangers wait beside the pool, within bounds of their own, so that however many come they take no admitted
    // hunter's place.
    _admitStranger(address);
    // Counted only now, so that the newcomer is not among those _admitStranger may push out.
    _guests[link].address = address;
    ++_strangersAt[address];
    ++_strangers;
}

void Switchboard::_admitStranger(const std::string& address)
{
    // Links that never say who they are must not use up the service, nor push out another address's.
    std::optional<std::string> crowded;
    // The address's own bound comes first, so an address at its limit pays with its own link even
    // when the total is reached as well. With a limit of 3, a fourth stranger from one address
    // replaces the oldest of its three.
    if (countOf(_strangersAt, address) >= _services.settings.strangersPerAddress)
        crowded = address;
    else if (_strangers >= _services.settings.strangers && !_strangersAt.empty())
        crowded = std::ranges::max_element(_strangersAt, {}, [](const auto& entry) { return entry.second; })->first;
    if (!crowded)
        return;
    const auto oldest = std::ranges::find_if(
        _guests, [&](const auto& entry) { return entry.second.hunterId == 0 && entry.second.address == *crowded; });
    if (oldest != _guests.end())
        _push(oldest->first);
}

std::optional<Switchboard::Link> Switchboard::_pushable() const
{
    std::set<const Table*> playing;
    for (const Table& table : _tables) {
        if (table.room->info().started)
            playing.insert(&table);
    }
    // Of the address that holds the most, its hunter that holds the most, a link in no room before one in a lobby,
    // and the oldest of those alike: a crowd that fills the pool pays for the newcomer with its own links.
    std::optional<Link> chosen;
    std::tuple<size_t, size_t, bool> mostHeld;
    for (const auto& [link, guest] : _guests) {
        if (guest.hunterId == 0)
            continue;
        const size_t own = _linksOf.at(guest.hunterId);
        // A hunter's sole link is never chosen, nor one in a game that has started. A guest in no
        // room has a null table, which is not in the set.
        if (own < 2 || playing.contains(guest.table))
            continue;
        // Tuples compare from the left: (5, 2, true) beats (5, 2, false), and both beat (3, 4,
        // true). Asking for strictly greater keeps the earlier, older link on a tie.
        const auto held = std::tuple(_admittedAt.at(guest.address), own, !guest.table);
        if (!chosen || held > mostHeld) {
            chosen = link;
            mostHeld = held;
        }
    }
    return chosen;
}

// The order to close is an entry with neither message nor bytes. It stands behind whatever was
// already queued for the link, such as the error answer to a refused greeting, so the client can
// still hear that first.
void Switchboard::_push(Link link)
{
    closed(link);
    _deliveries.push_back({link});
}

// Taking the creation back keeps _claims free of links that are gone, which _refuseOverdue relies
// on when it looks them up with at. The erase comes last because guest refers into the map.
void Switchboard::_forget(std::map<Link, Guest>::iterator found)
{
    Guest& guest = found->second;
    _leave(guest);
    if (guest.creating)
        _takeCreation(guest);
    if (guest.hunterId == 0) {
        lessen(_strangersAt, guest.address);
        --_strangers;
    } else {
        lessen(_admittedAt, guest.address);
        lessen(_linksOf, guest.hunterId);
        --_admitted;
    }
    _guests.erase(found);
}

void Switchboard::closed(Link link)
{
    if (const auto guest = _guests.find(link); guest != _guests.end())
        _forget(guest);
}

void Switchboard::received(Link link, const Wire::OperationRequest& request)
{
    const auto found = _guests.find(link);
    if (found == _guests.end())
        return;
    Guest& guest = found->second;
    // A stranger may send nothing but a greeting, and an admitted hunter may not greet again;
    // either is dropped without an answer.
    if ((guest.hunterId == 0) != (request.code == Wire::Operation::Hello))
        return;
    // What comes before the creation's answer is handled after it, as if the room had opened at once.
    if (guest.creating) {
        if (guest.held.size() < kMostHeld)
            guest.held.push_back(request);
        return;
    }

    const Dictionary& parameters = request.parameters;
    int error = Error::None;
    switch (request.code) {
    case Wire::Operation::Hello: error = _greet(link, parameters); break;
    case Wire::Operation::CreateRoom: error = _create(link, parameters); break;
    case Wire::Operation::JoinRoom:
        error = _join(link, request.code, _tableNamed(parameters.get(Parameter::RoomName).as<JString>()), parameters);
        break;
    case Wire::Operation::JoinRandomRoom: error = _join(link, request.code, _anyOpenTable(), parameters); break;
    case Wire::Operation::LeaveRoom:
        // This also serves a guest in no room, such as one shown an empty room after a wrong pass
        // word: _leave does nothing then, and the lobby and the answer are still sent.
        _leave(guest);
        _sendLobby(link);
        _send(link, Wire::OperationResponse{request.code});
        break;
    default:
        if (guest.table && request.code == nByte(SendCode::ChatMessage))
            _say(link, request);
        else if (guest.table)
            _pass(guest, parameters, request.code);
    }
    if (!error)
        return;
    _send(link, Wire::OperationResponse{request.code, error});
    // A refused greeting ends its link, as its client does, so that each try costs a new link.
    if (request.code == Wire::Operation::Hello)
        _push(link);
}

void Switchboard::_pass(const Guest& guest, const Dictionary& parameters, nByte code)
{
    Operation operation{SendCode(code)};
    for (const auto& [key, value] : parameters)
        operation.values.put(int32_t(key), Values::in(value));
    guest.table->room->handle(guest.player, operation);
}

void Switchboard::_say(Link link, const Wire::OperationRequest& request)
{
    const Guest& guest = _guests.at(link);
    // The game server takes the line's allowance. A line past the hunter's pace reaches nobody, and its sender is
    // told; one within it reaches the room it was said in, in the order said, unless its sayer has left it since.
    _services.writer.hand(
        _lifetime, [hunterId = guest.hunterId](RoomBackend& backend) { return backend.takeChatLine(hunterId); },
        [this, link, request, room = std::weak_ptr(guest.table->lifetime), player = guest.player](bool allowed) {
            // The guest may have gone by the time the answer comes, so it is looked up again by
            // its link. The player number is compared as well as the room: a hunter who spoke as
            // player 2, left and came back as player 4 no longer matches, and the line is dropped.
            const auto found = _guests.find(link);
            if (found == _guests.end())
                return;
            const Guest& sayer = found->second;
            if (!allowed)
                _sendGameEvent(link, systemEvent(SystemEvent::ChatTooFast));
            else if (sayer.table && sayer.table->lifetime == room.lock() && sayer.player == player)
                _pass(sayer, request.parameters, request.code);
        });
}

// Turns a stranger into an admitted hunter. Nobody is pushed out until the application, version,
// ticket and both limits have passed, so a greeting refused by these leaves the admitted links as
// they were.
int Switchboard::_greet(Link link, const Dictionary& parameters)
{
    if (parameters.get(Parameter::Application).as<JString>() != QVN::Photon::kApplicationId ||
        parameters.get(Parameter::Version).as<JString>() != QVN::Photon::kApplicationVersion)
        return Error::WrongApplication;
    const int hunterId = hunterIdOf(parameters.get(Parameter::UserName).as<JString>().toUtf8());
    const Hashtable& credentials = parameters.get(Parameter::Credentials).as<Hashtable>();
    const std::string ticket = credentials[QVN::Photon::kTicketCredential].as<JString>().toUtf8();
    if (hunterId <= 0 || !_services.backend.isLoggedIn(hunterId, ticket))
        return Error::NotLoggedIn;
    // One hunter's links, or one address's, never take the places of everybody else's.
    Guest& guest = _guests.at(link);
    if (countOf(_linksOf, hunterId) >= _services.settings.linksPerHunter ||
        countOf(_admittedAt, guest.address) >= _services.settings.linksPerAddress)
        return Error::TooManyLinks;
    // A full pool refuses the newcomer unless _pushable finds a link to give up. Pushing it erases
    // another entry of _guests, and a std::map keeps references to the rest valid, so guest may
    // still be used below.
    if (_admitted >= _services.settings.links) {
        const auto pushed = _pushable();
        if (!pushed)
            return Error::TooManyLinks;
        _push(*pushed);
    }
    lessen(_strangersAt, guest.address);
    --_strangers;
    // From here on _forget takes the link off the admitted counts instead of the strangers', so
    // hunterId and the counts must change together.
    guest.hunterId = hunterId;
    ++_admittedAt[guest.address];
    ++_linksOf[hunterId];
    ++_admitted;
    _sendLobby(link);
    _send(link, Wire::OperationResponse{Wire::Operation::Hello});
    return Error::None;
}

std::optional<FighterData> Switchboard::_fighterOf(const Guest& guest, const Dictionary& parameters,
                                                   const char* gameType)
{
    const Hashtable& properties = parameters.get(Parameter::PlayerProperties).as<Hashtable>();
    // A guest still in a room gets no fighter, which is what stops it from creating or joining a
    // second one over the same link.
    if (guest.table || properties[Property::HunterId].as<int>() != guest.hunterId ||
        properties[Property::GameType].as<JString>().toUtf8() != gameType)
        return std::nullopt;
    return _services.backend.fighter(guest.hunterId);
}

Switchboard::Table& Switchboard::_open(const JString& name, const Hashtable& properties, const Dictionary& parameters)
{
    // The room is still null here, and _claimed must set it before anything walks _tables, as
    // update and rooms do. A list keeps the reference valid while other tables come and go.
    Table& table = _tables.emplace_back(*this);
    table.name = name;
    table.password = properties[Property::Password].as<JString>();
    table.properties = publicPartOf(properties);
    table.isVisible = parameters.get(Parameter::Visible).as<nByte>();
    table.takesGuests = parameters.get(Parameter::Open).as<nByte>();
    return table;
}

int Switchboard::_create(Link link, const Dictionary& parameters)
{
    const Guest& guest = _guests.at(link);
    const JString& name = parameters.get(Parameter::RoomName).as<JString>();
    const Hashtable& properties = parameters.get(Parameter::RoomProperties).as<Hashtable>();
    const JString& password = properties[Property::Password].as<JString>();
    // Covers open rooms and names still being claimed, so two creations never wait for the same
    // name. A duel's name is checked here too, before _createPvP.
    if (_isTaken(name))
        return Error::RoomExists;
    if (isPvP(properties))
        return _createPvP(link, parameters);

    RoomInfo info{.id = name.toUtf8(),
                  .questType = properties[Property::QuestType].as<int>(),
                  .questId = properties[Property::QuestId].as<int>(),
                  .hostHunterId = guest.hunterId,
                  .isMulti = properties[Property::PlayType].as<int>() == QVN::Photon::kMultiPlayType,
                  .locked = !password.empty()};
    const auto fighter = _fighterOf(guest, parameters, QVN::Photon::kQuestGameType);
    const auto plan = _services.backend.quest(info.questType, info.questId);
    const auto isKnown = [this](const QuestWave& wave) { return findRow(_services.masters.monsters, wave.monsterId); };
    // A quest with no waves, or with a monster the master tables lack, is refused here, so that no
    // QuestRoom is built on one.
    if (!isRoomId(info.id) || !fighter || !plan || plan->waves.empty() || !std::ranges::all_of(plan->waves, isKnown))
        return Error::RoomRefused;
    // The smaller of the quest's limit and the client's wish, then held within 1 and
    // kQuestRoomSize: a quest for 4 with a wish of 0 gives 0, then 1.
    const int wanted = std::min<int>(plan->maxMembers, parameters.get(Parameter::MaxPlayers).as<nByte>());
    info.maxMembers = std::clamp(wanted, 1, QVN::Photon::kQuestRoomSize);
    // Last, since it uses the name up. A name issued to somebody else would take that hunter's room.
    _claim(
        link,
        {.name = name, .parameters = parameters, .fighter = *fighter, .info = std::move(info), .waves = plan->waves});
    return Error::None;
}

int Switchboard::_createPvP(Link link, const Dictionary& parameters)
{
    const Guest& guest = _guests.at(link);
    const JString& name = parameters.get(Parameter::RoomName).as<JString>();
    const Hashtable& properties = parameters.get(Parameter::RoomProperties).as<Hashtable>();
    const auto fighter = _fighterOf(guest, parameters, QVN::Photon::kPvPGameType);
    // A duel's room cannot be locked, so a creation that brings a pass word is refused.
    if (!isPvPRoomId(name.toUtf8()) || !fighter || !properties[Property::Password].as<JString>().empty())
        return Error::RoomRefused;
    // The name is used up last, once nothing else refuses.
    _claim(link, {.name = name, .parameters = parameters, .fighter = *fighter});
    return Error::None;
}

void Switchboard::_claim(Link link, Creation creation)
{
    Guest& guest = _guests.at(link);
    // Serials only rise, so the first entry of _claims is the oldest, and a late answer is not
    // mistaken for that of a newer creation on the same link.
    creation.serial = ++_lastClaim;
    creation.since = _clock;
    std::string name = creation.name.toUtf8();
    _claims.emplace(creation.serial, link);
    _claimedNames.insert(name);
    _services.writer.hand(
        _lifetime,
        [hunterId = guest.hunterId, name = std::move(name)](RoomBackend& backend) {
            return backend.claimRoomId(hunterId, name);
        },
        [this, link, serial = creation.serial](bool granted) { _claimed(link, serial, granted); });
    // Set last, once the name and serial have been copied out of it. From here on received holds
    // back the link's requests, so the guest cannot enter another room before the answer.
    guest.creating = std::move(creation);
}

void Switchboard::_claimed(Link link, uint64_t serial, bool granted)
{
    const auto found = _guests.find(link);
    // A link that has gone, or a creation refused as overdue, leaves the name used up: nothing opens under it.
    if (found == _guests.end() || !found->second.creating || found->second.creating->serial != serial)
        return;
    // Frees the name within the switchboard; _open takes it again in this same call, so no other
    // creation gets it in between.
    Creation creation = _takeCreation(found->second);
    if (!granted) {
        _send(link, Wire::OperationResponse{Wire::Operation::CreateRoom, Error::RoomRefused});
    } else {
        // The table must be seated before this call ends, since the next guest to leave a room has
        // tables with no seats dropped.
        Table& table = _open(creation.name, creation.parameters.get(Parameter::RoomProperties).as<Hashtable>(),
                             creation.parameters);
        if (creation.info)
            table.room = std::make_unique<QuestRoom>(std::move(*creation.info), std::move(creation.waves), _services,
                                                     table, _seeds());
        else
            table.room = std::make_unique<PvPRoom>(
                RoomInfo{.id = creation.name.toUtf8(), .hostHunterId = found->second.hunterId}, _services, table,
                _seeds());
        _seat(link, Wire::Operation::CreateRoom, table, creation.fighter, creation.parameters);
    }
    // Comes after the seating, so that the held requests find the guest in its new room.
    _release(link);
}

void Switchboard::_refuseOverdue()
{
    // The oldest claim is looked up afresh on each turn, because _release may run a held request
    // that claims again. Such a claim has waited 0 seconds and ends the loop once it is the
    // oldest. A claim made at 5 seconds is refused by the first update at 15 or later.
    while (!_claims.empty()) {
        const Link link = _claims.begin()->second;
        Guest& guest = _guests.at(link);
        if (_clock - guest.creating->since < kClaimPatience)
            return;
        _takeCreation(guest);
        _send(link, Wire::OperationResponse{Wire::Operation::CreateRoom, Error::RoomRefused});
        _release(link);
    }
}

Switchboard::Creation Switchboard::_takeCreation(Guest& guest)
{
    Creation creation = std::move(*guest.creating);
    guest.creating.reset();
    // The claim and the name were entered together in _claim and must go together, or the name
    // would stay taken with no creation waiting for it.
    _claims.erase(creation.serial);
    _claimedNames.erase(creation.name.toUtf8());
    return creation;
}

void Switchboard::_release(Link link)
{
    // The guest is found anew each time, since received may have closed the link. It may also have
    // started another creation: with a creation and a leave held, the leave stays queued until the
    // creation is answered.
    for (auto found = _guests.find(link);
         found != _guests.end() && !found->second.creating && !found->second.held.empty(); found = _guests.find(link)) {
        // Moved out and popped first, because received can erase the guest along with its queue.
        const Wire::OperationRequest request = std::move(found->second.held.front());
        found->second.held.pop_front();
        received(link, request);
    }
}

int Switchboard::_join(Link link, nByte operation, Table* table, const Dictionary& parameters)
{
    const Guest& guest = _guests.at(link);
    if (!table)
        return Error::NoSuchRoom;
    const bool isDuel = table->room->info().isPvP;
    if (isDuel != isPvP(parameters.get(Parameter::PlayerProperties).as<Hashtable>()))
        return Error::RoomRefused;
    // Matching goes on to the next room after this code, whatever kept the guest out of this one.
    if (isDuel && (!table->takesGuests || !table->room->isOpen() || table->room->isFull()))
        return Error::NoSuchRoom;
    if (!table->takesGuests || !table->room->isOpen())
        return Error::RoomClosed;
    if (table->room->isFull())
        return Error::RoomFull;
    const auto fighter =
        _fighterOf(guest, parameters, isDuel ? QVN::Photon::kPvPGameType : QVN::Photon::kQuestGameType);
    // hasHunter keeps a hunter with two links from sitting twice in one room; _fighterOf looks at
    // the one link and cannot tell.
    if (!fighter || table->room->hasHunter(guest.hunterId))
        return Error::RoomRefused;

    const Hashtable& properties = parameters.get(Parameter::PlayerProperties).as<Hashtable>();
    if (!table->password.empty() && properties[Property::Password].as<JString>() != table->password) {
        // The client hears of a wrong pass word only from inside a room, so it is shown an empty one.
        _send(link, Wire::OperationResponse{operation, Error::None, {{Parameter::RoomName, table->name}}});
        _sendGameEvent(link, systemEvent(SystemEvent::WrongPassword));
        // The answer has been sent, so no error is given. The guest's table stays null and no
        // place is taken.
        return Error::None;
    }
    _seat(link, operation, *table, *fighter, parameters);
    _sendGameEvent(link, systemEvent(SystemEvent::JoinAccepted));
    return Error::None;
}

void Switchboard::_seat(Link link, nByte operation, Table& table, const FighterData& data, const Dictionary& parameters)
{
    Guest& guest = _guests.at(link);
    guest.table = &table;
    // The seat is filled after admit gives the number, so whatever the room sends from within
    // admit does not reach the newcomer.
    guest.player = table.room->admit(guest.hunterId, data);
    const Hashtable properties = publicPartOf(parameters.get(Parameter::PlayerProperties).as<Hashtable>());
    table.seats[guest.player] = {link, properties};
    // Queued ahead of the join, so that the newcomer has its number and the list of players before
    // the event of its own entry, which it is sent like the others.
    _answerEntry(link, operation, table, guest.player);

    Hashtable numbers;
    for (const auto& [player, seat] : table.seats)
        numbers.append(player);
    const Wire::EventData joined{Wire::Event::Join,
                                 {{Parameter::PlayerNumber, guest.player},
                                  {Parameter::PlayerNumbers, numbers},
                                  {Parameter::PlayerProperties, properties},
                                  {Parameter::GameData, partyOf(*table.room)}}};
    for (const auto& [player, seat] : table.seats)
        _send(seat.link, joined);
}

void Switchboard::_answerEntry(Link link, nByte operation, const Table& table, int player)
{
    Hashtable players;
    for (const auto& [number, seat] : table.seats)
        players.put(number, seat.properties);
    _send(link, Wire::OperationResponse{operation,
                                        Error::None,
                                        {{Parameter::PlayerNumber, player},
                                         {Parameter::RoomName, table.name},
                                         {Parameter::RoomProperties, table.properties},
                                         {Parameter::Open, nByte(table.room->isOpen())},
                                         {Parameter::MaxPlayers, asByte(table.room->info().maxMembers)},
                                         {Parameter::Players, players}}});
}

void Switchboard::_leave(Guest& guest)
{
    // Cleared first, so a second call finds nothing to leave. The party is read after the room has
    // been told, so the event carries it as the departure left it.
    Table* table = std::exchange(guest.table, nullptr);
    if (!table)
        return;
    table->seats.erase(guest.player);
    table->room->leave(guest.player);
    const Wire::EventData left{Wire::Event::Leave,
                               {{Parameter::PlayerNumber, guest.player},
                                {Parameter::IsInactive, nByte(false)},
                                {Parameter::GameData, partyOf(*table->room)}}};
    for (const auto& [player, seat] : table->seats)
        _send(seat.link, left);
    // The room goes with its last player, and with it the lifetime that _say compares. No guest
    // still points at the table, since those who did held its seats.
    _tables.remove_if([](const Table& each) { return each.seats.empty(); });
}

void Switchboard::update(float dt)
{
    _clock += dt;
    // Answers come before the overdue are refused, so one that is ready by now still opens its
    // room. They can add tables, so they also come before the walk over _tables.
    _services.writer.answer();
    _refuseOverdue();
    Hashtable listing;
    for (Table& table : _tables) {
        table.room->update(dt);
        // Every table has a name of its own.
        if (table.isVisible)
            listing.putNew(table.name,
                           Hashtable{{nByte(Parameter::Open), nByte(table.takesGuests && table.room->isOpen())},
                                     {nByte(Parameter::PlayerCount), asByte(int(table.seats.size()))},
                                     {nByte(Parameter::MaxPlayers), asByte(table.room->info().maxMembers)}});
    }
    // Taken out whole, since a departure may lead a room to expel somebody else, who then waits
    // for the next update.
    for (const Link link : std::exchange(_expelled, {}))
        _push(link);

    if (listing == _listing)
        return;
    _listing = std::move(listing);
    // The first _sendLobby after this encodes the new list, and later ones share that copy.
    _listingMessage.reset();
    for (const auto& [link, guest] : _guests) {
        if (guest.hunterId != 0 && !guest.table)
            _sendLobby(link);
    }
}

std::vector<Switchboard::Delivery> Switchboard::takeDeliveries()
{
    return std::exchange(_deliveries, {});
}

std::vector<RoomInfo> Switchboard::rooms() const
{
    std::vector<RoomInfo> rooms;
    for (const Table& table : _tables) {
        // A room whose host has left may still hold others, so it stays in _tables but is not
        // reported.
        if (!table.room->isAbandoned())
            rooms.push_back(table.room->info());
    }
    return rooms;
}

bool Switchboard::idle() const
{
    return _guests.empty() && _tables.empty() && _claims.empty() && _expelled.empty() && _deliveries.empty();
}

Switchboard::Table* Switchboard::_tableNamed(const JString& name)
{
    // The pointer lasts until _leave drops the table, as a list does not move its entries.
    const auto found = std::ranges::find(_tables, name, &Table::name);
    return found == _tables.end() ? nullptr : &*found;
}

bool Switchboard::_isTaken(const JString& name)
{
    return _tableNamed(name) || _claimedNames.contains(name.toUtf8());
}

Switchboard::Table* Switchboard::_anyOpenTable()
{
    // Rooms are tried in the order they opened. Locked ones and duels are passed over, so a random
    // join leads to a quest that needs no pass word.
    const auto found = std::ranges::find_if(_tables, [](const Table& table) {
        return table.isVisible && table.takesGuests && table.password.empty() && !table.room->info().isPvP &&
               table.room->isOpen() && !table.room->isFull();
    });
    return found == _tables.end() ? nullptr : &*found;
}

void Switchboard::_sendLobby(Link link)
{
    int seated = 0;
    for (const Table& table : _tables)
        seated += int(table.seats.size());
    // A crowd in the lobby is sent each change of a list of every room: one copy of it, not one for each.
    if (!_listingMessage)
        _listingMessage = std::make_shared<const ExitGames::Common::ByteArray>(
            Wire::encode(Wire::EventData{Wire::Event::RoomList, {{Parameter::Rooms, _listing}}}));
    // The bytes must be set here: with neither message nor bytes the entry would be an order to
    // close.
    _deliveries.push_back({link, std::nullopt, _listingMessage});
    // Players online counts each link, strangers included, while players in games counts seats.
    _send(link, Wire::EventData{Wire::Event::AppStats,
                                {{Parameter::PlayersInGames, seated},
                                 {Parameter::GamesRunning, int(_tables.size())},
                                 {Parameter::PlayersOnline, int(_guests.size())}}});
}

void Switchboard::_sendGameEvent(Link link, const GameEvent& event)
{
    _send(link, Wire::EventData{Wire::Event::Game,
                                {{Parameter::GameEventCode, nByte(event.code)},
                                 {Parameter::GameEventSender, event.sender},
                                 {Parameter::GameEventPayload, Values::out(event.payload)}}});
}

void Switchboard::_send(Link link, Wire::Message message)
{
    // Entries stand in the order of the calls, which _seat and _push count on.
    _deliveries.push_back({link, std::move(message)});
}

} // namespace server::rooms
