// The full-screen backgrounds of menus and dialogs.
#pragma once

#include "game/ui/binding/BaseLayer.h"
#include "game/ui/binding/LayoutView.h"

namespace QVN::View {

// The class passes itself to LayoutView as the template argument, which lets the base reach its
// static Layout. The backgrounds from here to BGShop differ only in that path, so a further one
// needs just a type and a path.
class BGBlackOut : public LayoutView<BGBlackOut> {
public:
    static constexpr const char* Layout = "Common/BG/BGBlackOut.csb";
};

class BGCommon1 : public LayoutView<BGCommon1> {
public:
    static constexpr const char* Layout = "Common/BG/BGCommon1.csb";
};

class BGCommon2 : public LayoutView<BGCommon2> {
public:
    static constexpr const char* Layout = "Common/BG/BGCommon2.csb";
};

class BGEquip : public LayoutView<BGEquip> {
public:
    static constexpr const char* Layout = "Common/BG/BGEquip.csb";
};

class BGGacha : public LayoutView<BGGacha> {
public:
    static constexpr const char* Layout = "Common/BG/BGGacha.csb";
};

class BGGuild : public LayoutView<BGGuild> {
public:
    static constexpr const char* Layout = "Common/BG/BGGuild.csb";
};

class BGShop : public LayoutView<BGShop> {
public:
    static constexpr const char* Layout = "Common/BG/BGShop.csb";
};

namespace Common {

/// The background of most menu screens.
class BgCommonBasicLayer : public BaseLayer, public HoldsLayout<BgCommonBasicLayer> {
public:
    // This path has no BG folder, unlike that of BGCommon1 above, so the two classes name
    // different files.
    static constexpr const char* Layout = "Common/BGCommon1.csb";
    static BgCommonBasicLayer* create() { return engine::make<BgCommonBasicLayer>(); }
    static BgCommonBasicLayer* createFromWidgetReader() { return create(); }
    bool init() override;

    /// Replaces the picture of the back plate.
    void changBgImage(const std::string& image);

private:
    // Stays null until init has built the layout. changBgImage searches below it for the plate, so
    // init has to come first.
    engine::Node* _backgroundRoot = nullptr;
};

} // namespace Common
} // namespace QVN::View
