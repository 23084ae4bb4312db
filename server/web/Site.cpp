#include "server/web/Site.h"

#include "game/records/NewsDto.h"
#include "server/api/Accounts.h"
#include "server/api/GameApi.h"
#include "server/api/social/Rankings.h"
#include "server/http/Files.h"

#include <ranges>

namespace server::web {

using namespace api;

namespace {

struct Notice {
    uint32_t id = 0;
    std::string label;
    std::string title;
    std::string body;
    std::string trigger;

    void fields(auto& field)
    {
        field("id", id);
        field("label", label);
        field("title", title);
        field("body", body);
        field("trigger", trigger);
    }
};

constexpr Master<Notice> Notices{"news"};
constexpr Table<uint32_t> ReadNotices{"read_notices"}; ///< When a hunter opened it, by notice.
constexpr std::string_view NoticePath = "/webview/news/detail/";
constexpr std::string_view PortalNewsPath = "/api/get_news_api.php";
constexpr std::string_view CommunityPortalPath = "/portal";

struct Html {
    std::string text;
};

Html escaped(std::string_view text)
{
    Html html;
    for (const char letter : text) {
        if (std::string_view("&<>\"'").find(letter) == std::string_view::npos)
            html.text += letter;
        else
            html.text += "&#" + std::to_string(letter) + ";";
    }
    return html;
}

/// The portal's list takes the client's word for whose news it shows, as the game asks for it with nothing else.
uint32_t hunterIdOf(const http::Request& request)
{
    return parseNumber(request.parameter("hunter_id")).value_or(0);
}

/// Where the game fills in a community token of the player's own, which its session alone may ask for.
constexpr std::string_view TokenPlaceholder = "{token}";

/// One request for a page.
struct Visit {
    World& world;
    const http::Request& request;
    const std::filesystem::path& folder;

    Html render(const std::string& name, const std::map<std::string_view, Html>& values = {}) const
    {
        const auto file = http::readBelow(folder, name + ".html");
        if (!file)
            throw std::runtime_error("the page " + name + " is missing from " + folder.string());
        Html html;
        std::string_view rest = *file;
        for (size_t open; (open = rest.find("{{")) != rest.npos;) {
            const size_t close = rest.find("}}", open);
            html.text += rest.substr(0, open);
            html.text += values.at(rest.substr(open + 2, close - open - 2)).text;
            rest.remove_prefix(close + 2);
        }
        html.text += rest;
        return html;
    }

    Html render(const std::string& name, const Notice& notice) const
    {
        return render(name, {{"id", {std::to_string(notice.id)}},
                             {"label", escaped(notice.label)},
                             {"title", escaped(notice.title)},
                             {"body", escaped(notice.body)}});
    }
};

Html plainPage(const Visit& visit, const std::string& name)
{
    return visit.render(name);
}

/// For the pages that know the player by the login token in "ut".
Html personalPage(const Visit& visit, const std::string& name)
{
    const uint32_t id = accountOfLoginToken(visit.world, visit.request.parameter("ut"));
    const UserDto user = visit.world.store.get(table::Users, id, id);
    const auto hunter = visit.world.store.find(table::Hunters, id, id);
    return visit.render(name, {{"hunter_code", escaped(hunter ? hunter->code : "-")},
                               {"invitation_code", escaped(user.invitation_code)}});
}

/// Knows the player by the one-time token of "tk" that the game asked for.
Html communityPage(const Visit& visit, const std::string& name)
{
    const uint32_t id = accountOfCommunityToken(visit.world, visit.request.parameter("tk"));
    const HunterDto hunter = visit.world.store.get(table::Hunters, id, id);
    return visit.render(name, {{"hunter_name", escaped(hunter.name)}, {"hunter_code", escaped(hunter.code)}});
}

Html noticeIndex(const Visit& visit, const std::string& name)
{
    Html entries;
    for (const auto& [id, notice] : visit.world.masters.rows(Notices) | std::views::reverse)
        entries.text += visit.render("news_entry", notice).text;
    return visit.render(name, {{"entries", entries}});
}

/// Anyone may read a notice. It is marked read only for the hunter whose community token the link carries; a link that
/// names a reader without that proof, or with a token that is no longer one, is refused and marks nothing. One whose
/// placeholder the game could not fill, as its token request failed, names nobody: it shows the notice and marks none.
Html noticeDetail(const Visit& visit, const std::string& name)
{
    const uint32_t id = parseNumber(visit.request.path.substr(NoticePath.size())).value_or(0);
    const Notice& notice = visit.world.masters.get(Notices, id);
    const std::string token = visit.request.parameter("tk");
    if ((!token.empty() && token != TokenPlaceholder) || !visit.request.parameter("hunter_id").empty()) {
        const uint32_t reader = accountOfCommunityToken(visit.world, token);
        require(visit.world.hasHunter(reader), Error::NotYours);
        visit.world.store.put(ReadNotices, reader, id, visit.world.now);
    }
    return visit.render(name, notice);
}

Html guildRankingPage(const Visit& visit, const std::string& name)
{
    Html entries;
    size_t rank = 0;
    for (const GuildScore& guild : guildRanking(visit.world)) {
        entries.text += visit
                            .render("guild_ranking_entry", {{"rank", {std::to_string(++rank)}},
                                                            {"name", escaped(guild.name)},
                                                            {"score", {std::to_string(guild.score)}}})
                            .text;
    }
    return visit.render(name, {{"entries", entries}});
}

struct Page {
    std::string_view path; ///< One that ends in "/" stands for everything below it.
    const char* file;
    Html (*make)(const Visit&, const std::string& name);
};

constexpr Page Pages[] = {
    {"/webview/news/index", "news_index", noticeIndex},
    {NoticePath, "news_detail", noticeDetail},
    {"/webview/help/index", "help", plainPage},
    {"/webview/serial/index", "serial", plainPage},
    {"/webview/mail/index", "mail", plainPage},
    {"/webview/backup/index", "backup", personalPage},
    {"/webview/migration/index", "migration", plainPage},
    {"/webview/invitation/rules", "invitation_rules", plainPage},
    {"/webview/invitation/", "invitation", personalPage},
    {"/events/ranking/pvp/guildranking/", "guild_ranking", guildRankingPage},
    {"/terms_to_use", "terms", plainPage},
    {"/inquiry", "inquiry", personalPage},
    {CommunityPortalPath, "community", communityPage},
};

http::Response servePage(const Visit& visit, const Page& page)
{
    http::Response response{.contentType = "text/html; charset=utf-8"};
    Html body;
    try {
        body = page.make(visit, page.file);
    } catch (const Refusal& refusal) {
        const bool forbidden = refusal.error == Error::NotYours;
        response.status = forbidden ? 403 : 404;
        body = visit.render(forbidden ? "refused" : "not_found");
    }
    response.body = visit.render("frame", {{"page", body}}).text;
    return response;
}

/// A notice is offered until the hunter has opened it through its own link.
http::Response servePortalNews(World& world, const http::Request& request)
{
    const uint32_t hunterId = hunterIdOf(request);
    std::map<std::string, std::vector<NewsDto>> byTrigger;
    for (const auto& [id, notice] : world.masters.rows(Notices)) {
        if (notice.trigger.empty() || world.store.has(ReadNotices, hunterId, id))
            continue;
        const std::string url = "https://" + world.realm.deployment.web_host + std::string(NoticePath) +
                                std::to_string(id) + "?tk=" + std::string(TokenPlaceholder);
        byTrigger[notice.trigger].push_back({url, notice.title});
    }
    JsonObject answer;
    for (const auto& [trigger, news] : byTrigger)
        answer.add(trigger, news);
    return {.body = answer.text()};
}

} // namespace

std::optional<http::Response> Site::serve(const http::Request& request) const
{
    const auto page = std::ranges::find_if(Pages, [&](const Page& each) {
        return each.path.ends_with('/') ? request.path.starts_with(each.path) : request.path == each.path;
    });
    if (request.method != "GET" || (page == std::end(Pages) && request.path != PortalNewsPath))
        return std::nullopt;

    http::Response response{.status = 500};
    _api.attempt([&](World& world) {
        response =
            page == std::end(Pages) ? servePortalNews(world, request) : servePage({world, request, _folder}, *page);
    });
    return response;
}

} // namespace server::web
