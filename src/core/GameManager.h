#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Catalogues.h"
#include "core/GameEnums.h"
#include "core/JsonPlayerData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"

namespace core {

class EncryptHelper;

// The three store catalogues.
enum class ShopKind : int { Color = 0, Hat = 1, Effect = 2 };
// What a store purchase came to; only Bought changed anything.
enum class BuyResult : int { Bought = 0, NotEnoughCoins, AlreadyOwned, NotForCoins, NoSuchItem };

// The single owner of everything that survives a restart: coins, level and experience, the
// level-up coins waiting in the medal popup, what each seat wears, what the store items' owned
// states are, the five-entry daily calendar, the free-coin allowance, the spin timer, the
// volumes and the computer's level. Every property setter writes its value through to storage at once; the
// whole profile is read back once, when the manager is added to its object (Awake).
//
// Each saved value stands alone. One that is damaged or hand-edited (unparsable, out of range, a
// list of the wrong shape, saved under another protection key) loads as the value a first run
// gives it, with one warning per load naming how many values were damaged, and is NOT written
// over until the player changes it (so switching back to the right key gets it back). A damaged
// list file is set aside (renamed ".damaged-<date>") before it is first written over; for a
// damaged value of the settings file a copy of that file is set aside the same way. A value
// that is simply missing is filled in with its first-run value.
//
// Related values of one action are saved in one write of the settings file (level, experience
// and waiting coins; coins and the claimed medal; coins and the free-coin count; a calendar
// claim's coins, day and count), and the one list file a calendar claim also changes is written
// after it, so a crash can at worst lose a reward, never pay it twice.
//
// A write that fails (read-only or full folder) keeps the change in memory, raises
// OnSaveProblem(true) so the screen can say so, and is retried until it works.
class GameManager : public engine::Behaviour {
public:
    // The first manager made becomes Ins; it is cleared when that manager goes.
    static GameManager* Ins;

    // Storage keys, as saved.
    static constexpr std::string_view KEY_IS_FIRST_PLAY = "Is First Play";
    static constexpr std::string_view KEY_PLAYER_DATA = "Player Data";
    static constexpr std::string_view KEY_COLOR_DATA = "Color Data";
    static constexpr std::string_view KEY_HAT_DATA = "Hat Data";
    static constexpr std::string_view KEY_EFFECT_DATA = "Effect Data";
    static constexpr std::string_view KEY_REWARD_STATE_7_DAYS = "RewardState 7 day";
    static constexpr std::string_view KEY_MUSIC_VOLUME = "Music Volume";
    static constexpr std::string_view KEY_SOUND_VOLUME = "Sound Volume";
    static constexpr std::string_view KEY_COMPUTER_LEVEL = "Computer Level";
    static constexpr std::string_view KEY_COINS = "Coins";
    static constexpr std::string_view KEY_LEVELS = "Levels";
    static constexpr std::string_view KEY_EXP = "Exp";
    static constexpr std::string_view KEY_TIME_WAIT_SPIN = "Time wait spin";
    static constexpr std::string_view KEY_VIDEO_COUNT = "Video Count";
    static constexpr std::string_view KEY_TIME_START_FREE_COIN = "Time start free coin";
    static constexpr std::string_view KEY_COUNT_7_DAYS = "Count 7 day";
    static constexpr std::string_view KEY_TIME_7_DAYS = "Time 7 day";
    static constexpr std::string_view KEY_COIN_WAIT = "Coin Wait";
    static constexpr std::string_view KEY_NUMBER_FREE_COINS = "Number free coins";
    // An item paid for (or won) whose ownership list was not yet written: kind * 1000 + index + 1,
    // 0 for none. Saved with the coins in one write and applied again at load.
    static constexpr std::string_view KEY_PENDING_ITEM = "Pending item";

    static constexpr int CALENDAR_LENGTH = 5;
    static constexpr double SPIN_WAIT_HOURS = 3.0;
    static constexpr int FREE_COIN_VALUE = 200;
    // Rewarded videos for free coins per free-coin day.
    static constexpr int FREE_COIN_PER_DAY = 10;

    // clock and storage must outlive the manager.
    GameManager(const engine::Clock& clock, EncryptHelper& storage, const Catalogues& catalogues);
    ~GameManager() override;

    // Loads or creates the profile, closes the interstitial gate for a minute and asks for 60
    // frames per second.
    void Awake() override;
    // After every manager exists: starts the calendar and spin routines and opens a new free-coin
    // day once 24 hours have passed since the last one began.
    void StartUp();

    // Catalogues (authored).
    Data7Days data7Days;
    GameData gameData;
    ShopData shopData;

    // Properties. Reading gives the field; writing stores the field and then the saved form.
    const std::vector<JsonPlayerData>& ListJsonPlayerData() const { return listJsonPlayerData; }
    void SetListJsonPlayerData(std::vector<JsonPlayerData> value);
    const std::vector<ItemState>& ColorDatas() const { return colorDatas; }
    void SetColorDatas(std::vector<ItemState> value);
    const std::vector<ItemState>& HatDatas() const { return hatDatas; }
    void SetHatDatas(std::vector<ItemState> value);
    const std::vector<ItemState>& EffectDatas() const { return effectDatas; }
    void SetEffectDatas(std::vector<ItemState> value);
    int Coin() const { return coin; }
    void SetCoin(int value);
    int Level() const { return level; }
    void SetLevel(int value);
    int Exp() const { return exp; }
    void SetExp(int value);
    int NumberFreeCoin() const { return numberFreeCoin; }
    void SetNumberFreeCoin(int value);
    engine::DateTime TimeStartFreeCoin() const { return timeStartFreeCoin; }
    void SetTimeStartFreeCoin(engine::DateTime value);
    int CurrentCount7Days() const { return _currentCount7Days; }
    // A value of 5 or more starts the calendar over: all five entries Unfinish and 0 stored.
    void SetCurrentCount7Days(int value);
    engine::DateTime Time7Days() const { return _time7Days; }
    void SetTime7Days(engine::DateTime value);
    const std::vector<RewardState>& RewardState7Days() const { return _rewardState7Days; }
    void SetRewardState7Days(std::vector<RewardState> value);
    int MusicVolume() const { return musicVolume; }
    void SetMusicVolume(int value);
    int SoundVolume() const { return soundVolume; }
    void SetSoundVolume(int value);
    // How well the computer plays the empty seats (Normal on a first run and for older profiles).
    core::ComputerLevel ComputerLevel() const { return computerLevel; }
    void SetComputerLevel(core::ComputerLevel value);
    engine::DateTime TimeWaitSpin() const { return _timeWaitSpin; }
    void SetTimeWaitSpin(engine::DateTime value);
    // In memory only: the earliest time for interstitials, one minute after launch.
    engine::DateTime TimeShowAds() const { return _timeShowAds; }
    void SetTimeShowAds(engine::DateTime value) { _timeShowAds = value; }
    int VideoCount() const { return videoCount; }
    // Stores the count, then every Video-priced item not yet owned whose price it reaches becomes
    // Bought; the three ownership lists are stored.
    void SetVideoCount(int value);
    int CoinWait() const { return _coinWait; }
    void SetCoinWait(int value);
    // The calendar routine has made today's entry claimable.
    bool Is7Day() const { return _is7Day; }

    // Operations.
    // Sound InsCoin, Coin += coin (negative spends), refreshes the home coin text.
    void UpdateCoin(int coin);
    // One experience point per finished mini-game; completing the level's points adds its reward to
    // CoinWait and raises the level.
    void UpdateExp();
    // Sound LevelUp, Level + 1, Exp := 0.
    void LoadNewLevel();
    // Daily: the current entry is claimed, the calendar moves on and its routine restarts. Online:
    // nothing.
    void ClaimReward(RewardType type);
    void RestartDailyRoutine();
    void RestartSpinRoutine();
    // Locks the spin wheel for three hours and restarts the spin routine.
    void WaitForSpin();
    // The daily calendar claim with its coins, saved together (the seven-day popup's claim).
    void ClaimDaily(int coins);
    // The medal popup's claim: CoinWait times multiplier coins, and CoinWait := 0, saved together.
    void ClaimCoinWait(int multiplier);
    // A watched free-coin video: 200 coins and one more of the day's ten.
    void ClaimFreeCoin();
    bool CanClaimFreeCoin() const { return numberFreeCoin < FREE_COIN_PER_DAY; }
    // The store: item `index` of a catalogue for its coin price. The coins and the purchase are one
    // write; nothing changes unless the result is Bought.
    BuyResult BuyItem(ShopKind kind, int index);
    // Seat `seat` wears owned item `index`; a colour another seat wears is swapped with the seat's
    // old one, so two seats never share a colour. False (nothing changes) for an item not owned.
    bool ChooseItem(int seat, ShopKind kind, int index);
    // A spin's colour or hat prize: owned at once, and the three-hour wait starts in the same write.
    void GrantSpinPrize(ShopKind kind, int index);
    // A spin's coin prize (0 for an item prize or a blank): the coins and the three-hour wait in one
    // write, then the spin routine restarts.
    void ClaimSpinCoins(int coins);
    const std::vector<ItemState>& OwnedStates(ShopKind kind) const;
    int ItemCount(ShopKind kind) const;
    CostType ItemCostType(ShopKind kind, int index) const;
    int ItemCost(ShopKind kind, int index) const;
    std::string ItemName(ShopKind kind, int index) const;
    // Erases every entry of the key-value store.
    void DeleteData();
    // Creates the profile on a first run, else loads it.
    void IsFirstPlay();

    // The row of the level table for the current level (the last row past its end).
    const LevelData& CurrentLevelData() const { return shopData.GetLevelData(level); }
    // A seat's colour: "#" + nameColor of its colour entry (transparent black when there is none).
    engine::Color GetColorPlayer(int seat) const;
    const engine::Clock& clock() const { return *clock_; }

    // Saving: true while some change could not be written (it is kept in memory and retried).
    bool SaveFailing() const { return saveFailing_; }
    // The folder the profile is saved in, for the message.
    std::string SaveFolder() const;
    // Writes what a failed write left pending; true when nothing is pending any more. Also run
    // every two seconds by the save routine.
    bool RetryPendingWrites();
    // How many values were damaged at the last load (named in its one warning).
    int DamagedAtLoad() const { return damagedAtLoad_; }

    // Notifications to the home and spin screens (subscribed by the interface).
    engine::Event<int> OnUpdateCoinValue;    // UIHome.UpdateCoinValue(coin)
    engine::Event<> OnCoinSound;             // the coin sound of UpdateCoin
    engine::Event<> OnLevelUpSound;          // the level-up sound of LoadNewLevel
    engine::Event<> OnShowDaily;             // UIHome.IsShowDaily := true
    engine::Event<> OnShowSpin;              // UIHome.IsShowSpin := true
    engine::Event<> OnStartTimeSpin;         // UISpin.StartTimeSpin()
    engine::Event<> OnEndTimeSpin;           // UISpin.EndTimeSpin()
    engine::Event<double> OnUpdateTimeSpin;  // UISpin.UpdateTimeSpin(seconds left)
    engine::Event<bool> OnSaveProblem;       // true: progress cannot be saved now; false: it can again

    engine::RoutineHandle dailyCt;
    engine::RoutineHandle spinCt;
    engine::RoutineHandle saveCt;

private:
    void CreateProfile();
    void LoadProfile();
    std::vector<ItemState> DefaultStates(int catalogue) const;
    engine::Routine IDaily();
    engine::Routine ISpin();
    engine::Routine ISaveRetry();
    void StoreInt(std::string_view key, int value);
    void StoreDate(std::string_view key, engine::DateTime value);
    template <class T>
    void StoreList(std::string_view key, const std::vector<T>& list);
    // Before a value damaged at load is first written over: keep the damaged file aside.
    void BeforeWrite(std::string_view key, bool listFile);
    void NoteSaveState();
    // Loading (writes nothing over what is there): the value, or fallback when it is absent or
    // damaged; either is noted for the load's one warning, and a missing one is filled in.
    int LoadInt(std::string_view key, int fallback, int minValue, int maxValue, bool absentIsNormal = false);
    engine::DateTime LoadDate(std::string_view key, engine::DateTime fallback, bool absentIsNormal = false);
    // A list file: the list, or nothing when it is absent or damaged (noted as above; a file
    // that is not a regular one, or far too large, is set aside at once).
    template <class T>
    std::optional<std::vector<T>> LoadListFile(std::string_view key);
    std::vector<ItemState> LoadStates(std::string_view key, int catalogue);
    void NoteDamaged(std::string_view key, bool missing);
    void RepairCalendar();
    // Marks the item Bought and writes its list, then clears the pending mark.
    void FinishPendingItem(int pending);
    std::vector<ItemState>& OwnedStatesRef(ShopKind kind);

    const engine::Clock* clock_;
    EncryptHelper* storage_;

    // Keys damaged at load whose saved form is still in place (kept until written over).
    std::set<std::string, std::less<>> damagedKeys_;
    std::vector<std::string> damagedNames_;
    std::vector<std::string> missingNames_;
    int damagedAtLoad_ = 0;
    bool settingsCopiedAside_ = false;
    // List files whose last write failed: their latest protected text.
    std::map<std::string, std::string, std::less<>> pendingLists_;
    bool saveFailing_ = false;

    std::vector<JsonPlayerData> listJsonPlayerData;
    std::vector<ItemState> colorDatas;
    std::vector<ItemState> hatDatas;
    std::vector<ItemState> effectDatas;
    int coin = 0;
    int level = 1;
    int exp = 0;
    int numberFreeCoin = 0;
    engine::DateTime timeStartFreeCoin;
    int _currentCount7Days = 0;
    engine::DateTime _time7Days;
    std::vector<RewardState> _rewardState7Days;
    int musicVolume = 100;
    int soundVolume = 100;
    core::ComputerLevel computerLevel = core::ComputerLevel::Normal;
    engine::DateTime _timeWaitSpin;
    engine::DateTime _timeShowAds;
    int videoCount = 0;
    int _coinWait = 0;
    bool _is7Day = false;
};

}  // namespace core
