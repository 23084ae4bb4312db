/*
 * Turns the equipment lists' sort and filter setting into one line of text and back, and keeps
 * that text in QVNUserDefault. The constructor loads and parses it; each change made through the
 * setter is written out again. Parsing is all or nothing: text that does not fit the format
 * completely gives the default setting.
 */
#include "game/model/contexts/SortFilterContext.h"

#include "game/base/QVNUserDefault.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <vector>

namespace QVN::Model {
namespace {

using Helper::QVNUserDefault;

// "sort|weapons|rarities|elements|equipment types|styles", each set as numbers joined by commas.
constexpr char SetSeparator = '|', ValueSeparator = ',';
// Must equal the number of write calls in toText and read calls in fromText. Saved text with
// another number of sets is dropped.
constexpr size_t SetCount = 5;

template <class T>
void write(std::ostringstream& out, const std::unordered_set<T>& set)
{
    std::vector<uint32_t> values;
    for (const T value : set)
        values.push_back(uint32_t(value));
    std::ranges::sort(values); // the same setting is always the same text
    out << SetSeparator;
    for (size_t i = 0; i < values.size(); ++i)
        out << (i ? "," : "") << values[i];
}

// Accepts only text that is a decimal number to its last character. "12x", "-1", an empty part and
// a value too large for 32 bits all give nullopt.
std::optional<uint32_t> number(std::string_view text)
{
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? std::optional(value)
                                                                                     : std::nullopt;
}

// Keeps empty parts, so "13|||||" gives six: "13" and five empty ones. The views point into
// `text`, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

template <class T>
bool read(std::string_view text, std::unordered_set<T>& set)
{
    // An empty part means an empty set. Without this test split would return one empty part, which
    // number refuses, and any unused filter would spoil the whole text.
    if (text.empty())
        return true;
    for (const std::string_view part : split(text, ValueSeparator)) {
        const auto value = number(part);
        if (!value)
            return false;
        set.insert(T(*value));
    }
    return true;
}

} // namespace

SortFilterContext::SortFilterContext()
    : _equipParam(fromText(QVNUserDefault::LoadData(QVNUserDefault::EquipSortFilter, std::string())))
{
}

void SortFilterContext::setEquipSortFilterParam(const SortFilterParam& param)
{
    _equipParam = param;
    QVNUserDefault::SaveData(QVNUserDefault::EquipSortFilter, toText(param));
}

std::string SortFilterContext::toText(const SortFilterParam& param)
{
    std::ostringstream out;
    out << param.sortType;
    write(out, param.filter.weaponTypes);
    write(out, param.filter.rarities);
    write(out, param.filter.elementTypes);
    write(out, param.filter.equipTypes);
    write(out, param.filter.battleStyles);
    return out.str();
}

// The default setting is written as "13|||||" and reads back as sort type 13 with five empty sets.
SortFilterParam SortFilterContext::fromText(const std::string& text)
{
    const std::vector<std::string_view> parts = split(text, SetSeparator);
    SortFilterParam param;
    const auto sortType = parts.size() == SetCount + 1 ? number(parts[0]) : std::nullopt;
    if (!sortType)
        return {};
    param.sortType = *sortType;
    FilterParam& filter = param.filter;
    const bool whole = read(parts[1], filter.weaponTypes) && read(parts[2], filter.rarities) &&
                       read(parts[3], filter.elementTypes) && read(parts[4], filter.equipTypes) &&
                       read(parts[5], filter.battleStyles);
    // A failed read may leave earlier sets already filled, so the half-built setting is discarded
    // for a fresh one.
    return whole ? param : SortFilterParam();
}

} // namespace QVN::Model
