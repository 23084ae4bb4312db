#pragma once

#include "game/ui/Routes.h"
#include "game/ui/binding/BaseLayer.h"
#include "game/ui/download/TutorialModalViewType.h"

namespace QVN {

/// What shows while a battle loads: a single tip, a random one unless it is named.
class EasyDownloadLayer : public BaseLayer {
public:
    static EasyDownloadLayer* createEasyDownloadLayer() { return engine::make<EasyDownloadLayer>(); }
    static EasyDownloadLayer* createEasyDownloadLayer(const View::TutorialModalViewType& tip)
    {
        return engine::makeWithInit<EasyDownloadLayer>(tip);
    }

    bool init() override
    {
        addChild(Routes::randomTip(View::TutorialModalViewGroup::QuestLoading));
        return BaseLayer::init();
    }
    virtual bool init(const View::TutorialModalViewType& tip)
    {
        addChild(Routes::singleTip(tip));
        return BaseLayer::init();
    }
};

} // namespace QVN
