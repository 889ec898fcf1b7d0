#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>

#include "fake_prompts.h"
#include "platform/file_ops.h"
#include "sound_controller.h"
#include "sound_fixtures.h"
#ifndef _WIN32
#include "test_support/child_process.h"
#endif

namespace kelbrin {
namespace {

using testing::Bytes;
using testing::SoundFixtureOptions;

const std::string kNothingChanged = "Nothing written -- nothing changed!";
const std::string kNotValid = "Floating point value is not valid.";
const std::string kProblem = "Problem creating/writing updated file ";

// What the status bar and the attribute strip say, as rendered ("" for nothing).
std::string StatusOf(const SoundViewState& view) {
  return view.Status ? TextOf(*view.Status) : std::string();
}
std::string AttrStatusOf(const SoundViewState& view) {
  return view.AttrStatus ? TextOf(*view.AttrStatus) : std::string();
}

Bytes WithRecord(const TSoundAttributes& a, bool badChecksum = false) {
  SoundFixtureOptions options;
  options.FirstComment =
      testing::RecordBytes(a.Version, a.MinDist, a.MaxDist, a.BaseValue, a.GameType, a.MaxAIDist);
  options.BreakChecksum = badChecksum;
  return testing::MakeSoundFile(options);
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class ControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { context_.ListedFolder = folder_.Path(); }

  void Put(const std::string& name, const Bytes& bytes) {
    testing::WriteWholeFile(folder_.File(name), bytes);
  }
  Bytes OnDisk(const std::string& name) { return testing::ReadWholeFile(folder_.File(name)); }
  QueryResult Select(const std::string& name) { return controller_.lstFilesClick(name, context_); }
  const SoundViewState& View() { return controller_.View(); }

  testing::TempFolder folder_;
  testing::FakePrompts prompts_;
  SoundController controller_{prompts_, NumberFormat{"."}};
  WriteContext context_;
};

TEST_F(ControllerTest, ALoadedRecordIsShownAndNothingCountsAsChanged) {
  const TSoundAttributes record{3, 1.5f, 40.0f, 0.75f, 0x20008000, 25.0f};
  Put("a.ogg", WithRecord(record));
  EXPECT_EQ(Select("a.ogg").Answer, SaveAnswer::Proceed);
  EXPECT_EQ(View().FileNameCaption, "a.ogg");
  EXPECT_EQ(View().Attrs.GameTypeIndex, 11);
  EXPECT_EQ(View().Attrs.BaseValue, "0.7500000");
  EXPECT_EQ(View().Attrs.MinDist, "1.5000000");
  EXPECT_EQ(View().Attrs.MaxDist, "40.0000000");
  EXPECT_EQ(View().Attrs.MaxAIDist, "25.0000000");
  EXPECT_TRUE(View().CopyEnabled);
  EXPECT_FALSE(View().ApplyEnabled);
  EXPECT_FALSE(View().RevertEnabled);
  EXPECT_FALSE(View().AttrStatusVisible);
  EXPECT_EQ(View().InfoSelectedIndex, 0);
  EXPECT_FALSE(controller_.AttrsChanged());
  EXPECT_TRUE(SameAttributes(controller_.SavedAttrs(), record));

  // A folder entry only clears the display.
  Select("<dir>  sub");
  EXPECT_EQ(View().FileNameCaption, kNoFileSelected);
  EXPECT_EQ(controller_.CurrentFileName(), "<dir>  sub");
  EXPECT_TRUE(View().InfoLines.empty());
  EXPECT_EQ(View().Attrs.GameTypeIndex, -1);
  EXPECT_FALSE(View().CopyEnabled);
}

TEST_F(ControllerTest, ABadChecksumIsMendedByApplyWithoutAnEdit) {
  const Bytes broken = WithRecord(DefaultAttributes(), true);
  Put("a.ogg", broken);
  Select("a.ogg");
  EXPECT_EQ(AttrStatusOf(View()), "File has a bad CRC checksum. Click Apply to fix.");
  EXPECT_TRUE(View().AttrStatusVisible);
  EXPECT_TRUE(View().ApplyEnabled);
  EXPECT_TRUE(controller_.AttrsChanged());
  EXPECT_TRUE(controller_.WriteDue());

  EXPECT_EQ(controller_.btnApplyClick(context_), AfterWrite::Nothing);
  const Bytes written = OnDisk("a.ogg");
  EXPECT_EQ(testing::OggStreamProblem(written), std::nullopt);
  EXPECT_EQ(written.size(), broken.size());
  EXPECT_EQ(StatusOf(View()), "Wrote " + std::to_string(broken.size()) + " bytes");
  EXPECT_FALSE(View().ApplyEnabled);
  EXPECT_FALSE(View().AttrStatusVisible);
  EXPECT_EQ(OnDisk("a.ogg.bak"), broken);

  controller_.btnApplyClick(context_);
  EXPECT_EQ(StatusOf(View()), kNothingChanged);
  EXPECT_EQ(OnDisk("a.ogg"), written);
}

// After a write the info lines describe the file as it now is: its size and checksum, and no
// "(when saved)" line any more.
TEST_F(ControllerTest, InfoLinesShowTheFileAsWritten) {
  for (const bool inserted : {false, true}) {
    SCOPED_TRACE(inserted ? "record inserted" : "bad checksum");
    Put("w.ogg", inserted ? testing::MakeSoundFile({}) : WithRecord(DefaultAttributes(), true));
    Select("w.ogg");
    controller_.btnApplyClick(context_);
    const std::vector<std::string> shown = View().InfoLines;
    Select("w.ogg");  // a fresh load of what was written
    EXPECT_EQ(shown, View().InfoLines);
    std::filesystem::remove(folder_.File("w.ogg.bak"));
  }
}

// A file above the size limit cannot be written here: its bad checksum is reported without
// sending the user to Apply.
TEST_F(ControllerTest, ABadChecksumOfALargeFileDoesNotPointToApply) {
  Put("big.ogg", WithRecord(DefaultAttributes(), true));
  std::filesystem::resize_file(folder_.File("big.ogg"), kSizeLimit + 1);  // sparse
  Select("big.ogg");
  EXPECT_FALSE(View().ApplyEnabled);
  EXPECT_EQ(AttrStatusOf(View()),
            "File has a bad CRC checksum; a file this large cannot be fixed by Kelbrin.");
}

TEST_F(ControllerTest, AnInsertedRecordGrowsTheFileAtTheFirstApplyOnly) {
  struct Case {
    std::optional<int> lastLacing;
    std::size_t grown;
  };
  for (const Case& c : {Case{std::nullopt, 28}, Case{227, 29}}) {
    SoundFixtureOptions options;
    options.LastLacingValue = c.lastLacing;
    const Bytes original = testing::MakeSoundFile(options);
    Put("b.ogg", original);
    Select("b.ogg");
    EXPECT_EQ(AttrStatusOf(View()),
              "Comment block inserted.  Adjust values and click Apply to fix.");
    EXPECT_EQ(View().Attrs.BaseValue, "1.0000000");
    EXPECT_TRUE(View().ApplyEnabled);

    controller_.btnApplyClick(context_);
    const Bytes written = OnDisk("b.ogg");
    EXPECT_EQ(written.size(), original.size() + c.grown);
    EXPECT_EQ(testing::OggStreamProblem(written), std::nullopt);
    EXPECT_EQ(testing::DecodeSamples(written), testing::DecodeSamples(original));
    controller_.btnApplyClick(context_);
    EXPECT_EQ(StatusOf(View()), kNothingChanged);
    EXPECT_EQ(OnDisk("b.ogg"), written);

    std::filesystem::remove(folder_.File("b.ogg.bak"));
    Select("b.ogg");  // reload: an ordinary file with a record now
    EXPECT_EQ(AttrStatusOf(View()), "");
    EXPECT_FALSE(View().ApplyEnabled);
    EXPECT_EQ(controller_.LoadedFile().RecordOffset.has_value(), true);
  }
}

TEST_F(ControllerTest, TheBackupIsMadeOnceAndNeverReplaced) {
  const Bytes original = WithRecord(DefaultAttributes());
  Put("c.ogg", original);
  Select("c.ogg");
  controller_.DataChanged(AttrField::BaseValue, "1.5");
  EXPECT_TRUE(View().ApplyEnabled);
  EXPECT_TRUE(View().RevertEnabled);
  controller_.btnApplyClick(context_);
  const Bytes first = OnDisk("c.ogg");
  controller_.DataChanged(AttrField::BaseValue, "1.25");
  controller_.btnApplyClick(context_);
  EXPECT_EQ(OnDisk("c.ogg.bak"), original);
  Select("c.ogg");
  EXPECT_EQ(View().Attrs.BaseValue, "1.2500000");
  EXPECT_NE(OnDisk("c.ogg"), first);

  // Without the box ticked no backup appears.
  Put("d.ogg", original);
  Select("d.ogg");
  controller_.DataChanged(AttrField::MaxDist, "60");
  context_.RenameOriginals = false;
  controller_.btnApplyClick(context_);
  EXPECT_FALSE(std::filesystem::exists(folder_.File("d.ogg.bak")));
  EXPECT_NE(OnDisk("d.ogg"), original);
}

// Symbolic links are a POSIX thing here: the Windows runtime cannot make them.
#ifndef _WIN32
// A listed name may be a link to a sound elsewhere: the write goes through to the sound, and
// the backup must hold the sound's old bytes, not be a second link to what was just changed.
TEST_F(ControllerTest, TheBackupOfALinkedSoundHoldsTheOriginalBytes) {
  const Bytes original = WithRecord(DefaultAttributes());
  std::filesystem::create_directory(folder_.File("real"));
  std::filesystem::create_directory(folder_.File("list"));
  Put("real/target.ogg", original);
  std::filesystem::create_symlink("../real/target.ogg", folder_.File("list/link.ogg"));
  context_.ListedFolder = folder_.File("list/");

  Select("link.ogg");
  controller_.DataChanged(AttrField::BaseValue, "1.5");
  controller_.btnApplyClick(context_);

  EXPECT_TRUE(std::filesystem::is_symlink(folder_.File("list/link.ogg")));
  EXPECT_NE(OnDisk("real/target.ogg"), original);
  EXPECT_FALSE(std::filesystem::is_symlink(folder_.File("list/link.ogg.bak")));
  EXPECT_EQ(OnDisk("list/link.ogg.bak"), original);
  EXPECT_EQ(FolderEntries(folder_.File("real")), std::vector<std::string>{"target.ogg"});
}
#endif  // _WIN32

TEST_F(ControllerTest, SaveAsWritesAnotherFileWithoutBackup) {
  const Bytes original = WithRecord(DefaultAttributes());
  Put("e.ogg", original);
  Select("e.ogg");
  controller_.DataChanged(AttrField::MinDist, "3");
  context_.ShiftDown = true;

  prompts_.SaveAsPaths.push_back(std::nullopt);  // cancelled
  EXPECT_EQ(controller_.btnApplyClick(context_), AfterWrite::Nothing);
  EXPECT_EQ(FolderEntries(folder_.Path()), std::vector<std::string>{"e.ogg"});
  EXPECT_TRUE(View().ApplyEnabled);
  EXPECT_FALSE(controller_.AttrsChanged());

  prompts_.SaveAsPaths.push_back(folder_.File("copy.ogg"));
  EXPECT_EQ(controller_.btnApplyClick(context_), AfterWrite::RelistSelect);
  EXPECT_EQ(prompts_.SaveAsAsked.back(), std::make_pair(folder_.Path(), std::string("e.ogg")));
  EXPECT_EQ(controller_.CurrentFileName(), "copy.ogg");
  EXPECT_EQ(OnDisk("e.ogg"), original);
  EXPECT_EQ(FolderEntries(folder_.Path()), (std::vector<std::string>{"copy.ogg", "e.ogg"}));
  controller_.lstFilesClick("copy.ogg", context_);
  EXPECT_EQ(View().Attrs.MinDist, "3.0000000");

  // Into another folder: the display is cleared and the listed folder relisted.
  testing::TempFolder other;
  controller_.DataChanged(AttrField::MinDist, "4");
  prompts_.SaveAsPaths.push_back(other.File("elsewhere.ogg"));
  EXPECT_EQ(controller_.btnApplyClick(context_), AfterWrite::RelistCleared);
  EXPECT_EQ(controller_.CurrentFileName(), kNoFileSelected);
  EXPECT_EQ(View().FileNameCaption, kNoFileSelected);
  EXPECT_TRUE(std::filesystem::exists(other.File("elsewhere.ogg")));
  EXPECT_EQ(prompts_.Unscripted(), 0);
}

TEST_F(ControllerTest, TheSaveQuestionAndItsAnswers) {
  const Bytes original = WithRecord(DefaultAttributes());
  struct Case {
    const char* name;
    std::string edit;                    // new text of the volume box
    std::optional<PromptAnswer> answer;  // none: no question expected
    SaveAnswer expected;
    bool written;
  };
  const Case cases[] = {
      {"yes writes", "1.5", PromptAnswer::Yes, SaveAnswer::Proceed, true},
      {"no proceeds", "1.5", PromptAnswer::No, SaveAnswer::Proceed, false},
      {"cancel stays", "1.5", PromptAnswer::Cancel, SaveAnswer::Stay, false},
      {"invalid stays", "2.5", std::nullopt, SaveAnswer::Stay, false},
      {"typed back proceeds", "1.0000000", std::nullopt, SaveAnswer::Proceed, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::FakePrompts prompts;
    SoundController controller(prompts, NumberFormat{"."});
    Put("f.ogg", original);
    Put("g.ogg", original);
    controller.lstFilesClick("f.ogg", context_);
    controller.DataChanged(AttrField::BaseValue, c.edit);
    if (c.answer) prompts.Answers.push_back(*c.answer);

    const QueryResult result = controller.lstFilesClick("g.ogg", context_);
    EXPECT_EQ(result.Answer, c.expected);
    EXPECT_EQ(prompts.Questions.size(), c.answer ? 1u : 0u);
    if (c.answer) {
      EXPECT_EQ(prompts.Questions[0], "save changes?");
    }
    EXPECT_EQ(OnDisk("f.ogg") != original, c.written);
    EXPECT_EQ(controller.CurrentFileName(), c.expected == SaveAnswer::Stay ? "f.ogg" : "g.ogg");
    if (c.edit == "2.5") {
      EXPECT_EQ(StatusOf(controller.View()),
                "Must be valid floating point value from 0.0 to 2.0");
      EXPECT_EQ(controller.TakeFocusRequest(), AttrField::BaseValue);
    }
    std::filesystem::remove(folder_.File("f.ogg.bak"));
  }
}

TEST_F(ControllerTest, StatesThatCannotWriteNeverWriteNorAsk) {
  // A good file first, so that stale state from it would be at hand.
  const Bytes good = WithRecord(DefaultAttributes());
  Put("good.ogg", good);
  Put("source.ogg", WithRecord({3, 4.0f, 40.0f, 0.5f, 0, 20.0f}));
  Select("source.ogg");
  controller_.btnCopyClick();
  Select("good.ogg");
  EXPECT_TRUE(View().PasteEnabled);

  Bytes badSignature = good;
  badSignature[85 + badSignature[84]] = 0xE0;
  SoundFixtureOptions noRecordBadCrc;
  noRecordBadCrc.BreakChecksum = true;
  Put("rejected.ogg", badSignature);
  // The comment header is found, but its comment count is out of range: no record.
  testing::RawHeadOptions raw;
  raw.Body = testing::CommentPacket("v", {});
  raw.Body[12 + 3] = 0xFF;
  Put("no-record.ogg", testing::MakeRawHead(raw));
  Put("large.ogg", good);
  Put("large-bad.ogg", testing::MakeSoundFile(noRecordBadCrc));
  for (const char* name : {"large.ogg", "large-bad.ogg"}) {
    std::filesystem::resize_file(folder_.File(name), kSizeLimit + 4096);  // sparse
  }
  const std::vector<std::string> names = {"rejected.ogg", "no-record.ogg", "large.ogg",
                                          "large-bad.ogg"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const Bytes before = OnDisk(name);
    EXPECT_EQ(Select(name).Answer, SaveAnswer::Proceed);
    // Paste is offered wherever a record is shown, a large file's too; only a file without
    // one has no boxes for the values.
    const bool recordShown = name == "large.ogg";
    EXPECT_EQ(View().PasteEnabled, recordShown);
    const AttrTexts shown = View().Attrs;
    controller_.btnPasteClick();
    EXPECT_EQ(View().Attrs.BaseValue, recordShown ? "0.5000000" : shown.BaseValue);
    EXPECT_FALSE(View().CopyEnabled && shown.BaseValue.empty());
    controller_.DataChanged(AttrField::MaxDist, "77");  // valid, and unlike anything saved
    EXPECT_FALSE(View().ApplyEnabled);
    EXPECT_FALSE(View().RevertEnabled);
    EXPECT_EQ(controller_.btnApplyClick(context_), AfterWrite::Nothing);
    EXPECT_EQ(controller_.QuerySaveChanges(context_).Answer, SaveAnswer::Proceed);
    EXPECT_EQ(OnDisk(name), before);
    EXPECT_EQ(OnDisk("good.ogg"), good);
  }
  EXPECT_TRUE(prompts_.Questions.empty());
  EXPECT_TRUE(prompts_.SaveAsAsked.empty());
  EXPECT_EQ(FolderEntries(folder_.Path()),
            (std::vector<std::string>{"good.ogg", "large-bad.ogg", "large.ogg", "no-record.ogg",
                                      "rejected.ogg", "source.ogg"}));
}

TEST_F(ControllerTest, EditsCopyPasteAndRevert) {
  Put("h.ogg", WithRecord(DefaultAttributes()));
  Put("i.ogg", WithRecord({3, 5.0f, 10.0f, 0.5f, 0x08000080, 7.0f}));

  controller_.btnPasteClick();
  EXPECT_EQ(StatusOf(View()), "< No File Selected >");

  Select("h.ogg");
  controller_.DataChanged(AttrField::MaxAIDist, "");  // not reported while typing
  controller_.btnCopyClick();                         // fails on the empty box
  EXPECT_FALSE(View().PasteEnabled);
  EXPECT_EQ(prompts_.Messages, std::vector<std::string>{kNotValid});
  EXPECT_EQ(controller_.TakeFocusRequest(), AttrField::MaxAIDist);

  controller_.DataChanged(AttrField::MaxAIDist, "33");
  controller_.DataChangedGameType(19);
  controller_.btnCopyClick();
  EXPECT_TRUE(View().PasteEnabled);
  EXPECT_EQ(controller_.CopiedAttrs().GameType, 0x80200000u);
  prompts_.Answers.push_back(PromptAnswer::No);
  Select("i.ogg");
  controller_.btnPasteClick();
  EXPECT_EQ(View().Attrs.MaxAIDist, "33.0000000");
  EXPECT_EQ(View().Attrs.GameTypeIndex, 19);
  EXPECT_TRUE(View().ApplyEnabled);
  EXPECT_TRUE(View().RevertEnabled);
  controller_.btnRevertClick();
  EXPECT_EQ(View().Attrs.BaseValue, "0.5000000");
  EXPECT_EQ(View().Attrs.GameTypeIndex, 20);
  EXPECT_FALSE(View().ApplyEnabled);
  EXPECT_FALSE(View().RevertEnabled);
  EXPECT_FALSE(controller_.AttrsChanged());
}

// Every keystroke is judged: a text that is not a number, a lone sign or separator included,
// is reported at once in the status bar and a message box, with the focus on its box. An
// empty box and the whole numbers are not.
TEST_F(ControllerTest, TextThatIsNotANumberIsReportedAtTheKeystroke) {
  struct Case {
    const char* typed;
    bool reported;
  };
  const Case cases[] = {{"-", true},    {".", true}, {"1e", true},  {"1e-", true}, {"-x", true},
                        {"1e99", true}, {"", false}, {"-3", false}, {".5", false}, {"1e-2", false}};
  Put("h.ogg", WithRecord(DefaultAttributes()));
  for (const bool fileShown : {false, true}) {
    if (fileShown) Select("h.ogg");
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(fileShown ? "file shown, " : "no file, ") + "typed '" + c.typed +
                   "'");
      prompts_.Messages.clear();
      controller_.DataChanged(AttrField::MinDist, "1");  // valid: any earlier report goes
      const std::string before = StatusOf(View());
      EXPECT_FALSE(View().StatusIsError);
      controller_.DataChanged(AttrField::MinDist, c.typed);
      EXPECT_EQ(StatusOf(View()), c.reported ? kNotValid : before);
      EXPECT_EQ(View().StatusIsError, c.reported);
      EXPECT_EQ(prompts_.Messages,
                c.reported ? std::vector<std::string>{kNotValid} : std::vector<std::string>{});
      EXPECT_EQ(controller_.TakeFocusRequest(),
                c.reported ? std::optional(AttrField::MinDist) : std::nullopt);
    }
  }
}

// Values written by other tools need more than the seven decimals shown. A box the user left
// as it was shown keeps the record's value to the bit, through Apply, the save question and
// Copy and Paste; a box typed into is read from its text.
TEST_F(ControllerTest, BoxesLeftAsShownKeepTheirExactValues) {
  const TSoundAttributes exact{3, 0.12345679f, 1.2345679e19f, 1.0f, 0x20004000, 0.00000001f};
  Put("exact.ogg", WithRecord(exact));
  Put("other.ogg", WithRecord(DefaultAttributes()));
  Put("next.ogg", WithRecord(DefaultAttributes()));
  const auto onDisk = [&](const std::string& name) {
    return LoadSoundFile(folder_.File(name)).Attributes;
  };
  const auto expectExactBut = [&](const TSoundAttributes& got, float volume) {
    EXPECT_EQ(got.MinDist, exact.MinDist);
    EXPECT_EQ(got.MaxDist, exact.MaxDist);
    EXPECT_EQ(got.MaxAIDist, exact.MaxAIDist);
    EXPECT_EQ(got.GameType, exact.GameType);
    EXPECT_EQ(got.BaseValue, volume);
  };

  Select("exact.ogg");
  EXPECT_EQ(View().Attrs.MaxAIDist, "0.0000000");
  controller_.DataChanged(AttrField::BaseValue, "0.5");
  controller_.btnApplyClick(context_);
  expectExactBut(onDisk("exact.ogg"), 0.5f);

  // Typed back as shown, a text stands for the shown value; another text for its own.
  controller_.DataChanged(AttrField::MaxAIDist, "1");
  controller_.DataChanged(AttrField::MaxAIDist, "0.0000000");
  controller_.DataChanged(AttrField::BaseValue, "0.75");
  prompts_.Answers.push_back(PromptAnswer::Yes);
  Select("next.ogg");
  expectExactBut(onDisk("exact.ogg"), 0.75f);

  Select("exact.ogg");
  controller_.btnCopyClick();
  Select("other.ogg");
  controller_.btnPasteClick();
  controller_.DataChanged(AttrField::BaseValue, "0.25");
  controller_.btnApplyClick(context_);
  expectExactBut(onDisk("other.ogg"), 0.25f);

  controller_.DataChanged(AttrField::MinDist, "0.5");
  controller_.btnApplyClick(context_);
  EXPECT_EQ(onDisk("other.ogg").MinDist, 0.5f);
  EXPECT_EQ(onDisk("other.ogg").MaxAIDist, exact.MaxAIDist);
  EXPECT_EQ(prompts_.Unscripted(), 0);
}

TEST_F(ControllerTest, ShownValuesAreWhatApplyCollects) {
  // A type missing from the list shows as undefined and is written as 0; a value with more
  // than seven significant digits is written as typed once its box holds another text.
  Put("j.ogg", WithRecord({3, 1.2345678f, 100.0f, 1.0f, 0x12345678, 50.0f}));
  Select("j.ogg");
  EXPECT_EQ(View().Attrs.GameTypeIndex, 0);
  EXPECT_EQ(View().Attrs.MinDist, "1.2345680");
  EXPECT_EQ(controller_.CurrentAttrs().GameType, 0x12345678u);
  controller_.DataChanged(AttrField::MinDist, "1.234568");
  controller_.btnApplyClick(context_);
  Select("j.ogg");
  EXPECT_EQ(controller_.LoadedAttrs().GameType, 0u);
  EXPECT_EQ(controller_.LoadedAttrs().MinDist, 1.234568f);

  // Six significant digits come back bit for bit: nothing to write.
  controller_.DataChanged(AttrField::MaxDist, "100.0000000");
  controller_.btnApplyClick(context_);
  EXPECT_EQ(StatusOf(View()), kNothingChanged);
}

#ifndef _WIN32
// POSIX only: permission bits checked as another account in a forked child.
TEST_F(ControllerTest, AFailedWriteLeavesTheTargetAndNoTemporaryFile) {
  ASSERT_EQ(chmod(folder_.Path().c_str(), 0755), 0);
  const Bytes original = WithRecord(DefaultAttributes());
  struct Case {
    const char* name;
    test_support::ChildOptions limits;
    mode_t folderMode;
    bool backup;
    std::string report;
  };
  // The backup, when asked for, is a copy made first: the fault stops it, and the write.
  const std::string noBackup = "Nothing written: cannot make backup k.ogg.bak: ";
  const Case cases[] = {
      {"disk full", test_support::FileSizeLimitedChild(4096), 0755, false,
       kProblem + "k.ogg: File too large"},
      {"disk full, backup asked for", test_support::FileSizeLimitedChild(4096), 0755, true,
       noBackup + "File too large"},
      {"unwritable folder", test_support::UnprivilegedChild(), 0555, true,
       noBackup + "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put("k.ogg", original);
    Put("l.ogg", original);
    ASSERT_EQ(chmod(folder_.File("k.ogg").c_str(), 0666), 0);
    ASSERT_EQ(chmod(folder_.Path().c_str(), c.folderMode), 0);
    const bool childSaw = test_support::HoldsInChild(c.limits, [&] {
      testing::FakePrompts prompts;
      SoundController controller(prompts, NumberFormat{"."});
      controller.lstFilesClick("k.ogg", context_);
      controller.DataChanged(AttrField::BaseValue, "1.5");
      WriteContext context = context_;
      context.RenameOriginals = c.backup;
      controller.btnApplyClick(context);
      const SoundViewState& view = controller.View();
      const bool reported = AttrStatusOf(view) == c.report && view.AttrStatusVisible &&
                            view.ApplyEnabled && controller.SavedAttrs().BaseValue == 1.0f;
      // The edit is still unsaved: leaving the file asks about it (No leaves it).
      prompts.Answers.push_back(PromptAnswer::No);
      const bool left = controller.lstFilesClick("l.ogg", context_).Answer == SaveAnswer::Proceed;
      return reported && left && prompts.Questions.size() == 1 && prompts.Unscripted() == 0;
    });
    ASSERT_EQ(chmod(folder_.Path().c_str(), 0755), 0);
    EXPECT_TRUE(childSaw);
    EXPECT_EQ(OnDisk("k.ogg"), original);
    EXPECT_EQ(FolderEntries(folder_.Path()), (std::vector<std::string>{"k.ogg", "l.ogg"}));
    std::filesystem::remove(folder_.File("l.ogg"));
  }
}
#endif  // _WIN32

// Another program changed or deleted the sound after it was selected: Apply asks before it
// writes anything, and each answer does what it says. An untouched file, also one Apply has
// just written, is written without a question. Overwrite writes the record shown onto the file
// as the other program left it: a sound that program replaced keeps its new audio.
TEST_F(ControllerTest, ApplyAsksBeforeWritingOverAFileChangedOnDisk) {
  enum class Change { kNone, kRewritten, kReplaced, kDeleted, kBroken };
  struct Case {
    const char* name;
    Change change;
    std::optional<ChangedFileAnswer> answer;  // none: no question may be asked
    bool ours;                                // the file holds what Apply wrote
    AfterWrite then;
  };
  const Case cases[] = {
      {"untouched", Change::kNone, std::nullopt, true, AfterWrite::Nothing},
      {"rewritten in place, overwrite", Change::kRewritten, ChangedFileAnswer::Overwrite, true,
       AfterWrite::Nothing},
      {"replaced, overwrite", Change::kReplaced, ChangedFileAnswer::Overwrite, true,
       AfterWrite::Nothing},
      {"replaced, reload", Change::kReplaced, ChangedFileAnswer::Reload, false,
       AfterWrite::Nothing},
      {"rewritten in place, cancel", Change::kRewritten, ChangedFileAnswer::Cancel, false,
       AfterWrite::Nothing},
      {"deleted, overwrite", Change::kDeleted, ChangedFileAnswer::Overwrite, true,
       AfterWrite::Nothing},
      {"deleted, reload", Change::kDeleted, ChangedFileAnswer::Reload, false,
       AfterWrite::RelistSelect},
      {"deleted, cancel", Change::kDeleted, ChangedFileAnswer::Cancel, false, AfterWrite::Nothing},
      {"no longer a sound, overwrite", Change::kBroken, ChangedFileAnswer::Overwrite, false,
       AfterWrite::Nothing},
  };
  const TSoundAttributes mine{3, 2.0f, 100.0f, 1.0f, 0u, 50.0f};
  TSoundAttributes theirs = mine;
  theirs.BaseValue = 0.25f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::FakePrompts prompts;
    SoundController controller(prompts, NumberFormat{"."});
    const std::string path = folder_.File("c.ogg");
    Put("c.ogg", WithRecord(mine));
    std::filesystem::remove(path + ".bak");
    // Long ago, so that any later write shows in the time whatever the clock's steps.
    std::filesystem::last_write_time(
        path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(24));
    controller.lstFilesClick("c.ogg", context_);
    controller.DataChanged(AttrField::MaxDist, "60");

    // Another, longer sound with the other program's record.
    SoundFixtureOptions theirSound;
    theirSound.FirstComment = testing::RecordBytes(theirs.Version, theirs.MinDist, theirs.MaxDist,
                                                   theirs.BaseValue, theirs.GameType,
                                                   theirs.MaxAIDist);
    theirSound.Seconds = 0.6;
    const Bytes other = c.change == Change::kBroken ? Bytes{'j', 'u', 'n', 'k'}
                                                    : testing::MakeSoundFile(theirSound);
    if (c.change == Change::kRewritten || c.change == Change::kBroken) Put("c.ogg", other);
    if (c.change == Change::kReplaced) {
      ASSERT_EQ(platform::ReplaceFileContents(path, other.data(), other.size()), 0);
    }
    if (c.change == Change::kDeleted) std::filesystem::remove(path);
    if (c.answer) prompts.ChangedFileAnswers.push_back(*c.answer);

    EXPECT_EQ(controller.btnApplyClick(context_), c.then);

    ASSERT_EQ(prompts.ChangedFileQuestions.size(), c.answer ? 1u : 0u);
    if (c.answer) {
      EXPECT_EQ(prompts.ChangedFileQuestions[0],
                c.change == Change::kDeleted ? "c.ogg: gone" : "c.ogg: changed");
    }
    if (c.ours) {
      ASSERT_TRUE(std::filesystem::exists(path));
      const SoundLoadResult written = LoadSoundFile(path);
      EXPECT_EQ(written.Attributes.MaxDist, 60.0f);
      EXPECT_EQ(written.Attributes.BaseValue, 1.0f) << "Overwrite writes the values shown";
      if (c.change != Change::kNone && c.change != Change::kDeleted) {
        // The other program's sound: its length, and its audio pages byte for byte.
        const Bytes now = OnDisk("c.ogg");
        ASSERT_EQ(now.size(), other.size());
        EXPECT_TRUE(std::equal(other.end() - 2000, other.end(), now.end() - 2000));
      }
      EXPECT_FALSE(View().ApplyEnabled);
      // Written now, so the next Apply writes without a question.
      controller.DataChanged(AttrField::MaxDist, "70");
      controller.btnApplyClick(context_);
      EXPECT_EQ(LoadSoundFile(path).Attributes.MaxDist, 70.0f);
      EXPECT_EQ(prompts.ChangedFileQuestions.size(), c.answer ? 1u : 0u);
    } else if (c.change == Change::kDeleted) {
      EXPECT_FALSE(std::filesystem::exists(path));
    } else {
      EXPECT_EQ(OnDisk("c.ogg"), other);
    }
    const SoundViewState& view = controller.View();
    if (c.answer == ChangedFileAnswer::Reload && c.change != Change::kDeleted) {
      // The file as the other program left it, with nothing left to save.
      EXPECT_EQ(view.Attrs.BaseValue, "0.2500000");
      EXPECT_EQ(view.Attrs.MaxDist, "100.0000000");
      EXPECT_FALSE(controller.AttrsChanged());
      EXPECT_FALSE(view.ApplyEnabled);
    }
    if (c.answer == ChangedFileAnswer::Reload && c.change == Change::kDeleted) {
      EXPECT_EQ(AttrStatusOf(view), "Could not open file for reading.");
      EXPECT_FALSE(view.ApplyEnabled);
    }
    if (c.change == Change::kBroken) {
      EXPECT_EQ(StatusOf(view),
                "Nothing written: the file as the other program left it is not one Kelbrin can "
                "write.");
      EXPECT_TRUE(view.StatusIsError);
      EXPECT_TRUE(controller.AttrsChanged()) << "still unsaved: leaving the file asks again";
    }
    if (c.answer == ChangedFileAnswer::Cancel) {
      EXPECT_EQ(StatusOf(view), "Nothing written: the file has changed since it was read.");
      EXPECT_TRUE(view.StatusIsError);
      EXPECT_TRUE(view.ApplyEnabled) << "the edit is still there to apply";
      EXPECT_EQ(view.Attrs.MaxDist, "60");
      EXPECT_TRUE(controller.AttrsChanged()) << "still unsaved: leaving the file asks again";
    }
  }
}

// Leaving a changed file with "Save changes first?" answered Yes meets the same question:
// Reload lets the user go on without writing, Cancel keeps the file selected.
TEST_F(ControllerTest, TheSaveQuestionMeetsAFileChangedOnDisk) {
  struct Case {
    ChangedFileAnswer answer;
    SaveAnswer leave;
  };
  for (const Case& c : {Case{ChangedFileAnswer::Reload, SaveAnswer::Proceed},
                        Case{ChangedFileAnswer::Cancel, SaveAnswer::Stay}}) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    testing::FakePrompts prompts;
    SoundController controller(prompts, NumberFormat{"."});
    Put("q.ogg", WithRecord(DefaultAttributes()));
    controller.lstFilesClick("q.ogg", context_);
    controller.DataChanged(AttrField::MaxDist, "60");
    const Bytes other = WithRecord({3, 2.0f, 90.0f, 1.0f, 0u, 50.0f});
    ASSERT_EQ(platform::ReplaceFileContents(folder_.File("q.ogg"), other.data(), other.size()), 0);
    prompts.Answers.push_back(PromptAnswer::Yes);
    prompts.ChangedFileAnswers.push_back(c.answer);

    EXPECT_EQ(controller.QuerySaveChanges(context_).Answer, c.leave);

    EXPECT_EQ(prompts.ChangedFileQuestions.size(), 1u);
    EXPECT_EQ(OnDisk("q.ogg"), other);
  }
}

#ifndef _WIN32
// POSIX only: permission bits checked as another account in a forked child.
// A sound the user may read but not write (mode 444 for a normal user) is shown as any other.
// Writing it in place is tried as for any file and fails with the write's own report and the
// system's reason; the save question is asked as for any file (a due checksum fix included),
// and its Yes writes in place too. Save as still writes a copy.
TEST_F(ControllerTest, AReadOnlySoundFailsInPlaceLikeAnyFailedWrite) {
  const Bytes badCrc = WithRecord(DefaultAttributes(), true);
  const Bytes good = WithRecord(DefaultAttributes());
  Put("ro-crc.ogg", badCrc);
  Put("ro.ogg", good);
  Put("good.ogg", good);
  for (const char* name : {"ro-crc.ogg", "ro.ogg"})
    ASSERT_EQ(chmod(folder_.File(name).c_str(), 0444), 0);
  ASSERT_EQ(chmod(folder_.Path().c_str(), 0777), 0);
  const bool childSaw = test_support::HoldsInChild(test_support::UnprivilegedChild(), [&] {
    testing::FakePrompts prompts;
    SoundController controller(prompts, NumberFormat{"."});
    WriteContext context = context_;
    std::vector<std::string> failures;
    const auto check = [&](bool ok, const char* what) {
      if (!ok) failures.push_back(what);
    };
    const SoundViewState& view = controller.View();

    controller.lstFilesClick("ro-crc.ogg", context);
    check(view.Attrs.BaseValue == "1.0000000" && view.InfoLines.size() == 9, "values shown");
    check(AttrStatusOf(view) == "File has a bad CRC checksum. Click Apply to fix.",
          "the checksum text is not replaced");
    prompts.Answers.push_back(PromptAnswer::No);
    controller.lstFilesClick("good.ogg", context);
    check(prompts.Questions.size() == 1, "a due checksum fix is asked about");

    controller.lstFilesClick("ro.ogg", context);
    check(AttrStatusOf(view) ==
              "File cannot be written in place (Permission denied). Hold Shift and click Apply "
              "to save a copy.",
          "said at load when nothing else is");
    controller.DataChanged(AttrField::BaseValue, "1.5");
    controller.btnApplyClick(context);
    const std::string refused = kProblem + "ro.ogg: Permission denied";
    check(view.AttrStatusVisible && AttrStatusOf(view) == refused,
          "in-place write reported as a failed write");
    check(view.ApplyEnabled && controller.AttrsChanged(), "still unsaved");

    prompts.Answers.push_back(PromptAnswer::Yes);
    check(controller.lstFilesClick("good.ogg", context).Answer == SaveAnswer::Stay,
          "a failed write stays");
    check(prompts.Questions.size() == 2 && prompts.SaveAsAsked.empty(),
          "yes writes in place, no save dialog");
    check(AttrStatusOf(view) == refused, "yes reports the write's reason");

    context.ShiftDown = true;
    prompts.SaveAsPaths.push_back(folder_.File("copy.ogg"));
    controller.btnApplyClick(context);
    check(controller.CurrentFileName() == "copy.ogg", "saved as a copy");
    for (const std::string& failure : failures) std::fprintf(stderr, "%s\n", failure.c_str());
    return failures.empty() && prompts.Unscripted() == 0;
  });
  ASSERT_EQ(chmod(folder_.Path().c_str(), 0755), 0);
  EXPECT_TRUE(childSaw);
  EXPECT_EQ(OnDisk("ro-crc.ogg"), badCrc);
  EXPECT_EQ(OnDisk("ro.ogg"), good);
  EXPECT_EQ(FolderEntries(folder_.Path()),
            (std::vector<std::string>{"copy.ogg", "good.ogg", "ro-crc.ogg", "ro.ogg"}));
  const SoundLoadResult copy = LoadSoundFile(folder_.File("copy.ogg"));
  EXPECT_EQ(copy.Attributes.BaseValue, 1.5f);
  EXPECT_FALSE(copy.CrcMismatch);
}
#endif  // _WIN32

TEST(IsReselectableName, FirstOggAtTheVeryEnd) {
  EXPECT_TRUE(IsReselectableName("a.ogg"));
  EXPECT_FALSE(IsReselectableName(".ogg"));
  EXPECT_FALSE(IsReselectableName("a.ogg.ogg"));
  EXPECT_FALSE(IsReselectableName("A.OGG"));
  EXPECT_FALSE(IsReselectableName("Folder Selection."));
}

}  // namespace
}  // namespace kelbrin
