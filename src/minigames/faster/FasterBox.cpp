/*
 * Runs the slot box as a countdown cycle. Roll draws the result at once and arms the flicker, Step
 * spends timeRoll on swapping pictures, then reveals the drawn result and runs timeWait down. The
 * box does not restart itself: its owner watches isDone and timeWait and calls Roll again. Score
 * and ShowTake read boxType, so both have to be called before the next Roll replaces it. The
 * Update methods only animate sprites, in frame time.
 */
#include "minigames/faster/FasterBox.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace minigames {

namespace {
constexpr float JOLT = 0.15f;
constexpr float TAKE_SECONDS = 0.5f;
}  // namespace

void FasterKnot::LocalMove() {
    // The rest place is stored on the first jolt only. A later call can come mid-jolt, when the
    // mat is displaced, and storing that place would make it creep away.
    if (!homeKnown_) {
        home_ = transform().localPosition();
        homeKnown_ = true;
    }
    age_ = 0.0f;
}

void FasterKnot::Update() {
    if (age_ < 0.0f) return;
    age_ += time().deltaTime;
    // k rises from 0 to 1 over JOLT and falls back over the next JOLT: at 0.075 s it is 0.5, at
    // 0.15 s it is 1, at 0.225 s it is 0.5 again.
    const float k = age_ < JOLT ? age_ / JOLT : std::max(0.0f, 2.0f - age_ / JOLT);
    const glm::vec2 up = transform().up();
    transform().SetLocalPosition(home_ - up * (0.3f * k));
    if (age_ >= 2.0f * JOLT) {
        transform().SetLocalPosition(home_);
        age_ = -1.0f;
    }
}

void FasterBox::Roll(float clock, float minRoll, float maxRoll, engine::Random& random) {
    isDone = false;
    boxType = static_cast<FasterBoxType>(random.Range(0, 4));
    timeRoll = random.Range(minRoll, maxRoll);
    time = 0.1f;
    currentTime = clock;
    ++rolls;
    if (doneRing) doneRing->gameObject().SetActive(false);
}

void FasterBox::Step(float dt, float clock, engine::Random& looks) {
    if (timeRoll > 0.0f) {
        if (clock >= currentTime) {
            ShowPicture(sprites[static_cast<std::size_t>(looks.Range(0, static_cast<int>(sprites.size())))]);
            // timeRoll falls by a whole flicker interval at each swap, not by dt at each step, so
            // the roll can only end on a swap.
            currentTime += time;
            timeRoll -= time;
        }
        // The flicker slows down in the last second.
        if (timeRoll <= 1.0f) time += dt;
        return;
    }
    if (!isDone) {
        isDone = true;
        ShowPicture(sprites[static_cast<std::size_t>(boxType)]);
        timeWait = SHOW_RESULT;
        if (doneRing) {
            // Gold round coins, red round the bomb: the ring alone says which from any edge.
            doneRing->color = boxType == FasterBoxType::Bomb ? engine::Color{1.0f, 0.30f, 0.28f, 1.0f}
                                                             : engine::Color{1.0f, 0.84f, 0.22f, 1.0f};
            doneRing->gameObject().SetActive(true);
        }
    }
    timeWait -= dt;
}

int FasterBox::Score(int bombCost) const {
    // The enum value is one less than the coins shown: ThreeCoin is 2 and pays 3, while a bomb
    // with a cost of 3 gives -3.
    return boxType == FasterBoxType::Bomb ? -bombCost : static_cast<int>(boxType) + 1;
}

void FasterBox::ShowTake(glm::vec2 toward) {
    takeTo_ = toward;
    takeAge_ = 0.0f;
    if (scoreTxt) {
        scoreTxt->sprite = sprites[static_cast<std::size_t>(boxType)];
        scoreTxt->gameObject().SetActive(true);
    }
}

void FasterBox::ShowPicture(const engine::Sprite* s) {
    if (sprite && s) sprite->sprite = s;
}

void FasterBox::Update() {
    // The taken result flies to the hand that took it and shrinks away.
    if (takeAge_ < 0.0f || !scoreTxt) return;
    takeAge_ += engine::Behaviour::time().deltaTime;
    const float k = std::min(1.0f, takeAge_ / TAKE_SECONDS);
    const glm::vec2 from = transform().position();
    engine::Transform& t = scoreTxt->transform();
    // An ease-out measured from the box: at k = 0.5 the picture has already covered 0.75 of the
    // way.
    t.SetPosition(from + (takeTo_ - from) * (1.0f - (1.0f - k) * (1.0f - k)));
    t.SetLocalScale(glm::vec2(1.0f - 0.6f * k));
    scoreTxt->color.a = 1.0f - k * k;
    if (k >= 1.0f) {
        scoreTxt->gameObject().SetActive(false);
        takeAge_ = -1.0f;
    }
}

}  // namespace minigames
