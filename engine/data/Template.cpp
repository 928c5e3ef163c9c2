/*
 * Keeps a template's expanded object tree behind a pointer to a forward-declared struct, and
 * answers its size and root name from that.
 */
#include "engine/data/Template.h"

#include "engine/data/detail/TemplateData.h"

namespace engine {

Template::Template() : _data(std::make_unique<detail::TemplateData>()) {}

// Defaulted here because deleting the data needs the complete TemplateData type.
Template::~Template() = default;

size_t Template::ObjectCount() const {
    return _data->nodes.size();
}

const std::string& Template::RootName() const {
    static const std::string none;
    return _data->nodes.empty() ? none : _data->nodes.front().name;
}

} // namespace engine
