// core/analytics: starting the analytics SDK (the game sends no events of its own) and asking
// for tracking authorisation.
// Depends on: engine/app.
// Start here (the SDK as the game sees it), then AutoAnalyticsInitializer.h and
// OfflineAnalyticsSdk.h (the one the game runs with).

#pragma once

#include "engine/base/Callback.h"

// Where the answer to a tracking-authorisation request goes: one callback per outcome. Made
// from member functions of a behaviour, they go quiet if the behaviour is gone before the
// answer arrives.
struct TrackingAuthorizationListener {
    engine::Callback<void()> onNotDetermined;
    engine::Callback<void()> onRestricted;
    engine::Callback<void()> onDenied;
    engine::Callback<void()> onAuthorized;
};

// The analytics SDK as the game starts it. The game sends no events of its own: starting the
// SDK is the whole integration.
class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;

    // iOS only: asks the user for the tracking decision. The answer arrives on the main
    // thread, usually in a later frame, as exactly one of the listener's callbacks.
    virtual void RequestTrackingAuthorization(const TrackingAuthorizationListener& listener) = 0;
    virtual void Initialize() = 0;
};
