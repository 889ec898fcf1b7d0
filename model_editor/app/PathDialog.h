#pragma once
// The window's own file and folder chooser. The toolkit's dialog leaves out every name that
// is not UTF-8, and unpacked Russian mods are full of raw Windows-1251 names; this one lists
// a folder's entries as the bytes they are, shows them readably and hands back those bytes.
#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;

class PathDialog : public QDialog {
  Q_OBJECT

 public:
  enum class Kind { kModelFile, kFolder };

  // `folder` is where the dialog starts (path bytes); one that cannot be listed gives the
  // nearest one above it that can, up to the top of the tree ("/"; on Windows the drives).
  PathDialog(Kind kind, const QString& title, const std::string& folder, QWidget* owner);

  // Lists `folder`: ".." unless it is the top of the tree, then its folders, then (for a model
  // file) its "*.ogf" files. Hidden entries are listed too. Paths are taken and handed back in
  // the system's own form; on Windows "" (the top) lists the drives, "C:\\" and so on.
  void ShowFolder(const std::string& folder);
  // The folder listed, in the system's own form ("" for the list of drives).
  const std::string& Folder() const { return folder_; }
  // The confirmed model file or folder, as path bytes; empty until the dialog is accepted.
  const std::string& ChosenPath() const { return chosen_; }
  QListWidget* Entries() const { return entries_; }

  void accept() override;

 private:
  struct Entry {
    std::string name;  // bytes
    QString shown;
    bool isFolder;
  };

  void Show(const std::string& folder, const std::vector<Entry>& entries);
  void Enter(QListWidgetItem* item);
  std::string PathOf(const QListWidgetItem* item) const;

  Kind kind_;
  std::string folder_;
  std::string chosen_;
  QLabel* place_;
  QListWidget* entries_;
};
