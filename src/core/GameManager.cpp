/*
 * Holds the player's profile in memory and mirrors it to disk: single values share one settings
 * file, while each list has its own encrypted file. Awake loads or creates the profile and has to
 * come before StartUp, whose daily, spin and save-retry routines work on the loaded fields.
 * Operations change fields through setters that store the new value at once. An operation that
 * touches both kinds of file commits the settings first and writes the list after, so that the
 * next load can finish or repair a change that was cut off. Saved data that could not be read
 * stays on disk until its key is next written.
 */
#include "core/GameManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "core/EncryptHelper.h"
#include "core/GameHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"

namespace core {

GameManager* GameManager::Ins = nullptr;

namespace {
// Passed to LoadInt where the type itself is the only upper limit.
constexpr int INT_MAX_VALUE = std::numeric_limits<int>::max();
constexpr double SECONDS_PER_DAY = 86400.0;

}  // namespace

// The clock and the storage are kept by address, so both must outlive the manager.
GameManager::GameManager(const engine::Clock& clock, EncryptHelper& storage, const Catalogues& catalogues)
    : data7Days(catalogues.data7Days),
      gameData(catalogues.gameData),
      shopData(catalogues.shopData),
      clock_(&clock),
      storage_(&storage) {
    // The first live instance takes the pointer. A second one leaves it alone, and the test in the
    // destructor keeps that second one from clearing it.
    if (!Ins) Ins = this;
}

GameManager::~GameManager() {
    if (Ins == this) Ins = nullptr;
}

void GameManager::Awake() {
    time().targetFrameRate = 60;
    IsFirstPlay();
}

// ---- Profile: first run and load -------------------------------------------------------------

void GameManager::IsFirstPlay() {
    // This marker alone decides. CreateProfile writes it in the same transaction as the first
    // values, so finding it means those values were written too.
    if (storage_->HasKey(KEY_IS_FIRST_PLAY)) LoadProfile();
    else CreateProfile();
    // Not saved: every launch counts its minute afresh.
    _timeShowAds = clock_->Now().AddMinutes(1.0);
}

// Selects by number: 0 is colours, 1 is hats, anything else is effects. Entry i of the result
// belongs to row i of the catalogue, and the owned lists rely on that same pairing.
std::vector<ItemState> GameManager::DefaultStates(int catalogue) const {
    std::vector<ItemState> out;
    if (catalogue == 0)
        for (const auto& r : shopData.colorDatas) out.push_back(r.itemState);
    else if (catalogue == 1)
        for (const auto& r : shopData.hatDatas) out.push_back(r.itemState);
    else
        for (const auto& r : shopData.effectDatas) out.push_back(r.itemState);
    return out;
}

void GameManager::CreateProfile() {
    // List files first, then every value of the settings file in one write whose "Is First Play"
    // marks the profile as made: a launch cut off before that write simply makes it again. List
    // files already there and intact (the settings file was lost, or that earlier launch was cut
    // off) are kept, never reset.
    int kept = 0;
    // Returns the list already saved under the key if it reads, decodes and passes the check.
    // Otherwise it moves aside whatever is there, stores the first-run list and returns that.
    auto adopt = [&](std::string_view key, auto fresh, auto valid) {
        using T = typename decltype(fresh)::value_type;
        if (storage_->folder().Read(key).ok()) {
            if (auto saved = storage_->LoadList<T>(key); saved && valid(*saved)) {
                // A list equal to its first-run value is what a cut-off first launch leaves:
                // nothing to tell.
                if (*saved != fresh) ++kept;
                return *saved;
            }
        }
        // Something unusable is in the way: kept aside, never overwritten.
        if (storage_->folder().Present(key)) storage_->folder().SetAside(key);
        StoreList(key, fresh);
        return fresh;
    };
    // Here a list is taken over only at exactly the expected length, whereas LoadStates pads or
    // trims one of another length.
    auto sameSize = [](std::size_t n) { return [n](const auto& v) { return v.size() == n; }; };
    std::vector<JsonPlayerData> seats;
    for (int i = 0; i < SEAT_COUNT; ++i) seats.emplace_back(i, -1, 0);
    listJsonPlayerData = adopt(KEY_PLAYER_DATA, seats, sameSize(SEAT_COUNT));
    colorDatas = adopt(KEY_COLOR_DATA, DefaultStates(0), sameSize(shopData.colorDatas.size()));
    hatDatas = adopt(KEY_HAT_DATA, DefaultStates(1), sameSize(shopData.hatDatas.size()));
    effectDatas = adopt(KEY_EFFECT_DATA, DefaultStates(2), sameSize(shopData.effectDatas.size()));
    std::vector<RewardState> calendar(CALENDAR_LENGTH, RewardState::Unfinish);
    // The first entry is ready from the start, so IDaily shows the calendar at once instead of
    // waiting for a day to pass.
    calendar[0] = RewardState::Completed;
    // A calendar of an earlier profile is not taken over: with the count lost it could pay again.
    _rewardState7Days = calendar;
    StoreList(KEY_REWARD_STATE_7_DAYS, _rewardState7Days);
    if (kept > 0)
        engine::Log::Warning(
            "The saved settings file was missing; kept {} intact list files of the profile in {}", kept,
            SaveFolder());
    {
        engine::KeyValueStore::Transaction tx(storage_->store());
        // The one plain value: it only marks that a profile exists.
        storage_->store().Set(KEY_IS_FIRST_PLAY, "1");
        SetCurrentCount7Days(0);
        SetMusicVolume(100);
        SetSoundVolume(100);
        SetComputerLevel(core::ComputerLevel::Normal);
        SetCoin(0);
        SetLevel(1);
        SetExp(0);
        const engine::DateTime now = clock_->Now();
        SetTimeWaitSpin(now);
        // This also runs the unlock pass over the three owned lists, so they have to be filled
        // before it.
        SetVideoCount(0);
        SetTimeStartFreeCoin(GameHelper::StartOfDay(now));
        SetCoinWait(0);
    }
    // "Time 7 day" and "Number free coins" stay unwritten: the zero date and 0.
    _time7Days = engine::DateTime::MinValue();
    numberFreeCoin = 0;
    // The setters asked for the save state while the transaction was still open; it is asked again
    // now that the transaction has closed.
    NoteSaveState();
}

// Both kinds are named in the warning at the end of the load. Only a damaged key also enters
// damagedKeys_, which makes BeforeWrite keep the old data aside before the first new write.
void GameManager::NoteDamaged(std::string_view key, bool missing) {
    (missing ? missingNames_ : damagedNames_).emplace_back(key);
    if (!missing) damagedKeys_.insert(std::string(key));
}

// Both bounds are inclusive. An absent value gives the fallback and is written back, unless
// absence is normal. A value that does not parse or is out of range gives the fallback in memory
// only, and the saved one stays as it is. With bounds 0 to 100 and a fallback of 100, a saved 100
// is accepted, while 101 is noted as damaged and read as 100.
int GameManager::LoadInt(std::string_view key, int fallback, int minValue, int maxValue,
                         bool absentIsNormal) {
    if (!storage_->HasKey(key)) {
        if (!absentIsNormal) {
            NoteDamaged(key, true);
            StoreInt(key, fallback);
        }
        return fallback;
    }
    const auto v = storage_->TryGetInt(key);
    if (v && *v >= minValue && *v <= maxValue) return *v;
    NoteDamaged(key, false);
    return fallback;
}

// Follows the same three outcomes as LoadInt, with the date parser in place of the range test.
engine::DateTime GameManager::LoadDate(std::string_view key, engine::DateTime fallback, bool absentIsNormal) {
    if (!storage_->HasKey(key)) {
        if (!absentIsNormal) {
            NoteDamaged(key, true);
            StoreDate(key, fallback);
        }
        return fallback;
    }
    if (const auto d = GameHelper::ConvertStringToDateTime(storage_->GetString(key))) return *d;
    NoteDamaged(key, false);
    return fallback;
}

// An empty result tells the caller to use its own default. The caller then looks in damagedKeys_:
// a key that is not there had no file left in the way, so the default may be saved at once.
template <class T>
std::optional<std::vector<T>> GameManager::LoadListFile(std::string_view key) {
    const engine::DataFolder::ReadResult r = storage_->folder().Read(key);
    using Status = engine::DataFolder::ReadStatus;
    if (r.status == Status::Missing) {
        NoteDamaged(key, true);
        return std::nullopt;
    }
    if (r.status == Status::NotRegular || r.status == Status::TooLarge) {
        // Not a file of ours: never opened or parsed; out of the way so the list can be saved.
        const auto aside = storage_->folder().SetAside(key);
        engine::Log::Warning(
            "The saved list \"{}\" is {}; {}", key, r.reason,
            aside ? "set aside as \"" + *aside + "\"" : std::string("it could not be set aside"));
        // Once moved away, the list counts as missing and the caller can write a new one. If it
        // could not be moved, control falls through and the key is noted as damaged.
        if (aside) {
            NoteDamaged(key, true);
            return std::nullopt;
        }
    }
    std::optional<std::vector<T>> list;
    if (r.ok()) list = JsonHelper::FromJson<T>(storage_->DecryptString(r.text));
    // An empty list is never saved by the game: treat it as damage, not as "nothing owned".
    if (list && !list->empty()) return list;
    NoteDamaged(key, false);
    return std::nullopt;
}

// The result always has the length of the catalogue. Three saved entries over five rows keep their
// states and take rows 3 and 4 from the defaults; seven saved entries keep the first five.
std::vector<ItemState> GameManager::LoadStates(std::string_view key, int catalogue) {
    const std::vector<ItemState> defaults = DefaultStates(catalogue);
    auto loaded = LoadListFile<ItemState>(key);
    if (!loaded) return defaults;
    // The catalogue changed since the list was saved: new entries start in their catalogue
    // state, entries no longer offered are dropped (saved at the next change).
    for (std::size_t i = loaded->size(); i < defaults.size(); ++i) loaded->push_back(defaults[i]);
    loaded->resize(defaults.size());
    return *loaded;
}

// Brings the list into line with the count, which is the authority. It needs a list of exactly
// CALENDAR_LENGTH entries and a count that is a valid index, and LoadProfile sees to both before
// the call.
void GameManager::RepairCalendar() {
    auto& list = _rewardState7Days;
    const int count = _currentCount7Days;
    // The claim saves its count before the list: a count of 0 over a list still full of the
    // last cycle's entries is a fifth claim cut off before the list was reset.
    if (count == 0 && list[CALENDAR_LENGTH - 1] != RewardState::Unfinish) {
        list.assign(CALENDAR_LENGTH, RewardState::Unfinish);
        return;
    }
    // The entry at the count itself is left alone, because it alone tells whether a reward is
    // ready. With a count of 2, entries 0 and 1 become Claimed, entry 2 keeps its state and the
    // later ones become Unfinish.
    for (int i = 0; i < CALENDAR_LENGTH; ++i) {
        auto& e = list[static_cast<std::size_t>(i)];
        if (i < count) e = RewardState::Claimed;
        else if (i > count) e = RewardState::Unfinish;
    }
}

void GameManager::LoadProfile() {
    const int colours = static_cast<int>(shopData.colorDatas.size());
    const int hats = static_cast<int>(shopData.hatDatas.size());
    const int effects = static_cast<int>(shopData.effectDatas.size());
    damagedNames_.clear();
    missingNames_.clear();
    // Settings filled in during the load are gathered in this one transaction. The order of the
    // steps below matters: the count is needed to judge the calendar, and the owned lists must be
    // in place before a pending item is finished.
    engine::KeyValueStore::Transaction tx(storage_->store());
    if (!storage_->HasKey(KEY_IS_FIRST_PLAY)) {
        NoteDamaged(KEY_IS_FIRST_PLAY, true);
        storage_->store().Set(KEY_IS_FIRST_PLAY, "1");
    }
    std::vector<JsonPlayerData> fresh;
    for (int i = 0; i < SEAT_COUNT; ++i) fresh.emplace_back(i, -1, 0);
    auto seats = LoadListFile<JsonPlayerData>(KEY_PLAYER_DATA);
    bool seatsOk = seats && seats->size() == SEAT_COUNT;
    if (seatsOk) {
        for (const auto& s : *seats) {
            // A seat must have a colour, but -1 is accepted for the hat and the effect. One seat
            // with an index outside its catalogue replaces the whole list with the first-run
            // seats.
            seatsOk = seatsOk && s.colorIndex >= 0 && s.colorIndex < colours && s.hatIndex >= -1 &&
                      s.hatIndex < hats && s.effectIndex >= -1 && s.effectIndex < effects;
        }
        if (!seatsOk) NoteDamaged(KEY_PLAYER_DATA, false);
    }
    listJsonPlayerData = seatsOk ? std::move(*seats) : fresh;
    // Moving the list out leaves the optional engaged, so an empty one still means that nothing
    // was read. Only a missing file is filled in here; a damaged one waits for the next change of
    // the seats.
    if (!seats && !damagedKeys_.contains(KEY_PLAYER_DATA)) StoreList(KEY_PLAYER_DATA, listJsonPlayerData);
    colorDatas = LoadStates(KEY_COLOR_DATA, 0);
    hatDatas = LoadStates(KEY_HAT_DATA, 1);
    effectDatas = LoadStates(KEY_EFFECT_DATA, 2);
    // LoadStates does not write, so a list without a file gets its first one here.
    for (auto [key, list] :
         {std::pair{KEY_COLOR_DATA, &colorDatas}, {KEY_HAT_DATA, &hatDatas}, {KEY_EFFECT_DATA, &effectDatas}})
        if (!damagedKeys_.contains(key) && !storage_->folder().Exists(key)) StoreList(key, *list);

    const engine::DateTime now = clock_->Now();
    musicVolume = LoadInt(KEY_MUSIC_VOLUME, 100, 0, 100);
    soundVolume = LoadInt(KEY_SOUND_VOLUME, 100, 0, 100);
    // Profiles from before the setting existed have no entry: Normal, without a warning.
    computerLevel = static_cast<core::ComputerLevel>(LoadInt(KEY_COMPUTER_LEVEL,
                                                             static_cast<int>(core::ComputerLevel::Normal), 0,
                                                             COMPUTER_LEVEL_COUNT - 1, true));
    coin = LoadInt(KEY_COINS, 0, 0, INT_MAX_VALUE);
    level = LoadInt(KEY_LEVELS, 1, 1, INT_MAX_VALUE);
    exp = LoadInt(KEY_EXP, 0, 0, INT_MAX_VALUE);
    // Falling back to the present moment means the wheel is ready at once.
    _timeWaitSpin = LoadDate(KEY_TIME_WAIT_SPIN, now);
    videoCount = LoadInt(KEY_VIDEO_COUNT, 0, 0, INT_MAX_VALUE);
    timeStartFreeCoin = LoadDate(KEY_TIME_START_FREE_COIN, GameHelper::StartOfDay(now));
    // Loaded before the calendar and kept below CALENDAR_LENGTH, because the calendar is indexed
    // with it below.
    _currentCount7Days = LoadInt(KEY_COUNT_7_DAYS, 0, 0, CALENDAR_LENGTH - 1);
    _time7Days = LoadDate(KEY_TIME_7_DAYS, engine::DateTime::MinValue(), true);
    _coinWait = LoadInt(KEY_COIN_WAIT, 0, 0, INT_MAX_VALUE);
    numberFreeCoin = LoadInt(KEY_NUMBER_FREE_COINS, 0, 0, INT_MAX_VALUE, true);

    auto calendar = LoadListFile<RewardState>(KEY_REWARD_STATE_7_DAYS);
    if (calendar && calendar->size() == CALENDAR_LENGTH) {
        _rewardState7Days = std::move(*calendar);
        // In the normal order the entry at the count is not yet Claimed. The exception is a count
        // of 0 over a list whose last entry is still set: that is a finished cycle, and
        // RepairCalendar resets it. A count of 2 with entry 2 Claimed moves on to 3.
        if (_rewardState7Days[static_cast<std::size_t>(_currentCount7Days)] == RewardState::Claimed &&
            !(_currentCount7Days == 0 && _rewardState7Days.back() != RewardState::Unfinish)) {
            // Saved by an older build, which stored the claimed entry before moving the count on:
            // finish that claim instead of waiting on it forever.
            engine::Log::Warning(
                "The daily calendar was saved in the middle of a claim; finishing the claim");
            // From the last entry this reaches CALENDAR_LENGTH, and the setter then starts a new
            // cycle with an empty list and a count of 0.
            SetCurrentCount7Days(_currentCount7Days + 1);
        }
    } else {
        // LoadListFile has already noted the lists it could not return; what is left to note here
        // is one that decoded but has the wrong length.
        if (calendar) NoteDamaged(KEY_REWARD_STATE_7_DAYS, false);
        // Rebuilt from the count alone: what is behind it was claimed, nothing is ready. A damaged
        // list must never hand out a claim.
        _rewardState7Days.assign(CALENDAR_LENGTH, RewardState::Unfinish);
    }
    // Runs whether the list was read or rebuilt, so the count has the last word in both cases.
    RepairCalendar();
    // A purchase or a prize cut off between its coins and its list: finish it.
    if (const int pending = LoadInt(KEY_PENDING_ITEM, 0, 0, INT_MAX_VALUE, true); pending > 0)
        FinishPendingItem(pending);
    // Written after the repair, so a new file already agrees with the count.
    if (!calendar && !damagedKeys_.contains(KEY_REWARD_STATE_7_DAYS))
        StoreList(KEY_REWARD_STATE_7_DAYS, _rewardState7Days);

    damagedAtLoad_ = static_cast<int>(damagedNames_.size() + missingNames_.size());
    if (damagedAtLoad_ > 0) {
        // Quotes the names and separates them with commas: a and b become "a", "b".
        auto join = [](const std::vector<std::string>& names) {
            std::string out;
            for (const auto& n : names) out += (out.empty() ? "\"" : ", \"") + n + "\"";
            return out;
        };
        std::string what;
        if (!damagedNames_.empty())
            what = fmt::format(
                "{} could not be read ({}) and start from their first-run values; the saved ones are kept "
                "until they change",
                damagedNames_.size(), join(damagedNames_));
        if (!missingNames_.empty())
            what += fmt::format("{}{} were missing ({}) and were filled in with their first-run values",
                                what.empty() ? "" : "; ", missingNames_.size(), join(missingNames_));
        engine::Log::Warning("{} saved values of the profile in {} were damaged: {}", damagedAtLoad_,
                             SaveFolder(), what);
    }
}

// ---- Start-up and routines -------------------------------------------------------------------

void GameManager::StartUp() {
    // Each routine is stopped before it is started, so a second call does not leave two of a kind
    // running.
    RestartDailyRoutine();
    RestartSpinRoutine();
    StopRoutine(saveCt);
    saveCt = StartRoutine(ISaveRetry());
    const engine::DateTime now = clock_->Now();
    // The saved start is a midnight, so this amounts to a new calendar day. After a start saved as
    // the 5th at 00:00, a call at any time from the 6th at 00:00 resets the count, even if the
    // last launch was late on the 5th.
    if (now.SecondsSince(timeStartFreeCoin) >= SECONDS_PER_DAY) {
        SetTimeStartFreeCoin(GameHelper::StartOfDay(now));
        SetNumberFreeCoin(0);
    }
}

void GameManager::RestartDailyRoutine() {
    StopRoutine(dailyCt);
    dailyCt = StartRoutine(IDaily());
}

void GameManager::RestartSpinRoutine() {
    StopRoutine(spinCt);
    spinCt = StartRoutine(ISpin());
}

// Looks once a second until the current entry is ready, announces it and ends. ClaimDaily starts
// it again for the next entry.
engine::Routine GameManager::IDaily() {
    while (true) {
        // Set once an entry has been made ready by the passing of a day, and cleared by the claim;
        // until then there is nothing more to wait for.
        if (_is7Day) co_return;
        const auto index = static_cast<std::size_t>(std::clamp(_currentCount7Days, 0, CALENDAR_LENGTH - 1));
        // An entry beyond the list reads as Claimed, which matches neither branch below, so
        // nothing is announced for it.
        const RewardState state =
            index < _rewardState7Days.size() ? _rewardState7Days[index] : RewardState::Claimed;
        // Already made ready, by the first run or before an earlier exit, so the date is not
        // consulted.
        if (state == RewardState::Completed) {
            OnShowDaily.Raise();
            co_return;
        }
        // ClaimDaily saves the midnight before the claim, not its hour. A claim on the 5th at
        // 22:00 therefore makes the next entry ready on the 6th at 00:00, two hours later.
        if (state == RewardState::Unfinish && clock_->Now().SecondsSince(_time7Days) >= SECONDS_PER_DAY) {
            _is7Day = true;
            auto list = _rewardState7Days;
            list[index] = RewardState::Completed;
            // Over a damaged saved list this stays in memory: only the player's claim replaces it.
            if (damagedKeys_.contains(KEY_REWARD_STATE_7_DAYS)) _rewardState7Days = std::move(list);
            else SetRewardState7Days(std::move(list));
            // Raised after the list has changed, so a listener already finds the entry Completed.
            OnShowDaily.Raise();
            co_return;
        }
        co_await engine::WaitForSecondsRealtime(1.0f);
    }
}

engine::Routine GameManager::ISpin() {
    // Raised once per run, even if the wait is already over; in that case the end and show events
    // follow at once, with no update between them.
    OnStartTimeSpin.Raise();
    while (true) {
        const engine::DateTime now = clock_->Now();
        // The clock and the field are read again on every pass, so a wait changed meanwhile takes
        // effect within about a second. Past this test the remaining time passed to the update
        // event is above zero.
        if (_timeWaitSpin <= now) {
            OnEndTimeSpin.Raise();
            OnShowSpin.Raise();
            co_return;
        }
        OnUpdateTimeSpin.Raise(_timeWaitSpin.SecondsSince(now));
        co_await engine::WaitForSecondsRealtime(1.0f);
    }
}

// ---- Operations ------------------------------------------------------------------------------

void GameManager::UpdateCoin(int delta) {
    // A negative delta spends. The total is not checked here, so the caller must know that the
    // coins are there, as BuyItem does. Listeners get the new total, after it has been stored.
    OnCoinSound.Raise();
    SetCoin(coin + delta);
    OnUpdateCoinValue.Raise(coin);
}

void GameManager::UpdateExp() {
    // Exp, waiting coins and level are written together, so a level cannot be saved without its
    // reward.
    engine::KeyValueStore::Transaction tx(storage_->store());
    const int next = exp + 1;
    // Fetched before the level changes, so the reward is that of the level being completed. With a
    // row of 10 points and a reward of 50, the step from 9 adds 50 waiting coins, raises the level
    // by one and sets Exp to 0.
    const LevelData& row = CurrentLevelData();
    // At or past the row's points: a catalogue that lowered a level's points must not leave an
    // old profile unable to ever level up. The completing point is not stored on its own (Exp goes
    // straight to 0 with the new level), so a crash never leaves a full bar behind.
    if (next >= row.exp) {
        // In memory only: listeners of the level-up sound still see the completing point, and
        // LoadNewLevel then sets it to 0.
        exp = next;
        // The reward waits here until ClaimCoinWait pays it out.
        SetCoinWait(_coinWait + row.reward);
        LoadNewLevel();
    } else {
        SetExp(next);
    }
}

void GameManager::LoadNewLevel() {
    engine::KeyValueStore::Transaction tx(storage_->store());
    OnLevelUpSound.Raise();
    SetLevel(level + 1);
    SetExp(0);
}

void GameManager::ClaimReward(RewardType type) {
    // The daily calendar is the one type handled. Claiming it this way moves the calendar on with
    // 0 coins.
    if (type != RewardType::Daily) return;
    ClaimDaily(0);
}

void GameManager::ClaimDaily(int coins) {
    const auto index = static_cast<std::size_t>(std::clamp(_currentCount7Days, 0, CALENDAR_LENGTH - 1));
    // Worked on as a copy, so the calendar field and its file change only after the count has been
    // written.
    auto list = _rewardState7Days;
    if (index < list.size()) list[index] = RewardState::Claimed;
    {
        // Coins, day and count in one write: once it is on disk the entry can never be claimed
        // again. The list is only what the calendar shows, and is written after it (a load puts
        // a list left behind by a cut-off claim right from the count).
        engine::KeyValueStore::Transaction tx(storage_->store());
        // With 0 coins the call is skipped, which also spares the coin sound and the update event.
        if (coins != 0) UpdateCoin(coins);
        SetTime7Days(GameHelper::StartOfDay(clock_->Now()));
        const int next = _currentCount7Days + 1;
        if (next >= CALENDAR_LENGTH) list.assign(CALENDAR_LENGTH, RewardState::Unfinish);
        // Set directly instead of through SetCurrentCount7Days, which at the end of a cycle would
        // write the list file inside this transaction, before the count is on disk.
        _currentCount7Days = next >= CALENDAR_LENGTH ? 0 : next;
        StoreInt(KEY_COUNT_7_DAYS, _currentCount7Days);
    }
    SetRewardState7Days(std::move(list));
    // Must come before the restart: with the flag still set, the new routine would end at its
    // first test.
    _is7Day = false;
    RestartDailyRoutine();
}

void GameManager::ClaimCoinWait(int multiplier) {
    engine::KeyValueStore::Transaction tx(storage_->store());
    // Worked out before the waiting coins are cleared: 50 waiting with a multiplier of 2 pays 100.
    // Both changes land in one write, so the same coins cannot be saved as waiting and paid at
    // once.
    const int pay = multiplier * _coinWait;
    SetCoinWait(0);
    UpdateCoin(pay);
}

void GameManager::WaitForSpin() {
    // ISpin ends when the wheel is ready, so a new wait needs a new routine to count it down.
    SetTimeWaitSpin(clock_->Now().AddHours(SPIN_WAIT_HOURS));
    RestartSpinRoutine();
}

void GameManager::ClaimFreeCoin() {
    // The coins and the count of claims are saved together, so a claim cannot be paid without
    // being counted.
    engine::KeyValueStore::Transaction tx(storage_->store());
    UpdateCoin(FREE_COIN_VALUE);
    SetNumberFreeCoin(numberFreeCoin + 1);
}

// ---- Store and spin prizes ------------------------------------------------------------------

std::vector<ItemState>& GameManager::OwnedStatesRef(ShopKind kind) {
    // Gives the live list, not a copy: whoever changes it must also store it, as FinishPendingItem
    // does.
    return kind == ShopKind::Color ? colorDatas : kind == ShopKind::Hat ? hatDatas : effectDatas;
}

const std::vector<ItemState>& GameManager::OwnedStates(ShopKind kind) const {
    return kind == ShopKind::Color ? colorDatas : kind == ShopKind::Hat ? hatDatas : effectDatas;
}

int GameManager::ItemCount(ShopKind kind) const {
    // The smaller of the two sizes, so an index below the result is valid in the catalogue and in
    // the owned list alike. Before a profile is loaded the owned lists are empty and the result is
    // 0.
    const std::size_t n = kind == ShopKind::Color ? shopData.colorDatas.size()
                          : kind == ShopKind::Hat ? shopData.hatDatas.size()
                                                  : shopData.effectDatas.size();
    return static_cast<int>(std::min(n, OwnedStates(kind).size()));
}

CostType GameManager::ItemCostType(ShopKind kind, int index) const {
    // An index with no item gives the same answer as a free one, so test the range first where the
    // difference matters.
    if (index < 0 || index >= ItemCount(kind)) return CostType::Free;
    const auto i = static_cast<std::size_t>(index);
    return kind == ShopKind::Color ? shopData.colorDatas[i].type
           : kind == ShopKind::Hat ? shopData.hatDatas[i].type
                                   : shopData.effectDatas[i].type;
}

int GameManager::ItemCost(ShopKind kind, int index) const {
    if (index < 0 || index >= ItemCount(kind)) return 0;
    const auto i = static_cast<std::size_t>(index);
    return kind == ShopKind::Color ? shopData.colorDatas[i].cost
           : kind == ShopKind::Hat ? shopData.hatDatas[i].cost
                                   : shopData.effectDatas[i].cost;
}

std::string GameManager::ItemName(ShopKind kind, int index) const {
    if (index < 0 || index >= ItemCount(kind)) return {};
    const auto i = static_cast<std::size_t>(index);
    return kind == ShopKind::Color ? shopData.colorDatas[i].nameColor
           : kind == ShopKind::Hat ? shopData.hatDatas[i].nameHat
                                   : shopData.effectDatas[i].nameEffect;
}

void GameManager::FinishPendingItem(int pending) {
    // Undoes the packing kind * 1000 + index + 1. Kind 1 with index 4 is stored as 1005, and 1004
    // splits back into 1 and 4. The added 1 keeps 0 free to mean that nothing is pending.
    const int kindValue = (pending - 1) / 1000;
    const int index = (pending - 1) % 1000;
    // The number may come from the saved settings, where any positive value passes the load, so
    // the kind and the index are both checked before use.
    if (kindValue <= 2) {
        const auto kind = static_cast<ShopKind>(kindValue);
        std::vector<ItemState>& owned = OwnedStatesRef(kind);
        // Only an item not yet owned changes, so running this twice for the same mark does no
        // harm.
        if (index < ItemCount(kind) && owned[static_cast<std::size_t>(index)] == ItemState::Normal) {
            owned[static_cast<std::size_t>(index)] = ItemState::Bought;
            const std::string_view key = kind == ShopKind::Color ? KEY_COLOR_DATA
                                         : kind == ShopKind::Hat ? KEY_HAT_DATA
                                                                 : KEY_EFFECT_DATA;
            StoreList(key, owned);
        }
    }
    // Cleared after the list is stored: if the game stops between the two, the mark is still there
    // and the next load repeats the step. A mark that names no item is cleared as well.
    StoreInt(KEY_PENDING_ITEM, 0);
}

BuyResult GameManager::BuyItem(ShopKind kind, int index) {
    // The range test comes first because the next one indexes the list. A refusal at any of these
    // tests changes nothing, and a total equal to the cost is enough to buy.
    if (index < 0 || index >= ItemCount(kind)) return BuyResult::NoSuchItem;
    if (OwnedStates(kind)[static_cast<std::size_t>(index)] != ItemState::Normal)
        return BuyResult::AlreadyOwned;
    if (ItemCostType(kind, index) != CostType::Coin) return BuyResult::NotForCoins;
    const int cost = ItemCost(kind, index);
    if (coin < cost) return BuyResult::NotEnoughCoins;
    const int pending = static_cast<int>(kind) * 1000 + index + 1;
    {
        // The coins and the mark of what they paid for in one write: a crash after it finishes the
        // purchase at the next load, one before it spends nothing.
        engine::KeyValueStore::Transaction tx(storage_->store());
        UpdateCoin(-cost);
        StoreInt(KEY_PENDING_ITEM, pending);
    }
    FinishPendingItem(pending);
    return BuyResult::Bought;
}

bool GameManager::ChooseItem(int seat, ShopKind kind, int index) {
    if (seat < 0 || seat >= static_cast<int>(listJsonPlayerData.size())) return false;
    // Normal is the state of an item not yet owned, so it cannot be chosen.
    if (index < 0 || index >= ItemCount(kind) ||
        OwnedStates(kind)[static_cast<std::size_t>(index)] == ItemState::Normal)
        return false;
    auto seats = listJsonPlayerData;
    JsonPlayerData& me = seats[static_cast<std::size_t>(seat)];
    if (kind == ShopKind::Color) {
        // No two seats may share a colour, so the seat that has the wanted one gets this seat's
        // old colour. If seat 0 has 3, seat 1 has 5 and seat 0 picks 5, seat 1 ends up with 3.
        // This has to happen before the old colour is overwritten below.
        for (JsonPlayerData& other : seats)
            if (&other != &me && other.colorIndex == index) other.colorIndex = me.colorIndex;
        me.colorIndex = index;
    } else if (kind == ShopKind::Hat) {
        me.hatIndex = index;
    } else {
        me.effectIndex = index;
    }
    // One list file: every seat's change lands together.
    SetListJsonPlayerData(std::move(seats));
    return true;
}

void GameManager::GrantSpinPrize(ShopKind kind, int index) {
    // An index with no item leaves the wheel unlocked, since the wait is not set either.
    if (index < 0 || index >= ItemCount(kind)) return;
    const int pending = static_cast<int>(kind) * 1000 + index + 1;
    {
        // The wait and the mark of the prize are saved together, so a launch cut off here still
        // delivers the item at the next load. If the item is already owned, the spin is used up
        // and the list stays as it is.
        engine::KeyValueStore::Transaction tx(storage_->store());
        SetTimeWaitSpin(clock_->Now().AddHours(SPIN_WAIT_HOURS));
        StoreInt(KEY_PENDING_ITEM, pending);
    }
    FinishPendingItem(pending);
    RestartSpinRoutine();
}

void GameManager::ClaimSpinCoins(int coins) {
    {
        // The prize and the wait in one write: once paid, the wheel is locked.
        engine::KeyValueStore::Transaction tx(storage_->store());
        if (coins != 0) UpdateCoin(coins);
        SetTimeWaitSpin(clock_->Now().AddHours(SPIN_WAIT_HOURS));
    }
    RestartSpinRoutine();
}

void GameManager::DeleteData() { storage_->store().DeleteAll(); }

engine::Color GameManager::GetColorPlayer(int seat) const {
    if (seat < 0 || seat >= static_cast<int>(listJsonPlayerData.size())) return engine::colors::Clear;
    return GameHelper::GetSeatColor(shopData, listJsonPlayerData[static_cast<std::size_t>(seat)]);
}

// ---- Property setters ------------------------------------------------------------------------

std::string GameManager::SaveFolder() const { return storage_->folder().root().string(); }

// Has to run before any write to a key. Only the first write after a damaged load does any work
// here; erasing the key lets later writes go straight through.
void GameManager::BeforeWrite(std::string_view key, bool listFile) {
    const auto it = damagedKeys_.find(key);
    if (it == damagedKeys_.end()) return;
    auto& folder = storage_->folder();
    if (listFile) {
        // The key stays in damagedKeys_, and StoreList takes that as a sign to queue the text
        // instead of overwriting the file.
        if (folder.Present(key) && !folder.SetAside(key)) return;  // kept; the write will fail or retry
    } else if (!settingsCopiedAside_) {
        // The settings file is shared by every value: a copy of it is kept, once per launch.
        settingsCopiedAside_ = folder.SetAside(storage_->store().fileName(), true).has_value();
    }
    damagedKeys_.erase(it);
}

void GameManager::NoteSaveState() {
    const bool failing = storage_->store().pending() || !pendingLists_.empty();
    // Listeners hear of a change only: once when saving starts to fail and once when it works
    // again, not at every write in between.
    if (failing == saveFailing_) return;
    saveFailing_ = failing;
    if (failing)
        engine::Log::Warning("Progress cannot be saved in {}{}; keeping it and trying again", SaveFolder(),
                             storage_->folder().lastWriteError().empty()
                                 ? ""
                                 : " (" + storage_->folder().lastWriteError() + ")");
    OnSaveProblem.Raise(failing);
}

// Tries the settings file and every queued list again, and returns true when nothing is left
// unsaved. A key still marked as damaged is passed over, so the file it could not set aside is not
// overwritten.
bool GameManager::RetryPendingWrites() {
    storage_->store().RetrySave();
    for (auto it = pendingLists_.begin(); it != pendingLists_.end();) {
        if (!damagedKeys_.contains(it->first) && storage_->WriteFile(it->first, it->second))
            it = pendingLists_.erase(it);
        else ++it;
    }
    NoteSaveState();
    return !saveFailing_;
}

engine::Routine GameManager::ISaveRetry() {
    // Runs until StartUp replaces it, and does nothing while saving works.
    while (true) {
        co_await engine::WaitForSecondsRealtime(2.0f);
        if (saveFailing_) RetryPendingWrites();
    }
}

void GameManager::StoreInt(std::string_view key, int value) {
    // Comes first, because the copy kept aside must still hold the damaged value.
    BeforeWrite(key, false);
    storage_->SetInt(key, value);
    NoteSaveState();
}

void GameManager::StoreDate(std::string_view key, engine::DateTime value) {
    // The clamp below touches this parameter alone; the setter's field keeps the value it was
    // given.
    BeforeWrite(key, false);
    // The saved text holds years 1-9999 only; a clock set beyond them is clamped.
    value = std::clamp(value, engine::DateTime::MinValue(), engine::DateTime::MaxValue());
    storage_->SetString(key, value.ToString());
    NoteSaveState();
}

template <class T>
void GameManager::StoreList(std::string_view key, const std::vector<T>& list) {
    BeforeWrite(key, true);
    const std::string text = storage_->EncryptString(JsonHelper::ToJson(list));
    // A successful write also drops any older text queued for the key, which a later retry would
    // otherwise write over the newer list. On failure the queue keeps just the latest text for
    // each key.
    if (!damagedKeys_.contains(key) && storage_->WriteFile(key, text)) pendingLists_.erase(std::string(key));
    else pendingLists_[std::string(key)] = text;
    NoteSaveState();
}

void GameManager::SetListJsonPlayerData(std::vector<JsonPlayerData> value) {
    listJsonPlayerData = std::move(value);
    StoreList(KEY_PLAYER_DATA, listJsonPlayerData);
}

void GameManager::SetColorDatas(std::vector<ItemState> value) {
    colorDatas = std::move(value);
    StoreList(KEY_COLOR_DATA, colorDatas);
}

void GameManager::SetHatDatas(std::vector<ItemState> value) {
    hatDatas = std::move(value);
    StoreList(KEY_HAT_DATA, hatDatas);
}

void GameManager::SetEffectDatas(std::vector<ItemState> value) {
    effectDatas = std::move(value);
    StoreList(KEY_EFFECT_DATA, effectDatas);
}

void GameManager::SetCoin(int value) {
    // As in the other setters, the field changes even if the write fails; the game goes on from
    // memory while the save is retried.
    coin = value;
    StoreInt(KEY_COINS, coin);
}

void GameManager::SetLevel(int value) {
    level = value;
    StoreInt(KEY_LEVELS, level);
}

void GameManager::SetExp(int value) {
    exp = value;
    StoreInt(KEY_EXP, exp);
}

void GameManager::SetNumberFreeCoin(int value) {
    numberFreeCoin = value;
    StoreInt(KEY_NUMBER_FREE_COINS, numberFreeCoin);
}

void GameManager::SetTimeStartFreeCoin(engine::DateTime value) {
    timeStartFreeCoin = value;
    StoreDate(KEY_TIME_START_FREE_COIN, timeStartFreeCoin);
}

void GameManager::SetCurrentCount7Days(int value) {
    // Reaching CALENDAR_LENGTH starts a new cycle: the list is emptied and 0 is stored. A negative
    // value also becomes 0, so the field remains a valid index.
    if (value >= CALENDAR_LENGTH) {
        SetRewardState7Days(std::vector<RewardState>(CALENDAR_LENGTH, RewardState::Unfinish));
        value = 0;
    }
    _currentCount7Days = std::max(value, 0);
    StoreInt(KEY_COUNT_7_DAYS, _currentCount7Days);
}

void GameManager::SetTime7Days(engine::DateTime value) {
    _time7Days = value;
    StoreDate(KEY_TIME_7_DAYS, _time7Days);
}

void GameManager::SetRewardState7Days(std::vector<RewardState> value) {
    _rewardState7Days = std::move(value);
    StoreList(KEY_REWARD_STATE_7_DAYS, _rewardState7Days);
}

void GameManager::SetMusicVolume(int value) {
    // Not checked here, but LoadInt accepts 0 to 100 only, so a value outside that range would
    // count as damaged at the next launch.
    musicVolume = value;
    StoreInt(KEY_MUSIC_VOLUME, musicVolume);
}

void GameManager::SetSoundVolume(int value) {
    soundVolume = value;
    StoreInt(KEY_SOUND_VOLUME, soundVolume);
}

void GameManager::SetComputerLevel(core::ComputerLevel value) {
    // An invalid level leaves both the field and the saved value unchanged.
    if (!IsValidComputerLevel(static_cast<int>(value))) return;
    computerLevel = value;
    StoreInt(KEY_COMPUTER_LEVEL, static_cast<int>(computerLevel));
}

void GameManager::SetTimeWaitSpin(engine::DateTime value) {
    // Does not start ISpin. A running routine picks the new time up by itself, but one that has
    // ended must be restarted by the caller.
    _timeWaitSpin = value;
    StoreDate(KEY_TIME_WAIT_SPIN, _timeWaitSpin);
}

void GameManager::SetVideoCount(int value) {
    videoCount = value;
    StoreInt(KEY_VIDEO_COUNT, videoCount);
    // The count is a running total that is compared, not spent. At 3, video items costing 1, 2 or
    // 3 become Bought and one costing 5 stays Normal. An item that is already owned is left as it
    // is.
    auto unlock = [&](const auto& catalogue, std::vector<ItemState>& owned, std::string_view key) {
        bool changed = false;
        for (std::size_t i = 0; i < catalogue.size() && i < owned.size(); ++i)
            if (catalogue[i].type == CostType::Video && owned[i] == ItemState::Normal &&
                videoCount >= catalogue[i].cost) {
                owned[i] = ItemState::Bought;
                changed = true;
            }
        // Skipping unchanged lists saves rewriting up to three files for every video.
        if (changed) StoreList(key, owned);
    };
    unlock(shopData.colorDatas, colorDatas, KEY_COLOR_DATA);
    unlock(shopData.hatDatas, hatDatas, KEY_HAT_DATA);
    unlock(shopData.effectDatas, effectDatas, KEY_EFFECT_DATA);
}

void GameManager::SetCoinWait(int value) {
    _coinWait = value;
    StoreInt(KEY_COIN_WAIT, _coinWait);
}

}  // namespace core
