/*
 * Tests the tuning configuration in four steps: its built-in defaults, its loading from JSON text,
 * the look-up of the one loaded instance, and the band functions that turn a distance or health
 * into a rank. The default tables at the top are checked against ToJson in both directions, so a
 * changed default or a new field must be entered there too. The loading tests feed text to
 * FromJsonText and read the result beside a LogCapture, since the loader answers damage with
 * defaults and a warning. The look-up tests depend on which Configs objects are alive at each
 * line, so the place where one is made or destroyed is part of the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/Configs.h"
#include "engine/core/Log.h"

namespace {
using core::Configs;
using engine::LogCapture;
using engine::LogLevel;
using nlohmann::ordered_json;

// Every tuning value and its default as the game's designers set them.
const std::vector<std::pair<const char*, double>> TOP_LEVEL_DEFAULTS = {
    {"speed", 2},
    {"maxVelo", 2},
    {"speedRotate", 5},
    {"timeDelay", 1},
    {"soccerTimePlay", 90},
    {"soccerMaxGoal", 3},
    {"shockWaveTimeWarning", 2.5},
    {"stickBallTimeDelayShoot", 2.5},
    {"stickBallMaxScore", 5},
    {"chickenCatchNumberChickenSpawn", 21},
    {"fasterMinTimeRoll", 3},
    {"fasterMaxTimeRoll", 6},
    {"fasterTimeStun", 3},
    {"fasterTimePlay", 45},
    {"fasterScoreDesBomb", 3},
    {"bankMinCar", 1},
    {"bankMaxCar", 3},
    {"bankTimeSpawnNextTurn", 4},
    {"bankTimeCarMoveDone", 2},
    {"bankTimeStun", 2},
    {"bankTimeSuper", 1},
    {"bankTimePlay", 60},
    {"capturePerCentApearItem", 15},
    {"captureMaxNumberBullet", 5},
    {"captureTimeTankSpawnBullet", 2.5},
    {"captureSpeedRotate", 1.1},
    {"captureTimeCanonSpawnPerBullet", 0.5},
    {"captureTimeLaserShow", 3},
    {"captureTimeWaitSpawnLaser", 1},
    {"paintTimeTargetMove", 4},
    {"paintMultiplyTarget2", 1.5},
    {"paintMultiplyTarget3", 2},
    {"paintScoreTarget1", 10},
    {"paintScoreTarget2", 20},
    {"paintScoreTarget3", 30},
    {"paintMaxBullet", 5},
    {"paintTimeSpawnMaxBullet", 2},
    {"paintAngleRotate", 30},
    {"paintTimePlay", 60},
    {"snowTimePerSpawnBall", 1.5},
    {"snowTimePerInsNumberBall", 3},
    {"snowMaxNumberBall", 8},
    {"myGoldTimePlay", 60},
    {"racingNumberRound", 3},
    {"dunkMinTimeRan", 3},
    {"dunkMaxTimeRan", 6},
    {"dunkTimePlay", 60},
    {"dunkTimeBasketMove", 7},
    {"warzoneRocketDamage", 10},
    {"warzoneTimeSpawnRocket", 3},
    {"warzoneMaxNumberRocket", 5},
    {"warzoneTimeRocketActive", 10},
    {"warzoneHealthRestore", 10},
    {"warzoneTimeSpawnHealthRestore", 4},
    {"warzoneMaxNumberHealthRestore", 6},
    {"warzoneTimeHealthRestoreActive", 7},
    {"warzoneShieldValid", 1},
    {"warzoneTimeSpawnShield", 6},
    {"warzoneMaxNumberShield", 2},
    {"warzoneTimeShieldActive", 10},
    {"warzoneNTNDamage", 20},
    {"warzoneTimeSpawnNTN", 5},
    {"warzoneMaxNumberNTN", 6},
    {"warzoneTimeNTNExplosive", 3},
    {"warzoneTimeSpawnBoxWood", 5},
    {"warzoneMaxNumberBoxWood", 12},
    {"warzoneMaxHealthPlayer", 100},
    {"adventureStartHealth", 50},
    {"adventureStartKey", 30},
    {"adventureNumberKeyForOpenChest", 50},
    {"adventureHealthSkullcapTake", 15},
    {"adventureMinKeySkullcapTake", 5},
    {"adventureMaxKeySkullcapTake", 10},
    {"adventureHealthRestore", 10},
    {"adventureMinKeyPlayerTake", 3},
    {"adventureMaxKeyPlayerTake", 8},
    {"adventureItemBombDamage", 10},
    {"adventureItemBombKey", 5},
    {"adventureItemRestoreHealth", 25},
    {"adventureItemShortgunDamage", 3},
    {"adventureItemShortgunKey", 3},
    {"adventureItemMagnetKey", 10},
    {"adventureItemMagnetItem", 1},
    {"adventureItemToxicSmokeDamage", 5},
    {"adventureItemToxicSmokeKey", 3},
    {"adventureItemToxicSmokeNumberTurn", 3},
    {"adventureItemRocketDamage", 20},
};
// Grouped by the key of the nested object that holds the fields. The same key becomes the prefix
// in failure messages, as in "_runConfigs.timeMoveDog". Array fields such as balances are not
// listed here because a row holds one number; TABLES lets them through.
const std::vector<std::pair<const char*, std::vector<std::pair<const char*, double>>>> SUB_DEFAULTS = {
    {"_aliveConfigs",
     {{"numberMaxBullet", 5},
      {"timeLoadBullet", 2.5},
      {"speed", 2},
      {"timePlanePass", 10},
      {"timeHideItem", 5},
      {"timeLevelUp", 3},
      {"timeShield", 5},
      {"timeInsSpeed", 5},
      {"timeDesSize", 5},
      {"timeWaitForItemValid", 2}}},
    {"_colorSwitchConfigs",
     {{"scorePerBox", 5},
      {"scorePerGunItem", 10},
      {"scorePerItem", 25},
      {"speed", 2},
      {"timePlay", 60},
      {"timeStun", 2}}},
    {"_ninjaWarriorConfigs",
     {{"health", 150}, {"speed", 50}, {"maxVelo", 2}, {"timeAICheck", 0.5}, {"timeSpawnItem", 5}}},
    {"_dynamiteConfigs", {{"speed", 2}, {"timeStun", 2}, {"timeWaitBag", 10}, {"timeWarning", 1.5}}},
    {"_runConfigs", {{"timeSpawnBox", 1}, {"timeNextMoveDog", 5}, {"timeMoveDog", 1}}},
};
// The authored tables (no number of their own in the table above).
const std::set<std::string> TABLES = {"adventureNumberKeyCorresponse", "distanceCal", "healthCal",
                                      "balances"};

// Compares in both directions: each expected name must be in j with its value, and each member of
// j that is not an object must be an expected name or one of TABLES. Nested objects are passed
// over, so the caller has to check them with a call of their own. A failed ASSERT leaves this
// helper but not the test that called it.
void ExpectFields(const ordered_json& j, const std::vector<std::pair<const char*, double>>& expected,
                  const std::string& where) {
    // Gathered while the expected fields are checked, so that the second loop can look up the
    // members of j by name.
    std::set<std::string> keys;
    for (const auto& [name, value] : expected) {
        keys.insert(name);
        ASSERT_TRUE(j.contains(name)) << where << name;
        // The tolerance is for single precision values: 1.1f widened to double is about
        // 1.10000002, which differs from 1.1 by far less than 1e-6 but would fail an exact
        // comparison.
        EXPECT_NEAR(value, j[name].get<double>(), 1e-6) << where << name;
    }
    // No field beyond the table and the authored tables: a misspelt or extra field shows up here.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!it->is_object()) {
            // One set serves the top level and the nested objects alike, so a table name is
            // accepted at either level.
            EXPECT_TRUE(keys.contains(it.key()) || TABLES.contains(it.key())) << where << it.key();
        }
}

TEST(Configs, EveryFieldHasItsDefault) {
    Configs c;
    const auto j = c.ToJson();
    ExpectFields(j, TOP_LEVEL_DEFAULTS, "");
    // The top-level call skipped these objects, so each gets its own pass. The ASSERT comes first
    // because indexing a const JSON object with an absent key is not allowed.
    for (const auto& [sub, fields] : SUB_DEFAULTS) {
        ASSERT_TRUE(j.contains(sub)) << sub;
        ExpectFields(j[sub], fields, std::string(sub) + ".");
    }
    // Integers stay integers in the file, so an author sees which fields take fractions.
    EXPECT_TRUE(j["soccerMaxGoal"].is_number_integer());
    // Both kinds are checked since a number such as 2 would compare equal whether it was written
    // as an integer or as a fraction.
    EXPECT_TRUE(j["captureSpeedRotate"].is_number_float());
    // The authored tables the game cannot run without have usable built-in values.
    EXPECT_EQ(4u, c.adventureNumberKeyCorresponse.size());
    // An empty balances table in a file is refused by the loader and replaced by the built-in one,
    // so the built-in one has to hold rows.
    EXPECT_FALSE(c._ninjaWarriorConfigs.balances.empty());
    EXPECT_FALSE(c._colorSwitchConfigs.balances.empty());
    // The loader turns down a distanceCal that does not ascend, so the built-in table must keep
    // the same order. Equal neighbours would still pass is_sorted.
    EXPECT_TRUE(
        std::is_sorted(c._ninjaWarriorConfigs.distanceCal.begin(), c._ninjaWarriorConfigs.distanceCal.end()));
    EXPECT_TRUE(
        std::is_sorted(c._ninjaWarriorConfigs.healthCal.begin(), c._ninjaWarriorConfigs.healthCal.end()));
}

TEST(Configs, ShippedFileLoadsCleanly) {
    LogCapture log;
    auto c = Configs::LoadFile(Configs::DefaultPath());
    // No warning also means that the file names all the fields, since a missing one is reported as
    // well. The conditional keeps front() from being called on an empty log when the failure text
    // is built.
    EXPECT_EQ(0, log.Count(LogLevel::Warning)) << (log.lines().empty() ? "" : log.lines().front().text);
    EXPECT_EQ(4u, c->adventureNumberKeyCorresponse.size());
}

// The tuned values differ from the defaults at the top level, in a nested object and in both kinds
// of table. A field lost on writing or reading would therefore come back as its default and show
// up in the comparison.
TEST(Configs, FileValuesReplaceDefaultsAndWritingRoundTrips) {
    Configs tuned;
    tuned.speed = 3.5f;
    tuned.soccerMaxGoal = 7;
    tuned._runConfigs.timeMoveDog = 0.25f;
    // One row is enough to be accepted, and the negative number shows that the loader does not
    // limit these values to zero and above.
    tuned._ninjaWarriorConfigs.balances = {{core::TypeAI::Coward, 1, -2, 3}};
    // Four entries are kept on purpose, because the loader refuses a table of three.
    tuned.adventureNumberKeyCorresponse = {9, 7, 5, 3};
    LogCapture log;
    auto loaded = Configs::FromJsonText(tuned.ToJson().dump(), "tuned");
    // A field that ToJson left out would be reported as missing here, even if its default happened
    // to equal the tuned value.
    EXPECT_EQ(0, log.Count(LogLevel::Warning));
    // Comparing the JSON forms covers the nested objects and tables without listing their fields.
    EXPECT_EQ(tuned.ToJson(), loaded->ToJson());
}

// Each damage leaves the default in place of what is damaged, keeps the rest of the file, and is
// reported in one warning naming the field.
struct Damage {
    // Also used as the suffix of the generated test's name, so it must be unique and made of
    // letters, digits or underscores.
    const char* name;
    std::optional<std::string> text;  // nullopt: no file at all
    const char* named;                // what the warning names
};

class ConfigsDamage : public ::testing::TestWithParam<Damage> {};

// The body is shared by all the cases, so it holds only checks that are true for each of them. A
// new case must not give a valid new value to a field compared with the defaults below.
TEST_P(ConfigsDamage, FallsBackWithOneWarning) {
    const Damage& d = GetParam();
    LogCapture log;
    auto c = Configs::FromJsonText(d.text, "configs.json");
    // Exactly one, although the short texts also lack nearly all the other fields: the loader
    // gathers its findings for a file into a single warning.
    EXPECT_EQ(1, log.Count(LogLevel::Warning));
    // Stops the test before front() is called on an empty list.
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(std::string::npos, log.lines().front().text.find(d.named)) << log.lines().front().text;
    Configs defaults;
    // Also matters for the NotJson case, whose text gives speed 3 before it breaks off: the
    // readable beginning must not be applied, so speed stays 2.
    EXPECT_FLOAT_EQ(defaults.speed, c->speed);
    EXPECT_EQ(defaults.adventureNumberKeyCorresponse, c->adventureNumberKeyCorresponse);
    EXPECT_EQ(defaults._ninjaWarriorConfigs.distanceCal, c->_ninjaWarriorConfigs.distanceCal);
    // For OneBadBalance this shows that a table is taken whole or not at all. Its first row is
    // valid, yet the result equals the defaults and does not keep that row.
    EXPECT_EQ(defaults._ninjaWarriorConfigs.balances, c->_ninjaWarriorConfigs.balances);
    EXPECT_EQ(defaults._colorSwitchConfigs.balances, c->_colorSwitchConfigs.balances);
    EXPECT_EQ(defaults.soccerMaxGoal, c->soccerMaxGoal);
    // The healthy part of a readable file still applies.
    if (d.text && d.text->find("\"timeDelay\": 4") != std::string::npos) {
        // The default is 1, so 4 can only come from the file. The condition searches for the
        // literal text, including the space after the colon; a case that spells it differently
        // skips this check without notice.
        EXPECT_FLOAT_EQ(4.0f, c->timeDelay);
    }
}

// Texts that parse to an object carry timeDelay 4 beside one damaged entry, to prove that the
// damage stays local. The first three cases have no usable object and so omit it. 9999999999 is
// above 2147483647, the largest 32-bit integer, and 2.5 must not be cut to 2 for an integer field.
// A bad row is named by its zero-based index, so the second row appears as balances[1]. The last
// lambda makes each case's name its test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigsDamage,
    ::testing::Values(
        Damage{"MissingFile", std::nullopt, "missing"},
        Damage{"NotJson", std::string("{\"speed\": 3,"), "not a JSON object"},
        Damage{"NotAnObject", std::string("[1, 2, 3]"), "not a JSON object"},
        Damage{"WrongType", std::string(R"({"timeDelay": 4, "speed": "fast"})"), "speed (wrong type)"},
        Damage{"FractionForInt", std::string(R"({"timeDelay": 4, "soccerMaxGoal": 2.5})"), "soccerMaxGoal"},
        Damage{"IntOutOfRange", std::string(R"({"timeDelay": 4, "soccerMaxGoal": 9999999999})"),
               "soccerMaxGoal"},
        Damage{"ThreeKeyEntries",
               std::string(R"({"timeDelay": 4, "adventureNumberKeyCorresponse": [9, 8, 7]})"),
               "adventureNumberKeyCorresponse"},
        Damage{"BadKeyEntry",
               std::string(R"({"timeDelay": 4, "adventureNumberKeyCorresponse": [9, 8, "7", 6]})"),
               "adventureNumberKeyCorresponse"},
        Damage{"DistanceNotAscending",
               std::string(R"({"timeDelay": 4, "_ninjaWarriorConfigs": {"distanceCal": [4, 2, 8]}})"),
               "_ninjaWarriorConfigs.distanceCal"},
        Damage{"OneBadBalance", std::string(R"({"timeDelay": 4, "_ninjaWarriorConfigs": {"balances": [
                   {"typeAI": "Coward", "healthBalance": 1, "disToOtherPlayer": 1, "disToSupplyBox": 1},
                   {"typeAI": "Brave", "healthBalance": 1, "disToOtherPlayer": 1, "disToSupplyBox": 1}]}})"),
               "balances[1].typeAI"},
        Damage{"EmptyBalances", std::string(R"({"timeDelay": 4, "_colorSwitchConfigs": {"balances": []}})"),
               "_colorSwitchConfigs.balances"},
        Damage{"SubConfigNotObject", std::string(R"({"timeDelay": 4, "_runConfigs": 5})"), "_runConfigs"},
        Damage{"UnknownField", std::string(R"({"timeDelay": 4, "sped": 9})"), "sped (unknown field)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing field is treated like a damaged one, at both levels: it keeps its default and is named
// in the shared warning. Here timeShield comes from the file while its neighbour timeLoadBullet
// stays at 2.5.
TEST(Configs, PartialFileKeepsItsValuesAndNamesWhatItLacksOnce) {
    LogCapture log;
    auto c =
        Configs::FromJsonText(std::string(R"({"speed": 4, "_aliveConfigs": {"timeShield": 8}})"), "partial");
    EXPECT_FLOAT_EQ(4.0f, c->speed);
    EXPECT_FLOAT_EQ(8.0f, c->_aliveConfigs.timeShield);
    EXPECT_FLOAT_EQ(2.5f, c->_aliveConfigs.timeLoadBullet);
    // One warning carries the names from both levels, so the two texts searched for next are in
    // the same message.
    ASSERT_EQ(1, log.Count(LogLevel::Warning));
    EXPECT_TRUE(log.Contains("timeDelay (missing)"));
    EXPECT_TRUE(log.Contains("_aliveConfigs.timeLoadBullet (missing)"));
}

// ---- the single-instance look-up ---------------------------------------------------------------

TEST(ConfigsIns, NoneLoadedLogsAndCachesNothing) {
    // This test needs a process in which no other Configs is alive, so a test that leaves one
    // behind would break it.
    LogCapture log;
    EXPECT_EQ(nullptr, Configs::Ins());
    // The nested accessors go through the same look-up and must pass its null on instead of
    // forming an address inside a missing object.
    EXPECT_EQ(nullptr, Configs::AliveConfigs());
    EXPECT_TRUE(log.Contains("result length is 0"));
    // Nothing was cached: a configuration made afterwards is found.
    Configs c;
    // Constructing the object is enough to make it findable; no separate registration call is
    // made.
    EXPECT_EQ(&c, Configs::Ins());
}

// With two candidates and nothing cached the look-up refuses to choose. The failure is not
// remembered either: once a is destroyed, b is the single candidate and is returned.
TEST(ConfigsIns, TwoLoadedLogsUntilOneGoes) {
    LogCapture log;
    auto a = std::make_unique<Configs>();
    auto b = std::make_unique<Configs>();
    EXPECT_EQ(nullptr, Configs::Ins());
    EXPECT_TRUE(log.Contains("greater than 1"));
    a.reset();
    EXPECT_EQ(b.get(), Configs::Ins());
}

TEST(ConfigsIns, CachedUntilDestroyedAndReadLive) {
    auto first = std::make_unique<Configs>();
    // This first call does more than check: it caches the object, which the scratch block further
    // down relies on.
    ASSERT_EQ(first.get(), Configs::Ins());
    // Addresses are compared, not contents, to prove that the accessors point into the cached
    // object. A copy would miss later changes.
    EXPECT_EQ(&first->_ninjaWarriorConfigs, Configs::NinjaWarriorConfigs());
    EXPECT_EQ(&first->_colorSwitchConfigs, Configs::ColorSwitchConfigs());
    EXPECT_EQ(&first->_dynamiteConfigs, Configs::DynamiteConfigs());
    EXPECT_EQ(&first->_runConfigs, Configs::RunConfigs());
    // Written through one accessor and read through another, so a change made while the game runs
    // is seen at once.
    Configs::Ins()->_aliveConfigs.speed = 9.0f;
    EXPECT_FLOAT_EQ(9.0f, Configs::AliveConfigs()->speed);
    {
        // A scratch configuration made while one is cached does not take its place.
        Configs scratch;
        // Two objects are alive here, as in the test above, but the cached one is returned without
        // a new search.
        EXPECT_EQ(first.get(), Configs::Ins());
    }
    // Destruction has to clear the cache, or the next look-up would return a dangling pointer.
    first.reset();
    // The next test (or Game) gets a fresh one with the defaults.
    Configs next;
    EXPECT_EQ(&next, Configs::Ins());
    // The 9 written earlier went away with the first object; the new one starts from the default
    // 2.
    EXPECT_FLOAT_EQ(2.0f, Configs::AliveConfigs()->speed);
}

// The shared defaults object is a Configs too and stays alive once made. If it were counted, a
// single loaded configuration would already look like two and the look-up would return null.
TEST(ConfigsIns, DefaultsAreNeverTheLoadedOne) {
    LogCapture log;
    // Taken while nothing is loaded, and again while one is: neither time does it count.
    EXPECT_EQ(nullptr, Configs::Ins());
    const Configs& defaults = Configs::Defaults();
    EXPECT_EQ(2.0f, defaults._aliveConfigs.speed);
    auto first = std::make_unique<Configs>();
    EXPECT_EQ(first.get(), Configs::Ins());
    first.reset();
    // The same object is handed out each time, so a reference taken earlier stays usable after a
    // loaded configuration has gone.
    EXPECT_EQ(&defaults, &Configs::Defaults());
    // The next loaded one is still the only one.
    Configs next;
    EXPECT_EQ(&next, Configs::Ins());
    // Checks the log as well as the pointers, because this message is what a counted defaults
    // object would have produced.
    EXPECT_FALSE(log.Contains("greater than 1"));
}

TEST(ConfigsIns, FirstInitializeLogsItsLine) {
    LogCapture log;
    Configs::FirstInitialize();
    EXPECT_TRUE(log.Contains("This message will output before awake"));
}

// ---- band look-ups ----------------------------------------------------------------------------

TEST(NinjaWarriorBands, CheckDistance) {
    core::NinjaWarriorConfigs n;
    n.distanceCal = {2, 4, 8};
    // Bounds are inclusive and the band number rises as the distance falls: 8 and above give 1,
    // from 4 up to 8 gives 2, from 2 up to 4 gives 3. Below the lowest bound the result drops back
    // to 1, which also covers negative distances.
    const std::vector<std::pair<float, int>> cases = {{9, 1}, {8, 1}, {5, 2}, {4, 2},
                                                      {3, 3}, {2, 3}, {1, 1}, {-1, 1}};
    for (const auto& [dis, band] : cases) EXPECT_EQ(band, n.CheckDistance(dis)) << dis;
}

TEST(NinjaWarriorBands, CheckHealth) {
    core::NinjaWarriorConfigs n;
    n.healthCal = {50, 100};
    // Bounds are inclusive here as well: 100 gives 2 and 50 gives 1. A health under the lowest
    // bound, such as 10, gives 2 again, so the result does not simply rise with health.
    const std::vector<std::pair<int, int>> cases = {{120, 2}, {100, 2}, {60, 1}, {50, 1}, {10, 2}};
    for (const auto& [health, band] : cases) EXPECT_EQ(band, n.CheckHealth(health)) << health;
}

TEST(NinjaWarriorBands, CheckHealthBetweenTwoPlayer) {
    core::NinjaWarriorConfigs n;
    n.healthCal = {0, 30};
    struct Case {
        int current, other, band;
    };
    // The band depends on current minus other. The differences are 40, 30, 10, 0 and -20, so a
    // lead of exactly 30 already gives 2, while a tie or a deficit gives 1.
    const std::vector<Case> cases = {{100, 60, 2}, {90, 60, 2}, {70, 60, 1}, {60, 60, 1}, {40, 60, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(c.band, n.CheckHealthBetweenTwoPlayer(c.current, c.other)) << c.current;
    // Extreme healths do not overflow the difference.
    EXPECT_EQ(2, n.CheckHealthBetweenTwoPlayer(INT32_MAX, INT32_MIN));
    // The line above is the telling one: its true difference 4294967295 would wrap to -1 in 32
    // bits and give band 1. This line covers the opposite sign.
    EXPECT_EQ(1, n.CheckHealthBetweenTwoPlayer(INT32_MIN, INT32_MAX));
}

TEST(NinjaWarriorBands, ShippedTablesRankNearerAndHealthierHigher) {
    core::NinjaWarriorConfigs n;
    // A ninja's own entry (distance 0) gets the lowest distance band, a ninja next to it the highest.
    EXPECT_EQ(1, n.CheckDistance(0.0f));
    // The highest band equals the number of bounds, so this stays right if the built-in table gets
    // longer.
    EXPECT_EQ(static_cast<int>(n.distanceCal.size()), n.CheckDistance(1.0f));
    // Starts at 1 because distance 0 has the lowest band and would break the falling order. The
    // last pair compared is 11.5 and 12. Equal neighbours are allowed, since a band spans several
    // steps.
    for (float d = 1.0f; d < 12.0f; d += 0.5f) EXPECT_GE(n.CheckDistance(d), n.CheckDistance(d + 0.5f)) << d;
    // The other player is held at 0, so current is the lead itself. The pairs run from -150 and
    // -140 up to 140 and 150, and a larger lead must never rank lower.
    for (int lead = -150; lead < 150; lead += 10)
        EXPECT_LE(n.CheckHealthBetweenTwoPlayer(lead, 0), n.CheckHealthBetweenTwoPlayer(lead + 10, 0))
            << lead;
}

}  // namespace
