// The lost-answer trial's pieces: a request sent from a screen while the server carries it out and its answer is
// lost, then sent again by the screen's retry a moment later, also after the server has forgotten the answers that it
// keeps in memory, as a restart does, or given up by the player's cancel. LostAnswerWays.cpp and
// LostSocialAnswerWays.cpp list how to send the endpoints; one list check holds them all.
#pragma once

#include "game/records/EndpointId.h"
#include "game/records/ErrorCodeDto.h"
#include "game/ui/menu/BaseMenuScene.h"
#include "game/ui/scenes/SubDirector.h"
#include "server/api/World.h"
#include "tests/support/game/Game.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace support::lost {

using QVN::Model::EndpointId;
using server::api::Player;
using server::api::World;

/// A menu screen of nothing but the frame, so that the header that every menu screen wears shows what it draws.
struct TrialScreen : QVN::MenuScreen<TrialScreen>, QVN::SubSceneHelper<TrialScreen> {
    static constexpr const char* SceneIdentifier = "TrialScreen";
    static constexpr auto Page = QVN::Model::InfoBarPageId::Default;
    using BaseMenuScene::init;
    using SubSceneHelper::create;
};

/// Ends the try with the result among a completion's arguments, and notes whether it succeeded.
struct Finish {
    QVN::RequestEnd end;
    std::shared_ptr<bool> succeeded;

    template <class... Arguments>
    void operator()(Arguments&&... arguments) const
    {
        const QVN::Model::Dto::ErrorCodeDto* result = nullptr;
        const auto pick = [&result](const auto& argument) {
            if constexpr (std::is_same_v<std::decay_t<decltype(argument)>, QVN::Model::Dto::ErrorCodeDto>)
                result = &argument;
        };
        (pick(arguments), ...);
        if (result && end(*result))
            *succeeded = true;
    }
};

/// What `prepare` set up on the server for the request: an id, a second one where a row needs two (a hunter and
/// their guild, say), and a text (an invitation code).
struct Prepared {
    Prepared(uint32_t first = 0, uint32_t second = 0, std::string text = {})
        : id(first), other(second), text(std::move(text))
    {
    }
    uint32_t id = 0;
    uint32_t other = 0;
    std::string text;
};

class Trying;

using Send = std::function<void(const Prepared& prepared, const Finish& finish)>;
using Prepare = std::function<Prepared(World&, Player&)>;

/// What a retry after a restart comes to, for a request whose answer carries a secret that the server keeps only in
/// memory: it hears that the request was done.
enum class AfterARestart {
    Answered,    ///< The server kept the answer: the retry hears it.
    EndsQuietly, ///< The retry ends without an error and without the answer.
    SentAnew,    ///< The game sends it again as a new request, which the server carries out too.
};

struct Way {
    Send send;
    Prepare prepare = [](World&, Player&) { return Prepared(); };
    /// For an endpoint that cannot be sent alone: why.
    std::string why;
    AfterARestart afterARestart = AfterARestart::Answered;
    /// Its first sending replaced the session that the game holds, so that no read tells what it did: after a cancel
    /// the player's same tap again is the very same request, and its answer tells.
    bool replacesTheSession = false;
    /// How the player comes to the screen; the veteran by default. With no hunter, `prepare` is not called.
    std::function<void(Trying&)> start;
};

using Ways = std::map<EndpointId, Way>;

/// The screen that the player sends a row from, for the cancel: how it opens, the player's taps that send the row up
/// to its lost answer, and the checks that hold once what was given up is settled, where the screen shows its own
/// figures (its list, its counts, its buttons) as the server has them. The taps and checks are journey lines, made from
/// the server's world and what `prepare` set up.
struct OnScreen {
    using Lines = std::function<std::string(World&, Player&, const Prepared&)>;
    std::function<void(Trying&, const Prepared&)> open;
    Lines send;
    /// How the player gives up on the error: its cancel, unless the screen's retry asks the question again, which the
    /// player then declines.
    std::string giveUp = "tap SimpleDialogLayer/BtnCancel";
    Lines shows;
    /// For a row that is sent from no screen with figures of its own: why. It is sent from a menu screen of nothing
    /// but the header, which the trial reads.
    std::string why;
};

/// The screen of each row of both lists that can be sent (LostAnswerScreens.cpp), or why there is none.
const std::map<EndpointId, OnScreen>& screens();

/// A request made fresh by each try, as a screen's step makes it; `make` takes the prepared id or the whole.
template <class Make>
Way sends(
    Make make, Prepare prepare = [](World&, Player&) { return Prepared(); })
{
    return {.send =
                [make](const Prepared& prepared, const Finish& finish) {
                    if constexpr (std::is_invocable_v<Make, const Prepared&>)
                        make(prepared).send(finish, finish.end);
                    else
                        make(prepared.id).send(finish, finish.end);
                },
            .prepare = std::move(prepare)};
}

inline Way notAlone(std::string why)
{
    return {.why = std::move(why)};
}

/// How to send each changing row of the player's own (LostAnswerWays.cpp), and each between two hunters
/// (LostSocialAnswerWays.cpp).
const Ways& ownWays();
const Ways& waysBetweenHunters();
/// Both lists' ways, with each endpoint as often as they hold it.
std::multimap<EndpointId, const Way*> listed();

/// The logged-in hunter.
uint32_t me();
std::string myId();

/// Whether `path` is one of the row's: its literal pieces, in order.
bool isOf(std::string_view row, std::string_view path);

/// What the player does on the error's dialog.
enum class Then {
    Retry,
    /// The server forgets the answers that it keeps in memory before the retry, as a restart after its commit does.
    RetryAfterARestart,
    Cancel,
};

struct Trial {
    EndpointId endpoint;
    Then then = Then::Retry;
};

/// The three variants of each way that can be sent, in the endpoints' order.
std::vector<Trial> trials(const Ways& ways);
std::string nameOf(const testing::TestParamInfo<Trial>& each);
void PrintTo(const Trial& trial, std::ostream* out);

/// The game as the veteran on an empty screen, with crystals to pay with.
class Trying : public Game {
public:
    /// Sets the way up, sends it with its answer lost, retries, and checks that it was made once with no error and
    /// that the header's crystals are the server's. `keptNowhere`: after the restart the server holds the answer
    /// nowhere, as for one too large to keep, and the retry hears only that the request was done.
    void retryLost(EndpointId endpoint, const Way& way, bool restarted, bool keptNowhere = false);
    /// Sets the way up, sends it with its answer lost, and cancels: it was made once, no error follows, and once the
    /// indicator is gone the header's crystals and zeny and every table of the player's, which the screens draw
    /// from, are the server's.
    void cancelLost(EndpointId endpoint, const Way& way);
    /// `retryLost` or `cancelLost`, as the trial says.
    void tryLost(const Trial& trial, const Way& way);
    /// Sets the way up and sends it once, with nothing lost: the result that it ends with.
    QVN::Model::Dto::ErrorCodeDto sendOnce(const Way& way);

    uint32_t crystalsOnTheServer();
    static uint32_t crystalsShown();
    /// What the header draws, as the player reads it, against what it would draw from the server's figures: each
    /// label's text, one a line.
    struct HeaderFigures {
        std::string drawn, onTheServer;
    };
    HeaderFigures headerFigures();

private:
    /// Starts the way's game, gives the hunter crystals to pay with and prepares the server.
    Prepared setUp(const Way& way, const std::function<void()>& beforePreparing = {});
    /// Brings every table of the player's up to what the server holds.
    void fetchWhatChanged();
    /// Sets the way up and sends it from a screen while the server carries it out and loses its answer, up to the
    /// error's dialog. The figures of the endpoint before it.
    struct Sent {
        Prepared prepared;
        /// The player had a hunter, and so a header, before it was sent.
        bool hunter = false;
        size_t carriedOut = 0, answeredAgain = 0;
        std::shared_ptr<bool> succeeded;
        /// The player's same tap, which notes its success in `succeeded`.
        std::function<void()> tap;
    };
    Sent sendLost(EndpointId endpoint, const Way& way, const OnScreen* screen = nullptr);
    /// Journey lines that the screen's `Lines` make from the server's world.
    std::string linesOf(const OnScreen::Lines& lines, const Prepared& prepared);
    void expectTheServersFigures();
};

} // namespace support::lost
