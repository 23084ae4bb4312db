// The square icon of anything that the player owns, gets or buys: stacked pictures, tags and texts.
//
// The main picture may have to be downloaded. Only the newest request is ever shown, so a list may recycle a thumbnail
// at any time. It is 100 x 100 from its origin unless `setViewSize` or a layout's child "_viewsize" says otherwise.
#pragma once

#include "game/ui/binding/LayoutView.h"
#include "game/ui/thumbnails/ThumbnailPaths.h"

#include <array>

namespace engine {
class Label;
class Sprite;
class Texture;
} // namespace engine

namespace QVN::View::Common {

class BaseThumbnailView : public LazilyBound<engine::Node> {
public:
    bool init() override;
    void onEnter() override;
    void update(float) override { _updateAnimation(); }
    /// The file of the main picture, or nothing while it loads.
    std::string getShownPicture() const { return _loading ? std::string() : _shownPath; }

    /// The view's position marks the point (0, 0) of `rect`.
    void setViewSize(const engine::Rect& rect);
    void setViewSize(engine::Size size) { setViewSize(engine::Rect({0, 0}, size)); }
    engine::Node* getContainerNode() const { return _container; }
    void updateTagPosition();
    /// Over every picture and tag but under the quantities, which stay readable; centred on the view.
    void addBeneathQuantity(engine::Node* node);

    // Decorations. One whose file is missing is hidden.

    void setFrame(unsigned rarity, std::optional<unsigned> sub = {}) { setFrame(ThumbnailPaths::frame(rarity, sub)); }
    void setBackGround(unsigned rarity, std::optional<unsigned> sub = {});
    void setRarityIcon(unsigned rarity, std::optional<unsigned> sub = {});
    void setElement(Model::Dto::ElementType::ElementType type) { setElement(ThumbnailPaths::element(type)); }
    void setFrame(const std::string& path) { _updateTextureHelper(_frame, path); }
    void setBackGround(const std::string& path) { _updateTextureHelper(_backGround, path); }
    void setRarityIcon(const std::string& path) { _updateTextureHelper(_rarityIcon, path); }
    void setElement(const std::string& path) { _updateTextureHelper(_element, path); }

    // The main picture. One that cannot be had gives the undefined look; the special looks have no decorations.

    void setThumbnail(const std::string& path) { _request(path, Look::Decorated); }
    void setUndefinedThumbnail() { _request(ThumbnailPaths::Undefined, Look::Special); }
    void setAddMarkThumbnail() { _request(ThumbnailPaths::AddMark, Look::Special); }
    void setTakeOffThumbnail() { _request(ThumbnailPaths::TakeOff, Look::Special); }
    void setLockThumbnail() { _request(ThumbnailPaths::Lock, Look::Special); }
    void setBlankThumbnail() { _request(ThumbnailPaths::Blank, Look::Special); }
    void setNoEquipThumbnail() { setLockThumbnail(); }
    void setLoading(bool loading);

    // Tags. Those that share a place take turns.

    void showNewTag(bool shown) { _showTag(NewTag, shown); }
    void showLimitBreak(bool shown) { _showTag(LimitBreakTag, shown); }
    void showElementBonus(bool shown) { _showTag(ElementBonusTag, shown); }
    void showEquippingTag(bool shown) { _showTag(EquippingTag, shown); }
    void showSubEquippingTag(bool shown) { _showTag(SubEquippingTag, shown); }
    void showRepairingTag(bool shown) { _showTag(RepairingTag, shown); }
    void showBrokenTag(bool shown) { _showTag(BrokenTag, shown); }
    void setEquippingTagAnimationEnabled(bool enabled) { _tagAnimationEnabled = enabled; }

    void setLimitBreakCount(unsigned count);
    void showLimitBreakCount(bool shown);
    void setLevel(int level);
    void setMaxLevel(int level);
    void showLevel(bool shown);

    void showQuantity(bool shown);
    void showQuantityFrac(bool shown);
    /// The owned count, which hangs 24 below the icon.
    void showQuantityCaption(bool shown);
    void setQuantity(unsigned quantity) { _setQuantityText("×" + std::to_string(quantity)); }
    void setQuantityZeny(unsigned amount) { _setQuantityText(std::to_string(amount)); }
    void setQuantityFrac(unsigned numerator, unsigned denominator);
    void setQuantityCaption(unsigned owned);
    /// These two colour the outline.
    void setQuantityColor(engine::Rgba color);
    void setQuantityFracColor(engine::Rgba color);
    void setQuantityCaptionColor(engine::Rgba color);
    void setQuantityFontSize(unsigned size);

protected:
    void bind() override;
    void hideDecorations();

private:
    enum class Look { Decorated, Special };
    enum Tag {
        NewTag,
        LimitBreakTag,
        ElementBonusTag,
        EquippingTag,
        SubEquippingTag,
        RepairingTag,
        BrokenTag,
        TagCount
    };

    void _applyViewRect();
    void updateTexture(engine::Sprite* sprite, engine::Texture* texture);
    /// Fits the sprite's own picture again.
    void updateTexture(engine::Sprite* sprite);
    void _updateTextureHelper(engine::Sprite* sprite, const std::string& path);
    void _request(const std::string& path, Look look);
    void _loadThumbnail(const std::string& path, unsigned request, Look look);

    void _showTag(Tag tag, bool shown);
    void updateLimitBreakCount();
    void updateLevel();
    engine::Label* _addLabel(float fontSize, int z);
    engine::Label* lazyInitQuantityLabel();
    engine::Label* lazyInitQuantityFracLabel();
    void lazyInitQuantityCaptionLabel();
    void _setQuantityText(const std::string& text);

    void _updateAnimation();
    void _updateRightTopObjectAnimation();
    void _updateCenterObjectAnimation();
    void _updateBottomObjectAnimation();
    void _crossFade(std::initializer_list<engine::Node*> group) const;

    engine::Rect _viewRect{0, 0, 100, 100};
    engine::Node* _container = nullptr;
    engine::Ref<engine::Node> _loadingSprite;
    engine::Sprite *_backGround = nullptr, *_thumbnail = nullptr, *_frame = nullptr;
    engine::Sprite *_element = nullptr, *_rarityIcon = nullptr, *_limitBreakCountSprite = nullptr;
    std::array<engine::Sprite*, TagCount> _tags{};
    engine::Label *_levelLabel = nullptr, *_quantityLabel = nullptr, *_fractionLabel = nullptr;
    engine::Label *_captionLeft = nullptr, *_captionRight = nullptr;
    engine::Node* _captionPlate = nullptr;

    std::string _shownPath, _pendingPath;
    Look _pendingLook{};
    unsigned _loadRequestNumber = 0, _limitBreakCount = 0;
    int _level = 0, _maxLevel = 0;
    bool _loading = false, _limitBreakCountVisible = false, _levelVisible = false, _tagAnimationEnabled = true;
};

} // namespace QVN::View::Common
