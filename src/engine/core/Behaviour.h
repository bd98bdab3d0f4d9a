#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

// A component that runs timed routines. Routines end when the object is deactivated or destroyed;
// disabling the behaviour alone does not end them.
class Behaviour : public Component {
public:
    // Starts a routine at once: it runs up to its first wait before this returns.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;
};

}  // namespace engine
