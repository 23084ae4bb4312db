/*
 * Declares the statistics page, which its owner fills through updateView and removes when
 * backCallback hands it back.
 */
#pragma once

#include "game/model/contexts/QuestViewParams.h"
#include "game/ui/binding/LayoutView.h"
#include "platform/engine/scene/Layer.h"

namespace QVN::View {

/// The statistics of the battle.
class QuestResultStatsView : public LayoutView<QuestResultStatsView, engine::Layer> {
public:
    static constexpr const char* Layout = "QuestResult/QuestResultStatsLayer.csb";
    using Param = Model::QuestResultStatsParam;

    // Set by the owner; receives the view so that the owner need not remember it.
    std::function<void(QuestResultStatsView*)> backCallback;

    void updateView(const Param& param);

private:
    void bind() override;
};

} // namespace QVN::View
