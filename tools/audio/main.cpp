// Writes the game's sound effects as WAV files, or checks that the committed ones are what the
// recipes make:
//     gorvane_synth <folder>           writes <folder>/shot.wav, hit.wav, ...
//     gorvane_synth --check <folder>   exits with 1 when a file is missing or differs
#include "Recipes.h"
#include "Synth.h"
#include "WavFile.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Another maths library may round a sample differently by a step or two; more is a real change.
constexpr int Tolerance = 2;

bool Check(const std::string& path, const std::vector<int16_t>& expected) {
    std::vector<uint8_t> bytes;
    std::vector<int16_t> actual;
    int sampleRate = 0;
    if (!synth::ReadFile(path, bytes) || !synth::DecodeWav(bytes, actual, sampleRate)) {
        std::fprintf(stderr, "%s: missing or not a file this tool writes\n", path.c_str());
        return false;
    }
    if (sampleRate != synth::SampleRate || actual.size() != expected.size()) {
        std::fprintf(stderr, "%s: %zu samples at %d Hz, the recipe makes %zu at %d Hz\n", path.c_str(),
                     actual.size(), sampleRate, expected.size(), synth::SampleRate);
        return false;
    }
    for (size_t i = 0; i < actual.size(); ++i) {
        if (std::abs(actual[i] - expected[i]) > Tolerance) {
            std::fprintf(stderr, "%s: sample %zu is %d, the recipe makes %d\n", path.c_str(), i, actual[i],
                         expected[i]);
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: %s [--check] <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[argc - 1];
    bool ok = true;
    for (const synth::Recipe& recipe : synth::Recipes()) {
        const std::string path = folder + "/" + recipe.name + ".wav";
        const std::vector<int16_t> samples = recipe.make();
        if (check) {
            ok = Check(path, samples) && ok;
        } else if (!synth::WriteFile(path, synth::EncodeWav(samples, synth::SampleRate))) {
            std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
            ok = false;
        } else {
            std::printf("%s: %zu samples\n", path.c_str(), samples.size());
        }
    }
    return ok ? 0 : 1;
}
