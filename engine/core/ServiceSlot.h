#pragma once
// "The current X" for every service the game reaches without being handed it (the store,
// haptics, analytics, the keyboard, fingers, raw input, UI pointers, the audio mixer, the
// physics world): one class-wide slot per service type, filled by a Scope for its lifetime and
// restored afterwards. A service that installs itself holds its Scope as its last member.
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
        explicit Scope(Service& service) : service_(&service), previous_(installed_) {
            installed_ = &service;
        }
        /// Leaves the slot alone if another service took it meanwhile.
        ~Scope() {
            if (installed_ == service_) {
                installed_ = previous_;
            }
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Service* service_;
        Service* previous_;
    };

private:
    static inline Service* installed_ = nullptr;
};

}  // namespace engine
