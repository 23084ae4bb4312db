// The last view before a quest: the player's hunter as it will go out, with its helpers or its room's pass word.
#pragma once

#include "game/features/quest/deck/QuestHelperViewModels.h"
#include "platform/engine/scene/Node.h"

namespace QVN::View {

class QuestDeckSelectView : public engine::Node {
public:
    std::function<void()> onPressBack, onPressEquipChange;

    virtual void updateView();
    /// The equipment screen takes it away; the next update then makes another.
    engine::Node* getAvatarView() const;

protected:
    bool initWithLayout(const std::string& file);
    void forwardPress(const char* button, const std::function<void()>& callback);
    engine::Node* root() const { return _root; }

private:
    void _updateAvatar();
    void _updateEquips();

    engine::Node *_root = nullptr, *_avatarContainer = nullptr;
};

class QuestSoloDeckSelectView : public QuestDeckSelectView {
public:
    using Helpers = std::shared_ptr<ViewModel::QuestHelperHunterViewModel>;

    std::function<void()> onPressOk, onPressHelper, onPressOmakase;

    static QuestSoloDeckSelectView* create(Helpers helpers);
    using Node::init;
    bool init(Helpers helpers);
    void updateView() override;

private:
    void _updateHelpers();

    Helpers _helpers;
    engine::Node* _slots = nullptr;
};

class QuestMultiDeckSelectView : public QuestDeckSelectView {
public:
    std::function<void(const std::string&password)> onJoinRoom, onCreateRoom;

    /// An empty id is for a room that has yet to be created.
    static QuestMultiDeckSelectView* create(const std::string& roomId);
    using Node::init;
    bool init(const std::string& roomId);
};

} // namespace QVN::View
