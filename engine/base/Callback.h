// engine/base: what every engine module and the game share: callbacks with identity and
// callback lists, the log, colours and gradients, maths helpers (quaternions, smoothing,
// noise, random, rays), text formatting and content paths.
// Depends on: glm only.
// Start with Callback.h and CallbackList.h (how hooks and events hold functions), then Log.h.

#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/base/Life.h"

namespace engine {

// The identity of a callback. Two callbacks made separately from the same member
// function of the same object have equal keys, and so have two made from the same free
// function (a free function is its own identity); every lambda or combined callback gets
// a fresh key of its own, which its copies share.
class CallbackKey {
public:
    CallbackKey() = default;

    static CallbackKey Unique() {
        static std::atomic<std::uint64_t> next{1};
        CallbackKey key;
        key.unique_ = next++;
        return key;
    }

    // `life` is the object's liveness token, if it has one: an object created later at a
    // destroyed one's address then gets keys of its own.
    template <typename C, typename M>
    static CallbackKey Member(const C* object, M member, const void* life = nullptr) {
        static_assert(sizeof(M) <= sizeof(Bytes), "member pointer too large");
        CallbackKey key;
        key.object_ = object;
        key.life_ = life;
        key.type_ = &typeid(M);
        std::memcpy(key.member_.data(), &member, sizeof(M));
        return key;
    }

    template <typename F>
    static CallbackKey Function(F* function) {
        static_assert(sizeof(F*) <= sizeof(Bytes), "function pointer too large");
        CallbackKey key;
        key.type_ = &typeid(F*);
        std::memcpy(key.member_.data(), &function, sizeof(F*));
        return key;
    }

    bool operator==(const CallbackKey& other) const {
        if (unique_ != 0 || other.unique_ != 0) {
            return unique_ == other.unique_;
        }
        return object_ == other.object_ && life_ == other.life_ && type_ == other.type_ &&
               member_ == other.member_;
    }

    std::size_t Hash() const {
        if (unique_ != 0) {
            return std::hash<std::uint64_t>{}(unique_);
        }
        std::size_t h = std::hash<const void*>{}(object_);
        for (unsigned char b : member_) {
            h = h * 131 + b;
        }
        return h;
    }

    bool IsEmpty() const { return unique_ == 0 && type_ == nullptr; }

private:
    using Bytes = std::array<unsigned char, 16>;
    std::uint64_t unique_ = 0;
    const void* object_ = nullptr;
    const void* life_ = nullptr;
    const std::type_info* type_ = nullptr;
    Bytes member_{};
};

template <typename Signature>
class Callback;

// A callable with identity (see CallbackKey). Made from a member function of an
// engine object, it turns inert once that object is destroyed: calling it does
// nothing and returns a default value, and it still compares equal for removal.
template <typename R, typename... Args>
class Callback<R(Args...)> {
public:
    Callback() = default;

    // A free function: callbacks made from the same one are equal.
    Callback(R (*function)(Args...))  // NOLINT(google-explicit-constructor)
        : key_(function != nullptr ? CallbackKey::Function(function) : CallbackKey()) {
        if (function != nullptr) {
            fn_ = function;
        }
    }

    // A lambda (or any other callable): its own identity.
    template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback> &&
                                                      std::is_invocable_r_v<R, F&, Args...>>>
    Callback(F&& fn)  // NOLINT(google-explicit-constructor): callbacks convert from callables
        : fn_(std::forward<F>(fn)), key_(CallbackKey::Unique()) {}

    // A member function of an object. It is called through a plain function pointer
    // (no wrapper object to allocate): member callbacks are the per-frame hot path.
    // C may be derived from the class that declares the member (M).
    template <typename C, typename M, typename = std::enable_if_t<std::is_base_of_v<M, C>>>
    Callback(C* object, R (M::*member)(Args...)) : key_(CallbackKey::Member(object, member)) {
        BindMember<C>(object, member);
    }

    template <typename C, typename M, typename = std::enable_if_t<std::is_base_of_v<M, C>>>
    Callback(const C* object, R (M::*member)(Args...) const)
        : key_(CallbackKey::Member(object, member)) {
        BindMember<const C>(object, member);
    }

    // "This, then that": a new callback with an identity of its own.
    Callback Then(Callback next) const {
        Callback first = *this;
        return Callback([first, next](Args... args) -> R {
            first(args...);
            return next(args...);
        });
    }

    R operator()(Args... args) const {
        if (life_ && !life_->alive) {
            return Inert();
        }
        if (thunk_ != nullptr) {
            return thunk_(object_, member_.data(), std::forward<Args>(args)...);
        }
        if (!fn_) {
            return Inert();
        }
        return fn_(std::forward<Args>(args)...);
    }

    explicit operator bool() const { return thunk_ != nullptr || static_cast<bool>(fn_); }
    bool IsInert() const { return life_ && !life_->alive; }
    const CallbackKey& Key() const { return key_; }

    bool operator==(const Callback& other) const { return key_ == other.key_; }

private:
    using Thunk = R (*)(void* object, const unsigned char* member, Args... args);
    using MemberBytes = std::array<unsigned char, 16>;

    static R Inert() {
        if constexpr (!std::is_void_v<R>) {
            return R{};
        }
    }

// A member pointer may name a virtual function, so a call through it has a branch that
// reads the object's vtable; for classes without one GCC warns about that dead branch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
    template <typename C, typename Member>
    static R CallMember(void* object, const unsigned char* bytes, Args... args) {
        Member member;
        std::memcpy(&member, bytes, sizeof(Member));
        return (static_cast<C*>(object)->*member)(std::forward<Args>(args)...);
    }
#pragma GCC diagnostic pop

    template <typename C, typename Member>
    void BindMember(C* object, Member member) {
        static_assert(sizeof(Member) <= sizeof(MemberBytes), "member pointer too large");
        object_ = const_cast<std::remove_const_t<C>*>(object);
        std::memcpy(member_.data(), &member, sizeof(Member));
        thunk_ = &CallMember<C, Member>;
        if constexpr (std::is_base_of_v<LifeObject, std::remove_const_t<C>>) {
            life_ = object->Life();
            key_ = CallbackKey::Member(object, member, life_.get());
        }
    }

    // Member functions (first: what a call reads sits together).
    Thunk thunk_ = nullptr;
    void* object_ = nullptr;
    MemberBytes member_{};
    std::shared_ptr<LifeToken> life_;
    // Lambdas and free functions.
    std::function<R(Args...)> fn_;
    CallbackKey key_;
};

// Shorthand for a member-function callback: Bind(this, &Player::OnTap).
template <typename C, typename M, typename R, typename... Args>
Callback<R(Args...)> Bind(C* object, R (M::*member)(Args...)) {
    return Callback<R(Args...)>(object, member);
}

template <typename C, typename M, typename R, typename... Args>
Callback<R(Args...)> Bind(const C* object, R (M::*member)(Args...) const) {
    return Callback<R(Args...)>(object, member);
}

struct CallbackHash {
    template <typename S>
    std::size_t operator()(const Callback<S>& cb) const {
        return cb.Key().Hash();
    }
};

}  // namespace engine
