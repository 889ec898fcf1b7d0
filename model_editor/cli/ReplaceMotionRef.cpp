// tavrin-cli set --replace-motion-ref: one motion reference replaced by another in every model
// given, for porting a tree of models between game versions.
#include <string>
#include <vector>

#include "Commands.h"
#include "Language.h"
#include "ModelEdits.h"
#include "ModelProperties.h"
#include "cli_support/batch_report.h"
#include "model_editor/core/Cp1251.h"

namespace {

// Every `from` in `names` becomes `to`; where the list already holds `to`, the replaced name goes
// instead, so that a model never ends up naming one motion file twice. Other names stay as they
// are.
std::vector<std::string> Replaced(const std::vector<std::string>& names, const std::string& from,
                                  const std::string& to) {
  bool holdsTo = false;
  for (const std::string& name : names)
    holdsTo = holdsTo || (!SameMotionRef(name, from) && SameMotionRef(name, to));
  std::vector<std::string> result;
  for (const std::string& name : names) {
    if (!SameMotionRef(name, from)) {
      result.push_back(name);
    } else if (!holdsTo) {
      result.push_back(to);
      holdsTo = true;
    }
  }
  return result;
}

}  // namespace

int RunReplaceMotionRef(const ParsedArgs& parsed) {
  for (const char* other :
       {"--source-file", "--build-name", "--create-name", "--modif-name", "--texture", "--shader",
        "--userdata", "--lod", "--motion-refs", "--add-motion-ref", "--remove-motion-ref"}) {
    if (parsed.Has(other))
      throw UsageError(std::string(other) + " does not go with --replace-motion-ref");
  }
  const std::string value = parsed.Last("--replace-motion-ref");
  const std::size_t equals = value.find('=');
  if (equals == std::string::npos || equals == 0 || equals + 1 == value.size()) {
    throw UsageError("--replace-motion-ref wants OLD=NEW, got '" + value + "'");
  }
  const std::string from = GameBytesFromArgument(value.substr(0, equals), "--replace-motion-ref");
  const std::string to = GameNameFromArgument(value.substr(equals + 1), "--replace-motion-ref");
  if (MotionRefProblem(from) || MotionRefProblem(to)) {
    throw UsageError("--replace-motion-ref: a name holds no ','");
  }
  const std::vector<std::string> files = ModelFilesOf(parsed);

  cli_support::BatchReport report("models", parsed.Has("--dry-run"), parsed.Has("--verbose"));
  TOGFFile model;
  for (const std::string& path : files) {
    if (report.Interrupted()) break;
    ROgfProperties properties;
    report.PutBackOldBytes(path, Frame);
    ReadForEdit read;
    if (!LoadModel(path, model, read) || !ReadModelProperties(path, model, properties)) {
      report.Failed(path, Frame("not written"));
      continue;
    }
    ModelEdits edits;
    edits.motionRefs = Replaced(properties.MotionRefs, from, to);
    WriteEdits(report, path, model, edits, read);
  }
  return report.Finish(Frame);
}
