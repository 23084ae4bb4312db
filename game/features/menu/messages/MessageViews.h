// The hunters with whom the player has private messages: a layer that holds a list of rows.
#pragma once

#include "game/records/HunterLiteDto.h"
#include "game/ui/lists/UIListView.h"

namespace QVN::View {

class AvatarThumbnailView;
class UIListView;

using HunterPress = std::function<void(const Model::Dto::HunterLiteDto&)>;

class MessageLayerListItemView : public LayoutView<MessageLayerListItemView> {
public:
    static constexpr const char* Layout = "Menu/MessageLayerListItemView.csb";
    struct Param {
        Model::Dto::HunterLiteDto hunter;
    };

    // The list sets this again whenever it fills the row, so a callback set from elsewhere does
    // not last.
    HunterPress pressCallback;
    // Gets the id alone, while a press hands over the whole record.
    std::function<void(unsigned hunterId)> holdCallback;

    void updateView(const Param& param);

private:
    void bind() override;
    void _onPressButtonitem();
    void _onHoldButtonitem();

    engine::Node* _container = nullptr;
    // Not an owning pointer: the holder node in the layout keeps the thumbnail alive, and
    // updateView takes the old one out before it makes another.
    AvatarThumbnailView* _thumbnail = nullptr;
    // The row's own copy, so a press or hold can report it without reaching into the list's
    // vector.
    Model::Dto::HunterLiteDto _hunter;
};

class MessageLayerListView : public LayoutView<MessageLayerListView> {
public:
    static constexpr const char* Layout = "Menu/MessageLayerListView.csb";
    struct Param {
        std::vector<Model::Dto::HunterLiteDto> hunters;
    };

    HunterPress pressCallback;

    void updateView(const Param& param);

private:
    void bind() override;
    void _onPressItem(const Model::Dto::HunterLiteDto& hunter);

    UIListView* _list = nullptr;
    // Rows and their tap callbacks read this by index, so a change has to be followed by an update
    // of the list.
    std::vector<Model::Dto::HunterLiteDto> _hunters;
};

class MessageLayer : public LayoutView<MessageLayer> {
public:
    static constexpr const char* Layout = "Menu/MessageLayer.csb";
    using Param = MessageLayerListView::Param;

    HunterPress pressCallback;

    void updateView(const Param& param);

private:
    void bind() override;
    void _onPressItem(const Model::Dto::HunterLiteDto& hunter);

    MessageLayerListView* _listView = nullptr;
};

} // namespace QVN::View
