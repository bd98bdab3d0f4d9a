/*
 * Builds the tuning configuration from JSON text and hands out its parts. Loading starts from a
 * default-filled Configs, lets the record reader overwrite the fields it can parse, then puts back
 * tables that parsed but break a rule the game relies on, and logs the problems together. The
 * sub-configuration getters go through Ins(), so they depend on a Configs being loaded.
 */
#include "core/Configs.h"

#include <algorithm>

#include "core/ConfigsJson.h"
#include "core/ContentJson.h"

namespace core {

namespace {
// Checks a table read from the file; a table the game cannot use goes back to its default.
template <class T>
void KeepUsable(std::vector<T>& table, const std::vector<T>& fallback, bool usable, const char* name,
                std::string_view why, JsonProblems& problems) {
    if (usable) return;
    table = fallback;
    problems.Add(name, why);
}
template <class T>
bool Ascending(const std::vector<T>& v) {
    // Equal neighbours pass, so {1, 1, 2} counts as ascending, while {2, 1} and an empty table do
    // not.
    return !v.empty() && std::is_sorted(v.begin(), v.end());
}
}  // namespace

std::filesystem::path Configs::DefaultPath() { return content_json::ResolveContentDir({}) / "configs.json"; }

const Configs& Configs::Defaults() {
    // The Unlisted constructor is protected, so a derived type is needed to reach it; the static
    // is built on the first call and shared afterwards.
    struct Fallback : Configs {
        Fallback() : Configs(Unlisted{}) {}
    };
    static const Fallback defaults;
    return defaults;
}

std::unique_ptr<Configs> Configs::LoadFile(const std::filesystem::path& path) {
    return FromJsonText(ReadTextFile(path), path.string());
}

std::unique_ptr<Configs> Configs::FromJsonText(const std::optional<std::string>& text,
                                               std::string_view source) {
    // Making the object already registers it as loaded, so while a second Configs is alive an
    // uncached Ins() gives null.
    auto configs = std::make_unique<Configs>();
    JsonProblems problems = ReadRecordFromText(text, *configs);

    // Defaults from the records themselves (a second Configs would count as a second loaded asset).
    const std::vector<int> keyDefaults(DEFAULT_NUMBER_KEY_CORRESPONSE.begin(),
                                       DEFAULT_NUMBER_KEY_CORRESPONSE.end());
    // The core:: prefix is needed: inside a member function the bare name finds the static getter
    // instead of the type.
    const core::NinjaWarriorConfigs ninjaDefaults;
    const core::ColorSwitchConfigs colorSwitchDefaults;
    auto& ninja = configs->_ninjaWarriorConfigs;
    auto& colorSwitch = configs->_colorSwitchConfigs;
    // One entry per placing; the placing bonus indexes it by the placing.
    KeepUsable(configs->adventureNumberKeyCorresponse, keyDefaults,
               configs->adventureNumberKeyCorresponse.size() == 4, "adventureNumberKeyCorresponse",
               "needs four entries", problems);
    // The band look-ups scan the tables as ascending thresholds.
    KeepUsable(ninja.distanceCal, ninjaDefaults.distanceCal, Ascending(ninja.distanceCal),
               "_ninjaWarriorConfigs.distanceCal", "needs ascending entries", problems);
    KeepUsable(ninja.healthCal, ninjaDefaults.healthCal, Ascending(ninja.healthCal),
               "_ninjaWarriorConfigs.healthCal", "needs ascending entries", problems);
    // Every computer seat draws one personality per match.
    KeepUsable(ninja.balances, ninjaDefaults.balances, !ninja.balances.empty(),
               "_ninjaWarriorConfigs.balances", "needs an entry", problems);
    // An empty JSON array parses without complaint, so it has to be caught here.
    KeepUsable(colorSwitch.balances, colorSwitchDefaults.balances, !colorSwitch.balances.empty(),
               "_colorSwitchConfigs.balances", "needs an entry", problems);

    // Comes after the table checks so that their findings join the parse problems in the same
    // warning.
    WarnJsonProblems(source, problems);
    return configs;
}

nlohmann::ordered_json Configs::ToJson() const {
    nlohmann::ordered_json j;
    JsonFieldWriter writer(j);
    Visit(*this, writer);
    return j;
}

// The pointer reaches into the loaded Configs and dies with it, so fetch it again rather than keep
// it.
core::AliveConfigs* Configs::AliveConfigs() {
    auto* c = Ins();
    return c ? &c->_aliveConfigs : nullptr;
}
core::ColorSwitchConfigs* Configs::ColorSwitchConfigs() {
    auto* c = Ins();
    return c ? &c->_colorSwitchConfigs : nullptr;
}
core::NinjaWarriorConfigs* Configs::NinjaWarriorConfigs() {
    auto* c = Ins();
    return c ? &c->_ninjaWarriorConfigs : nullptr;
}
core::DynamiteConfigs* Configs::DynamiteConfigs() {
    auto* c = Ins();
    return c ? &c->_dynamiteConfigs : nullptr;
}
core::RunConfigs* Configs::RunConfigs() {
    auto* c = Ins();
    return c ? &c->_runConfigs : nullptr;
}

void Configs::FirstInitialize() { engine::Log::Debug("This message will output before awake"); }

}  // namespace core
