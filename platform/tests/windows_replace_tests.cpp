// Windows only: putting a finished temporary file in its target's place when the system's
// calls fail half-way or another program holds one of the files. The calls are replaced by
// doubles that fail as a disk or another program can make them fail.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_ops.h"
#include "platform/windows_replace_calls.h"
#include "test_support/scratch_folder.h"
#include "windows_file_helpers.h"

namespace {

using platform::windows::kReplaceAttempts;
using platform::windows::ReplaceCalls;
using platform::windows::SystemReplaceCalls;
using test_support::ScratchFolder;

DWORD RealMove(const std::wstring& from, const std::wstring& to) {
  return SystemReplaceCalls().moveFile(from, to);
}

// What the folder holds after a write of "new" over "old": the target's bytes (none when the
// name is empty) and the bytes of every other file in it, sorted.
struct Outcome {
  std::optional<std::string> target;
  std::vector<std::string> others;
  bool operator==(const Outcome&) const = default;
};

Outcome OutcomeIn(const ScratchFolder& folder, const std::string& name) {
  Outcome outcome;
  for (const auto& [entry, bytes] : folder.Snapshot()) {
    const std::string text(bytes.begin(), bytes.end());
    if (entry == name) {
      outcome.target = text;
    } else {
      outcome.others.push_back(text);
    }
  }
  std::sort(outcome.others.begin(), outcome.others.end());
  return outcome;
}

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  out << "target: " << outcome.target.value_or("(none)") << ", others:";
  for (const std::string& other : outcome.others) out << " " << other;
  return out;
}

// ReplaceFileW can fail after it has moved the old file: with a backup name it leaves it
// there (ERROR_UNABLE_TO_MOVE_REPLACEMENT_2), without one it is gone. The temporary file is
// then the only complete copy of the new bytes, and is removed only when the target's name
// holds the old bytes again.
TEST(WindowsReplaceTest, AReplacementThatFailsHalfWayNeverLosesBothCopies) {
  using Replace = std::function<DWORD(const std::wstring&, const std::wstring&, const std::wstring&)>;
  using Move = std::function<DWORD(const std::wstring&, const std::wstring&)>;
  const Replace namesKept = [](auto&, auto&, auto&) -> DWORD { return ERROR_UNABLE_TO_MOVE_REPLACEMENT; };
  const Replace oldMovedToBackup = [](const std::wstring& target, const std::wstring&,
                                      const std::wstring& backup) -> DWORD {
    RealMove(target, backup);
    return ERROR_UNABLE_TO_MOVE_REPLACEMENT_2;
  };
  // As the call behaves when given no backup name: the old file is deleted.
  const Replace oldDeleted = [](const std::wstring& target, auto&, auto&) -> DWORD {
    DeleteFileW(target.c_str());
    return ERROR_UNABLE_TO_MOVE_REPLACEMENT;
  };
  // Renames of the temporary file (as the replacement names it) fail; others (putting the old
  // file back) work.
  std::wstring temporary;
  const Move temporaryStuck = [&](const std::wstring& from, const std::wstring& to) -> DWORD {
    return from == temporary ? ERROR_ACCESS_DENIED : RealMove(from, to);
  };
  const Move everyRenameFails = [](auto&, auto&) -> DWORD { return ERROR_ACCESS_DENIED; };
  const Move renamesWork = RealMove;

  const struct {
    const char* name;
    Replace replace;
    Move move;
    bool saved;
    Outcome outcome;
  } cases[] = {
      {"names kept, the rename works", namesKept, renamesWork, true, {"new", {}}},
      {"names kept, the rename fails", namesKept, temporaryStuck, false, {"old", {}}},
      {"old file at the backup name, put back", oldMovedToBackup, temporaryStuck, false, {"old", {}}},
      {"old file at the backup name, stuck there", oldMovedToBackup, everyRenameFails, false,
       {std::nullopt, {"new", "old"}}},
      {"old file deleted, the rename fails", oldDeleted, everyRenameFails, false,
       {std::nullopt, {"new"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string target = folder.File("model.ogf");
    Write(target, "old");
    int pauses = 0;
    const auto replace = [&](const std::wstring& to, const std::wstring& replacement,
                             const std::wstring& backup) {
      temporary = replacement;
      return c.replace(to, replacement, backup);
    };
    CallsInUse calls(
        {.replaceFile = replace, .moveFile = c.move, .writeFile = {}, .pause = [&](int) { ++pauses; }});
    const int error = platform::ReplaceFileContents(target, "new", 3);
    EXPECT_EQ(error == 0, c.saved) << platform::SystemMessage(error);
    EXPECT_EQ(OutcomeIn(folder, "model.ogf"), c.outcome);
    EXPECT_EQ(pauses, 0) << "no other program holds a file";
  }
}

// Another program holding the target or the fresh temporary file (a scanner, the game, a
// player) is waited for a few times before the write gives up with the system's reason.
TEST(WindowsReplaceTest, AFileHeldByAnotherProgramIsTriedAgain) {
  const struct {
    const char* name;
    bool holdTemporary;      // else the target is held
    int releasedAfterPause;  // 0: never
  } cases[] = {
      {"target held, let go", false, 1},
      {"target held throughout", false, 0},
      {"temporary file held, let go", true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string target = folder.File("sound.ogg");
    Write(target, "old");
    std::unique_ptr<ExclusiveHold> hold;
    if (!c.holdTemporary) hold = std::make_unique<ExclusiveHold>(target);
    ReplaceCalls calls = SystemReplaceCalls();
    const auto systemReplace = calls.replaceFile;
    calls.replaceFile = [&](const std::wstring& to, const std::wstring& replacement,
                            const std::wstring& backup) {
      // The scanner opens the temporary file as soon as it is closed.
      if (c.holdTemporary && !hold && c.releasedAfterPause > 0) {
        hold = std::make_unique<ExclusiveHold>(platform::Utf8FromPath(replacement));
        EXPECT_TRUE(hold->Holds());
      }
      return systemReplace(to, replacement, backup);
    };
    int pauses = 0;
    calls.pause = [&](int failed) {
      ++pauses;
      EXPECT_EQ(failed, pauses);
      if (failed == c.releasedAfterPause) hold->Release();
    };
    CallsInUse inUse(calls);
    const int error = platform::ReplaceFileContents(target, "new", 3);
    if (c.releasedAfterPause > 0) {
      EXPECT_EQ(error, 0) << platform::SystemMessage(error);
      EXPECT_EQ(pauses, c.releasedAfterPause);
      EXPECT_EQ(OutcomeIn(folder, "sound.ogg"), (Outcome{"new", {}}));
    } else {
      EXPECT_EQ(platform::SystemMessage(error), SystemText(ERROR_SHARING_VIOLATION));
      EXPECT_EQ(pauses, kReplaceAttempts - 1);
      hold.reset();
      EXPECT_EQ(OutcomeIn(folder, "sound.ogg"), (Outcome{"old", {}}));
    }
  }
}

}  // namespace
