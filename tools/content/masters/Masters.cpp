#include "tools/content/masters/Masters.h"

#include "tools/content/build/Plan.h"

namespace content {
namespace {

struct Reference {
    std::string table;
    std::set<double> ids;
    bool isUsed = false;
};

/// `path` is the rest of a dotted column name; lists on the way are entered by themselves.
void follow(const Value& value, std::string_view path, Reference& reference, const Value& row)
{
    if (value.isNull())
        return;
    if (value.isList()) {
        for (const Value& item : value.items())
            follow(item, path, reference, row);
    } else if (!path.empty()) {
        const size_t dot = path.find('.');
        follow(value[path.substr(0, dot)], dot == path.npos ? "" : path.substr(dot + 1), reference, row);
    } else {
        reference.isUsed = true;
        if (!reference.ids.contains(value.number()))
            value.fail(reference.table + " has no row " + value.text() + " (asked for by row " + row["id"].text() +
                       ")");
    }
}

void checkReference(Sources& sources, const Value& rows, const std::string& column, const Value& target)
{
    Reference reference{target.text()};
    if (reference.table.ends_with('?')) {
        reference.table.pop_back();
        reference.ids.insert(0);
    }
    const Value targets = sources.table(reference.table, target.where());
    for (const Value& row : targets.items())
        reference.ids.insert(row["id"].number());
    for (const Value& row : rows.items())
        follow(row, column, reference, row);
    if (!reference.isUsed && !rows.items().empty())
        target.fail("no row has \"" + column + "\"");
}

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
    for (const Value& row : rows)
        json += (json.size() > 1 ? ",\n" : "\n") + row.json();
    return json + "\n]\n";
}

} // namespace content
