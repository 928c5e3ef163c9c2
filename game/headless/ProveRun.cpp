#include "game/headless/ProveRun.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/Services.h"
#include "engine/tween/TweenSystem.h"
#include "game/GameStart.h"
#include "game/headless/GameSession.h"
#include "game/headless/RunProgress.h"
#include "game/levelend/BlockController.h"
#include "game/levelend/LevelEndBlock.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelSettings.h"

#include <cstdio>
#include <ostream>

namespace Game::Headless {

namespace {

using Scripts::LevelManagement::Level;
using Scripts::LevelManagement::LevelManager;
using Scripts::LevelManagement::LevelSettings;

constexpr std::string_view Source = "Game.Headless.ProveRun";
// How long a finished level may wait for the bot's press on its panel button.
constexpr double PanelWaitSeconds = 6.0;
// Outside the ordered run the next level is loaded this long after one ends, once its money landed.
// Shorter than the success panel's hold (2 s, then its fade), so the bot never presses its next first.
constexpr double SettleSeconds = 2.0;

double Now() {
    return engine::Time::UnscaledTime();
}

int WallValue(const Level& level) {
    const auto* wall = level.GetGameObject()
                           .GetComponentInChildren<Scripts::Gorvane::LevelEndControllers::BlockController>();
    int total = 0;
    if (wall != nullptr) {
        for (const auto& block : wall->blocks) {
            const auto* standing = block.Get();
            total += standing != nullptr ? standing->value : 0;
        }
    }
    return total;
}

void Step(float seconds) {
    engine::Input::NewFrame(seconds);
    engine::Runtime::Get().Step(seconds);
    engine::Services::Update();
}

// Follows the current level through its attempts and fills in its record.
class LevelWatch {
public:
    explicit LevelWatch(const ProveOptions& options) : _options(options) {}

    // The next new level instance is another attempt at the current record, not a new level.
    void ExpectRetry() { _retry = true; }
    // One look after a frame. A level instance not seen before starts a record (or an attempt).
    void Observe(std::vector<ProvedLevel>& levels, bool extra);
    const Level* Current() const { return _level; }
    // The attempt's earnings, once it is left (the next level loaded or the run over).
    void Leave(std::vector<ProvedLevel>& levels);
    // The current attempt ended (won, failed or out of time) this long ago; -1 while it runs.
    double SinceEnd() const { return _finished ? Now() - _finishedAt : -1.0; }

private:
    void Begin(std::vector<ProvedLevel>& levels, const LevelManager& manager, bool extra);
    void End(ProvedLevel& record, bool won);

    const ProveOptions& _options;
    const Level* _level = nullptr;
    Level::State _state = Level::State::NotLoaded;
    int _recordIndex = -1;
    bool _retry = false;
    bool _left = false;
    double _attemptStart = 0.0;
    double _runStart = 0.0;
    double _finishedAt = 0.0;
    bool _finished = false;
    RunProgress _atLoad;
    RunProgress _atStart;
};

void LevelWatch::Observe(std::vector<ProvedLevel>& levels, bool extra) {
    // Found, not made: while the splash loads the game scene there is none yet.
    LevelManager* manager = engine::Runtime::Get().FindObjectOfType<LevelManager>();
    const Level* level = manager != nullptr ? manager->CurrentLevel() : nullptr;
    if (level == nullptr) {
        return;
    }
    if (level != _level) {
        _level = level;
        _state = Level::State::NotLoaded;
        Begin(levels, *manager, extra);
    }
    ProvedLevel& record = levels[static_cast<size_t>(_recordIndex)];
    if (level->state != _state) {
        _state = level->state;
        if (_state == Level::State::Started) {
            _runStart = Now();
            _atStart = RunProgress::Read();
            // Written by the wall's own start listener, which has run by the end of this frame.
            record.wallValue = WallValue(*level);
            record.rateBought += _atStart.rate - _atLoad.rate;
            record.rangeBought += _atStart.range - _atLoad.range;
            record.incomeBought += _atStart.income - _atLoad.income;
            record.soldiersBought += _atStart.boughtSoldiers - _atLoad.boughtSoldiers;
            record.dollarsSpent += _atLoad.dollars - _atStart.dollars;
            record.diamondsSpent += _atLoad.diamonds - _atStart.diamonds;
        } else if (_state == Level::State::Succeed || _state == Level::State::Failed) {
            End(record, _state == Level::State::Succeed);
        }
    }
    if (!_finished && Now() - _attemptStart > _options.attemptSeconds) {
        engine::Log::Warning(Source, "level " + std::to_string(record.number) + " " + record.templateName +
                                         " did not end in " +
                                         std::to_string(static_cast<int>(_options.attemptSeconds)) + " s");
        End(record, false);
    }
}

void LevelWatch::Leave(std::vector<ProvedLevel>& levels) {
    if (_recordIndex < 0 || _left) {
        return;
    }
    _left = true;
    // Money still flying to its counter when the level ended is paid by the time it is left.
    ProvedLevel& record = levels[static_cast<size_t>(_recordIndex)];
    const RunProgress now = RunProgress::Read();
    record.dollarsEarned += now.dollars - _atStart.dollars;
    record.diamondsEarned += now.diamonds - _atStart.diamonds;
    record.dollars = now.dollars;
    record.diamonds = now.diamonds;
}

void LevelWatch::Begin(std::vector<ProvedLevel>& levels, const LevelManager& manager, bool extra) {
    Leave(levels);
    _left = false;
    const int index = manager.CurrentLevelIdx();
    // Outside the ordered run every level is new unless a retry was asked for; inside it a level
    // loaded at the same index is another attempt (a restart keeps the index).
    const bool retry =
        _recordIndex >= 0 && (extra ? _retry : levels[static_cast<size_t>(_recordIndex)].index == index);
    _retry = false;
    if (!retry) {
        ProvedLevel record;
        record.index = extra ? -1 : index;
        record.number = manager.DisplayingLevelIdx();
        if (const engine::Template* shown = manager.CurrentTemplate()) {
            record.templateName = shown->Name();
        }
        levels.push_back(std::move(record));
        _recordIndex = static_cast<int>(levels.size()) - 1;
    }
    ++levels[static_cast<size_t>(_recordIndex)].attempts;
    _attemptStart = Now();
    _runStart = _attemptStart;
    _finished = false;
    _atLoad = RunProgress::Read();
    _atStart = _atLoad;
}

void LevelWatch::End(ProvedLevel& record, bool won) {
    if (_finished) {
        return;
    }
    _finished = true;
    _finishedAt = Now();
    const RunProgress end = RunProgress::Read();
    record.won = won;
    record.seconds = static_cast<float>(_finishedAt - _runStart);
    record.soldiers = end.soldiers;
    record.dollars = end.dollars;
    record.diamonds = end.diamonds;
    record.prizeIndex = end.prize;
    record.ratePrice = end.ratePrice;
    record.rangePrice = end.rangePrice;
    record.incomePrice = end.incomePrice;
}

// The catalogue's levels that the ordered run did not meet: the random pool, boost levels and the
// remote alternative, each once.
std::vector<const engine::Template*> ExtraLevels(const LevelSettings& settings, const LevelManager& manager,
                                                 const std::vector<ProvedLevel>& played) {
    std::vector<const engine::Template*> extra;
    const auto add = [&extra, &played](const engine::Template* level) {
        if (level == nullptr) {
            return;
        }
        for (const ProvedLevel& record : played) {
            if (record.templateName == level->Name()) {
                return;
            }
        }
        for (const engine::Template* listed : extra) {
            if (listed == level) {
                return;
            }
        }
        extra.push_back(level);
    };
    for (const auto& level : settings.allLevelTemplates) {
        add(level.Get());
    }
    for (const auto& level : manager.boostLevels) {
        add(level.Get());
    }
    add(manager.newLevel.Get());
    return extra;
}

} // namespace

bool ProveRun::Run(const ProveOptions& options, std::vector<ProvedLevel>& levels, std::string& error) {
    engine::Runtime::Reset();
    engine::Input::Reset();
    engine::Services::InstallTestDoubles();
    engine::TweenSystem::Get();
    bool started = Game::StartGame(options.contentDirectory);
    SessionOptions session;
    session.autoplay = true;
    started = started && engine::Runtime::Get().Service<GameSession>().Configure(session);
    const LevelSettings* settings = started ? LevelSettings::Current() : nullptr;
    if (settings == nullptr) {
        error = "the game does not start on " + options.contentDirectory + " (see the log)";
        engine::Services::Reset();
        engine::Runtime::Reset();
        return false;
    }
    const int ordered = static_cast<int>(settings->sortedLevelTemplates.size());
    const int total = static_cast<int>(settings->allLevelTemplates.size()) + 3;
    // Enough for every attempt of every level and the waits between them.
    const double limit = Now() + (options.attemptSeconds + PanelWaitSeconds + 2.0) * options.attempts * total;
    LevelWatch watch(options);
    std::vector<const engine::Template*> extra;
    size_t nextExtra = 0;
    bool inExtra = false;
    bool done = false;
    while (!done && Now() < limit && !engine::Application::QuitRequested()) {
        Step(options.frameSeconds);
        LevelManager* manager = engine::Runtime::Get().FindObjectOfType<LevelManager>();
        if (manager == nullptr || manager->CurrentLevel() == nullptr) {
            continue;
        }
        if (!inExtra && manager->CurrentLevel() != watch.Current() && manager->CurrentLevelIdx() >= ordered) {
            // Past the ordered list: the rest of the catalogue follows, loaded by name.
            inExtra = true;
            extra = ExtraLevels(*settings, *manager, levels);
            if (extra.empty()) {
                break;
            }
            manager->LoadLevelTemplate(*extra[nextExtra++], false);
            continue;
        }
        watch.Observe(levels, inExtra);
        const double sinceEnd = watch.SinceEnd();
        if (sinceEnd < 0.0) {
            continue;
        }
        const ProvedLevel& record = levels.back();
        const bool retry = !record.won && record.attempts < options.attempts;
        if (inExtra) {
            if (sinceEnd < SettleSeconds) {
                continue;
            }
            if (retry) {
                watch.ExpectRetry();
                manager->LoadLevelTemplate(*extra[nextExtra - 1], false);
            } else if (nextExtra < extra.size()) {
                manager->LoadLevelTemplate(*extra[nextExtra++], false);
            } else {
                done = true;
            }
        } else if (sinceEnd > PanelWaitSeconds) {
            // The bot presses the panel's button; when no panel offers one, go on as it would.
            engine::Log::Warning(Source, "no panel button was pressed; going on directly");
            if (retry) {
                manager->RestartCurrentLevel();
            } else {
                manager->LoadNextLevel();
            }
        }
    }
    watch.Leave(levels);
    if (!done && static_cast<int>(levels.size()) < ordered) {
        error = "the run stopped after " + std::to_string(levels.size()) + " of " + std::to_string(ordered) +
                " ordered levels";
    }
    engine::Services::Reset();
    engine::Runtime::Reset();
    engine::Input::Reset();
    return error.empty();
}

std::string ProveRun::Line(const ProvedLevel& level) {
    char text[320];
    std::snprintf(text, sizeof(text),
                  "level %2d %-12s %-6s %5.1f s  soldiers %3d  +%d $  +%d diamonds  bought Rate %d Range %d "
                  "Income %d soldiers %d",
                  level.number, level.templateName.c_str(), level.won ? "won" : "FAILED", level.seconds,
                  level.soldiers, level.dollarsEarned, level.diamondsEarned, level.rateBought,
                  level.rangeBought, level.incomeBought, level.soldiersBought);
    std::string line = text;
    if (level.attempts > 1) {
        line += "  (" + std::to_string(level.attempts) + " tries)";
    }
    if (level.index < 0) {
        line += "  (outside the order)";
    }
    return line;
}

void ProveRun::WriteCsvHeader(std::ostream& out) {
    out << "level,ordered,template,won,attempts,seconds,soldiers,dollars_earned,diamonds_earned,dollars,"
           "diamonds,"
           "prize_index,wall_value,rate_bought,range_bought,income_bought,soldiers_bought,dollars_spent,"
           "diamonds_spent,"
           "rate_price,range_price,income_price\n";
}

void ProveRun::WriteCsvRow(std::ostream& out, const ProvedLevel& level) {
    char seconds[32];
    std::snprintf(seconds, sizeof(seconds), "%.2f", level.seconds);
    out << level.number << ',' << (level.index >= 0 ? 1 : 0) << ',' << level.templateName << ','
        << (level.won ? 1 : 0) << ',' << level.attempts << ',' << seconds << ',' << level.soldiers << ','
        << level.dollarsEarned << ',' << level.diamondsEarned << ',' << level.dollars << ',' << level.diamonds
        << ',' << level.prizeIndex << ',' << level.wallValue << ',' << level.rateBought << ','
        << level.rangeBought << ',' << level.incomeBought << ',' << level.soldiersBought << ','
        << level.dollarsSpent << ',' << level.diamondsSpent << ',' << level.ratePrice << ','
        << level.rangePrice << ',' << level.incomePrice << '\n';
}

} // namespace Game::Headless
