// Every writer of both tools, with the disk filling up part-way and with a folder the user
// may not write to: the old file stays byte for byte, nothing is left behind, the user is told.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "OGFFile.h"
#include "TextureDump.h"
#include "model_editor/testing/shown_messages.h"
#include "platform/file_ops.h"
#include "sound_controller.h"
#include "sound_file.h"
#include "sound_fixtures.h"
#include "sound_messages.h"
#include "test_support/child_process.h"
#include "test_support/scratch_folder.h"
#include "testing/ogf_builder.h"

namespace {

using test_support::Bytes;
using test_support::ScratchFolder;

// Every new file below is larger than this, so the limit stops each write part-way.
constexpr rlim_t kDiskFullLimit = 64;

// What a writer left for the user: whether it claims success, and the text it shows.
struct Outcome {
  bool written = false;
  std::string told;
};

std::string Encode(const Outcome& o) { return (o.written ? "1" : "0") + o.told; }

struct WriterCase {
  std::string name;
  std::string target;  // the file the writer replaces
  std::function<void(const ScratchFolder&, unsigned fileMode)> prepare;
  std::function<Outcome(const ScratchFolder&)> write;  // runs in the child
  std::function<std::string(int error)> failureText;
};

std::string TextOfModelFailure(int error) {
  // Among these faults only the folder refuses (EACCES) while the model itself is writable:
  // the message names the temporary file the folder does not allow.
  if (error == EACCES) {
    return "Ошибка сохранения файла:\r\nпапка файла не позволяет создать в ней временный файл, "
           "без которого безопасное сохранение невозможно (" +
           platform::SystemMessage(error) + ").";
  }
  return "Ошибка сохранения файла:\r\n" + platform::SystemMessage(error);
}

WriterCase ModelSave() {
  WriterCase c;
  c.name = "ModelSave";
  c.target = "model.ogf";
  c.prepare = [](const ScratchFolder& folder, unsigned mode) {
    folder.Put("model.ogf", ogf_testing::BuildModel(), mode);
  };
  c.write = [](const ScratchFolder& folder) {
    TOGFFile model;
    if (const tavrin::Result loaded = model.LoadFromFile(folder.File("model.ogf")); !loaded) {
      return Outcome{false, "load failed: " + ogf_testing::Shown(loaded)};
    }
    model.SetTexture(0, std::string(200, 't'));
    const tavrin::Result saved = model.SaveToFile(folder.File("model.ogf"));
    return Outcome{static_cast<bool>(saved), ogf_testing::Shown(saved)};
  };
  c.failureText = TextOfModelFailure;
  return c;
}

Bytes SoundWithRecord() {
  kelbrin::testing::SoundFixtureOptions options;
  options.FirstComment = kelbrin::testing::RecordBytes(3, 2.0f, 100.0f, 1.0f, 0, 50.0f);
  return kelbrin::testing::MakeSoundFile(options);
}

WriterCase SoundWriter() {
  WriterCase c;
  c.name = "SoundWriter";
  c.target = "sound.ogg";
  c.prepare = [](const ScratchFolder& folder, unsigned mode) {
    folder.Put("sound.ogg", SoundWithRecord(), mode);
  };
  c.write = [](const ScratchFolder& folder) {
    kelbrin::SoundLoadResult loaded = kelbrin::LoadSoundFile(folder.File("sound.ogg"));
    if (loaded.Record != kelbrin::RecordSource::Found) return Outcome{false, "load failed"};
    kelbrin::TSoundAttributes changed = loaded.Attributes;
    changed.BaseValue = 1.5f;
    if (!kelbrin::StampRecord(loaded.File, changed)) return Outcome{false, "not writable"};
    const kelbrin::SoundWriteResult result =
        kelbrin::WriteSoundData(loaded.File, folder.File("sound.ogg"), true, "sound.ogg");
    return Outcome{result.Written, result.Problem ? kelbrin::TextOf(*result.Problem) : ""};
  };
  c.failureText = [](int error) {
    // The backup asked for is a copy made first, so the fault stops it before the write.
    return "Nothing written: cannot make backup sound.ogg.bak: " + platform::SystemMessage(error);
  };
  return c;
}

std::string StripText(const kelbrin::SoundViewState& view) {
  return view.AttrStatus ? kelbrin::TextOf(*view.AttrStatus) : "";
}

class SilentPrompts : public kelbrin::SoundPrompts {
 public:
  void ShowMessage(const messages::Message& message) override { shown += kelbrin::TextOf(message); }
  kelbrin::PromptAnswer AskSaveChanges() override { return kelbrin::PromptAnswer::Cancel; }
  kelbrin::ChangedFileAnswer AskAboutChangedFile(const std::string& fileName, bool) override {
    shown += fileName;
    return kelbrin::ChangedFileAnswer::Cancel;
  }
  std::optional<std::string> AskSaveAsPath(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::string shown;
};

WriterCase SoundApply() {
  WriterCase c;
  c.name = "SoundApply";
  c.target = "sound.ogg";
  c.prepare = [](const ScratchFolder& folder, unsigned mode) {
    folder.Put("sound.ogg", SoundWithRecord(), mode);
  };
  c.write = [](const ScratchFolder& folder) {
    SilentPrompts prompts;
    kelbrin::SoundController controller(prompts, kelbrin::NumberFormat{});
    kelbrin::WriteContext context;
    context.ListedFolder = folder.Path();
    context.RenameOriginals = true;
    controller.lstFilesClick("sound.ogg", context);
    if (controller.View().Attrs.BaseValue.empty()) {
      return Outcome{false, "load failed: " + StripText(controller.View())};
    }
    controller.DataChanged(kelbrin::AttrField::BaseValue, "1.5");
    controller.btnApplyClick(context);
    const kelbrin::SoundViewState& view = controller.View();
    // A failure keeps Apply offered and the strip shown with the report.
    const bool written = !view.ApplyEnabled && !view.AttrStatusVisible;
    return Outcome{written, view.AttrStatusVisible ? StripText(view) : ""};
  };
  c.failureText = [](int error) {
    // The backup asked for is a copy made first, so the fault stops it before the write.
    return "Nothing written: cannot make backup sound.ogg.bak: " + platform::SystemMessage(error);
  };
  return c;
}

WriterCase TextureList() {
  WriterCase c;
  c.name = "TextureList";
  c.target = "TexturesDump.txt";
  c.prepare = [](const ScratchFolder& folder, unsigned mode) {
    folder.Put("a.ogf", ogf_testing::BuildModel(), 0644);
    const std::string old = "old\\list.dds\r\n";
    folder.Put("TexturesDump.txt", Bytes(old.begin(), old.end()), mode);
  };
  c.write = [](const ScratchFolder& folder) {
    DumpOptions options;
    options.dumpDir = folder.Path();
    options.prefix = "textures\\";
    const DumpResult result = RunTextureDump(options, DumpEvents{});
    if (result.read != 1) return Outcome{false, "model not read"};
    return Outcome{result.written, result.writeError};
  };
  c.failureText = [](int error) { return platform::SystemMessage(error); };
  return c;
}

// How the write is hindered.
struct Fault {
  std::string name;
  test_support::ChildOptions child;
  unsigned folderMode = 0755;
  int error = 0;  // 0: no fault, the write must succeed
};

std::vector<Fault> Faults() {
  Fault full{"DiskFull", {}, 0755, EFBIG};
  full.child.fileSizeLimit = kDiskFullLimit;
  // Owned by root: the unprivileged user may enter and read, not create.
  Fault locked{"UnwritableFolder", {}, 0555, EACCES};
  locked.child.asUnprivileged = true;
  // The same user in a folder open to all, so only the folder's mode makes the difference.
  Fault none{"NoFault", {}, 0777, 0};
  none.child.asUnprivileged = true;
  return {full, locked, none};
}

struct Combination {
  WriterCase writer;
  Fault fault;
};

std::vector<Combination> AllCombinations() {
  std::vector<Combination> all;
  for (const WriterCase& writer : {ModelSave(), SoundWriter(), SoundApply(), TextureList()}) {
    for (const Fault& fault : Faults()) all.push_back({writer, fault});
  }
  return all;
}

void PrintTo(const Combination& c, std::ostream* out) {
  *out << c.writer.name << " " << c.fault.name;
}

class WriteFaultTest : public testing::TestWithParam<Combination> {};

TEST_P(WriteFaultTest, OldFileKeptNothingLeftUserTold) {
  const WriterCase& writer = GetParam().writer;
  const Fault& fault = GetParam().fault;
  ScratchFolder folder, noTemporary;
  // Nor may a write in place keep the old bytes in the temporary folder.
  noTemporary.SetMode(0555);
  // The files are writable by anybody: in the unwritable folder only the folder stops the write.
  writer.prepare(folder, 0666);
  const auto before = folder.Snapshot();
  folder.SetMode(fault.folderMode);

  const test_support::ChildOutcome child =
      test_support::RunInChild(fault.child, [&] {
        ::setenv("TMPDIR", noTemporary.Path().c_str(), 1);
        return Encode(writer.write(folder));
      });
  folder.SetMode(0755);
  ASSERT_TRUE(child.exitedNormally) << "child ended by signal " << child.signal;
  ASSERT_EQ(child.exitCode, 0) << child.report;

  const auto after = folder.Snapshot();
  if (fault.error == 0) {
    EXPECT_EQ(child.report, Encode({true, ""}));
    ASSERT_TRUE(after.count(writer.target));
    EXPECT_NE(after.at(writer.target), before.at(writer.target));
    // Proves the disk-full limit lies below every new file's size.
    EXPECT_GT(after.at(writer.target).size(), kDiskFullLimit);
    return;
  }
  EXPECT_EQ(child.report, Encode({false, writer.failureText(fault.error)}));
  // Same names (no temporary file, no backup) and the same bytes in every file.
  EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(AllWriters, WriteFaultTest, testing::ValuesIn(AllCombinations()),
                         [](const testing::TestParamInfo<Combination>& info) {
                           return info.param.writer.name + "_" + info.param.fault.name;
                         });

}  // namespace
