// tavrin-cli render: the picture of a model, or one picture per model of a tree.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"
#include "Language.h"
#include "ModelPicture.h"
#include "RenderTexts.h"
#include "cli_support/json_string.h"
#include "cli_support/printed_text.h"
#include "model_editor/core/OGFFolderWalk.h"
#include "platform/interrupts.h"
#include "platform/path_kind.h"
#include "platform/paths.h"

namespace {

using tavrin::Said;

// The help printed when PrintHelpIfAsked finds it asked for; the default sizes it names are the
// ones RunRender sets.
constexpr const char* kHelp =
    "Usage: tavrin-cli render MODEL --output FILE.png [OPTIONS]\n"
    "       tavrin-cli render -r DIR --output-dir THUMBS [OPTIONS]\n"
    "\n"
    "Draws a model as the model view shows it (lit from the viewer, textured, the whole model\n"
    "in the picture) and writes the picture as PNG. With -r, every *.ogf model under DIR\n"
    "(walked as the dump walks) gets its picture under THUMBS, at the model's path below DIR\n"
    "with .png for .ogf. A texture is GAMEDATA/textures/NAME.dds when the model lies under\n"
    "GAMEDATA/meshes (or is found in --textures DIR, then in --base-textures DIR); one that is\n"
    "missing or cannot be read is drawn as a chequered placeholder and named after its model.\n"
    "One line per picture written on stdout, a model that cannot be read or drawn on stderr,\n"
    "then one summary line. Exit status 0 when every picture was written (textures missing or\n"
    "not), 1 when some model failed, 2 when the command line is wrong.\n"
    "\n"
    "  --size WxH            the picture's size (1024x768; 256x192 with -r)\n"
    "  --yaw D, --pitch D    turn the model by D degrees about the vertical axis (30), look\n"
    "                        down on it by D degrees (20)\n"
    "  --textures DIR        the mod's textures folder\n"
    "  --base-textures DIR   the game's textures, looked in after the mod's\n"
    "  --json                one JSON array on stdout, an object {\"model\", \"picture\",\n"
    "                        \"written\", \"missingTextures\", \"problem\"} per model; the\n"
    "                        summary goes to stderr\n";

// The largest width or height --size accepts, the same range kRenderBadSize names.
constexpr int kLargestSide = 8192;

// Splits at the first x or X; each side must be a whole decimal number from 1 to 8192 with nothing
// after it. "640x480" gives 640 and 480, while "640x", "x480", "0x10", "640x480px" and "640" are
// refused, leaving the request as it was.
void ParseSize(const std::string& text, tavrin::PictureRequest& request) {
  const std::size_t x = text.find_first_of("xX");
  int width = 0;
  int height = 0;
  const auto number = [](std::string_view part, int& value) {
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    return error == std::errc{} && end == part.data() + part.size() && value >= 1 &&
           value <= kLargestSide;
  };
  if (x == std::string::npos || !number(std::string_view(text).substr(0, x), width) ||
      !number(std::string_view(text).substr(x + 1), height)) {
    throw UsageError(Said(messages::Message(tavrin::kRenderBadSize, text)));
  }
  request.width = width;
  request.height = height;
}

// An absent option keeps the camera's own value. A given one must be a finite number with nothing
// after it: "30" and "-12.5" pass, while "", "30deg", "inf" and "nan" are refused.
float ParseDegrees(const ParsedArgs& parsed, const char* option, float fallback) {
  if (!parsed.Has(option)) return fallback;
  const std::string text = parsed.Last(option);
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
      !std::isfinite(value)) {
    throw UsageError(Said(messages::Message(tavrin::kRenderBadAngle, option, text)));
  }
  return value;
}

// The picture of the model at `path` found under `folder`: THUMBS, then its path below the
// folder with .png for its extension.
std::string ThumbnailPath(const std::string& folder, const std::string& path,
                          const std::string& thumbs) {
  // The path is taken to begin with the folder text, whose length is cut from its front; leading
  // separators are then dropped. Example: folder "m", path "m/a/b.ogf" and thumbs "t" give
  // "a/b.ogf", then "a/b", then "t" joined with "a/b.png".
  std::string below = path.substr(std::min(folder.size(), path.size()));
  while (!below.empty() && (below.front() == '/' || below.front() == platform::kPathSeparator)) {
    below.erase(0, 1);
  }
  if (below.size() >= 4) below.resize(below.size() - 4);  // the walk lists *.ogf only
  return platform::JoinPath(thumbs, below + ".png");
}

// One model and the picture file it is drawn into.
struct Job {
  std::string model;
  std::string picture;
};

// Runs each job and keeps the counts for the summary. With --json it also builds the array text,
// printed whole only by Finish, so Finish comes once, after the last Do.
class RenderRun {
 public:
  explicit RenderRun(bool json) : json_(json) {}

  void Do(const Job& job, const tavrin::PictureRequest& request, bool makeFolder) {
    const tavrin::PictureOutcome outcome =
        WriteModelPicture(job.model, job.picture, request, makeFolder);
    // Each job counts once in models_ and then once in written_ or failed_; withMissing_ counts
    // the written pictures that have some texture not found.
    ++models_;
    if (outcome.written) {
      ++written_;
      if (!outcome.missingNames.empty()) ++withMissing_;
    } else {
      ++failed_;
      // A failure goes to stderr even with --json, so stdout holds only pictures written or the
      // JSON array.
      cli_support::Print(stderr, "%s\n",
                         Said(messages::Message(tavrin::kPictureFailed, job.model,
                                                Said(outcome.failure, " ")))
                             .c_str());
    }
    if (json_) {
      AddJson(job, outcome);
    } else if (outcome.written) {
      // Without --json only written pictures get a stdout line, followed by a line naming the
      // textures not drawn and their reasons, when there are any.
      std::string line = Said(messages::Message(tavrin::kPictureWritten, job.model, job.picture));
      if (!outcome.texturesNotDrawn.empty()) {
        line += "\n" + Said(messages::Message(tavrin::kPictureTexturesMissing,
                                              Said(outcome.texturesNotDrawn, "; ")));
      }
      cli_support::Print(stdout, "%s\n", line.c_str());
    }
  }

  int Finish(bool interrupted) {
    if (interrupted) {
      cli_support::Print(stderr, "%s\n", Said(messages::Message(tavrin::kPictureInterrupted)).c_str());
    }
    // The opening bracket has been in json_text_ from the start, so with no model the output is
    // "[]", and otherwise the bracket closes on the line after the last object.
    if (json_) cli_support::Put((json_text_ + (models_ == 0 ? "]\n" : "\n]\n")).c_str(), stdout);
    const std::string summary =
        Said(messages::Message(tavrin::kPictureSummary, models_, written_, withMissing_, failed_));
    cli_support::Print(json_ ? stderr : stdout, "%s\n", summary.c_str());
    // An interrupted run fails even when every model it reached was written.
    return failed_ > 0 || interrupted ? kExitFailed : kExitOk;
  }

 private:
  void AddJson(const Job& job, const tavrin::PictureOutcome& outcome) {
    // models_ already counts this job, so the first object gets no comma before it.
    json_text_ += models_ > 1 ? ",\n" : "\n";
    json_text_ += "{\"model\":" + cli_support::JsonString(job.model) +
                  ",\"picture\":" + cli_support::JsonString(job.picture) +
                  ",\"written\":" + (outcome.written ? "true" : "false") +
                  ",\"missingTextures\":[";
    for (std::size_t i = 0; i < outcome.missingNames.size(); ++i) {
      if (i > 0) json_text_ += ',';
      cli_support::AppendJsonString(json_text_, outcome.missingNames[i]);
    }
    json_text_ += "],\"problem\":";
    // A written picture has a null problem; otherwise the failure messages are joined with spaces.
    json_text_ += outcome.written ? "null" : cli_support::JsonString(Said(outcome.failure, " "));
    json_text_ += "}";
  }

  bool json_;
  std::string json_text_ = "[";
  int models_ = 0, written_ = 0, withMissing_ = 0, failed_ = 0;
};

}  // namespace

int RunRender(const std::vector<std::string>& args) {
  const ParsedArgs parsed = ParseArgs(
      args, {{"-r", true}, {"--output", true}, {"--output-dir", true}, {"--size", true},
             {"--yaw", true}, {"--pitch", true}, {"--textures", true},
             {"--base-textures", true}, {"--json", false}});
  if (PrintHelpIfAsked(parsed, kHelp)) return kExitOk;
  const bool tree = parsed.Has("-r");
  // A tree takes no operand and no --output; a single model takes exactly one operand and no
  // --output-dir.
  if (tree ? !parsed.operands.empty() || parsed.Has("--output")
           : parsed.operands.size() != 1 || parsed.Has("--output-dir")) {
    throw UsageError(Said(messages::Message(tavrin::kRenderOneModel)));
  }
  if (!tree && !parsed.Has("--output")) {
    throw UsageError(Said(messages::Message(tavrin::kRenderNeedsOutput)));
  }
  if (tree && !parsed.Has("--output-dir")) {
    throw UsageError(Said(messages::Message(tavrin::kRenderNeedsOutputDir)));
  }

  tavrin::PictureRequest request;
  // A tree's thumbnails default to 256x192; --size, when given, replaces either default.
  if (tree) {
    request.width = 256;
    request.height = 192;
  }
  if (parsed.Has("--size")) ParseSize(parsed.Last("--size"), request);
  request.camera.yawDegrees = ParseDegrees(parsed, "--yaw", request.camera.yawDegrees);
  request.camera.pitchDegrees = ParseDegrees(parsed, "--pitch", request.camera.pitchDegrees);
  request.textures = parsed.Last("--textures");
  request.baseTextures = parsed.Last("--base-textures");
  // A texture folder that is given must exist; an option left out gives an empty value, which is
  // not checked.
  for (const char* option : {"--textures", "--base-textures"}) {
    if (parsed.Has(option) && !platform::IsFolder(parsed.Last(option))) {
      throw UsageError(Said(messages::Message(tavrin::kRenderNotAFolder, parsed.Last(option))));
    }
  }

  RenderRun run(parsed.Has("--json"));
  if (!tree) {
    // makeFolder is false here, so a single picture's folder must already exist, while the
    // pictures of a tree get their subfolders made.
    run.Do({parsed.operands.front(), parsed.Last("--output")}, request, false);
    return run.Finish(false);
  }

  const std::string folder = parsed.Last("-r");
  if (!platform::IsFolder(folder)) {
    throw UsageError(Said(messages::Message(tavrin::kRenderNotAFolder, folder)));
  }
  const std::string thumbs = parsed.Last("--output-dir");
  std::vector<Job> jobs;
  // Every path is gathered before any picture is drawn.
  FindOGFFiles(folder, [&](const std::string& path) {
    jobs.push_back({path, ThumbnailPath(folder, path, thumbs)});
    return true;
  });
  // From here an interrupt stops the loop between models, never in the middle of one, and the run
  // then ends as failed, with the interruption said on stderr.
  platform::NoteInterrupts();
  bool interrupted = false;
  for (const Job& job : jobs) {
    if (platform::InterruptNoted()) {
      interrupted = true;
      break;
    }
    run.Do(job, request, true);
  }
  return run.Finish(interrupted);
}
