// The dialog in which the guild master edits the guild's name, comment and the four choices that a search matches. It
// talks to no server: it hands the edited values to its owner.
#pragma once

#include "game/records/GuildDtos.h"
#include "game/ui/binding/BaseLayer.h"
#include "game/ui/binding/LayoutView.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class TextInput;
}

namespace QVN {

class GuildSettingEditLayer : public BaseLayer, public HoldsLayout<GuildSettingEditLayer> {
public:
    static constexpr const char* Layout = "Guild/Management/GuildSettingEditLayer.csb";

    struct GuildEditDto {
        std::string name;
        std::string comment;
        uint32_t joinState = 0;
        uint32_t activeTime = 0;
        uint32_t playStyle = 0;
        uint32_t acclaimState = 0;
    };
    using CloseCallback = std::function<void(bool ok, const GuildEditDto& edited)>;

    static GuildSettingEditLayer* create() { return engine::makeWithInit<GuildSettingEditLayer>(); }
    bool init() override;

    /// A guild without its qualification keeps the defaults, and a value that its table lacks falls back to its
    /// default: the editor could not show it.
    void setData(const Model::Dto::GuildDto& guild);
    void setCloseCallback(CloseCallback callback) { _onClose = std::move(callback); }

    void updateText();
    void submit();
    void changeEditPanelEnableApproval();
    void changeEditPanelEnableExp();
    void changeEditPanelEnableTime();
    void changeEditPanelEnablePlay();

    const GuildEditDto& current() const { return _edited; }

private:
    /// Opens a choice dialog over the editor whose buttons "Btn1"... give `values` in order.
    void _choose(const char* layout, std::vector<uint32_t> values, uint32_t GuildEditDto::*field);

    engine::Node* _base = nullptr;
    engine::TextInput* _name = nullptr;
    engine::TextInput* _comment = nullptr;
    GuildEditDto _edited{.joinState = 2, .activeTime = 0, .playStyle = 0, .acclaimState = 1};
    CloseCallback _onClose;
};

} // namespace QVN
