/*
 * Lets a test drive the advertising code one step at a time. Loads are answered from per-format
 * scripts, while EarnReward, Close and TapBanner find a matching live record and post the event
 * that a person would cause. Because events are only posted, a test has to run Update before it
 * sees their effect.
 */
#include "ads/FakeAdNetwork.h"

namespace ads {

FakeAdNetwork::FakeAdNetwork() { defaultOutcome_.fill(LoadOutcome::Succeed); }

void FakeAdNetwork::OnLoadRequested(Record& r) {
    const std::size_t i = Index(r.format);
    ++loads_[i];
    LoadOutcome outcome = defaultOutcome_[i];
    // Queued outcomes are used up first. With Fail and Hold queued and Succeed as the default,
    // four loads give Fail, Hold, Succeed, Succeed.
    if (!queued_[i].empty()) {
        outcome = queued_[i].front();
        queued_[i].pop_front();
    }
    switch (outcome) {
        case LoadOutcome::Succeed: Post(r.id, EventType::Loaded); break;
        case LoadOutcome::Fail: Post(r.id, EventType::FailedToLoad, failMessage); break;
        case LoadOutcome::Hold: held_.push_back(r.id); break;
    }
}

void FakeAdNetwork::ResolveHeldLoads(AdFormat format, bool succeed) {
    std::vector<uint32_t> keep;
    for (uint32_t id : held_) {
        Record* r = Find(id);
        // An advertisement that no longer exists is dropped from the held list without an event.
        if (!r) continue;
        if (r->format != format) {
            keep.push_back(id);
            continue;
        }
        if (succeed) Post(id, EventType::Loaded);
        else Post(id, EventType::FailedToLoad, failMessage);
    }
    // Replaced only after the loop, which is still walking held_. Loads of other formats stay
    // held, in their old order.
    held_ = std::move(keep);
}

void FakeAdNetwork::OnShowRequested(Record& r) {
    ++shows_[Index(r.format)];
    Post(r.id, EventType::Opening);
}

FakeAdNetwork::Record* FakeAdNetwork::Showing(AdFormat format) {
    for (Record* r : Records(format))
        if (r->state == State::Showing) return r;
    return nullptr;
}

bool FakeAdNetwork::IsShowing(AdFormat format) const {
    for (const Record* r : Records(format))
        if (r->state == State::Showing) return true;
    return false;
}

bool FakeAdNetwork::EarnReward() {
    Record* r = Showing(AdFormat::Rewarded);
    if (!r) return false;
    // The record stays in the Showing state here, so a Close before the next Update still finds
    // the video.
    Post(r->id, EventType::EarnedReward, {}, Reward{"coins", 1.0});
    return true;
}

bool FakeAdNetwork::Close(AdFormat format) {
    Record* r = Showing(format);
    if (!r) return false;
    // Closed at once, so a second Close before the next Update finds nothing on screen.
    r->state = State::Used;
    Post(r->id, EventType::Closed);
    return true;
}

bool FakeAdNetwork::TapBanner() {
    for (Record* r : Records(AdFormat::Banner)) {
        // Only the first visible banner gets the tap.
        if (r->bannerVisible) {
            Post(r->id, EventType::Opening);
            return true;
        }
    }
    return false;
}

bool FakeAdNetwork::BannerVisible() const {
    for (const Record* r : Records(AdFormat::Banner))
        if (r->bannerVisible) return true;
    return false;
}

std::string FakeAdNetwork::LastUnitId(AdFormat format) const {
    // Counts on Records putting the newest advertisement last.
    const auto list = Records(format);
    return list.empty() ? std::string() : list.back()->unitId;
}

BannerType FakeAdNetwork::LastBannerType() const {
    const auto list = Records(AdFormat::Banner);
    // SmartBanner is also the answer when no banner exists; LiveCount tells the two cases apart.
    return list.empty() ? BannerType::SmartBanner : list.back()->bannerType;
}

}  // namespace ads
