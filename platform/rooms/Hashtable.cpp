#include "platform/rooms/Hashtable.h"

#include <algorithm>

namespace ExitGames::Common {
namespace {

const Object kNull;

struct TextForm {
    std::wstring operator()(std::monostate) const { return L"null"; }
    std::wstring operator()(const JString& text) const { return L'"' + text.wide() + L'"'; }
    std::wstring operator()(auto number) const { return std::to_wstring(number); }

    std::wstring operator()(const ByteArray& bytes) const
    {
        std::wstring text;
        for (const nByte byte : bytes)
            text += (text.empty() ? L"" : L", ") + std::to_wstring(byte);
        return L'[' + text + L']';
    }

    std::wstring operator()(const Hashtable& table) const
    {
        std::wstring text;
        for (const auto& [key, value] : table)
            text += (text.empty() ? L"" : L", ") + key.toString().wide() + L'=' + value.toString().wide();
        return L'{' + text + L'}';
    }
};

} // namespace

Hashtable::Hashtable() = default;
Hashtable::Hashtable(const Hashtable&) = default;
Hashtable::Hashtable(Hashtable&&) noexcept = default;
Hashtable& Hashtable::operator=(const Hashtable&) = default;
Hashtable& Hashtable::operator=(Hashtable&&) noexcept = default;
Hashtable::~Hashtable() = default;

Hashtable::Hashtable(std::initializer_list<HashtableEntry> entries)
{
    for (const auto& [key, value] : entries)
        put(key, value);
}

void Hashtable::put(Object key, Object value)
{
    const auto found = std::ranges::find(_entries, key, &HashtableEntry::key);
    if (found == _entries.end())
        _entries.push_back({std::move(key), std::move(value)});
    else
        found->value = std::move(value);
}

void Hashtable::putNew(Object key, Object value)
{
    _entries.push_back({std::move(key), std::move(value)});
}

void Hashtable::append(Object value)
{
    put(size(), std::move(value));
}

void Hashtable::remove(const Object& key)
{
    std::erase_if(_entries, [&](const HashtableEntry& entry) { return entry.key == key; });
}

const Object& Hashtable::operator[](const Object& key) const
{
    const auto found = std::ranges::find(_entries, key, &HashtableEntry::key);
    return found == _entries.end() ? kNull : found->value;
}

bool Hashtable::contains(const Object& key) const
{
    return std::ranges::find(_entries, key, &HashtableEntry::key) != _entries.end();
}

int Hashtable::size() const
{
    return static_cast<int>(_entries.size());
}

const HashtableEntry* Hashtable::begin() const
{
    return _entries.data();
}

const HashtableEntry* Hashtable::end() const
{
    return _entries.data() + _entries.size();
}

bool Hashtable::operator==(const Hashtable& other) const
{
    return _entries == other._entries;
}

JString Object::toString() const
{
    return JString(std::visit(TextForm{}, _value));
}

const Object& Dictionary::get(nByte code) const
{
    const auto found = find(code);
    return found == end() ? kNull : found->second;
}

} // namespace ExitGames::Common
