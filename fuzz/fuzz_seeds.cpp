// Writes the seed files of the fuzz targets, made by the project's own fixture builders:
//   fuzz_seeds <folder>   ->   <folder>/model/*.ogf, <folder>/sound/*.ogg and
//                              <folder>/table/*.csv, <folder>/dds/*.dds
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ModelTable.h"
#include "cli_support/csv.h"
#include "model_editor/core/Cp1251.h"
#include "testing/ogf_geometry_builder.h"
#include "sound_fixtures.h"
#include "sound_table.h"
#include "testing/dds_builder.h"
#include "testing/ogf_builder.h"

namespace {

namespace fs = std::filesystem;

// Builds a list of named ModelShape variants first, then writes each one as <name>.ogf through
// BuildModel. Two entries with the same name would go to the same path, and the later one would
// overwrite the earlier.
void WriteModelSeeds(const fs::path& folder) {
  using namespace ogf_testing;
  std::vector<std::pair<std::string, ModelShape>> shapes;
  // The ModelShape defaults, unchanged, serve as the baseline that every other shape here varies.
  shapes.push_back({"one_child", ModelShape{}});

  ModelShape three;
  ChildShape hand;
  hand.texture = "act\\act_hand";
  hand.shader = "models\\skin";
  hand.rest.clear();
  // The chained assignment leaves both the texture and the shader as zero-length strings. Five
  // 0x61 bytes of textureExtra and a Chunk(4, ...) around twelve 0x20 bytes follow them.
  ChildShape bare;
  bare.texture = bare.shader = "";
  bare.textureExtra = Filled(5, 0x61);
  bare.rest = Chunk(4, Filled(12, 0x20));
  // The three children are a default one, one with real names and an empty rest, and the bare one
  // with empty names and extra bytes.
  three.children = {ChildShape{}, hand, bare};
  shapes.push_back({"three_children", three});

  // As some real models end their texture chunks: five zero bytes after the shader name.
  ModelShape zeros;
  zeros.children[0].textureExtra = Bytes(5, 0);
  shapes.push_back({"texture_extra_zeros", zeros});

  // With both lists cleared, the model keeps only what BuildModel writes from the remaining
  // fields.
  ModelShape none;
  none.children.clear();
  none.tail.clear();
  shapes.push_back({"no_children_no_tail", none});

  ModelShape empty;
  // All four header strings are zero-length, in one chained assignment.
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

// Each variant starts from a copy of `plain` or `record`, so it differs from its source only in
// the options set after the copy.
void WriteSoundSeeds(const fs::path& folder) {
  using namespace kelbrin::testing;
  std::vector<std::pair<std::string, SoundFixtureOptions>> shapes;
  SoundFixtureOptions plain;
  // A 0.05 second stream keeps every seed small.
  plain.Seconds = 0.05;
  shapes.push_back({"no_record", plain});

  // Adds the RecordBytes first-comment bytes and one TITLE comment to the plain stream.
  SoundFixtureOptions record = plain;
  record.FirstComment = RecordBytes(3, 2.0f, 100.0f, 1.0f, 0x20002000u, 50.0f);
  record.Comments = {"TITLE=x"};
  shapes.push_back({"record", record});

  // Copied from `record`, so the only difference is the broken checksum.
  SoundFixtureOptions badChecksum = record;
  badChecksum.BreakChecksum = true;
  shapes.push_back({"record_bad_checksum", badChecksum});

  // Two channels, with a first comment built from different RecordBytes arguments.
  SoundFixtureOptions stereo = plain;
  stereo.Channels = 2;
  stereo.FirstComment = RecordBytes(2, 1.0f, 2.0f, 0.5f, 0, 3.0f);  // wrong version: kept
  shapes.push_back({"stereo_old_comment", stereo});

  // Each value becomes its own seed, and the name carries the number, e.g. last_lacing_226.ogg.
  for (int last : {0, 226, 227, 254}) {
    SoundFixtureOptions lacing = plain;
    lacing.LastLacingValue = last;
    shapes.push_back({"last_lacing_" + std::to_string(last), lacing});
  }

  for (const auto& [name, shape] : shapes) {
    WriteWholeFile((folder / (name + ".ogg")).string(), MakeSoundFile(shape));
  }
  // This seed goes through MakeRawHead rather than MakeSoundFile. Its body is a CommentPacket with
  // the string "v" and no comments.
  RawHeadOptions head;
  head.Body = CommentPacket("v", {});
  WriteWholeFile((folder / "raw_head.ogg").string(), MakeRawHead(head));
}

// The string's chars are copied one by one into Bytes. Windows-1251 or UTF-8 bytes and the written
// CR LF pairs therefore reach the file unchanged.
void WriteText(const fs::path& path, const std::string& text) {
  ogf_testing::WriteFile(path.string(), ogf_testing::Bytes(text.begin(), text.end()));
}

// Tables as the two exports write them (header, quoting, byte-order mark, CR LF), and as a
// spreadsheet of a Russian locale saves them back: ';', decimal commas, Windows-1251.
void WriteTableSeeds(const fs::path& folder) {
  using namespace ogf_testing;
  // The columns are path, child, texture and shader, then the description columns, then the error
  // column. The records below give four description values in the order sourceFile, buildName,
  // createName, modifName, followed by an empty error.
  std::vector<std::string> modelHeader{model_table::kPath, model_table::kChild,
                                       model_table::kTexture, model_table::kShader};
  modelHeader.insert(modelHeader.end(), model_table::kDescription.begin(),
                     model_table::kDescription.end());
  modelHeader.push_back(model_table::kError);
  // The byte-order mark comes first, before the header record.
  std::string models(cli_support::kUtf8ByteOrderMark);
  cli_support::AppendCsvRecord(models, modelHeader);
  ModelShape shape;
  // The comma here and the semicolon in the second shader put separator characters inside field
  // values.
  shape.buildName = "builder, the first";
  // The texture names are Windows-1251 bytes in the shape. They pass through Cp1251ToUtf8 before
  // they enter the UTF-8 table.
  shape.children = {ChildShape{"act\\\xCB\xE8\xF6\xEE", "models\\model", {}, {}, {}},
                    ChildShape{"wpn\\ak74", "models;weapons", {}, {}, {}}};
  // Writes one record per child, with the child column holding the index as text: "0", then "1".
  for (std::size_t i = 0; i < shape.children.size(); ++i) {
    cli_support::AppendCsvRecord(
        models, {"m/a.ogf", std::to_string(i), Cp1251ToUtf8(shape.children[i].texture),
                 Cp1251ToUtf8(shape.children[i].shader), shape.sourceFile, shape.buildName,
                 shape.createName, shape.modifName, ""});
  }
  // A failing model has empty fields and an error text that contains a CR LF, so it makes a field
  // that runs over two lines.
  cli_support::AppendCsvRecord(models, {"m/bad.ogf", "", "", "", "", "", "", "",
                                        "\xD0\x9D\xD0\xB5\r\nOGF_HEADER"});
  WriteText(folder / "models.csv", models);
  // A ';'-separated table with no byte-order mark, only three columns and a Windows-1251 texture
  // name.
  WriteText(folder / "models_cp1251.csv",
            "path;child;texture\r\nm/a.ogf;0;act\\\xCD\xEE\xE2\xEE\xE5\r\n");

  // The columns are path and type, then the number columns, then record and error. The records
  // below give four numbers each.
  std::vector<std::string> soundHeader{kelbrin::cli::kPathColumn, kelbrin::cli::kTypeColumn};
  soundHeader.insert(soundHeader.end(), kelbrin::cli::kNumberColumns.begin(),
                     kelbrin::cli::kNumberColumns.end());
  soundHeader.push_back(kelbrin::cli::kRecordColumn);
  soundHeader.push_back(kelbrin::cli::kErrorColumn);
  std::string sounds(cli_support::kUtf8ByteOrderMark);
  cli_support::AppendCsvRecord(sounds, soundHeader);
  // The type column appears once as a name and once as a hexadecimal number. The numbers include
  // seven decimals and the exponent form "3e+07". The record column holds "yes" or "no".
  cli_support::AppendCsvRecord(sounds, {"s/a.ogg", "NPC_step", "0.5", "1.2345678", "80", "40",
                                        "yes", ""});
  cli_support::AppendCsvRecord(sounds, {"s/b.ogg", "0x12345678", "2", "0.1", "3e+07", "0", "no",
                                        ""});
  // A file that could not be read has only its path and the error text.
  cli_support::AppendCsvRecord(sounds, {"s/not.ogg", "", "", "", "", "", "", "Not an Ogg file."});
  WriteText(folder / "sounds.csv", sounds);
  // The header names use mixed case with spaces around them, and the values use decimal commas,
  // one bare and one quoted.
  WriteText(folder / "sounds_semicolons.csv",
            "Path ; Volume;min_dist\r\ns/a.ogg;1,75;\"0,5\"\r\n");
  // Spaces sit outside the quotes of a quoted decimal comma, and the last row has a fourth field
  // that the header lacks.
  WriteText(folder / "sounds_quoted_commas.csv",
            "path,volume,min_dist\r\ns/a.ogg, \"0,75\" ,\"1,25\"\r\nc.ogg,1,2,60\r\n");
}

// Each texture format the game ships, with and without mip levels, and the refused BC7.
void WriteTextureSeeds(const fs::path& folder) {
  using namespace ogf_testing;
  // Sixteen bytes, four per pixel of the 2x2 32-bit image. The 24-bit seed is given the same
  // vector.
  const std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 9, 9, 9, 9};
  // DXT3 and DXT5 store each 4x4 block as its alpha part followed by a colour block, so the shared
  // colour block is appended to each alpha part.
  DdsBytes dxt5Block = InterpolatedAlphaBlock(200, 10);
  const DdsBytes colour = ColourBlock(kRed565, kBlue565, 0x1B1B1B1B);
  dxt5Block.insert(dxt5Block.end(), colour.begin(), colour.end());
  DdsBytes dxt3Block = ExplicitAlphaBlock(7);
  dxt3Block.insert(dxt3Block.end(), colour.begin(), colour.end());
  const std::vector<std::pair<std::string, DdsBytes>> seeds = {
      {"rgba32", DdsUncompressed(2, 2, pixels)},
      {"rgb24", DdsUncompressed(2, 2, pixels, 24)},
      {"dxt1", DdsCompressed("DXT1", 8, 4, colour)},
      {"dxt1_mips", DdsCompressed("DXT1", 8, 8, ColourBlock(0, kRed565, 0xFFFFFFFF), 4)},
      {"dxt3", DdsCompressed("DXT3", 4, 4, dxt3Block)},
      {"dxt5_mips", DdsCompressed("DXT5", 6, 5, dxt5Block, 3)},
      {"bc7", DdsDx10(4, 4, 98)},
  };
  // Writes each entry as <name>.dds in the texture folder.
  for (const auto& [name, bytes] : seeds) WriteFile((folder / (name + ".dds")).string(), bytes);
}

}  // namespace

// A model of every vertex format and model type the geometry reader knows.
void WriteGeometrySeeds(const fs::path& folder) {
  using namespace ogf_testing;
  namespace ids = geometry_ids;
  // Pairs of model type and vertex format. Each pair yields one mesh seed and one model seed.
  const std::pair<std::uint8_t, std::uint32_t> meshes[] = {
      {ids::kNormal, ids::kFvfPositionNormalTex1}, {ids::kNormal, 0x1D2},
      {ids::kNormal, 0x30118},                     {ids::kProgressive, 0x112},
      {ids::kTreeStatic, 0x152},                   {ids::kTreeProgressive, 0x212},
      {ids::kSkinnedStatic, ids::kSkinned1L},      {ids::kSkinnedStatic, ids::kSkinned2L},
      {ids::kSkinnedProgressive, ids::kSkinned3W}, {ids::kSkinnedProgressive, ids::kSkinned4W},
      {ids::kSkinnedStatic, 1},                    {ids::kSkinnedStatic, 4}};
  // `n` numbers both files of a pair, so mesh_<n>.ogf and model_<n>.ogf hold the same mesh.
  int n = 0;
  for (const auto& [type, format] : meshes) {
    const Bytes mesh = MeshVisual(QuadMesh(type, format));
    WriteFile((folder / ("mesh_" + std::to_string(n) + ".ogf")).string(), mesh);
    // The two skinned types go into an animated skeleton with two copies of the mesh and FullTail.
    // The others alternate by `n`: n=0 gives kHierarchy, n=1 gives kLod, each holding the mesh and
    // a hierarchy that nests it again.
    const bool skinned = type == ids::kSkinnedStatic || type == ids::kSkinnedProgressive;
    const Bytes model =
        skinned ? GeometryModel(ids::kSkeletonAnimated, {mesh, mesh}, FullTail())
                : GeometryModel(n % 2 == 0 ? ids::kHierarchy : ids::kLod,
                                {mesh, HierarchyVisual(ids::kHierarchy, {mesh})});
    WriteFile((folder / ("model_" + std::to_string(n) + ".ogf")).string(), model);
    ++n;
  }
  // CubeGeometry fills `cube` with size 1.0, and only cube_plain.ogf uses it. cube.ogf holds a
  // skinned QuadMesh with bone names: "root" without a parent, "a" under "root", and "b" naming
  // itself.
  MeshVisualShape cube;
  CubeGeometry(1.0f, cube.vertices, cube.indices);
  WriteFile((folder / "cube.ogf").string(),
            GeometryModel(ids::kSkeletonRigid, {MeshVisual(QuadMesh(ids::kSkinnedStatic, 2))},
                          BoneNamesChunk({{"root", ""}, {"a", "root"}, {"b", "b"}})));
  WriteFile((folder / "cube_plain.ogf").string(),
            GeometryModel(ids::kHierarchy, {MeshVisual(cube)}));
}

int main(int argc, char** argv) {
  // Exactly one argument, the seed folder, is accepted. Anything else prints the usage and exits
  // with 2.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
    return 2;
  }
  const fs::path root = argv[1];
  // Every subfolder is created before any writer runs, because the writers only write files into
  // them.
  fs::create_directories(root / "model");
  fs::create_directories(root / "sound");
  fs::create_directories(root / "table");
  fs::create_directories(root / "dds");
  fs::create_directories(root / "geometry");
  WriteGeometrySeeds(root / "geometry");
  WriteModelSeeds(root / "model");
  WriteSoundSeeds(root / "sound");
  WriteTableSeeds(root / "table");
  WriteTextureSeeds(root / "dds");
  return 0;
}
