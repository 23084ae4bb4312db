/*
 * Expands the templates, loops and conditions of a content file into plain values. expand walks a
 * value and sends texts to substitute, maps to expandMap and maps inside lists to appendItem,
 * because such an item can yield none, one or many. Each loop, let block and template use gets a
 * short-lived inner Scope on the stack that points to its parent. declare must have taken in a
 * file before anything that uses its names is expanded.
 */
#include "tools/content/language/Scope.h"

#include "tools/content/language/Expression.h"
#include "tools/content/language/Functions.h"

#include <algorithm>
#include <cstdio>

namespace content {
namespace {

/// Turns a template that uses itself into an error.
class Nesting {
public:
    explicit Nesting(const Value& use)
    {
        // Throws before counting up. The destructor does not run for a constructor that throws, so
        // the depth stays balanced.
        if (_depth >= Deepest)
            use.fail("the template \"" + use.text() + "\" uses itself without end");
        ++_depth;
    }
    ~Nesting() { --_depth; }

private:
    static constexpr int Deepest = 40;
    // Shared by all scopes of a thread, so it counts how many template uses are open at once: 40
    // may nest, and the next one fails.
    static inline thread_local int _depth = 0;
};

/// A list, or a range written as "1..5".
Value::List turnsOf(const Value& source)
{
    if (source.isNull() || source.isList())
        return source.items();
    int first = 0, last = 0, length = 0;
    // "%n" stores how much was read and is not counted in the result of sscanf. For "1..5x" it
    // gives 4 while the text has 5 characters, so the trailing x is refused.
    if (!source.isText() || std::sscanf(source.text().c_str(), "%d..%d%n", &first, &last, &length) != 2 ||
        size_t(length) != source.text().size())
        source.fail("\"for\" takes a list or a range such as 1..5");
    return range(first, last, source.where()).items();
}

// Lays the entries of a use over those of the template. Children are appended, so [a] and [b] give
// [a, b]; two maps under one key are merged one level deep; anything else is replaced.
Value merged(const Value& base, const Value& own)
{
    Value::Map entries = own.entries();
    for (auto& [key, value] : entries) {
        const Value inherited = base[key];
        if (key == "children") {
            Value::List children = inherited.items();
            children.insert(children.end(), value.items().begin(), value.items().end());
            value = Value(std::move(children), value.where());
        } else if (inherited.isMap() && value.isMap()) {
            value = inherited.overriddenBy(value);
        }
    }
    return base.overriddenBy(Value(std::move(entries), own.where()));
}

} // namespace

void Scope::declare(const Value& file)
{
    const auto takeIn = [&](const Value& source, Names<Template>& names) {
        for (const auto& [name, body] : source.entries()) {
            // insert leaves an existing entry alone and returns it, which supplies the earlier
            // place for the message. The address of this scope is stored as the home, so the scope
            // must outlive the use of its templates.
            if (const auto [earlier, isNew] = names.insert({name, {body, this}}); !isNew)
                body.fail("\"" + name + "\" is already declared at " + earlier->second.body.where().text());
        }
    };
    takeIn(file["templates"], _templates);
    takeIn(file["defs"], _definitions);
    const Value variables = file["vars"];
    for (const auto& [name, value] : variables.entries()) {
        // Must precede bind, which overwrites silently. Only this scope is checked, so a name of a
        // parent can be hidden.
        if (_variables.contains(name))
            value.fail("\"" + name + "\" is already declared at " + _variables[name].where().text());
    }
    // Comes after the templates because the value of a variable may use one of them.
    bind(variables);
}

std::set<std::string> Scope::definitionsAfter(const std::string& prefix) const
{
    // Starts with the names of the parents; the set merges an id that is declared on several
    // levels. With the prefix "icon-", the id "icon-sun" gives "sun".
    std::set<std::string> names = _parent ? _parent->definitionsAfter(prefix) : std::set<std::string>();
    for (const auto& [id, definition] : _definitions) {
        if (id.starts_with(prefix))
            names.insert(id.substr(prefix.size()));
    }
    return names;
}

void Scope::bind(const Value& variables)
{
    // Variables are set one by one in their order, so a later one can use an earlier one. While a
    // value is expanded its own name still has the older meaning, so a let can build on an outer
    // variable of the same name.
    for (const auto& [name, value] : variables.entries())
        set(name, expand(value));
}

Value Scope::expand(const Value& value) const
{
    if (value.isText())
        return substitute(value, *this);
    if (value.isMap())
        return expandMap(value);
    if (!value.isList())
        return value;
    Value::List items;
    for (const Value& item : value.items()) {
        if (item.isMap())
            appendItem(item, 0, items);
        else
            items.push_back(expand(item));
    }
    return {std::move(items), value.where()};
}

/// `loop` is how many of the item's `for` variables are already bound.
void Scope::appendItem(const Value& item, size_t loop, Value::List& items) const
{
    Scope inner(this);
    const Value loops = item["for"];
    // Each call binds one loop variable and recurses for the next. With x in 1..2 and y in 1..3
    // the item is expanded 6 times, y changing fastest.
    if (loop < loops.entries().size()) {
        const auto& [name, source] = loops.entries()[loop];
        double index = 0;
        // The source is expanded in this scope, which already holds the outer loop variables, so a
        // range such as "1..$(x)" works.
        for (const Value& turn : turnsOf(expand(source))) {
            inner.set(name, turn);
            inner.set(name + "_index", Value(index++, source.where()));
            inner.appendItem(item, loop + 1, items);
        }
        return;
    }
    // The order matters: let can use the loop variables, and the condition can use both.
    inner.bind(item["let"]);
    if (item.has("if") && !isTrue(inner.expand(item["if"])))
        return;
    if (!item.has("each")) {
        // These keys are done with, and expandEntries would refuse "for" and "if".
        items.push_back(inner.expandMap(item.without({"for", "let", "if"})));
        return;
    }
    item.allowKeys({"for", "let", "if", "each"});
    const Value each = inner.expand(item["each"]);
    // The items of the list are spliced in one by one instead of nesting the list.
    items.insert(items.end(), each.items().begin(), each.items().end());
}

Value Scope::expandMap(const Value& map) const
{
    // The entries go first, so the name after "use" and the parameters may be computed.
    return applyTemplate(expandEntries(map));
}

Value Scope::expandEntries(const Value& map) const
{
    if (map.has("let")) {
        Scope inner(this);
        inner.bind(map["let"]);
        // Removing "let" before calling again ends the recursion and keeps the key out of the
        // result.
        return inner.expandEntries(map.without({"let"}));
    }
    Value::Map entries;
    entries.reserve(map.entries().size());
    for (const auto& [key, value] : map.entries()) {
        if (key == "for" || key == "if")
            value.fail("\"" + key + "\" works only in an item of a list");
        const bool isComputed = key.find("$(") != std::string::npos;
        entries.emplace_back(isComputed ? substitute(Value(key, value.where()), *this).text() : key, expand(value));
    }
    return {std::move(entries), map.where()};
}

Value Scope::applyTemplate(const Value& map) const
{
    const Value use = map["use"];
    if (use.isNull())
        return map;
    const Template* found = templateNamed(use.text());
    if (!found)
        use.fail("unknown template or kit piece \"" + use.text() + "\"");
    // Stays alive through the recursive call at the end, which is how a template that leads back
    // to itself is noticed.
    const Nesting nesting(use);

    // The parent is the home of the template, not the caller, so the variables of the caller reach
    // it only as parameters.
    Scope inner(found->home);
    // The views point into the names held by parameters, which therefore has to live until
    // without() has run.
    std::vector<std::string_view> consumed{"use"};
    const Value parameters = found->body["params"];
    for (const auto& [name, fallback] : parameters.entries()) {
        // A parameter given as null takes the fallback, which can refer to the parameters before
        // it.
        inner.set(name, map.has(name) ? map[name] : inner.expand(fallback));
        consumed.push_back(name);
    }
    // Merging first lets a template that builds on another pass that one's parameters through.
    return inner.applyTemplate(merged(inner.expandEntries(found->body.without({"params"})), map.without(consumed)));
}

} // namespace content
