// tavrin-cli render end to end: a model's picture with its textures found as the game finds
// them, a tree's thumbnails with the batch conventions (lines, summary, exit status, --json),
// and the command-line mistakes it refuses.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>

#include "cli_support/testing/program_run.h"
#include "cli_support/testing/scratch_files.h"
#include "model_editor/core/ModelSceneReader.h"
#include "model_editor/testing/ogf_geometry_builder.h"
#include "model_editor/view/ModelRenderer.h"
#include "model_editor/view/PngEncoder.h"

namespace {

using namespace cli_testing;
using namespace ogf_testing;
namespace ids = ogf_testing::geometry_ids;

RunResult Tavrin(const std::vector<std::string>& args) {
  return RunProgram(ProgramPath("tavrin-cli"), args);
}

// An uncompressed 32-bit DDS of one colour (B, G, R, A bytes), no mipmaps.
Bytes SolidDds(int side, std::uint8_t b, std::uint8_t g, std::uint8_t r) {
  // Writes the four-byte magic, then 31 header words (124 bytes) of which only the first seven are
  // set and the rest are zero; the row pitch is side*4, so a 4-pixel side gives 16 bytes per row.
  Bytes out = {'D', 'D', 'S', ' '};
  const std::uint32_t header[31] = {124, 0x1 | 0x2 | 0x4 | 0x1000, std::uint32_t(side),
                                    std::uint32_t(side), std::uint32_t(side * 4), 0, 1};
  for (std::uint32_t v : header) PutU32(out, v);
  // Cuts the 128 bytes written so far back to 76 (magic plus 18 header words), so the eight
  // pixel-format words land right after them at offset 76.
  out.resize(4 + 72);  // the pixel format starts after 72 bytes of the header
  // The masks put red in the third byte and alpha in the fourth of each little-endian pixel word,
  // matching the B, G, R, A order of the pixels appended below.
  for (std::uint32_t v : {32u, 0x41u, 0u, 32u, 0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) {
    PutU32(out, v);
  }
  PutU32(out, 0x1000);  // caps: a texture
  // The pixel format and caps end at byte 112; this zero-fills the remaining header words so the
  // pixels start at byte 128. A side of 4 then adds 64 bytes, for 192 in all.
  out.resize(128, 0);
  for (int i = 0; i < side * side; ++i) out.insert(out.end(), {b, g, r, 255});
  return out;
}

Bytes CubeModel(const std::string& texture) {
  MeshVisualShape mesh;
  mesh.texture = texture;
  // A unit cube whose single mesh names `texture`, so each test controls which texture file the
  // program has to find.
  CubeGeometry(1.0f, mesh.vertices, mesh.indices);
  return GeometryModel(ids::kHierarchy, {MeshVisual(mesh)});
}

// The picture the library draws of `model` with `textureDds` under `name`, as PNG bytes.
std::string ExpectedPicture(const Bytes& model, const std::string& name, const Bytes& textureDds,
                            int width, int height) {
  // EXPECT rather than ASSERT because gtest's fatal assertions need a void function, and this one
  // returns the PNG.
  const tavrin::ModelSceneResult read = tavrin::ReadModelScene(model);
  EXPECT_TRUE(read.Ok());
  ScratchDir dir;
  // `name` uses forward slashes and the exact letter case, so this reference render always finds
  // its texture directly in the mod folder.
  WriteBytes(dir / ("textures/" + name + ".dds"), textureDds);
  tavrin::TextureFolders folders;
  folders.mod = dir / "textures";
  const tavrin::SceneTextures textures = tavrin::LoadSceneTextures(read.scene, folders);
  EXPECT_TRUE(textures.missing.empty());
  // Default camera and options, so the CLI run it is compared to must pass no --yaw or --pitch to
  // produce the same bytes.
  return tavrin::EncodePng(tavrin::RenderModel(read.scene, textures.textures, tavrin::ViewCamera{},
                                               tavrin::RenderOptions{}, width, height));
}

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A game folder spelt in capitals and the texture in other letter case on disk: found as the
// game finds it.
TEST(TavrinRender, DrawsTheModelWithItsTexturesFromTheGameFolder) {
  ScratchDir dir;
  // The model names its texture with a backslash and in lower case, while the file on disk is
  // ACT/Act_Face.dds; no --textures is passed, so the texture can only come from the game folder
  // that holds the model.
  const Bytes model = CubeModel("act\\act_face");
  const Bytes red = SolidDds(4, 0, 0, 255);
  WriteBytes(dir / "GameData/Meshes/actors/face.ogf", model);
  WriteBytes(dir / "GameData/textures/ACT/Act_Face.dds", red);
  const RunResult run = Tavrin({"--lang", "en", "render", dir / "GameData/Meshes/actors/face.ogf",
                                "--output", dir / "view.png", "--size", "160x120"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("picture " + (dir / "view.png") + " written"), std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("textures not drawn:"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("1 models: 1 pictures written (0 with textures not drawn), 0 failed"),
            std::string::npos)
      << run.out;
  // Byte equality with a render whose texture was found proves the red texture was used and not a
  // placeholder.
  EXPECT_EQ(Text(ReadBytes(dir / "view.png")), ExpectedPicture(model, "act/act_face", red, 160, 120));
}

// A texture the mod lacks comes from the game's folder; one neither has is drawn as a
// placeholder, named after the model's line, and the picture is still written.
TEST(TavrinRender, LooksInTheBaseFolderAndNamesWhatIsMissing) {
  ScratchDir dir;
  MeshVisualShape found = QuadMesh(ids::kNormal, ids::kFvfPositionNormalTex1, "wpn\\ak74");
  MeshVisualShape lost = QuadMesh(ids::kNormal, ids::kFvfPositionNormalTex1, "wpn\\lost");
  WriteBytes(dir / "m.ogf", GeometryModel(ids::kHierarchy, {MeshVisual(found), MeshVisual(lost)}));
  WriteBytes(dir / "base/wpn/ak74.dds", SolidDds(2, 255, 0, 0));
  // The mod folder exists but is empty, so ak74 can only come from the base folder.
  std::filesystem::create_directories(dir / "mod");
  const RunResult run =
      Tavrin({"--lang", "en", "render", dir / "m.ogf", "--output", dir / "m.png", "--textures",
              dir / "mod", "--base-textures", dir / "base", "--size", "64x48"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("textures not drawn: Texture wpn\\lost not found"), std::string::npos)
      << run.out;
  // A texture found in the base folder is not reported anywhere in the output.
  EXPECT_EQ(run.out.find("ak74"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("(1 with textures not drawn)"), std::string::npos) << run.out;
  // More than the eight bytes of a PNG signature, so a picture was really written despite the
  // missing texture.
  EXPECT_EQ(ReadBytes(dir / "m.png").size() > 8, true);
}

// A tree: one picture per model at its path below the tree, a broken model on stderr and in
// the exit status, nothing written for it; the summary in the run's language.
TEST(TavrinRender, WritesATreesThumbnailsWithTheBatchConventions) {
  ScratchDir dir;
  WriteBytes(dir / "meshes/a.ogf", CubeModel("a\\one"));
  WriteBytes(dir / "meshes/sub/b.ogf", CubeModel("a\\two"));
  MeshVisualShape broken = QuadMesh(ids::kNormal, ids::kFvfPositionNormalTex1);
  // Index 9 makes the reader reject this model; the OGF_INDICES path in the message below is what
  // it reports.
  broken.indices[1] = 9;
  WriteBytes(dir / "meshes/sub/broken.ogf", GeometryModel(ids::kHierarchy, {MeshVisual(broken)}));
  WriteBytes(dir / "textures/a/one.dds", SolidDds(2, 0, 255, 0));

  // No --lang here, so the messages below come out in Russian, the language this run uses.
  const RunResult run = Tavrin({"render", "-r", dir / "meshes", "--output-dir", dir / "thumbs",
                                "--textures", dir / "textures"});
  // Exit status 1 for a model that failed to render; usage errors use 2 instead, as the last test
  // shows.
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "thumbs/a.png"));
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "thumbs/sub/b.png"));
  EXPECT_FALSE(std::filesystem::exists(dir / "thumbs/sub/broken.png"));
  EXPECT_NE(run.err.find(dir / "meshes/sub/broken.ogf"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("OGF_CHILDREN[0] OGF_INDICES"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Картинка не записана"), std::string::npos) << run.err;
  // a\two has no file in the textures folder, so b is written with a placeholder and counted among
  // those without some textures.
  EXPECT_NE(run.out.find("без текстур: Нет текстуры a\\two"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Моделей: 3; записано картинок: 2 (без некоторых текстур: 1), не "
                         "удалось: 1"),
            std::string::npos)
      << run.out;
  // The thumbnails are the default small size, drawn as a single render of that model is.
  const RunResult single = Tavrin({"render", dir / "meshes/a.ogf", "--output", dir / "a.png",
                                   "--size", "256x192", "--textures", dir / "textures"});
  // Only when the single render uses 256x192 are the bytes equal, which ties the default thumbnail
  // size to 256x192.
  ASSERT_EQ(single.exitCode, 0) << single.err;
  EXPECT_EQ(ReadBytes(dir / "a.png"), ReadBytes(dir / "thumbs/a.png"));
}

TEST(TavrinRender, JsonListsEveryModelWithItsMissingTextures) {
  ScratchDir dir;
  WriteBytes(dir / "meshes/a.ogf", CubeModel("a\\one"));
  // Three bytes cannot be read as a model, so b fails and gets a problem text.
  WriteBytes(dir / "meshes/b.ogf", Bytes{1, 2, 3});
  const RunResult run = Tavrin({"--lang", "en", "render", "--json", "-r", dir / "meshes",
                                "--output-dir", dir / "thumbs", "--yaw", "-45", "--pitch", "10.5"});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  QJsonParseError error{};
  // With --json, stdout holds only the JSON array, and the summary moves to stderr (see below).
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out;
  const QJsonArray models = document.array();
  // Models come in tree order, a.ogf before b.ogf, which the index-based checks rely on.
  ASSERT_EQ(models.size(), 2);
  const QJsonObject a = models[0].toObject();
  EXPECT_EQ(a["model"].toString().toStdString(), dir / "meshes/a.ogf");
  EXPECT_EQ(a["picture"].toString().toStdString(), dir / "thumbs/a.png");
  EXPECT_TRUE(a["written"].toBool());
  // No --textures is given, so a\one is missing, yet a's picture is still written.
  EXPECT_EQ(a["missingTextures"].toArray(), QJsonArray({"a\\one"}));
  EXPECT_TRUE(a["problem"].isNull());
  const QJsonObject b = models[1].toObject();
  EXPECT_FALSE(b["written"].toBool());
  EXPECT_FALSE(b["problem"].toString().isEmpty());
  EXPECT_NE(run.err.find("2 models: 1 pictures written (1 with textures not drawn), 1 failed"),
            std::string::npos)
      << run.err;
}

TEST(TavrinRender, AnUnwritablePictureFailsAndSaysWhy) {
  ScratchDir dir;
  WriteBytes(dir / "m.ogf", CubeModel("a\\one"));
  // A plain file named taken, so taken/m.png cannot be created beneath it.
  WriteBytes(dir / "taken", Bytes{1});
  const RunResult run =
      Tavrin({"--lang", "en", "render", dir / "m.ogf", "--output", dir / "taken/m.png"});
  // A write failure is a run failure (1), not a usage error (2).
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("cannot write " + (dir / "taken/m.png")), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("1 models: 0 pictures written (0 with textures not drawn), 1 failed"),
            std::string::npos)
      << run.out;
}

TEST(TavrinRender, RefusesCommandLineMistakes) {
  ScratchDir dir;
  WriteBytes(dir / "m.ogf", CubeModel("a\\one"));
  const std::string model = dir / "m.ogf";
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"render", model}, "--output FILE.png is required"},
      {{"render", "-r", dir.Path()}, "--output-dir DIR is required"},
      {{"render", model, "-r", dir.Path(), "--output-dir", dir / "t"}, "render takes one model"},
      {{"render", model, "--output-dir", dir / "t"}, "render takes one model"},
      {{"render", model, "--output", dir / "p.png", "--size", "0x10"}, "--size 0x10"},
      {{"render", model, "--output", dir / "p.png", "--size", "640"}, "--size 640"},
      {{"render", model, "--output", dir / "p.png", "--size", "9000x10"}, "--size 9000x10"},
      {{"render", model, "--output", dir / "p.png", "--yaw", "left"}, "--yaw left"},
      {{"render", model, "--output", dir / "p.png", "--pitch", "nan"}, "--pitch nan"},
      {{"render", model, "--output", dir / "p.png", "--textures", dir / "none"}, "is not a folder"},
      {{"render", "-r", dir / "none", "--output-dir", dir / "t"}, "is not a folder"},
  };
  for (const auto& [args, said] : cases) {
    // The --lang en comes first so the English message fragments can be matched.
    std::vector<std::string> english = {"--lang", "en"};
    english.insert(english.end(), args.begin(), args.end());
    const RunResult run = Tavrin(english);
    EXPECT_EQ(run.exitCode, 2) << said;
    EXPECT_NE(run.err.find(said), std::string::npos) << run.err;
  }
  // A refused command line writes nothing: neither the picture nor the output folder exists
  // afterwards.
  EXPECT_FALSE(std::filesystem::exists(dir / "p.png"));
  EXPECT_FALSE(std::filesystem::exists(dir / "t"));
}

}  // namespace
