#pragma once
// The record state of one window and one method per user action. The window forwards each
// event and renders View() afterwards; nothing here knows the toolkit.
#include <optional>
#include <string>
#include <vector>

#include "messages/message.h"
#include "platform/file_stamp.h"
#include "record_update.h"
#include "sound_attributes.h"
#include "sound_file.h"
#include "sound_prompts.h"

namespace kelbrin {

inline constexpr const char* kNoFileSelected = "< No File Selected >";
inline constexpr const char* kDirPrefix = "<dir>  ";  // list entries of sub-folders

// Everything the window shows; re-render it after every call. Messages become text only in the
// window.
struct SoundViewState {
  std::string FileNameCaption = kNoFileSelected;  // the file's name, or kNoFileSelected
  std::optional<messages::Message> AttrStatus;    // what the file needs, or why it cannot
  bool AttrStatusVisible = false;
  std::vector<std::string> InfoLines;  // cmbInfo
  int InfoSelectedIndex = -1;          // -1: none selected
  // cmbGameType (-1: none) and the four number boxes. Setting them in the window must not
  // call back into DataChanged (guard while rendering).
  AttrTexts Attrs;
  bool ApplyEnabled = false;
  bool RevertEnabled = false;
  bool CopyEnabled = false;
  bool PasteEnabled = false;
  std::optional<messages::Message> Status;  // the outcome of the last action
  bool StatusIsError = false;  // an error: it stays until the user acts (no hint hides it)
  std::optional<AttrField> FocusRequest;  // one-shot: move the focus there, then TakeFocusRequest()
};

// What the window knows at the moment a write may happen.
struct WriteContext {
  std::string ListedFolder;     // caption of pnlCurrentDir, ending in a path separator
  bool ShiftDown = false;       // Save as... instead of writing in place
  bool RenameOriginals = true;  // cbxRenameOriginals
};

enum class SaveAnswer { Proceed, Stay };

// What the window does after a write.
enum class AfterWrite {
  Nothing,        // keep everything as shown
  RelistSelect,   // relist the folder; select and load CurrentFileName when
                  // IsReselectableName(CurrentFileName) holds (via lstFilesClick)
  RelistCleared,  // the file was saved into another folder: make ListedFolder the current
                  // directory again and relist it; the display is already cleared
};

struct QueryResult {
  SaveAnswer Answer = SaveAnswer::Proceed;
  AfterWrite Then = AfterWrite::Nothing;  // when the question led to a write
};

// A name that a relist selects again: longer than four characters and its first ".ogg"
// (letter case significant) stands at its very end.
bool IsReselectableName(const std::string& name);

class SoundController {
 public:
  SoundController(SoundPrompts& prompts, NumberFormat format);

  const SoundViewState& View() const { return view_; }
  std::optional<AttrField> TakeFocusRequest();

  // A list entry was selected (entry text as listed). Asks the save question first; on Stay
  // the window selects again the entry equal to CurrentFileName() (case ignored) and stops.
  // A "<dir>  " entry only clears the display. `context.ListedFolder` locates the file.
  QueryResult lstFilesClick(const std::string& entryText, const WriteContext& context);

  // Resets the file-related display and flags (used on directory changes, too).
  void ClearFileDisplay();

  // For the window's own handlers that name the current entry (a folder entered, a name
  // picked in the open dialog) before the display is cleared and the folder relisted.
  void SetCurrentFileName(const std::string& name) { currentFileName_ = name; }

  // A number box was edited by the user / a type was chosen by the user. A text that is
  // not a number is reported at once (status bar, message box, focus back to the box).
  void DataChanged(AttrField box, const std::string& text);
  void DataChangedGameType(int index);

  // The Apply button. Returns what the window does afterwards.
  AfterWrite btnApplyClick(const WriteContext& context);

  // Asked before leaving the current file (another file, another folder, closing).
  QueryResult QuerySaveChanges(const WriteContext& context);

  void btnCopyClick();
  void btnPasteClick();
  void btnRevertClick();

  // State, read-only, for the window and tests.
  const std::string& CurrentFileName() const { return currentFileName_; }
  const TSoundFile& LoadedFile() const { return update_.File(); }
  const TSoundAttributes& LoadedAttrs() const { return loadedAttrs_; }
  const TSoundAttributes& CurrentAttrs() const { return currentAttrs_; }
  // The record the file holds (as last loaded or written).
  const TSoundAttributes& SavedAttrs() const { return update_.OnDisk(); }
  // A write is due without an edit (a wrong checksum, an inserted record).
  bool WriteDue() const { return update_.WriteDue(); }
  const TSoundAttributes& CopiedAttrs() const { return copiedAttrs_; }
  bool AttrsChanged() const { return attrsChanged_; }
  bool HeadersOnly() const { return LoadedFile().HeadersOnly; }
  bool CommentHeaderFound() const { return LoadedFile().CommentHeaderFound; }

 private:
  void ShowAttributes(const TSoundAttributes& record);
  bool CollectAttributes(TSoundAttributes& out);
  bool WriteSoundFile(const WriteContext& context, AfterWrite& then);
  bool ConfirmWriteInPlace(const std::string& path);
  bool ReadAgainForOverwrite(const std::string& path);
  AfterWrite Reload(const WriteContext& context);
  void ShowAttrStatus(std::optional<messages::Message> report);
  void ShowStatus(std::optional<messages::Message> status, bool error = false);
  void OfferPaste();
  void ClearError();
  bool WriteAllowed() const;
  bool RecordShown() const;
  bool FileShown() const;
  void OfferApplyAndRevert();

  SoundPrompts& prompts_;
  NumberFormat format_;
  SoundViewState view_;
  std::string currentFileName_;
  RecordUpdate update_;  // the loaded file and what it holds on disk
  // The file as it was when loaded or last written: another program's change is not overwritten
  // unasked.
  platform::FileStamp diskStamp_;
  bool reloadChosen_ = false;  // the last write found the file changed and the user chose Reload
  TSoundAttributes loadedAttrs_{};
  TSoundAttributes currentAttrs_{};
  TSoundAttributes copiedAttrs_{};
  std::optional<ShownAttrs> shown_;  // what ShowAttributes put into the boxes last
  bool copied_ = false;              // copiedAttrs_ holds values taken by Copy
  bool attrsChanged_ = false;
};

}  // namespace kelbrin
