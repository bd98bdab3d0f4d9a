/*
 * Gives each distinct name an id that is its index in one shared table, which only grows, so
 * Name() is a plain lookup.
 */
#include "engine/core/Tag.h"

#include <deque>
#include <unordered_map>

namespace engine {
namespace {
struct TagTable {
    // push_back on a deque leaves existing strings in place, so references handed out by Name()
    // stay good.
    std::deque<std::string> names{"Untagged"};
    std::unordered_map<std::string, uint32_t> ids{{"Untagged", 0}, {"", 0}};
};
TagTable& Table() {
    static TagTable table;
    return table;
}
}  // namespace

Tag Tag::Intern(std::string_view name) {
    auto& t = Table();
    std::string key(name);
    if (auto it = t.ids.find(key); it != t.ids.end()) return Tag(it->second);
    auto id = static_cast<uint32_t>(t.names.size());
    t.names.push_back(key);
    t.ids.emplace(std::move(key), id);
    return Tag(id);
}

const std::string& Tag::Name() const { return Table().names[id_]; }

}  // namespace engine
