/*
 * Draws hunters' pictures offscreen, one after another. load queues an id, continueLoading takes
 * the newest and obtains its summary, draw dresses a view, pose renders one still frame into a
 * target, and finish answers the callers and turns to the next id. _running stays true from the
 * first request until the queue is found empty, which keeps a new request from starting a second
 * drawing. A timeout ends a drawing whose textures do not arrive.
 */
#include "game/render/avatar/AvatarThumbnailCaches.h"

#include "game/model/caches/HunterLiteDtoCache.h"
#include "game/records/HunterDto.h"
#include "game/render/avatar/AvatarTextureCache.h"
#include "game/render/avatar/AvatarView.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/render/RenderTarget.h"
#include "platform/engine/scene/EventDispatcher.h"
#include "platform/engine/scene/Scheduler.h"

namespace QVN {
namespace {

constexpr unsigned SummaryMaxAge = 600;
constexpr unsigned PartTexturesKeptForBusts = 16;
// Runs from the creation of the view, so it covers loading the parts and both step delays, but not
// fetching the summary.
constexpr float Timeout = 5;
constexpr float StepDelay = 0.1f;

} // namespace

/// Its schedules keep it alive. It has ended once it has given up its view.
struct AvatarThumbnailCacheBase::Drawing {
    unsigned hunterId;
    Helper::ScopedRef<View::AvatarView> view;
};

AvatarThumbnailTextureCache::AvatarThumbnailTextureCache()
    : AvatarThumbnailCacheBase({.name = "AvatarThumbnailTextureCache",
                                .pixels = 100,
                                .motion = "wait_mypage",
                                .position = {50, -50},
                                .scale = 0.9f,
                                .edgeSize = 2,
                                .isBust = true})
{
}

// The figure's middle sits at the middle of the picture, and its feet, 170 below, come to 200 -
// 170 = 30.
AvatarLargeThumbnailTextureCache::AvatarLargeThumbnailTextureCache()
    : AvatarThumbnailCacheBase({.name = "AvatarLargeThumbnailTextureCache",
                                .pixels = 400,
                                .motion = "wait",
                                .position = {200, 200},
                                .scale = 1,
                                .edgeSize = 5,
                                .isBust = false})
{
}

AvatarThumbnailCacheBase::AvatarThumbnailCacheBase(const Style& style) : _style(style)
{
    engine::events().addCustom(engine::RendererRecreatedEvent, AvatarTextureCache::PurgePriority, [this] { clear(); });
}

void AvatarThumbnailCacheBase::get(const Model::Dto::HunterLiteDto& hunter, Callback callback)
{
    // The summary goes in first, because a load started by this request looks for it there.
    HunterLiteDtoCache::getInstance()->add(hunter);
    get(hunter.id, std::move(callback));
}

void AvatarThumbnailCacheBase::get(const Model::Dto::HunterDto& hunter, Callback callback)
{
    get(Model::HunterDtoHelper::convertToLite(hunter), std::move(callback));
}

void AvatarThumbnailCacheBase::load(unsigned hunterId)
{
    // While a drawing runs, ids only pile up: if 6 and 7 arrive during 5, then 7 is drawn next and
    // 6 after it.
    _queue.push_back(hunterId);
    if (!_running)
        startLoading();
}

void AvatarThumbnailCacheBase::forgetTheGame()
{
    // The lock keeps the drawing alive while the schedules that own it are removed.
    if (const auto drawing = _drawing.lock())
        engine::scheduler().unscheduleAll(drawing->view.get());
    _drawing.reset();
    _queue.clear();
    // No finish will come any more to go on with the queue, so without this later loads would
    // queue up and never start.
    _running = false;
    forgetAll();
}

void AvatarThumbnailCacheBase::requestStopAllProcess()
{
    // The queue is emptied before anyone is answered, since a callback may request again and so
    // change the vector during the loop.
    for (const unsigned hunterId : std::exchange(_queue, {}))
        onComplete(hunterId, std::nullopt);
}

void AvatarThumbnailCacheBase::startLoading()
{
    _running = true;
    continueLoading();
}

void AvatarThumbnailCacheBase::continueLoading()
{
    if (_style.isBust)
        AvatarTextureCache::getInstance()->purge(PartTexturesKeptForBusts);
    if (_queue.empty()) {
        _running = false;
        return;
    }
    const unsigned hunterId = _queue.back();
    _queue.pop_back();

    const auto onSummary = std::bind_front(&AvatarThumbnailCacheBase::draw, this, hunterId);
    const auto fail = [this, hunterId] {
        onComplete(hunterId, std::nullopt);
        continueLoading();
    };
    HunterLiteDtoCache* summaries = HunterLiteDtoCache::getInstance();
    if (!summaries->fastCallbackSelfHunterDto(hunterId, onSummary))
        summaries->get(hunterId, onSummary, fail, SummaryMaxAge);
}

void AvatarThumbnailCacheBase::draw(unsigned hunterId, const Model::Dto::HunterLiteDto& summary)
{
    View::AvatarViewParam param(summary);
    AvatarTextureParam& parts = param.textureParam;
    // Equipment 0 is an empty slot, so these parts need no pictures. The weapon type stays, as it
    // still selects the motion file.
    if (_style.isBust)
        for (EquipTextureParam* unseen : {&parts.protectiveFoot, &parts.protectiveBack, &parts.weapon})
            unseen->equipId = 0;

    const auto drawing = std::make_shared<Drawing>(Drawing{hunterId, View::AvatarView::create()});
    _drawing = drawing;
    // Scheduled before the parameter is set, because this closure is what owns the drawing once
    // draw returns.
    schedule(*drawing, Step::Timeout, Timeout, [this, drawing] { finish(*drawing, nullptr); });
    // The view stores this callback, so a strong pointer here would make the view and the drawing
    // keep each other alive.
    drawing->view->setAvatarParam(param, [this, weak = std::weak_ptr(drawing)] {
        if (const auto loaded = weak.lock(); loaded && loaded->view)
            schedule(*loaded, Step::Pose, StepDelay, [this, loaded] { pose(loaded); });
    });
}

void AvatarThumbnailCacheBase::schedule(const Drawing& drawing, Step step, float delay,
                                        std::function<void()> work) const
{
    // The step is part of the key, so the timeout, "<name>::load::2", stands beside the pose or
    // finish step of the same view.
    engine::scheduler().scheduleOnce(drawing.view.get(), engine::format("%s::load::%d", _style.name, int(step)), delay,
                                     std::move(work));
}

void AvatarThumbnailCacheBase::pose(const std::shared_ptr<Drawing>& drawing)
{
    if (!drawing->view)
        return;
    const engine::Ref target =
        engine::RenderTarget::create(_style.pixels, _style.pixels, engine::Texture::Format::Rgb5A1);
    if (!target)
        return finish(*drawing, nullptr);

    CharacterPlayer2D* player = drawing->view->getInnerSsPlayer();
    player->playWithMotionName(_style.motion, 0, 0);
    player->stop();
    player->setFrameNo(0);
    player->animePause();
    player->setPosition(_style.position);
    player->setScale(_style.scale);
    player->setEdgeSize(_style.edgeSize);
    // Visiting the player alone with an identity matrix leaves out the spinner and shadow and
    // makes its position relative to the target.
    target->render({0, 0, 0, 0}, [player](engine::Renderer& renderer) { player->visit(renderer, engine::Mat4(1)); });

    schedule(*drawing, Step::Finish, StepDelay, [this, drawing, target] { finish(*drawing, target->getTexture()); });
}

void AvatarThumbnailCacheBase::finish(Drawing& drawing, engine::Texture* texture)
{
    // Both the timeout and the last step can get here; the first gives up the view and the other
    // then does nothing.
    if (!drawing.view)
        return;
    drawing.view.reset_autorelease();
    // _running is still true, so a load made by a callback is only queued, and continueLoading
    // below takes it up.
    onComplete(drawing.hunterId, texture ? std::optional(Helper::ScopedRef(texture)) : std::nullopt);
    continueLoading();
}

} // namespace QVN
