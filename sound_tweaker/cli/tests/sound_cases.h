#pragma once
// Sound files for the kelbrin-cli tests, made with the encoder, and a look at what a file on
// disk holds afterwards.
#include <string>
#include <vector>

#include "cli_support/testing/program_run.h"
#include "cli_support/testing/scratch_files.h"
#include "sound_attributes.h"
#include "sound_file.h"
#include "sound_fixtures.h"

namespace kelbrin_cli_testing {

using cli_testing::Bytes;
using kelbrin::testing::RecordBytes;
using kelbrin::testing::SoundFixtureOptions;

inline cli_testing::RunResult Kelbrin(const std::vector<std::string>& args,
                                      const cli_testing::RunOptions& options = {}) {
  return cli_testing::RunProgram(cli_testing::ProgramPath("kelbrin-cli"), args, options);
}

// NPC_step, volume 0.5, distances 1.2345678 (more digits than the window shows), 80, 40.
inline Bytes SoundWithRecord(bool breakChecksum = false) {
  SoundFixtureOptions options;
  options.FirstComment = RecordBytes(3, 1.2345678f, 80.0f, 0.5f, 0x20008000u, 40.0f);
  options.BreakChecksum = breakChecksum;
  return kelbrin::testing::MakeSoundFile(options);
}

inline Bytes SoundWithoutRecord() { return kelbrin::testing::MakeSoundFile({}); }

inline Bytes NotASound() { return Bytes{'n', 'o', 't', ' ', 'o', 'g', 'g'}; }

// What the full load finds in a file on disk now.
inline kelbrin::SoundLoadResult Inspect(const std::string& path) {
  const Bytes bytes = cli_testing::ReadBytes(path);
  return kelbrin::LoadSoundBytes(bytes, static_cast<int64_t>(bytes.size()));
}

}  // namespace kelbrin_cli_testing
