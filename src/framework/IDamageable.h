#pragma once

namespace framework {

// Something a plain bullet can hit.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual void TakeDamage(int damage) = 0;
};

// Something hit on behalf of an owner: a seat (PlayerType) or a team (PlayerTeam).
template <class Owner>
class IDamageableOwned {
public:
    virtual ~IDamageableOwned() = default;
    virtual void TakeDamage(Owner owner) = 0;
};

}  // namespace framework
