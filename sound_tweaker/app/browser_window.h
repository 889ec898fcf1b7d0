#pragma once
// Kelbrin's window: browses folders, shows and edits the sound attributes of the selected
// .ogg file. Controls are named as in the window's definition (object names too); the record
// logic lives in the controller, the window forwards events and renders its view.
#include <QWidget>

#include <optional>

#include "rendered_prompts.h"
#include "sound_controller.h"
#include "sound_format.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class TCaptionPanel;
class TFileListBox;
class TSoundPreview;
class TWindowPrompts;

class TWexaForm : public QWidget {
  Q_OBJECT
 public:
  // Lists `startFolder` at first, or the process's current directory when it is empty.
  explicit TWexaForm(TWindowPrompts& prompts, const QString& startFolder = QString(),
                     QWidget* parent = nullptr);
  ~TWexaForm() override;

  const kelbrin::SoundController& Controller() const { return controller_; }
  bool ShiftDown() const { return shift_down_; }
  bool CtrlDown() const { return ctrl_down_; }
  const QString& ProgramDir() const { return program_dir_; }

  // Lists the listed folder (the caption of pnlCurrentDir). The window keeps that folder
  // itself; the process's current directory never follows it.
  void ListCurrentDirectory();
  // Relists and, when the current file name passes the reselect test, selects and loads it.
  void RefreshFileList();
  // Relists and selects and loads the sound `name` of the current directory, as a click on
  // it would (the program's file argument).
  void ShowFileAtStart(const QString& name);
  // Shows a hint's status-bar part (the text after its first bar).
  void ApplicationHint(const QString& hint);

  // The controls, by their design names; the window owns and changes them.
  QFrame* pnlMetaControl() const { return pnlMetaControl_; }
  QPushButton* btnSelectDirectory() const { return btnSelectDirectory_; }
  QCheckBox* cbxRenameOriginals() const { return cbxRenameOriginals_; }
  QFrame* pnlHelpAbout() const { return pnlHelpAbout_; }
  QPushButton* btnHelp() const { return btnHelp_; }
  QPushButton* btnAbout() const { return btnAbout_; }
  TCaptionPanel* pnlCurrentDir() const { return pnlCurrentDir_; }
  QFrame* pnlFileList() const { return pnlFileList_; }
  TFileListBox* lstFiles() const { return lstFiles_; }
  QFrame* pnlControl() const { return pnlControl_; }
  QFrame* pnlAttributes() const { return pnlAttributes_; }
  TCaptionPanel* pnlFileName() const { return pnlFileName_; }
  QLabel* lblInfo() const { return lblInfo_; }
  QComboBox* cmbInfo() const { return cmbInfo_; }
  QLabel* lblGameSoundType() const { return lblGameSoundType_; }
  QComboBox* cmbGameType() const { return cmbGameType_; }
  QLabel* lblBaseValue() const { return lblBaseValue_; }
  QLineEdit* txtBaseValue() const { return txtBaseValue_; }
  QLabel* lblMinDist() const { return lblMinDist_; }
  QLineEdit* txtMinDist() const { return txtMinDist_; }
  QLabel* lblMaxDist() const { return lblMaxDist_; }
  QLineEdit* txtMaxDist() const { return txtMaxDist_; }
  QLabel* lblMaxAIDist() const { return lblMaxAIDist_; }
  QLineEdit* txtMaxAIDist() const { return txtMaxAIDist_; }
  TCaptionPanel* pnlAttrStatus() const { return pnlAttrStatus_; }
  QFrame* pnlFileChange() const { return pnlFileChange_; }
  QPushButton* btnApply() const { return btnApply_; }
  QPushButton* btnRevert() const { return btnRevert_; }
  QPushButton* btnCopy() const { return btnCopy_; }
  QPushButton* btnPaste() const { return btnPaste_; }
  QStatusBar* sbStatus() const { return sbStatus_; }
  // The Play/Stop button, the distance and the waveform.
  TSoundPreview* preview() const { return preview_; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;  // FormCloseQuery

 private:
  QFrame* pnlMetaControl_;
  QPushButton* btnSelectDirectory_;
  QCheckBox* cbxRenameOriginals_;
  QFrame* pnlHelpAbout_;
  QPushButton* btnHelp_;
  QPushButton* btnAbout_;
  TCaptionPanel* pnlCurrentDir_;
  QFrame* pnlFileList_;
  TFileListBox* lstFiles_;
  QFrame* pnlControl_;
  QFrame* pnlAttributes_;
  TCaptionPanel* pnlFileName_;
  QLabel* lblInfo_;
  QComboBox* cmbInfo_;
  QLabel* lblGameSoundType_;
  QComboBox* cmbGameType_;
  QLabel* lblBaseValue_;
  QLineEdit* txtBaseValue_;
  QLabel* lblMinDist_;
  QLineEdit* txtMinDist_;
  QLabel* lblMaxDist_;
  QLineEdit* txtMaxDist_;
  QLabel* lblMaxAIDist_;
  QLineEdit* txtMaxAIDist_;
  TCaptionPanel* pnlAttrStatus_;
  QFrame* pnlFileChange_;
  QPushButton* btnApply_;
  QPushButton* btnRevert_;
  QPushButton* btnCopy_;
  QPushButton* btnPaste_;
  QStatusBar* sbStatus_;
  TSoundPreview* preview_;

  void CreateControls();
  void ApplyHints();
  void ConnectEvents();
  void DockPanels();
  // The strip grows upwards to show a long report whole, never over the number boxes.
  void PlaceAttrStatus();

  // Event handlers.
  void FormCreate(const QString& startFolder);
  void btnSelectDirectoryClick();
  void pnlCurrentDirClick();
  void btnMouseDown(Qt::KeyboardModifiers modifiers);
  void lstFilesClick();
  void lstFilesDblClick();
  void lstFilesKeyPress();
  void pnlFileNameClick();
  void btnHelpClick();
  void btnAboutClick();
  void btnApplyClick();
  void btnCopyClick();
  void btnPasteClick();
  void btnRevertClick();
  void DataChanged(kelbrin::AttrField box, const QString& text);
  void DataChangedGameType(int index);

  // Relists and selects `name` when it passes the reselect test.
  void RefreshFileListSelecting(const QString& name);
  // What a write asks of the window afterwards.
  void FollowWrite(kelbrin::AfterWrite then);
  // Selects the entry equal to `name` (case ignored), or none; never loads.
  bool SelectEntry(const QString& name);
  // `shift`: the click that writes was made with Shift held (Save as...).
  kelbrin::WriteContext Context(bool shift = false) const;
  QLineEdit* BoxOf(kelbrin::AttrField field) const;
  void SetStatus(const QString& text);
  // The selected sound to the preview: its format for the info lines, its samples decoded.
  void PreviewLoadedSound();
  // The record as the boxes show it now, for the preview.
  void PreviewRecordFromBoxes();

  // Shows the controller's view. The status bar takes the controller's text when it
  // changed, when the action always reports there, or when a focus request came with it,
  // so a hint shown meanwhile is not overwritten by a stale text.
  enum class StatusUpdate { IfChanged, Always };
  void Render(StatusUpdate status = StatusUpdate::IfChanged);

  TWindowPrompts& prompts_;
  TRenderedPrompts controller_prompts_;  // declared before the controller that uses them
  kelbrin::SoundController controller_;
  QString program_dir_;
  QString listed_folder_;  // ends in a separator; every listed name is relative to it
  bool shift_down_ = false;
  bool ctrl_down_ = false;
  bool populating_ = false;   // filling the controls: change events are ignored
  bool error_shown_ = false;  // the status bar shows an error: no hint replaces it
  std::string rendered_status_;
  std::optional<kelbrin::SoundFormat> format_;  // of the loaded sound, for the info lines
};
