/*
 * Parses WAV bytes assembled in memory, then loads real clips from disk through the clip library.
 * WavBytes builds a sound file or one with a chosen defect, and WavReader answers with a result
 * that tests as true and carries a clip, or tests as false and carries an error text. The library
 * tests sit on top of that: they look clips up by name, refuse names that are not plain relative
 * ones, and count the errors logged.
 */
#include "WavBytes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::AudioClipLibrary;
using engine::WavReader;
using engine::test::WavBytes;

TEST(WavReaderTest, ReadsMonoAndStereoSixteenBitPcm) {
    // The samples include both ends of the 16-bit range, which would show a sign or scaling
    // mistake.
    const auto mono = WavReader::Parse("mono", WavBytes::Mono16({0, 1000, -32768, 32767}, 22050));
    ASSERT_TRUE(mono) << mono.error;
    EXPECT_EQ(mono.clip->Name(), "mono");
    EXPECT_EQ(mono.clip->SampleRate(), 22050);
    EXPECT_EQ(mono.clip->Channels(), 1);
    EXPECT_EQ(mono.clip->Samples(), (std::vector<int16_t>{0, 1000, -32768, 32767}));

    // A stereo file with an unknown chunk before the samples and an odd-sized one after them.
    WavBytes body;
    body.Fmt(1, 2, 44100, 16).Tag("LIST").U32(4).Tag("INFO").Data({1, -1, 2, -2, 3, -3});
    // The odd chunk has its one byte and no padding byte after it, so the reader must accept a
    // file that ends right there.
    body.Tag("junk").U32(1).bytes.push_back(0);
    const auto stereo = WavReader::Parse("stereo", WavBytes::Riff(body));
    ASSERT_TRUE(stereo) << stereo.error;
    EXPECT_EQ(stereo.clip->Channels(), 2);
    // Six samples in two channels make three frames; the length is counted in frames, not samples.
    EXPECT_EQ(stereo.clip->FrameCount(), 3u);
    EXPECT_FLOAT_EQ(stereo.clip->Length(), 3.0f / 44100.0f);
}

TEST(WavReaderTest, RefusesMalformedFilesWithAReason) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    const std::vector<int16_t> samples{1, 2, 3, 4};
    std::vector<uint8_t> truncated = WavBytes::Mono16(samples);
    // The RIFF size still states the full length, so the file now ends three bytes earlier than
    // its header says.
    truncated.resize(truncated.size() - 3);
    std::vector<uint8_t> lyingChunk = WavBytes::Mono16(samples);
    // Offset 40 is 12 bytes of RIFF header, 24 of fmt chunk and 4 of "data" tag. It holds the low
    // byte of the data size, which goes from 8 to 240 while 8 bytes remain.
    lyingChunk[40] = 0xF0; // data size far beyond the file, RIFF size kept
    std::vector<uint8_t> hugeRiff = WavBytes::Mono16(samples);
    // Bytes 4 to 7 are the RIFF size, now 0xFFFFFFFF. Adding the 8 header bytes in 32 bits would
    // wrap round to 7 and look small enough to fit.
    hugeRiff[4] = 0xFF;
    hugeRiff[5] = 0xFF;
    hugeRiff[6] = 0xFF;
    hugeRiff[7] = 0xFF;

    WavBytes badAlign;
    // Written field by field because Fmt works out matching values itself. Mono 16-bit needs an
    // alignment of 2, so 4 is wrong while the byte rate of 96000 is right.
    badAlign.Tag("fmt ").U32(16).U16(1).U16(1).U32(48000).U32(96000).U16(4).U16(16).Data(samples);
    WavBytes badRate;
    // Here the alignment is right and the byte rate is wrong: 48000 * 2 would be 96000.
    badRate.Tag("fmt ").U32(16).U16(1).U16(1).U32(48000).U32(12345).U16(2).U16(16).Data(samples);
    WavBytes shortFmt;
    shortFmt.Tag("fmt ").U32(8).U32(1).U32(1).Data(samples);

    // The message is a fragment of the expected error, so each file has to be refused for its own
    // defect and not for some other one. Half a frame, for example, is three samples, or 6 bytes,
    // where a stereo frame takes 4.
    const std::vector<Case> cases = {
        {"empty", {}, "not a RIFF WAVE file"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF WAVE file"},
        {"truncated", truncated, "truncated"},
        {"huge riff size", hugeRiff, "truncated"},
        {"chunk past the end", lyingChunk, "chunk 'data' runs past the end"},
        {"float samples", WavBytes::Riff(WavBytes().Fmt(3, 1, 48000, 32).Data(samples)),
         "sample format 3 is not PCM"},
        {"8-bit", WavBytes::Riff(WavBytes().Fmt(1, 1, 48000, 8).Data(samples)), "8-bit samples"},
        {"24-bit", WavBytes::Riff(WavBytes().Fmt(1, 1, 48000, 24).Data(samples)), "24-bit samples"},
        {"six channels", WavBytes::Riff(WavBytes().Fmt(1, 6, 48000, 16).Data(samples)), "6 channels"},
        {"no channels", WavBytes::Riff(WavBytes().Fmt(1, 0, 48000, 16).Data(samples)), "0 channels"},
        {"rate zero", WavBytes::Riff(WavBytes().Fmt(1, 1, 0, 16).Data(samples)), "sample rate 0 Hz"},
        {"rate huge", WavBytes::Riff(WavBytes().Fmt(1, 1, 1000000, 16).Data(samples)),
         "sample rate 1000000 Hz"},
        {"block align", WavBytes::Riff(badAlign), "block alignment 4"},
        {"byte rate", WavBytes::Riff(badRate), "byte rate 12345"},
        {"short fmt", WavBytes::Riff(shortFmt), "shorter than 16"},
        {"no fmt", WavBytes::Riff(WavBytes().Data(samples)), "data chunk comes before the fmt chunk"},
        {"no data", WavBytes::Riff(WavBytes().Fmt(1, 1, 48000, 16)), "no data chunk"},
        {"no samples", WavBytes::Riff(WavBytes().Fmt(1, 1, 48000, 16).Data({})), "holds no samples"},
        {"half a frame", WavBytes::Riff(WavBytes().Fmt(1, 2, 48000, 16).Data({1, 2, 3})),
         "not a whole number"},
        {"two fmt", WavBytes::Riff(WavBytes().Fmt(1, 1, 48000, 16).Fmt(1, 1, 48000, 16).Data(samples)),
         "more than one fmt"},
        {"two data", WavBytes::Riff(WavBytes().Fmt(1, 1, 48000, 16).Data(samples).Data(samples)),
         "more than one data"},
    };
    for (const Case& c : cases) {
        const auto result = WavReader::Parse("clip", c.bytes);
        EXPECT_FALSE(result) << c.what;
        // Searching backwards from position 0 can match only at the start, so the error must begin
        // with the clip's name.
        EXPECT_EQ(result.error.rfind("clip: ", 0), 0u) << c.what << ": " << result.error;
        EXPECT_NE(result.error.find(c.message), std::string::npos) << c.what << ": " << result.error;
    }
}

TEST(WavReaderTest, AMissingFileNamesItsPath) {
    // Load puts the path where Parse puts the given name, so the error tells which file was asked
    // for.
    const auto result = WavReader::Load("/nonexistent/folder/shot.wav");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, "/nonexistent/folder/shot.wav: the file cannot be opened");
}

TEST(WavReaderTest, TheGameClipsLoadFromContent) {
    AudioClipLibrary library;
    library.SetDirectory(std::string(GORVANE_SOURCE_DIR) + "/content/audio");
    // Names carry neither folder nor extension; the library adds both.
    for (const char* name : {"shot", "hit", "coin", "upgrade", "click", "success", "fail"}) {
        const auto clip = library.Find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->Name(), name);
        EXPECT_EQ(clip->Channels(), 1) << name;
        EXPECT_GT(clip->Length(), 0.02f) << name;
        EXPECT_LT(clip->Length(), 1.5f) << name;
    }
    // The shot plays several times a second, so it has to be short.
    EXPECT_LT(library.Find("shot")->Length(), 0.2f);
}

TEST(WavReaderTest, LibraryRefusesNamesThatLeaveItsFolder) {
    engine::LogCapture log;
    AudioClipLibrary library;
    library.SetDirectory(std::string(GORVANE_SOURCE_DIR) + "/content/audio");
    // "../audio/shot" leads back to a clip that exists and is still refused, so the name itself is
    // judged and not the place it ends up.
    for (const char* name : {"../audio/shot", "/etc/passwd", "shot.wav", "a//b", "", "sub/", "shot\\x"}) {
        EXPECT_EQ(library.Find(name), nullptr) << name;
    }
    // Subfolders, digits, hyphens and underscores are allowed. This checks the name alone; no such
    // clip has to exist.
    EXPECT_TRUE(AudioClipLibrary::IsValidName("ui/click-2_b"));
    // A missing clip is reported once however often it is asked for.
    log.Clear();
    EXPECT_EQ(library.Find("nothing_here"), nullptr);
    EXPECT_EQ(library.Find("nothing_here"), nullptr);
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 1);
    EXPECT_EQ(library.Preload({"shot", "nothing_here"}).size(), 1u);
}

} // namespace
