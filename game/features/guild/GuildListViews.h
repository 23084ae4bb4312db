// The guild rows of the recommended guilds, the received invitations and the search results: name, comment, members
// per weapon type, and the master's figure, name, weapon and level. A tap is reported by index.
#pragma once

#include "game/records/GuildDtos.h"
#include "game/ui/binding/LayoutView.h"
#include "platform/engine/widgets/Widget.h"

#include <vector>

namespace QVN::View {

class UIListView;

class GuildListItem : public engine::Widget, public HoldsLayout<GuildListItem> {
public:
    static constexpr const char* Layout = "Guild/Common/GuildListItem.csb";

    /// An empty row; null when the layout is missing.
    static GuildListItem* createLayer();
    static GuildListItem* create() { return createLayer(); }
    static GuildListItem* createLayer(const Model::Dto::GuildDto& guild);
    static GuildListItem* createLayer(const Model::Dto::GuildMemberInvitationDto& invitation);
    using Widget::init;
    bool init() override;

    void updateLayer(const Model::Dto::GuildDto& guild);
    void setAvatarInfo(const Model::Dto::GuildDto& guild);
    void setAvatarHunterInfo(const Model::Dto::HunterLiteDto& master);
    void setRootLayer(engine::Node* layout) { _root = layout; }

private:
    /// A reused row forgets the master of the guild it showed before.
    void _clearMaster();

    engine::Node* _root = nullptr;
    engine::Node* _thumbnail = nullptr;
};

/// What both lists share: their copies of the rows and the select callback.
template <class Self>
class GuildRowsView : public LayoutView<Self> {
public:
    void setSelectCallback(std::function<void(int)> callback) { _onSelect = std::move(callback); }
    void setViewData(const std::vector<Model::Dto::GuildDto>& guilds);
    /// A row for each invitation's guild.
    void setViewData(const std::vector<Model::Dto::GuildMemberInvitationDto>& invitations);

protected:
    void bind() override;
    /// `GuildListView` discards its rows first; the search list only refills them.
    virtual bool discardsRows() const = 0;

    std::function<void(int)> _onSelect;
    std::vector<Model::Dto::GuildDto> _guilds;
    UIListView* _list = nullptr;
};

class GuildListView : public GuildRowsView<GuildListView> {
public:
    static constexpr const char* Layout = "Guild/Common/GuildListView.csb";

    void changeNoDataLabel(const std::string& text);

private:
    bool discardsRows() const override { return true; }
};

class GuildSearchListView : public GuildRowsView<GuildSearchListView> {
public:
    static constexpr const char* Layout = "Guild/Common/GuildSearchListView.csb";

private:
    bool discardsRows() const override { return false; }
};

} // namespace QVN::View
