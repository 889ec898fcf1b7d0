/*
 * These tests check two things. JoinPath inserts the system's separator only when the first part
 * lacks a trailing one, and it drops an empty first part. UTF-8 names also survive conversion to a
 * path and back, filename included.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/paths.h"

namespace {

TEST(PathsTest, JoinsWithOneSeparatorOfThisSystem) {
  const std::string sep(1, platform::kPathSeparator);
  EXPECT_EQ(platform::JoinPath("game", "a.ogf"), "game" + sep + "a.ogf");
  EXPECT_EQ(platform::JoinPath("game/", "a.ogf"), "game/a.ogf");
  EXPECT_EQ(platform::JoinPath("", "a.ogf"), "a.ogf");
}

TEST(PathsTest, Utf8SurvivesTheRoundTrip) {
  const std::string name = "Текстуры/Лицо \xE2\x9C\x93.dds";
  EXPECT_EQ(platform::Utf8FromPath(platform::PathFromUtf8(name)), name);
  EXPECT_EQ(platform::Utf8FromPath(platform::PathFromUtf8(name).filename()),
            "Лицо \xE2\x9C\x93.dds");
}

}  // namespace
