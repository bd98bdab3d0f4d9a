#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

// The card's channels are summed with a fixed headroom (every channel at MIX_HEADROOM of its
// volume), so that several loud sounds at once add up without reaching the ends of the 16-bit
// range, where the mixer would cut them off hard. LimitMix then brings the sum back to its level:
// quiet passages come out exactly as they went in (at one bit less of resolution), and only peaks
// above LIMIT_KNEE of full scale are bent smoothly under full scale instead of clipping.
inline constexpr float MIX_HEADROOM = 0.5f;
inline constexpr float LIMIT_KNEE = 0.8f;

// Restores the level of a mix made at MIX_HEADROOM and soft-limits its peaks, in place.
void LimitMix(int16_t* samples, std::size_t count);

}  // namespace engine
