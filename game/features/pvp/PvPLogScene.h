// The battle log: each past duel's opponent with rank and score, the outcome and when it was fought. A row opens the
// opponent's status.
#pragma once

#include "game/base/Signal.h"
#include "game/features/pvp/PvPBaseSubScene.h"
#include "game/records/PvPDtos.h"
#include "game/ui/hunters/PvPBaseHunterView.h"
#include "game/ui/lists/UIListView.h"

namespace engine {
class Text;
}

namespace QVN::View {

// Shows a single past duel; the list below owns the records, and a row is only handed one by
// reference.
class PvPLogListItemView : public LayoutView<PvPLogListItemView, PvPBaseHunterView> {
public:
    static constexpr const char* CsbFileName = "PvP/Log/PvPLogListItemView.csb";
    static constexpr const char* Layout = CsbFileName;
    // Static and computed from the record alone, so a row's size can be known before any row
    // exists.
    static engine::Size calcContentSize(const Model::Dto::PvPHistoryDto& record);

    // Holds one callable: assigning again replaces the earlier handler, and calling it while empty
    // throws std::bad_function_call.
    std::function<void(PvPLogListItemView*)> onPressCallback;

    void setData(const Model::Dto::PvPHistoryDto& record);
    void setBattleAt(unsigned time);
    void setResult(Model::Dto::PvPHistoryResultType result);

private:
    void bind() override;

    // Null from construction, so nothing may dereference these before they are assigned.
    engine::Node *_win = nullptr, *_draw = nullptr, *_lose = nullptr;
    engine::Text* _battleAt = nullptr;
};

class PvPLogListView : public LayoutView<PvPLogListView, UIListView> {
public:
    // Passes the record by reference; a listener that needs it after the call must copy it.
    zadurodi::Signal<void(const Model::Dto::PvPHistoryDto&)> onSelect;
    /// Also jumps to the top.
    void setData(std::vector<Model::Dto::PvPHistoryDto> records);

protected:
    void bind() override;

private:
    std::vector<Model::Dto::PvPHistoryDto> _records;
};

} // namespace QVN::View

namespace QVN::PvP {

class PvPLogScene : public NamedScreen<PvPLogScene, PvPBaseSubScene>, public HoldsLayout<PvPLogScene> {
public:
    static constexpr const char* Layout = "PvP/BattleLogScene.csb";
    static constexpr const char* SceneIdentifier = "PvPLogScene";
    using Back = std::function<void(PvPLogScene*)>;
    using Done = std::function<void(bool ok)>;

    using PvPBaseSubScene::init;
    // Without the using-declaration above, this overload would hide the base's init().
    bool init(Director* director, IPvPSceneManager* manager, Back back);
    void onEnter() override;

    // The outcome arrives through done, not as a return value, so callers must not assume a filled
    // list on return.
    void updateHistoryList(Done done);

private:
    View::PvPLogListView* _list = nullptr;
    std::vector<zadurodi::ScopedConnection> _connections;
};

} // namespace QVN::PvP
