// The scrolling list of hunters that every member screen of a guild shows: its members, or the hunters who applied to
// join it. A row shows the hunter and, for a member of the own guild, what the member invested and an officer's band.
#pragma once

#include "game/records/GuildDtos.h"
#include "game/records/HunterDto.h"
#include "game/ui/binding/LayoutView.h"
#include "platform/engine/widgets/Widget.h"

#include <functional>
#include <vector>

namespace QVN::View {

class UIListView;

class GuildMemberListItem : public engine::Widget {
public:
    static constexpr const char* FileNameNormal = "Guild/Common/GuildMemberListItem.csb";
    static constexpr const char* FileNameMyGuild = "Guild/Common/MyGuildMemberListItem.csb";

    /// An empty row; null when its layout is missing.
    static GuildMemberListItem* createLayer(bool isMyGuild);
    static GuildMemberListItem* createLayer(const Model::Dto::GuildMemberDto& member, bool isMyGuild);
    static GuildMemberListItem* createLayer(const Model::Dto::GuildMemberApplyDto& application, bool isMyGuild);
    static GuildMemberListItem* createLayer(const Model::Dto::HunterDto& hunter, bool isMyGuild);
    using Widget::init;
    bool init(bool isMyGuild);

    void updateAvatarInfo(const Model::Dto::GuildMemberDto& member);
    /// `index` is what a tap on the applicant's figure reports.
    void updateAvatarInfo(const Model::Dto::GuildMemberApplyDto& application, unsigned index);
    void updateAvatarInfo(const Model::Dto::HunterDto& hunter);
    void updateAvatarView(engine::Node* thumbnail);
    void setRootLayer(engine::Node* root) { _root = root; }

    std::function<void(unsigned index)> avatarTapCallback;

private:
    /// What every kind of row shows of its hunter; a row without one is left blank.
    void _showHunter(const Model::Dto::HunterLiteDto* hunter);
    void _showBand(uint32_t rank);
    void _listenToAvatarTaps(unsigned index);

    engine::Node* _root = nullptr;
    engine::Node* _thumbnail = nullptr;
    bool _isMyGuild = true;
};

class GuildMemberListView : public LayoutView<GuildMemberListView> {
public:
    static constexpr const char* Layout = "Guild/Common/GuildMemberListView.csb";

    void setIsMyGuild(bool isMyGuild) { _isMyGuild = isMyGuild; }
    void setSelectCallback(std::function<void(int)> callback) { _onSelect = std::move(callback); }
    void changeNoDataLabel(const std::string& text);
    void setViewData(const std::vector<Model::Dto::GuildMemberDto>& members);
    void setViewData(const std::vector<Model::Dto::GuildMemberApplyDto>& applications);
    void setViewData(const std::vector<Model::Dto::HunterDto>& hunters);

    /// Copied into every applicant's row.
    std::function<void(unsigned index)> avatarTapCallback;

private:
    enum class Mode { None, Hunters, Members, Applications };

    void bind() override;
    unsigned _count() const;
    void _fill(GuildMemberListItem* row, unsigned index);
    void _refresh();
    template <class Row>
    void _replace(Mode mode, std::vector<Row>& shown, const std::vector<Row>& rows);

    bool _isMyGuild = false;
    std::function<void(int)> _onSelect;
    Mode _mode = Mode::None;
    std::vector<Model::Dto::HunterDto> _hunters;
    std::vector<Model::Dto::GuildMemberDto> _members;
    std::vector<Model::Dto::GuildMemberApplyDto> _applications;
    engine::Ref<GuildMemberListItem> _prototype;
    UIListView* _list = nullptr;
};

} // namespace QVN::View
