// The developer panel that sends room operations by hand. No screen of the game adds it.
#include "game/realtime/PhotonManager.h"

#include "game/base/NodeHelper.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/widgets/TextInput.h"

#include <cstdlib>

namespace QVN {
namespace {

using Helper::NodeHelper::getChildByName;

constexpr engine::Rgba kBackdrop{255, 255, 0, 64};
// The defence check takes four numbers and the panel reads two of them from fields; this and
// kDebugHitIndex are the fixed rest.
constexpr int kDebugStamina = 99;
constexpr int kDebugHitIndex = 123;

} // namespace

engine::Node* PhotonManager::createDebugLayer()
{
    engine::Node* layout = engine::loadLayout("Debug/QuestPhotonLayer.csb");
    if (!layout)
        return nullptr;
    const engine::Size size = layout->getContentSize();
    auto* panel = engine::make<engine::Node>();
    // The layout's height plus this y gives the window's height: 960 and 300 make y 660.
    panel->setPosition({0, engine::director().getWinSize().height - size.height});
    panel->addChild(engine::ColorLayer::create(kBackdrop, size));
    panel->addChild(layout);

    // A field that the layout lacks reads as empty text. The layout pointer is captured, not the
    // text, so the buttons below send what the field holds when clicked.
    const auto text = [layout](const char* name) {
        const auto* field = getChildByName<engine::TextField>(layout, name);
        return field ? field->getString() : "";
    };
    // Text without a leading number gives 0, and "12ab" gives 12.
    const auto number = [text](const char* name) { return int(std::strtol(text(name).c_str(), nullptr, 10)); };
    // A button that the layout lacks is skipped, so a reduced layout still works with the buttons
    // it has.
    const auto wire = [layout](const char* name, Action action) {
        if (auto* button = getChildByName<engine::Widget>(layout, name))
            button->setClickListener([action](auto&&...) { action(); });
    };

    if (auto* field = getChildByName<engine::TextField>(layout, "motionTypeField"))
        field->setEnabled(true);
    wire("hunterAttackStart", [=, this] { sendHunterAttackStart(number("motionTypeField")); });
    wire("hunterDefenceAnime", [=, this] { sendHunterDefenceAnime(number("typeField")); });
    wire("hunterDefenceCheck", [=, this] {
        sendHunterDefenceCheck(number("motionTypeField"), number("guardTypeField"), kDebugStamina, kDebugHitIndex);
    });
    // The panel has no field for the stamina here, so 0 goes out with each motion.
    wire("hunterAttackSuccess", [=, this] { sendHunterAttackSuccess(number("motionTypeField"), 0); });
    wire("questStart", [this] { sendQuestStart(); });
    wire("questReady", [this] { sendQuestReady(); });
    wire("hunterSkillStart", [=, this] { sendHunterSkillStart(number("chargeLevelField")); });
    wire("chatMessage", [=, this] { sendChatMessage(text("chatMessageField")); });
    wire("burstRequest", [=, this] { sendBurstRequest(number("burstTypeField")); });
    // Sends the fixed Finish request, whatever burstTypeField holds.
    wire("mypageButton", [this] { sendBurstRequest(Photon::BurstRequest::Finish); });
    return panel;
}

} // namespace QVN
