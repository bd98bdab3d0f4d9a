// The profile loader over any content of its six saved files: never crashes, hangs or leaks, and
// always gives a usable profile (sane ranges, four seats, five calendar entries, no ready claim
// that the saved count does not allow).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <fstream>

#include "FuzzSupport.h"
#include "app/Game.h"
#include "core/EncryptHelper.h"
#include "core/GameManager.h"
#include "engine/core/Clock.h"
#include "engine/storage/KeyValueStore.h"

namespace {

const char* const KEYS[] = {
    "Is First Play", "Player Data",          "Color Data",  "Hat Data",   "Effect Data", "RewardState 7 day",
    "Music Volume",  "Sound Volume",         "Coins",       "Levels",     "Exp",         "Time wait spin",
    "Video Count",   "Time start free coin", "Count 7 day", "Time 7 day", "Coin Wait",   "Number free coins"};
const char* const LISTS[] = {"Player Data", "Color Data", "Hat Data", "Effect Data", "RewardState 7 day"};

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    fuzz::ClearScratch();
    FuzzedDataProvider in(data, size);
    const auto& dir = fuzz::ScratchFolder();
    {
        // The files as bytes, or as the protected text of what the input gives (so the JSON and
        // number parsers behind the protection see it too).
        engine::DataFolder folder(dir);
        engine::KeyValueStore store(folder);
        core::EncryptHelper helper(store, folder);
        if (in.ConsumeBool()) {
            engine::KeyValueStore::Transaction tx(store);
            for (const char* key : KEYS)
                if (in.ConsumeBool()) store.Set(key, helper.EncryptString(in.ConsumeRandomLengthString(40)));
        } else {
            folder.WriteText("prefs.json", in.ConsumeRandomLengthString(400));
        }
        for (const char* list : LISTS) {
            switch (in.ConsumeIntegralInRange(0, 2)) {
                case 0: break;
                case 1:
                    folder.WriteText(list, helper.EncryptString(in.ConsumeRandomLengthString(200)));
                    break;
                default: folder.WriteText(list, in.ConsumeRandomLengthString(200)); break;
            }
        }
    }
    engine::FakeClock clock(engine::DateTime::FromParts(2026, 4, 1, 10, 0, 0));
    app::GameOptions o;
    o.clock = &clock;
    o.dataFolder = dir;
    for (int launch = 0; launch < 2; ++launch) {
        app::Game g(o);
        g.RunSeconds(1.1f);
        const core::GameManager& m = g.gameManager();
        Check(m.Coin() >= 0 && m.Level() >= 1 && m.Exp() >= 0 && m.CoinWait() >= 0);
        Check(m.MusicVolume() >= 0 && m.MusicVolume() <= 100 && m.SoundVolume() >= 0 &&
              m.SoundVolume() <= 100);
        Check(m.ListJsonPlayerData().size() == 4);
        Check(m.RewardState7Days().size() == 5);
        Check(m.CurrentCount7Days() >= 0 && m.CurrentCount7Days() < 5);
        Check(m.ColorDatas().size() == m.shopData.colorDatas.size());
        Check(m.HatDatas().size() == m.shopData.hatDatas.size());
        Check(m.EffectDatas().size() == m.shopData.effectDatas.size());
        for (int i = 0; i < m.CurrentCount7Days(); ++i)
            Check(m.RewardState7Days()[static_cast<std::size_t>(i)] == core::RewardState::Claimed);
    }
    return 0;
}
