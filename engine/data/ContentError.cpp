/*
 * Joins the parts of an error into one line, leaving out an empty object or field and writing
 * "content" for an empty file.
 */
#include "engine/data/ContentError.h"

namespace engine {

std::string ContentError::ToString() const {
    std::string text = file.empty() ? std::string("content") : file;
    text += ": ";
    if (!object.empty()) {
        text += "object \"" + object + "\"";
        text += field.empty() ? ": " : ", ";
    }
    if (!field.empty()) {
        text += "field \"" + field + "\": ";
    }
    text += message;
    return text;
}

} // namespace engine
