#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace QVN::Model::Dto {

struct NewsDto {
    std::string url;
    std::string title;

    bool operator==(const NewsDto&) const = default;

    void fields(auto& field)
    {
        field("url", url);
        field("title", title);
    }
};

/// The community portal's news, by the key that it files them under.
using NewsListDto = std::unordered_map<std::string, std::vector<NewsDto>>;

} // namespace QVN::Model::Dto
