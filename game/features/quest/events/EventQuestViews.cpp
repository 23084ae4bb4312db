/*
 * Shows the running events as a list of reusable rows, and one event's levels as a second list.
 * EventQuestListView owns its view model: the list asks it for the number of rows and their data,
 * and its onUpdated makes the list draw again. init loads nothing; the function from readEvents
 * starts the update and reports its end to the screen. Banners arrive later than their rows, so a
 * record of the last path asked for ties each picture to its row.
 */
#include "game/features/quest/events/EventQuestViews.h"

#include "game/model/assets/AssetHelper.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/lists/UIListView.h"
#include "game/ui/scenes/BaseScene.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Text.h"

namespace QVN {

using namespace engine;
using View::ButtonView;
using View::UIListView;
using ViewModel::EventQuestListViewModel;

namespace {

constexpr const char* ItemLayout = "Quest/QuestListItem.csb";

Node* createItem(UIListView*)
{
    Node* item = EventQuestListView::createLayout(ItemLayout);
    if (auto* button = childOf<ButtonView>(item, "button")) {
        // Both settings let a drag that begins on the button reach the list, so that it scrolls
        // instead of ending as a press.
        button->cancelOnDrag = true;
        button->setSwallowsTouch(false);
    }
    return item;
}

std::string frameOf(unsigned cycleType)
{
    // Daily and monthly events share the "normal" frame, as does an unknown type.
    const std::string word = cycleType == EventQuestListViewModel::Weekly      ? "weekly"
                             : cycleType == EventQuestListViewModel::Guerrilla ? "silver"
                                                                               : "normal";
    return "images/Quest/List/flame_eventquest_" + word + ".png";
}

} // namespace

bool EventQuestListView::init()
{
    Node* layout = createLayout();
    auto* list = childOf<UIListView>(layout, "list");
    // This item is created just to be measured. Its size is copied into getItemSize and serves for
    // every row.
    Node* sample = createLayout(ItemLayout);
    if (!list || !sample)
        return false;
    addChild(layout);
    _viewModel = std::make_shared<EventQuestListViewModel>();

    list->getItemNum = [this](UIListView*) { return _viewModel->getEventNum(); };
    list->getItemSize = [size = sample->getContentSize()](UIListView*, unsigned) { return size; };
    list->createReusableItem = createItem;
    list->updateReusableItem = [this](UIListView*, Node* item, unsigned index) { _updateItem(item, index); };
    list->setEnableReuse(true);

    _viewModel->onUpdated = [list] { list->updateView(true); };
    return true;
}

void EventQuestListView::cleanup()
{
    // The function is taken out of the member before it runs, so a second cleanup finds nothing
    // left to call.
    Maybe::call(std::exchange(_endReadQuietly, nullptr));
    Node::cleanup();
}

std::function<void(const RequestEnd&)> EventQuestListView::readEvents()
{
    using Model::Dto::ErrorCodeDto;
    // The function may be run again after the view has gone, so it holds the view weakly and in
    // that case ends the try at once.
    return [view = Helper::ScopedWeakRef<EventQuestListView>(this)](const RequestEnd& end) {
        if (!view)
            return (void)end(ErrorCodeDto());
        view->_endReadQuietly = [end] { end(ErrorCodeDto()); };
        view->_viewModel->updateEvent([end, model = std::weak_ptr(view->_viewModel)](const ErrorCodeDto& result) {
            // updateEvent releases its own hold on the model before it calls this, so expired()
            // tells whether the view has let go of it. If so, the real result, perhaps a failure,
            // is replaced by a plain one.
            end(model.expired() ? ErrorCodeDto() : result);
        });
    };
}

void EventQuestListView::_updateItem(Node* item, unsigned index)
{
    auto* button = childOf<ButtonView>(item, "button");
    auto* frame = childOf<Sprite>(button, "_normal");
    // The frame is looked up below the button, so this check covers both.
    if (!frame)
        return;
    const EventData& event = _viewModel->getEvent(index);
    button->setEnable(event.enableFlag);
    // The event is captured by copy, because the reference points into a list that the next update
    // empties.
    button->pressAction = weakly(this, [this, event] { Maybe::call(onSelectEvent, event); });
    frame->setImage(frameOf(event.cycle_type));
    Maybe::setString(childOf<Text>(frame, "titleText"), event.name);
    Maybe::setString(childOf<Text>(frame, "remainingDateText"), event.remainingTimeText);
    Maybe::setVisible(childOf(frame, "new"), event.newFlag);
    if (auto* banner = childOf<Sprite>(frame, "Sprite_Banner"))
        _loadBanner(banner, event.id);
}

void EventQuestListView::_loadBanner(Sprite* banner, unsigned eventId)
{
    const std::string path = "eventquest/banner/b_" + std::to_string(eventId) + ".png";
    // Recorded before the load starts. If the row asks for b_12 and is then reused for b_15, the
    // late b_12 no longer matches and is dropped.
    _bannerPaths[banner] = path;
    banner->setVisible(false);
    const Helper::ScopedWeakRef<Sprite> sprite(banner);
    // The sprite is tested first, so that a sprite that has gone is not looked up. The raw this is
    // usable because both callbacks that call isCurrent are wrapped in weakly.
    const auto isCurrent = [this, path, sprite] { return sprite && _bannerPaths[sprite.get()] == path; };
    const auto show = weakly(this, [isCurrent, sprite](Texture* texture) {
        if (!isCurrent())
            return;
        sprite->setImage(texture);
        sprite->setVisible(true);
    });
    // The row stays usable without its picture.
    const auto drop = weakly(this, [isCurrent, sprite](ErrorCategoryCodeId) {
        // A late failure must not remove the picture that a newer request has put into this row.
        if (!isCurrent())
            return;
        sprite->setTexture(nullptr);
        sprite->setVisible(false);
    });
    Model::Assets::AssetHelper::loadTexture(path, show, drop);
}

namespace View {

void EventQuestLevelSelectView::bind()
{
    _list = child<UIListView>("list");
    if (!_list)
        return;
    MaterialQuestListItemView::fill(_list, _items);
    // onSelectLevel is read at the time of the tap, so it may be set after binding. The index is
    // the row's position in the items.
    _list->setOnTap([this](unsigned index) { Maybe::call(onSelectLevel, index); });
}

void EventQuestLevelSelectView::updateView(const Param& param)
{
    // Must come first, so that the layout is bound before _list is tested.
    lazyInit();
    _items = param.items;
    if (!_list)
        return;
    _list->setVisible(true);
    _list->updateView(true);
}

} // namespace View
} // namespace QVN
