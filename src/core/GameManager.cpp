#include "core/GameManager.h"

#include <algorithm>
#include <limits>

#include "core/EncryptHelper.h"
#include "core/GameHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"

namespace core {

GameManager* GameManager::Ins = nullptr;

namespace {
constexpr int INT_MAX_VALUE = std::numeric_limits<int>::max();
constexpr double SECONDS_PER_DAY = 86400.0;

void WarnDamaged(std::string_view key) {
    engine::Log::Warning("The saved value \"{}\" is damaged; using its first-run value", key);
}
}  // namespace

GameManager::GameManager(const engine::Clock& clock, EncryptHelper& storage, const Catalogues& catalogues)
    : data7Days(catalogues.data7Days),
      gameData(catalogues.gameData),
      shopData(catalogues.shopData),
      clock_(&clock),
      storage_(&storage) {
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
    if (storage_->HasKey(KEY_IS_FIRST_PLAY)) LoadProfile();
    else CreateProfile();
    _timeShowAds = clock_->Now().AddMinutes(1.0);
}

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
    // The one plain value: it only marks that a profile exists.
    storage_->store().Set(KEY_IS_FIRST_PLAY, "1");
    std::vector<JsonPlayerData> seats;
    for (int i = 0; i < SEAT_COUNT; ++i) seats.emplace_back(i, -1, 0);
    SetListJsonPlayerData(std::move(seats));
    SetColorDatas(DefaultStates(0));
    SetHatDatas(DefaultStates(1));
    SetEffectDatas(DefaultStates(2));
    std::vector<RewardState> calendar(CALENDAR_LENGTH, RewardState::Unfinish);
    calendar[0] = RewardState::Completed;
    SetRewardState7Days(std::move(calendar));
    SetCurrentCount7Days(0);
    SetMusicVolume(100);
    SetSoundVolume(100);
    SetComputerLevel(core::ComputerLevel::Normal);
    SetCoin(0);
    SetLevel(1);
    SetExp(0);
    const engine::DateTime now = clock_->Now();
    SetTimeWaitSpin(now);
    SetVideoCount(0);
    SetTimeStartFreeCoin(GameHelper::StartOfDay(now));
    SetCoinWait(0);
    // "Time 7 day" and "Number free coins" stay unwritten: the zero date and 0.
    _time7Days = engine::DateTime::MinValue();
    numberFreeCoin = 0;
}

int GameManager::LoadInt(std::string_view key, int fallback, int minValue, int maxValue, bool absentIsNormal) {
    if (!storage_->HasKey(key)) {
        if (!absentIsNormal) {
            WarnDamaged(key);
            StoreInt(key, fallback);
        }
        return fallback;
    }
    const auto v = storage_->TryGetInt(key);
    if (v && *v >= minValue && *v <= maxValue) return *v;
    WarnDamaged(key);
    StoreInt(key, fallback);
    return fallback;
}

engine::DateTime GameManager::LoadDate(std::string_view key, engine::DateTime fallback, bool absentIsNormal) {
    if (!storage_->HasKey(key)) {
        if (!absentIsNormal) {
            WarnDamaged(key);
            StoreDate(key, fallback);
        }
        return fallback;
    }
    if (const auto d = GameHelper::ConvertStringToDateTime(storage_->GetString(key))) return *d;
    WarnDamaged(key);
    StoreDate(key, fallback);
    return fallback;
}

std::vector<ItemState> GameManager::LoadStates(std::string_view key, int catalogue) {
    const std::vector<ItemState> defaults = DefaultStates(catalogue);
    auto loaded = storage_->LoadList<ItemState>(key);
    if (!loaded) {
        WarnDamaged(key);
        storage_->SaveList(key, defaults);
        return defaults;
    }
    if (loaded->size() != defaults.size()) {
        // The catalogue changed since the list was saved: new entries start in their catalogue
        // state, entries no longer offered are dropped.
        for (std::size_t i = loaded->size(); i < defaults.size(); ++i) loaded->push_back(defaults[i]);
        loaded->resize(defaults.size());
        storage_->SaveList(key, *loaded);
    }
    return *loaded;
}

void GameManager::LoadProfile() {
    const int colours = static_cast<int>(shopData.colorDatas.size());
    const int hats = static_cast<int>(shopData.hatDatas.size());
    const int effects = static_cast<int>(shopData.effectDatas.size());
    auto seats = storage_->LoadList<JsonPlayerData>(KEY_PLAYER_DATA);
    bool seatsOk = seats && seats->size() == SEAT_COUNT;
    if (seatsOk) {
        for (const auto& s : *seats) {
            seatsOk = seatsOk && s.colorIndex >= 0 && s.colorIndex < colours && s.hatIndex >= -1 &&
                      s.hatIndex < hats && s.effectIndex >= -1 && s.effectIndex < effects;
        }
    }
    if (seatsOk) {
        listJsonPlayerData = std::move(*seats);
    } else {
        WarnDamaged(KEY_PLAYER_DATA);
        std::vector<JsonPlayerData> fresh;
        for (int i = 0; i < SEAT_COUNT; ++i) fresh.emplace_back(i, -1, 0);
        SetListJsonPlayerData(std::move(fresh));
    }
    colorDatas = LoadStates(KEY_COLOR_DATA, 0);
    hatDatas = LoadStates(KEY_HAT_DATA, 1);
    effectDatas = LoadStates(KEY_EFFECT_DATA, 2);
    auto calendar = storage_->LoadList<RewardState>(KEY_REWARD_STATE_7_DAYS);
    if (calendar && calendar->size() == CALENDAR_LENGTH) {
        _rewardState7Days = std::move(*calendar);
    } else {
        WarnDamaged(KEY_REWARD_STATE_7_DAYS);
        std::vector<RewardState> fresh(CALENDAR_LENGTH, RewardState::Unfinish);
        fresh[0] = RewardState::Completed;
        SetRewardState7Days(std::move(fresh));
    }

    const engine::DateTime now = clock_->Now();
    musicVolume = LoadInt(KEY_MUSIC_VOLUME, 100, 0, 100);
    soundVolume = LoadInt(KEY_SOUND_VOLUME, 100, 0, 100);
    // Profiles from before the setting existed have no entry: Normal, without a warning.
    computerLevel = static_cast<core::ComputerLevel>(LoadInt(
        KEY_COMPUTER_LEVEL, static_cast<int>(core::ComputerLevel::Normal), 0, COMPUTER_LEVEL_COUNT - 1, true));
    coin = LoadInt(KEY_COINS, 0, 0, INT_MAX_VALUE);
    level = LoadInt(KEY_LEVELS, 1, 1, INT_MAX_VALUE);
    exp = LoadInt(KEY_EXP, 0, 0, INT_MAX_VALUE);
    _timeWaitSpin = LoadDate(KEY_TIME_WAIT_SPIN, now);
    videoCount = LoadInt(KEY_VIDEO_COUNT, 0, 0, INT_MAX_VALUE);
    timeStartFreeCoin = LoadDate(KEY_TIME_START_FREE_COIN, GameHelper::StartOfDay(now));
    _currentCount7Days = LoadInt(KEY_COUNT_7_DAYS, 0, 0, CALENDAR_LENGTH - 1);
    _time7Days = LoadDate(KEY_TIME_7_DAYS, engine::DateTime::MinValue(), true);
    _coinWait = LoadInt(KEY_COIN_WAIT, 0, 0, INT_MAX_VALUE);
    numberFreeCoin = LoadInt(KEY_NUMBER_FREE_COINS, 0, 0, INT_MAX_VALUE, true);
    // A claim always moves the count on, so a current entry that is already claimed means the
    // game stopped between the two writes: finish the claim instead of waiting on it forever.
    if (_rewardState7Days[static_cast<std::size_t>(_currentCount7Days)] == RewardState::Claimed) {
        engine::Log::Warning("The daily calendar was saved in the middle of a claim; finishing the claim");
        SetCurrentCount7Days(_currentCount7Days + 1);
    }
}

// ---- Start-up and routines -------------------------------------------------------------------

void GameManager::StartUp() {
    RestartDailyRoutine();
    RestartSpinRoutine();
    const engine::DateTime now = clock_->Now();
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

engine::Routine GameManager::IDaily() {
    while (true) {
        if (_is7Day) co_return;
        const auto index = static_cast<std::size_t>(std::clamp(_currentCount7Days, 0, CALENDAR_LENGTH - 1));
        const RewardState state = index < _rewardState7Days.size() ? _rewardState7Days[index] : RewardState::Claimed;
        if (state == RewardState::Completed) {
            OnShowDaily.Raise();
            co_return;
        }
        if (state == RewardState::Unfinish && clock_->Now().SecondsSince(_time7Days) >= SECONDS_PER_DAY) {
            _is7Day = true;
            auto list = _rewardState7Days;
            list[index] = RewardState::Completed;
            SetRewardState7Days(std::move(list));
            OnShowDaily.Raise();
            co_return;
        }
        co_await engine::WaitForSecondsRealtime(1.0f);
    }
}

engine::Routine GameManager::ISpin() {
    OnStartTimeSpin.Raise();
    while (true) {
        const engine::DateTime now = clock_->Now();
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
    OnCoinSound.Raise();
    SetCoin(coin + delta);
    OnUpdateCoinValue.Raise(coin);
}

void GameManager::UpdateExp() {
    const int next = exp + 1;
    const LevelData& row = CurrentLevelData();
    // At or past the row's points: a catalogue that lowered a level's points must not leave an
    // old profile unable to ever level up. The completing point is not stored on its own (Exp goes
    // straight to 0 with the new level), so a crash never leaves a full bar behind.
    if (next >= row.exp) {
        exp = next;
        SetCoinWait(_coinWait + row.reward);
        LoadNewLevel();
    } else {
        SetExp(next);
    }
}

void GameManager::LoadNewLevel() {
    OnLevelUpSound.Raise();
    SetLevel(level + 1);
    SetExp(0);
}

void GameManager::ClaimReward(RewardType type) {
    if (type != RewardType::Daily) return;
    const auto index = static_cast<std::size_t>(std::clamp(_currentCount7Days, 0, CALENDAR_LENGTH - 1));
    // The day is stored first: a claim cut off after it and before the count moved is either
    // not taken at all or finished on the next load (see LoadProfile), never an early reward.
    SetTime7Days(GameHelper::StartOfDay(clock_->Now()));
    auto list = _rewardState7Days;
    if (index < list.size()) list[index] = RewardState::Claimed;
    SetRewardState7Days(std::move(list));
    SetCurrentCount7Days(_currentCount7Days + 1);
    _is7Day = false;
    RestartDailyRoutine();
}

void GameManager::WaitForSpin() {
    SetTimeWaitSpin(clock_->Now().AddHours(SPIN_WAIT_HOURS));
    RestartSpinRoutine();
}

void GameManager::ClaimFreeCoin() {
    UpdateCoin(FREE_COIN_VALUE);
    SetNumberFreeCoin(numberFreeCoin + 1);
}

void GameManager::DeleteData() { storage_->store().DeleteAll(); }

engine::Color GameManager::GetColorPlayer(int seat) const {
    if (seat < 0 || seat >= static_cast<int>(listJsonPlayerData.size())) return engine::colors::Clear;
    return GameHelper::GetSeatColor(shopData, listJsonPlayerData[static_cast<std::size_t>(seat)]);
}

// ---- Property setters ------------------------------------------------------------------------

void GameManager::StoreInt(std::string_view key, int value) { storage_->SetInt(key, value); }

void GameManager::StoreDate(std::string_view key, engine::DateTime value) { storage_->SetString(key, value.ToString()); }

void GameManager::SetListJsonPlayerData(std::vector<JsonPlayerData> value) {
    listJsonPlayerData = std::move(value);
    storage_->SaveList(KEY_PLAYER_DATA, listJsonPlayerData);
}

void GameManager::SetColorDatas(std::vector<ItemState> value) {
    colorDatas = std::move(value);
    storage_->SaveList(KEY_COLOR_DATA, colorDatas);
}

void GameManager::SetHatDatas(std::vector<ItemState> value) {
    hatDatas = std::move(value);
    storage_->SaveList(KEY_HAT_DATA, hatDatas);
}

void GameManager::SetEffectDatas(std::vector<ItemState> value) {
    effectDatas = std::move(value);
    storage_->SaveList(KEY_EFFECT_DATA, effectDatas);
}

void GameManager::SetCoin(int value) {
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
    storage_->SaveList(KEY_REWARD_STATE_7_DAYS, _rewardState7Days);
}

void GameManager::SetMusicVolume(int value) {
    musicVolume = value;
    StoreInt(KEY_MUSIC_VOLUME, musicVolume);
}

void GameManager::SetSoundVolume(int value) {
    soundVolume = value;
    StoreInt(KEY_SOUND_VOLUME, soundVolume);
}

void GameManager::SetComputerLevel(core::ComputerLevel value) {
    if (!IsValidComputerLevel(static_cast<int>(value))) return;
    computerLevel = value;
    StoreInt(KEY_COMPUTER_LEVEL, static_cast<int>(computerLevel));
}

void GameManager::SetTimeWaitSpin(engine::DateTime value) {
    _timeWaitSpin = value;
    StoreDate(KEY_TIME_WAIT_SPIN, _timeWaitSpin);
}

void GameManager::SetVideoCount(int value) {
    videoCount = value;
    StoreInt(KEY_VIDEO_COUNT, videoCount);
    auto unlock = [&](const auto& catalogue, std::vector<ItemState>& owned) {
        for (std::size_t i = 0; i < catalogue.size() && i < owned.size(); ++i)
            if (catalogue[i].type == CostType::Video && owned[i] == ItemState::Normal && videoCount >= catalogue[i].cost)
                owned[i] = ItemState::Bought;
    };
    unlock(shopData.colorDatas, colorDatas);
    unlock(shopData.hatDatas, hatDatas);
    unlock(shopData.effectDatas, effectDatas);
    storage_->SaveList(KEY_COLOR_DATA, colorDatas);
    storage_->SaveList(KEY_HAT_DATA, hatDatas);
    storage_->SaveList(KEY_EFFECT_DATA, effectDatas);
}

void GameManager::SetCoinWait(int value) {
    _coinWait = value;
    StoreInt(KEY_COIN_WAIT, _coinWait);
}

}  // namespace core
