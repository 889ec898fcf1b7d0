// The model check: each rule on a model that breaks it alone, in a mod with a base game
// behind it, and the well-formed model that breaks none.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ModelCheck.h"
#include "model_editor/testing/check_tree.h"
#include "test_support/scratch_folder.h"

namespace {

using namespace ogf_testing;

// The codes keep their order, so comparing this list checks both which rules fired and how many
// times each did.
std::vector<std::string> CodesOf(const messages::Problems& problems) {
  std::vector<std::string> codes;
  for (const messages::Problem& problem : problems) codes.push_back(problem.code);
  return codes;
}

// Renders each problem in English, one per line. This text is both the failure message and the
// haystack that the expected substring is searched in.
std::string TextsOf(const messages::Problems& problems) {
  std::string text;
  for (const messages::Problem& problem : problems) {
    text += messages::Render(problem.message, messages::Language::kEnglish) + "\n";
  }
  return text;
}

class ModelCheckTest : public ::testing::Test {
 protected:
  // Writes the shape under the mod's meshes/objects folder. The mod is found again from that path
  // through GamedataOfModel and becomes the first root, with the base after it unless withBase is
  // false. The check then runs against that tree.
  messages::Problems Check(const ModelShape& shape, bool withBase = true) {
    const std::string path = tree_.mod + "/meshes/objects/model.ogf";
    PutGameFile(tree_.mod, "meshes/objects/model.ogf", BuildModel(shape));
    std::vector<std::string> roots = {tavrin::GamedataOfModel(path)};
    if (withBase) roots.push_back(tree_.base);
    const platform::GameTree game(roots, tavrin::GameNameKey);
    // A caller-owned read buffer. The geometry test below inspects it afterwards to see how many
    // bytes the check fetched.
    TChunkedFile buffer;
    return tavrin::CheckModelFile(path, buffer, game);
  }

  test_support::ScratchFolder folder_;
  // This depends on folder_ being declared first: members are initialised in declaration order, so
  // folder_.Path() exists when the tree is made.
  CheckTree tree_ = MakeCheckTree(folder_.Path());
};

TEST_F(ModelCheckTest, WellFormedModelHasNoProblem) {
  const messages::Problems problems = Check(CheckedModel());
  EXPECT_TRUE(problems.empty()) << TextsOf(problems);
}

// breakIt changes a copy of the well-formed model, or the tree on disk, so that exactly one rule
// fails. code and severity must match exactly, while text only has to appear somewhere in the
// English messages.
struct RuleCase {
  std::string name;
  std::function<void(ModelShape&, const CheckTree&)> breakIt;
  std::string code;
  messages::Severity severity;
  std::string text;  // part of the English message
};

// count includes the root. For example, 65 gives "root" plus b1 to b64, each a child of root,
// which is one bone over the count that the TooManyBones case expects to be refused.
std::vector<BoneShape> ManyBones(std::size_t count) {
  std::vector<BoneShape> bones = {{"root", ""}};
  for (std::size_t i = 1; i < count; ++i) bones.push_back({"b" + std::to_string(i), "root"});
  return bones;
}

// Builds a full tail of bones, user data, LOD and motion references in that order, so the
// user-data cases change only the user-data text. The LOD name carries a line break, and the
// LodMissing message shows it dropped and ".ogf" added.
Bytes TailWith(const Bytes& bones, const std::string& userData) {
  return Concat({bones, UserDataChunk(userData), LodChunk("objects\\lod_tree\r\n"),
                 MotionRefs2Chunk({"anims\\stalker_animation"})});
}

// Two bones with a single root, which satisfies every bone rule.
const Bytes kBones = BoneNamesChunk({{"root", ""}, {"spine", "root"}});

std::vector<RuleCase> RuleCases() {
  using messages::Severity;
  return {
      {"HeaderVersion", [](ModelShape& m, const CheckTree&) { m.header = GameHeader(3); },
       "header-version", Severity::kCrash, "Invalid visual version"},
      {"TextureNameTooLong",
       [](ModelShape& m, const CheckTree&) { m.children[0].texture = std::string(256, 't'); },
       "name-too-long", Severity::kCrash, "256 bytes"},
      {"ShaderNameTooLong",
       [](ModelShape& m, const CheckTree&) { m.children[1].shader = std::string(300, 's'); },
       "name-too-long", Severity::kCrash, "300 bytes"},
      {"TextureMissing",
       [](ModelShape& m, const CheckTree&) { m.children[1].texture = "mod\\gone"; },
       "texture-missing", Severity::kWrongInGame, "mod\\gone.dds"},
      {"BumpMissing",
       [](ModelShape&, const CheckTree& t) {
         // This removes the bump texture from the base, not the model. Its absence is reported
         // only as a note.
         std::filesystem::remove(platform::PathFromUtf8(t.base + "/textures/act/act_face_bump.dds"));
       },
       "bump-missing", Severity::kNote, "act\\ACT_face_bump.dds"},
      {"LodMissing",
       [](ModelShape& m, const CheckTree&) {
         // The tail is replaced by bones and a LOD alone, so no user data or motion chunk is left
         // to fail.
         m.tail = Concat({kBones, LodChunk("objects\\lod_gone\r\n")});
       },
       "lod-missing", Severity::kCrash, "Can't find model file 'objects\\lod_gone.ogf'"},
      {"MotionMissing",
       [](ModelShape& m, const CheckTree&) {
         // The motion list is comma-separated. Only the second name is missing, and exactly one
         // problem is expected, so each name is looked up on its own.
         m.tail = Concat({kBones, MotionRefsChunk("anims\\stalker_animation,anims\\gone")});
       },
       "motion-missing", Severity::kCrash, "Can't find motion file 'anims\\gone.omf'"},
      {"TooManyBones",
       [](ModelShape& m, const CheckTree&) { m.tail = BoneNamesChunk(ManyBones(65)); },
       "bones-too-many", Severity::kCrash, "65 bones"},
      {"BoneParentMissing",
       [](ModelShape& m, const CheckTree&) {
         // "pelvis" is named as a parent but no bone carries that name.
         m.tail = BoneNamesChunk({{"root", ""}, {"spine", "pelvis"}});
       },
       "bone-parent-missing", Severity::kCrash, "\"pelvis\""},
      {"TwoRoots",
       [](ModelShape& m, const CheckTree&) { m.tail = BoneNamesChunk({{"root", ""}, {"other", ""}}); },
       "bone-roots", Severity::kCrash, "2 bones without a parent"},
      {"BoneNamesDifferInCase",
       [](ModelShape& m, const CheckTree&) {
         // Names differing only in letter case are reported as a clash.
         m.tail = BoneNamesChunk({{"root", ""}, {"Hand", "root"}, {"hand", "root"}});
       },
       "bone-name-case", Severity::kCrash, "\"Hand\" and \"hand\""},
      {"UserDataUnclosedSection",
       [](ModelShape& m, const CheckTree&) { m.tail = TailWith(kBones, "[collide]\r\n[open\r\n"); },
       "userdata-section", Severity::kCrash, "line 2: Bad ini section found: [open"},
      {"UserDataIncludeMissing",
       [](ModelShape& m, const CheckTree&) {
         m.tail = TailWith(kBones, "#include \"models\\gone.ltx\"\r\n");
       },
       "userdata-include", Severity::kCrash, "line 1: Can't find include file: models\\gone.ltx"},
      {"UserDataDuplicateSection",
       [](ModelShape& m, const CheckTree&) {
         // Section names differing only in case count as duplicates. The message names the
         // lower-case spelling at the second line.
         m.tail = TailWith(kBones, "[Collide]\r\n[collide]\r\n");
       },
       "userdata-duplicate", Severity::kCrash, "line 2: Duplicate section 'collide' found."},
      {"UserDataParentMissing",
       [](ModelShape& m, const CheckTree&) { m.tail = TailWith(kBones, "[heavy]:collide\r\n"); },
       "userdata-parent", Severity::kCrash, "line 1: Can't find section 'collide'."},
      {"IncludedFileBroken",
       [](ModelShape& m, const CheckTree& t) {
         // The included file sits in the mod's config folder and is itself broken. Its error is
         // reported with the included file's name and line, not the model's.
         PutGameFile(t.mod, "config/models/shared.ltx", Payload("[shared\r\n"));
         m.tail = TailWith(kBones, "#include \"models\\shared.ltx\"\r\n");
       },
       "userdata-section", Severity::kCrash, "line models\\shared.ltx:1: Bad ini section"},
      {"Unreadable",
       [](ModelShape& m, const CheckTree&) { m.tail = Chunk(17, Payload("x"), 40); },
       "model-unreadable", Severity::kCrash, "OGF_S_USERDATA"},
  };
}

// Combining the fixture with parameters gives every rule case a fresh scratch folder and tree.
class ModelRuleTest : public ModelCheckTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(ModelRuleTest, ReportsTheOneRuleBroken) {
  ModelShape shape = CheckedModel();
  GetParam().breakIt(shape, tree_);
  const messages::Problems problems = Check(shape);
  // This is ASSERT rather than EXPECT so that the read of problems[0] below only happens when
  // there is exactly one problem.
  ASSERT_EQ(CodesOf(problems), std::vector<std::string>{GetParam().code}) << TextsOf(problems);
  EXPECT_EQ(problems[0].severity, GetParam().severity);
  EXPECT_NE(TextsOf(problems).find(GetParam().text), std::string::npos) << TextsOf(problems);
}

INSTANTIATE_TEST_SUITE_P(Rules, ModelRuleTest, ::testing::ValuesIn(RuleCases()),
                         [](const auto& info) { return info.param.name; });

TEST_F(ModelCheckTest, FilesOfTheModNameAreFoundInTheModAlone) {
  // Without the base, only what the base holds is missing: the mod's own files are found.
  std::map<std::string, int> counts;
  // This runs with the base left out, so only the mod's folder is searched.
  for (const messages::Problem& problem : Check(CheckedModel(), false)) ++counts[problem.code];
  // Each missing item appears exactly once. The mod's own files raise no problem, and the base
  // textures the model uses are reported as one texture-missing problem.
  EXPECT_EQ(counts, (std::map<std::string, int>{{"texture-missing", 1},
                                                {"lod-missing", 1},
                                                {"motion-missing", 1},
                                                {"userdata-include", 1},
                                                {"userdata-parent", 1}}));
}

// The loose file lies under no meshes folder, so GamedataOfModel gives "" and the tree has no
// roots. The header-version problem is then the only one, so nothing else named by the model is
// looked for.
TEST_F(ModelCheckTest, WithoutAnyFolderNamedFilesAreNotLookedFor) {
  ModelShape shape = CheckedModel();
  shape.header = GameHeader(2);
  const std::string path = folder_.File("loose.ogf");
  WriteFile(path, BuildModel(shape));
  EXPECT_EQ(tavrin::GamedataOfModel(path), "");
  TChunkedFile buffer;
  const messages::Problems problems =
      tavrin::CheckModelFile(path, buffer, platform::GameTree({}, tavrin::GameNameKey));
  EXPECT_EQ(CodesOf(problems), std::vector<std::string>{"header-version"}) << TextsOf(problems);
}

TEST_F(ModelCheckTest, TheCheckReadsTheSmallChunksNotTheGeometry) {
  ModelShape shape = CheckedModel();
  // Each vertex chunk is padded to 200000 bytes. The limit of 20000 fetched bytes below can only
  // hold if these chunks are skipped rather than read.
  shape.children[0].rest = Chunk(3, Filled(200000, 3));  // vertices
  shape.children[1].rest = Chunk(3, Filled(200000, 4));
  PutGameFile(tree_.mod, "meshes/objects/big.ogf", BuildModel(shape));
  TChunkedFile buffer;
  const platform::GameTree game({tree_.mod, tree_.base}, tavrin::GameNameKey);
  EXPECT_TRUE(tavrin::CheckModelFile(tree_.mod + "/meshes/objects/big.ogf", buffer, game).empty());
  EXPECT_LT(buffer.BytesFetched(), 20000);
}

// The path up to the last "meshes" component is taken as the game folder.
TEST(GamedataOfModel, IsThePartBeforeTheLastMeshesFolder) {
  EXPECT_EQ(tavrin::GamedataOfModel("/g/gamedata/meshes/a/b.ogf"), "/g/gamedata");
  // Two meshes folders appear here, and the later one decides the result.
  EXPECT_EQ(tavrin::GamedataOfModel("/g/MESHES/x/meshes/b.ogf"), "/g/MESHES/x");
  // A backslash works as a separator, and a bare relative path gives ".".
  EXPECT_EQ(tavrin::GamedataOfModel("meshes\\b.ogf"), ".");
  // "meshes" as the final component with nothing below it, and a path with no meshes folder at
  // all, both give "".
  EXPECT_EQ(tavrin::GamedataOfModel("/g/meshes"), "");
  EXPECT_EQ(tavrin::GamedataOfModel("/g/other/b.ogf"), "");
}

}  // namespace
