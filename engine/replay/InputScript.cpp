/*
 * Converts input scripts between JSON text and a list of events, and reads and writes them as
 * files. Load reads a whole file and hands it to Parse, and Save writes what ToJson builds. Parse
 * checks each entry on its own and gathers the problems, then refuses the whole script if there
 * was one, so a caller gets a full script or none. The key and kind tables serve both directions.
 */
#include "engine/replay/InputScript.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

using Json = nlohmann::json;

struct KeyEntry {
    KeyCode key;
    std::string_view name;
};

// Both lookups scan this table, so a key missing here cannot be named in a script. A new row also
// needs the array size raised.
constexpr std::array<KeyEntry, 29> KeyNames{{
    {KeyCode::Space, "Space"},
    {KeyCode::Return, "Return"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::Backspace, "Backspace"},
    {KeyCode::Tab, "Tab"},
    {KeyCode::LeftArrow, "LeftArrow"},
    {KeyCode::RightArrow, "RightArrow"},
    {KeyCode::UpArrow, "UpArrow"},
    {KeyCode::DownArrow, "DownArrow"},
    {KeyCode::A, "A"},
    {KeyCode::D, "D"},
    {KeyCode::S, "S"},
    {KeyCode::W, "W"},
    {KeyCode::P, "P"},
    {KeyCode::R, "R"},
    {KeyCode::F1, "F1"},
    {KeyCode::F11, "F11"},
    {KeyCode::F12, "F12"},
    {KeyCode::Alpha0, "Alpha0"},
    {KeyCode::Alpha1, "Alpha1"},
    {KeyCode::Alpha2, "Alpha2"},
    {KeyCode::Alpha3, "Alpha3"},
    {KeyCode::Alpha4, "Alpha4"},
    {KeyCode::Alpha5, "Alpha5"},
    {KeyCode::Alpha6, "Alpha6"},
    {KeyCode::Alpha7, "Alpha7"},
    {KeyCode::Alpha8, "Alpha8"},
    {KeyCode::Alpha9, "Alpha9"},
    {KeyCode::None, "None"},
}};

// Indexed by InputEvent::Kind when writing and cast back to it when reading, so the order must
// match the enumerators. A mismatch would silently turn one kind of event into another.
constexpr std::array<std::string_view, 6> KindNames{"press", "move", "release", "drag", "key", "tap"};

// Returns false and leaves out unchanged for a missing key, a value that is not a number or one
// that is not finite, so a default set by the caller stands.
bool ReadNumber(const Json& object, const char* key, float& out) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number()) {
        return false;
    }
    const double value = it->get<double>();
    if (!std::isfinite(value)) {
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

} // namespace

std::string_view InputScript::KeyName(KeyCode key) {
    for (const KeyEntry& entry : KeyNames) {
        if (entry.key == key) {
            return entry.name;
        }
    }
    return "None";
}

// An unknown name gives None, the same answer as the name "None" itself, so Parse rejects both.
KeyCode InputScript::KeyFromName(std::string_view name) {
    for (const KeyEntry& entry : KeyNames) {
        if (entry.name == name) {
            return entry.key;
        }
    }
    return KeyCode::None;
}

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
    // The last argument turns exceptions off; broken text then gives a discarded value to test
    // for.
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        error = "the input script is not valid JSON";
        return std::nullopt;
    }
    const Json* events = root.is_array() ? &root : nullptr;
    // A bare array at the root is taken as the event list too. contains comes first because
    // operator[] on a const object needs an existing key.
    if (root.is_object() && root.contains("events") && root["events"].is_array()) {
        events = &root["events"];
    }
    if (events == nullptr) {
        error = "the input script needs an \"events\" list";
        return std::nullopt;
    }
    InputScript script;
    std::string problems;
    for (size_t i = 0; i < events->size(); ++i) {
        const Json& entry = (*events)[i];
        // The index counts from 0, so the second entry is reported as "event 1".
        const std::string at = "event " + std::to_string(i) + ": ";
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            problems += at + "needs a \"type\"\n";
            continue;
        }
        InputEvent event;
        const std::string type = entry["type"].get<std::string>();
        const auto kind = std::find(KindNames.begin(), KindNames.end(), type);
        if (kind == KindNames.end()) {
            problems += at + "unknown type \"" + type + "\"\n";
            continue;
        }
        event.kind = static_cast<InputEvent::Kind>(kind - KindNames.begin());
        float frame = 0.0f;
        float seconds = 0.0f;
        // A valid frame wins over time, and its fraction is dropped: 10.7 gives 10. A time is
        // rounded to the nearest frame instead: 1.5 gives 90, and 0.33 gives 19.8 and so 20.
        if (ReadNumber(entry, "frame", frame) && frame >= 0.0f) {
            event.frame = static_cast<uint64_t>(frame);
        } else if (ReadNumber(entry, "time", seconds) && seconds >= 0.0f) {
            event.frame = static_cast<uint64_t>(std::lround(seconds * 60.0f));
        } else {
            problems += at + "needs a \"frame\" or \"time\" of 0 or more\n";
            continue;
        }
        if (entry.contains("pointer")) {
            const Json& pointer = entry["pointer"];
            // Comparing the JSON values directly means a pointer that is not a string matches
            // neither name and is reported like a wrong name.
            if (pointer == "touch") {
                event.pointer = InputEvent::Pointer::Touch;
            } else if (pointer != "mouse") {
                problems += at + "pointer is \"mouse\" or \"touch\"\n";
                continue;
            }
        }
        float finger = 0.0f;
        if (ReadNumber(entry, "finger", finger)) {
            event.finger = static_cast<int>(finger);
        }
        const bool pointed = event.kind == InputEvent::Kind::Press || event.kind == InputEvent::Kind::Move ||
                             event.kind == InputEvent::Kind::Release || event.kind == InputEvent::Kind::Drag;
        // Key and tap events carry no point, so x and y are neither needed nor read for them.
        if (pointed && (!ReadNumber(entry, "x", event.point.x) || !ReadNumber(entry, "y", event.point.y))) {
            problems += at + "needs numbers \"x\" and \"y\"\n";
            continue;
        }
        if (event.kind == InputEvent::Kind::Drag) {
            float frames = 1.0f;
            if (!ReadNumber(entry, "toX", event.to.x) || !ReadNumber(entry, "toY", event.to.y)) {
                problems += at + "a drag needs \"toX\" and \"toY\"\n";
                continue;
            }
            if (ReadNumber(entry, "frames", frames)) {
                // The lower limit gives the player at least one move, which reaches the end point.
                // The upper limit bounds memory, since the player stores a step for each frame of
                // a drag.
                event.frames = std::clamp(static_cast<int>(frames), 1, 100000);
            }
        }
        if (event.kind == InputEvent::Kind::Key) {
            const std::string name = entry.value("key", std::string());
            event.key = KeyFromName(name);
            if (event.key == KeyCode::None) {
                problems += at + "unknown key \"" + name + "\"\n";
                continue;
            }
            // An entry without "down" is a key press.
            event.down = entry.value("down", true);
        }
        if (event.kind == InputEvent::Kind::Tap) {
            event.target = entry.value("target", std::string());
            if (event.target.empty()) {
                problems += at + "a tap needs a \"target\" object path\n";
                continue;
            }
        }
        script.events.push_back(std::move(event));
    }
    if (root.is_object() && root.contains("deltas")) {
        const Json& deltas = root["deltas"];
        if (!deltas.is_array()) {
            problems += "\"deltas\" is a list of frame times\n";
        } else {
            for (const Json& delta : deltas) {
                // -1 stands for an entry that is not a number, so the range check below rejects it
                // as well.
                const double value = delta.is_number() ? delta.get<double>() : -1.0;
                if (!std::isfinite(value) || value < 0.0 || value > 1.0) {
                    problems += "frame times are seconds between 0 and 1\n";
                    // One report is enough for the list; going on would repeat the same message
                    // for each bad value.
                    break;
                }
                script.deltas.push_back(static_cast<float>(value));
            }
        }
    }
    if (!problems.empty()) {
        error = problems;
        // Each message ends in a line break, so the last one is taken off.
        error.pop_back();
        return std::nullopt;
    }
    // Events may stand in the text in any order. Stability keeps events of one frame as written,
    // so a press listed before its release stays before it.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the input script " + path;
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    std::optional<InputScript> script = Parse(text.str(), error);
    if (!script) {
        // The path goes before the first problem only, even when several lines follow.
        error = path + ": " + error;
    }
    return script;
}

std::string InputScript::ToJson() const {
    // Starts as an array so that a script with no events writes [] and not null, which Parse would
    // refuse.
    Json list = Json::array();
    for (const InputEvent& event : events) {
        Json entry;
        entry["frame"] = event.frame;
        entry["type"] = KindNames[static_cast<size_t>(event.kind)];
        switch (event.kind) {
        case InputEvent::Kind::Key:
            entry["key"] = KeyName(event.key);
            entry["down"] = event.down;
            break;
        case InputEvent::Kind::Tap:
            entry["target"] = event.target;
            break;
        default:
            entry["x"] = event.point.x;
            entry["y"] = event.point.y;
            // The pointer is written for touch only; when it is missing, Parse leaves the event's
            // default in place.
            if (event.pointer == InputEvent::Pointer::Touch) {
                entry["pointer"] = "touch";
                entry["finger"] = event.finger;
            }
            if (event.kind == InputEvent::Kind::Drag) {
                entry["toX"] = event.to.x;
                entry["toY"] = event.to.y;
                entry["frames"] = event.frames;
            }
            break;
        }
        list.push_back(std::move(entry));
    }
    Json root;
    root["events"] = std::move(list);
    if (!deltas.empty()) {
        root["deltas"] = deltas;
    }
    return root.dump(1);
}

bool InputScript::Save(const std::string& path, std::string& error) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << ToJson() << '\n';
    file.close();
    // Checked after close, since buffered text may reach the file only then. A failed open also
    // leaves the stream in a failed state, so this one test covers opening, writing and closing.
    if (!file) {
        error = "cannot write the input script " + path;
        return false;
    }
    return true;
}

} // namespace engine
