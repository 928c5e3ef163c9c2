/*
 * Checks how the data directory is chosen: an explicit override first, then an absolute
 * XDG_DATA_HOME, then a folder under HOME. A scoped helper changes the environment variables and
 * restores them.
 */
#include "engine/storage/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : _name(name) {
        // Copies the text, because a later setenv may invalidate the pointer from getenv. A
        // variable that was not set leaves _old empty and is unset again, not set to an empty
        // string.
        if (const char* old = std::getenv(name)) {
            _old = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (_old) {
            ::setenv(_name, _old->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Kept as a bare pointer, so the name must outlive the object; string literals do.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DataDirectoryTest, OverrideWinsOverEverything) {
    const ScopedEnvironment xdg("XDG_DATA_HOME", "/xdg");
    EXPECT_EQ(DataDirectory::Resolve("/tmp/my data"), "/tmp/my data");
}

TEST(DataDirectoryTest, XdgDataHomeWhenAbsoluteElseHome) {
    const ScopedEnvironment home("HOME", "/home/player");
    {
        const ScopedEnvironment xdg("XDG_DATA_HOME", "/data/xdg/");
        // The trailing slash is not doubled.
        EXPECT_EQ(DataDirectory::Resolve(""), "/data/xdg/gorvane");
    }
    {
        const ScopedEnvironment xdg("XDG_DATA_HOME", "relative/ignored");
        // A relative path is skipped as if the variable were unset.
        EXPECT_EQ(DataDirectory::Resolve(""), "/home/player/.local/share/gorvane");
    }
    {
        const ScopedEnvironment xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(DataDirectory::Resolve(""), "/home/player/.local/share/gorvane");
    }
}

} // namespace
} // namespace engine
