// Where a model's textures are found: the folder beside "meshes", names under any letter case
// and with either separator, a mod's folder before the game's, and every name that gives no
// picture reported once per load.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TextureLookup.h"
#include "ViewMessages.h"
#include "platform/paths.h"
#include "test_support/scratch_folder.h"
#include "testing/dds_builder.h"

namespace tavrin {
namespace {

using messages::Language;

TEST(TexturesFolderFor, FindsTheTexturesBesideTheMeshes) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/games/stalker/gamedata/meshes/actors/stalker.ogf", "/games/stalker/gamedata/textures/"},
      {"C:\\Game\\GameData\\Meshes\\dynamics\\box.ogf", "C:\\Game\\GameData\\textures\\"},
      {"/mod/MESHES/a.ogf", "/mod/textures/"},
      {"meshes/a.ogf", "textures/"},
      // The first "meshes" folder counts; a file named so does not.
      {"/g/meshes/x/meshes/a.ogf", "/g/textures/"},
      {"/g/models/meshes", ""},
      {"/g/models/a.ogf", ""},
      {"/g/meshes_old/a.ogf", ""},
  };
  for (const auto& [model, folder] : cases) EXPECT_EQ(TexturesFolderFor(model), folder) << model;
}

class TextureFolderTest : public ::testing::Test {
 protected:
  // A one-pixel texture file whose red is `red` at `relative` under the scratch folder.
  void PutTexture(const std::string& relative, std::uint8_t red) {
    const std::filesystem::path path = platform::PathFromUtf8(scratch_.File(relative));
    std::filesystem::create_directories(path.parent_path());
    scratch_.Put(relative, ogf_testing::DdsUncompressed(1, 1, {red, 0, 0, 255}));
  }
  std::string Folder(const std::string& name) const { return scratch_.File(name); }
  static int Red(const TextureSet& set, const std::string& name) {
    const RgbaImage* image = set.Find(name);
    return image ? image->pixels[0] : -1;
  }

  test_support::ScratchFolder scratch_;
};

TEST_F(TextureFolderTest, ResolvesNamesUnderAnyLetterCaseAndSeparator) {
  PutTexture("textures/Act/ACT_Stalker_Head.DDS", 10);
  PutTexture("textures/wpn/wpn_ak74.dds", 20);
  TextureSet set;
  const messages::Messages missing = LoadTextures(
      {"act\\act_stalker_head", "WPN/wpn_ak74", "wpn\\\\wpn_ak74"}, {Folder("textures"), ""}, set);
  EXPECT_TRUE(missing.empty()) << messages::Render(missing, Language::kEnglish, "; ");
  EXPECT_EQ(Red(set, "act\\act_stalker_head"), 10);
  EXPECT_EQ(Red(set, "Act/Act_Stalker_Head"), 10);
  EXPECT_EQ(Red(set, "wpn\\wpn_ak74"), 20);
}

#ifndef _WIN32
// Only a file system that keeps two spellings apart can hold both.
TEST_F(TextureFolderTest, PrefersTheExactSpelling) {
  PutTexture("textures/act/Head.dds", 1);
  PutTexture("textures/act/head.dds", 2);
  EXPECT_EQ(FindTextureFile(Folder("textures"), "act\\head"),
            platform::JoinPath(Folder("textures/act"), "head.dds"));
  EXPECT_EQ(FindTextureFile(Folder("textures"), "act\\Head"),
            platform::JoinPath(Folder("textures/act"), "Head.dds"));
}
#endif

TEST_F(TextureFolderTest, LooksInTheModBeforeTheGame) {
  PutTexture("mod/act/head.dds", 1);
  PutTexture("game/act/head.dds", 2);
  PutTexture("game/act/body.dds", 3);
  TextureSet set;
  const messages::Messages missing =
      LoadTextures({"act\\head", "act\\body", "act\\hands"}, {Folder("mod"), Folder("game")}, set);
  EXPECT_EQ(Red(set, "act\\head"), 1);
  EXPECT_EQ(Red(set, "act\\body"), 3);
  EXPECT_EQ(messages::Render(missing, Language::kEnglish, "; "), "Texture act\\hands not found");
  EXPECT_EQ(messages::Render(missing, Language::kRussian, "; "), "Нет текстуры act\\hands");
}

TEST_F(TextureFolderTest, ReportsWhatGivesNoPictureEveryTimeAndReadsItOnce) {
  PutTexture("t/good.dds", 7);
  scratch_.Put("t/broken.dds", {'n', 'o', 't'});
  TextureSet set;
  const TextureFolders folders{Folder("t"), ""};
  const std::vector<std::string> names = {"good", "broken", "gone", "GONE", ""};
  const messages::Messages first = LoadTextures(names, folders, set);
  ASSERT_EQ(first.size(), 2u) << messages::Render(first, Language::kEnglish, "; ");
  EXPECT_TRUE(first[0].Is(kDdsTooShort));
  EXPECT_TRUE(first[1].Is(kTextureNotFound));
  // Mended on disk meanwhile: the set keeps what it tried, so a live preview reads no file
  // again on each key press, and still names what is missing.
  PutTexture("t/gone.dds", 9);
  const messages::Messages again = LoadTextures(names, folders, set);
  ASSERT_EQ(again.size(), 2u);
  EXPECT_TRUE(again[0].Is(kDdsTooShort));
  EXPECT_EQ(set.Find("gone"), nullptr);
  EXPECT_EQ(Red(set, "good"), 7);
}

TEST_F(TextureFolderTest, LoadsEveryTextureOfAScene) {
  PutTexture("t/a.dds", 1);
  ModelScene scene;
  scene.meshes.resize(3);
  scene.meshes[0].texture = "a";
  scene.meshes[1].texture = "a";
  scene.meshes[2].texture = "b";
  const SceneTextures loaded = LoadSceneTextures(scene, {"", Folder("t")});
  EXPECT_EQ(Red(loaded.textures, "a"), 1);
  EXPECT_EQ(messages::Render(loaded.missing, Language::kEnglish, "; "), "Texture b not found");
}

}  // namespace
}  // namespace tavrin
