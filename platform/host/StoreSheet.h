// The desktop store's own sheet, drawn over the game on the director's notification node: it names the product and
// its price and asks before a purchase, shows that it works, and says when the purchase is done. Its look is a layout
// of the content.
#pragma once

#include "platform/engine/core/Object.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Node;
}

namespace host {

/// What the store sells, as it shows it.
struct StoreProduct {
    std::string name;
    unsigned price = 0; ///< Yen, tax included.
};

class StoreSheet {
public:
    static constexpr const char* Layout = "Store/PurchaseSheet.csb";

    /// Hears true for buy and false for cancel, once.
    using Answered = std::function<void(bool buy)>;

    /// Null when there is nowhere to show it.
    static std::unique_ptr<StoreSheet> open(const StoreProduct& product, Answered answered);
    ~StoreSheet();
    StoreSheet(const StoreSheet&) = delete;
    StoreSheet& operator=(const StoreSheet&) = delete;

    /// While the purchase goes through: nothing can be pressed.
    void showWorking();
    /// The completion line; `closed` runs when the player has read it.
    void showDone(std::function<void()> closed);

private:
    explicit StoreSheet(engine::Node* layer);

    void show(const char* part);

    engine::Ref<engine::Node> _layer;
    Answered _answered;
    std::function<void()> _closed;
};

} // namespace host
