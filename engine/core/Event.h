#pragma once
// Multicast callbacks. Subscribing and unsubscribing (also from inside a handler) is safe
// while the event is being raised; a handler added during a raise waits for the next raise.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using SubscriptionToken = std::uint64_t;

/// Unsubscribes through a type-erased hook; shared by every Event instantiation.
class EventBase {
public:
    virtual ~EventBase() = default;
    virtual void Unsubscribe(SubscriptionToken token) = 0;
};

/// RAII subscription: unsubscribes when it goes out of scope or is reset.
class Connection {
public:
    Connection() = default;
    Connection(EventBase* event, SubscriptionToken token, std::weak_ptr<bool> eventAlive)
        : event_(event), token_(token), eventAlive_(std::move(eventAlive)) {}
    Connection(Connection&& other) noexcept { *this = std::move(other); }
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Reset();
            event_ = std::exchange(other.event_, nullptr);
            token_ = other.token_;
            eventAlive_ = std::move(other.eventAlive_);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Reset(); }

    void Reset() {
        if (event_ && !eventAlive_.expired()) {
            event_->Unsubscribe(token_);
        }
        event_ = nullptr;
    }
    bool connected() const { return event_ != nullptr && !eventAlive_.expired(); }

private:
    EventBase* event_ = nullptr;
    SubscriptionToken token_ = 0;
    std::weak_ptr<bool> eventAlive_;
};

template <class... Args>
class Event final : public EventBase {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    SubscriptionToken Subscribe(Handler handler) {
        SubscriptionToken token = ++nextToken_;
        handlers_.push_back({token, std::make_shared<Handler>(std::move(handler))});
        return token;
    }

    /// Subscribes and returns a connection that unsubscribes on destruction.
    [[nodiscard]] Connection Connect(Handler handler) {
        return Connection(this, Subscribe(std::move(handler)), alive_);
    }

    void Unsubscribe(SubscriptionToken token) override {
        for (auto& entry : handlers_) {
            if (entry.token == token && token != 0) {
                entry.token = 0;
                entry.handler.reset();
                break;
            }
        }
        if (raising_ == 0) {
            Compact();
        } else {
            dirty_ = true;
        }
    }

    void Raise(Args... args) {
        ++raising_;
        // Only handlers present when the raise began are called.
        const std::size_t count = handlers_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (handlers_[i].token != 0) {
                // Hold a share: the handler may unsubscribe itself (or subscribe others, which
                // can move the list) while it runs. Sharing rather than copying keeps a raise
                // free of allocations.
                std::shared_ptr<Handler> handler = handlers_[i].handler;
                if (*handler) {
                    (*handler)(args...);
                }
            }
        }
        if (--raising_ == 0 && dirty_) {
            Compact();
        }
    }
    void operator()(Args... args) { Raise(args...); }

    std::size_t subscriberCount() const {
        std::size_t n = 0;
        for (const auto& entry : handlers_) {
            n += entry.token != 0 ? 1 : 0;
        }
        return n;
    }
    bool empty() const { return subscriberCount() == 0; }
    void Clear() {
        for (auto& entry : handlers_) {
            entry.token = 0;
            entry.handler.reset();
        }
        if (raising_ == 0) {
            Compact();
        } else {
            dirty_ = true;
        }
    }

private:
    struct Entry {
        SubscriptionToken token;
        std::shared_ptr<Handler> handler;
    };
    void Compact() {
        std::erase_if(handlers_, [](const Entry& e) { return e.token == 0; });
        dirty_ = false;
    }

    std::vector<Entry> handlers_;
    SubscriptionToken nextToken_ = 0;
    int raising_ = 0;
    bool dirty_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
