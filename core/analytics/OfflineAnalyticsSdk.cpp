/*
 * Answers the tracking request inside the call itself, so the callback runs before the caller gets
 * control back, and reduces start-up to a flag.
 */
#include "core/analytics/OfflineAnalyticsSdk.h"

#include "engine/base/Log.h"

OfflineAnalyticsSdk& OfflineAnalyticsSdk::Shared() {
    static OfflineAnalyticsSdk sdk;
    return sdk;
}

void OfflineAnalyticsSdk::RequestTrackingAuthorization(
    const TrackingAuthorizationListener& listener) {
    listener.onNotDetermined();
}

void OfflineAnalyticsSdk::Initialize() {
    if (initialized) {
        return;
    }
    initialized = true;
    engine::Log::Info("Analytics: offline SDK initialised; nothing is collected or sent");
}
