#pragma once

#include <memory>

#include "engine/base/Life.h"

namespace engine {

// A reference to a scene object or behaviour that may be destroyed: it reads as
// empty once its target is gone. Use it wherever the target can die first.
template <typename T>
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    ObjectRef(T* target)          // NOLINT(google-explicit-constructor)
        : target_(target), life_(target ? target->Life() : nullptr) {}
    ObjectRef(T& target) : ObjectRef(&target) {}  // NOLINT(google-explicit-constructor)

    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ObjectRef(const ObjectRef<U>& other)  // NOLINT(google-explicit-constructor)
        : ObjectRef(other.Get()) {}

    T* Get() const { return (target_ && life_ && life_->alive) ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsGone() const { return Get() == nullptr; }

    bool operator==(const ObjectRef& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* target_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

}  // namespace engine
