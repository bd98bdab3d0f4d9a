/*
 * Pairs three tunable floats with a Visit that passes each by name to a callable, const or mutable
 * alike.
 */
#pragma once

namespace core {

// Tuning of Run.
struct RunConfigs {
    float timeSpawnBox = 1.0f;
    float timeNextMoveDog = 5.0f;
    float timeMoveDog = 1.0f;

    template <class Self, class V>
    static void Visit(Self& s, V& v) {
        v("timeSpawnBox", s.timeSpawnBox);
        v("timeNextMoveDog", s.timeNextMoveDog);
        v("timeMoveDog", s.timeMoveDog);
    }
};

}  // namespace core
