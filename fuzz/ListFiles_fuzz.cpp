// The saved list texts and the saved numbers and dates: any bytes either parse into a valid value
// that is written back to the same text form, or are refused; nothing crashes.
#include <cstdlib>

#include "FuzzSupport.h"
#include "core/EncryptHelper.h"
#include "core/GameHelper.h"
#include "core/JsonHelper.h"
#include "engine/core/Clock.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

template <class T>
void RoundTrip(std::string_view text) {
    const auto list = core::JsonHelper::FromJson<T>(text);
    if (!list) return;
    const auto again = core::JsonHelper::FromJson<T>(core::JsonHelper::ToJson(*list));
    Check(again && *again == *list);
    Check(core::JsonHelper::FromJson<T>(core::JsonHelper::ToJson(*list, true)) == list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string_view raw = fuzz::AsText(data, size);
    const std::string plain = core::EncryptHelper::Protect(raw, core::StorageSettings{}.protectionKey);
    for (std::string_view text : {raw, std::string_view(plain)}) {
        RoundTrip<core::ItemState>(text);
        RoundTrip<core::RewardState>(text);
        RoundTrip<core::JsonPlayerData>(text);
        RoundTrip<int>(text);
        if (const auto d = core::GameHelper::ConvertStringToDateTime(text)) {
            const auto again = engine::DateTime::Parse(d->ToString());
            Check(again && *again == *d);
        }
    }
    // Protection is its own inverse and keeps the length.
    Check(core::EncryptHelper::Protect(plain, core::StorageSettings{}.protectionKey) == raw);
    Check(plain.size() == raw.size());
    return 0;
}
