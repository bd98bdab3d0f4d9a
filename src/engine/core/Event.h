#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct EventCore {
    virtual ~EventCore() = default;
    virtual void Remove(uint64_t id) = 0;
    virtual bool Has(uint64_t id) const = 0;
};
}  // namespace detail

// Ends a subscription. Safe to use after the event itself is gone.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::EventCore> core, uint64_t id) : core_(std::move(core)), id_(id) {}
    void Disconnect() {
        if (auto c = core_.lock()) c->Remove(id_);
        core_.reset();
    }
    // True while the handler is subscribed: not after Disconnect, Event::Clear or the event's end.
    bool connected() const {
        auto c = core_.lock();
        return c && c->Has(id_);
    }

private:
    std::weak_ptr<detail::EventCore> core_;
    uint64_t id_ = 0;
};

// A connection that disconnects when it goes out of scope: hold one per subscription in the
// subscriber, so neither side can outlive the other with a dangling callback.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : c_(std::move(c)) {}  // NOLINT: implicit on purpose
    ScopedConnection(ScopedConnection&& o) noexcept : c_(std::exchange(o.c_, {})) {}
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            c_.Disconnect();
            c_ = std::exchange(o.c_, {});
        }
        return *this;
    }
    ~ScopedConnection() { c_.Disconnect(); }
    void Disconnect() { c_.Disconnect(); }

private:
    Connection c_;
};

// A multicast event. Subscribing or unsubscribing during a raise is safe: a handler added during
// a raise is first called by the next raise; one removed is not called again.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : core_(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // An empty handler subscribes nothing (the connection is not connected).
    Connection Subscribe(Handler h) {
        if (!h) return {};
        const uint64_t id = ++core_->nextId;
        core_->entries.push_back({id, std::move(h), true});
        return Connection(core_, id);
    }
    void Unsubscribe(const Connection& c) = delete;  // use Connection::Disconnect
    void Raise(Args... args) {
        Core& core = *core_;
        auto keep = core_;  // a handler may destroy the owner of this event
        ++core.raising;
        const std::size_t n = core.entries.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (!core.entries[i].alive) continue;
            // A deque keeps references valid while a handler subscribes more at the back.
            core.entries[i].handler(args...);
        }
        if (--core.raising == 0) core.Compact();
    }
    void Clear() {
        for (auto& e : core_->entries) e.alive = false;
        if (core_->raising == 0) core_->Compact();
    }
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& e : core_->entries) n += e.alive ? 1 : 0;
        return n;
    }
    bool empty() const { return Count() == 0; }

private:
    struct Entry {
        uint64_t id;
        Handler handler;
        bool alive;
    };
    struct Core : detail::EventCore {
        std::deque<Entry> entries;
        uint64_t nextId = 0;
        int raising = 0;
        void Remove(uint64_t id) override {
            for (auto& e : entries)
                if (e.id == id) e.alive = false;
            if (raising == 0) Compact();
        }
        bool Has(uint64_t id) const override {
            for (const auto& e : entries)
                if (e.id == id) return e.alive;
            return false;
        }
        void Compact() {
            std::erase_if(entries, [](const Entry& e) { return !e.alive; });
        }
    };
    std::shared_ptr<Core> core_;
};

}  // namespace engine
