// The panel that describes a quest and offers the ways to play it.
#pragma once

#include "game/model/contexts/QuestViewParams.h"
#include "game/ui/binding/LayoutView.h"

namespace QVN::View {

class UIGridLayoutView;
namespace Common {
class MonsterThumbnailView;
}

class AppearanceMonstersGridView : public LayoutView<AppearanceMonstersGridView> {
public:
    static constexpr const char* Layout = "Library/AppearanceMonstersGridView.csb";
    struct IconParam {
        unsigned monsterId = 0;
    };
    struct Param {
        std::vector<IconParam> icons;
    };

    void updateView(const Param& param);
    void jumpToLeft();

private:
    void bind() override;

    UIGridLayoutView* _grid = nullptr;
    std::vector<IconParam> _icons;
};

class AppearanceMonstersIconView : public engine::Node {
public:
    static AppearanceMonstersIconView* create() { return engine::make<AppearanceMonstersIconView>(); }
    /// Every cell's thumbnail has this size, whatever its monster.
    static const engine::Size& getContentSize(const AppearanceMonstersGridView::IconParam& param);
    using Node::getContentSize;
    bool init() override;
    void updateView(const AppearanceMonstersGridView::IconParam& param);

private:
    Common::MonsterThumbnailView* _thumbnail = nullptr;
};

class QuestDetailView2 : public LayoutView<QuestDetailView2> {
public:
    static constexpr const char* Layout = "QuestMap/QuestDetailView2.csb";
    using Param = Model::QuestDetailParam;
    using Action = std::function<void(QuestDetailView2*)>;

    /// Each is used up by being called.
    Action onPressSolo, onHoldSolo, onPressMulti, onHoldMulti, onPressVezu, onHoldVezu, onPressBack;

    /// Also stores the record in the quest battle context, for the screens that follow.
    void updateView(const Param& param);
    void enableMulti(bool enabled);

private:
    void bind() override;
    void _bindButton(const char* name, Action& onPress, Action* onHold);
    void _placeButtons(bool withVezu);

    engine::Node* _container = nullptr;
};

} // namespace QVN::View
