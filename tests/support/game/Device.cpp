/*
 * Drives the model layer by hand: nothing moves unless a test steps the scheduler, which ticks the
 * global events and the asset downloads. The waits are loops over such steps, and a sent request
 * is awaited in the same way. An event log gathers what those ticks deliver, for a wait's
 * condition to look at.
 */
#include "tests/support/game/Device.h"

#include "game/base/EventSystem.h"
#include "game/model/GlobalContext.h"
#include "game/model/assets/AssetDownloadManager.h"
#include "game/model/tables/TableModel.h"
#include "game/model/tables/TableRegistry.h"
#include "game/model/tables/VersionDataManager.h"
#include "game/records/Json.h"
#include "platform/engine/core/Clock.h"
#include "platform/engine/core/MainThread.h"
#include "platform/engine/scene/Scheduler.h"
#include "tests/support/game/NewProcess.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

namespace support {

using namespace QVN::Model;
using namespace std::chrono_literals;

Device::Device()
{
    engine::setClock(std::chrono::system_clock::now());
    startAsANewProcess(_save.path());
    // A new process searches none of the folders of the earlier game, which that has just forgotten: this device's
    // own folder is searched first, as its save asked before.
    engine::files().addSearchPath(_save.path());
    engine::scheduler().schedule(this, "events", 0, [](float) { globalEvents().Tick(); });
    engine::scheduler().schedule(this, "assets", 0.1f,
                                 [](float) { Assets::AssetDownloadManager::getInstance()->update(); });
}

Device::~Device()
{
    // Work still running may use the save folder, which goes with `_save` after this body, so it
    // is waited for first. The callbacks are then taken off the scheduler, which outlives this
    // device.
    engine::PendingWork::waitForAll(1min);
    engine::scheduler().unscheduleAll(this);
    engine::setClock({});
}

void Device::nextSecond()
{
    engine::advanceClock(1);
}

const std::string& Device::dataFolder() const
{
    return context().system.dataFolder;
}

void Device::frames(int count)
{
    for (int frame = 0; frame < count; ++frame) {
        // A failed assertion leaves this function only, before the step: the test is marked as
        // failed and the caller goes on.
        ASSERT_TRUE(engine::PendingWork::waitForAll(1min));
        engine::scheduler().step(1.0f / 30);
    }
}

bool Device::runUntil(const std::function<bool()>& condition, int limit)
{
    // The condition is tested before each step, so one that holds already costs none. The default
    // limit of 900 steps is 900 / 30 = 30 s of game time. The condition is asked once more at the
    // end, so it must bear being repeated.
    for (int frame = 0; frame < limit && !condition(); ++frame)
        frames();
    return condition();
}

bool Device::waitUntil(const std::function<bool()>& condition)
{
    // Measured on the steady clock, as the engine's clock is set by hand. Unlike `frames`, the
    // loop does not wait for pending work.
    const auto deadline = std::chrono::steady_clock::now() + 2min;
    while (!condition() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
        engine::scheduler().step(1.0f / 30);
    }
    return condition();
}

void Device::apply(TableId table, uint64_t revision, const std::string& updated, const std::string& deleted)
{
    Dto::JsonObject element;
    element.add("table", tableName(table)).add("revision", revision).raw("updated", updated).raw("deleted", deleted);
    rapidjson::Document tables;
    ASSERT_FALSE(tables.Parse(('[' + element.text() + ']').c_str()).HasParseError()) << element.text();
    // Each model of the table's kind is handed the same one-element array; the element names the
    // table that it is for.
    for (TableModel* model : isUserTable(table) ? userTables() : masterTables())
        model->ReceiveDiffData(tables);
}

void Device::reloadTables()
{
    VersionDataManager::getInstance()->Clear();
    for (const auto* models : {&userTables(), &masterTables()}) {
        for (TableModel* model : *models)
            model->Clear();
    }
    // Comes last: clearing the models after it would drop what it has loaded.
    VersionDataManager::getInstance()->Initialize();
}

EventLog::EventLog(QVN::System::EventCategoryId category) : _category(category)
{
    globalEvents().AddListener(this, _category);
}

EventLog::~EventLog()
{
    globalEvents().RemoveListener(this, _category);
}

bool EventLog::HandleEvent(const std::shared_ptr<const QVN::System::Event>& event)
{
    // Sharing ownership keeps the payload readable after the event was dispatched.
    _events.push_back(event);
    return true;
}

} // namespace support
