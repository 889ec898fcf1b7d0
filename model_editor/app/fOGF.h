#pragma once
// Tavrin's window: help, edit and dump modes driven by the hot keys Esc, F3, F4, F5, F6 and F8.
// Controls and state are private; read-only accessors with the design names let tests reach them.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "messages/message.h"
#include "model_editor/core/OGFFile.h"
#include "platform/file_stamp.h"

class DumpProgress;
class TPropertiesDialog;
class QCheckBox;
class TextureDumpJob;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class RawTextEdit;
class StatusTimer;
class TOpenDialog;
class TavrinPrompts;
namespace tavrin {
class ModelViewWindow;
}

// The controls of one child's row in the rows area.
struct RTextureRow {
  QLabel* IndexLabel = nullptr;
  QLabel* TextureLabel = nullptr;
  QLabel* ShaderLabel = nullptr;
  RawTextEdit* TextureEdit = nullptr;
  RawTextEdit* ShaderEdit = nullptr;
};

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  enum { kHelpMode = 0, kEditMode = 1, kDumpMode = 2 };

  // `arguments` are the command-line arguments without the program's name, as the bytes the
  // system gave them (a path need not be UTF-8). The status timer is the toolkit's unless one
  // is given; the window takes it over.
  TForm1(TavrinPrompts& prompts, const std::vector<std::string>& arguments,
         QWidget* parent = nullptr, StatusTimer* statusTimer = nullptr);
  ~TForm1() override;

  // The controls, by their design names; the window owns and changes them.
  QLabel* lHelp() const { return lHelp_; }
  QLabel* lFileName() const { return lFileName_; }
  QLabel* lSourceFile() const { return lSourceFile_; }
  QLabel* lBuildName() const { return lBuildName_; }
  QLabel* lCreateName() const { return lCreateName_; }
  QLabel* lModifName() const { return lModifName_; }
  RawTextEdit* eSourceName() const { return eSourceName_; }
  RawTextEdit* eBuildName() const { return eBuildName_; }
  RawTextEdit* eCreateName() const { return eCreateName_; }
  RawTextEdit* eModifName() const { return eModifName_; }
  QScrollArea* sbDDS() const { return sbDDS_; }
  QCheckBox* cbTextures() const { return cbTextures_; }
  QCheckBox* cbBumps() const { return cbBumps_; }
  RawTextEdit* eTextures() const { return eTextures_; }
  QPushButton* pngbDump() const { return pngbDump_; }
  QPlainTextEdit* mDumpLog() const { return mDumpLog_; }
  QLabel* iInfLog() const { return iInfLog_; }
  QLabel* iOK() const { return iOK_; }
  QLabel* iErr() const { return iErr_; }
  TOpenDialog* odOGF() const { return odOGF_; }
  StatusTimer* tWait() const { return tWait_; }

  // The open model (null before the first load) and the state shown with it.
  const TOGFFile* Model() const { return Model_.get(); }
  const QString& FileName() const { return FileName_; }  // readable form of the model's path
  const QString& DumpDir() const { return DumpDir_; }    // readable form of the dump folder
  bool Loaded() const { return Loaded_; }
  const std::vector<RTextureRow>& TextureRows() const { return TextureRows_; }

  int Mode() const { return mode_; }
  bool DumpRunning() const;
  TextureDumpJob* DumpJob() const { return dumpJob_; }
  // The open "Свойства модели" dialog (F4), or null.
  TPropertiesDialog* PropertiesDialog() const;
  // The open "Вид модели" window (F6), or null.
  tavrin::ModelViewWindow* ModelView() const;

  // Handles a hot key; true when the key is one of the window's and must go no further.
  bool FormShortCut(int key);
  void tWaitTimer();
  void OpenOGF();
  void SaveOGF();
  // F4 in edit mode: the model's user data, motion references and LOD reference for editing,
  // and its bones; OK keeps the edits in the model until F5 saves them.
  void EditModelProperties();
  // F6 in edit mode: the open model drawn with its textures, following the names as they are
  // typed in the fields.
  void ShowModelView();
  void SetMode(int mode);
  // The format is UTF-8; %s and %d take the arguments in order.
  void ShowStatus(bool success, const messages::Message& message);
  void ShowStatus(bool success, const std::string& text);
  // `path` receives the chosen folder's bytes.
  bool SelectDumpFolder(std::string& path);
  void pngbDumpClick();
  // Appends a line (index 0) or rewrites the line at `index`; returns the line's index.
  int DumpLine(const messages::Message& message, int index);

 signals:
  // A run started by START has ended and its last line is shown.
  void dumpFinished();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void CreateControls(StatusTimer* statusTimer);
  void ShowStatusTip(const QPoint& where);
  void HideStatusTip();
  void FormCreate(const std::vector<std::string>& arguments);
  void EnterDumpModeFromPicker();
  void BuildTextureRows();
  void FitToRows();
  void SetClientHeight(int height);
  void SetClientSize(int width, int height);
  void FitHelpToText();
  QRect AvailableArea() const;
  void KeepWithinScreen();
  void ShowModelName(const QString& name);
  std::string StartFolderForOpen() const;
  void SetFilePath(const std::string& bytes);
  void SetDumpDir(const std::string& bytes);
  std::string ShownPath() const { return FileName_.toStdString(); }
  void ShowModel();
  // True when the save may go on; `overwritten` then holds, when the user chose to write over
  // another program's change, the file as it is now with the edits put onto it.
  bool ConfirmSaveOverChanges(std::unique_ptr<TOGFFile>& overwritten);
  bool ReadWithEdits(std::unique_ptr<TOGFFile>& overwritten);
  void ActAfterDump();
  void ConnectDumpJob();
  int WriteDumpLine(const std::string& text, int index);
  // The texture and shader fields' names to the model view, when it is open.
  void SendTypedNames();

  QLabel* lHelp_ = nullptr;  // null until the controls are made
  QLabel* lFileName_;
  QLabel* lSourceFile_;
  QLabel* lBuildName_;
  QLabel* lCreateName_;
  QLabel* lModifName_;
  RawTextEdit* eSourceName_;
  RawTextEdit* eBuildName_;
  RawTextEdit* eCreateName_;
  RawTextEdit* eModifName_;
  QScrollArea* sbDDS_;
  QCheckBox* cbTextures_;
  QCheckBox* cbBumps_;
  RawTextEdit* eTextures_;
  QPushButton* pngbDump_;
  QPlainTextEdit* mDumpLog_;
  QLabel* iInfLog_;
  QLabel* iOK_;
  QLabel* iErr_;
  TOpenDialog* odOGF_;
  StatusTimer* tWait_;
  QString statusTip_;  // the status text as its tooltip shows it, while shown

  std::unique_ptr<TOGFFile> Model_;
  // The model as read or last saved: Model_ differs from it by the user's edits, which
  // "Перезаписать" puts onto the file as another program left it.
  std::unique_ptr<TOGFFile> Read_;
  QString FileName_;
  QString DumpDir_;
  bool Loaded_ = false;
  std::vector<RTextureRow> TextureRows_;
  TavrinPrompts& prompts_;
  std::string filePath_;  // the model's path as the file system's bytes
  // The model's file as read or last saved: another program's change is not overwritten unasked.
  platform::FileStamp diskStamp_;
  std::string dumpDir_;  // the dump folder's path as the file system's bytes
  QWidget* rowsContent_ = nullptr;
  int mode_ = kHelpMode;
  int dumpLineCount_ = 0;
  TextureDumpJob* dumpJob_ = nullptr;
  std::unique_ptr<DumpProgress> dumpProgress_;  // the lines of the run in progress
  bool closeAfterDump_ = false;
  QPointer<TPropertiesDialog> propertiesDialog_;
  QPointer<tavrin::ModelViewWindow> modelView_;
};
