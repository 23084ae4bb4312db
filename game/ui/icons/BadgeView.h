#pragma once

#include "game/base/Event.h"
#include "game/ui/binding/LayoutView.h"

namespace engine {
class Text;
}

namespace QVN::View {

enum class BadgeViewType { Number, Exclamation };

/// How many new things wait behind a button; hidden at 0. A layout that lists news keys under "@target_trigger_name"
/// makes it count the unread news of those keys by itself.
class BadgeView : public LayoutView<BadgeView>, public System::EventListener {
public:
    static constexpr const char* Layout = "res/Common/BadgeView.csb";

    static BadgeView* create(int count);

    void onEnter() override;
    void onExit() override;
    bool HandleEvent(const std::shared_ptr<const System::Event>& event) override;

    void setCount(int count);
    int getCount() const;
    void setType(BadgeViewType type);
    BadgeViewType getType() const { return _type; }

private:
    BindTime bindTime() const override { return BindTime::OnlyWhenForced; }
    void bind() override;
    void updateView();
    void updateCountByTriggerName();

    engine::Node* _container = nullptr;
    engine::Text* _countText = nullptr;
    float _textWidth = 0; ///< 0 when there is no disc to keep the count inside.
    int _count = 0;
    BadgeViewType _type = BadgeViewType::Number;
    std::vector<std::string> _triggerNames;
};

} // namespace QVN::View
