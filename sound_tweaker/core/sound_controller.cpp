#include "sound_controller.h"

#include <filesystem>
#include <utility>

#include "info_lines.h"
#include "platform/file_ops.h"
#include "sound_messages.h"

namespace kelbrin {

namespace {

std::string& BoxText(AttrTexts& texts, AttrField box) {
  switch (box) {
    case AttrField::BaseValue:
      return texts.BaseValue;
    case AttrField::MinDist:
      return texts.MinDist;
    case AttrField::MaxDist:
      return texts.MaxDist;
    case AttrField::MaxAIDist:
      return texts.MaxAIDist;
  }
  return texts.BaseValue;
}

// The folder part of a chosen path, with its trailing separator.
std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string BareNameOf(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool IsReselectableName(const std::string& name) {
  return name.size() > 4 && name.find(".ogg") == name.size() - 4;
}

SoundController::SoundController(SoundPrompts& prompts, NumberFormat format)
    : prompts_(prompts), format_(std::move(format)) {}

std::optional<AttrField> SoundController::TakeFocusRequest() {
  auto focus = view_.FocusRequest;
  view_.FocusRequest.reset();
  return focus;
}

void SoundController::ShowStatus(std::optional<messages::Message> status, bool error) {
  view_.Status = std::move(status);
  view_.StatusIsError = error;
}

// The user acted on the error shown: it has done its job.
void SoundController::ClearError() {
  if (view_.StatusIsError) ShowStatus(std::nullopt);
}

// Copied values go into the boxes of a file whose record is shown; whether they can be
// written there is Apply's matter.
void SoundController::OfferPaste() { view_.PasteEnabled = copied_ && RecordShown(); }

void SoundController::ShowAttrStatus(std::optional<messages::Message> report) {
  view_.AttrStatusVisible = report.has_value();
  view_.AttrStatus = std::move(report);
}

bool SoundController::FileShown() const { return view_.FileNameCaption != kNoFileSelected; }

// Writing needs a record location and the whole file in memory; any other state never writes.
bool SoundController::WriteAllowed() const { return FileShown() && LoadedFile().CanWrite(); }

bool SoundController::RecordShown() const {
  return FileShown() && LoadedFile().RecordOffset.has_value();
}

void SoundController::ClearFileDisplay() {
  ShowAttrStatus(std::nullopt);
  view_.FileNameCaption = kNoFileSelected;
  view_.InfoLines.clear();
  view_.InfoSelectedIndex = -1;
  view_.Attrs = AttrTexts{};
  shown_.reset();
  attrsChanged_ = false;
  view_.ApplyEnabled = false;
  view_.RevertEnabled = false;
  view_.CopyEnabled = false;
  ShowStatus(std::nullopt);
  OfferPaste();
}

void SoundController::ShowAttributes(const TSoundAttributes& record) {
  view_.Attrs.GameTypeIndex = GameTypeIndexOf(record.GameType);
  view_.Attrs.BaseValue = FormatAttrNumber(record.BaseValue, format_);
  view_.Attrs.MinDist = FormatAttrNumber(record.MinDist, format_);
  view_.Attrs.MaxDist = FormatAttrNumber(record.MaxDist, format_);
  view_.Attrs.MaxAIDist = FormatAttrNumber(record.MaxAIDist, format_);
  view_.CopyEnabled = true;
  currentAttrs_ = record;
  shown_ = ShownAttrs{view_.Attrs, record};
}

bool SoundController::CollectAttributes(TSoundAttributes& out) {
  const CollectResult result =
      kelbrin::CollectAttributes(view_.Attrs, format_, shown_ ? &*shown_ : nullptr);
  if (!result.Record) {
    ShowStatus(result.Failure.Problem, true);
    if (result.Failure.ShowMessageBox) prompts_.ShowMessage(messages::Message(kFloatNotValid));
    view_.FocusRequest = result.Failure.Focus;
    return false;
  }
  out = *result.Record;
  return true;
}

QueryResult SoundController::lstFilesClick(const std::string& entryText,
                                           const WriteContext& context) {
  QueryResult query = QuerySaveChanges(context);
  if (query.Answer == SaveAnswer::Stay) return query;

  ClearFileDisplay();
  update_ = RecordUpdate{};
  currentFileName_ = entryText;
  if (entryText.rfind(kDirPrefix, 0) == 0) return query;
  view_.FileNameCaption = currentFileName_;

  // Taken before the read: a change made while reading makes the stamp older, never newer.
  diskStamp_ = platform::StampOf(context.ListedFolder + currentFileName_);
  SoundLoadResult loaded = LoadSoundFile(context.ListedFolder + currentFileName_);
  update_ = RecordUpdate(loaded);
  const TSoundFile& file = update_.File();
  view_.InfoLines = InfoLinesOf(loaded.Facts);
  if (loaded.ReadThrough) ShowStatus(messages::Message(kReadBytes, loaded.File.BytesRead));
  if (loaded.Record != RecordSource::None) {
    loadedAttrs_ = loaded.Attributes;
    ShowAttributes(loadedAttrs_);
  }
  if (update_.WriteDue()) {
    // Apply writes even without an edit.
    attrsChanged_ = true;
    view_.ApplyEnabled = WriteAllowed();
  }
  ShowAttrStatus(loaded.Report);
  // "Click Apply to fix" where Apply cannot write would send the user nowhere.
  if (loaded.CrcMismatch && loaded.Record == RecordSource::Found && !file.CanWrite()) {
    ShowAttrStatus(messages::Message(kBadCrcTooLargeReport));
  }
  // Nothing else to say: tell before any edit that the file cannot be written in place.
  if (file.WriteError != 0 && file.CanWrite() && !view_.AttrStatus) {
    ShowAttrStatus(
        messages::Message(kNotWritableInPlaceReport, platform::SystemMessage(file.WriteError)));
  }
  view_.InfoSelectedIndex = loaded.SelectFirstInfoLine ? 0 : -1;
  OfferPaste();
  return query;
}

void SoundController::OfferApplyAndRevert() {
  const bool offered = FileShown() && LoadedFile().CommentHeaderFound;
  view_.ApplyEnabled = attrsChanged_ && offered && WriteAllowed();
  // Without a record of this file, Revert would bring back another file's values.
  view_.RevertEnabled = attrsChanged_ && offered && LoadedFile().RecordOffset.has_value();
}

void SoundController::DataChanged(AttrField box, const std::string& text) {
  BoxText(view_.Attrs, box) = text;
  attrsChanged_ = !LoadedFile().HeadersOnly;
  OfferApplyAndRevert();
  // Each keystroke is judged: text that is not a number (a lone minus sign too) is reported at
  // once. An empty box is left to Apply and the save question.
  if (!text.empty() && !ParseAttrNumber(text, format_)) {
    view_.FocusRequest = box;
    ShowStatus(messages::Message(kFloatNotValid), true);
    prompts_.ShowMessage(messages::Message(kFloatNotValid));
  } else {
    ClearError();
  }
}

void SoundController::DataChangedGameType(int index) {
  ClearError();
  view_.Attrs.GameTypeIndex = index;
  attrsChanged_ = !LoadedFile().HeadersOnly;
  OfferApplyAndRevert();
}

AfterWrite SoundController::btnApplyClick(const WriteContext& context) {
  AfterWrite then = AfterWrite::Nothing;
  if (!WriteAllowed()) return then;
  view_.AttrStatus.reset();  // visibility is settled by the writer or the next report
  if (!CollectAttributes(currentAttrs_)) return then;
  attrsChanged_ = false;
  if (!update_.Changes(currentAttrs_)) {
    ShowStatus(messages::Message(kNothingChanged));
    return then;
  }
  WriteSoundFile(context, then);
  if (std::exchange(reloadChosen_, false)) then = Reload(context);
  return then;
}

QueryResult SoundController::QuerySaveChanges(const WriteContext& context) {
  QueryResult result;
  if (!FileShown() || !attrsChanged_) return result;
  if (!WriteAllowed()) return result;  // nothing could be written from here; never ask
  if (!CollectAttributes(currentAttrs_)) {
    result.Answer = SaveAnswer::Stay;
    return result;
  }
  if (!update_.Changes(currentAttrs_)) return result;
  switch (prompts_.AskSaveChanges()) {
    case PromptAnswer::No:
      return result;
    case PromptAnswer::Yes:
      // Reload, asked about a file changed meanwhile, leaves it as it is on disk: the user
      // goes on without the changes.
      if (!WriteSoundFile(context, result.Then) && !std::exchange(reloadChosen_, false))
        result.Answer = SaveAnswer::Stay;
      return result;
    case PromptAnswer::Cancel:
      break;
  }
  result.Answer = SaveAnswer::Stay;
  return result;
}

bool SoundController::WriteSoundFile(const WriteContext& context, AfterWrite& then) {
  if (!WriteAllowed()) return false;

  std::string target = currentFileName_;
  std::string targetPath = context.ListedFolder + currentFileName_;
  std::string folder = context.ListedFolder;
  if (context.ShiftDown) {
    const auto chosen = prompts_.AskSaveAsPath(folder, target);
    if (!chosen) return false;
    target = *chosen;
    targetPath = *chosen;
    folder = FolderOf(*chosen);
  }
  if (!context.ShiftDown && !ConfirmWriteInPlace(targetPath)) return false;
  const bool backup = !context.ShiftDown && !LoadedFile().HeadersOnly && context.RenameOriginals;
  const SoundWriteResult written = update_.Write(currentAttrs_, targetPath, backup, target);
  if (!written.Written) {
    ShowAttrStatus(written.Problem);
    attrsChanged_ = true;  // still unsaved: leaving the file asks again
    return false;
  }
  if (!context.ShiftDown) diskStamp_ = platform::StampOf(targetPath);
  // What the strip said was about the file as loaded ("Click Apply to fix"): written, it is
  // settled, whether Apply or Yes to the save question wrote it.
  ShowAttrStatus(std::nullopt);
  ShowStatus(messages::Message(kWroteBytes, written.BytesWritten));
  view_.ApplyEnabled = false;
  if (!context.ShiftDown) view_.InfoLines = InfoLinesOf(update_.Facts());  // the file as it is now

  if (folder == context.ListedFolder) {
    if (target != currentFileName_) {
      currentFileName_ = BareNameOf(target);
      then = AfterWrite::RelistSelect;
    }
  } else {
    currentFileName_ = kNoFileSelected;
    ClearFileDisplay();
    then = AfterWrite::RelistCleared;
  }
  return true;
}

// The file must still be what was loaded (or last written): another program's change, or its
// deletion, is written over only when the user says so.
bool SoundController::ConfirmWriteInPlace(const std::string& path) {
  const platform::FileStamp now = platform::StampOf(path);
  if (now == diskStamp_) return true;
  switch (prompts_.AskAboutChangedFile(currentFileName_, !now.Exists)) {
    case ChangedFileAnswer::Overwrite:
      return !now.Exists || ReadAgainForOverwrite(path);
    case ChangedFileAnswer::Reload:
      reloadChosen_ = true;
      return false;
    case ChangedFileAnswer::Cancel:
      break;
  }
  attrsChanged_ = true;  // still unsaved: leaving the file asks again
  ShowStatus(messages::Message(kNotWrittenChanged), true);
  return false;
}

// Overwrite writes the record shown onto the file as the other program left it, not the file
// as it was read: whatever else that program changed (the sound itself) stays.
bool SoundController::ReadAgainForOverwrite(const std::string& path) {
  const SoundLoadResult loaded = LoadSoundFile(path);
  if (!loaded.File.CanWrite()) {
    attrsChanged_ = true;  // still unsaved: leaving the file asks again
    ShowStatus(messages::Message(kChangedUnwritable), true);
    return false;
  }
  update_ = RecordUpdate(loaded);
  return true;
}

// The file as it is on disk now replaces what was shown, the user's changes with it. A file
// that is gone leaves the listing too.
AfterWrite SoundController::Reload(const WriteContext& context) {
  attrsChanged_ = false;
  lstFilesClick(currentFileName_, context);
  return diskStamp_.Exists ? AfterWrite::Nothing : AfterWrite::RelistSelect;
}

void SoundController::btnCopyClick() {
  TSoundAttributes copied;
  const bool ok = CollectAttributes(copied);
  if (ok) {
    copiedAttrs_ = copied;
    ClearError();
  }
  copied_ = ok;
  OfferPaste();
}

void SoundController::btnPasteClick() {
  if (!FileShown()) {
    ShowStatus(messages::Message(kNoFileSelectedText));
    return;
  }
  if (!copied_ || !RecordShown()) return;
  ClearError();
  ShowAttributes(copiedAttrs_);
  attrsChanged_ = !LoadedFile().HeadersOnly && update_.Changes(currentAttrs_);
  view_.ApplyEnabled = attrsChanged_ && WriteAllowed();
  view_.RevertEnabled =
      !SameAttributes(currentAttrs_, loadedAttrs_) && LoadedFile().RecordOffset.has_value();
}

void SoundController::btnRevertClick() {
  ClearError();
  ShowAttributes(loadedAttrs_);
  attrsChanged_ = !LoadedFile().HeadersOnly && update_.Changes(currentAttrs_);
  view_.ApplyEnabled = attrsChanged_ && WriteAllowed();
  view_.RevertEnabled = false;
}

}  // namespace kelbrin
