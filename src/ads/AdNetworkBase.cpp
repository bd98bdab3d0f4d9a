/*
 * Keeps one record per advertisement in a map and gives the caller a Handle that holds only the
 * id, so each call looks the record up again and has no effect once it is gone. Load and show
 * requests change the record's state, then call the derived network's hook, which posts the
 * outcome. Update later turns posted events into state changes and handler calls. Handles refer
 * back to the network, so it must outlive them.
 */
#include "ads/AdNetworkBase.h"

namespace ads {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded video";
    }
    return "advertisement";
}

// The Ad given to the manager: a name for one record of the network.
class AdNetworkBase::Handle final : public Ad {
public:
    Handle(AdNetworkBase& network, uint32_t id, AdFormat format)
        : network_(network), id_(id), format_(format) {}
    // Events still queued for this id then find no record in Deliver and are dropped.
    ~Handle() override { network_.Destroy(id_); }
    AdFormat format() const override { return format_; }
    void Load() override { network_.LoadRequested(id_); }
    bool IsLoaded() const override {
        const Record* r = network_.Find(id_);
        return r && r->state == State::Loaded;
    }
    void Show() override {
        if (format_ == AdFormat::Banner) network_.SetBannerHidden(id_, false);
        else network_.ShowRequested(id_);
    }
    void Hide() override {
        if (format_ == AdFormat::Banner) network_.SetBannerHidden(id_, true);
    }

private:
    AdNetworkBase& network_;
    uint32_t id_;
    AdFormat format_;
};

AdNetworkBase::AdNetworkBase() = default;
AdNetworkBase::~AdNetworkBase() = default;

void AdNetworkBase::Initialize(std::function<void(const std::vector<AdapterStatus>&)> onComplete) {
    // A second call before the next Update replaces the first callback, which then never runs.
    pendingInit_ = std::move(onComplete);
    initPosted_ = true;
}

std::unique_ptr<Ad> AdNetworkBase::Create(AdFormat format, const std::string& unitId, BannerType bannerType,
                                          AdHandlers handlers) {
    const uint32_t id = nextId_++;
    Record& r = records_[id];
    r.id = id;
    r.format = format;
    r.unitId = unitId;
    r.bannerType = bannerType;
    r.handlers = std::move(handlers);
    return std::make_unique<Handle>(*this, id, format);
}

void AdNetworkBase::Update(float unscaledSeconds) {
    OnUpdate(unscaledSeconds);
    if (initPosted_) {
        initPosted_ = false;
        initialized_ = true;
        // Flag and callback are cleared before the call, so a callback may call Initialize again
        // and be answered by the next Update.
        auto callback = std::move(pendingInit_);
        pendingInit_ = nullptr;
        if (callback) callback(Adapters());
    }
    // Only what was queued before this delivery; handlers that post more (a retry's outcome) are
    // answered on the next Update.
    // The two queues trade places, keeping their storage, so a steady frame allocates nothing. A
    // handler calling Update again (not expected) gets a queue of its own.
    if (delivering_) {
        std::vector<Event> now;
        now.swap(events_);
        for (const Event& e : now) Deliver(e);
        return;
    }
    delivering_ = true;
    inDelivery_.swap(events_);
    // Post appends to events_, not to this vector, so the references passed to Deliver stay valid:
    // with three events queued and one handler posting another, three are delivered now and one
    // next time.
    for (std::size_t i = 0; i < inDelivery_.size(); ++i) Deliver(inDelivery_[i]);
    inDelivery_.clear();
    delivering_ = false;
}

void AdNetworkBase::Post(uint32_t id, EventType type, std::string message, Reward reward) {
    events_.push_back({id, type, std::move(message), std::move(reward)});
}

AdNetworkBase::Record* AdNetworkBase::Find(uint32_t id) {
    auto it = records_.find(id);
    return it == records_.end() ? nullptr : &it->second;
}
const AdNetworkBase::Record* AdNetworkBase::Find(uint32_t id) const {
    auto it = records_.find(id);
    return it == records_.end() ? nullptr : &it->second;
}

std::vector<AdNetworkBase::Record*> AdNetworkBase::Records(AdFormat format) {
    std::vector<Record*> out;
    for (auto& [id, r] : records_)
        if (r.format == format) out.push_back(&r);
    return out;
}
std::vector<const AdNetworkBase::Record*> AdNetworkBase::Records(AdFormat format) const {
    std::vector<const Record*> out;
    for (const auto& [id, r] : records_)
        if (r.format == format) out.push_back(&r);
    return out;
}

void AdNetworkBase::Destroy(uint32_t id) {
    Record* r = Find(id);
    if (!r) return;
    // Both hooks take a reference into the map, so the erase has to come last.
    if (r->bannerVisible) {
        r->bannerVisible = false;
        OnBannerVisibility(*r, false);
    }
    OnDestroyed(*r);
    records_.erase(id);
}

void AdNetworkBase::LoadRequested(uint32_t id) {
    Record* r = Find(id);
    if (!r || r->state == State::Showing) return;
    r->state = State::Loading;
    // Only Loaded counts as visible, so reloading a banner hides it until the new load succeeds.
    RefreshBanner(*r);
    OnLoadRequested(*r);
}

void AdNetworkBase::ShowRequested(uint32_t id) {
    Record* r = Find(id);
    if (!r || r->state != State::Loaded) return;
    // Set before the hook, so a repeated Show does nothing.
    r->state = State::Showing;
    OnShowRequested(*r);
}

void AdNetworkBase::SetBannerHidden(uint32_t id, bool hidden) {
    Record* r = Find(id);
    if (!r) return;
    r->bannerHidden = hidden;
    RefreshBanner(*r);
}

void AdNetworkBase::RefreshBanner(Record& r) {
    if (r.format != AdFormat::Banner) return;
    // Hide during loading leaves visible false when the load succeeds, equal to the stored value,
    // so no hook runs; a later Show makes it true and reports it once.
    const bool visible = r.state == State::Loaded && !r.bannerHidden;
    if (visible == r.bannerVisible) return;
    r.bannerVisible = visible;
    OnBannerVisibility(r, visible);
}

void AdNetworkBase::Deliver(const Event& e) {
    Record* r = Find(e.id);
    if (!r) return;  // destroyed since it was posted
    // Copies: a handler may destroy its own advertisement, and with it these functions.
    switch (e.type) {
        case EventType::Loaded: {
            // If two loads each post an outcome, the first moves the record out of Loading and the
            // second is ignored.
            if (r->state != State::Loading) return;
            r->state = State::Loaded;
            RefreshBanner(*r);
            if (auto h = r->handlers.onLoaded) h();
            break;
        }
        case EventType::FailedToLoad: {
            if (r->state != State::Loading) return;
            r->state = State::Failed;
            if (auto h = r->handlers.onFailedToLoad) h(e.message);
            break;
        }
        case EventType::Opening: {
            if (auto h = r->handlers.onOpening) h();
            break;
        }
        case EventType::Closed: {
            // A used card must be loaded again before Show works; a banner keeps its state and
            // stays visible.
            if (r->format != AdFormat::Banner) r->state = State::Used;
            if (auto h = r->handlers.onClosed) h();
            break;
        }
        case EventType::EarnedReward: {
            // No state is checked, so a reward posted after Closed still arrives while the record
            // exists.
            if (auto h = r->handlers.onUserEarnedReward) h(e.reward);
            break;
        }
    }
}

}  // namespace ads
