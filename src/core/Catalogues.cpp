/*
 * Fills the game, shop and seven-day catalogues from JSON files in the content folder, through
 * LoadOne for each. Load starts from default values, so whatever a file does not supply keeps its
 * default.
 */
#include "core/Catalogues.h"

#include <nlohmann/json.hpp>

#include "core/ContentJson.h"
#include "engine/core/Log.h"

namespace core {

namespace {
template <class T>
std::optional<nlohmann::json> LoadOne(const std::filesystem::path& dir, const char* file, T& out) {
    // The document is returned even when FromJson refuses it, so Load can still read the seats
    // from it.
    auto j = content_json::ReadFile(dir, file);
    if (j && !T::FromJson(*j, out))
        engine::Log::Warning("The catalogue {} is incomplete; using the built-in one", (dir / file).string());
    return j;
}
}  // namespace

Catalogues Catalogues::Load(const std::filesystem::path& contentDir) {
    Catalogues c;
    const auto games = LoadOne(contentDir, GameData::FILE_NAME, c.gameData);
    LoadOne(contentDir, ShopData::FILE_NAME, c.shopData);
    LoadOne(contentDir, Data7Days::FILE_NAME, c.data7Days);
    if (const auto& j = games) {
        const auto it = j->find("seatPositions");
        // The list must match the seat count exactly; within it, a malformed entry leaves only its
        // own seat at the default.
        if (it != j->end() && it->is_array() && it->size() == c.seatPositions.size()) {
            for (std::size_t s = 0; s < c.seatPositions.size(); ++s) {
                const auto& p = (*it)[s];
                if (p.is_array() && p.size() >= 2 && p[0].is_number() && p[1].is_number())
                    c.seatPositions[s] = {p[0].get<float>(), p[1].get<float>(), 0.0f};
            }
        }
    }
    return c;
}

}  // namespace core
