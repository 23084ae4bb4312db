// Carries the chosen quest and its party from the quest screens into the battle, and the results back out.
// Main thread only.
#pragma once

#include "game/model/contexts/QuestViewParams.h"
#include "game/records/QuestDtos.h"

#include <memory>

namespace QVN::QuestMapViewType {
// Unscoped inside a namespace of the same name, so the values are written
// QuestMapViewType::AreaMap and still convert to int. AreaMap is 0 and is the start value of both
// view fields in the context.
enum QuestMapViewType {
    AreaMap,
    EventQuestList,
    EventLevelSelect,
    SoloHelperSelect,
    SoloDeckSelect,
    SoloRoom,
    RoomSelect,
    FriendRoomSelect,
    MultiDeckSelect,
    MultiRoom,
};
}

namespace QVN::Model {

// A default-built one has questType 0, which is neither AreaQuest nor EventQuest, and an empty
// room id. init() puts the context's quest back to that state.
struct QuestBattleParam {
    enum Type { AreaQuest = 1, EventQuest = 2 };

    int questId = 0;
    // Holds a Type value as a plain int, so nothing stops another number from being stored; 0
    // until a quest is set.
    int questType = 0;
    std::string roomId;

    /// The quest's name in its master, or empty.
    std::string name() const;
};

// Like EventInfo and MaterialQuestInfo, this is stored beside the quest and not in it, so init()
// leaves it as it was last set.
struct AreaInfo {
    int areaId = 0;
    int areaQuestId = 0;
};

struct EventInfo {
    int eventId = 0;
};

struct MaterialQuestInfo {
    int materialId = 0;
};

/// Where the quest was chosen, and so where "back" leads.
enum class TransitionFrom { AreaQuest, EventQuest, MaterialQuest, None };

enum class QuestPartyType { Solo, Host, Join, PartyPlay };

// The inline setters check nothing and adjust no other field. After setPartyRoom(true), for
// instance, getQuestPartyType() and getPlayType() still return their earlier values, so a screen
// has to set each one it depends on. Values stay until they are overwritten, which means that one
// quest can see what an earlier one left behind.
class QuestBattleContext {
public:
    using MapView = QuestMapViewType::QuestMapViewType;
    // Starts at 1, so the initial _playType of 0 matches neither value.
    enum PlayType { SoloPlay = 1, MultiPlay = 2 };

    /// The context that every screen shares.
    static std::shared_ptr<QuestBattleContext> Get();
    // Builds a separate context with the default values below; writes to it do not reach the one
    // from Get().
    static std::shared_ptr<QuestBattleContext> New() { return std::make_shared<QuestBattleContext>(); }

    /// Forgets the quest and its room, and nothing else.
    void init() { _quest = {}; }
    /// Has no effect: screens overwrite what they need.
    void resetData() {}

    // Type comes before id, here and in isVezuRequest. Both are plain ints, so swapped arguments
    // compile.
    void setQuestInfo(int questType, int questId);
    // Changes the room id alone. Call it after setQuestBattleParam, which replaces the whole quest
    // and with it any room id set earlier.
    void setRoomId(std::string roomId) { _quest.roomId = std::move(roomId); }
    /// The name of the shared context's quest, whichever context is asked; empty in a party room.
    std::string getQuestTitle() const;

    // Copies only the hunters out of the map info. They go to _mapHunters, apart from the list
    // that getHunters() returns.
    void setMapInfoDto(const Dto::QuestMapInfoDto& info) { _mapHunters = info.hunters; }
    /// Whether one of the map's hunters has a room open for that quest.
    bool isVezuRequest(int questType, int questId) const;

    // Refers to the member itself, as the other reference getters do: a later setter or init()
    // changes what the caller sees. Take a copy to keep a value across such a call.
    const QuestBattleParam& getQuestBattleParam() const { return _quest; }
    void setQuestBattleParam(QuestBattleParam value) { _quest = std::move(value); }
    const std::vector<Dto::DropDto>& getDrops() const { return _drops; }
    void setDrops(std::vector<Dto::DropDto> value) { _drops = std::move(value); }
    const std::vector<Dto::AdventMonsterDto>& getAdventMonsters() const { return _adventMonsters; }
    void setAdventMonsters(std::vector<Dto::AdventMonsterDto> value) { _adventMonsters = std::move(value); }
    const std::vector<Dto::HunterLiteDto>& getHunters() const { return _hunters; }
    void setHunters(std::vector<Dto::HunterLiteDto> value) { _hunters = std::move(value); }

    const QuestResultStatsParam& getStatsParam() const { return _stats; }
    void setStatsParam(const QuestResultStatsParam& value) { _stats = value; }
    const QuestDetailParam& getDetailParam() const { return _detail; }
    void setDetailParam(QuestDetailParam value) { _detail = std::move(value); }
    const std::string& getSubTitle() const { return _subTitle; }
    void setSubTitle(std::string value) { _subTitle = std::move(value); }

    bool isPartyRoom() const { return _partyRoom; }
    void setPartyRoom(bool value) { _partyRoom = value; }
    // Returns an int and not a PlayType, because 0 is possible before setPlayType is called.
    int getPlayType() const { return _playType; }
    void setPlayType(int value) { _playType = value; }
    bool getItemBring() const { return _itemBring; }
    void setItemBring(bool value) { _itemBring = value; }
    bool getQuestStart() const { return _questStart; }
    void setQuestStart(bool value) { _questStart = value; }
    bool getJustBehindQuestClear() const { return _justBehindQuestClear; }
    void setJustBehindQuestClear(bool value) { _justBehindQuestClear = value; }

    const AreaInfo& getAreaInfo() const { return _area; }
    void setAreaInfo(const AreaInfo& value) { _area = value; }
    const EventInfo& getEventInfo() const { return _event; }
    void setEventInfo(const EventInfo& value) { _event = value; }
    const MaterialQuestInfo& getMaterialQuestInfo() const { return _materialQuest; }
    void setMaterialQuestInfo(const MaterialQuestInfo& value) { _materialQuest = value; }
    TransitionFrom getTransitionFrom() const { return _transitionFrom; }
    void setTransitionFrom(TransitionFrom value) { _transitionFrom = value; }
    QuestPartyType getQuestPartyType() const { return _partyType; }
    void setQuestPartyType(QuestPartyType value) { _partyType = value; }
    MapView getQuestMapViewType() const { return _mapView; }
    void setQuestMapViewType(MapView value) { _mapView = value; }
    MapView getQuestMultiCameFrom() const { return _multiCameFrom; }
    void setQuestMultiCameFrom(MapView value) { _multiCameFrom = value; }

private:
    // The only field that init() clears.
    QuestBattleParam _quest;
    std::vector<Dto::DropDto> _drops;
    std::vector<Dto::AdventMonsterDto> _adventMonsters;
    std::vector<Dto::HunterLiteDto> _hunters;
    QuestResultStatsParam _stats;
    QuestDetailParam _detail;
    std::string _subTitle;
    bool _partyRoom = false;
    int _playType = 0;
    bool _itemBring = false;
    bool _questStart = false;
    bool _justBehindQuestClear = false;
    AreaInfo _area;
    EventInfo _event;
    MaterialQuestInfo _materialQuest;
    TransitionFrom _transitionFrom = TransitionFrom::None;
    // PartyPlay until a screen sets otherwise, although _partyRoom starts as false; the two are
    // independent.
    QuestPartyType _partyType = QuestPartyType::PartyPlay;
    MapView _mapView = QuestMapViewType::AreaMap;
    MapView _multiCameFrom = QuestMapViewType::AreaMap;
    // Filled from the quest map's info by setMapInfoDto and replaced whole each time, so an empty
    // list there clears it.
    std::vector<Dto::HunterLiteDto> _mapHunters;
};

} // namespace QVN::Model
