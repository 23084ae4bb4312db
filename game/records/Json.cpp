#include "game/records/Json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>

#include <rapidjson/document.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace QVN::Model::Dto {

namespace {

using rapidjson::Value;

bool loadWith(void* target, const FieldType& type, const Value& value, bool* unfit, size_t most = Unbounded);

bool isUnsigned(Kind kind)
{
    switch (kind) {
    case Kind::U64:
    case Kind::U32:
    case Kind::PlainU32:
    case Kind::PlainU16:
    case Kind::PlainU8:
    case Kind::CutU16:
    case Kind::CutU8:
    case Kind::Flag: return true;
    default: return false;
    }
}

/// A number below 0, or a text that reads as one, as decimal extraction would wrap it round.
bool isNegative(const Value& value)
{
    if (value.IsString()) {
        const std::string_view text(value.GetString(), value.GetStringLength());
        const size_t start = text.find_first_not_of(" \t\n\v\f\r");
        return start != std::string_view::npos && text[start] == '-';
    }
    return value.IsNumber() && !value.IsUint64() && value.GetDouble() < 0;
}

// Members may be enums, so they are copied as bytes.
template <class T>
bool store(void* target, T value)
{
    std::memcpy(target, &value, sizeof value);
    return true;
}

template <class T>
T fetch(const void* source)
{
    T value;
    std::memcpy(&value, source, sizeof value);
    return value;
}

template <class T>
bool reject(void* target)
{
    store(target, T{});
    return false;
}

template <class T>
T decimal(const Value& text)
{
    T number = 0;
    std::istringstream(text.GetString()) >> number;
    return number;
}

template <class T>
bool loadPlain(void* target, const Value& value)
{
    return value.IsUint64() && value.GetUint64() <= std::numeric_limits<T>::max() &&
           store(target, static_cast<T>(value.GetUint64()));
}

template <class T>
bool loadUnsigned(void* target, const Value& value)
{
    return value.IsString() ? store(target, decimal<T>(value)) : loadPlain<T>(target, value);
}

template <class T>
bool loadCut(void* target, const Value& value)
{
    if (value.IsString())
        return store(target, static_cast<T>(std::strtol(value.GetString(), nullptr, 10)));
    return value.IsUint() && store(target, static_cast<T>(value.GetUint()));
}

bool loadSigned(void* target, const Value& value)
{
    if (value.IsString())
        return store(target, decimal<int32_t>(value));
    return value.IsInt() ? store(target, value.GetInt()) : reject<int32_t>(target);
}

bool loadReal(void* target, const Value& value)
{
    if (value.IsString())
        return store(target, static_cast<float>(std::strtod(value.GetString(), nullptr)));
    return value.IsNumber() ? store(target, static_cast<float>(value.GetDouble())) : reject<float>(target);
}

bool loadFlag(void* target, const Value& value)
{
    uint32_t number = 0;
    const bool loaded = loadUnsigned<uint32_t>(&number, value);
    store(target, number != 0);
    return loaded;
}

bool loadText(std::string& target, const Value& value)
{
    if (value.IsString())
        target.assign(value.GetString(), value.GetStringLength());
    else
        target.clear();
    return value.IsString();
}

bool loadRaw(RawJson& target, const Value& value)
{
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    value.Accept(writer);
    target.text.assign(text.GetString(), text.GetSize());
    return true;
}

bool loadRecord(void* record, const FieldType& type, const Value& value, bool* unfit)
{
    JsonReader reader(value, unfit);
    if (reader.isObject())
        type.fields(record, reader);
    return reader.isObject();
}

/// Whether a list or a text is longer than `most`, or a number larger, told from the JSON before anything is made of
/// it: an array by its elements, whether they load or not, a text by its characters, and a number as it would load.
bool longerThan(const FieldType& type, const Value& value, size_t most)
{
    switch (type.kind) {
    case Kind::U32:
    case Kind::U64: {
        // A number that the member cannot hold, or one with a fraction or an exponent, would not load and keep the
        // member as it was: it is past the bound all the same when its value is.
        if (value.IsNumber())
            return value.IsUint64() ? value.GetUint64() > most : value.GetDouble() > double(most);
        uint64_t number = 0;
        return loadUnsigned<uint64_t>(&number, value) && number > most;
    }
    case Kind::Text:
        return value.IsString() && size_t(std::count_if(value.GetString(), value.GetString() + value.GetStringLength(),
                                                        [](char byte) { return (byte & 0xC0) != 0x80; })) > most;
    case Kind::List:
    case Kind::SkippingList: return (value.IsArray() ? value.Size() : 1) > most;
    case Kind::Optional: return longerThan(*type.element, value, most);
    default: return false;
    }
}

void empty(void* target, const FieldType& type)
{
    if (type.kind == Kind::Text)
        static_cast<std::string*>(target)->clear();
    else if (type.kind == Kind::U32)
        *static_cast<uint32_t*>(target) = 0;
    else if (type.kind == Kind::U64)
        *static_cast<uint64_t*>(target) = 0;
    else
        type.resize(target, 0);
}

/// Replaces an optional's or a list's content by the one value.
bool loadSingle(void* container, const FieldType& type, const Value& value, bool* unfit)
{
    type.resize(container, 0);
    type.resize(container, 1);
    return loadWith(type.at(container, 0), *type.element, value, unfit);
}

bool loadList(void* list, const FieldType& type, const Value& value, bool* unfit)
{
    if (!value.IsArray()) {
        const bool loaded = loadSingle(list, type, value, unfit);
        type.resize(list, loaded ? 1 : 0);
        return loaded;
    }
    type.resize(list, 0);
    type.resize(list, value.Size());
    size_t count = 0;
    for (const Value& element : value.GetArray()) {
        if (loadWith(type.at(list, count), *type.element, element, unfit) || type.kind != Kind::SkippingList)
            ++count;
    }
    type.resize(list, count);
    return true;
}

template <class T>
void writeNumber(T number, std::string& out)
{
    char digits[32];
    out.append(digits, std::to_chars(std::begin(digits), std::end(digits), number).ptr);
}

void writeReal(float number, std::string& out)
{
    writeNumber(std::isfinite(number) ? number : 0.0f, out);
}

/// The bytes that a JSON text must escape: the controls, the quote and the backslash.
constexpr std::array<bool, 256> MustEscape = [] {
    std::array<bool, 256> escaped{};
    for (size_t code = 0; code < ' '; ++code)
        escaped[code] = true;
    escaped['"'] = escaped['\\'] = true;
    return escaped;
}();

/// How many bytes at the start of `text` need no escape.
size_t plainRun(std::string_view text)
{
    size_t at = 0;
    while (at < text.size() && !MustEscape[static_cast<unsigned char>(text[at])])
        ++at;
    return at;
}

void writeText(std::string_view text, std::string& out)
{
    constexpr std::string_view Escaped = "\"\\\b\f\n\r\t";
    constexpr std::string_view Escapes = "\"\\bfnrt";
    constexpr std::string_view HexDigits = "0123456789ABCDEF";

    out += '"';
    // What needs no escape is copied a run at a time: a letter at a time was most of writing a short answer.
    for (;;) {
        const size_t run = plainRun(text);
        out.append(text.data(), run);
        if (run == text.size())
            break;
        const char c = text[run];
        const auto code = static_cast<unsigned char>(c);
        if (const size_t index = Escaped.find(c); index != std::string_view::npos)
            out += {'\\', Escapes[index]};
        else
            out += {'\\', 'u', '0', '0', HexDigits[code / 16], HexDigits[code % 16]};
        text.remove_prefix(run + 1);
    }
    out += '"';
}

/// Appends members to `out`, with commas between those that it adds after `start`.
class MemberWriter final : public Fields {
public:
    MemberWriter(std::string& out, size_t start) : _out(out), _start(start) {}

    void beginMember(std::string_view key)
    {
        const bool comma = _out.size() > _start;
        // A key needs no escape as a rule, and is then written in one piece with its quotes, colon and comma.
        if (plainRun(key) == key.size()) {
            const size_t at = _out.size();
            _out.resize(at + comma + key.size() + 3);
            char* to = _out.data() + at;
            if (comma)
                *to++ = ',';
            *to++ = '"';
            to = std::copy(key.begin(), key.end(), to);
            *to++ = '"';
            *to = ':';
            return;
        }
        if (comma)
            _out += ',';
        writeText(key, _out);
        _out += ':';
    }

    bool visit(std::string_view key, void* member, const FieldType& type, size_t) override
    {
        if (type.kind == Kind::Optional && type.size(member) == 0)
            return false;
        beginMember(key);
        detail::write(member, type, _out);
        return true;
    }

private:
    std::string& _out;
    size_t _start;
};

void writeRecord(void* record, const FieldType& type, std::string& out)
{
    out += '{';
    MemberWriter writer(out, out.size());
    type.fields(record, writer);
    out += '}';
}

void writeList(void* list, const FieldType& type, std::string& out)
{
    out += '[';
    for (size_t index = 0; index < type.size(list); ++index) {
        if (index > 0)
            out += ',';
        detail::write(type.at(list, index), *type.element, out);
    }
    out += ']';
}

/// Builds the document and stops the parse once the nesting grows too deep.
template <class Document>
class BoundedDepth {
public:
    explicit BoundedDepth(Document& document) : _document(document) {}

    bool Null() { return _document.Null(); }
    bool Bool(bool value) { return _document.Bool(value); }
    bool Int(int value) { return _document.Int(value); }
    bool Uint(unsigned value) { return _document.Uint(value); }
    bool Int64(int64_t value) { return _document.Int64(value); }
    bool Uint64(uint64_t value) { return _document.Uint64(value); }
    bool Double(double value) { return _document.Double(value); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy)
    {
        return _document.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy)
    {
        return _document.String(text, length, copy);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) { return _document.Key(text, length, copy); }
    bool StartObject() { return enter() && _document.StartObject(); }
    bool EndObject(rapidjson::SizeType count) { return leave() && _document.EndObject(count); }
    bool StartArray() { return enter() && _document.StartArray(); }
    bool EndArray(rapidjson::SizeType count) { return leave() && _document.EndArray(count); }

private:
    bool enter() { return ++_depth <= MaxJsonDepth; }
    bool leave() { return _depth-- > 0; }

    Document& _document;
    size_t _depth = 0;
};

bool onlySpaceFollows(std::string_view text, size_t offset)
{
    return text.find_first_not_of(" \t\n\r", offset) == std::string_view::npos;
}

/// Parses `stream`, which reads `text` or a copy of it, into `document`.
template <unsigned Flags, class Document, class Reader, class Stream>
bool parseInto(std::string_view text, Stream& stream, Document& document, Reader& reader)
{
    bool parsed = false;
    // The reader alone stops at a NUL byte as at the end; it is told to stop after the value, and the rest is checked.
    auto generate = [&](Document& target) {
        BoundedDepth<Document> handler(target);
        constexpr unsigned All = Flags | rapidjson::kParseStopWhenDoneFlag;
        parsed = !reader.template Parse<All>(stream, handler).IsError() && onlySpaceFollows(text, stream.Tell());
        return parsed;
    };
    document.SetNull();
    document.Populate(generate);
    if (!parsed)
        document.SetNull();
    return parsed;
}

using Pool = rapidjson::MemoryPoolAllocator<>;

/// A document that lives only while its record loads, whose values, stacks and texts come from one pool that starts
/// in a buffer of the caller's: a row or a body of some hundred bytes takes no allocation (it took eight, one of them
/// the pool's first 64 KB), and its texts are read in place in the pool's copy rather than copied twice.
class PooledDocument {
public:
    bool parse(std::string_view text)
    {
        char* copy = static_cast<char*>(_pool.Malloc(text.size() + 1));
        std::memcpy(copy, text.data(), text.size());
        copy[text.size()] = '\0';
        rapidjson::InsituStringStream stream(copy);
        // Not iteratively, which took more, as the handler bounds how deep the parser recurses.
        return parseInto<rapidjson::kParseInsituFlag>(text, stream, _document, _reader);
    }

    const Value& root() const { return _document; }

private:
    alignas(8) char _buffer[4096];
    Pool _pool{_buffer, sizeof _buffer};
    rapidjson::GenericDocument<rapidjson::UTF8<>, Pool, Pool> _document{&_pool, 256, &_pool};
    rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>, Pool> _reader{&_pool, 256};
};

} // namespace

bool ParseJson(std::string_view text, rapidjson::Document& document)
{
    rapidjson::MemoryStream stream(text.data(), text.size());
    rapidjson::Reader reader;
    return parseInto<rapidjson::kParseIterativeFlag>(text, stream, document, reader);
}

bool IsUtf8(std::string_view text)
{
    rapidjson::MemoryStream stream(text.data(), text.size());
    rapidjson::GenericStringBuffer<rapidjson::UTF8<>> ignored;
    while (stream.Tell() < text.size()) {
        if (!rapidjson::UTF8<>::Validate(stream, ignored))
            return false;
    }
    return true;
}

bool HoldsOnlyUtf8(std::string_view json)
{
    // Bytes of ASCII without an escape are UTF-8 whatever they mean, and most bodies are such.
    if (std::ranges::none_of(json, [](char byte) { return (byte & 0x80) != 0 || byte == '\\'; }))
        return true;
    struct Texts : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Texts> {
        bool valid = true;

        bool String(const char* text, rapidjson::SizeType length, bool) { return valid = IsUtf8({text, length}); }
        bool Key(const char* text, rapidjson::SizeType length, bool copy) { return String(text, length, copy); }
    };
    Texts texts;
    rapidjson::MemoryStream stream(json.data(), json.size());
    rapidjson::Reader().Parse<rapidjson::kParseIterativeFlag>(stream, texts);
    return texts.valid;
}

namespace {

bool loadWith(void* target, const FieldType& type, const Value& value, bool* unfit, size_t most)
{
    if (unfit && isUnsigned(type.kind) && isNegative(value))
        *unfit = true;
    if (most != Unbounded && longerThan(type, value, most)) {
        if (unfit)
            *unfit = true;
        empty(target, type);
        return false;
    }
    switch (type.kind) {
    case Kind::U64: return loadUnsigned<uint64_t>(target, value);
    case Kind::U32: return loadUnsigned<uint32_t>(target, value);
    case Kind::I32: return loadSigned(target, value);
    case Kind::F32: return loadReal(target, value);
    case Kind::PlainU32: return loadPlain<uint32_t>(target, value);
    case Kind::PlainI32: return value.IsInt() && store(target, value.GetInt());
    case Kind::PlainU16: return loadPlain<uint16_t>(target, value);
    case Kind::PlainU8: return loadPlain<uint8_t>(target, value);
    case Kind::CutU16: return loadCut<uint16_t>(target, value);
    case Kind::CutU8: return loadCut<uint8_t>(target, value) || reject<uint8_t>(target);
    case Kind::Flag: return loadFlag(target, value);
    case Kind::Boolean: return value.IsBool() && store(target, value.GetBool());
    case Kind::Text: return loadText(*static_cast<std::string*>(target), value);
    case Kind::Record: return loadRecord(target, type, value, unfit);
    case Kind::Optional: return loadSingle(target, type, value, unfit);
    case Kind::List:
    case Kind::SkippingList: return loadList(target, type, value, unfit);
    case Kind::Raw: return loadRaw(*static_cast<RawJson*>(target), value);
    }
    return false;
}

} // namespace

bool detail::load(void* target, const FieldType& type, const Value& value)
{
    return loadWith(target, type, value, nullptr);
}

bool detail::parseAndLoad(void* target, const FieldType& type, std::string_view text, bool* unfit)
{
    PooledDocument document;
    if (unfit)
        *unfit = false;
    return document.parse(text) && loadWith(target, type, document.root(), unfit);
}

void detail::write(const void* source, const FieldType& type, std::string& out)
{
    // fields() and at() serve loading too, so they are not const; nothing is changed through them here.
    void* value = const_cast<void*>(source);
    switch (type.kind) {
    case Kind::U64: return writeNumber(fetch<uint64_t>(value), out);
    case Kind::U32:
    case Kind::PlainU32: return writeNumber(fetch<uint32_t>(value), out);
    case Kind::I32:
    case Kind::PlainI32: return writeNumber(fetch<int32_t>(value), out);
    case Kind::F32: return writeReal(fetch<float>(value), out);
    case Kind::PlainU16:
    case Kind::CutU16: return writeNumber(fetch<uint16_t>(value), out);
    case Kind::PlainU8:
    case Kind::CutU8:
    case Kind::Flag: return writeNumber(fetch<uint8_t>(value), out);
    case Kind::Boolean: out += fetch<bool>(value) ? "true" : "false"; return;
    case Kind::Text: return writeText(*static_cast<const std::string*>(source), out);
    case Kind::Record: return writeRecord(value, type, out);
    case Kind::Optional:
        if (type.size(value) == 0)
            out += "null";
        else
            write(type.at(value, 0), *type.element, out);
        return;
    case Kind::List:
    case Kind::SkippingList: return writeList(value, type, out);
    case Kind::Raw: {
        const std::string& text = static_cast<const RawJson*>(source)->text;
        out += text.empty() ? "null" : text;
        return;
    }
    }
}

bool TryLoadUint16(uint16_t& target, const Value& value)
{
    return loadPlain<uint16_t>(&target, value);
}

JsonReader::JsonReader(const Value& value) : _object(value.IsObject() ? &value : nullptr) {}

JsonReader::JsonReader(const Value& value, bool* unfit) : JsonReader(value)
{
    _unfit = unfit;
}

bool JsonReader::hasArray(std::string_view key) const
{
    const Value* value = find(key);
    return value && value->IsArray();
}

const Value* JsonReader::find(std::string_view key) const
{
    const size_t count = _object ? _object->MemberCount() : 0;
    size_t index = _next;
    for (size_t tried = 0; tried < count; ++tried, ++index) {
        if (index == count)
            index = 0;
        const auto& member = _object->MemberBegin()[static_cast<std::ptrdiff_t>(index)];
        if (key == std::string_view(member.name.GetString(), member.name.GetStringLength())) {
            _next = index + 1;
            return &member.value;
        }
    }
    return nullptr;
}

JsonReader JsonReader::child(std::string_view key) const
{
    const Value* value = find(key);
    return value ? JsonReader(*value) : JsonReader();
}

bool JsonReader::visit(std::string_view key, void* member, const FieldType& type, size_t most)
{
    const Value* value = find(key);
    const bool loaded = value && loadWith(member, type, *value, _unfit, most);
    if (type.kind != Kind::Optional)
        _complete = _complete && loaded;
    else if (!value)
        type.resize(member, 0);
    return loaded;
}

JsonObject& JsonObject::add(std::string_view key, const std::vector<JsonObject>& objects)
{
    std::string elements;
    for (const JsonObject& object : objects)
        elements += (elements.empty() ? "" : ",") + object.text();
    return raw(key, '[' + elements + ']');
}

JsonObject& JsonObject::raw(std::string_view key, std::string_view json)
{
    MemberWriter(_members, 0).beginMember(key);
    _members += json;
    return *this;
}

JsonObject& JsonObject::addValue(std::string_view key, const void* value, const FieldType& type)
{
    MemberWriter(_members, 0).visit(key, const_cast<void*>(value), type, Unbounded);
    return *this;
}

JsonObject& JsonObject::mergeRecord(const void* record, const FieldType& type)
{
    // Written straight into the members, where the record's own text was made and then copied in.
    const size_t before = _members.size();
    _members.reserve(before + 128);
    if (before > 0)
        _members += ',';
    MemberWriter writer(_members, _members.size());
    type.fields(const_cast<void*>(record), writer);
    if (before > 0 && _members.size() == before + 1)
        _members.resize(before);
    return *this;
}

} // namespace QVN::Model::Dto
