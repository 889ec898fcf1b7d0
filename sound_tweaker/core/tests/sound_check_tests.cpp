// The sound check: each rule on a real encoded sound that breaks it alone, and a sound the
// game plays without a word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sound_check.h"
#include "sound_fixtures.h"

namespace {

using kelbrin::testing::MakeSoundFile;
using kelbrin::testing::RecordBytes;
using kelbrin::testing::SoundFixtureOptions;

// One rule case: name becomes the test's name, codes are the expected problem codes in order, and
// text is a substring to find.
struct SoundCase {
  std::string name;
  SoundFixtureOptions options;
  std::vector<std::string> codes;
  std::string text;  // part of the first problem's message
};

// Builds options whose first comment is a version 3 record with volume 1 and type 0.
SoundFixtureOptions WithRecord(float minDist, float maxDist, float maxAIDist) {
  SoundFixtureOptions options;
  options.FirstComment = RecordBytes(3, minDist, maxDist, 1.0f, 0, maxAIDist);
  return options;
}

// Each faulty case starts from a valid record and changes one thing, so exactly the one code is
// expected.
std::vector<SoundCase> Cases() {
  SoundFixtureOptions low = WithRecord(2, 100, 50);
  low.SampleRate = 22050;
  SoundFixtureOptions stereo = WithRecord(2, 100, 50);
  stereo.Channels = 2;
  SoundFixtureOptions broken = WithRecord(2, 100, 50);
  broken.BreakChecksum = true;
  SoundFixtureOptions later;  // the record is a later comment: the game reads the first only
  later.Comments = {"TITLE=shot"};
  return {
      {"WellFormed", WithRecord(2, 100, 50), {}, ""},
      {"SmallestDistances", WithRecord(0, 0.1f, 0.1f), {}, ""},
      {"NoRecord", SoundFixtureOptions{}, {"record-missing"}, "Missing ogg-comment"},
      {"RecordNotFirst", later, {"record-missing"}, "first comment"},
      {"MaxDistanceTooSmall", WithRecord(0, 0.05f, 50), {"max-distance"},
       "max distance 0.0500000 is below 0.1: Invalid max distance."},
      {"MaxAIDistanceZero", WithRecord(0, 100, 0), {"max-distance"},
       "max AI distance 0.0000000 is below 0.1"},
      {"SampleRate", low, {"sample-rate"}, "22050 Hz"},
      {"Stereo", stereo, {"stereo"}, "two channels"},
      {"Checksum", broken, {"checksum"}, "wrong checksum"},
  };
}

class SoundCheckTest : public ::testing::TestWithParam<SoundCase> {};

// Loads the generated bytes and collects every problem's code and English text. For the clean
// cases the expected text is "", which find locates at position 0, so only the empty code list is
// really checked.
TEST_P(SoundCheckTest, ReportsTheOneRuleBroken) {
  const std::vector<std::uint8_t> file = MakeSoundFile(GetParam().options);
  const kelbrin::SoundLoadResult sound =
      kelbrin::LoadSoundBytes(file, static_cast<std::int64_t>(file.size()));
  std::vector<std::string> codes;
  std::string texts;
  for (const messages::Problem& problem : kelbrin::CheckSound(sound)) {
    codes.push_back(problem.code);
    texts += messages::Render(problem.message, messages::Language::kEnglish) + "\n";
  }
  EXPECT_EQ(codes, GetParam().codes) << texts;
  EXPECT_NE(texts.find(GetParam().text), std::string::npos) << texts;
}

// The name lambda turns each case name into the instantiated test's name, so names must be unique
// and usable as identifiers.
INSTANTIATE_TEST_SUITE_P(Rules, SoundCheckTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// Bytes that do not load yield a single "unreadable" problem at crash severity instead of per-rule
// problems.
TEST(SoundCheck, ARefusedFileIsOneProblem) {
  const std::vector<std::uint8_t> notOgg = {'n', 'o', 't'};
  const messages::Problems problems = kelbrin::CheckSound(kelbrin::LoadSoundBytes(notOgg, 3));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].code, "unreadable");
  EXPECT_EQ(problems[0].severity, messages::Severity::kCrash);
}

}  // namespace
