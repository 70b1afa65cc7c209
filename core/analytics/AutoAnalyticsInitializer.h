#pragma once

#include <functional>

#include "core/analytics/IAnalyticsSdk.h"
#include "engine/scene/Behaviour.h"

// Starts the analytics SDK once, at start-up. On iOS the user's tracking decision is asked for
// first and the SDK starts when the answer arrives, whatever it is; elsewhere it starts at once.
class AutoAnalyticsInitializer : public engine::Behaviour {
public:
    // Answers whether the game runs on the iPhone player platform.
    using PlatformQuery = std::function<bool()>;

    // The shipped offline SDK, on a desktop platform.
    AutoAnalyticsInitializer();
    // The SDK must outlive this behaviour.
    AutoAnalyticsInitializer(IAnalyticsSdk& analyticsSdk, PlatformQuery iPhonePlayerQuery);

    void OnFirstFrame() override;

    // The four outcomes of the tracking-authorisation request.
    void OnNotDetermined();
    void OnRestricted();
    void OnDenied();
    void OnAuthorized();

private:
    IAnalyticsSdk& sdk;
    PlatformQuery isIPhonePlayer;
};
