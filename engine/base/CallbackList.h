#pragma once

#include <algorithm>
#include <vector>

#include "engine/base/Callback.h"

namespace engine {

// An ordered multicast list of callbacks taking zero or one argument.
// Adding appends (duplicates allowed); Remove drops the first equal entry;
// Raise calls every entry on a snapshot, so changes made during a raise
// apply from the next raise.
template <typename... Args>
class CallbackList {
public:
    using Handler = Callback<void(Args...)>;

    void Add(Handler handler) { handlers_.push_back(std::move(handler)); }

    void Remove(const Handler& handler) {
        auto it = std::find(handlers_.begin(), handlers_.end(), handler);
        if (it != handlers_.end()) {
            handlers_.erase(it);
        }
    }

    void Raise(Args... args) const {
        if (handlers_.empty()) {
            return;
        }
        const std::vector<Handler> snapshot = handlers_;
        for (const Handler& handler : snapshot) {
            handler(args...);
        }
    }

    void Clear() { handlers_.clear(); }
    bool Contains(const Handler& handler) const {
        return std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end();
    }
    int Count() const { return static_cast<int>(handlers_.size()); }
    bool Empty() const { return handlers_.empty(); }

private:
    std::vector<Handler> handlers_;
};

}  // namespace engine
