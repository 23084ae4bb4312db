/*
 * Turns a property list's XML into a tree of entries and answers lookups by key. `load` reads and
 * parses the file and hands the outermost dict to `readEntries`, which calls itself for a dict
 * within a dict. A lookup covers one level only: `find` gives the entry, and `string` and `number`
 * read its text.
 */
#include "platform/engine/io/PropertyList.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/io/FileSystem.h"

#include <tinyxml2.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

bool isNamed(const tinyxml2::XMLElement* element, std::string_view name)
{
    return element && element->Name() == name;
}

std::string textOf(const tinyxml2::XMLElement* element)
{
    return element->GetText() ? element->GetText() : "";
}

bool readEntries(const tinyxml2::XMLElement* dict, PropertyList& list)
{
    if (!isNamed(dict, "dict"))
        return false;
    // Keys and values alternate, so one step passes over both. The check for a missing value below
    // keeps that step off a null pointer.
    for (auto* key = dict->FirstChildElement(); key; key = key->NextSiblingElement()->NextSiblingElement()) {
        const auto* value = key->NextSiblingElement();
        if (!isNamed(key, "key") || !value)
            return false;
        PropertyList& entry = list.entries.emplace_back();
        entry.key = textOf(key);
        // A boolean's value is its element's name, so it becomes the text "true" or "false".
        entry.text = isNamed(value, "true") || isNamed(value, "false") ? value->Name() : textOf(value);
        if (isNamed(value, "dict") && !readEntries(value, entry))
            return false;
    }
    return true;
}

} // namespace

std::optional<PropertyList> PropertyList::load(const std::string& file)
{
    const auto text = files().read(file);
    if (!text) {
        reportMiss("file", file);
        return std::nullopt;
    }
    tinyxml2::XMLDocument document;
    PropertyList list;
    if (document.Parse(text->data(), text->size()) == tinyxml2::XML_SUCCESS &&
        isNamed(document.RootElement(), "plist") && readEntries(document.RootElement()->FirstChildElement(), list))
        return list;
    logError(file + ": not a property list");
    return std::nullopt;
}

const PropertyList* PropertyList::find(std::string_view name) const
{
    // Of duplicate keys the first wins. The pointer is good only until `entries` changes.
    const auto found = std::ranges::find(entries, name, &PropertyList::key);
    return found == entries.end() ? nullptr : &*found;
}

std::string PropertyList::string(std::string_view name) const
{
    const PropertyList* entry = find(name);
    return entry ? entry->text : "";
}

float PropertyList::number(std::string_view name, float fallback) const
{
    const std::string digits = string(name);
    float value = fallback;
    // Text that does not start with a number leaves the fallback in `value`, and "12px" gives 12.
    // "nan" and "inf" do parse, hence the check for a finite value.
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return std::isfinite(value) ? value : fallback;
}

} // namespace engine
