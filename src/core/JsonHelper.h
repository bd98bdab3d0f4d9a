#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/GameEnums.h"
#include "core/JsonPlayerData.h"

namespace core {

// How one element of a saved list is written to and read from JSON. Reading checks the type and
// range of every member, so a hand-edited file is recognised as damaged instead of half-loaded.
template <class T, class Enable = void>
struct JsonItem;

template <>
struct JsonItem<int> {
    static nlohmann::ordered_json Write(int v) { return v; }
    static bool Read(const nlohmann::ordered_json& j, int& out) {
        if (!j.is_number_integer()) return false;
        const auto v = j.get<long long>();
        if (v < INT32_MIN || v > INT32_MAX) return false;
        out = static_cast<int>(v);
        return true;
    }
};

// Enumerations are saved as their integer values; a value outside [0, EnumCount) is damage.
template <class E>
struct EnumCount;
template <>
struct EnumCount<ItemState> {
    static constexpr int value = 3;
};
template <>
struct EnumCount<RewardState> {
    static constexpr int value = 3;
};
template <>
struct EnumCount<CostType> {
    static constexpr int value = 3;
};
template <>
struct EnumCount<RewardType> {
    static constexpr int value = 2;
};
template <>
struct EnumCount<PlayMode> {
    static constexpr int value = 3;
};
template <>
struct EnumCount<GameState> {
    static constexpr int value = GAME_COUNT;
};

template <class E>
struct JsonItem<E, std::enable_if_t<std::is_enum_v<E>>> {
    static nlohmann::ordered_json Write(E v) { return static_cast<int>(v); }
    static bool Read(const nlohmann::ordered_json& j, E& out) {
        int v = 0;
        if (!JsonItem<int>::Read(j, v) || v < 0 || v >= EnumCount<E>::value) return false;
        out = static_cast<E>(v);
        return true;
    }
};

template <>
struct JsonItem<JsonPlayerData> {
    static nlohmann::ordered_json Write(const JsonPlayerData& d) {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        j["colorIndex"] = d.colorIndex;
        j["hatIndex"] = d.hatIndex;
        j["effectIndex"] = d.effectIndex;
        return j;
    }
    static bool Read(const nlohmann::ordered_json& j, JsonPlayerData& out) {
        if (!j.is_object()) return false;
        auto member = [&](const char* name, int& v) {
            auto it = j.find(name);
            return it != j.end() && JsonItem<int>::Read(*it, v);
        };
        return member("colorIndex", out.colorIndex) && member("hatIndex", out.hatIndex) &&
               member("effectIndex", out.effectIndex);
    }
};

// The JSON text of a list: one object whose single member "Items" holds the list as an array,
// written without whitespace ({"Items":[1,0,0]}).
class JsonHelper {
public:
    // The wrapper's one member name.
    static constexpr const char* ITEMS = "Items";

    template <class T>
    static std::string ToJson(const std::vector<T>& list, bool prettyPrint = false) {
        nlohmann::ordered_json items = nlohmann::ordered_json::array();
        for (const auto& v : list) items.push_back(JsonItem<T>::Write(v));
        nlohmann::ordered_json wrapper = nlohmann::ordered_json::object();
        wrapper[ITEMS] = std::move(items);
        return wrapper.dump(prettyPrint ? 4 : -1);
    }

    // The list held in "Items", or nothing when the text is not such a wrapper or any element
    // is of the wrong type or out of range.
    template <class T>
    static std::optional<std::vector<T>> FromJson(std::string_view text) {
        const auto j = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
        if (j.is_discarded() || !j.is_object()) return std::nullopt;
        const auto it = j.find(ITEMS);
        if (it == j.end() || !it->is_array()) return std::nullopt;
        std::vector<T> out;
        out.reserve(it->size());
        for (const auto& e : *it) {
            T v{};
            if (!JsonItem<T>::Read(e, v)) return std::nullopt;
            out.push_back(v);
        }
        return out;
    }
};

}  // namespace core
