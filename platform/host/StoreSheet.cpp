#include "platform/host/StoreSheet.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/layout/LayoutLoader.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/widgets/Text.h"

namespace host {
namespace {

constexpr const char* Parts[] = {"Asking", "Working", "Done"};

engine::Node* partOf(engine::Node* layer, const char* path)
{
    engine::Node* node = layer->getChildByName("Panel");
    for (std::string_view rest = path; node && !rest.empty();) {
        const size_t slash = rest.find('/');
        node = node->getChildByName(rest.substr(0, slash));
        rest = slash == rest.npos ? "" : rest.substr(slash + 1);
    }
    return node;
}

void setText(engine::Node* layer, const char* path, const std::string& text)
{
    if (auto* label = dynamic_cast<engine::Text*>(partOf(layer, path)))
        label->setString(text);
}

void onClick(engine::Node* layer, const char* path, std::function<void()> action)
{
    if (auto* button = dynamic_cast<engine::Widget*>(partOf(layer, path)))
        button->setClickListener([action = std::move(action)](engine::Widget*) { action(); });
}

} // namespace

std::unique_ptr<StoreSheet> StoreSheet::open(const StoreProduct& product, Answered answered)
{
    engine::Node* overlay = engine::director().getNotificationNode();
    engine::Node* layer = overlay ? engine::loadLayout(Layout) : nullptr;
    if (!layer)
        return nullptr;
    std::unique_ptr<StoreSheet> sheet(new StoreSheet(layer));
    sheet->_answered = std::move(answered);
    setText(layer, "Product", product.name);
    setText(layer, "Price", engine::format("￥%u", product.price));
    StoreSheet* self = sheet.get();
    // The answer may delete the sheet, so the function to call is copied out of it first.
    const auto answer = [self](bool buy) {
        const Answered answered = std::exchange(self->_answered, {});
        if (answered)
            answered(buy);
    };
    onClick(layer, "Asking/Buy", [answer] { answer(true); });
    onClick(layer, "Asking/Cancel", [answer] { answer(false); });
    onClick(layer, "Done/Close", [self] {
        if (const auto closed = std::exchange(self->_closed, {}))
            closed();
    });
    sheet->show("Asking");
    overlay->addChild(layer);
    return sheet;
}

StoreSheet::StoreSheet(engine::Node* layer) : _layer(layer) {}

StoreSheet::~StoreSheet()
{
    // A button of the sheet may be the one whose touch is being handled.
    _layer->retain();
    _layer->autorelease();
    _layer->removeFromParent();
}

void StoreSheet::showWorking()
{
    show("Working");
}

void StoreSheet::showDone(std::function<void()> closed)
{
    _closed = std::move(closed);
    show("Done");
}

void StoreSheet::show(const char* part)
{
    for (const char* each : Parts)
        if (engine::Node* node = partOf(_layer, each))
            node->setVisible(std::string_view(each) == part);
}

} // namespace host
