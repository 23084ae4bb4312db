// The avatar editor's two popups, of parts and of voices, with their lists and rows. A popup only reports: the editor
// slides it in and removes it.
#pragma once

#include "game/features/title/avatar/AvatarDraft.h"
#include "game/ui/binding/LayoutView.h"
#include "platform/engine/widgets/Panel.h"

namespace QVN {
namespace View {

class UIListView;

/// A row of a popup list; each kind names its file in `Layout`.
class AvatarListItem : public engine::Panel, public HoldsLayout<AvatarListItem> {
public:
    void changeSelectFrame(bool selected) { Maybe::setVisible(_selectedFrame, selected); }

protected:
    bool initWithLayout(const char* layout);

    engine::Node* _panelBase = nullptr;

private:
    engine::Node* _selectedFrame = nullptr;
};

/// A still picture of the hunter wearing one part.
class AvatarPartsListItem : public AvatarListItem {
public:
    static constexpr const char* Layout = "Tutorial/AvatarMake/AvatarPartsListItem.csb";
    using Record = Model::Dto::HunterLiteDto;
    static AvatarPartsListItem* createLayer(const Record& hunter)
    {
        return engine::makeWithInit<AvatarPartsListItem>(hunter);
    }

    using AvatarListItem::init;
    virtual bool init(const Record& hunter);
    void setAvatarInfo(const Record& hunter);
};

class AvatarVoiceListItem : public AvatarListItem {
public:
    static constexpr const char* Layout = "Tutorial/AvatarMake/AvatarVoiceListItem.csb";
    using Record = Model::Dto::VoiceDto;
    static AvatarVoiceListItem* createLayer(const Record& voice)
    {
        return engine::makeWithInit<AvatarVoiceListItem>(voice);
    }

    using AvatarListItem::init;
    virtual bool init(const Record& voice);
    void setVoiceInfo(const Record& voice);
};

/// A list of which at most one row is marked.
class AvatarListViewBase : public LazilyBound<engine::Node> {
public:
    /// Also hears a tap on the row that is marked already.
    void setSelectCallback(std::function<void(int row)> callback) { _onSelect = std::move(callback); }
    void changeSelectIndex(int index);

protected:
    using Items = std::vector<engine::Ref<AvatarListItem>>;
    void setItems(int selectedIndex, Items items);

private:
    void bind() override;

    UIListView* _list = nullptr;
    Items _items;
    std::function<void(int)> _onSelect;
};

template <class Self, class Item>
class AvatarListView : public LayoutView<Self, AvatarListViewBase> {
public:
    void setViewData(int selectedIndex, const std::vector<typename Item::Record>& records)
    {
        AvatarListViewBase::Items items;
        for (const auto& record : records) {
            if (Item* item = Item::createLayer(record))
                items.emplace_back(item);
        }
        this->setItems(selectedIndex, std::move(items));
    }
};

class AvatarPartsListView : public AvatarListView<AvatarPartsListView, AvatarPartsListItem> {
public:
    static constexpr const char* Layout = "Tutorial/AvatarMake/AvatarPartsListView.csb";
};

class AvatarVoiceListView : public AvatarListView<AvatarVoiceListView, AvatarVoiceListItem> {
public:
    static constexpr const char* Layout = "Tutorial/AvatarMake/AvatarVoiceListView.csb";
};

} // namespace View

/// A popup around a list; each kind names its file in `Layout`.
class AvatarListLayer : public engine::Panel, public HoldsLayout<AvatarListLayer> {
public:
    void setOnSelectCallBack(std::function<void(int row)> callback) { _onSelect = std::move(callback); }
    void setOnCloseCallBack(std::function<void()> callback) { _onClose = std::move(callback); }
    // A popup's icon follows its group alone, so these two change nothing.
    void loadSpriteFrame(const std::string&) {}
    void setIconVisible(bool) {}

protected:
    /// Returns the layout's "PanelBase", or null when the layout or the list is missing.
    engine::Node* initWithList(const char* layout, View::AvatarListViewBase* list);

private:
    std::function<void(int)> _onSelect;
    std::function<void()> _onClose;
};

class PartsListLayer : public AvatarListLayer {
public:
    static constexpr const char* Layout = "Tutorial/AvatarMake/PartsListLayer.csb";
    using Previews = std::vector<Model::Dto::HunterLiteDto>;
    static PartsListLayer* createLayer(int selectedRow, Model::PartsGroup group, const Previews& previews)
    {
        return engine::makeWithInit<PartsListLayer>(selectedRow, group, previews);
    }

    using AvatarListLayer::init;
    virtual bool init(int selectedRow, Model::PartsGroup group, const Previews& previews);
};

class VoiceListLayer : public AvatarListLayer {
public:
    static constexpr const char* Layout = "Tutorial/AvatarMake/VoiceListLayer.csb";
    static VoiceListLayer* createLayer(int selectedRow, const AvatarDraft::Voices& voices)
    {
        return engine::makeWithInit<VoiceListLayer>(selectedRow, voices);
    }

    using AvatarListLayer::init;
    virtual bool init(int selectedRow, const AvatarDraft::Voices& voices);
    /// Only preloads the picture.
    void changeSpriteFile(const std::string& path);
};

} // namespace QVN
