/*
 * Replaces every "$(" expression in a text by its result. substitute finds an opening, hands all
 * the text after it to a Parser and then skips as much as the parser consumed. The parser descends
 * through one method for each level of binding, from conditional, the loosest, down to primary,
 * and computes values on the way instead of building a tree. Variables, functions and tables are
 * reached through the Scope, and errors leave as ContentError with the place of the expression.
 */
#include "tools/content/language/Expression.h"

#include "tools/content/language/Functions.h"
#include "tools/content/language/Scope.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace content {
namespace {

constexpr std::string_view Opening = "$(";

bool isNamePart(char c)
{
    return std::isalnum(uint8_t(c)) || c == '_';
}

/// Evaluates while it parses. A branch that is not taken is parsed without being evaluated.
class Parser {
public:
    // The parser holds views and a reference, so the source text and the scope must outlive it.
    // _source stays whole while _rest shrinks from the front; their difference in size is the
    // position.
    Parser(std::string_view source, const Scope& scope, Location where)
        : _rest(source), _source(source), _scope(scope), _where(std::move(where))
    {
    }

    /// Reads up to and including the closing parenthesis.
    Value enclosed()
    {
        // The opening has already been taken by the caller, which is either substitute after "$("
        // or primary after a plain "(".
        Value value = conditional();
        expect(")");
        return value;
    }

    size_t consumed() const { return _source.size() - _rest.size(); }

private:
    using Rule = Value (Parser::*)();

    // Both branches are read, since the cursor has to pass them, but only the chosen one is
    // evaluated. As each branch is a conditional itself, "a ? 1 : b ? 2 : 3" groups to the right.
    Value conditional()
    {
        Value condition = either();
        if (!accept("?"))
            return condition;
        const bool holds = isTrue(condition);
        Value first = evaluateIf(holds, &Parser::conditional);
        expect(":");
        Value second = evaluateIf(!holds, &Parser::conditional);
        return holds ? first : second;
    }

    // Gives one of the operands, not a flag: "0 or 5" is 5, and "3 or x" is 3 without looking up
    // x.
    Value either()
    {
        Value value = both();
        while (acceptWord("or")) {
            Value other = evaluateIf(!isTrue(value), &Parser::both);
            value = isTrue(value) ? value : other;
        }
        return value;
    }

    // The counterpart of either(): "0 and x" is 0 and leaves x unevaluated, while "2 and 5" is 5.
    Value both()
    {
        Value value = negation();
        while (acceptWord("and")) {
            Value other = evaluateIf(isTrue(value), &Parser::negation);
            value = isTrue(value) ? other : value;
        }
        return value;
    }

    // Binds looser than a comparison, so "not a == b" negates the whole comparison.
    Value negation() { return acceptWord("not") ? Value(!isTrue(negation()), _where) : comparison(); }
    // The first operator that matches wins, so a longer one must stand before its own beginning:
    // "<=" before "<", and "//" before "/" below.
    Value comparison() { return chain({"==", "!=", "<=", ">=", "<", ">"}, &Parser::sum); }
    Value sum() { return chain({"+", "-"}, &Parser::product); }
    Value product() { return chain({"*", "//", "/", "%"}, &Parser::sign); }
    // A minus sign is a subtraction from zero and calls itself, so "--2" is 0 - (0 - 2) = 2.
    Value sign() { return accept("-") ? apply("-", Value(0.0, _where), sign()) : selection(); }

    // Folds from the left: "10 - 4 - 3" is (10 - 4) - 3 = 3.
    Value chain(std::initializer_list<std::string_view> operators, Rule operand)
    {
        Value value = (this->*operand)();
        while (true) {
            const auto found = std::ranges::find_if(operators, [&](std::string_view token) { return accept(token); });
            if (found == operators.end())
                return value;
            value = apply(*found, value, (this->*operand)());
        }
    }

    Value apply(std::string_view operation, const Value& left, const Value& right) const
    {
        // Skipped operands are placeholders, often null, so their types must not be checked here.
        if (_skipping)
            return {};
        // Comparing the JSON spelling works for any two types. The number 1 differs from the text
        // '1', which is spelled with quotes, and numbers that agree in the ten digits of spell()
        // are equal.
        if (operation == "==" || operation == "!=")
            return {(left.json() == right.json()) == (operation == "=="), _where};
        // One text operand is enough: 'a' + 1 gives "a1". This must come before the numeric path,
        // which refuses texts.
        if (operation == "+" && (left.isText() || right.isText()))
            return {left.text() + right.text(), _where};
        if (operation == "+" && left.isList()) {
            Value::List items = left.items();
            items.insert(items.end(), right.items().begin(), right.items().end());
            return {std::move(items), _where};
        }
        const double a = left.number();
        const double b = right.number();
        switch (operation[0]) {
        case '+': return {a + b, _where};
        case '-': return {a - b, _where};
        case '*': return {a * b, _where};
        // Division by zero yields an infinity or a NaN, which the constructor of Value rejects
        // with an error.
        case '/': return {operation == "//" ? std::floor(a / b) : a / b, _where};
        // The remainder takes the sign of the divisor: -1 % 4 is -1 - 4 * floor(-0.25) = 3.
        case '%': return {a - b * std::floor(a / b), _where};
        case '<': return {operation == "<" ? a < b : a <= b, _where};
        default: return {operation == ">" ? a > b : a >= b, _where};
        }
    }

    // Loops so that accesses can follow each other, as in "rows[0].name". After a dot the word is
    // the key itself; inside brackets a full expression is evaluated.
    Value selection()
    {
        Value value = primary();
        while (true) {
            if (accept(".")) {
                value = select(value, Value(name(), _where));
            } else if (accept("[")) {
                value = select(value, conditional());
                expect("]");
            } else {
                return value;
            }
        }
    }

    Value select(const Value& from, const Value& key) const
    {
        if (_skipping)
            return {};
        // A missing key, or one that holds null, is an error here. A number works as a key through
        // its spelling, so m[1] finds "1".
        if (!from.isList())
            return from.required(key.text()).placedAt(_where);
        // Items count from 0. integer() refuses fractions, and the range is checked before the
        // conversion to size_t.
        if (key.integer() < 0 || size_t(key.integer()) >= from.items().size())
            fail("the list has no item " + key.text());
        return from.items()[key.integer()].placedAt(_where);
    }

    Value primary()
    {
        if (accept("("))
            return enclosed();
        if (accept("["))
            return {listUntil("]"), _where};
        if (accept("'"))
            return quoted();
        // The accept calls above have already skipped the spaces, so _rest[0] is the first
        // character of the operand.
        if (!_rest.empty() && std::isdigit(uint8_t(_rest[0])))
            return number();
        const std::string word = name();
        if (accept("(")) {
            // The arguments are parsed even in a skipped branch, to move past them; only the call
            // is left out.
            const Value::List arguments = listUntil(")");
            return _skipping ? Value() : callFunction(word, arguments, _scope, _where).placedAt(_where);
        }
        if (word == "true" || word == "false")
            return {word == "true", _where};
        // A skipped branch may name variables that do not exist.
        if (_skipping || word == "null")
            return Value(_where);
        const Value* variable = _scope.variable(word);
        if (!variable)
            fail("unknown name \"" + word + "\"");
        return variable->placedAt(_where);
    }

    Value quoted()
    {
        // There are no escapes: the text runs to the next single quote. Without one, everything
        // left is taken and expect() then fails.
        const size_t end = std::min(_rest.find('\''), _rest.size());
        Value text(std::string(_rest.substr(0, end)), _where);
        _rest.remove_prefix(end);
        expect("'");
        return text;
    }

    Value number()
    {
        double value = 0;
        // The fixed format knows no exponents, so of "1e3" only the 1 is read.
        const char* end = std::from_chars(_rest.begin(), _rest.end(), value, std::chars_format::fixed).ptr;
        _rest.remove_prefix(end - _rest.begin());
        return {value, _where};
    }

    // A comma must be followed by a value, so "[1,]" fails in conditional().
    Value::List listUntil(std::string_view closing)
    {
        Value::List items;
        while (!accept(closing)) {
            if (!items.empty())
                expect(",");
            items.push_back(conditional());
        }
        return items;
    }

    std::string name()
    {
        skipSpace();
        const std::string word(_rest.begin(), std::ranges::find_if_not(_rest, isNamePart));
        if (word.empty())
            fail("expected a value");
        _rest.remove_prefix(word.size());
        return word;
    }

    Value evaluateIf(bool taken, Rule rule)
    {
        // Inside a skipped branch everything stays skipped, whatever an inner condition says;
        // restoring the earlier state ends the skipping at the right level.
        const bool before = std::exchange(_skipping, _skipping || !taken);
        Value value = (this->*rule)();
        _skipping = before;
        return value;
    }

    void skipSpace() { _rest.remove_prefix(std::min(_rest.find_first_not_of(" \n"), _rest.size())); }

    bool accept(std::string_view token)
    {
        skipSpace();
        if (!_rest.starts_with(token))
            return false;
        _rest.remove_prefix(token.size());
        return true;
    }

    bool acceptWord(std::string_view word)
    {
        skipSpace();
        // A word must end where the name ends, or "order" would be read as "or" followed by "der".
        return !(_rest.size() > word.size() && isNamePart(_rest[word.size()])) && accept(word);
    }

    void expect(std::string_view token)
    {
        if (!accept(token))
            fail("expected \"" + std::string(token) + "\" (inside { } or [ ], quote an expression that has commas)");
    }

    [[noreturn]] void fail(const std::string& message) const
    {
        throw ContentError(_where, message + " in $(" + std::string(_source.substr(0, consumed())) + "...");
    }

    std::string_view _rest;
    std::string_view _source;
    const Scope& _scope;
    Location _where;
    bool _skipping = false;
};

} // namespace

Value substitute(const Value& text, const Scope& scope)
{
    std::string_view rest = text.text();
    if (rest.find(Opening) == rest.npos)
        return text;
    std::string result;
    Location where = text.where();
    for (size_t start; (start = rest.find(Opening)) != rest.npos;) {
        // True only for an expression that opens the whole text. In "$(a)$(b)" the second also has
        // start 0, but by then rest is shorter.
        const bool isAtStart = start == 0 && rest.size() == text.text().size();
        where.line += int(std::ranges::count(rest.substr(0, start), '\n'));
        result += rest.substr(0, start);
        rest.remove_prefix(start + Opening.size());
        Parser parser(rest, scope, where);
        Value value = parser.enclosed();
        rest.remove_prefix(parser.consumed());
        // Returning the value itself keeps its type: "$(1)" is a number and "$([1, 2])" a list,
        // whereas "x$(1)" becomes the text "x1".
        if (isAtStart && rest.empty())
            return value.placedAt(where);
        // In a mixed text the value needs a spelling, so null, lists and maps fail here.
        result += value.placedAt(where).text();
    }
    return {result.append(rest), text.where()};
}

bool isTrue(const Value& value)
{
    switch (value.type()) {
    case Value::Type::Null: return false;
    case Value::Type::Bool: return value.flag();
    case Value::Type::Number: return value.number() != 0;
    // Any character makes a text true, so the texts "0" and "false" are true.
    case Value::Type::Text: return !value.text().empty();
    case Value::Type::List: return !value.items().empty();
    case Value::Type::Map: return !value.entries().empty();
    }
    return false;
}

} // namespace content
