#pragma once
// Kelbrin's window: browses folders, shows and edits the sound attributes of the selected
// .ogg file. Controls are named as in the window's definition (object names too); the record
// logic lives in the controller, the window forwards events and renders its view.
#include <QWidget>

#include "sound_controller.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class TCaptionPanel;
class TFileListBox;
class TWindowPrompts;

class TWexaForm : public QWidget {
  Q_OBJECT
 public:
  explicit TWexaForm(TWindowPrompts& prompts, QWidget* parent = nullptr);
  ~TWexaForm() override;

  const kelbrin::SoundController& Controller() const { return controller_; }
  bool ShiftDown() const { return shift_down_; }
  bool CtrlDown() const { return ctrl_down_; }
  const QString& ProgramDir() const { return program_dir_; }

  // Lists the process's current directory.
  void ListCurrentDirectory();
  // Relists and, when the current file name passes the reselect test, selects and loads it.
  void RefreshFileList();
  // Shows a hint's status-bar part (the text after its first bar).
  void ApplicationHint(const QString& hint);

  // Controls.
  QFrame* pnlMetaControl;
  QPushButton* btnSelectDirectory;
  QCheckBox* cbxRenameOriginals;
  QFrame* pnlHelpAbout;
  QPushButton* btnHelp;
  QPushButton* btnAbout;
  TCaptionPanel* pnlCurrentDir;
  QFrame* pnlFileList;
  TFileListBox* lstFiles;
  QFrame* pnlControl;
  QFrame* pnlAttributes;
  TCaptionPanel* pnlFileName;
  QLabel* lblInfo;
  QComboBox* cmbInfo;
  QLabel* lblGameSoundType;
  QComboBox* cmbGameType;
  QLabel* lblBaseValue;
  QLineEdit* txtBaseValue;
  QLabel* lblMinDist;
  QLineEdit* txtMinDist;
  QLabel* lblMaxDist;
  QLineEdit* txtMaxDist;
  QLabel* lblMaxAIDist;
  QLineEdit* txtMaxAIDist;
  TCaptionPanel* pnlAttrStatus;
  QFrame* pnlFileChange;
  QPushButton* btnApply;
  QPushButton* btnRevert;
  QPushButton* btnCopy;
  QPushButton* btnPaste;
  QStatusBar* sbStatus;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;  // FormCloseQuery

 private:
  void CreateControls();
  void ApplyHints();
  void ConnectEvents();
  void DockPanels();

  // Event handlers.
  void FormCreate();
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

  // Shows the controller's view. The status bar takes the controller's text when it
  // changed, when the action always reports there, or when a focus request came with it,
  // so a hint shown meanwhile is not overwritten by a stale text.
  enum class StatusUpdate { IfChanged, Always };
  void Render(StatusUpdate status = StatusUpdate::IfChanged);

  TWindowPrompts& prompts_;
  kelbrin::SoundController controller_;
  QString program_dir_;
  bool shift_down_ = false;
  bool ctrl_down_ = false;
  bool populating_ = false;   // filling the controls: change events are ignored
  bool error_shown_ = false;  // the status bar shows an error: no hint replaces it
  std::string rendered_status_;
};
