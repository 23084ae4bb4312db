/*
 * Reads values out of Photon hashtables by integer key and turns them into plain C++ types. The
 * single-value getters search through getHashtableValueByKey and answer a missing key with -1, an
 * empty string or an empty table. Bytes and ints have separate functions, because the wire type is
 * fixed by the function called.
 */
#include "game/realtime/PhotonUtil.h"

namespace QVN {
namespace {

using ExitGames::Common::Hashtable;
using ExitGames::Common::JString;

template <class Wire, class Result>
Result read(const Hashtable& table, int key, Result missing)
{
    const auto* value = PhotonUtil::getHashtableValueByKey(table, key);
    return value ? Result(value->as<Wire>()) : missing;
}

// Collects the values in the table's own iteration order and ignores the keys.
template <class Wire>
std::vector<int> readAll(const Hashtable& table)
{
    std::vector<int> values;
    for (const auto& entry : table)
        values.push_back(entry.value.as<Wire>());
    return values;
}

} // namespace

long long PhotonUtil::keyNumber(const Object& key)
{
    return RoomValues::in(key).keyNumber();
}

// A linear search by number, not a hash lookup. The pointer leads into the table, so it must not
// outlive it.
const PhotonUtil::Object* PhotonUtil::getHashtableValueByKey(const Hashtable& table, int key)
{
    for (const auto& entry : table) {
        if (keyNumber(entry.key) == key)
            return &entry.value;
    }
    return nullptr;
}

int PhotonUtil::getHashtableIntValueByKey(const Hashtable& table, int key)
{
    return read<int>(table, key, -1);
}

int PhotonUtil::getHashtableByteToIntValueByKey(const Hashtable& table, int key)
{
    // A byte lies in 0 to 255, so -1 can only mean a missing key here. In the int version a stored
    // -1 looks the same as none.
    return read<nByte>(table, key, -1);
}

float PhotonUtil::getHashtableFloatValueByKey(const Hashtable& table, int key)
{
    return read<float>(table, key, -1.0f);
}

std::string PhotonUtil::getHashtableStringValueByKey(const Hashtable& table, int key)
{
    return read<JString>(table, key, JString()).toUtf8();
}

const Hashtable& PhotonUtil::getHashtableTableValueByKey(const Hashtable& table, int key)
{
    // Static, so that the returned reference stays valid after the call.
    static const Hashtable none;
    const Object* value = getHashtableValueByKey(table, key);
    return value ? value->as<Hashtable>() : none;
}

std::vector<int> PhotonUtil::toVectorIntFromHashtable(const Hashtable& table)
{
    return readAll<int>(table);
}

std::vector<int> PhotonUtil::toVectorIntFromHashtableByteValue(const Hashtable& table)
{
    return readAll<nByte>(table);
}

} // namespace QVN
