// The widgets that show a percentage. Both clamp it to 0..100.
#pragma once

#include "platform/engine/widgets/Widget.h"

namespace engine {

/// Shows part of a picture, from the left unless reversed. It starts full.
class LoadingBar : public Widget {
public:
    static LoadingBar* create(const std::string& picture = {}, float percent = 100);
    LoadingBar();

    void loadTexture(const std::string& name, PictureKind kind = PictureKind::File);
    /// A sliced picture is shortened, so that it keeps both its ends; any other is cut.
    void setSliceInsets(const Insets& insets);
    void setReversed(bool reversed);
    void setPercent(float percent);
    float getPercent() const { return _percent; }

protected:
    std::optional<Size> contentExtent() const override { return _picture.size; }
    void onSizeChanged() override;

private:
    Sprite* _sprite;
    Rect _picture;
    float _percent = 100;
    bool _reversed = false;
};

/// A knob on a track. It starts at 0.
class Slider : public Widget {
public:
    static Slider* create() { return make<Slider>(); }
    Slider();

    void loadTrackTexture(const std::string& name, PictureKind kind = PictureKind::File);
    void loadFillTexture(const std::string& name, PictureKind kind = PictureKind::File);
    void loadKnobTexture(const std::string& name, PictureKind kind = PictureKind::File);
    void setSliceInsets(const Insets& insets);

    /// Does not call the listener.
    void setPercent(int percent);
    int getPercent() const { return _percent; }
    /// Runs whenever a finger changes the percentage.
    void setPercentListener(std::function<void(Slider*)> listener) { _onPercent = std::move(listener); }

    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;

protected:
    std::optional<Size> contentExtent() const override;
    void onSizeChanged() override;

private:
    void follow(const Touch& touch);

    Sprite* _track;
    LoadingBar* _fill;
    Sprite* _knob;
    int _percent = 0;
    std::function<void(Slider*)> _onPercent;
};

} // namespace engine
