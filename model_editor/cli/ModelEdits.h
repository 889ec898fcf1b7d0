#pragma once
// Loading a model, changing its strings and writing it back, as F5 does in the window: the one
// way every tavrin-cli command loads a model, and the one way `set`, `import` and `retexture`
// edit and save one.
#include <optional>
#include <string>
#include <vector>

#include "model_editor/core/ChunkedFile.h"
#include "model_editor/core/OGFFile.h"
#include "model_editor/core/Result.h"
#include "platform/file_stamp.h"

struct ChildEdit {
  int index = 0;
  std::string bytes;  // Windows-1251
};

struct ModelEdits {
  std::optional<std::string> sourceFile, buildName, createName, modifName;
  std::vector<ChildEdit> textures, shaders;
  // The chunks after the meshes; an empty value removes its chunk.
  std::optional<std::string> userData, lodReference;
  std::optional<std::vector<std::string>> motionRefs;

  bool Empty() const;
};

// Loads the model at `path`; a model that cannot be read is reported on stderr with the
// reader's messages ("<path>: Ошибка чтения!", then the messages), which it returns too.
tavrin::Result LoadModel(const std::string& path, TOGFFile& model);
// A model's file read in order to be edited: this run's turn at its folder, kept until the edit
// is written, and what the file looked like before the read, for WriteEdits to tell whether
// another program changed it meanwhile.
struct ReadForEdit {
  platform::FolderTurn turn;
  platform::FileStamp stamp;
};
// LoadModel for a model to be edited: takes the turn (giving back one held) and the stamp first.
tavrin::Result LoadModel(const std::string& path, TOGFFile& model, ReadForEdit& read);
// The same reading only what the texture list reads (the names), into `buffer`.
tavrin::Result LoadModelNames(const std::string& path, TOGFFile& model, TChunkedFile& buffer);

// Why child `index` cannot be edited in a model of `childCount` children, or nothing.
std::optional<std::string> MissingChildText(int index, int childCount);

// What the edits change in `model`, as "texture of child 0 old → new, modif_name a → b" (text
// decoded from Windows-1251); values equal to the model's are left out. Empty: no change.
std::string DescribeEdits(const TOGFFile& model, const ModelEdits& edits);

// Applies the edits (every child index must exist). Refused, with its messages, when the chunks
// after the meshes cannot be read or cannot hold a value given for them.
tavrin::Result ApplyEdits(TOGFFile& model, const ModelEdits& edits);

// Writes the model over `path` through a temporary file. Nothing when it is written, else the
// failure as the window reports it ("Ошибка записи!" and the writer's messages, one a line).
std::optional<std::string> SaveModel(const std::string& path, TOGFFile& model);

namespace cli_support {
class BatchReport;
}

// Edits the loaded model and writes it over `path` (not on a dry run), reporting the change
// with its outcome: "<path>: <changes>: Успешно сохранён!", on a dry run "<path>: would change
// <changes>", a model the edits do not change as unchanged, a failed write on stderr. A file
// that another program changed, replaced or deleted since it was read is not written over.
void WriteEdits(cli_support::BatchReport& report, const std::string& path, TOGFFile& model,
                const ModelEdits& edits, const ReadForEdit& read);
