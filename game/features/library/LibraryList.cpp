/*
 * Holds the parts of the library lists that do not depend on a template: the set-up and refilling
 * of a cell's button, and the record keeping behind the entries. Records mark listed rows as
 * known, taps clear their marks, and build() turns the current state into the icons of both grids.
 * The icons are copies, so a change of state reaches the grids only after another build() and a
 * view update.
 */
#include "game/features/library/LibraryList.h"

#include "platform/engine/widgets/Text.h"

namespace QVN {
namespace View {

bool LibraryIconView::initWith(engine::Node* thumbnail)
{
    // Without a thumbnail the cell's creation fails here, before the label exists.
    if (!thumbnail)
        return false;
    setAnchorPoint({0, 0});
    cancelOnDrag = true;
    setSwallowsTouch(false);
    setNormalView(thumbnail);
    _label = engine::Text::create("", "font1.otf", 20);
    _label->setPosition({50, 11.5f});
    _label->setTextColor(engine::Color::White);
    _label->setOutline(engine::Color::Black, 2);
    addChild(_label);
    return true;
}

const engine::Size& LibraryIconView::getContentSize(const LibraryIconParam&)
{
    static const engine::Size size(102, 102);
    return size;
}

void LibraryIconView::fillButton(const LibraryIconParam& entry, engine::Node* thumbnail)
{
    _label->setString("");
    // A reused cell takes only the entry it now shows.
    pressAction = [onTap = entry.onTap](ButtonView*) { Maybe::call(onTap); };
    thumbnail->setContentSize(getContentSize(entry));
}

} // namespace View

namespace ViewModel {

void LibraryEntries::record(uint32_t id, bool badge)
{
    _recordedIds.insert(id);
    const auto state = _states.find(id);
    if (state != _states.end())
        state->second = {true, badge};
}

// An unlisted id gives false and changes nothing. A listed but unknown one loses its mark too, yet
// still gives false.
bool LibraryEntries::tap(uint32_t id)
{
    const auto state = _states.find(id);
    if (state == _states.end())
        return false;
    state->second.badge = false;
    return state->second.known;
}

void LibraryEntries::build(std::vector<View::LibraryIconParam>& normal, std::vector<View::LibraryIconParam>& neat,
                           const std::function<std::function<void()>(uint32_t id)>& tapOf) const
{
    normal.clear();
    neat.clear();
    for (const auto& [id, seq] : _entries) {
        // Cannot throw: the constructor adds an id to the states before it adds it to the entries.
        const RecordState& state = _states.at(id);
        View::LibraryIconParam icon{id, state.known, state.badge, tapOf(id)};
        // The copy for the recorded list must come first, because the full list then moves the
        // icon away.
        if (_recordedIds.contains(id))
            neat.push_back(icon);
        normal.push_back(std::move(icon));
    }
}

} // namespace ViewModel
} // namespace QVN
