#pragma once
// The class-wide slot through which game code reaches a platform service, and the scoped
// installer that the app or a test world uses to fill it.
namespace engine {

template <class Service>
class ServiceSlot {
public:
    static Service* installed() { return installed_; }
    /// Empties the slot if it still holds `service` (a service that goes away calls this).
    static void Forget(const Service* service) {
        if (installed_ == service) {
            installed_ = nullptr;
        }
    }

    /// Installs a service for its lifetime and restores the one before it afterwards; scopes
    /// must end in reverse order of their start.
    class Scope {
    public:
        explicit Scope(Service& service) : previous_(installed_) { installed_ = &service; }
        ~Scope() { installed_ = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Service* previous_;
    };

private:
    static inline Service* installed_ = nullptr;
};

}  // namespace engine
