/*
 * Indexes the JSON files of a content directory by name, loads each on first use and owns the
 * resulting assets and scene data. Each entry goes from Indexed through Loading to Loaded, also
 * when loading fails, so an entry is read once at most. Assets and scenes have separate name
 * indexes over one list of entries. Loading can recurse when content names other content; errors
 * collect in one shared list, and the outermost load writes the new ones to the log. Content can
 * also be added from code, and the load can be spread over several steps.
 */
#include "engine/data/ResourceStore.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/data/detail/ContentLoader.h"
#include "engine/data/detail/TemplateData.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace engine {

namespace {

constexpr std::string_view Source = "engine.ResourceStore";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "Level2" before "Level10": runs of digits compare as numbers.
bool NaturalLess(std::string_view a, std::string_view b) {
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            size_t endA = i;
            size_t endB = j;
            while (endA < a.size() && IsDigit(a[endA])) {
                ++endA;
            }
            while (endB < b.size() && IsDigit(b[endB])) {
                ++endB;
            }
            std::string_view numberA = a.substr(i, endA - i);
            std::string_view numberB = b.substr(j, endB - j);
            // Leading zeros are dropped down to one digit, so "007" compares as "7" and "000" as
            // "0".
            while (numberA.size() > 1 && numberA.front() == '0') {
                numberA.remove_prefix(1);
            }
            while (numberB.size() > 1 && numberB.front() == '0') {
                numberB.remove_prefix(1);
            }
            // Without leading zeros the longer run is the larger number: "2" comes before "10"
            // because 1 digit is fewer than 2. Comparing digits as text avoids overflow for runs
            // of any length.
            if (numberA.size() != numberB.size()) {
                return numberA.size() < numberB.size();
            }
            if (numberA != numberB) {
                return numberA < numberB;
            }
            i = endA;
            j = endB;
        } else {
            if (a[i] != b[j]) {
                return a[i] < b[j];
            }
            ++i;
            ++j;
        }
    }
    // One name has ended here, and the one with less left comes first: "Gate" before "Gate2".
    if (a.size() - i != b.size() - j) {
        return a.size() - i < b.size() - j;
    }
    // Reached when the names differ at most in leading zeros, as "Level02" and "Level2" do. The
    // plain comparison gives those a fixed order too.
    return a < b;
}

// A content file larger than this is refused rather than read.
constexpr uintmax_t MaxFileBytes = 64u * 1024u * 1024u;

bool ReadFile(const std::string& path, std::string& text) {
    // Only regular files: a FIFO or a device in the content would block the open or never end.
    std::error_code error;
    // This follows symbolic links, so a link to a regular file is accepted. The error code form
    // reports failure without throwing.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::is_regular_file(status)) {
        return false;
    }
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > MaxFileBytes) {
        return false;
    }
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        return false;
    }
    text.resize(static_cast<size_t>(size));
    stream.read(text.data(), static_cast<std::streamsize>(size));
    // A file that shrank after its size was taken gives a short read, which counts as a failure
    // rather than as truncated content.
    return static_cast<uintmax_t>(stream.gcount()) == size;
}

std::string Quoted(std::string_view name) {
    // Appended piece by piece: "\"" + text makes GCC 12 warn falsely of overlapping copies.
    std::string quoted;
    quoted.reserve(name.size() + 2);
    quoted += '"';
    quoted += name;
    quoted += '"';
    return quoted;
}

} // namespace

ResourceStore& ResourceStore::Get() {
    // The runtime owns the store as a service; the reference is valid only as long as that runtime
    // keeps it.
    return Runtime::Get().Service<ResourceStore>();
}

ResourceStore::ResourceStore() {
    // The registry must outlive the store (services go newest first): create it first.
    TypeRegistry::Get();
}

ResourceStore::~ResourceStore() = default;

// Accepts a bare name and refuses what could make it a path: separators, a colon, or ".."
// anywhere, so "a..b" is refused too. Control characters are out as well.
bool ResourceStore::IsValidName(std::string_view name) {
    if (name.empty() || name.find("..") != std::string_view::npos) {
        return false;
    }
    for (const char c : name) {
        // The cast keeps bytes above 0x7F, which can be negative as plain char, from counting as
        // control characters; UTF-8 names pass.
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) {
            return false;
        }
    }
    return true;
}

// Starts over: earlier entries are dropped along with the assets they own, also those added from
// code. Files are only indexed here, not parsed. A false result means that something was reported,
// but the entries indexed without trouble remain usable.
bool ResourceStore::Open(const std::string& directory) {
    namespace fs = std::filesystem;
    _entries.clear();
    _assets.clear();
    _scenes.clear();
    _errors.clear();
    _contentChecked = false;
    _directory = directory;

    std::error_code error;
    if (!fs::is_directory(directory, error)) {
        _errors.push_back({directory, "", "", "the content directory does not exist"});
        return false;
    }
    std::vector<fs::path> files;
    // The error code overloads keep the walk from throwing. It stops at the first error, and the
    // files found up to then are still indexed below.
    for (fs::recursive_directory_iterator it(directory, fs::directory_options::skip_permission_denied, error),
         end;
         !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    if (error) {
        _errors.push_back({directory, "", "", "the content directory cannot be read: " + error.message()});
    }
    // Directory order is unspecified. Sorting decides which of two files with the same name counts
    // as the first, and makes the load order repeatable.
    std::sort(files.begin(), files.end());

    const size_t errorsBefore = _errors.size();
    for (const fs::path& file : files) {
        const fs::path relative = file.lexically_relative(directory);
        Entry entry;
        entry.name = file.stem().string();
        entry.path = file.string();
        entry.file = (fs::path(directory) / relative).generic_string();
        const fs::path folder = relative.parent_path();
        // Only the innermost folder counts: "a/b/Gate.json" is in folder "b".
        entry.folder = folder.empty() ? std::string() : folder.filename().string();
        // Compares the whole relative folder, so only files directly in the top-level "scenes" are
        // scenes; "levels/scenes/A.json" is an asset.
        entry.scene = folder == "scenes";
        if (!IsValidName(entry.name)) {
            _errors.push_back({entry.file, "", "", "the file name is not a plain asset name"});
            continue;
        }
        // Both values are taken out before the entry is moved away.
        const bool scene = entry.scene;
        const std::string name = entry.name;
        AddEntry(std::move(entry));
        if (scene) {
            RegisterScene(name);
        }
    }
    // A failed walk is tested separately because its error was added before the count was taken.
    return error.value() == 0 && _errors.size() == errorsBefore;
}

// The first entry of a name wins; a second is reported, dropped and answered with the first. A
// scene and an asset may share a name, since each kind has its own index.
ResourceStore::Entry& ResourceStore::AddEntry(Entry entry) {
    auto& index = entry.scene ? _scenes : _assets;
    const auto known = index.find(entry.name);
    if (known != index.end()) {
        _errors.push_back({entry.file, entry.name, "",
                           std::string("a second ") + (entry.scene ? "scene" : "asset") + " named " +
                               Quoted(entry.name) + " (the first is " + known->second->file + ")"});
        return *known->second;
    }
    // Entries live on the heap, so the pointers in the indexes and the references held during a
    // load survive growth of the list.
    _entries.push_back(std::make_unique<Entry>(std::move(entry)));
    Entry& added = *_entries.back();
    index.emplace(added.name, &added);
    return added;
}

void ResourceStore::RegisterScene(const std::string& name) {
    // The callbacks capture the name and look the store up when they run, so they hold no pointer
    // to it. Without a store, the first builds nothing and the second returns a default
    // preparation.
    SceneManager::RegisterScene(
        name,
        [name](Scene&) {
            if (ResourceStore* store = Runtime::Get().FindService<ResourceStore>()) {
                store->BuildScene(name);
            }
        },
        [] {
            ResourceStore* store = Runtime::Get().FindService<ResourceStore>();
            return store != nullptr ? store->LoadStep(EntriesPerStep) : ScenePreparation{};
        });
}

// Loads up to maxEntries entries that are still waiting and reports how far the content is.
// Calling it repeatedly brings every entry out of the Indexed state.
ScenePreparation ResourceStore::LoadStep(size_t maxEntries) {
    // Templates first, then the other assets, scenes last: what refers to much (a scene, the level
    // list) then finds it loaded, so every step loads about the same amount.
    const auto rank = [](const Entry& entry) {
        return entry.scene ? 2 : entry.file.find("/templates/") != std::string::npos ? 0 : 1;
    };
    size_t stepped = 0;
    for (int pass = 0; pass < 3 && stepped < maxEntries; ++pass) {
        for (const auto& owned : _entries) {
            Entry& entry = *owned;
            if (stepped >= maxEntries) {
                break;
            }
            // Entries already loaded as a dependency of another are passed over and use up none of
            // the step. An entry that pulls in others counts as one.
            if (entry.state != State::Indexed || rank(entry) != pass) {
                continue;
            }
            ++stepped;
            if (entry.scene) {
                LoadScene(entry);
            } else {
                Load(entry);
            }
        }
    }
    size_t loaded = 0;
    for (const auto& owned : _entries) {
        // Counts everything that has left Indexed, failed loads included; otherwise one broken
        // file would keep the progress below 1 forever. With 50 of 200 entries done the progress
        // is 0.25.
        loaded += owned->state == State::Indexed ? 0 : 1;
    }
    ScenePreparation step;
    step.progress =
        _entries.empty() ? 1.0f : static_cast<float>(loaded) / static_cast<float>(_entries.size());
    step.ready = loaded == _entries.size();
    // The check needs all content present, so it waits for the last step and then runs once until
    // the next Open.
    if (step.ready && _contentCheck && !_contentChecked) {
        _contentChecked = true;
        const size_t before = _errors.size();
        _contentCheck(*this, _errors);
        // Errors found by the check arise outside a load, so they are logged here.
        for (size_t i = before; i < _errors.size(); ++i) {
            Log::Error(Source, _errors[i].ToString());
        }
    }
    // Counts every error since Open, not only those of this step.
    if (step.ready && !_errors.empty()) {
        step.error = "the content has " + std::to_string(_errors.size()) + " errors (see the log)";
    }
    return step;
}

ResourceStore::Entry* ResourceStore::FindEntry(std::string_view name, bool scene) {
    auto& index = scene ? _scenes : _assets;
    const auto found = index.find(name);
    return found != index.end() ? found->second : nullptr;
}

const ResourceStore::Entry* ResourceStore::FindEntry(std::string_view name, bool scene) const {
    const auto& index = scene ? _scenes : _assets;
    const auto found = index.find(name);
    return found != index.end() ? found->second : nullptr;
}

// The entry can still own an asset that has been marked or unregistered as destroyed. Only one
// that is not being destroyed and that its id still leads to is handed out.
DataAsset* ResourceStore::Live(const Entry& entry) {
    DataAsset* asset = entry.asset.get();
    return asset != nullptr && !asset->IsBeingDestroyed() && Object::Find(asset->Id()) == asset ? asset
                                                                                                : nullptr;
}

bool ResourceStore::Contains(std::string_view name) const {
    // True for an indexed asset even before it is loaded or when its load failed; scenes do not
    // count.
    return IsValidName(name) && FindEntry(name, false) != nullptr;
}

std::string ResourceStore::FileOf(std::string_view name) const {
    const Entry* entry = IsValidName(name) ? FindEntry(name, false) : nullptr;
    return entry != nullptr ? entry->file : std::string();
}

// Loads the asset on first use. Null stands for a refused name, an unknown one, a failed load or a
// destroyed asset; the first two are logged here.
DataAsset* ResourceStore::Find(std::string_view name) {
    if (!IsValidName(name)) {
        Log::Error(Source, "Refused the asset name " + Quoted(name) +
                               ": names are plain identifiers, looked up inside the content directory only.");
        return nullptr;
    }
    Entry* entry = FindEntry(name, false);
    if (entry == nullptr) {
        Log::Error(Source, "No asset named " + Quoted(name) + ".");
        return nullptr;
    }
    return Load(*entry);
}

DataAsset* ResourceStore::FindTyped(std::string_view name, const std::type_info& type,
                                    bool (*accepts)(const DataAsset&)) {
    DataAsset* asset = Find(name);
    // The callback decides whether the asset fits; the type is used only to name the wanted type
    // in the message.
    if (asset != nullptr && !accepts(*asset)) {
        const TypeInfo* wanted = TypeRegistry::Get().Find(type);
        Log::Error(Source,
                   "The asset " + Quoted(name) + " is a " + std::string(asset->TypeName()) + ", not a " +
                       (wanted != nullptr ? wanted->Name() : detail::ShortTypeName(TypeName(type))) + ".");
        return nullptr;
    }
    return asset;
}

Template* ResourceStore::FindTemplate(std::string_view name) {
    return Find<Template>(name);
}

// Appends to out without clearing it, in natural name order. Assets that fail to load are left
// out, so the result can be shorter than the folder.
void ResourceStore::FindAll(std::string_view folder, std::vector<DataAsset*>& out) {
    if (!IsValidName(folder)) {
        Log::Error(Source, "Refused the folder name " + Quoted(folder) + ": folders are plain names.");
        return;
    }
    // The matches are gathered and sorted before the first load, so they also load in name order.
    std::vector<Entry*> found;
    for (const auto& entry : _entries) {
        if (!entry->scene && entry->folder == folder) {
            found.push_back(entry.get());
        }
    }
    std::sort(found.begin(), found.end(),
              [](const Entry* a, const Entry* b) { return NaturalLess(a->name, b->name); });
    for (Entry* entry : found) {
        if (DataAsset* asset = Load(*entry)) {
            out.push_back(asset);
        }
    }
}

// Takes ownership of a finished asset and enables it. A refused asset is destroyed on return,
// since the pointer was passed by value.
DataAsset* ResourceStore::Add(std::string name, std::unique_ptr<DataAsset> asset, std::string folder) {
    if (!IsValidName(name) || !asset) {
        Log::Error(Source, "Refused the asset name " + Quoted(name) + ": names are plain identifiers.");
        return nullptr;
    }
    if (FindEntry(name, false) != nullptr) {
        Log::Error(Source, "An asset named " + Quoted(name) + " exists already.");
        return nullptr;
    }
    Entry entry;
    entry.name = name;
    entry.folder = std::move(folder);
    entry.file = name;
    // Marked as loaded so that no later lookup tries to parse it.
    entry.state = State::Loaded;
    asset->SetName(name);
    entry.asset = std::move(asset);
    Entry& added = AddEntry(std::move(entry));
    // Runs after the entry is indexed, so the hook can already find the asset by name.
    added.asset->OnEnable();
    // The hook may have destroyed the asset, in which case null is returned.
    return Live(added);
}

// Parses the text at once through the same path as a file. An entry without a path is what tells
// the loader to take the text kept in it.
DataAsset* ResourceStore::AddText(std::string name, std::string json, std::string folder) {
    if (!IsValidName(name)) {
        Log::Error(Source, "Refused the asset name " + Quoted(name) + ": names are plain identifiers.");
        return nullptr;
    }
    if (FindEntry(name, false) != nullptr) {
        Log::Error(Source, "An asset named " + Quoted(name) + " exists already.");
        return nullptr;
    }
    Entry entry;
    entry.name = name;
    entry.folder = std::move(folder);
    // No such file is read; the name identifies the content in error messages.
    entry.file = name + ".json";
    entry.text = std::move(json);
    return Load(AddEntry(std::move(entry)));
}

// Only indexes and registers the scene. The text is parsed when the scene is first built or a bulk
// load reaches it, so true says nothing about whether it is well formed.
bool ResourceStore::AddSceneText(std::string name, std::string json) {
    if (!IsValidName(name) || FindEntry(name, true) != nullptr) {
        Log::Error(Source,
                   "Refused the scene name " + Quoted(name) + ": it is not a plain name or exists already.");
        return false;
    }
    Entry entry;
    entry.name = name;
    entry.folder = "scenes";
    entry.file = "scenes/" + name + ".json";
    entry.text = std::move(json);
    entry.scene = true;
    AddEntry(std::move(entry));
    RegisterScene(name);
    return true;
}

// Loads everything still waiting and returns all errors since Open. While validating, the load
// errors are not logged, because the caller gets the list.
const std::vector<ContentError>& ResourceStore::LoadAll() {
    _validating = true;
    // The size is read again on every round, so entries added during a load are visited too.
    for (size_t i = 0; i < _entries.size(); ++i) {
        Entry& entry = *_entries[i];
        if (entry.scene) {
            LoadScene(entry);
        } else {
            Load(entry);
        }
    }
    _validating = false;
    return _errors;
}

size_t ResourceStore::AssetCount() const {
    // Counts indexed assets, loaded or not.
    return _assets.size();
}

size_t ResourceStore::TemplateCount() const {
    size_t count = 0;
    for (const auto& entry : _entries) {
        // An entry's type is known only from its content, so templates not yet loaded are missing
        // from the count.
        count += dynamic_cast<const Template*>(entry->asset.get()) != nullptr ? 1 : 0;
    }
    return count;
}

size_t ResourceStore::SceneCount() const {
    return _scenes.size();
}

bool ResourceStore::BuildScene(std::string_view name) {
    Entry* entry = FindEntry(name, true);
    // The parsed data stays with the entry, so building the scene again parses nothing.
    const detail::TemplateData* data = entry != nullptr ? LoadScene(*entry) : nullptr;
    if (data == nullptr) {
        Log::Error(Source, "No scene named " + Quoted(name) + " in the content.");
        return false;
    }
    detail::InstantiateData(*data, nullptr, nullptr);
    return true;
}

// Looks an asset up for a caller that reports errors itself: the reason for a null goes into
// problem instead of the log.
DataAsset* ResourceStore::Resolve(std::string_view name, std::string& problem) {
    if (!IsValidName(name)) {
        problem = Quoted(name) + " is not a plain asset name: no path separators, \"..\" or absolute paths";
        return nullptr;
    }
    Entry* entry = FindEntry(name, false);
    if (entry == nullptr) {
        problem = "no asset named " + Quoted(name);
        return nullptr;
    }
    // Bounds the recursion of loads within loads. Only an entry still to be loaded is refused; one
    // that is loaded or loading adds no depth and is returned at any level.
    if (entry->state == State::Indexed && _loadDepth >= MaxLoadNesting) {
        problem = "the asset " + Quoted(name) + " is " + std::to_string(MaxLoadNesting) +
                  " loads deep (templates placing templates, or assets naming assets, nest at most that far)";
        return nullptr;
    }
    DataAsset* asset = Load(*entry);
    if (asset == nullptr) {
        problem =
            "the asset " + Quoted(name) + " could not be loaded (see the errors of " + entry->file + ")";
    }
    return asset;
}

// Paired with EndLoad around every load. For an asset that pulls in two others the depth goes 1,
// 2, 1, 2, 1, 0, and only the first step notes where the new errors begin.
void ResourceStore::BeginLoad() {
    if (_loadDepth++ == 0) {
        _errorsBeforeLoad = _errors.size();
    }
}

void ResourceStore::EndLoad() {
    // Only the outermost load logs, so errors of nested loads appear once, in the order they were
    // found.
    if (--_loadDepth == 0 && !_validating) {
        for (size_t i = _errorsBeforeLoad; i < _errors.size(); ++i) {
            Log::Error(Source, _errors[i].ToString());
        }
    }
}

// Loads on the first call only. An entry that is in the middle of loading is not entered again: a
// cycle of references gets the asset as far as it is filled.
DataAsset* ResourceStore::Load(Entry& entry) {
    if (entry.state == State::Indexed) {
        BeginLoad();
        LoadContent(entry);
        EndLoad();
    }
    return Live(entry);
}

void ResourceStore::LoadContent(Entry& entry) {
    // Set before any parsing, so content that refers back to this entry cannot start a second
    // load.
    entry.state = State::Loading;
    std::string text;
    if (entry.path.empty()) {
        // The text can be moved out because an entry is loaded only once.
        text = std::move(entry.text);
    } else if (!ReadFile(entry.path, text)) {
        _errors.push_back({entry.file, "", "",
                           "the file cannot be read (not a regular file, unreadable, or larger than 64 MB)"});
        // Failure also ends in Loaded, with no asset, so later lookups return null without reading
        // the file again.
        entry.state = State::Loaded;
        return;
    }
    TypeRegistry& registry = TypeRegistry::Get();
    detail::ContentLoader loader(*this, registry, _errors);
    const detail::Document document = loader.Parse(text, entry.file);
    if (!document) {
        entry.state = State::Loaded;
        return;
    }
    const std::string& type = detail::ContentLoader::TypeOf(*document);
    if (type == "Template") {
        auto created = std::make_unique<Template>();
        Template& loaded = *created;
        loaded.SetName(entry.name);
        // Stored before its data is loaded, so that references back to this template find it. The
        // reference taken above stays valid through the move.
        entry.asset = std::move(created);
        loader.LoadTemplate(*document, entry.file, entry.name, loaded.MutableData());
        loaded.MarkResolved();
    } else if (type == "Scene") {
        _errors.push_back({entry.file, entry.name, "",
                           "a scene file belongs in the folder \"scenes\" at the top of the content"});
    } else {
        const TypeInfo* info = registry.Find(type);
        // An unknown type and a known type of another kind both leave the entry without an asset,
        // each with its own message.
        if (info == nullptr || info->Kind() != TypeKind::Asset) {
            _errors.push_back({entry.file, entry.name, "type",
                               info == nullptr ? "unknown asset type " + Quoted(type)
                                               : Quoted(type) + " is not a data asset type"});
        } else {
            std::unique_ptr<DataAsset> created = info->CreateAsset();
            DataAsset& loaded = *created;
            loaded.SetName(entry.name);
            // As with templates, the asset is reachable before its fields are filled, which lets
            // two assets refer to each other.
            entry.asset = std::move(created);
            loader.LoadAsset(*document, entry.file, *info, loaded);
            // Comes after the fields are loaded, so the hook can use them.
            loaded.OnEnable();
        }
    }
    entry.state = State::Loaded;
}

// Follows the same states as an asset load but fills template data instead of an asset. The result
// belongs to the entry and is null when the file was unreadable, malformed or not a scene.
const detail::TemplateData* ResourceStore::LoadScene(Entry& entry) {
    if (entry.state == State::Indexed) {
        BeginLoad();
        entry.state = State::Loading;
        std::string text;
        bool readable = true;
        if (entry.path.empty()) {
            text = std::move(entry.text);
        } else if (!ReadFile(entry.path, text)) {
            _errors.push_back(
                {entry.file, "", "",
                 "the file cannot be read (not a regular file, unreadable, or larger than 64 MB)"});
            readable = false;
        }
        detail::ContentLoader loader(*this, TypeRegistry::Get(), _errors);
        // A null document stands for both an unreadable file and a failed parse, and skips both
        // branches below.
        const detail::Document document = readable ? loader.Parse(text, entry.file) : nullptr;
        if (document && detail::ContentLoader::TypeOf(*document) != "Scene") {
            _errors.push_back(
                {entry.file, entry.name, "type", "a file in the folder \"scenes\" is a \"Scene\""});
        } else if (document) {
            entry.sceneData = std::make_unique<detail::TemplateData>();
            loader.LoadScene(*document, entry.file, entry.name, *entry.sceneData);
        }
        // Set on every path, so a failed scene is not read again.
        entry.state = State::Loaded;
        EndLoad();
    }
    return entry.sceneData.get();
}

} // namespace engine
