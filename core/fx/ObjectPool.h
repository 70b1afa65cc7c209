#pragma once

#include <deque>
#include <functional>
#include <utility>

namespace FxsManagerSystem {

// A first-in-first-out pool: idle instances come back out oldest first, and a new one is made
// only when none is idle. The get and release actions let the owner switch an instance on and
// off as it passes in and out.
template <typename T>
class ObjectPool {
public:
    ObjectPool(std::function<T()> create, std::function<void(T)> get,
               std::function<void(T)> release)
        : CreateInstance(std::move(create)),
          GetInstance(std::move(get)),
          ReleaseInstance(std::move(release)) {}

    T Get() {
        T instance = queue.empty() ? CreateInstance() : TakeOldest();
        if (GetInstance) {
            GetInstance(instance);
        }
        return instance;
    }

    void Release(T instance) {
        ReleaseInstance(instance);
        queue.push_back(std::move(instance));
    }

    void Dispose(const std::function<void(T)>& disposeAction) {
        for (T& instance : queue) {
            disposeAction(instance);
        }
        queue.clear();
    }

    int IdleCount() const { return static_cast<int>(queue.size()); }

private:
    T TakeOldest() {
        T oldest = std::move(queue.front());
        queue.pop_front();
        return oldest;
    }

    std::deque<T> queue;
    std::function<T()> CreateInstance;
    std::function<void(T)> GetInstance;
    std::function<void(T)> ReleaseInstance;
};

}  // namespace FxsManagerSystem
