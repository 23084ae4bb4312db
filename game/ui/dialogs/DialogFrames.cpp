#include "game/ui/dialogs/DialogFrames.h"

#include "game/ui/binding/ViewHelpers.h"
#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/layout/Timeline.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {

DialogLayer* DialogLayer::create(DialogType type)
{
    static constexpr const char* layouts[] = {"Common/DialogLayerSmall.csb", "Common/DialogLayerMedium.csb",
                                              "Common/DialogLayerLarge.csb"};
    return type >= Small && type <= Large ? LayoutView::create(layouts[type]) : nullptr;
}

void DialogLayer::bind()
{
    _content = child("content");
    for (const auto& [name, handler] :
         {std::pair("ok", &DialogLayer::_onOk), std::pair("close", &DialogLayer::_onClose),
          std::pair("cancel", &DialogLayer::_onCancel)})
        if (optionalChild(name))
            onPress(name, this, handler);
}

void DialogLayer::setTitle(const std::string& text)
{
    lazyInit();
    Maybe::setString(child<engine::Text>("title"), text);
}

void DialogLayer::addContent(engine::Node* node)
{
    lazyInit();
    if (_content)
        _content->addChild(node);
}

AnimationContainerDialogInOut* AnimationContainerDialogInOut::create(bool playInOnEnter)
{
    return engine::makeWithInit<AnimationContainerDialogInOut>(playInOnEnter);
}

bool AnimationContainerDialogInOut::init(bool playInOnEnter)
{
    _root = createLayout();
    _container = childOf(_root, "container");
    _playInOnEnter = playInOnEnter;
    addChild(_root);
    return Node::init() && _container;
}

void AnimationContainerDialogInOut::onEnter()
{
    Node::onEnter();
    if (_playInOnEnter)
        playIn();
}

void AnimationContainerDialogInOut::_play(const char* clip, int tag, std::function<void()> done)
{
    _root->stopActionsByTag(tag);
    if (engine::Timeline* timeline = playClip(_root, CsbFileName, clip, std::move(done)))
        timeline->setTag(tag);
}

} // namespace QVN::View
