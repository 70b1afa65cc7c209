#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// Logs "<name>: <problem>" and ends the process: a missing or mismatched service is a
// programming fault, and carrying on would only move the crash somewhere less clear.
[[noreturn]] void FailService(const char* name, const char* problem);

// How engine code finds the engine's services: the app, world, scheduler, tween manager,
// physics world, renderer, platform and preference store. One rule for all of them:
//
//  - The app installs every service it owns when it is made and uninstalls them when it is
//    destroyed; whoever drives a part of the engine by hand (unit tests, benchmarks) installs
//    what it made with a Scope.
//  - The most recently installed instance still installed is current; uninstalling it makes
//    the one installed before it current again.
//  - Current() with nothing installed is a clear failure (FailService: the service's name is
//    logged and the process aborts), never a null dereference or a stand-in object. Code that
//    can run without the service asks HasCurrent() first. (The platform's static part, the
//    clipboard and platform query, is documented to work without any platform.)
//
// A service class names itself with `static constexpr const char* kServiceName` and keeps its
// public `Current()` and `HasCurrent()`, which forward here. A service class that must react
// to becoming current (the physics world takes in colliders enabled before it) has a public
// OnInstalled().
template <typename T>
class Service {
public:
    static T& Current() {
        if (current_ == nullptr) {
            FailService(T::kServiceName, "none is installed");
        }
        return *current_;
    }
    // The current instance, or nullptr.
    static T* Find() { return current_; }

    static void Install(T& instance) {
        if (std::find(Stack().begin(), Stack().end(), &instance) != Stack().end()) {
            FailService(T::kServiceName, "this instance is installed already");
        }
        Stack().push_back(&instance);
        current_ = &instance;
        if constexpr (requires { instance.OnInstalled(); }) {
            instance.OnInstalled();
        }
    }

    static void Uninstall(T& instance) {
        std::vector<T*>& stack = Stack();
        const auto it = std::find(stack.begin(), stack.end(), &instance);
        if (it == stack.end()) {
            FailService(T::kServiceName, "uninstalling an instance that is not installed");
        }
        stack.erase(it);
        current_ = stack.empty() ? nullptr : stack.back();
    }

    // Installs an instance for the scope's lifetime.
    class Scope {
    public:
        explicit Scope(T& instance) : instance_(instance) { Install(instance); }
        ~Scope() { Uninstall(instance_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        T& instance_;
    };

private:
    // A function-local vector: installs from static initialisers find it constructed.
    static std::vector<T*>& Stack() {
        static std::vector<T*> stack;
        return stack;
    }
    static inline T* current_ = nullptr;
};

}  // namespace engine
