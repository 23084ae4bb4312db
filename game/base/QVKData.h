#pragma once

#include <cstdlib>
#include <string>
#include <utility>

namespace QVN::Helper {

/// An owned byte buffer. "Engine data" is the engine's form of it, a `std::string`.
class QVKData {
public:
    QVKData() = default;
    explicit QVKData(std::string engineData) : _bytes(std::move(engineData)) {}
    QVKData(QVKData&& other) noexcept { *this = std::move(other); }
    QVKData& operator=(const QVKData&) = default;
    QVKData& operator=(QVKData&& other) noexcept
    {
        _bytes = std::exchange(other._bytes, {});
        return *this;
    }
    QVKData& operator=(std::string engineData) { return *this = QVKData(std::move(engineData)); }

    /// False when there are no bytes.
    bool fromEngineData(std::string engineData) { return (*this = std::move(engineData)).getSize() > 0; }
    std::string CreateEngineData() const { return _bytes; }

    /// Takes over a buffer that came from `malloc`.
    void fastSet(unsigned char* bytes, unsigned int size)
    {
        _bytes.assign(bytes, bytes + size);
        std::free(bytes);
    }

    /// Null when there are none.
    const unsigned char* getBytes() const
    {
        return _bytes.empty() ? nullptr : reinterpret_cast<const unsigned char*>(_bytes.data());
    }
    unsigned int getSize() const { return static_cast<unsigned int>(_bytes.size()); }
    void clear() { _bytes.clear(); }

private:
    std::string _bytes;
};

} // namespace QVN::Helper
