#include "engine/audio/MixLimiter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

TEST(MixLimiterTest, QuietMixesComeBackUnchangedAndPeaksBendUnderFullScale) {
    struct Case {
        int16_t in;
        int16_t out;
    };
    // Below the knee the headroom is simply taken back off.
    for (const Case c : {Case{0, 0}, Case{1000, 2000}, Case{-5000, -10000}, Case{13107, 26214}}) {
        int16_t s = c.in;
        LimitMix(&s, 1);
        EXPECT_EQ(s, c.out) << c.in;
    }
    // A sum that would just reach full scale is bent under it, not cut off there.
    int16_t full = 16384;
    LimitMix(&full, 1);
    EXPECT_GT(full, 30000);
    EXPECT_LT(full, 32000);
    // Above the knee louder stays louder (or level), and nothing wraps around.
    std::vector<int16_t> ramp;
    for (int v = -32768; v <= 32767; v += 7) ramp.push_back(static_cast<int16_t>(v));
    ramp.push_back(32767);
    std::vector<int16_t> out = ramp;
    LimitMix(out.data(), out.size());
    for (std::size_t i = 1; i < out.size(); ++i) ASSERT_GE(out[i], out[i - 1]) << ramp[i];
    EXPECT_GT(out.back(), 32000);
    EXPECT_LT(out.front(), -32000);
    EXPECT_EQ(out.front(), -out.back());
}
