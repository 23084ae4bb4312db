// The names that a content file can use: variables, templates and shared SVG definitions, each level over its parent.
#pragma once

#include "tools/content/language/Value.h"

#include <functional>
#include <map>
#include <set>

namespace content {

/// A scope refers to its parent, which must outlive it.
class Scope {
public:
    /// Gives the rows of the master table that the value names.
    using Tables = std::function<Value(const Value& name)>;

    struct Template {
        Value body;
        const Scope* home = nullptr; ///< A template sees the names of the place where it was written.
    };

    explicit Scope(Tables tables) : _tables(std::move(tables)) {}
    explicit Scope(const Scope* parent) : _parent(parent) {}
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    /// Takes in a file's `vars`, `templates` and `defs`.
    void declare(const Value& file);
    void set(const std::string& name, Value value) { _variables[name] = std::move(value); }

    /// Each is null for an unknown name.
    const Value* variable(std::string_view name) const { return lookUp(&Scope::_variables, name); }
    const Template* templateNamed(std::string_view name) const { return lookUp(&Scope::_templates, name); }
    const Template* definition(std::string_view id) const { return lookUp(&Scope::_definitions, id); }
    /// The ids of all definitions that begin with the prefix, without it.
    std::set<std::string> definitionsAfter(const std::string& prefix) const;
    Value table(const Value& name) const { return _parent ? _parent->table(name) : _tables(name); }

    /// Replaces every `$(...)`, `for`, `if`, `let`, `each` and `use` in the value by its result.
    Value expand(const Value& value) const;

private:
    template <class T>
    using Names = std::map<std::string, T, std::less<>>;

    template <class T>
    const T* lookUp(Names<T> Scope::*names, std::string_view name) const
    {
        for (const Scope* scope = this; scope; scope = scope->_parent) {
            if (const auto found = (scope->*names).find(name); found != (scope->*names).end())
                return &found->second;
        }
        return nullptr;
    }

    void bind(const Value& variables);
    Value expandMap(const Value& map) const;
    Value expandEntries(const Value& map) const;
    Value applyTemplate(const Value& map) const;
    void appendItem(const Value& item, size_t loop, Value::List& items) const;

    const Scope* _parent = nullptr;
    Tables _tables;
    Names<Value> _variables;
    Names<Template> _templates;
    Names<Template> _definitions;
};

} // namespace content
