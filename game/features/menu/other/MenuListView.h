// The other menu's list, and its row, which the friend and encyclopedia menus share: an icon, a title and a count.
#pragma once

#include "game/ui/binding/LayoutView.h"
#include "platform/engine/widgets/Widget.h"

#include <tuple>

namespace engine {
class Sprite;
class Text;
class Timeline;
} // namespace engine

namespace QVN {

namespace View {
class UIListView;
}

class MenuListRow : public engine::Widget, public HoldsLayout<MenuListRow> {
public:
    static constexpr const char* Layout = "Menu/MenuListRow.csb";

    /// A badge shows a count above 0. Null when the layout is missing.
    static MenuListRow* createLayer(int badgeCount);
    using Widget::init;
    bool init(int badgeCount);
    ~MenuListRow() override;

    /// Shows the row after `delay` seconds, as its timeline slides it in.
    void playSlideinAnimation(float delay);
    void setText(const std::string& title);
    /// An image that cannot be had, such as an empty path, hides the icon.
    void changeSpriteFile(const std::string& image);
    void loadSpriteFrame(const std::string& frame);
    void setIconVisible(bool visible);

private:
    engine::Text* _title = nullptr;
    engine::Sprite* _icon = nullptr;
    engine::Ref<engine::Timeline> _timeline;
};

namespace View {

class MenuListView : public LayoutView<MenuListView> {
public:
    static constexpr const char* Layout = "Menu/MenuListView.csb";
    /// Title, icon and badge count.
    using ViewData = std::tuple<std::string, std::string, unsigned>;

    void setViewData(const std::vector<ViewData>& rows);
    void setSelectCallback(std::function<void(int index)> callback) { _onSelect = std::move(callback); }
    void scrollToTop();

private:
    void bind() override;

    UIListView* _list = nullptr;
    std::vector<engine::Ref<MenuListRow>> _rows;
    std::function<void(int)> _onSelect;
};

} // namespace View
} // namespace QVN
