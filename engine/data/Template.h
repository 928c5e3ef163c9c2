#pragma once

#include "engine/data/DataAsset.h"

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

class ResourceStore;

namespace detail {
struct TemplateData;
}

// An authored tree of scene objects with their components and field values, loaded from a
// template file and instantiated with engine::Instantiate. It may place other templates and
// override their values; the loaded form has them expanded and every reference resolved.
class Template final : public DataAsset {
public:
    Template();
    ~Template() override;

    // False until its file has been read (and for a template that places itself).
    bool IsResolved() const { return _resolved; }
    // Scene objects in one instance.
    size_t ObjectCount() const;
    const std::string& RootName() const;

    // The pre-resolved form, for instantiation and for templates that place this one.
    const detail::TemplateData& Data() const { return *_data; }

private:
    friend class ResourceStore;
    detail::TemplateData& MutableData() { return *_data; }
    void MarkResolved() { _resolved = true; }

    std::unique_ptr<detail::TemplateData> _data;
    bool _resolved = false;
};

} // namespace engine
