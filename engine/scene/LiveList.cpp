/*
 * Gives out consecutive numbers from 0, a new one per call.
 */
#include "engine/scene/LiveList.h"

namespace engine {

std::size_t NextLiveListSlot() {
    static std::size_t next = 0;
    return next++;
}

}  // namespace engine
