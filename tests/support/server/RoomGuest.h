// Another player in a room, on a bare room client. It does nothing by itself and keeps the game events it receives.
#pragma once

#include "game/records/RoomProtocol.h"
#include "platform/rooms/Client.h"
#include "server/local/LocalServer.h"

#include <functional>

namespace support {

class RoomGuest : private ExitGames::LoadBalancing::Listener {
public:
    using Hashtable = ExitGames::Common::Hashtable;
    using Object = ExitGames::Common::Object;

    struct Event {
        QVN::Photon::ReceiveCode code;
        int sender;
        Hashtable payload;
    };

    RoomGuest(server::LocalServer& server, int hunterId);

    /// The hunter's own ticket; empty for one who has never logged in.
    std::string ticket() const;

    /// These step the rooms until they are answered, and give the error code. The last two connect when needed.
    int connect() { return connect(ticket()); }
    int connect(const std::string& ticket);
    int create(const std::string& roomId, int questId, const std::string& password = "", bool isMulti = true);
    int join(const std::string& roomId, const std::string& password = "");
    /// A duel's room, as the matching client opens and enters it.
    int createDuel(const std::string& roomId);
    int joinDuel(const std::string& roomId);

    void send(QVN::Photon::SendCode code, const std::vector<Object>& values = {});
    /// Steps the rooms by `seconds`, and takes what has arrived.
    void step(float seconds = 0);
    std::vector<Event> received(QVN::Photon::ReceiveCode code) const;

    const int hunterId;
    /// A real client opens rooms under names that the game server issued to it, so the creations issue theirs first.
    /// A modified client's are made up.
    bool forgesRoomIds = false;
    ExitGames::LoadBalancing::Client client;
    std::vector<Event> events;
    bool isConnected = false;

private:
    using JoinResult = ExitGames::LoadBalancing::JoinResult;

    void _issue(const std::string& roomId);
    void _introduce(const std::string& password, const char* gameType = QVN::Photon::kQuestGameType);
    int _awaitAnswer();

    void connectionErrorReturn(int errorCode) override;
    void clientErrorReturn(int) override {}
    void warningReturn(int) override {}
    void serverErrorReturn(int) override {}
    void connectReturn(int errorCode) override;
    void disconnectReturn() override { isConnected = false; }
    void createRoomReturn(const JoinResult& result) override { _answer = result.errorCode; }
    void joinOrCreateRoomReturn(const JoinResult& result) override { _answer = result.errorCode; }
    void joinRoomReturn(const JoinResult& result) override { _answer = result.errorCode; }
    void joinRandomRoomReturn(const JoinResult& result) override { _answer = result.errorCode; }
    void leaveRoomReturn(int errorCode) override { _answer = errorCode; }
    void joinRoomEventAction(int player, const std::vector<int>&, const ExitGames::LoadBalancing::Player&,
                             const Hashtable& party) override;
    void leaveRoomEventAction(int player, bool, const Hashtable& party) override;
    void onQVNEventAction(int player, nByte code, const Hashtable& payload) override;

    server::LocalServer& _server;
    std::optional<int> _answer;
};

/// What a modified game sends all at once, each by its name: reports that would take a player's pace minutes.
using ReportBurst = std::pair<const char*, std::function<void(RoomGuest&)>>;
const std::vector<ReportBurst>& reportBursts();

} // namespace support
