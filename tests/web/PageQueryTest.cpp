/*
 * Turns a page's query string into an ordered list of name and value pairs, and checks the percent
 * decoding separately.
 */
#include "engine/app/web/PageQuery.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PageQueryTest, EachParameterIsOneRemoteValue) {
    struct Case {
        std::string_view query;
        std::vector<RemoteOverride> expected;
    };
    // Only the first "=" splits a parameter, so "Key=a=b" has the value "a=b". Pairs without a
    // name are dropped, repeated names stay in order, and everything from "#" on is ignored.
    const Case cases[] = {
        {"", {}},
        {"?", {}},
        {"?Rate=2", {{"Rate", "2"}}},
        {"Rate=2&LevelOrder=3,1,2", {{"Rate", "2"}, {"LevelOrder", "3,1,2"}}},
        {"?Flag", {{"Flag", ""}}},
        {"?=orphan&&Key=", {{"Key", ""}}},
        {"?Greeting=hello+world%21&Json=%7B%22a%22%3A1%7D",
         {{"Greeting", "hello world!"}, {"Json", "{\"a\":1}"}}},
        {"?Key=a=b", {{"Key", "a=b"}}},
        {"?Key=1&Key=2", {{"Key", "1"}, {"Key", "2"}}},
        {"?Key=1#Key=2", {{"Key", "1"}}},
    };
    for (const Case& entry : cases) {
        EXPECT_EQ(PageQuery::RemoteOverrides(entry.query), entry.expected) << entry.query;
    }
}

TEST(PageQueryTest, MalformedEscapesStayAsWritten) {
    EXPECT_EQ(PageQuery::Decode("100%"), "100%");
    EXPECT_EQ(PageQuery::Decode("%4"), "%4");
    // A bad escape is copied through and decoding resumes after it, so the valid "%41" still
    // becomes "A".
    EXPECT_EQ(PageQuery::Decode("%zz%41"), "%zzA");
    EXPECT_EQ(PageQuery::Decode("%e2%82%ac"), "\xe2\x82\xac");
    EXPECT_EQ(PageQuery::Decode("a%00b"), std::string("a\0b", 3))
        << "the remote values clean such text later";
}

} // namespace
} // namespace engine
