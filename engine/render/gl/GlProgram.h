#pragma once

#include <string>

namespace engine {

// A linked shader program. Construction needs a current GL context; a program that failed to
// build logs its compiler output and reports !Valid(), and drawing with it is skipped.
class GlProgram {
public:
    // `defines` goes after the version line of both stages, e.g. "#define LIT\n".
    GlProgram(const char* vertexBody, const char* fragmentBody, const char* name,
              const std::string& defines = {});
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool Valid() const { return _program != 0; }
    unsigned int Handle() const { return _program; }
    int Location(const char* uniform) const;
    void Use() const;

    // The version line the shaders get on this context.
    static std::string VersionHeader();

private:
    unsigned int _program = 0;
};

} // namespace engine
