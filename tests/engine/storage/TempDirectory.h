/*
 * Gives a test real files to work on: an instance owns a uniquely named directory and builds paths
 * inside it, while the static helpers read and write raw bytes at a path, so broken files can be
 * planted without the code under test.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace engine::test {

// A fresh directory for one test, removed with everything in it afterwards.
class TempDirectory {
public:
    TempDirectory() {
        // mkdtemp overwrites the six X in place, so it needs a writable buffer, which afterwards
        // holds the real name.
        std::string pattern = (std::filesystem::temp_directory_path() / "gorvane-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        _path = pattern;
    }
    ~TempDirectory() {
        std::error_code ignored;
        // The overload with an error code is used because an exception leaving a destructor would
        // end the program.
        std::filesystem::remove_all(_path, ignored);
    }
    // A copy would remove the directory while the other object still uses it.
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::string& Path() const { return _path; }
    std::string File(std::string_view name) const { return _path + "/" + std::string(name); }

    static void Write(const std::string& path, std::string_view contents) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    }
    static std::string Read(const std::string& path) {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

private:
    std::string _path;
};

} // namespace engine::test
