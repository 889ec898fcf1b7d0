#include "PathDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "PathText.h"
#include "model_editor/core/OGFFolderWalk.h"
#include "platform/folder_tree.h"
#include "platform/paths.h"

namespace {

namespace fs = std::filesystem;

constexpr int kNameRole = Qt::UserRole;  // the entry's name bytes
constexpr int kIsFolderRole = Qt::UserRole + 1;

}  // namespace

PathDialog::PathDialog(Kind kind, const QString& title, const std::string& folder, QWidget* owner)
    : QDialog(owner), kind_(kind) {
  setWindowTitle(title);
  resize(480, 400);
  auto* layout = new QVBoxLayout(this);
  place_ = new QLabel(this);
  place_->setObjectName(QStringLiteral("place"));
  place_->setWordWrap(true);
  entries_ = new QListWidget(this);
  entries_->setObjectName(QStringLiteral("entries"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
  layout->addWidget(place_);
  layout->addWidget(entries_);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &PathDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &PathDialog::reject);
  connect(entries_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { Enter(item); });
  ShowFolder(folder);
}

void PathDialog::ShowFolder(const std::string& start) {
  const std::string top = platform::TopFolder();
  const std::string folder =
      start.empty() ? top : platform::ListedFolder(platform::NativePath(start));
  std::vector<Entry> entries;
  if (folder.empty()) {
    // The top of a system with several trees: their roots, in drive order.
    for (const std::string& root : platform::FolderRoots())
      entries.push_back({root, ShownText(root), true});
    Show(folder, entries);
    return;
  }
  std::error_code error;
  fs::directory_iterator it(platform::PathFromUtf8(folder), error);
  if (error) {
    if (folder != top) ShowFolder(platform::ParentFolder(folder));
    return;
  }
  for (const fs::directory_iterator end; it != end; it.increment(error)) {
    std::error_code typeError;
    const bool isFolder = it->is_directory(typeError) && !typeError;
    const std::string name = platform::Utf8FromPath(it->path().filename());
    if (!isFolder && (kind_ == Kind::kFolder || !IsModelName(name))) continue;
    entries.push_back({name, ShownText(name), isFolder});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.isFolder != b.isFolder) return a.isFolder;
    return QString::localeAwareCompare(a.shown.toCaseFolded(), b.shown.toCaseFolded()) < 0;
  });
  if (folder != top) entries.insert(entries.begin(), {"..", QStringLiteral(".."), true});
  Show(folder, entries);
}

void PathDialog::Show(const std::string& folder, const std::vector<Entry>& entries) {
  folder_ = folder;
  place_->setText(folder_.empty() ? QStringLiteral("Этот компьютер") : ShownText(folder_));
  entries_->clear();
  const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
  const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
  for (const Entry& entry : entries) {
    auto* item = new QListWidgetItem(entry.isFolder ? folderIcon : fileIcon, entry.shown, entries_);
    item->setData(kNameRole, QByteArray::fromStdString(entry.name));
    item->setData(kIsFolderRole, entry.isFolder);
  }
  // A model chooser starts on the first entry below "..", so Enter goes down the tree; a
  // folder picker starts on "..", so Enter takes the folder shown.
  const bool belowParent =
      kind_ == Kind::kModelFile && folder_ != platform::TopFolder() && entries_->count() > 1;
  if (entries_->count() > 0) entries_->setCurrentRow(belowParent ? 1 : 0);
  entries_->setFocus();
}

std::string PathDialog::PathOf(const QListWidgetItem* item) const {
  const std::string name = item->data(kNameRole).toByteArray().toStdString();
  if (name == "..") return platform::ParentFolder(folder_);
  return platform::JoinPath(folder_, name);
}

void PathDialog::Enter(QListWidgetItem* item) {
  if (item == nullptr) return;
  if (item->data(kIsFolderRole).toBool()) {
    ShowFolder(PathOf(item));
    return;
  }
  chosen_ = PathOf(item);
  QDialog::accept();
}

void PathDialog::accept() {
  QListWidgetItem* item = entries_->currentItem();
  if (kind_ == Kind::kModelFile) {
    Enter(item);
    return;
  }
  // A folder: the selected one, or the one shown when ".." or nothing is selected.
  const bool selectedFolder = item != nullptr && item->data(kNameRole).toByteArray() != "..";
  const std::string chosen = selectedFolder ? PathOf(item) : folder_;
  if (chosen.empty()) return;  // the list of drives is no folder
  chosen_ = chosen;
  QDialog::accept();
}
