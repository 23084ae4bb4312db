// The list of open rooms: a layer that slides in, its list, and one row.
#pragma once

#include "game/records/QuestDtos.h"
#include "game/ui/binding/LayoutView.h"
#include "platform/engine/scene/Layer.h"

namespace QVN::View {

// Declares three nested views that share one callback type, OnRoomSelected, and hand a chosen room
// from row to list to layer. Each is filled through updateView() and finds its child nodes in
// bind(). The layer takes the list's Param unchanged.
class UIListView;

using OnRoomSelected = std::function<void(const Model::Dto::QuestRoomDto&)>;

class PartySelectItemView : public LayoutView<PartySelectItemView, engine::Layer> {
public:
    static constexpr const char* Layout = "Quest/PartySelectView.csb";

    // Holds texts that are ready to show, so the row does no formatting; only the host's name,
    // weapon and avatar are taken from the room.
    struct Param {
        bool locked = false, isFriend = false, isGuildMember = false;
        std::string totalPower, level, openPlaces, questName;
        Model::Dto::QuestRoomDto room;
    };

    OnRoomSelected onSelected;

    void updateView(const Param& row);

private:
    void bind() override;

    // The room now shown, kept for the press handler.
    Model::Dto::QuestRoomDto _room;
};

class PartySelectListView : public LayoutView<PartySelectListView> {
public:
    static constexpr const char* Layout = "Quest/PartySelectListView.csb";

    struct Param {
        std::vector<PartySelectItemView::Param> rows;
    };

    OnRoomSelected onSelected;

    void updateView(const Param& param);

private:
    void bind() override;

    UIListView* _list = nullptr;
    // Own copy, since items are filled from it after updateView() has returned.
    std::vector<PartySelectItemView::Param> _rows;
};

class PartySelectLayer : public LayoutView<PartySelectLayer> {
public:
    static constexpr const char* Layout = "Quest/PartySelectLayer.csb";
    using Param = PartySelectListView::Param;

    OnRoomSelected onSelected;

    void onEnter() override;
    void updateView(const Param& param);

private:
    void bind() override;

    PartySelectListView* _list = nullptr;
};

} // namespace QVN::View
