/*
 * Takes a snapshot of the Capture Flag settings, so later changes to the configuration do not
 * reach a copy already made.
 */
#pragma once
#include "core/Configs.h"

namespace minigames {

// The numbers Capture Flag reads, from the live tuning or, without one, their defaults.
struct CaptureFlagTuning {
    int captureMaxNumberBullet = 5;
    float captureTimeTankSpawnBullet = 2.5f;
    float speed = 2.0f;
    int numberMaxBullet = 5;
    int capturePerCentApearItem = 15;
    float captureSpeedRotate = 1.1f;
    float captureTimeCanonSpawnPerBullet = 0.5f;
    float captureTimeLaserShow = 3.0f;
    float captureTimeWaitSpawnLaser = 1.0f;

    static CaptureFlagTuning Of(const core::Configs* c) {
        CaptureFlagTuning t;
        // The initialisers above stand only when c is null. A new field needs its own line below,
        // or it keeps its default.
        if (!c) return t;
        t.captureMaxNumberBullet = c->captureMaxNumberBullet;
        t.captureTimeTankSpawnBullet = c->captureTimeTankSpawnBullet;
        t.speed = c->speed;
        // Read from the nested _aliveConfigs, while the other fields come from the top level.
        t.numberMaxBullet = c->_aliveConfigs.numberMaxBullet;
        t.capturePerCentApearItem = c->capturePerCentApearItem;
        t.captureSpeedRotate = c->captureSpeedRotate;
        t.captureTimeCanonSpawnPerBullet = c->captureTimeCanonSpawnPerBullet;
        t.captureTimeLaserShow = c->captureTimeLaserShow;
        t.captureTimeWaitSpawnLaser = c->captureTimeWaitSpawnLaser;
        return t;
    }
};

}  // namespace minigames
