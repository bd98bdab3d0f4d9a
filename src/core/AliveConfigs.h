#pragma once

namespace core {

// Tuning of Alive (the bullet, level-up, shield, speed and size timers are also read by Capture Flag).
struct AliveConfigs {
    int numberMaxBullet = 5;
    float timeLoadBullet = 2.5f;
    float speed = 2.0f;
    float timePlanePass = 10.0f;
    float timeHideItem = 5.0f;
    float timeLevelUp = 3.0f;
    float timeShield = 5.0f;
    float timeInsSpeed = 5.0f;
    float timeDesSize = 5.0f;
    float timeWaitForItemValid = 2.0f;  // kept for the authored file; nothing reads it

    template <class Self, class V>
    static void Visit(Self& s, V& v) {
        v("numberMaxBullet", s.numberMaxBullet);
        v("timeLoadBullet", s.timeLoadBullet);
        v("speed", s.speed);
        v("timePlanePass", s.timePlanePass);
        v("timeHideItem", s.timeHideItem);
        v("timeLevelUp", s.timeLevelUp);
        v("timeShield", s.timeShield);
        v("timeInsSpeed", s.timeInsSpeed);
        v("timeDesSize", s.timeDesSize);
        v("timeWaitForItemValid", s.timeWaitForItemValid);
    }
};

}  // namespace core
