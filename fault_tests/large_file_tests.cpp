// Files of several gigabytes (sparse, so they cost no disk space) given to both loaders: the
// model loader refuses them before allocating anything; the sound loader reads only the head,
// and nothing in the sound tool may write such a file back from that head.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "OGFFile.h"
#include "info_lines.h"
#include "model_editor/testing/shown_messages.h"
#include "platform/file_ops.h"
#include "sound_controller.h"
#include "sound_file.h"
#include "sound_messages.h"
#include "sound_fixtures.h"
#include "test_support/child_process.h"
#include "test_support/scratch_folder.h"
#include "testing/ogf_builder.h"

namespace {

using test_support::ScratchFolder;

constexpr std::int64_t kGiB = std::int64_t{1} << 30;
// Growth of the peak resident memory that still counts as "read only what is needed".
constexpr long kMemoryAllowanceKiB = 64 * 1024;

// A cap that a 2 GiB or larger buffer cannot fit under. Under AddressSanitizer the cap cannot
// be set (its shadow memory alone is larger), so there only the resident growth is checked.
test_support::ChildOptions MemoryCappedChild() {
  test_support::ChildOptions options;
  if (!test_support::kAddressSanitizer) options.addressSpaceLimit = static_cast<rlim_t>(kGiB);
  return options;
}

void MakeSparse(const ScratchFolder& folder, const std::string& name,
                const test_support::Bytes& head, std::int64_t size) {
  folder.Put(name, head, 0644);
  ASSERT_EQ(::truncate(folder.File(name).c_str(), static_cast<off_t>(size)), 0);
}

// The child's report: a description line, then the peak memory growth in KiB.
struct Measured {
  std::string description;
  long grownKiB = -1;
};

Measured RunMeasured(const std::function<std::string()>& load) {
  const test_support::ChildOutcome child = test_support::RunInChild(MemoryCappedChild(), [&] {
    const long before = test_support::PeakResidentKiB();
    const std::string description = load();
    return description + "\n" + std::to_string(test_support::PeakResidentKiB() - before);
  });
  Measured measured;
  if (!child.exitedNormally || child.exitCode != 0) {
    measured.description = "child failed: exit " + std::to_string(child.exitCode) + " signal " +
                           std::to_string(child.signal) + " " + child.report;
    return measured;
  }
  const auto cut = child.report.rfind('\n');
  measured.description = child.report.substr(0, cut);
  measured.grownKiB = std::stol(child.report.substr(cut + 1));
  return measured;
}

struct LargeModelCase {
  std::string name;
  std::int64_t size;
};

void PrintTo(const LargeModelCase& c, std::ostream* out) { *out << c.name; }

class LargeModelTest : public testing::TestWithParam<LargeModelCase> {};

TEST_P(LargeModelTest, BothLoadsRefuseWithOpenMessageWithoutAllocating) {
  ScratchFolder folder;
  // A valid model at the head: a loader that wrapped the size to 32 bits would accept it.
  const test_support::Bytes model = ogf_testing::BuildModel();
  MakeSparse(folder, "big.ogf", model, GetParam().size + static_cast<std::int64_t>(model.size()));
  const std::string path = folder.File("big.ogf");
  const std::string expected = "Ошибка открытия файла:\r\n" + platform::SystemMessage(EFBIG);

  const Measured full = RunMeasured([&] {
    TOGFFile m;
    return ogf_testing::Shown(m.LoadFromFile(path));
  });
  EXPECT_EQ(full.description, expected);
  EXPECT_GE(full.grownKiB, 0);
  EXPECT_LT(full.grownKiB, kMemoryAllowanceKiB);

  const Measured names = RunMeasured([&] {
    TOGFFile m;
    TChunkedFile buffer;
    const std::string shown = ogf_testing::Shown(m.LoadNamesFromFile(path, buffer));
    return shown + (m.ChildCount() == 0 ? "" : " (children read)");
  });
  EXPECT_EQ(names.description, expected);
  EXPECT_GE(names.grownKiB, 0);
  EXPECT_LT(names.grownKiB, kMemoryAllowanceKiB);
}

// Sizes beyond 2^31 - 1 in total: the model's own bytes are added to each.
INSTANTIATE_TEST_SUITE_P(Sizes, LargeModelTest,
                         testing::Values(LargeModelCase{"TwoGiB", 2 * kGiB},
                                         LargeModelCase{"FourGiB", 4 * kGiB},
                                         LargeModelCase{"FiveGiB", 5 * kGiB}),
                         [](const auto& info) { return info.param.name; });

struct LargeSoundCase {
  std::string name;
  std::int64_t size;
  bool withRecord;
  bool badChecksum;
};

test_support::Bytes SoundHead(const LargeSoundCase& c) {
  kelbrin::testing::SoundFixtureOptions options;
  if (c.withRecord) {
    options.FirstComment = kelbrin::testing::RecordBytes(3, 2.0f, 100.0f, 1.0f, 0, 50.0f);
  }
  options.BreakChecksum = c.badChecksum;
  return kelbrin::testing::MakeSoundFile(options);
}

std::string Describe(const kelbrin::SoundLoadResult& r) {
  std::ostringstream out;
  out << "headersOnly=" << r.File.HeadersOnly << " bytesRead=" << r.File.BytesRead
      << " fileSize=" << r.File.FileSize << " record=" << static_cast<int>(r.Record)
      << " canWrite=" << r.File.CanWrite() << " status=[" << (r.Report ? kelbrin::TextOf(*r.Report) : "") << "]";
  for (const std::string& line : kelbrin::InfoLinesOf(r.Facts)) {
    if (line.rfind("File size:", 0) == 0) out << " line=[" << line << "]";
  }
  return out.str();
}

void PrintTo(const LargeSoundCase& c, std::ostream* out) { *out << c.name; }

class LargeSoundTest : public testing::TestWithParam<LargeSoundCase> {};

TEST_P(LargeSoundTest, OnlyTheHeadIsReadAndNothingIsWritten) {
  const LargeSoundCase& c = GetParam();
  ScratchFolder folder;
  const test_support::Bytes head = SoundHead(c);
  MakeSparse(folder, "big.ogg", head, c.size);

  const Measured loaded =
      RunMeasured([&] { return Describe(kelbrin::LoadSoundFile(folder.File("big.ogg"))); });
  const kelbrin::RecordSource record =
      c.withRecord ? kelbrin::RecordSource::Found : kelbrin::RecordSource::None;
  std::string status = "Large file, reading just headers.";
  if (c.badChecksum) status = "File has a bad CRC checksum. Click Apply to fix.";
  if (!c.withRecord) {
    status = "File size > 10485760 bytes; not a GSC sound - it cannot be viewed/edited.";
  }
  std::ostringstream expected;
  expected << "headersOnly=1 bytesRead=10240 fileSize=" << c.size
           << " record=" << static_cast<int>(record) << " canWrite=0 status=[" << status
           << "] line=[File size:                        " << c.size << " bytes]";
  EXPECT_EQ(loaded.description, expected.str());
  EXPECT_GE(loaded.grownKiB, 0);
  EXPECT_LT(loaded.grownKiB, kMemoryAllowanceKiB);

  // The window's way to a write: select the file, edit, Apply, then leave it (save question).
  class YesPrompts : public kelbrin::SoundPrompts {
   public:
    void ShowMessage(const messages::Message&) override {}
    kelbrin::PromptAnswer AskSaveChanges() override { return kelbrin::PromptAnswer::Yes; }
    kelbrin::ChangedFileAnswer AskAboutChangedFile(const std::string&, bool) override {
      return kelbrin::ChangedFileAnswer::Overwrite;
    }
    std::optional<std::string> AskSaveAsPath(const std::string&, const std::string&) override {
      return std::nullopt;
    }
  } prompts;
  kelbrin::SoundController controller(prompts, kelbrin::NumberFormat{});
  kelbrin::WriteContext context;
  context.ListedFolder = folder.Path();
  controller.lstFilesClick("big.ogg", context);
  EXPECT_FALSE(controller.View().ApplyEnabled);
  controller.DataChanged(kelbrin::AttrField::BaseValue, "1.5");
  controller.btnApplyClick(context);
  controller.QuerySaveChanges(context);

  EXPECT_EQ(std::filesystem::file_size(folder.File("big.ogg")),
            static_cast<std::uintmax_t>(c.size));
  // Only the head is compared: reading gigabytes of zeros proves nothing more.
  test_support::Bytes nowHead(head.size());
  std::ifstream in(folder.File("big.ogg"), std::ios::binary);
  in.read(reinterpret_cast<char*>(nowHead.data()), static_cast<std::streamsize>(nowHead.size()));
  EXPECT_EQ(nowHead, head);
  EXPECT_FALSE(std::filesystem::exists(folder.File("big.ogg.bak")));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, LargeSoundTest,
    testing::Values(LargeSoundCase{"JustOverLimitWithRecord", kelbrin::kSizeLimit + 1, true, false},
                    LargeSoundCase{"TwoGiBWithRecord", 2 * kGiB, true, false},
                    LargeSoundCase{"FourGiBAndMoreWithRecord", 4 * kGiB + 100, true, false},
                    LargeSoundCase{"FiveGiBBadChecksum", 5 * kGiB, true, true},
                    LargeSoundCase{"FiveGiBWithoutRecord", 5 * kGiB, false, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
