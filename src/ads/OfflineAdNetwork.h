#pragma once
#include "ads/AdNetworkBase.h"

namespace ads {

// The network of a build without advertising: every load fails, so interstitial callers go on at
// once, rewarded callers receive false and no banner ever shows.
class OfflineAdNetwork final : public AdNetworkBase {
protected:
    void OnLoadRequested(Record& record) override;
    void OnShowRequested(Record& /*record*/) override {}
};

}  // namespace ads
