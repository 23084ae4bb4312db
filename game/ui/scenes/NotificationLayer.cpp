/*
 * Plays a particle effect where the player touches and turns global events into dialogs. A touch
 * takes a system out of the pool, and the system's own update hands it back once it has finished.
 * Events arrive between onEnter and onExit, and HandleEvent parts save failures from server
 * notices, each with its own guard against a second dialog.
 */
#include "game/ui/scenes/NotificationLayer.h"

#include "game/base/EventSystem.h"
#include "game/base/Maybe.h"
#include "game/base/host/Platform.h"
#include "game/model/GlobalContext.h"
#include "game/model/SaveFailure.h"
#include "game/model/api/QVNHttpRequest.h"
#include "game/records/ErrorCodeDto.h"
#include "game/ui/Routes.h"
#include "game/ui/dialogs/SimpleDialogLayer.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/EventDispatcher.h"

namespace QVN {
namespace {

constexpr int MostSparkles = 5;
const std::vector<System::EventCategoryId> Notices{Model::QVNHttpRequest::AssetUpdateEventCategoryId,
                                                   Model::QVNHttpRequest::AppUpdateEventCategoryId,
                                                   Model::QVNHttpRequest::MaintenanceEventCategoryId};

} // namespace

CustomParticleSystemQuad* CustomParticleSystemQuad::create(const std::string& file)
{
    auto* system = engine::make<CustomParticleSystemQuad>();
    return system->load(file) ? system : nullptr;
}

void CustomParticleSystemQuad::update(float seconds)
{
    // The base update may take the system off its parent, so the parent is compared before and
    // after: only the step from some parent to none counts as finished.
    const bool hadParent = getParent();
    ParticleSystem::update(seconds);
    if (hadParent && !getParent())
        Maybe::call(finishCallback, this);
}

NotificationLayer::~NotificationLayer()
{
    // The listener was added by priority and not for a node, and its callback holds `this`, so it
    // must not outlive the layer.
    engine::events().remove(_touchListener);
}

bool NotificationLayer::init()
{
    for (int i = 0; i < MostSparkles; ++i)
        if (auto* system = CustomParticleSystemQuad::create("common/particle/particle_touch.plist")) {
            system->finishCallback = [this](CustomParticleSystemQuad* finished) {
                _particlePool.emplace_back(finished);
            };
            system->setAutoRemoveOnFinish(true);
            _particlePool.emplace_back(system);
        }

    _touchListener = engine::TouchListener::create();
    // Returning false leaves the touch unclaimed, so a sparkle takes no press away from the
    // screen.
    _touchListener->onBegan = [this](engine::Touch& touch) {
        _sparkle(touch.getLocation());
        return false;
    };
    engine::events().addWithPriority(_touchListener, -1);
    return Layer::init();
}

void NotificationLayer::onEnter()
{
    Layer::onEnter();
    Model::globalEvents().AddListeners(this, Notices);
    Model::globalEvents().AddListener(this, Model::SaveFailedEventCategoryId);
}

void NotificationLayer::onExit()
{
    Layer::onExit();
    Model::globalEvents().RemoveListeners(this, Notices);
    Model::globalEvents().RemoveListener(this, Model::SaveFailedEventCategoryId);
}

void NotificationLayer::_sparkle(engine::Vec2 location)
{
    // With all five systems loaded, a sixth touch while they all play shows nothing.
    if (_particlePool.empty())
        return;
    CustomParticleSystemQuad* system = _particlePool.back();
    system->resetSystem();
    system->setPosition(location);
    addChild(system);
    // Popped only after addChild, so that a reference holds the system throughout.
    _particlePool.pop_back();
}

void NotificationLayer::_tellOfSaveFailure()
{
    // A full disk fails one write after another: one dialog stands for all of them until it is closed.
    if (_saveFailure)
        return;
    _saveFailure = SimpleDialogLayer::create(SimpleDialogLayer::TypeOk, "エラー",
                                             "データの保存に失敗しました。\n端末の空き容量をご確認ください。");
    if (!_saveFailure)
        return;
    // Emptying the member lets the next failure open a new dialog, while the value that exchange
    // returns holds this one until removeChild is done.
    _saveFailure->setCloseCallback(
        [this](SimpleDialogLayer::DialogButtonType) { removeChild(std::exchange(_saveFailure, nullptr)); });
    _saveFailure->setTouchPriority(-1);
    addChild(_saveFailure);
}

// False means that the event was dealt with here, true that it was left alone. Save failures are
// tested first, so they show even while a web view is up, which suppresses the notices.
bool NotificationLayer::HandleEvent(const std::shared_ptr<const System::Event>& event)
{
    const auto category = event->GetCategoryId();
    if (category == Model::SaveFailedEventCategoryId) {
        _tellOfSaveFailure();
        return false;
    }
    const auto* error = System::payloadOf<Model::Dto::ErrorCodeDto>(event);
    if (Model::context().isWebViewShown || !error || std::ranges::find(Notices, category) == Notices.end())
        return true;
    // Counted by category: two maintenance events give one dialog, but a maintenance event and an
    // app update give two.
    if (std::ranges::find(_noticesShown, category) != _noticesShown.end())
        return false;

    auto* dialog = SimpleDialogLayer::create(SimpleDialogLayer::TypeOk, error->message_title, error->message_body);
    if (!dialog)
        return true;
    dialog->setCloseCallback([this, dialog, category](SimpleDialogLayer::DialogButtonType) {
        std::erase(_noticesShown, category);
        dialog->removeFromParent();
        if (category == Model::QVNHttpRequest::AppUpdateEventCategoryId)
            Helper::Platform::openURL(Model::context().system.storeUrl);
        else
            Routes::leaveFor(Routes::splash());
    });
    dialog->setTouchPriority(-1);
    addChild(dialog);
    _noticesShown.push_back(category);
    return false;
}

} // namespace QVN
