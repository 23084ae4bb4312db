// The ways to screens that lie above their caller or across a cycle. The caller asks here; app/RouteTable.cpp answers.
//
// A route without an answer logs and gives null, which the director and the sub-director take as "stay on this screen".
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
class Scene;
} // namespace engine

namespace QVN {

class MenuChat;
class SubDirector;
class SubScene;
namespace Model::Dto {
struct GachaDataDto;
struct HunterDto;
struct HunterLiteDto;
} // namespace Model::Dto
namespace Photon {
struct ReceiveStartData;
}
namespace View {
enum class TutorialModalViewGroup;
struct TutorialModalViewType;
} // namespace View

namespace Routes {

void logUnanswered(std::string_view route);
/// Every route's name, each once: what a trial of all the screens walks through.
const std::vector<std::string_view>& names();
/// Each route adds its name as it is made.
void declare(std::string_view route);

template <class Signature>
class Route;

template <class Result, class... Arguments>
class Route<Result(Arguments...)> {
public:
    explicit Route(std::string_view name) : _name(name) { declare(name); }

    void operator=(std::function<Result(Arguments...)> answer) { _answer = std::move(answer); }

    Result operator()(Arguments... arguments) const
    {
        if (_answer)
            return _answer(std::forward<Arguments>(arguments)...);
        logUnanswered(_name);
        return Result();
    }

private:
    std::string_view _name;
    std::function<Result(Arguments...)> _answer;
};

/// Makes an engine scene, for the director's replace or push.
template <class... Arguments>
using ToScene = Route<engine::Scene*(Arguments...)>;
/// Makes a sub-scene for the given sub-director to push.
template <class... Arguments>
using ToSubScene = Route<SubScene*(SubDirector*, Arguments...)>;

using Back = std::function<void()>;

/// Puts `scene` up in place of every scene, for a way that leaves for another part of the game, as the footer's
/// buttons and a restart do. Replaced alone, a scene pushed over another, such as a hunter's status, leaves that one
/// below, which the next pop brings back as it was: the player returns to a screen that they left. Null stays.
void leaveFor(engine::Scene* scene);

// Title
inline ToScene<> splash{"splash"};
inline ToScene<int /*unlockPhase*/> avatarMaking{"avatarMaking"};
/// Opens the screen of the first tutorial step that is missing, or the home.
inline ToScene<> tutorialRouter{"tutorialRouter"};
inline ToScene<> tutorialTalking{"tutorialTalking"};
inline ToScene<> tutorialBattle{"tutorialBattle"};
/// A tip layer that shows a single page.
inline Route<engine::Node*(const View::TutorialModalViewType&)> singleTip{"singleTip"};
inline Route<engine::Node*(View::TutorialModalViewGroup)> randomTip{"randomTip"};
/// All the tips of a group; the caller removes the layer when they have been read.
inline Route<engine::Node*(View::TutorialModalViewGroup, std::function<void()> onEnd)> tips{"tips"};

// Home
inline ToScene<> home{"home"};

// Chat
inline Route<std::shared_ptr<MenuChat>()> menuChat{"menuChat"};
/// Pops a speech bubble, which removes itself, on `anchor`.
inline Route<void(engine::Node* anchor, unsigned voiceId, unsigned phraseId)> voiceBubble{"voiceBubble"};

// Quest
inline ToScene<int /*QuestMapViewType*/> questMap{"questMap"};
inline ToScene<const std::string& /*roomId*/> questResult{"questResult"};

// Other menu
enum class StatusCameFrom : uint16_t { List, HelperChoice, DeckHelpers, Chat, HomeRanking };
inline ToScene<> otherMenu{"otherMenu"};
inline ToScene<Back> presentBox{"presentBox"};
inline ToScene<Back> messages{"messages"};
inline ToScene<Back> missionList{"missionList"};
inline ToScene<> myStatus{"myStatus"};
inline ToScene<const Model::Dto::HunterLiteDto&, StatusCameFrom, Back> otherStatus{"otherStatus"};
inline ToScene<unsigned /*hunterId*/> otherStatusById{"otherStatusById"};

// Equipment
inline ToScene<> equipMenu{"equipMenu"};
/// Takes over the caller's avatar view, if there is one.
inline ToScene<engine::Node* /*avatar*/, Back> hunterEquip{"hunterEquip"};
inline ToScene<Back> equipStrengthen{"equipStrengthen"};
inline ToScene<Back> equipEvolution{"equipEvolution"};
inline ToScene<Back> equipRepair{"equipRepair"};
inline ToScene<Back> equipList{"equipList"};
inline ToScene<Back> materialList{"materialList"};
inline ToScene<int /*materialId*/, Back> materialQuests{"materialQuests"};
/// Pushed over the equip screen, which sends what the dialog hands back.
using EditedHunter = std::function<void(const Model::Dto::HunterDto&)>;
inline ToSubScene<const Model::Dto::HunterDto&, EditedHunter /*closed*/> equipSubDialog{"equipSubDialog"};
inline ToSubScene<const Model::Dto::HunterDto&, EditedHunter /*loaded or closed*/> equipSetDialog{"equipSetDialog"};
inline ToSubScene<bool /*active*/, Back> skillDetail{"skillDetail"};
/// The owned piece, or what the own hunter wears in a slot (an equipment type).
inline ToSubScene<unsigned /*ownedId*/, Back> equipDetail{"equipDetail"};
inline ToSubScene<uint16_t /*equipType*/, Back> wornEquipDetail{"wornEquipDetail"};
/// Where the detail of a piece leads; each takes the detail's place in its sub-director.
inline ToSubScene<unsigned /*ownedId*/, Back> strengthenPiece{"strengthenPiece"};
inline ToSubScene<unsigned /*ownedId*/, Back> evolvePiece{"evolvePiece"};
inline ToSubScene<Back> trainingSlots{"trainingSlots"};

// Gacha and shop
enum class ShopDialog { None, Crystal, Zeny };
/// Opens on that category; 0, or one that is not listed, is the first.
inline ToScene<unsigned /*category, or 0*/> gachaTop{"gachaTop"};
/// The presentation of a draw that has been made; the caller takes the scene away when it has ended. Null when the
/// draw holds no prize to show.
inline ToScene<const Model::Dto::GachaDataDto&, unsigned /*category*/, Back> gachaDraw{"gachaDraw"};
inline ToScene<ShopDialog> shop{"shop"};
inline ToSubScene<Back> crystalShop{"crystalShop"};

// Guild and friends
enum class FriendTab { Friends, Sent, Received };
inline ToScene<FriendTab, Back> friendList{"friendList"};
/// The friend menu: the list, the search and the co-op history.
inline ToScene<> friendTop{"friendTop"};
inline ToScene<> guildSearchTop{"guildSearchTop"};
/// The hunter's own guild, where the footer's guild button leads: its top, or the search for one while it has none.
inline ToScene<> ownGuild{"ownGuild"};
inline ToScene<unsigned /*guildId*/> myGuildTop{"myGuildTop"};
inline ToScene<unsigned /*guildId*/> otherGuildTop{"otherGuildTop"};

// Encyclopedia
inline ToScene<> libraryTop{"libraryTop"};

// Battle
/// The editor of the battle buttons' places, pushed over the caller; `back` pops it.
inline ToScene<Back> hudCustomize{"hudCustomize"};

// Player versus player
inline ToScene<> pvpEntrance{"pvpEntrance"};
/// The room has started the duel that matching found.
inline Route<void(const Photon::ReceiveStartData&)> pvpBattle{"pvpBattle"};
/// The menus after a duel, which read its result while the room is still held.
inline ToScene<> pvpResult{"pvpResult"};

} // namespace Routes
} // namespace QVN
