// Writes the seed files of the fuzz targets, made by the project's own fixture builders:
//   fuzz_seeds <folder>   ->   <folder>/model/*.ogf and <folder>/sound/*.ogg
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "sound_fixtures.h"
#include "testing/OgfBuilder.h"

namespace {

namespace fs = std::filesystem;

void WriteModelSeeds(const fs::path& folder) {
  using namespace ogf_testing;
  std::vector<std::pair<std::string, ModelSpec>> specs;
  specs.push_back({"one_child", ModelSpec{}});

  ModelSpec three;
  three.children = {ChildSpec{}, ChildSpec{"act\\act_hand", "models\\skin", {}, {}},
                    ChildSpec{"", "", Filled(5, 0x61), Chunk(4, Filled(12, 0x20))}};
  specs.push_back({"three_children", three});

  ModelSpec none;
  none.children.clear();
  none.tail.clear();
  specs.push_back({"no_children_no_tail", none});

  ModelSpec empty;
  empty.sourceFile = empty.buildName = empty.createName = empty.modifName = "";
  specs.push_back({"empty_strings", empty});

  for (const auto& [name, spec] : specs) {
    WriteFile((folder / (name + ".ogf")).string(), BuildModel(spec));
  }
}

void WriteSoundSeeds(const fs::path& folder) {
  using namespace kelbrin::testing;
  std::vector<std::pair<std::string, SoundFixtureOptions>> specs;
  SoundFixtureOptions plain;
  plain.Seconds = 0.05;
  specs.push_back({"no_record", plain});

  SoundFixtureOptions record = plain;
  record.FirstComment = RecordBytes(3, 2.0f, 100.0f, 1.0f, 0x20002000u, 50.0f);
  record.Comments = {"TITLE=x"};
  specs.push_back({"record", record});

  SoundFixtureOptions badChecksum = record;
  badChecksum.BreakChecksum = true;
  specs.push_back({"record_bad_checksum", badChecksum});

  SoundFixtureOptions stereo = plain;
  stereo.Channels = 2;
  stereo.FirstComment = RecordBytes(2, 1.0f, 2.0f, 0.5f, 0, 3.0f);  // wrong version: kept
  specs.push_back({"stereo_old_comment", stereo});

  for (int last : {0, 226, 227, 254}) {
    SoundFixtureOptions lacing = plain;
    lacing.LastLacingValue = last;
    specs.push_back({"last_lacing_" + std::to_string(last), lacing});
  }

  for (const auto& [name, spec] : specs) {
    WriteWholeFile((folder / (name + ".ogg")).string(), MakeSoundFile(spec));
  }
  RawHeadOptions head;
  head.Body = CommentPacket("v", {});
  WriteWholeFile((folder / "raw_head.ogg").string(), MakeRawHead(head));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
    return 2;
  }
  const fs::path root = argv[1];
  fs::create_directories(root / "model");
  fs::create_directories(root / "sound");
  WriteModelSeeds(root / "model");
  WriteSoundSeeds(root / "sound");
  return 0;
}
