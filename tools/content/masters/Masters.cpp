/*
 * Turns master tables into JSON for the local server and passes web pages on as they are. For a
 * table, booleans are refused first, then the references its document declares are followed
 * through the rows, and the JSON is added last. A reference loads the ids of its target tables
 * once, and follow() then walks a dotted column through maps and lists to compare the values with
 * them.
 */
#include "tools/content/masters/Masters.h"

#include "tools/content/build/Plan.h"

#include <charconv>
#include <map>
#include <set>

namespace content {
namespace {

struct Table {
    std::string name;
    std::set<double> ids;
};

/// A reference names one table, or (`{by: column, value: table, ...}`) a table for each value of a column beside it,
/// for a reward whose id means an item, a material or a piece of equipment according to its type.
struct Reference {
    std::string by;
    std::map<double, Table> tables;
    // Set when a row holds a value in the column, so that a column name that matches nothing is
    // noticed.
    bool isUsed = false;
};

Table loadTable(Sources& sources, const Value& target)
{
    Table table{target.text()};
    // A question mark after the table's name makes the reference optional by letting 0 pass as an
    // id.
    if (table.name.ends_with('?')) {
        table.name.pop_back();
        table.ids.insert(0);
    }
    for (const Value& row : sources.table(table.name, target.where()).items())
        table.ids.insert(row["id"].number());
    return table;
}

/// `path` is the rest of a dotted column name; lists on the way are entered by themselves. `holder` is the map the
/// value was found in.
void follow(const Value& value, std::string_view path, Reference& reference, const Value& row, const Value& holder)
{
    // A row without the column refers to nothing and is accepted.
    if (value.isNull())
        return;
    if (value.isList()) {
        for (const Value& item : value.items())
            follow(item, path, reference, row, holder);
    } else if (!path.empty()) {
        const size_t dot = path.find('.');
        // For "reward.id" the value of "reward" is entered with the path "id" and becomes the
        // holder. The deciding column is thus looked up beside the id, in the same list item, and
        // not in the outer row.
        follow(value[path.substr(0, dot)], dot == path.npos ? "" : path.substr(dot + 1), reference, row, value);
    } else {
        reference.isUsed = true;
        const Table* table = &reference.tables.begin()->second;
        if (!reference.by.empty()) {
            const Value kind = holder[reference.by];
            // A missing or non-numeric kind is treated like an unknown one and fails.
            const auto found = kind.isNumber() ? reference.tables.find(kind.number()) : reference.tables.end();
            if (found == reference.tables.end())
                return value.fail(reference.by + " " + (kind.isNull() ? "(none)" : kind.text()) +
                                  " names no table (asked for by row " + row["id"].text() + ")");
            table = &found->second;
        }
        if (!table->ids.contains(value.number()))
            value.fail(table->name + " has no row " + value.text() + " (asked for by row " + row["id"].text() + ")");
    }
}

void checkReference(Sources& sources, const Value& rows, const std::string& column, const Value& target)
{
    Reference reference;
    if (target.isMap()) {
        // Keys other than "by" must be numbers to their last character: "10" gives the table for
        // the value 10, while "10a" is refused.
        for (const auto& [key, name] : target.entries()) {
            if (key == "by")
                reference.by = name.text();
            else if (double kind = 0;
                     std::from_chars(key.data(), key.data() + key.size(), kind).ptr == key.data() + key.size())
                reference.tables[kind] = loadTable(sources, name);
            else
                name.fail("\"" + key + "\" is neither \"by\" nor a value of the column");
        }
        if (reference.by.empty() || reference.tables.empty())
            return target.fail("a reference by a column takes \"by\" and a table for each of its values");
    } else {
        // The key 0 has no meaning here; without "by", follow() takes the first table.
        reference.tables[0] = loadTable(sources, target);
    }
    for (const Value& row : rows.items())
        follow(row, column, reference, row, row);
    // An empty table cannot show whether the column exists, so it is let through.
    if (!reference.isUsed && !rows.items().empty())
        target.fail("no row has \"" + column + "\"");
}

// Searches nested lists and maps too, since a column may hold either.
void refuseBooleans(const Value& value)
{
    if (value.type() == Value::Type::Bool)
        value.fail("tables take 0 and 1, not true and false");
    if (value.isList()) {
        for (const Value& item : value.items())
            refuseBooleans(item);
    } else if (value.isMap()) {
        for (const auto& entry : value.entries())
            refuseBooleans(entry.second);
    }
}

} // namespace

void planMasters(Plan& plan)
{
    plan.forEachDocument("masters", [&](const Document& document) {
        const std::string name = outputPathOf(document.path, "");
        const Value rows = plan.sources().table(name);
        refuseBooleans(rows);
        for (const auto& [column, target] : document.root["references"].entries())
            checkReference(plan.sources(), rows, column, target);
        plan.addServerFile("masters/" + name + ".json", tableJson(rows.items()));
    });
}

void planWebPages(Plan& plan)
{
    plan.forEachFile("web", "", [&](const std::string& path) { plan.addServerFile(path, plan.sources().read(path)); });
}

std::string tableJson(const Value::List& rows)
{
    std::string json = "[";
    // The text is longer than its opening bracket once a row is in it, which is when a comma is
    // due.
    for (const Value& row : rows)
        json += (json.size() > 1 ? ",\n" : "\n") + row.json();
    return json + "\n]\n";
}

} // namespace content
