#pragma once

#include "game/model/BannersModel.h"
#include "game/ui/binding/LayoutView.h"

namespace engine {
class PageView;
}

namespace QVN::View {

/// A strip of banners, one to a page, which turns by itself while nobody touches it.
class BannerView : public LayoutView<BannerView> {
public:
    static constexpr const char* Layout = "Common/BannerView.csb";

    std::function<void(const Model::BannerData&)> onTap;

    void onEnter() override;
    void update(float seconds) override;

    void updateView(const std::vector<Model::BannerData>& banners);
    void prev() { _turn(-1); }
    void next() { _turn(1); }

private:
    void bind() override;
    engine::Node* _createPage(const Model::BannerData& banner);
    void _turn(int step);

    engine::PageView* _pageView = nullptr;
    engine::Node* _prevButton = nullptr;
    engine::Node* _nextButton = nullptr;
    float _elapsed = 0;
};

} // namespace QVN::View
