#include "gameplay/GameplayEvents.h"

#include <string>

#include "engine/base/Log.h"

namespace Zipwell::Scripts {

GameplayEvents* GameplayEvents::instance = nullptr;

GameplayEvents::GameplayEvents() {
    instance = this;
}

GameplayEvents::~GameplayEvents() {
    // A newer hub may already have taken over; only the live one clears the pointer.
    if (instance == this) {
        instance = nullptr;
    }
}

GameplayEvents* GameplayEvents::ForJoining(std::string_view who) {
    if (instance == nullptr) {
        engine::Log::Error(std::string(who) +
                           ": there is no gameplay event hub yet; the gameplay root must be "
                           "created first");
    }
    return instance;
}

}  // namespace Zipwell::Scripts
