// The gacha: the open gachas by category, their details, and the draw, which hands over to the draw's presentation.
// When that ends, a fresh screen opens on the category just drawn, so prices, crystals and room are fetched anew.
#pragma once

#include "game/ui/binding/LayoutView.h"
#include "game/ui/menu/BaseMenuScene.h"

#include <unordered_map>

namespace QVN {

namespace ViewModel {
class GachaTopViewModel;
struct GachaSettingDtoVM;
} // namespace ViewModel
namespace View {
class GachaCategorySelector;
class GachaListView;
} // namespace View

class GachaTopScene : public MenuScreen<GachaTopScene>, public HoldsLayout<GachaTopScene> {
public:
    static constexpr const char* SceneIdentifier = "GachaTopScene";
    static constexpr auto Page = GachaBulletins{};
    FooterEntry footerEntry() const override { return Footer::Gacha; }
    static constexpr const char* Layout = "Gacha/V2/GachaTopContentLayer.csb";
    static constexpr const char* Archive = "gachas.zip";

    /// Category 0, or one that is not listed, opens on the first category.
    static engine::Scene* createScene(unsigned category = 0);

    GachaTopScene();
    ~GachaTopScene() override;

    bool init() override { return init(0u); }
    using BaseMenuScene::init;
    bool init(unsigned category);

    unsigned currentCategory() const { return _category; }
    const ViewModel::GachaTopViewModel& viewModel() const { return *_viewModel; }

    void sendGachaAssetDownloadRequest(std::function<void(bool)> done);
    void sendGachaAllGetRequest(std::function<void(bool)> done);
    void updateGachaListView();
    void updateGachaListViewVisible();
    void updateGachaCategorySelector();
    void showGachaDetailDialog(unsigned gachaId);
    void playGacha(unsigned gachaId, const ViewModel::GachaSettingDtoVM& setting);

private:
    void initContent();
    void _unpack(const std::string& archive, std::function<void(bool)> done);
    void _draw(unsigned gachaId, unsigned settingId);

    engine::Node* _listContainer = nullptr;
    View::GachaCategorySelector* _selector = nullptr;
    std::unordered_map<unsigned, engine::Ref<View::GachaListView>> _lists;
    std::shared_ptr<ViewModel::GachaTopViewModel> _viewModel;
    unsigned _category = 1;
};

} // namespace QVN
