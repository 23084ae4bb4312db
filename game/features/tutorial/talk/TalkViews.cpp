/*
 * Fills the talk's balloon. The setters begin with lazyInit, because the nodes they write to are
 * looked up only in bind.
 */
#include "game/features/tutorial/talk/TalkViews.h"

#include "platform/engine/widgets/Text.h"

namespace QVN::View {

void TutorialBalloonView::bind()
{
    _nameFrame = child("Sprite_Balloon/Sprite_NameFrame");
    _name = child<engine::Text>("Sprite_Balloon/Text_Name");
    _content = child<engine::Text>("Text_Content");
}

void TutorialBalloonView::setCharaName(const std::string& name)
{
    lazyInit();
    Maybe::setString(_name, name);
}

// The frame and the name are separate nodes and have to be switched together.
void TutorialBalloonView::setCharaNameVisible(bool visible)
{
    lazyInit();
    Maybe::setVisible(_nameFrame, visible);
    Maybe::setVisible(_name, visible);
}

void TutorialBalloonView::setContent(const std::string& content)
{
    lazyInit();
    Maybe::setString(_content, content);
}

} // namespace QVN::View
