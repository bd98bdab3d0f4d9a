#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// An interned tag: comparing two tags is an integer compare. Interning happens once,
// when a tag is first named (typically at start-up), never per step.
class Tag {
public:
    constexpr Tag() = default;
    // Returns the tag for a name, creating it on first use. "Untagged" and "" are the empty tag.
    static Tag Intern(std::string_view name);
    const std::string& Name() const;
    uint32_t id() const { return id_; }
    bool empty() const { return id_ == 0; }
    friend bool operator==(Tag a, Tag b) { return a.id_ == b.id_; }
    friend bool operator!=(Tag a, Tag b) { return a.id_ != b.id_; }

private:
    explicit constexpr Tag(uint32_t id) : id_(id) {}
    uint32_t id_ = 0;
};

}  // namespace engine
