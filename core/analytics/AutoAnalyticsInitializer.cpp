/*
 * Brings the SDK to its Initialize call by one of two routes: directly, or through a tracking
 * request whose four outcome callbacks all end in that same call. The platform check is a stored
 * function, so whoever constructs the behaviour can choose the route.
 */
#include "core/analytics/AutoAnalyticsInitializer.h"

#include <utility>

#include "core/analytics/OfflineAnalyticsSdk.h"
#include "engine/platform/Platform.h"

AutoAnalyticsInitializer::AutoAnalyticsInitializer()
    : AutoAnalyticsInitializer(OfflineAnalyticsSdk::Shared(), [] {
          // Runs on the first frame, not during construction.
          return engine::Platform::Kind() == engine::PlatformKind::IPhone;
      }) {}

AutoAnalyticsInitializer::AutoAnalyticsInitializer(IAnalyticsSdk& analyticsSdk,
                                                   PlatformQuery iPhonePlayerQuery)
    : sdk(analyticsSdk), isIPhonePlayer(std::move(iPhonePlayerQuery)) {}

void AutoAnalyticsInitializer::OnFirstFrame() {
    // An empty query takes the direct route, because calling an empty std::function would throw.
    if (isIPhonePlayer && isIPhonePlayer()) {
        TrackingAuthorizationListener listener;
        listener.onNotDetermined = engine::Bind(this, &AutoAnalyticsInitializer::OnNotDetermined);
        listener.onRestricted = engine::Bind(this, &AutoAnalyticsInitializer::OnRestricted);
        listener.onDenied = engine::Bind(this, &AutoAnalyticsInitializer::OnDenied);
        listener.onAuthorized = engine::Bind(this, &AutoAnalyticsInitializer::OnAuthorized);
        sdk.RequestTrackingAuthorization(listener);
        // Without this return the SDK would start before the user has answered.
        return;
    }
    sdk.Initialize();
}

// The decision changes nothing in the game; only the SDK's own behaviour depends on it.
void AutoAnalyticsInitializer::OnNotDetermined() {
    sdk.Initialize();
}
void AutoAnalyticsInitializer::OnRestricted() {
    sdk.Initialize();
}
void AutoAnalyticsInitializer::OnDenied() {
    sdk.Initialize();
}
void AutoAnalyticsInitializer::OnAuthorized() {
    sdk.Initialize();
}
