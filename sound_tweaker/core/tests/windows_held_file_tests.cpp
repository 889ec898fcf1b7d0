// Windows only: a sound another program holds open (a player, the game, a virus scanner) goes
// through the same write as every other file: it is waited for, then refused with the system's
// reason, never called read-only.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/file_ops.h"
#include "platform/paths.h"
#include "platform/windows_error.h"
#include "platform/windows_replace_calls.h"
#include "record_update.h"
#include "sound_fixtures.h"
#include "windows_file_helpers.h"

namespace kelbrin {
namespace {

using platform::windows::ReplaceCalls;

TEST(KelbrinHeldFileTest, AHeldSoundIsWaitedForThenRefusedWithTheSystemsReason) {
  const struct {
    const char* name;
    int releasedAfterPause;  // 0: held throughout
  } cases[] = {{"let go after the first pause", 1}, {"held throughout", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::ScratchFolder folder;
    const std::string path = folder.File("шаги.ogg");
    const testing::Bytes original = testing::MakeSoundFile({});
    testing::WriteWholeFile(path, original);
    ExclusiveHold hold(path);  // others may read it, nobody may write it, as a player holds it
    ASSERT_TRUE(hold.Holds());
    int pauses = 0;
    ReplaceCalls calls = platform::windows::SystemReplaceCalls();
    calls.pause = [&](int failed) {
      ++pauses;
      if (failed == c.releasedAfterPause) hold.Release();
    };
    CallsInUse counted(calls);
    RecordChanges changes;
    changes.BaseValue = "0.5";
    const RecordUpdateResult result = UpdateRecordFile(path, changes, false);
    hold.Release();
    const std::string said = messages::Render(result.Report, messages::Language::kEnglish, "\n");
    EXPECT_EQ(said.find("read-only"), std::string::npos) << said;
    if (c.releasedAfterPause > 0) {
      EXPECT_EQ(result.Outcome, UpdateOutcome::Written) << said;
      EXPECT_EQ(pauses, c.releasedAfterPause);
      EXPECT_NE(testing::ReadWholeFile(path), original);
    } else {
      EXPECT_EQ(result.Outcome, UpdateOutcome::Refused);
      EXPECT_EQ(pauses, platform::windows::kReplaceAttempts - 1);
      const std::string reason =
          platform::SystemMessage(platform::windows::ErrorFromCode(ERROR_SHARING_VIOLATION));
      EXPECT_NE(said.find(reason), std::string::npos) << said;
      EXPECT_EQ(testing::ReadWholeFile(path), original);
    }
  }
}

}  // namespace
}  // namespace kelbrin
