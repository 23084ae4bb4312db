// Lists are asked for by "limit" and "offset", and answered with "has_next".
#pragma once

#include "game/records/EndpointRecords.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace server::api {

/// The largest page of a paged row, as its body record declares it: the most that its screens list at once.
template <QVN::Model::EndpointId kRow>
inline constexpr uint32_t LargestPageOf = QVN::Model::EndpointRecords<kRow>::Body::LargestPage;

template <class Row>
struct Page {
    std::vector<Row> rows;
    bool hasNext = false;
};

struct Paging {
    size_t offset = 0;
    size_t limit = 0;

    /// The page that a body record asks for by its optional "limit" and "offset", such as a PageRequestDto. Its
    /// `LargestPage` is the most that its "limit" loads (a larger one is a bad body), and the page asked for without
    /// one.
    template <class Asked>
    static Paging of(const Asked& asked)
    {
        return {asked.offset.value_or(0), asked.limit.value_or(Asked::LargestPage)};
    }

    size_t end() const { return offset + limit; }

    template <class Row>
    Page<Row> cut(std::vector<Row> rows) const
    {
        const bool hasNext = rows.size() > end();
        rows.resize(std::min(rows.size(), end()));
        rows.erase(rows.begin(), rows.begin() + std::min(rows.size(), offset));
        return {std::move(rows), hasNext};
    }

    /// The page of `rows`, each turned by `show` into what the client gets.
    template <class Row, class Show>
    Page<std::invoke_result_t<Show, const Row&>> shown(std::vector<Row> rows, Show show) const
    {
        const Page<Row> page = cut(std::move(rows));
        Page<std::invoke_result_t<Show, const Row&>> shown{.hasNext = page.hasNext};
        for (const Row& row : page.rows)
            shown.rows.push_back(show(row));
        return shown;
    }
};

} // namespace server::api
