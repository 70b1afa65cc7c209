/*
 * Tests when the analytics SDK is started: on the first frame off iOS, and on iOS only once a
 * tracking request has been answered. The fixture places the behaviour in a world with a recording
 * SDK and a fixed answer to the platform question, steps the app and compares the ordered list of
 * calls. On iOS the test plays the user by invoking the listener the recorder kept. The last two
 * tests run the offline SDK, first alone and then as the behaviour's default.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/analytics/AutoAnalyticsInitializer.h"
#include "core/analytics/OfflineAnalyticsSdk.h"
#include "engine/app/App.h"
#include "engine/base/Log.h"

namespace {

// Notes the calls it gets; a tracking request waits for the test to answer it.
class RecordingSdk : public IAnalyticsSdk {
public:
    void RequestTrackingAuthorization(const TrackingAuthorizationListener& listener) override {
        calls.push_back("request");
        // Kept by value, so a test can answer frames after the request call has returned.
        pending = listener;
    }
    void Initialize() override { calls.push_back("initialize"); }

    std::vector<std::string> calls;
    TrackingAuthorizationListener pending;
};

using Calls = std::vector<std::string>;

class AutoAnalyticsInitializerTest : public ::testing::Test {
protected:
    void Place(bool iOS) {
        world.CreateObject("Analytics").AddBehaviour<AutoAnalyticsInitializer>(sdk, [iOS] {
            return iOS;
        });
    }

    RecordingSdk sdk;  // outlives the app
    engine::App app;
    engine::World& world = app.GetWorld();
};

TEST_F(AutoAnalyticsInitializerTest, OffIOSTheSdkStartsOnTheFirstFrameWithNoRequest) {
    Place(false);
    EXPECT_EQ(sdk.calls, Calls{}) << "nothing happens on creation";
    app.Step(1);
    EXPECT_EQ(sdk.calls, Calls{"initialize"});
    app.Step(5);
    EXPECT_EQ(sdk.calls, Calls{"initialize"});
}

TEST_F(AutoAnalyticsInitializerTest, OnIOSTheSdkStartsOnceWhenTheAnswerArrives) {
    using Outcome = engine::Callback<void()> TrackingAuthorizationListener::*;
    const Outcome outcomes[] = {&TrackingAuthorizationListener::onNotDetermined,
                                &TrackingAuthorizationListener::onRestricted,
                                &TrackingAuthorizationListener::onDenied,
                                &TrackingAuthorizationListener::onAuthorized};
    for (const Outcome outcome : outcomes) {
        // The rounds share one world, and the behaviours of earlier rounds stay in it; if one of
        // them started the SDK again, an extra call would show up here.
        sdk.calls.clear();
        Place(true);
        app.Step(3);
        EXPECT_EQ(sdk.calls, Calls{"request"}) << "the SDK waits for the user's decision";
        (sdk.pending.*outcome)();
        EXPECT_EQ(sdk.calls, (Calls{"request", "initialize"}));
        app.Step(3);
        EXPECT_EQ(sdk.calls, (Calls{"request", "initialize"}));
    }
}

TEST_F(AutoAnalyticsInitializerTest, AnAnswerAfterTheBehaviourIsGoneIsIgnored) {
    Place(true);
    app.Step(1);
    world.Destroy(*world.FindObject("Analytics"));
    app.Step(1);
    // The recorder still holds the listener although the behaviour is gone, so its callback runs
    // with nothing left to start.
    sdk.pending.onDenied();
    EXPECT_EQ(sdk.calls, Calls{"request"});
}

TEST(OfflineAnalyticsSdkTest, InitialisesOnceWithOneLogLineAndAnswersARequest) {
    engine::Log::Clear();
    OfflineAnalyticsSdk sdk;
    int answers = 0;
    TrackingAuthorizationListener listener;
    listener.onNotDetermined = [&answers] { ++answers; };
    sdk.RequestTrackingAuthorization(listener);
    EXPECT_EQ(answers, 1);
    sdk.Initialize();
    sdk.Initialize();
    EXPECT_TRUE(sdk.IsInitialized());
    // The log was cleared at the top, so this single line has to cover the request and both
    // Initialize calls.
    EXPECT_EQ(engine::Log::Lines().size(), 1u);
}

TEST(OfflineAnalyticsSdkTest, TheDefaultStartUpUsesTheSharedOfflineSdkOnDesktop) {
    engine::App app;
    app.GetWorld().CreateObject("Analytics").AddBehaviour<AutoAnalyticsInitializer>();
    app.Step(1);
    EXPECT_TRUE(OfflineAnalyticsSdk::Shared().IsInitialized());
}

}  // namespace
