// Reads room payloads without ever failing. Keys match by number, whatever their integer type; a missing value reads
// as -1 (or empty), and a value of another type as 0.
#pragma once

#include "game/base/Singleton.h"
#include "game/records/RoomWire.h"
#include "platform/rooms/Hashtable.h"

namespace QVN {

/// Room messages to the transport's values and back.
using RoomValues =
    Photon::RoomWire<ExitGames::Common::Object, ExitGames::Common::Hashtable, ExitGames::Common::JString>;

class PhotonUtil : public Helper::Singleton<PhotonUtil> {
public:
    using Hashtable = ExitGames::Common::Hashtable;
    using Object = ExitGames::Common::Object;

    /// The leading digits of the key's text form, so a text key counts as 0.
    static long long keyNumber(const Object& key);

    /// Null when the key is missing.
    static const Object* getHashtableValueByKey(const Hashtable& table, int key);
    static int getHashtableIntValueByKey(const Hashtable& table, int key);
    static int getHashtableByteToIntValueByKey(const Hashtable& table, int key);
    static float getHashtableFloatValueByKey(const Hashtable& table, int key);
    static std::string getHashtableStringValueByKey(const Hashtable& table, int key);
    static const Hashtable& getHashtableTableValueByKey(const Hashtable& table, int key);

    static std::vector<int> toVectorIntFromHashtable(const Hashtable& table);
    static std::vector<int> toVectorIntFromHashtableByteValue(const Hashtable& table);

    /// Every sent payload passes here. Nothing is written, because payloads hold the players' chat.
    static void log(const Hashtable&) {}
};

} // namespace QVN
