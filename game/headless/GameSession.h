#pragma once

#include "engine/core/Runtime.h"
#include "engine/replay/InputRecorder.h"
#include "engine/replay/InputScript.h"
#include "engine/replay/InputScriptPlayer.h"
#include "game/headless/AutoplayBot.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Game::Headless {

// What a run was asked to do beyond playing: input to play or record, a bot, state dumps.
struct SessionOptions {
    std::string inputScriptFile;
    std::string recordFile;
    bool autoplay = false;
    std::string dumpStateFile;
    std::optional<float> dumpEvery;
    std::string dumpFilter;
};

// Drives a run for checks without a person: feeds a script's or the bot's input at the start of
// every frame (before the UI reads it), records the player's input, and writes state dumps.
class GameSession final : public engine::RuntimeService {
public:
    GameSession() = default;
    ~GameSession() override;

    // False, with the reason logged, for a script that cannot be read.
    bool Configure(const SessionOptions& options);
    // The recorded frame time of a replayed frame, or 0 for the host's own.
    float FrameTime(uint64_t frame) const;
    // Writes the recording and the final dump; returns the level's summary fields.
    std::string Finish();
    // The first file the run was asked to write and could not, or empty.
    const std::string& OutputError() const { return _outputError; }

    // The screen point (pixels) of a shown UI element's centre, by its object path from a scene
    // root ("GameCanvas/Safe/GamePanel/SettingsButton") or by its name alone ("SettingsButton").
    static std::optional<engine::Vector2> ResolveTarget(std::string_view path);
    // The level's fields for the exit summary line.
    static std::string LevelSummaryFields();

private:
    void BeforeFrame();
    void AfterFrame();
    std::string DumpPath(uint64_t frame) const;
    void NoteOutputError(const std::string& error);

    SessionOptions _options;
    std::optional<engine::InputScript> _script;
    std::unique_ptr<engine::InputScriptPlayer> _player;
    std::unique_ptr<engine::InputRecorder> _recorder;
    std::unique_ptr<AutoplayBot> _bot;
    std::vector<std::string> _filter;
    double _nextDump = 0.0;
    std::vector<engine::Runtime::SystemId> _systems;
    bool _finished = false;
    std::string _outputError;
};

} // namespace Game::Headless
