/*
 * Runs two parts of the home scene: the one-line message ticker and the ranking layer. The
 * ticker's looping timeline fires an event that calls showNextMessage, which takes the next line
 * from the view model and cuts it to fit. The ranking layer is built hidden and reused; a change
 * of its list loads data through the cache inside a request, and closing it runs the callbacks
 * gathered in _onRankingClosed.
 */
#include "game/features/home/MypageScene.h"

#include "game/base/TimeHelper.h"
#include "game/model/GlobalContext.h"
#include "game/ui/Routes.h"
#include "game/ui/ranking/RankingLayer.h"
#include "platform/engine/layout/Timeline.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/text/Utf8.h"
#include "platform/engine/widgets/Text.h"

namespace QVN {
namespace {

using View::RankingListType;

constexpr unsigned RankingFreshSeconds = 120;
constexpr size_t LongestUncleanedBytes = 10, LongestTickerLine = 50;

} // namespace

void showOnOneLine(engine::Text& label, const std::string& text)
{
    label.setString(text);
    if (text.size() <= LongestUncleanedBytes)
        return;
    std::u32string line = engine::decodeUtf8(text);
    std::erase_if(line, [](char32_t letter) { return letter == U'\n' || letter == U'\r'; });
    // A line of this blank alone makes find_first_not_of return npos, and erase then empties the
    // line.
    for (const char32_t blank : {U' ', U'　', U'\t'})
        line.erase(0, line.find_first_not_of(blank));

    // Measuring writes the attempt into the label, so the last one tried is what stays on show.
    const auto fits = [&](const std::u32string& attempt) {
        label.setString(engine::encodeUtf8(attempt));
        return label.getNaturalSize().width < label.getTextAreaSize().width;
    };
    // The empty test also keeps min(0, 50) - 1 below from wrapping round to a huge size.
    if (fits(line) || line.empty())
        return;
    // One letter gives way to the ellipsis: 80 letters are cut to 49 before the first try, 20 to
    // 19.
    line.resize(std::min(line.size(), LongestTickerLine) - 1);
    while (line.size() >= 2 && !fits(line + U"…"))
        line.pop_back();
}

void MypageScene::_initTicker()
{
    engine::Node* panel = _part("BottomPanel/ChatPanel");
    if (!panel || !panel->isVisible())
        return;
    _tickerText = childOf<engine::Text>(panel, "ChatText");
    _tickerTime = childOf<engine::Text>(panel, "TextChatCreatetime");
    Maybe::setString(_tickerText, "");
    Maybe::setString(_tickerTime, "");
    if (engine::Timeline* loop = playTimeline(panel, Layout, true))
        loop->setFrameEventCallback([this](const std::string& event) {
            if (event == "NextVoiceEvent")
                showNextMessage();
        });
}

void MypageScene::showNextMessage()
{
    const auto& lines = _viewModel->getMessageList();
    if (lines.empty())
        return;
    // Wraps by the present length, so a list that has shrunk is no trouble: index 7 with 5 lines
    // goes on to 3.
    _tickerIndex = (_tickerIndex + 1) % lines.size();
    const ViewModel::MypageMessageData& line = lines[_tickerIndex];

    const bool guild = line.kind == ViewModel::MypageMessageData::Guild;
    for (const std::string look : {"BottomPanel/ChatFrame_", "BottomPanel/ChatPanel/Icon_"}) {
        Maybe::setVisible(_part(look + "World"), !guild);
        Maybe::setVisible(_part(look + "Guild"), guild);
    }
    if (_tickerText)
        showOnOneLine(*_tickerText, line.text);
    Maybe::setString(_tickerTime,
                     Helper::TimeHelper::GetLastUpdateTime(line.createdAt, Model::context().currentServerTime()));
}

void MypageScene::_initRanking()
{
    _rankingLayer = View::RankingLayer::create();
    if (!_rankingLayer)
        return;
    _connections.emplace_back(
        _rankingLayer->onItemChosen.connect([](RankingListType, const HunterRankingItemData& row) {
            if (row.hunter.id != static_cast<uint32_t>(Model::context().hunterId))
                engine::director().pushScene(Routes::otherStatus(row.hunter, Routes::StatusCameFrom::HomeRanking,
                                                                 [] { engine::director().popScene(); }));
        }));
    _connections.emplace_back(_rankingLayer->onListTypeChanged.connect([this](RankingListType list) {
        if (const auto type = View::convertToHunterRankingType(list))
            prepareHunterRankingData(*type, [this, list](const HunterRankingData* data) {
                // Null means that the load failed; the list then keeps what it showed.
                if (data)
                    _rankingLayer->setViewParam(list, data->rankings);
            });
    }));
    _connections.emplace_back(_rankingLayer->onClose.connect([this] {
        _rankingLayer->setVisible(false);
        // The list is emptied before the callbacks run, so one that opens the ranking again queues
        // its own callback for the next close and does not disturb this loop.
        for (const Callback& done : std::exchange(_onRankingClosed, {}))
            Maybe::call(done);
    }));
    _rankingLayer->setVisible(false);
    addTopLayer(_rankingLayer);
}

void MypageScene::showRanking(Callback done)
{
    // With no layer to close, done runs at once, or the popups waiting behind it would never come.
    if (!_rankingLayer)
        return Maybe::call(done);
    _rankingLayer->setVisible(true);
    if (_rankingLayer->getListType() == RankingListType::None)
        _rankingLayer->setListType(RankingListType::Global);
    _onRankingClosed.push_back(std::move(done));
}

void MypageScene::showFriendRanking(Callback done)
{
    // Chosen before showRanking, which picks the global list only while none is set.
    if (_rankingLayer)
        _rankingLayer->setListType(RankingListType::Friends);
    showRanking(std::move(done));
}

void MypageScene::prepareHunterRankingData(HunterRankingType type, RankingReady ready)
{
    // The pointer is to the callback's own argument, so ready must use or copy the data before it
    // returns.
    const auto loaded = weakly(this, [ready](const HunterRankingData& data) { ready(&data); });
    // A failure without the server's record (the cache had no request to make) is the ranking's own message.
    sendRequest(
        [type, loaded](const RequestEnd& end) {
            HunterRankingCache::getInstance()->get(
                type,
                [end, loaded](const HunterRankingData& data) {
                    if (end(Model::Dto::ErrorCodeDto()))
                        loaded(data);
                },
                [end](const HunterRankingErrorData& failure) {
                    end(false, failure.error ? *failure.error : Model::Dto::ErrorCodeDto());
                },
                RankingFreshSeconds);
        },
        [ready] { ready(nullptr); }, OneTouchKey,
        RequestLook{.message = "ランキングデータの取得中にエラーが発生しました。"});
}

} // namespace QVN
