/*
 * Answers a load request by posting a failure event with its reason.
 */
#include "ads/OfflineAdNetwork.h"

namespace ads {

void OfflineAdNetwork::OnLoadRequested(Record& r) {
    Post(r.id, EventType::FailedToLoad, "advertising is switched off in this build");
}

}  // namespace ads
