/*
 * Turns the player's stock rows into the present box's pages, the result dialog's text and the
 * history list, and sends the matching requests. The box is drawn in steps: the stocks are asked
 * for, a page is built from the table, and the layer, page ids and page number are then updated
 * together. Receiving the whole page relies on those remembered ids, so they have to match what
 * was last drawn. The history is drawn from a list shared by the whole process, which a successful
 * answer replaces.
 */
#include "game/features/home/presents/PresentBoxViewModels.h"

#include "game/base/Singleton.h"
#include "game/base/Task.h"
#include "game/base/TimeHelper.h"
#include "game/model/api/RewardRequests.h"
#include "game/model/helpers/InventoryItemHelper.h"
#include "game/model/tables/user/HunterModel.h"

#include <algorithm>
#include <cstdio>

namespace QVN::ViewModel {

namespace {

using Model::Dto::HunterStockDto;
using ItemParam = View::PresentListBase::ItemParam;

// The creation time is copied into sortTime, which is what orders the box. Designated initializers
// must follow the order in which the fields are declared, so reordering either side breaks the
// build.
ItemParam describePresent(const HunterStockDto& stock, unsigned gender, std::string title, std::string date)
{
    return {.stockId = stock.id,
            .item = {.dateText = std::move(date),
                     .description = stock.description,
                     .title = std::move(title),
                     .itemId = stock.contents.id,
                     .gender = gender,
                     .type = stock.contents.type,
                     .sortTime = stock.created_at,
                     .quantity = stock.contents.quantity}};
}

// The pattern must take exactly two unsigned values. Two ten-digit numbers, a slash and the ending
// zero need 22 characters, so the buffer has room to spare; snprintf would cut longer text instead
// of overrunning it.
std::string format(const char* pattern, unsigned a, unsigned b)
{
    char text[32];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

unsigned playerGender()
{
    return unsigned(Model::HunterModel::getInstance()->rows().gender);
}

std::string hunterIdText()
{
    return std::to_string(Model::HunterModel::getInstance()->rows().id);
}

} // namespace

// Filters, sorts and cuts the rows into one page. Time and gender are passed in rather than read
// here, so one call judges all rows against the same moment.
PresentBoxPage buildPresentBoxPage(const Model::HunterStocksModel::Rows& rows, unsigned gender, unsigned now,
                                   unsigned page)
{
    std::vector<ItemParam> items;
    for (const auto& [id, stock] : rows) {
        // Counts only the presents kept so far, in the table's order and before sorting; skipped
        // rows do not use up capacity.
        if (items.size() >= PresentBoxCapacity)
            break;
        // State 0 is left out, and the expiry moment itself already counts as expired: with
        // expired_at 1000, a present is listed at 999 and gone at 1000.
        if (stock.state == 0 || now >= stock.expired_at)
            continue;
        std::string name = Helper::InventoryItemHelper::getName(stock.contents.type, stock.contents.id, gender);
        // A present whose name cannot be found is left out of the count and the pages as well, not
        // shown blank.
        if (name.empty())
            continue;
        items.push_back(describePresent(stock, gender, std::move(name),
                                        Helper::TimeHelper::Strftime(stock.created_at, "%Y/%m/%d")));
    }
    // Equal times keep no fixed order; the id breaks the tie so that a page never changes between two builds.
    std::sort(items.begin(), items.end(), [](const ItemParam& a, const ItemParam& b) {
        // Newest first, and for equal times the higher id first.
        return a.item.sortTime != b.item.sortTime ? a.item.sortTime > b.item.sortTime : a.stockId > b.stockId;
    });

    PresentBoxPage result;
    const auto count = unsigned(items.size());
    // Division rounded up: if a page held 10, 21 presents would give (21 + 9) / 10 = 3 pages, 20
    // would give 2 and none would give 0.
    const unsigned pages = (count + PresentsPerPage - 1) / PresentsPerPage;
    // The lower limit is applied first and the page count last, so an empty box gives page 0 and
    // not 1. With three pages, a request for 0 gives 1 and a request for 5 gives 3.
    result.page = std::min(std::max(page, 1u), pages);
    result.param.countText = format("%u/%u", count, PresentBoxCapacity);
    result.param.pageText = format("%u/%u", result.page, pages);
    // Page 0 has to be kept out, because subtracting 1 from an unsigned 0 would wrap and put the
    // iterator far outside the list.
    if (result.page > 0) {
        const auto first = items.begin() + (result.page - 1) * PresentsPerPage;
        // The last page may be short: with 10 to a page and 21 presents, page 3 starts at 20 and
        // ends at min(30, 21) = 21, one present.
        const auto last = items.begin() + std::min(result.page * PresentsPerPage, count);
        result.param.items.assign(first, last);
    }
    // Taken from the finished page, so the ids have the same order and number as the presents
    // shown.
    for (const ItemParam& item : result.param.items)
        result.stockIds.push_back(item.stockId);
    return result;
}

// Keeps the order in which the history arrives and does no sorting. Unlike in the box, an entry
// without a name is still listed.
View::PresentListBase::Param buildPresentHistory(const std::vector<HunterStockDto>& history, unsigned gender)
{
    constexpr size_t Shown = 200;
    View::PresentListBase::Param items;
    for (const HunterStockDto& stock : history) {
        // One more than the box holds: the walk stops only once it has passed 200.
        if (items.size() > Shown)
            break;
        // The reverse of the box's filter: only state 0 passes, and only with a time of receipt.
        if (stock.state != 0 || stock.received_at == 0)
            continue;
        items.push_back(describePresent(
            stock, gender, Helper::InventoryItemHelper::getName(stock.contents.type, stock.contents.id, gender),
            Helper::TimeHelper::Strftime(stock.created_at, "受け取り日 %Y年%m月%d日")));
    }
    return items;
}

void PresentBoxViewModel::setTargetView(View::PresentBoxLayer* layer)
{
    _layer.reset(layer);
    updateTargetView(1);
}

// Returns before the drawing is done: the page is built once GetHunterStocks has called back, and
// the layer is updated in a further step. Until then getCurrentPage still gives the old page.
void PresentBoxViewModel::updateTargetView(unsigned page)
{
    if (!_layer)
        return;
    using namespace zadurodi::concurrency;
    const TaskCompletionSource<void> current;
    Model::HunterStocksModel::getInstance()->GetHunterStocks([current](const auto&) { current.resolve(); });
    // Carries the page from the building step to the drawing step; both hold a share, so it lives
    // as long as either needs it.
    const auto built = std::make_shared<PresentBoxPage>();
    current.getTask()
        .then([built, page] {
            *built = buildPresentBoxPage(Model::HunterStocksModel::getInstance()->rows(), playerGender(),
                                         Helper::TimeHelper::GetUnixTimestamp(), page);
        })
        .then(weakly(this, [this, built] {
            // The layer was there at the start but may have gone while the stocks were being
            // fetched, so it is tested again.
            if (!_layer)
                return;
            _layer->updateView(built->param);
            // Stored only once the layer has been given the same page, so the ids used for
            // receiving all belong to what the player sees.
            _pageIds = built->stockIds;
            _page = built->page;
        }));
}

// An empty list returns false, and neither callback is called. A caller that waits for one of them
// must check the return value or, as the scene does, test the list beforehand.
bool PresentBoxViewModel::sendReceivePresentBoxRequest(const std::vector<unsigned>& stockIds, const Done& done,
                                                       const SystemEvent& onSystemEvent)
{
    if (stockIds.empty())
        return false;
    Model::Dto::HunterStockReceiveRequestDto body;
    body.stock_ids.assign(stockIds.begin(), stockIds.end());
    Model::API::HunterStocksReceiveRequest(body, hunterIdText())
        .send(weakly(this,
                     [done](bool ok, Model::Dto::HunterStockReceiveRequestResponseDto& answer,
                            const Model::Dto::ErrorCodeDto& error) {
                         const std::vector<unsigned> received(answer.receive_stock_ids.begin(),
                                                              answer.receive_stock_ids.end());
                         const std::vector<unsigned> remaining(answer.remain_stock_ids.begin(),
                                                               answer.remain_stock_ids.end());
                         // Failures are passed on as well, with whatever ids the answer holds, so
                         // the receiver has to look at ok first.
                         Maybe::call(done, ok, error, received, remaining);
                     }),
              onSystemEvent);
    return true;
}

bool PresentBoxViewModel::sendReceivePresentBoxAllRequest(const Done& done, const SystemEvent& onSystemEvent)
{
    // The smaller of the two sizes keeps the end iterator inside the list when the page is short
    // or empty.
    const std::vector<unsigned> page(_pageIds.begin(),
                                     _pageIds.begin() + std::min<size_t>(_pageIds.size(), PresentsPerPage));
    return sendReceivePresentBoxRequest(page, done, onSystemEvent);
}

View::PresentBoxReceiveResultDialog::Param PresentBoxReceiveResultDialogViewModel::describe(unsigned stockId)
{
    // The present is looked up by id in the table at this moment; if it is no longer there, the
    // result is a default Param with an empty message.
    const auto* stock = Model::HunterStocksModel::getInstance()->findRow(stockId);
    if (!stock)
        return {};
    const unsigned gender = playerGender();
    const auto& contents = stock->contents;
    // The name, the sign and the number are joined into one sentence, so a quantity of 3 reads as
    // the name followed by "×3". A quantity of 1 is written out too.
    return {.itemId = contents.id,
            .message = Helper::InventoryItemHelper::getName(contents.type, contents.id, gender) + "×" +
                       std::to_string(contents.quantity) + " を受け取りました!",
            .gender = gender,
            .type = contents.type};
}

void PresentBoxReceiveResultDialogViewModel::updateTargetView(unsigned stockId)
{
    if (_dialog)
        _dialog->updateView(describe(stockId));
}

std::vector<Model::Dto::HunterStockDto>& PresentBoxReceivedHistoryViewModel::cache()
{
    // Created on the first call and shared by all history view models, so a history fetched by one
    // screen can be drawn at once when the next one opens.
    static auto& history = Helper::ProcessReset::add(*new std::vector<Model::Dto::HunterStockDto>);
    return history;
}

void PresentBoxReceivedHistoryViewModel::setTargetView(View::PresentBoxReceivedHistoryView* view)
{
    // Draws straight away from the shared history, which may still be empty.
    _view.reset(view);
    updateTargetView();
}

void PresentBoxReceivedHistoryViewModel::updateTargetView()
{
    if (!_view)
        return;
    const auto items = buildPresentHistory(cache(), playerGender());
    // Cleared and filled again on each drawing, so the ids always follow the entries just listed.
    _stockIds.clear();
    for (const auto& item : items)
        _stockIds.push_back(item.stockId);
    _view->updateView(items);
}

void PresentBoxReceivedHistoryViewModel::sendPresentBoxHistoryGetRequest()
{
    Model::API::HunterStocksHistoryGetRequest(hunterIdText())
        .send(weakly(this, [this](bool ok, Model::Dto::HunterStocksHistoryGetRequestResponseDto& answer,
                                  const Model::Dto::ErrorCodeDto&) {
            // On failure the earlier history stays both in the cache and on the screen, and no
            // message is shown from here.
            if (!ok)
                return;
            // The answer replaces the whole cached list instead of being added to it, so entries
            // do not double up when the screen is opened again.
            cache() = std::move(answer.history);
            updateTargetView();
        }));
}

} // namespace QVN::ViewModel
