#pragma once

#include "core/analytics/IAnalyticsSdk.h"

// The SDK the game ships with: it collects nothing and sends nothing anywhere (the game makes
// no network use). Initialising logs one line, the first time only.
class OfflineAnalyticsSdk : public IAnalyticsSdk {
public:
    // The process-wide instance, for start-up behaviours that are given no SDK.
    static OfflineAnalyticsSdk& Shared();

    // No prompt can be shown without a platform SDK, so the answer is "not determined", at once.
    void RequestTrackingAuthorization(const TrackingAuthorizationListener& listener) override;
    void Initialize() override;

    bool IsInitialized() const { return initialized; }

private:
    bool initialized = false;
};
