/*
 * Turns the boards' JSON into BoardLayout values, dropping damaged entries with or without a
 * warning instead of failing as a whole. Load reads the file and hands it to Parse, which runs
 * ParseBoard on each board. There the order matters: nodes become boxes first, paths look the
 * nodes up and append the boxes between them, and cups and routes are then checked against both.
 * Boxes are referred to by their index in the board's list, so that list is only ever appended to.
 */
#include "adventure/BoardContent.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <map>

#include "core/ContentJson.h"
#include "core/GameHelper.h"
#include "engine/core/Log.h"

namespace adventure {

namespace {

using nlohmann::json;

// Writes out only when j is an array of exactly two numbers. Callers that ignore the result rely
// on this: a damaged value leaves their default in place.
bool Vec2Of(const json& j, glm::vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

// A missing name, a value that is not a string and a colour with zero alpha all give the fallback,
// so a board cannot choose a fully transparent colour.
engine::Color ColorOf(const json& j, const char* name, engine::Color fallback) {
    if (!j.contains(name) || !j[name].is_string()) return fallback;
    const engine::Color c = core::GameHelper::GetColorFromString(j[name].get<std::string>());
    return c.a > 0.0f ? c : fallback;
}

// The boxes of a node-to-node walk, in order, from the board's paths (either direction).
bool Walk(const BoardLayout& b, const std::map<std::string, int>& nodes,
          const std::vector<std::string>& names, const std::vector<std::pair<int, int>>& pathEnds,
          std::vector<glm::vec2>& out) {
    // The walk is a closed loop, so names A, B, C mean the legs A-B, B-C and C-A, and the last
    // needs a path too. On failure out may already hold some points; the caller must discard it.
    if (names.size() < 2) return false;
    for (std::size_t k = 0; k < names.size(); ++k) {
        const auto from = nodes.find(names[k]);
        const auto to = nodes.find(names[(k + 1) % names.size()]);
        if (from == nodes.end() || to == nodes.end()) return false;
        bool found = false;
        for (std::size_t p = 0; p < pathEnds.size() && !found; ++p) {
            const std::vector<int>& boxes = b.paths[p].boxes;
            if (pathEnds[p] == std::make_pair(from->second, to->second)) {
                // A leg leaves out its last box because the next leg begins with it. For boxes 0,
                // 5, 6, 1 the forward walk adds 0, 5, 6 and the backward one 1, 6, 5, so no corner
                // appears twice.
                for (std::size_t i = 0; i + 1 < boxes.size(); ++i)
                    out.push_back(b.boxes[static_cast<std::size_t>(boxes[i])].pos);
                found = true;
            } else if (pathEnds[p] == std::make_pair(to->second, from->second)) {
                for (std::size_t i = boxes.size() - 1; i > 0; --i)
                    out.push_back(b.boxes[static_cast<std::size_t>(boxes[i])].pos);
                found = true;
            }
        }
        if (!found) return false;
    }
    return true;
}

// Fills b over its defaults and returns false only when the nodes or paths are missing, or when no
// box or no path survives. A false result can leave b partly filled.
bool ParseBoard(const json& j, BoardLayout& b) {
    if (!j.is_object() || !j.contains("nodes") || !j["nodes"].is_object() || !j.contains("paths"))
        return false;
    b.name = core::content_json::String(j, "name", "Board");
    if (j.contains("size")) Vec2Of(j["size"], b.size);
    b.water = ColorOf(j, "water", b.water);
    b.waterDeep = ColorOf(j, "waterDeep", b.waterDeep);
    b.shore = ColorOf(j, "shore", b.shore);
    b.ground = ColorOf(j, "ground", b.ground);
    b.groundAlt = ColorOf(j, "groundAlt", b.groundAlt);
    b.path = ColorOf(j, "path", b.path);
    b.pathEdge = ColorOf(j, "pathEdge", b.pathEdge);
    b.decor = core::content_json::String(j, "decor", b.decor);
    if (j.contains("island") && j["island"].is_object()) {
        if (j["island"].contains("halfSize")) Vec2Of(j["island"]["halfSize"], b.islandHalfSize);
        b.islandCorner = core::content_json::Float(j["island"], "corner", b.islandCorner);
    }

    std::map<std::string, int> nodes;
    for (const auto& [name, node] : j["nodes"].items()) {
        BoxLayout box;
        // A node without a type counts as "A", an Arrow. One that is not an object gets an empty
        // letter and is rejected below.
        const std::string letter = node.is_object() ? core::content_json::String(node, "type", "A") : "";
        if (!node.is_object() || !node.contains("pos") || !Vec2Of(node["pos"], box.pos) ||
            letter.size() != 1 || !BoxTypeFromLetter(letter[0], box.type)) {
            engine::Log::Warning("Board '{}': node '{}' is damaged and left out", b.name, name);
            continue;
        }
        // The index is taken before the push, so it is the place the new box will have.
        nodes[name] = static_cast<int>(b.boxes.size());
        b.boxes.push_back(box);
    }
    std::vector<std::pair<int, int>> pathEnds;
    for (const json& p : j["paths"]) {
        const std::string from = core::content_json::String(p, "from", "");
        const std::string to = core::content_json::String(p, "to", "");
        const std::string letters = core::content_json::String(p, "boxes", "");
        const auto a = nodes.find(from), z = nodes.find(to);
        AdventureBoxType check{};
        bool lettersOk = true;
        // All letters are checked before any box is added, so a bad one drops the whole path
        // without leaving stray boxes behind. This is also why the conversion further down can
        // ignore its result.
        for (char c : letters) lettersOk = lettersOk && BoxTypeFromLetter(c, check);
        if (a == nodes.end() || z == nodes.end() || a == z || !lettersOk) {
            engine::Log::Warning("Board '{}': the path {}-{} is damaged and left out", b.name, from, to);
            continue;
        }
        // Positions are copied, not referenced, because b.boxes grows in the loop below and may
        // move its elements.
        const glm::vec2 pa = b.boxes[static_cast<std::size_t>(a->second)].pos;
        const glm::vec2 pz = b.boxes[static_cast<std::size_t>(z->second)].pos;
        PathLayout path;
        path.boxes.push_back(a->second);
        const int n = static_cast<int>(letters.size());
        std::vector<int> run;  // neighbouring lands of this path
        // Gives each box of the run the full list of its members, itself included, then starts
        // afresh. With "WWAW" and a first new index of 10, boxes 10 and 11 both get {10, 11} and
        // box 13 gets {13}. An empty run changes nothing.
        auto closeLand = [&] {
            for (int i : run) b.boxes[static_cast<std::size_t>(i)].land = run;
            run.clear();
        };
        for (int k = 0; k < n; ++k) {
            BoxLayout box;
            BoxTypeFromLetter(letters[static_cast<std::size_t>(k)], box.type);
            // Dividing by n + 1 keeps the boxes off the nodes: three letters land at 1/4, 1/2 and
            // 3/4 of the way. With no letters the path is just its two nodes.
            box.pos = pa + (pz - pa) * (static_cast<float>(k + 1) / static_cast<float>(n + 1));
            const int index = static_cast<int>(b.boxes.size());
            b.boxes.push_back(box);
            path.boxes.push_back(index);
            if (box.type == AdventureBoxType::Attack) run.push_back(index);
            else closeLand();
        }
        // Closes a run that lasts up to the final letter, which no other box has ended.
        closeLand();
        path.boxes.push_back(z->second);
        b.paths.push_back(std::move(path));
        // Must go together with the push to b.paths: Walk finds a path by its position in pathEnds
        // and reads the same position in b.paths.
        pathEnds.emplace_back(a->second, z->second);
    }
    // A node that is a land stands alone.
    for (std::size_t i = 0; i < b.boxes.size(); ++i)
        if (b.boxes[i].type == AdventureBoxType::Attack && b.boxes[i].land.empty())
            b.boxes[i].land = {static_cast<int>(i)};

    if (j.contains("cups") && j["cups"].is_array())
        for (const json& c : j["cups"]) {
            // Only node names are looked up, so a cup box placed by a path's letters cannot be
            // listed.
            const auto it = c.is_string() ? nodes.find(c.get<std::string>()) : nodes.end();
            if (it == nodes.end() ||
                b.boxes[static_cast<std::size_t>(it->second)].type != AdventureBoxType::Cup) {
                engine::Log::Warning("Board '{}': a cup entry names no cup box and is left out", b.name);
                continue;
            }
            b.cups.push_back(it->second);
        }
    // At most four positions are read; a missing or damaged one keeps its default.
    if (j.contains("start") && j["start"].is_array())
        for (std::size_t s = 0; s < 4 && s < j["start"].size(); ++s) Vec2Of(j["start"][s], b.start[s]);
    if (j.contains("startPad") && j["startPad"].is_object()) {
        const json& pad = j["startPad"];
        if (pad.contains("from")) Vec2Of(pad["from"], b.startPadFrom);
        if (pad.contains("to")) Vec2Of(pad["to"], b.startPadTo);
        b.startPadHalfWidth = core::content_json::Float(pad, "halfWidth", b.startPadHalfWidth);
    }
    if (j.contains("revive") && j["revive"].is_array())
        for (const json& r : j["revive"]) {
            glm::vec2 p;
            if (Vec2Of(r, p)) b.revive.push_back(p);
        }
    if (j.contains("decorations") && j["decorations"].is_array())
        for (const json& r : j["decorations"]) {
            glm::vec2 p;
            if (Vec2Of(r, p)) b.decorations.push_back(p);
        }
    if (j.contains("routes") && j["routes"].is_array())
        for (const json& r : j["routes"]) {
            std::vector<std::string> names;
            if (r.is_array())
                for (const json& n : r)
                    if (n.is_string()) names.push_back(n.get<std::string>());
            // A fresh list for each route, so the points of a failed walk are dropped with it.
            std::vector<glm::vec2> anchors;
            if (!Walk(b, nodes, names, pathEnds, anchors)) {
                engine::Log::Warning("Board '{}': a route does not follow the paths and is left out", b.name);
                continue;
            }
            b.routes.push_back(std::move(anchors));
        }
    return !b.boxes.empty() && !b.paths.empty();
}

}  // namespace

// Letters are case-sensitive, and out is left untouched for an unknown one.
bool BoxTypeFromLetter(char letter, AdventureBoxType& out) {
    switch (letter) {
        case 'C': out = AdventureBoxType::Cup; return true;
        case 'A': out = AdventureBoxType::Arrow; return true;
        case 'S': out = AdventureBoxType::Star; return true;
        case 'X': out = AdventureBoxType::Skullcap; return true;
        case 'W': out = AdventureBoxType::Attack; return true;
        case 'H': out = AdventureBoxType::Health; return true;
        case 'K': out = AdventureBoxType::Key; return true;
        default: return false;
    }
}

BoardsContent BoardsContent::Parse(const std::string& text) {
    BoardsContent c;
    // With exceptions turned off, broken text yields a discarded value, which is not an object and
    // so takes the warning path below.
    const json j = json::parse(text, nullptr, false);
    if (!j.is_object()) {
        engine::Log::Warning("The adventure boards are damaged: no board is available");
        return c;
    }
    c.boxSize = core::content_json::Float(j, "boxSize", c.boxSize);
    c.pathHalfWidth = core::content_json::Float(j, "pathHalfWidth", c.pathHalfWidth);
    c.routeSpeed = core::content_json::Float(j, "routeSpeed", c.routeSpeed);
    if (j.contains("boards") && j["boards"].is_array())
        for (const json& b : j["boards"]) {
            // A new layout for each board, so nothing from a rejected one carries over to the
            // next.
            BoardLayout layout;
            if (ParseBoard(b, layout)) c.boards.push_back(std::move(layout));
            else engine::Log::Warning("An adventure board is damaged and left out");
        }
    return c;
}

// A file that cannot be read gives the default content with no boards. Otherwise the JSON is
// turned back into text so that loading and direct parsing share the checks in Parse.
BoardsContent BoardsContent::Load(const std::filesystem::path& contentDir) {
    const std::optional<json> j = core::content_json::ReadFile(contentDir / "adventure", "boards.json");
    if (!j) return {};
    return Parse(j->dump());
}

}  // namespace adventure
