#pragma once
// The window's own file and folder chooser. The toolkit's dialog leaves out every name that
// is not UTF-8, and unpacked Russian mods are full of raw Windows-1251 names; this one lists
// a folder's entries as the bytes they are, shows them readably and hands back those bytes.
// Otherwise it behaves as a system's dialog does: a path can be typed or pasted, Backspace
// goes up. Hidden entries are listed in the model chooser and left out of the folder picker
// until asked for (Ctrl+H or the box).
//
// Return (or Open, or a double click) takes one step: on a selected folder it enters it, on
// ".." it goes up, on a selected model it confirms it; with nothing selected it takes the
// typed path, and in the folder picker, with nothing typed either, the folder shown.
#include <QDialog>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

class PathDialog : public QDialog {
  Q_OBJECT

 public:
  enum class Kind { kModelFile, kFolder };

  // `folder` is where the dialog starts (path bytes); one that cannot be listed gives the
  // nearest one above it that can, up to the top of the tree ("/"; on Windows the drives).
  // A model chooser's title is its filter's caption ("OGF File"), shown with the pattern.
  PathDialog(Kind kind, const QString& title, const std::string& folder, QWidget* owner);

  // Lists `folder`: ".." unless it is the top of the tree, then its folders, then (for a model
  // file) its "*.ogf" files; hidden entries only while the box is ticked. Paths are taken
  // and handed back in the system's own form; on Windows "" (the top) lists the drives.
  // Nothing is selected afterwards.
  void ShowFolder(const std::string& folder);
  // The folder listed, in the system's own form ("" for the list of drives).
  const std::string& Folder() const { return folder_; }
  // The confirmed model file or folder, as path bytes; empty until the dialog is accepted.
  const std::string& ChosenPath() const { return chosen_; }
  QListWidget* Entries() const { return entries_; }
  QLineEdit* PathField() const { return path_; }
  // Why the last typed path was not taken; empty otherwise.
  QString Note() const;
  QCheckBox* HiddenBox() const { return hidden_; }

  // The one step of Return and Open.
  void Confirm();
  // Backspace: the folder above the one shown.
  void GoUp();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct Entry {
    std::string name;  // bytes
    QString shown;
    bool isFolder;
  };

  void Show(const std::string& folder, const std::vector<Entry>& entries,
            const std::string& current);
  void ActOn(const QListWidgetItem* item);
  void TakeTyped(const QString& typed);
  void Choose(const std::string& path);
  void SetNote(const QString& note);
  std::string PathOf(const QListWidgetItem* item) const;

  Kind kind_;
  std::string folder_;
  std::string chosen_;
  QLabel* place_;
  QListWidget* entries_;
  QLineEdit* path_;
  QLabel* note_;
  QCheckBox* hidden_;
};
