// Writes the seed files of the fuzz targets, made by the project's own fixture builders:
//   fuzz_seeds <folder>   ->   <folder>/model/*.ogf and <folder>/sound/*.ogg
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "sound_fixtures.h"
#include "testing/ogf_builder.h"

namespace {

namespace fs = std::filesystem;

void WriteModelSeeds(const fs::path& folder) {
  using namespace ogf_testing;
  std::vector<std::pair<std::string, ModelShape>> shapes;
  shapes.push_back({"one_child", ModelShape{}});

  ModelShape three;
  three.children = {ChildShape{}, ChildShape{"act\\act_hand", "models\\skin", {}, {}},
                    ChildShape{"", "", Filled(5, 0x61), Chunk(4, Filled(12, 0x20))}};
  shapes.push_back({"three_children", three});

  ModelShape none;
  none.children.clear();
  none.tail.clear();
  shapes.push_back({"no_children_no_tail", none});

  ModelShape empty;
  empty.sourceFile = empty.buildName = empty.createName = empty.modifName = "";
  shapes.push_back({"empty_strings", empty});

  // The property chunks after the meshes, well-formed and malformed.
  for (const TailCase& c : PropertyTailCases()) {
    ModelShape withTail;
    withTail.tail = c.tail;
    shapes.push_back({"tail_" + c.name, withTail});
  }
  for (const MalformedTailCase& c : MalformedTailCases()) {
    ModelShape withTail;
    withTail.tail = c.tail;
    shapes.push_back({"bad_tail_" + c.name, withTail});
  }

  for (const auto& [name, shape] : shapes) {
    WriteFile((folder / (name + ".ogf")).string(), BuildModel(shape));
  }
}

void WriteSoundSeeds(const fs::path& folder) {
  using namespace kelbrin::testing;
  std::vector<std::pair<std::string, SoundFixtureOptions>> shapes;
  SoundFixtureOptions plain;
  plain.Seconds = 0.05;
  shapes.push_back({"no_record", plain});

  SoundFixtureOptions record = plain;
  record.FirstComment = RecordBytes(3, 2.0f, 100.0f, 1.0f, 0x20002000u, 50.0f);
  record.Comments = {"TITLE=x"};
  shapes.push_back({"record", record});

  SoundFixtureOptions badChecksum = record;
  badChecksum.BreakChecksum = true;
  shapes.push_back({"record_bad_checksum", badChecksum});

  SoundFixtureOptions stereo = plain;
  stereo.Channels = 2;
  stereo.FirstComment = RecordBytes(2, 1.0f, 2.0f, 0.5f, 0, 3.0f);  // wrong version: kept
  shapes.push_back({"stereo_old_comment", stereo});

  for (int last : {0, 226, 227, 254}) {
    SoundFixtureOptions lacing = plain;
    lacing.LastLacingValue = last;
    shapes.push_back({"last_lacing_" + std::to_string(last), lacing});
  }

  for (const auto& [name, shape] : shapes) {
    WriteWholeFile((folder / (name + ".ogg")).string(), MakeSoundFile(shape));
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
