// The pages of the game's sites that open over a screen.
#pragma once

#include "game/ui/web/WebDialogs.h"

namespace QVN {

class InformationLayer : public FullScreenWebLayer {
public:
    /// Without an id, or with 0, the index of the news.
    static InformationLayer* create(std::optional<unsigned> newsId = {})
    {
        return engine::makeWithInit<InformationLayer>(newsId);
    }
    using BaseLayer::init;
    bool init(std::optional<unsigned> newsId);
    void createWebview(std::optional<unsigned> newsId);
};

class HelpLayer : public FullScreenWebLayer {
public:
    static HelpLayer* create() { return engine::make<HelpLayer>(); }
    bool init() override;
    void createWebview();
};

class TermsLayer : public FullScreenWebLayer {
public:
    static TermsLayer* create() { return engine::make<TermsLayer>(); }
    bool init() override;
    void createWebview();
};

class ServiceContactLayer : public FullScreenWebLayer {
public:
    static ServiceContactLayer* create() { return engine::make<ServiceContactLayer>(); }
    bool init() override;
    void createWebview();
};

class SerialInputLayer : public FullScreenWebLayer {
public:
    static SerialInputLayer* create() { return engine::make<SerialInputLayer>(); }
    bool init() override;
    void createWebview();
};

/// The only one that removes itself.
class PreRegistrationIncentiveLayer : public FullScreenWebLayer {
public:
    static PreRegistrationIncentiveLayer* create() { return engine::make<PreRegistrationIncentiveLayer>(); }
    bool init() override;
    void createWebview();
};

} // namespace QVN
