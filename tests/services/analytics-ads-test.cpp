/*
 * Checks what the analytics and ads adapters send to their clients for each store and each scheme.
 * The first two tests put strict mocks under the adapters, so keys can be compared in full and a
 * call that is not expected fails. The last test runs a whole rig over the local clients and reads
 * the sheet and the call log instead. The mocks and their expectations are built anew for each
 * store, before the adapter that uses them.
 */
#include "services/services-rig.h"

namespace quorble::test {
namespace {

using platform::SystemEvent;
using testing::_;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::MatchesRegex;

// The local clients keep the secrets to themselves, so these stand in where the secrets are checked.
struct MockAnalytics : platform::AnalyticsClient {
    MOCK_METHOD(void, enableDebugMode, (), (override));
    MOCK_METHOD(void, disableSendingFromSimulator, (), (override));
    MOCK_METHOD(void, setOptions, (platform::AnalyticsOptions), (override));
    MOCK_METHOD(void, start, (const std::string&, const std::string&, const std::string&), (override));
    MOCK_METHOD(void, logEvent, (std::string_view, const platform::EventFields&), (override));
};

struct MockAds : platform::AdClient {
    MOCK_METHOD(void, start, (const platform::AdCredentials&), (override));
    MOCK_METHOD(void, startSession, (const platform::AdCredentials&), (override));
    MOCK_METHOD(void, enableAutoCache, (), (override));
    MOCK_METHOD(void, cacheMoreApps, (), (override));
    MOCK_METHOD(void, showMoreApps, (), (override));
};

// Joins two checks, since comparing with the setting alone would also pass if the setting itself
// were malformed. The expression must match the whole text, so 32 asks for exactly 32 lower-case
// hex digits.
auto isHexSetting(const BuildSettings& settings, const std::string& path, int digits) {
    return testing::AllOf(testing::Eq(settings.text(path)),
                          MatchesRegex("[0-9a-f]{" + std::to_string(digits) + "}"));
}

TEST(Analytics, StartsWithTheKeysOfItsStoreAndScheme) {
    // Pairs a device with the store part of the setting's path: "amazon" leads to
    // "analytics.amazonGameKey". The simulator shares the keys of iOS.
    const std::pair<std::string, std::string> stores[] = {
        {"iphone", "iOS"}, {"android-phone", "android"}, {"amazon", "amazon"}, {"simulator", "iOS"}};
    for (const EngineType scheme : {EngineType::swap, EngineType::slider}) {
        for (const auto& [name, store] : stores) {
            const DeviceConfig device = deviceNamed(name);
            const BuildSettings settings(scheme);
            testing::StrictMock<MockAnalytics> client;
            // Expectations made while this object lives must be met in the order they are written.
            const testing::InSequence inOrder;
            // For the other devices these two calls stay unexpected, so the strict mock fails if
            // one of them is made.
            if (name == "simulator") {
                EXPECT_CALL(client, enableDebugMode());
                EXPECT_CALL(client, disableSendingFromSimulator());
            }
            // FieldsAre takes the members of the options in the order of their declaration, so
            // reordering them changes what is checked here.
            EXPECT_CALL(client, setOptions(FieldsAre(false, true, true)));
            EXPECT_CALL(client, start(isHexSetting(settings, "analytics." + store + "GameKey", 32),
                                      isHexSetting(settings, "analytics." + store + "SecretKey", 40), "1.0"));
            // The wildcard leaves the event's name unchecked. That "design" arrives is checked by
            // the last test of this file.
            EXPECT_CALL(client, logEvent(_, platform::EventFields{{"event_id", "Clicked:help"}}));

            Analytics analytics(device, settings, client);
            analytics.init();
            analytics.logEvent("design", {.event_id = "Clicked:help"});
        }
    }
}

TEST(Ads, StartsAndResumesWithTheCredentialsOfItsStoreAndScheme) {
    const std::pair<std::string, std::string> stores[] = {
        {"iphone", "iOS"}, {"android-phone", "android"}, {"amazon", "amazon"}};
    for (const EngineType scheme : {EngineType::swap, EngineType::slider}) {
        for (const auto& [name, store] : stores) {
            const BuildSettings settings(scheme);
            // One matcher serves both start and startSession, so a resumed session must carry the
            // same credentials as the first start.
            const auto credentials = FieldsAre(isHexSetting(settings, "ads." + store + "AppId", 24),
                                               isHexSetting(settings, "ads." + store + "AppSignature", 40));
            testing::StrictMock<MockAds> client;
            const testing::InSequence inOrder;
            EXPECT_CALL(client, start(credentials));
            EXPECT_CALL(client, enableAutoCache());
            EXPECT_CALL(client, cacheMoreApps());
            EXPECT_CALL(client, startSession(credentials)).Times(2);

            Ads ads(deviceNamed(name), settings, client);
            ads.init();
            using enum SystemEvent;
            // Two of the six events are resumes, which accounts for the two sessions expected. A
            // third session or any other call would fail.
            for (const SystemEvent event : {start, suspend, resume, suspend, resume, exit}) {
                ads.onSystemEvent(event);
            }
        }
    }
}

TEST(Ads, ThePageOfMoreGamesListsTheOtherGame) {
    const std::pair<EngineType, const char*> others[] = {{EngineType::swap, "Quorble Slider"},
                                                         {EngineType::slider, "Quorble Match"}};
    for (const auto& [scheme, other] : others) {
        const TempFolder root;
        ServicesRig rig(root, {.scheme = scheme});
        // Starting also empties the call log, so the list compared below holds just the two calls
        // that follow.
        rig.start();
        rig.ads.showMoreApps();
        rig.analytics.logEvent("design", {.event_id = "Clicked:moreGames"});
        EXPECT_THAT(rig.views.sheet, ElementsAre("More Games", testing::StartsWith(other)));
        EXPECT_THAT(rig.clients.takeCalls(),
                    ElementsAre("ads.showMoreApps", "analytics.logEvent design Clicked:moreGames"));
    }
}

} // namespace
} // namespace quorble::test
