// Writes a few generated sounds, some with a record and some without, for comparing the
// command-line tool built for different systems:
//   kelbrin_sample_sounds <folder>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/paths.h"
#include "sound_fixtures.h"

using namespace kelbrin::testing;

int main(int argc, char* argv[]) {
  const std::vector<std::string> arguments = platform::CommandLineArguments(argc, argv);
  if (arguments.size() != 1) {
    std::fprintf(stderr, "usage: kelbrin_sample_sounds <folder>\n");
    return 2;
  }
  const std::string folder = arguments[0];
  std::filesystem::create_directories(platform::PathFromUtf8(folder));
  SoundFixtureOptions shot;
  shot.FirstComment = RecordBytes(3, 5.0f, 150.0f, 1.0f, 0x80200000, 120.0f);
  SoundFixtureOptions steps;
  steps.Channels = 2;
  steps.SampleRate = 44100;
  steps.FirstComment = RecordBytes(3, 1.5f, 30.0f, 0.8f, 0x20008000, 25.0f);
  SoundFixtureOptions plain;
  plain.Comments = {"TITLE=\xD0\x92\xD0\xB5\xD1\x82\xD0\xB5\xD1\x80"};  // a UTF-8 title
  const struct {
    const char* name;
    const SoundFixtureOptions& options;
  } sounds[] = {
      {"\xD0\x92\xD1\x8B\xD1\x81\xD1\x82\xD1\x80\xD0\xB5\xD0\xBB.ogg", shot},  // "Выстрел"
      {"steps.ogg", steps},
      {"wind.ogg", plain},
  };
  for (const auto& sound : sounds) {
    WriteWholeFile(platform::JoinPath(folder, sound.name), MakeSoundFile(sound.options));
  }
  return 0;
}
