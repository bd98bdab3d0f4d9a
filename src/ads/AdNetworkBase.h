#pragma once
#include <map>
#include <vector>

#include "ads/AdNetwork.h"

namespace ads {

// The bookkeeping every network shares: advertisement records by id, the state they are in, and a
// queue of events delivered from Update() so that the contract of IAdNetwork holds whatever a
// network does. A derived network decides what happens on load and show and posts the outcome.
class AdNetworkBase : public IAdNetwork {
public:
    AdNetworkBase();
    ~AdNetworkBase() override;

    void Initialize(std::function<void(const std::vector<AdapterStatus>&)> onComplete) override;
    void SetRequestConfiguration(const RequestConfiguration& configuration) override {
        requestConfiguration_ = configuration;
    }
    void SetPrivacyFlags(bool consentGranted, bool ageRestrictedUser) override {
        consentGranted_ = consentGranted;
        ageRestrictedUser_ = ageRestrictedUser;
    }
    std::unique_ptr<Ad> Create(AdFormat format, const std::string& unitId, BannerType bannerType,
                               AdHandlers handlers) final;
    // Runs OnUpdate, then delivers the events posted before this call (events posted while
    // delivering wait for the next Update, as an asynchronous network would make them).
    void Update(float unscaledSeconds) final;

    const RequestConfiguration& requestConfiguration() const { return requestConfiguration_; }
    bool consentGranted() const { return consentGranted_; }
    bool ageRestrictedUser() const { return ageRestrictedUser_; }
    bool initialized() const { return initialized_; }

protected:
    enum class State : uint8_t { Idle, Loading, Loaded, Failed, Showing, Used };
    struct Record {
        uint32_t id = 0;
        AdFormat format = AdFormat::Banner;
        std::string unitId;
        BannerType bannerType = BannerType::SmartBanner;
        AdHandlers handlers;
        State state = State::Idle;
        bool bannerHidden = false;   // Hide() called and Show() not since
        bool bannerVisible = false;  // what the network shows now
    };
    enum class EventType : uint8_t { Loaded, FailedToLoad, Opening, Closed, EarnedReward };

    // What the network does when asked to load / show an advertisement. Post the outcome.
    virtual void OnLoadRequested(Record& record) = 0;
    virtual void OnShowRequested(Record& record) = 0;
    // A banner became visible or hidden (loaded and not hidden, or the opposite).
    virtual void OnBannerVisibility(Record& /*record*/, bool /*visible*/) {}
    // The advertisement is being destroyed (its record goes away right after).
    virtual void OnDestroyed(Record& /*record*/) {}
    // Time passes (before events are delivered).
    virtual void OnUpdate(float /*unscaledSeconds*/) {}
    // The partners reported by Initialize.
    virtual std::vector<AdapterStatus> Adapters() const { return {}; }

    // Queues an event for the next delivery. A banner Opening is the person's tap.
    void Post(uint32_t id, EventType type, std::string message = {}, Reward reward = {});
    Record* Find(uint32_t id);
    const Record* Find(uint32_t id) const;
    // The live records of a format, oldest first.
    std::vector<Record*> Records(AdFormat format);
    std::vector<const Record*> Records(AdFormat format) const;

private:
    class Handle;
    struct Event {
        uint32_t id;
        EventType type;
        std::string message;
        Reward reward;
    };
    void Destroy(uint32_t id);
    void LoadRequested(uint32_t id);
    void ShowRequested(uint32_t id);
    void SetBannerHidden(uint32_t id, bool hidden);
    void RefreshBanner(Record& record);
    void Deliver(const Event& event);

    std::map<uint32_t, Record> records_;
    std::vector<Event> events_;
    std::vector<Event> inDelivery_;  // the events being delivered now
    bool delivering_ = false;
    uint32_t nextId_ = 1;
    std::function<void(const std::vector<AdapterStatus>&)> pendingInit_;
    bool initPosted_ = false;
    bool initialized_ = false;
    RequestConfiguration requestConfiguration_;
    bool consentGranted_ = false;
    bool ageRestrictedUser_ = false;
};

}  // namespace ads
