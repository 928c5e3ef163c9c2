/*
 * Runs an unattended session by hooking two systems into the runtime's frame: one feeds script or
 * bot input and then records it, the other writes timed state dumps. Configure comes first, since
 * it builds the player, recorder and bot that the hooks use; Finish then writes the recording and
 * the last dump and returns the summary fields. A failed write does not stop the run: it is
 * logged, and the first one is kept for the caller. The static lookups at the end turn UI names
 * into screen points and the level into JSON fields.
 */
#include "game/headless/GameSession.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/storage/Utf8.h"
#include "engine/ui/RectTransform.h"
#include "game/headless/GameStateDump.h"
#include "game/headless/RunProgress.h"
#include "game/levels/LevelManager.h"

#include <cstdio>

namespace Game::Headless {

namespace {
constexpr std::string_view Source = "Game.Headless.GameSession";
// Before the UI reads the frame's pointers.
constexpr int FeedOrder = -1000;
} // namespace

// The registered callbacks capture this, so they must leave the runtime before the object goes.
GameSession::~GameSession() {
    for (const engine::Runtime::SystemId id : _systems) {
        engine::Runtime::Get().RemoveSystem(id);
    }
}

bool GameSession::Configure(const SessionOptions& options) {
    _options = options;
    _filter = GameStateDump::ParseFilter(options.dumpFilter);
    std::string unknown;
    // An unknown name only earns a warning and stays in the filter, so a filter of nothing but
    // unknown names gives an empty component list, not a full one.
    for (const std::string& name : _filter) {
        const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(name);
        if (type == nullptr || type->Kind() != engine::TypeKind::Component) {
            unknown += (unknown.empty() ? "'" : ", '") + engine::Utf8::Printable(name) + "'";
        }
    }
    if (!unknown.empty()) {
        engine::Log::Warning(Source, "--dump-filter names no component type " + unknown +
                                         "; the dump holds nothing of it (see gorvane-tool types)");
    }
    if (!options.inputScriptFile.empty()) {
        std::string error;
        _script = engine::InputScript::Load(options.inputScriptFile, error);
        if (!_script) {
            engine::Log::Error(Source, error);
            return false;
        }
        _player = std::make_unique<engine::InputScriptPlayer>(*_script);
        _player->SetTargetResolver([](std::string_view path) { return ResolveTarget(path); });
    }
    if (!options.recordFile.empty()) {
        _recorder = std::make_unique<engine::InputRecorder>();
    }
    if (options.autoplay) {
        _bot = std::make_unique<AutoplayBot>();
    }
    // Registered after the only failing return, so a refused script leaves no callback behind.
    engine::Runtime& runtime = engine::Runtime::Get();
    _systems.push_back(runtime.AddSystem(engine::FramePhase::Input, FeedOrder, [this] { BeforeFrame(); }));
    _systems.push_back(runtime.AddSystem(engine::FramePhase::EndOfFrame, 100, [this] { AfterFrame(); }));
    // The first timed dump falls one interval in, not at time 0: with 2.5 they are due at 2.5, 5
    // and 7.5 seconds.
    _nextDump = options.dumpEvery ? static_cast<double>(*options.dumpEvery) : 0.0;
    return true;
}

float GameSession::FrameTime(uint64_t frame) const {
    // A script with 3 deltas answers for frames 0 to 2; from frame 3 on the result is 0.
    if (!_script || frame >= _script->deltas.size()) {
        return 0.0f;
    }
    return _script->deltas[static_cast<size_t>(frame)];
}

void GameSession::BeforeFrame() {
    // Frame numbers count from 0; the runtime has already counted this frame.
    const uint64_t frame = engine::Time::FrameCount() - 1;
    if (_player) {
        _player->Apply(frame);
    }
    if (_bot) {
        _bot->Apply(frame, engine::Time::UnscaledDeltaTime());
    }
    // Captured last, so the recording holds what the script or bot has just fed in.
    if (_recorder) {
        _recorder->Capture(frame, engine::Time::UnscaledDeltaTime());
    }
}

std::string GameSession::DumpPath(uint64_t frame) const {
    const std::string& path = _options.dumpStateFile;
    // With "out/state.json" and frame 120 the result is "out/state-120.json"; a path without
    // ".json" gets the number and the extension appended.
    const size_t dot = path.rfind(".json");
    const std::string stem = dot == std::string::npos ? path : path.substr(0, dot);
    return stem + "-" + std::to_string(frame) + ".json";
}

void GameSession::AfterFrame() {
    if (!_options.dumpEvery || _options.dumpStateFile.empty()) {
        return;
    }
    // The small tolerance lets a frame whose summed time lands just under the mark still count as
    // due.
    if (engine::Time::TimeSinceStart() + 1e-6 < _nextDump) {
        return;
    }
    // Advanced by one interval from the old mark, not from now, so a late frame does not shift the
    // later dumps; after a long frame the missed ones follow one per frame.
    _nextDump += static_cast<double>(*_options.dumpEvery);
    std::string error;
    if (!GameStateDump::Write(DumpPath(engine::Time::FrameCount()), _filter, error)) {
        NoteOutputError(error);
    }
}

void GameSession::NoteOutputError(const std::string& error) {
    engine::Log::Error(Source, error);
    if (_outputError.empty()) {
        _outputError = error;
    }
}

std::string GameSession::Finish() {
    // A repeated call writes no files and returns the level fields alone, without missedTaps.
    if (_finished) {
        return LevelSummaryFields();
    }
    _finished = true;
    std::string error;
    if (_recorder && !_recorder->Script().Save(_options.recordFile, error)) {
        NoteOutputError(error);
    }
    if (!_options.dumpStateFile.empty() && !GameStateDump::Write(_options.dumpStateFile, _filter, error)) {
        NoteOutputError(error);
    }
    std::string fields = LevelSummaryFields();
    if (_player) {
        fields += ",\"missedTaps\":" + std::to_string(_player->MissedTaps());
    }
    return fields;
}

namespace {

// The centre of an active UI element, in screen pixels.
std::optional<engine::Vector2> CentreOf(const engine::GameObject& object) {
    if (!object.ActiveInHierarchy()) {
        return std::nullopt;
    }
    const auto* rect = object.GetComponent<engine::ui::RectTransform>();
    if (rect == nullptr) {
        return std::nullopt;
    }
    const auto corners = rect->WorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre even for a rotated
    // rectangle: (100, 40) and (300, 100) give (200, 70).
    return engine::Vector2{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

// The first active UI element of that name below `transform` (itself included), depth first.
const engine::GameObject* FindByName(const engine::Transform& transform, std::string_view name) {
    const engine::GameObject& object = transform.GetGameObject();
    // An inactive object ends the search of its whole branch, since nothing below it can be shown.
    if (!object.ActiveInHierarchy()) {
        return nullptr;
    }
    if (object.Name() == name && object.GetComponent<engine::ui::RectTransform>() != nullptr) {
        return &object;
    }
    for (int i = 0; i < transform.ChildCount(); ++i) {
        if (const engine::GameObject* found = FindByName(*transform.GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

std::optional<engine::Vector2> GameSession::ResolveTarget(std::string_view path) {
    const size_t slash = path.find('/');
    for (int i = 0; i < engine::SceneManager::SceneCount(); ++i) {
        for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i).RootGameObjects()) {
            // A bare name finds the shown element of that name anywhere ("SettingsButton").
            if (slash == std::string_view::npos) {
                if (const engine::GameObject* found = FindByName(root->GetTransform(), path)) {
                    return CentreOf(*found);
                }
                continue;
            }
            if (root->Name() != path.substr(0, slash) || !root->ActiveInHierarchy()) {
                continue;
            }
            // For "GameCanvas/Safe/GamePanel" the root must be named GameCanvas and Find gets
            // "Safe/GamePanel". A match that is hidden or has no RectTransform does not end the
            // search: later roots of the same name are still tried.
            if (const engine::Transform* found = root->GetTransform().Find(path.substr(slash + 1))) {
                if (auto centre = CentreOf(found->GetGameObject())) {
                    return centre;
                }
            }
        }
    }
    return std::nullopt;
}

std::string GameSession::LevelSummaryFields() {
    using Scripts::LevelManagement::Level;
    using Scripts::LevelManagement::LevelManager;
    const LevelManager* manager = engine::Runtime::Get().FindObjectOfType<LevelManager>(true);
    const Level* level = manager != nullptr ? manager->CurrentLevel() : nullptr;
    const engine::Template* made = manager != nullptr ? manager->CurrentTemplate() : nullptr;
    // With no manager both indices are -1, and with no level the state is "None", so the same
    // fields are present at any time.
    char text[240];
    // Template names are plain content file names (no quotes or backslashes), safe inside JSON.
    std::snprintf(
        text, sizeof(text), "\"levelIndex\":%d,\"levelNumber\":%d,\"template\":\"%s\",\"state\":\"%s\"",
        manager != nullptr ? manager->CurrentLevelIdx() : -1,
        manager != nullptr ? manager->DisplayingLevelIdx() : -1, made != nullptr ? made->Name().c_str() : "",
        level != nullptr ? Level::StateName(level->state).data() : "None");
    // The result is a bare list of fields, so Finish can append missedTaps to it and the caller
    // must supply the braces.
    return std::string(text) + "," + RunProgress::Read().SummaryFields();
}

} // namespace Game::Headless
