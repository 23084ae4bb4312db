// The dialogs of the guild's member screens: the question about one hunter, the answer to an application, the refusal
// of a fourth sub-master, and the member sort, whose choice is stored for the next visit.
#pragma once

#include "game/ui/binding/BaseLayer.h"
#include "game/ui/binding/LayoutView.h"

#include <functional>
#include <string>

namespace QVN {

namespace Model {
enum class MemberSortType : int;
}
namespace View {
class ToggleButtonView;
}

/// "TxName" and the text that follows it right after, then the question.
class GuildManagementConfrimLayer : public BaseLayer, public HoldsLayout<GuildManagementConfrimLayer> {
public:
    static constexpr const char* Layout = "Guild/Common/GuildManagementConfrimLayer.csb";

    static GuildManagementConfrimLayer* create(const std::string& title, const std::string& name,
                                               const std::string& afterName, const std::string& confirmText);
    using BaseLayer::init;
    bool init(const std::string& title, const std::string& name, const std::string& afterName,
              const std::string& confirmText);
    /// True for OK.
    void setCloseCallback(std::function<void(bool)> callback) { _onClose = std::move(callback); }
    void chanConfrimTextVisible(bool visible);

private:
    engine::Node* _base = nullptr;
    std::function<void(bool)> _onClose;
};

enum class GuildJoinRequestConfrimLayerCloseType : int { Approve = 0, Reject = 1, Close = 2 };

class GuildJoinRequestConfrimLayer : public BaseLayer, public HoldsLayout<GuildJoinRequestConfrimLayer> {
public:
    static constexpr const char* Layout = "Guild/Common/GuildJoinRequestConfrimLayer.csb";
    using CloseType = GuildJoinRequestConfrimLayerCloseType;

    static GuildJoinRequestConfrimLayer* create(const std::string& title, const std::string& name,
                                                const std::string& afterName, const std::string& confirmText);
    using BaseLayer::init;
    bool init(const std::string& title, const std::string& name, const std::string& afterName,
              const std::string& confirmText);
    void setCloseCallback(std::function<void(CloseType)> callback) { _onClose = std::move(callback); }

private:
    std::function<void(CloseType)> _onClose;
};

class GuildErrorLayer : public BaseLayer, public HoldsLayout<GuildErrorLayer> {
public:
    static constexpr const char* Layout = "Guild/Common/GuildErrorLayer.csb";

    static GuildErrorLayer* create(const std::string& title, const std::string& detail);
    using BaseLayer::init;
    bool init(const std::string& title, const std::string& detail);
    void setCloseCallback(std::function<void(bool)> callback) { _onClose = std::move(callback); }

private:
    std::function<void(bool)> _onClose;
};

/// Saves only what changed, and reports whether anything did. Reset returns to the saved choice.
class MemberSortLayer : public BaseLayer, public HoldsLayout<MemberSortLayer> {
public:
    static constexpr const char* Layout = "Guild/Common/MemberSortLayer.csb";

    static MemberSortLayer* create() { return engine::makeWithInit<MemberSortLayer>(); }
    bool init() override;
    /// True when the settings changed.
    void setCloseCallback(std::function<void(bool)> callback) { _onClose = std::move(callback); }
    void changeSortType(Model::MemberSortType type);
    void changeSortOrder(bool ascending);

private:
    void _ok();
    void _reset();
    View::ToggleButtonView* _toggle(const char* name) const;

    engine::Node* _base = nullptr;
    bool _storedAscending = true, _ascending = true;
    int _storedKey = 0, _key = 0;
    std::function<void(bool)> _onClose;
};

} // namespace QVN
