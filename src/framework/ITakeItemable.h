#pragma once

namespace framework {

// Something that picks up an item of a game's own kind (a power-up, a board item) when it
// touches one.
template <class Kind>
class ITakeItemable {
public:
    virtual ~ITakeItemable() = default;
    virtual void TakeItem(Kind kind) = 0;
};

}  // namespace framework
