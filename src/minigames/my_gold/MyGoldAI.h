#pragma once
#include <glm/vec2.hpp>

#include <vector>

#include "engine/core/Behaviour.h"

namespace minigames {

class Gold;
class MyGoldBox;
class MyGoldPlayer;

enum class TypeBot : int { FindGoal = 0, FindTarget = 1 };

// The computer player of a My Gold seat: it goes for a gold piece drawn at random among those its
// seat may take (a new draw every 3 s until it has one), then carries it home. It finds its way
// round the rocks on the arena's walking grid and steers only with the seat's stick, moving on to
// the next waypoint within 0.8 units.
class MyGoldAI : public engine::Behaviour {
public:
    static constexpr float FIND_SECONDS = 3.0f;
    static constexpr float NEXT_WAYPOINT_DISTANCE = 0.8f;
    // How often the way is worked out again (pushed about by others, it may have drifted).
    static constexpr float REPATH_SECONDS = 1.0f;

    MyGoldPlayer* player = nullptr;
    TypeBot state = TypeBot::FindTarget;
    MyGoldBox* goal = nullptr;
    Gold* target = nullptr;
    float timeFindingTarget = 0.0f;

    void OnShow(MyGoldPlayer* owner, MyGoldBox* home);
    void FindTarget();
    // Heads home with a gold piece.
    void FindGoal();
    // The point the path leads to (the setter's destination), if any.
    bool HasDestination() const { return hasDestination_; }
    glm::vec2 destination() const { return destination_; }

    void FixedUpdate() override;

private:
    void SetDestination(bool has, glm::vec2 at);
    void Repath();
    bool hasDestination_ = false;
    glm::vec2 destination_{0.0f};
    std::vector<glm::vec2> path_;
    std::size_t next_ = 0;
    float repath_ = 0.0f;
};

}  // namespace minigames
