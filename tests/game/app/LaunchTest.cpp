/*
 * Starts the game inside the test process and checks what start-up has put in place: the hooks
 * that run within a frame, the readers that turn layout nodes into views, the order in which files
 * are looked up, the voice volumes and the handling of purchases. Most tests hold a support::Game
 * and drive it by frames or scripted taps, so work queued beforehand shows its effect only once
 * frames have run. The volume test goes the other way round, filling the save first and starting a
 * session on it afterwards. Much of the state sits behind process-wide accessors, so tests take a
 * count or empty a list before they act and compare afterwards.
 */
#include "game/app/CustomReaderRegister.h"
#include "game/base/EventSystem.h"
#include "game/base/QVNUserDefault.h"
#include "game/base/Task.h"
#include "game/base/host/NativeCallHelper.h"
#include "game/base/sound/SoundController.h"
#include "game/model/GlobalContext.h"
#include "game/model/PushPayHelper.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/records/ItemId.h"
#include "game/ui/binding/ViewReader.h"
#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/layout/LayoutFile.h"
#include "platform/engine/layout/LayoutLoader.h"
#include "platform/engine/layout/ObjectFactory.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scheduler.h"
#include "platform/host/Host.h"
#include "server/api/Accounts.h"
#include "server/api/World.h"
#include "tests/support/game/Game.h"
#include "tests/support/game/NewProcess.h"

#include <gmock/gmock.h>

#include <optional>

namespace QVN {
namespace {

// Joins the JSON by hand without escaping: name must need no escapes, and params must be a
// complete JSON value. With "ad_track" and {"ad":"spring"} the text is
// {"event_name":"ad_track","calling_method_params":{"ad":"spring"}}.
void raiseHostEvent(const std::string& name, const std::string& params)
{
    const std::string json = R"({"event_name":")" + name + R"(","calling_method_params":)" + params + '}';
    host::entryPoints().event(nullptr, nullptr, json.c_str());
}

// Reports two of the hooks through one object: handling an event adds "event ", and being
// destroyed adds "sweep ". It writes through a reference, so the string must outlive it.
struct Witness : engine::Object, System::EventListener {
    explicit Witness(std::string& trace) : trace(trace) {}
    ~Witness() override { trace += "sweep "; }
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override
    {
        trace += "event ";
        return true;
    }

    std::string& trace;
};

TEST(Launch, TheHooksRunInTheirOrderWithinOneFrame)
{
    support::Game game;
    std::string trace;
    // Scheduled first but expected last, so the trace cannot match merely because the hooks ran in
    // the order of this setup.
    zadurodi::concurrency::TaskFactory::getAmbientScheduler()->schedule([&] { trace += "task"; });

    // This reference does not keep the witness alive: "sweep" is expected while the variable is
    // still in scope. The witness must nevertheless last long enough to handle its event earlier
    // in the frame.
    const Helper::ScopedWeakRef<Witness> witness = engine::make<Witness>(trace);
    engine::Object::drainAutoreleased();

    const zadurodi::ScopedConnection connection =
        zadurodi::NativeCallHelper::sendEventFromNative.connect([&](const auto&) { trace += "host "; });
    // Raised before the event below is queued, yet "host " is expected after "event ", so the call
    // must leave delivery to the frame.
    raiseHostEvent("anything", "{}");

    const System::EventCategoryId category(987654);
    System::EventListener* listener = witness.get();
    Model::globalEvents().AddListener(listener, category);
    Model::globalEvents().EnqueueEvent(System::EventData<void>::New(category));

    game.frames(1);
    // The sweep has destroyed the witness by now, so its registration goes before another event of
    // this category can be dispatched.
    Model::globalEvents().RemoveListener(listener, category);
    EXPECT_EQ(trace, "event host sweep task");
    EXPECT_TRUE(engine::scheduler().isScheduled(&engine::director(), "AssetManager::update"));
    for (const char* key : {"SS5Manager::update", "PhotonAutoRunner::run"})
        EXPECT_TRUE(engine::scheduler().isScheduled(&game.application(), key)) << key;
}

TEST(Launch, RegisteringTheReadersAgainChangesNothingAndAMenuLayerMakesNoNode)
{
    support::Game game;
    const size_t readers = engine::ObjectFactory::instance().typeCount();
    // Starting the game has registered the readers once already; an equal count shows that a
    // second pass adds no further types.
    CustomReaderRegister::regist();
    EXPECT_EQ(engine::ObjectFactory::instance().typeCount(), readers);

    engine::LayoutNode node{.customClass = "BaseMenuLayer", .children = {{.name = "Inside"}}};
    EXPECT_EQ(engine::buildNode(node), nullptr);
    // The same node, child included, now yields a view, so the null above was due to the class
    // alone. A failed build would fail here too, since dynamic_cast of null is null.
    node.customClass = "ButtonView";
    EXPECT_NE(dynamic_cast<View::ButtonView*>(engine::buildNode(node)), nullptr);
}

/// Notes whether its name was in place when the loader gave it its first child.
class ReaderProbe : public engine::Node {
public:
    static ReaderProbe* createFromWidgetReader() { return engine::make<ReaderProbe>(); }

    // Only the first call records the name; later children leave it alone. An empty
    // nameAtFirstChild would mean that the loader added children before it applied the node's own
    // properties.
    void addChild(engine::Node* child, int localZOrder) override
    {
        if (!childAdded)
            nameAtFirstChild = getName();
        childAdded = true;
        Node::addChild(child, localZOrder);
    }

    bool childAdded = false;
    std::string nameAtFirstChild;
};

/// A view whose making fails.
class RefusingView : public engine::Node {
public:
    static RefusingView* createFromWidgetReader() { return nullptr; }
};

TEST(Launch, AViewIsMadeByItsClasssOneReaderAndWhatCannotBeMadeLeavesOnlyItsOwnBranchOut)
{
    support::Game game;
    registerView<ReaderProbe>();
    registerView<RefusingView>();
    // A reader is looked up by the class name with "Reader" appended. The pointer is kept to
    // compare after the build, which must not have replaced it.
    engine::NodeReader* reader = engine::ObjectFactory::instance().reader("ReaderProbeReader");
    ASSERT_NE(reader, nullptr);

    const engine::LayoutNode probe{.name = "Probe", .customClass = "ReaderProbe", .children = {{.name = "Inside"}}};
    const engine::LayoutNode layout{
        .name = "Root",
        .children = {{.name = "Menu", .customClass = "BaseMenuLayer", .children = {{.name = "Hidden"}}},
                     {.name = "Refused", .customClass = "RefusingView", .children = {{.name = "Lost"}}},
                     {.name = "Unknown", .customClass = "NoSuchView", .children = {{.name = "Gone"}}},
                     probe,
                     probe}};
    // Empties the list of misses noted so far, so that the check below sees just those of this
    // layout.
    engine::takeMisses();
    engine::Node* root = engine::buildNode(layout);
    ASSERT_NE(root, nullptr);
    std::vector<std::string> names;
    for (const engine::Node* child : root->getChildren())
        names.push_back(child->getName());
    EXPECT_THAT(names, testing::ElementsAre("Probe", "Probe"));
    // Three branches are left out but one miss is noted: BaseMenuLayer and RefusingView do have
    // readers, which make nothing, while NoSuchView has none.
    EXPECT_THAT(engine::takeMisses(), testing::ElementsAre(engine::Miss{"reader", "NoSuchViewReader"}));

    auto* first = dynamic_cast<ReaderProbe*>(root->getChildren()[0]);
    auto* second = dynamic_cast<ReaderProbe*>(root->getChildren()[1]);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->nameAtFirstChild, "Probe") << "the file's properties come before the children";
    EXPECT_EQ(engine::ObjectFactory::instance().reader("ReaderProbeReader"), reader) << "one reader serves both";
}

TEST(Launch, FilesInTheDataFolderShadowPackagedOnes)
{
    support::Game game;
    const std::string data = Model::context().system.dataFolder;
    EXPECT_TRUE(engine::files().resolve("font1.otf").ends_with("/assets/init_data/res/font1.otf"));
    // The order matters, because the first file is still there when the second is written. The
    // second round therefore also shows that the data folder itself goes before its res folder.
    // Each file is found right after it is written, so an earlier answer must not be reused.
    for (const std::string& path : {data + "res/font1.otf", data + "font1.otf"}) {
        ASSERT_TRUE(engine::FileSystem::write(path, "downloaded"));
        EXPECT_EQ(engine::files().resolve("font1.otf"), path);
    }
}

/// The stored voice volume, if any, and what every voice player gets at start-up.
class LaunchVolume : public testing::TestWithParam<std::pair<std::optional<int>, float>> {};

TEST_P(LaunchVolume, IsTheStoredOneOrFourFifths)
{
    const auto [stored, expected] = GetParam();
    const support::TempFolder save;
    // The path must be set before SaveData, so that the value lands in the folder that the session
    // below starts from. Without a stored value the folder stays as on a first run; a stored 30 is
    // expected back as 0.3.
    engine::files().setWritablePath(save.path());
    if (stored)
        Helper::QVNUserDefault::SaveData(Helper::QVNUserDefault::VoiceVolume, *stored);
    const drive::Session session(support::asANewProcess({.dataFolder = save.path()}));
    for (const auto player : SoundController::AllVoicePlayers)
        EXPECT_FLOAT_EQ(SoundController::getInstance()->GetVoiceVolume(player), expected);
}

// The sound controller alone would give the voices 0.6 on a first run.
INSTANTIATE_TEST_SUITE_P(, LaunchVolume,
                         testing::Values(std::pair(std::optional<int>(), 0.8f), std::pair(std::optional(30), 0.3f)));

TEST(Launch, TheStoreCreditsAPurchaseOnceAndAnAdIsTracked)
{
    support::Game game;
    game.playAs();
    // The store sells only to one who has declared an age group.
    game.server().edit([](server::api::World& world) {
        const uint32_t me = Model::HunterModel::getInstance()->rows().id;
        server::api::changeAccount(world, server::api::table::Users, me,
                                   [&](Model::Dto::UserDto& user) { user.last_age_confirmed_at = world.now; });
    });
    const auto crystals = [] {
        return Model::HunterItemsModel::getInstance()->GetHunterItem(Model::ItemId::Crystal)->quantity;
    };
    // A baseline, since the hunter may own crystals already; the purchase must add exactly 22 to
    // it.
    const unsigned before = crystals();
    Helper::PushPayHelper::getInstance()->PurchaseRequest("vezu.crystal.22");
    game.play("tap StoreSheet/Buy");
    ASSERT_TRUE(game.runUntil([&] { return crystals() == before + 22; }));
    game.play("tap StoreSheet/Close");
    // Lets requests that follow the purchase finish, so that they are not counted against the
    // retry below.
    game.frames(10);

    // A purchase that is still open would be announced, and its tables fetched, again.
    const size_t fetches = game.server().requestCount("/differences/");
    Helper::PushPayHelper::getInstance()->RetryPurchaseTransaction();
    raiseHostEvent("ad_track", R"({"ad":"spring"})");
    game.frames(10);
    EXPECT_EQ(game.server().requestCount("/differences/"), fetches);
    // Also shows that the ten frames were enough for a request to reach the server, which gives
    // the unchanged count above its meaning.
    EXPECT_EQ(game.server().requestCount("/ad/track"), 1);
}

} // namespace
} // namespace QVN
