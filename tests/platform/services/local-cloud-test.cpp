#include "platform/services/local-cloud.h"

#include "platform/services/client-rig.h"
#include "support/temp-folder.h"

#include <gmock/gmock.h>

namespace platform::test {
namespace {

using quorble::test::TempFolder;
using testing::Contains;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::Optional;

struct Installation : ClientRig {
    Installation(const TempFolder& root, const char* name)
        : ClientRig(root.path() / name), cloud(scheduler, console, documents, root.path() / "cloud", calls) {
        cloud.setSyncListener(lifetime, [this](SyncEvent event) { events.push_back(event); });
    }

    void upload(const std::string& value) {
        cloud.setString("key", value);
        cloud.flush();
    }
    std::vector<SyncEvent> takeEvents() {
        settle();
        return std::exchange(events, {});
    }

    CallLog calls;
    LocalCloud cloud;
    std::vector<SyncEvent> events;
};

auto agreesOn(const char* value) {
    return Optional(FieldsAre(value, value, false));
}

TEST(LocalCloud, AValueStoredBeforeTheSyncGoesUpWhenItStarts) {
    const TempFolder root;
    Installation(root, "a").cloud.setString("key", "early");
    EXPECT_FALSE(std::filesystem::exists(root.path() / "cloud"));
    Installation(root, "a").cloud.startSync();

    Installation b(root, "b");
    EXPECT_EQ(b.cloud.entry("key"), std::nullopt);
    b.cloud.startSync();
    EXPECT_THAT(b.events, IsEmpty());
    EXPECT_THAT(b.cloud.entry("key"), agreesOn("early"));
    EXPECT_THAT(b.takeEvents(), ElementsAre(SyncEvent::firstSync, SyncEvent::newCloudData,
                                            SyncEvent::diskWriteFinished, SyncEvent::uploadFinished));
    EXPECT_EQ(b.scheduler.liveTimers(), 0);
}

TEST(LocalCloud, ChangesMadeInTurnNeverConflict) {
    const TempFolder root;
    Installation a(root, "a");
    Installation b(root, "b");
    a.cloud.startSync();
    b.cloud.startSync();
    a.upload("one");
    b.cloud.refresh();
    b.upload("two");
    a.cloud.refresh();
    EXPECT_THAT(a.cloud.entry("key"), agreesOn("two"));

    a.takeEvents();
    a.cloud.refresh();
    EXPECT_THAT(a.takeEvents(), IsEmpty());
}

TEST(LocalCloud, AConflictOutlastsStoresAndRestartsUntilItIsResolved) {
    const TempFolder root;
    Installation b(root, "b");
    {
        Installation a(root, "a");
        a.cloud.startSync();
        b.cloud.startSync();
        a.upload("from a");
        b.upload("from b");
        a.takeEvents();
        a.cloud.refresh();
        EXPECT_THAT(a.takeEvents(), Contains(SyncEvent::newCloudData));
        a.upload("again");
        EXPECT_THAT(a.cloud.entry("key"), Optional(FieldsAre("again", "from b", true)));
    }
    Installation a(root, "a");
    a.cloud.startSync();
    EXPECT_THAT(a.cloud.entry("key"), Optional(FieldsAre("again", "from b", true)));
    b.cloud.refresh();
    EXPECT_THAT(b.cloud.entry("key"), Optional(FieldsAre("from b", "again", true)));

    a.cloud.markResolved("key");
    a.cloud.flush();
    a.cloud.refresh();
    b.cloud.refresh();
    EXPECT_THAT(a.cloud.entry("key"), agreesOn("again"));
    EXPECT_THAT(b.cloud.entry("key"), agreesOn("again"));
}

TEST(LocalCloud, ADamagedCopyIsRestoredFromTheCloud) {
    for (const char* damaged : {"{\"val", R"({"installation":"../../elsewhere.","values":{"key":7}})",
                                R"({"values":{"key":{"value":"bad","changes":{"x":-1}}}})"}) {
        const TempFolder root;
        {
            Installation before(root, "a");
            before.cloud.startSync();
            before.cloud.setString("key", "safe");
        }
        root.write(std::filesystem::path("a") / LocalCloud::FILE_NAME, damaged);
        root.write("cloud/0000000000000000.json", damaged);

        Installation after(root, "a");
        after.cloud.startSync();
        EXPECT_THAT(after.cloud.entry("key"), agreesOn("safe")) << damaged;
    }
}

TEST(LocalCloud, TheDevicesCopyServesWhenTheCloudCannotBeWritten) {
    const TempFolder root;
    root.write("cloud", "a file in the folder's place");
    {
        Installation a(root, "a");
        a.cloud.startSync();
        a.upload("kept");
    }
    EXPECT_THAT(Installation(root, "a").cloud.entry("key"), agreesOn("kept"));
}

} // namespace
} // namespace platform::test
