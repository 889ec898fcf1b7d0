/*
 * Loads models, describes and applies string edits, and writes them back for the editing commands.
 * Every load goes through Loaded, which prints a failed read to stderr and hands the result on.
 * WriteEdits ties the rest together: it describes the changes against the model as loaded, refuses
 * a file whose stamp changed since the read, then either applies the edits to a copy and checks
 * the file can be written (dry run) or applies them to the model and saves it. Each outcome goes
 * to the BatchReport. The three-argument LoadModel must be called before WriteEdits so that
 * read.stamp reflects the file before the read.
 */
#include "ModelEdits.h"

#include <cstdio>

#include "Commands.h"
#include "Language.h"
#include "ModelProperties.h"
#include "ModelTable.h"
#include "cli_support/batch_report.h"
#include "cli_support/printed_text.h"
#include "model_editor/core/Cp1251.h"
#include "model_editor/core/ModelMessages.h"
#include "model_editor/core/OGFProperties.h"

namespace {

// A successful result passes straight through. A failed one is printed as "<path>: " with the
// read-error message and then the reader's messages, and is still returned so the caller can check
// it.
tavrin::Result Loaded(const std::string& path, tavrin::Result loaded) {
  if (loaded) return loaded;
  cli_support::Print(stderr, "%s: %s\n", path.c_str(),
                     Said(messages::Message(tavrin::kReadError)).c_str());
  PrintMessages(loaded.problems);
  return loaded;
}

// The messages' lines (CR LF in the window's texts) as lines of a terminal.
std::string LogLines(const std::string& log) {
  // Each piece, the first included, gets a leading "\n", so the result starts on a new line after
  // the caller's header. Example: "a\r\nb" gives end 1, adds "\na", moves start to 3, then finds
  // no more CR LF and adds "\nb", for "\na\nb". An empty log gives "\n".
  std::string lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = log.find("\r\n", start);
    // When no CR LF is left, end is npos and substr takes the rest of the log.
    lines += "\n" + log.substr(start, end == std::string::npos ? end : end - start);
    if (end == std::string::npos) return lines;
    start = end + 2;
  }
}

// Why a model's file is not written over: another run's write would be lost.
std::optional<std::string> ChangedSinceRead(const std::string& path,
                                            const platform::FileStamp& read) {
  // kGone leaves the switch and reaches the final return, so a deleted or moved file gets its own
  // reason.
  switch (platform::CompareWithRead(path, read)) {
    case platform::SinceRead::kUnchanged:
      return std::nullopt;
    case platform::SinceRead::kChanged:
      return Frame("changed by another program since it was read");
    case platform::SinceRead::kGone:
      break;
  }
  return Frame("deleted or moved by another program since it was read");
}

}  // namespace

// A field set to an empty string still counts as an edit, since only whether each optional is set
// is checked; the same holds for an empty motion-reference list.
bool ModelEdits::Empty() const {
  return !sourceFile && !buildName && !createName && !modifName && textures.empty() &&
         shaders.empty() && !userData && !lodReference && !motionRefs;
}

tavrin::Result LoadModel(const std::string& path, TOGFFile& model) {
  return Loaded(path, model.LoadFromFile(path));
}

// The turn and the stamp are taken before the read, even if the read then fails, so a change
// another program makes between read and write is caught by ChangedSinceRead.
tavrin::Result LoadModel(const std::string& path, TOGFFile& model, ReadForEdit& read) {
  read.turn.Take(path);
  read.stamp = platform::StampOf(path);
  return LoadModel(path, model);
}

tavrin::Result LoadModelNames(const std::string& path, TOGFFile& model, TChunkedFile& buffer) {
  return Loaded(path, model.LoadNamesFromFile(path, buffer));
}

// Only the upper bound is checked. For index 3 with childCount 3 the text is "child 3 does not
// exist; the model has 3 children".
std::optional<std::string> MissingChildText(int index, int childCount) {
  if (index < childCount) return std::nullopt;
  return "child " + std::to_string(index) + " does not exist; the model has " +
         std::to_string(childCount) + " children";
}

// add drops every pair whose old and new values are equal, so edits that only restate the model's
// values give an empty string, which WriteEdits reports as unchanged.
std::string DescribeEdits(const TOGFFile& model, const ModelEdits& edits) {
  std::string described;
  const auto add = [&described](const std::string& name, const std::string& from,
                                const std::string& to) {
    if (from == to) return;
    described += (described.empty() ? "" : ", ") +
                 cli_support::ChangeText(name, Cp1251ToUtf8(from), Cp1251ToUtf8(to));
  };
  // These two arrays and model_table::kDescription are matched by position, so the edit, the
  // model's current value and the column name at index i must all refer to the same string.
  const std::optional<std::string>* strings[] = {&edits.sourceFile, &edits.buildName,
                                                 &edits.createName, &edits.modifName};
  const std::string current[] = {model.GetSourceFile(), model.GetBuildName(), model.GetCreateName(),
                                 model.GetModifName()};
  for (std::size_t i = 0; i < 4; ++i) {
    if (*strings[i]) add(model_table::kDescription[i], current[i], **strings[i]);
  }
  // Each child once, with the last value given for it, as ApplyEdits leaves it.
  for (int child = 0; child < model.ChildCount(); ++child) {
    const std::string of = std::to_string(child);
    for (const auto* list : {&edits.textures, &edits.shaders}) {
      // The last edit for a child wins. For textures {0:"a"} then {0:"b"}, only "b" is described,
      // matching ApplyEdits, whose later SetTexture call overwrites the earlier one.
      const ChildEdit* last = nullptr;
      for (const ChildEdit& edit : *list) {
        if (edit.index == child) last = &edit;
      }
      if (!last) continue;
      // The edit list is told apart by its address, which picks both the column name and the
      // current value to compare.
      const bool texture = list == &edits.textures;
      add(Frame(std::string(texture ? model_table::kTexture : model_table::kShader) + " of child " +
                of),
          texture ? model.GetTexture(child) : model.GetShader(child), last->bytes);
    }
  }
  if (edits.userData || edits.motionRefs || edits.lodReference) {
    // A tail that cannot be read shows its values as empty here; ApplyEdits refuses the edit.
    ROgfProperties current;
    (void)ReadOgfProperties(model.Tail, current);
    if (edits.userData) add(model_table::kProperties[0], current.UserData, *edits.userData);
    if (edits.motionRefs) {
      // Both lists are compared as text, so two lists with the same text count as no change.
      add(model_table::kProperties[1], MotionRefsText(current.MotionRefs),
          MotionRefsText(*edits.motionRefs));
    }
    if (edits.lodReference)
      add(model_table::kProperties[2], current.LodReference, *edits.lodReference);
  }
  return described;
}

// The strings and children are set first and the chunks after the meshes last. A refusal there
// returns with the earlier fields already changed on the model; WriteEdits then reports the
// failure and does not save.
tavrin::Result ApplyEdits(TOGFFile& model, const ModelEdits& edits) {
  if (edits.sourceFile) model.SetSourceFile(*edits.sourceFile);
  if (edits.buildName) model.SetBuildName(*edits.buildName);
  if (edits.createName) model.SetCreateName(*edits.createName);
  if (edits.modifName) model.SetModifName(*edits.modifName);
  for (const ChildEdit& edit : edits.textures) model.SetTexture(edit.index, edit.bytes);
  for (const ChildEdit& edit : edits.shaders) model.SetShader(edit.index, edit.bytes);
  // A tail that cannot be read, or a value its chunk cannot hold, is refused with its message.
  if (edits.userData) {
    if (tavrin::Result set = SetOgfUserData(model.Tail, *edits.userData); !set) return set;
  }
  if (edits.motionRefs) {
    if (tavrin::Result set = SetOgfMotionRefs(model.Tail, *edits.motionRefs); !set) return set;
  }
  // The last step returns its own result, success or refusal.
  if (edits.lodReference) return SetOgfLodReference(model.Tail, *edits.lodReference);
  return {};
}

namespace {

// A write refused, as the window reports it: "Ошибка записи!", then the messages one a line.
std::string WriteRefusal(const messages::Messages& problems) {
  // The write-error message comes first, then each of the writer's messages on its own line.
  return Said(messages::Message(tavrin::kWriteError)) + LogLines(Said(problems));
}

}  // namespace

std::optional<std::string> SaveModel(const std::string& path, TOGFFile& model) {
  if (const tavrin::Result saved = model.SaveToFile(path); !saved) {
    return WriteRefusal(saved.problems);
  }
  return std::nullopt;
}

// The description is taken before ApplyEdits changes the model, so its old values are the ones
// that were loaded.
void WriteEdits(cli_support::BatchReport& report, const std::string& path, TOGFFile& model,
                const ModelEdits& edits, const ReadForEdit& read) {
  const std::string changes = DescribeEdits(model, edits);
  // A model the edits do not change is reported unchanged without the file being checked or
  // touched.
  if (changes.empty()) return report.Unchanged(path, Frame("unchanged"));
  // The on-disk check comes before any edit is applied, so a file changed by another program is
  // neither edited nor written.
  if (const std::optional<std::string> changed = ChangedSinceRead(path, read.stamp)) {
    return report.Failed(path, changes + ": " + Frame("not written") + ": " + *changed);
  }
  const auto refused = [&](const tavrin::Result& refusal) {
    report.Failed(path,
                  changes + ": " + Frame("not written") + ": " + WriteRefusal(refusal.problems));
  };
  if (report.DryRun()) {
    // The edits are made on a copy and the file is checked as the save checks it, so that a
    // dry run refuses what the write would refuse.
    TOGFFile edited = model;
    if (const tavrin::Result applied = ApplyEdits(edited, edits); !applied) return refused(applied);
    if (const tavrin::Result writable = TChunkedFile::CheckWritable(path); !writable) {
      return refused(writable);
    }
    return report.Written(path, Frame("would change " + changes));
  }
  // A real run edits the loaded model in place, so the caller's model holds the new values
  // afterwards.
  if (const tavrin::Result applied = ApplyEdits(model, edits); !applied) return refused(applied);
  if (const std::optional<std::string> failure = SaveModel(path, model)) {
    return report.Failed(path, changes + ": " + Frame("not written") + ": " + *failure);
  }
  // Only a write that succeeded is reported as written, with the saved message after the changes.
  report.Written(path, changes + ": " + Said(messages::Message(tavrin::kSaved)));
}
