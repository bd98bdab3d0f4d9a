/*
 * Default tuning values, with a visitor that passes each to a callable under its field name.
 */
#pragma once

namespace core {

// Tuning of Dynamite.
struct DynamiteConfigs {
    float speed = 2.0f;
    float timeStun = 2.0f;
    float timeWaitBag = 10.0f;
    float timeWarning = 1.5f;

    // A const Self hands out read-only fields.
    template <class Self, class V>
    static void Visit(Self& s, V& v) {
        v("speed", s.speed);
        v("timeStun", s.timeStun);
        v("timeWaitBag", s.timeWaitBag);
        v("timeWarning", s.timeWarning);
    }
};

}  // namespace core
