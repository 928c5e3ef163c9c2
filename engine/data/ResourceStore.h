#pragma once

#include "engine/core/Runtime.h"
#include "engine/data/ContentError.h"
#include "engine/data/DataAsset.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Template;

namespace detail {
class ContentLoader;
class ValueReader;
struct TemplateData;
} // namespace detail

// The authored content of the game: data assets, templates and scenes read from JSON files
// under one content directory. Every file is an asset named after its file ("GameSettings" for
// settings/GameSettings.json) and belongs to the folder it lies in ("Levels" for
// templates/Levels/Level1.json); the files of the folder "scenes" at the top are scenes,
// registered with SceneManager under their names. Each asset is loaded once, on first use or by
// LoadAll, and every access returns the same object.
//
// File forms, by their "type":
//     { "type": "GameSettings", "fields": { "followerSpeed": 5, "remoteActive": false } }
//     { "type": "Template", "root": { "name": "Gate", "components": [...], "children": [...] } }
//     { "type": "Scene", "objects": [ { "name": "Managers", ... }, { "template": "Level1" } ] }
// An object: "name", "active", "tag", "layer", "position", "rotation" (Euler degrees), "scale",
// "components": [ { "type": "SoldierGate", "enabled": true, "fields": { ... } } ], "children".
// An object may instead place a template: { "template": "Gate", "name": "Gate 2",
// "position": [0, 0, 20], "overrides": [ { "path": "LeftHalf", "component": "GateHalf",
// "fields": { "bonus": 2 } }, { "path": "Post", "active": false } ], "components": [...],
// "children": [...] } - override paths start at the placed root ("." is the root itself).
// A field referring to an object of the same file gives its path from the file's root (a
// template's root is "."; a scene path starts with a root's name); one referring to an asset gives
// the asset's name. A response list entry: { "target": "Panel", "component": "Fader",
// "operation": "FadeOut", "argument": 0.5 } or { "asset": "OnLevelStart", "operation": "Raise" };
// "payload": true passes the raised value instead of a constant.
//
// Problems are collected as ContentErrors naming file, object and field; loading goes on past
// them with the field left at its default, so that one pass reports everything.
class ResourceStore final : public RuntimeService {
public:
    static ResourceStore& Get();

    ResourceStore();
    ~ResourceStore() override;
    ResourceStore(const ResourceStore&) = delete;
    ResourceStore& operator=(const ResourceStore&) = delete;

    // Indexes every .json file below `directory` without reading it, and registers the scenes.
    // Forgets assets added before. False, with errors recorded, for a missing directory or two
    // files with one name.
    bool Open(const std::string& directory);
    const std::string& Directory() const { return _directory; }

    // The asset of that name, loaded on first use. Null, with an error logged, for a name that is
    // unknown, not a plain name (a path separator, "..", an absolute path) or of another type;
    // also null once the asset is destroyed.
    DataAsset* Find(std::string_view name);
    template <typename T>
    T* Find(std::string_view name) {
        return static_cast<T*>(FindTyped(name, typeid(T), [](const DataAsset& asset) {
            return dynamic_cast<const T*>(&asset) != nullptr;
        }));
    }
    Template* FindTemplate(std::string_view name);
    bool Contains(std::string_view name) const;
    // The file an asset comes from, as messages show it; empty for an unknown name.
    std::string FileOf(std::string_view name) const;

    // The assets lying directly in folders of that name, loaded, in natural name order
    // ("Level2" before "Level10").
    void FindAll(std::string_view folder, std::vector<DataAsset*>& out);
    template <typename T>
    void FindAll(std::string_view folder, std::vector<T*>& out) {
        std::vector<DataAsset*> all;
        FindAll(folder, all);
        for (DataAsset* asset : all) {
            if (T* typed = dynamic_cast<T*>(asset)) {
                out.push_back(typed);
            }
        }
    }

    // Content made without files (tests and tools). Errors as for files; null when refused.
    DataAsset* Add(std::string name, std::unique_ptr<DataAsset> asset, std::string folder = {});
    DataAsset* AddText(std::string name, std::string json, std::string folder = {});
    bool AddSceneText(std::string name, std::string json);

    // Loads every asset and scene not loaded yet and returns every error found. Errors found by
    // later loads on use are logged as well.
    const std::vector<ContentError>& LoadAll();
    const std::vector<ContentError>& Errors() const { return _errors; }

    size_t AssetCount() const;
    size_t TemplateCount() const;
    size_t SceneCount() const;

    // Builds a scene file's objects into the active scene (what SceneManager::LoadScene runs).
    bool BuildScene(std::string_view name);

    // Loads up to `maxEntries` more assets and scenes not loaded yet (templates first): what an
    // asynchronous scene load runs once a frame, so its progress is the content really loaded.
    // Ready once everything is loaded; an error, with every problem logged, when any was found.
    ScenePreparation LoadStep(size_t maxEntries);
    // Checks what a user of the content needs beyond well-formed files, once LoadStep has loaded
    // everything; the problems it adds stop the load like any other.
    using ContentCheck = std::function<void(ResourceStore&, std::vector<ContentError>&)>;
    void SetContentCheck(ContentCheck check) { _contentCheck = std::move(check); }
    // How many assets and scenes a step loads at most, keeping frames short and runs repeatable.
    static constexpr size_t EntriesPerStep = 2;

    // A plain identifier: not empty, no '/', '\\' or ':', no "..", no control characters.
    static bool IsValidName(std::string_view name);

    // How many loads may be under way inside each other: each template placing the next loads
    // it from within its own load, which would otherwise recurse without bound.
    static constexpr int MaxLoadNesting = 32;

private:
    friend class detail::ContentLoader;
    friend class detail::ValueReader;

    enum class State { Indexed, Loading, Loaded };
    struct Entry {
        std::string name;
        std::string folder;
        std::string file; // as shown in messages
        std::string path; // on disk; empty for text and code-made content
        std::string text;
        bool scene = false;
        State state = State::Indexed;
        std::unique_ptr<DataAsset> asset;
        std::unique_ptr<detail::TemplateData> sceneData;
    };

    DataAsset* FindTyped(std::string_view name, const std::type_info& type,
                         bool (*accepts)(const DataAsset&));
    Entry* FindEntry(std::string_view name, bool scene);
    const Entry* FindEntry(std::string_view name, bool scene) const;
    Entry& AddEntry(Entry entry);
    void RegisterScene(const std::string& name);
    DataAsset* Load(Entry& entry);
    const detail::TemplateData* LoadScene(Entry& entry);
    void LoadContent(Entry& entry);
    void BeginLoad();
    void EndLoad();
    static DataAsset* Live(const Entry& entry);

    // For the content loader: an asset named in content, or null with `problem` set.
    DataAsset* Resolve(std::string_view name, std::string& problem);

    std::string _directory;
    std::vector<std::unique_ptr<Entry>> _entries;
    std::map<std::string, Entry*, std::less<>> _assets;
    std::map<std::string, Entry*, std::less<>> _scenes;
    std::vector<ContentError> _errors;
    int _loadDepth = 0;
    size_t _errorsBeforeLoad = 0;
    bool _validating = false;
    ContentCheck _contentCheck;
    bool _contentChecked = false;
};

} // namespace engine
