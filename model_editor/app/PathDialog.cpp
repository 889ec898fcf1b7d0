#include "PathDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

#include "PathText.h"
#include "TypedPath.h"
#include "model_editor/core/OGFFolderWalk.h"
#include "platform/folder_listing.h"
#include "platform/folder_tree.h"
#include "platform/path_kind.h"
#include "platform/paths.h"

namespace {

constexpr int kNameRole = Qt::UserRole;  // the entry's name bytes
constexpr int kIsFolderRole = Qt::UserRole + 1;

bool IsConfirmKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Keys that begin a typed path when pressed in the list.
bool StartsAPath(const QKeyEvent* key) {
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString text = key->text();
#ifdef _WIN32
  return text == u'\\' || text == u'/';
#else
  return text == u'/' || text == u'~';
#endif
}

// The last part of a folder's path: its name in its parent's list (a root is its own name).
std::string NameInParent(const std::string& folder) {
  if (platform::IsFolderRoot(folder)) return folder;
  const std::size_t separator = folder.find_last_of(platform::kPathSeparator);
  return separator == std::string::npos ? folder : folder.substr(separator + 1);
}

}  // namespace

PathDialog::PathDialog(Kind kind, const QString& title, const std::string& folder, QWidget* owner)
    : QDialog(owner), kind_(kind) {
  setWindowTitle(title);
  resize(480, 420);
  auto* layout = new QVBoxLayout(this);
  place_ = new QLabel(this);
  place_->setObjectName(QStringLiteral("place"));
  place_->setWordWrap(true);
  entries_ = new QListWidget(this);
  entries_->setObjectName(QStringLiteral("entries"));

  auto* fields = new QGridLayout;
  auto* pathLabel = new QLabel(
      kind_ == Kind::kModelFile ? QStringLiteral("&Имя файла:") : QStringLiteral("&Папка:"), this);
  path_ = new QLineEdit(this);
  path_->setObjectName(QStringLiteral("path"));
  path_->setClearButtonEnabled(true);
  pathLabel->setBuddy(path_);
  fields->addWidget(pathLabel, 0, 0);
  fields->addWidget(path_, 0, 1);
  if (kind_ == Kind::kModelFile) {
    auto* filter = new QLabel(title + QStringLiteral(" (*.ogf)"), this);
    filter->setObjectName(QStringLiteral("filter"));
    fields->addWidget(new QLabel(QStringLiteral("Тип файлов:"), this), 1, 0);
    fields->addWidget(filter, 1, 1);
  }
  note_ = new QLabel(this);
  note_->setObjectName(QStringLiteral("note"));
  note_->setWordWrap(true);
  note_->setStyleSheet(QStringLiteral("color: #b00000"));
  note_->hide();

  hidden_ = new QCheckBox(QStringLiteral("Показывать &скрытые"), this);
  hidden_->setObjectName(QStringLiteral("hidden"));
  // The model chooser lists hidden entries from the start (a mod's models may sit in a hidden
  // folder); the folder picker, as a system's, leaves them out until asked for.
  hidden_->setChecked(kind_ == Kind::kModelFile);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
  // Return is handled once, here, and never also by a default button.
  for (QAbstractButton* button : buttons->buttons()) {
    if (auto* push = qobject_cast<QPushButton*>(button)) {
      push->setAutoDefault(false);
      push->setDefault(false);
    }
  }
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(hidden_);
  bottom->addWidget(buttons, 1);

  layout->addWidget(place_);
  layout->addWidget(entries_);
  layout->addLayout(fields);
  layout->addWidget(note_);
  layout->addLayout(bottom);

  connect(buttons, &QDialogButtonBox::accepted, this, &PathDialog::Confirm);
  connect(buttons, &QDialogButtonBox::rejected, this, &PathDialog::reject);
  connect(entries_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { ActOn(item); });
  connect(entries_, &QListWidget::itemSelectionChanged, this, [this] {
    // A selected model's name goes into the name field, as a system's dialog puts it.
    const QList<QListWidgetItem*> selected = entries_->selectedItems();
    if (!selected.isEmpty() && !selected.first()->data(kIsFolderRole).toBool())
      path_->setText(selected.first()->text());
  });
  connect(hidden_, &QCheckBox::toggled, this, [this] { ShowFolder(folder_); });
  auto* toggleHidden = new QShortcut(QKeySequence(QStringLiteral("Ctrl+H")), this);
  connect(toggleHidden, &QShortcut::activated, hidden_, &QCheckBox::toggle);
  entries_->installEventFilter(this);
  path_->installEventFilter(this);

  ShowFolder(folder);
  entries_->setFocus();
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
    Show(folder, entries, {});
    return;
  }
  std::vector<platform::ListedEntry> listed;
  // A folder that cannot be listed at all gives way to its parent; one that breaks off half
  // way shows what it gave.
  if (platform::ListFolder(folder, listed) != 0 && listed.empty()) {
    if (folder != top) ShowFolder(platform::ParentFolder(folder));
    return;
  }
  const bool showHidden = hidden_->isChecked();
  for (platform::ListedEntry& entry : listed) {
    if (!showHidden && entry.isHidden) continue;
    const bool isFolder = entry.leadsToFolder;
    if (!isFolder && (kind_ == Kind::kFolder || !IsModelName(entry.name))) continue;
    const QString shown = ShownText(entry.name);
    entries.push_back({std::move(entry.name), shown, isFolder});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.isFolder != b.isFolder) return a.isFolder;
    return QString::localeAwareCompare(a.shown.toCaseFolded(), b.shown.toCaseFolded()) < 0;
  });
  if (folder != top) entries.insert(entries.begin(), {"..", QStringLiteral(".."), true});
  Show(folder, entries, {});
}

void PathDialog::Show(const std::string& folder, const std::vector<Entry>& entries,
                      const std::string& current) {
  folder_ = folder;
  place_->setText(folder_.empty() ? QStringLiteral("Этот компьютер") : ShownText(folder_));
  entries_->clear();
  const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
  const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
  QListWidgetItem* focused = nullptr;
  for (const Entry& entry : entries) {
    auto* item = new QListWidgetItem(entry.isFolder ? folderIcon : fileIcon, entry.shown, entries_);
    item->setData(kNameRole, QByteArray::fromStdString(entry.name));
    item->setData(kIsFolderRole, entry.isFolder);
    if (!current.empty() && entry.name == current) focused = item;
  }
  // Nothing is selected, so that Return asks for a new choice; the folder just left keeps
  // the keyboard's place, without being selected.
  entries_->clearSelection();
  const QModelIndex place = focused != nullptr ? entries_->indexFromItem(focused) : QModelIndex();
  entries_->selectionModel()->setCurrentIndex(place, QItemSelectionModel::NoUpdate);
  // A folder is shown from its top; the list would keep the scroll position of the one before.
  if (focused != nullptr) {
    entries_->scrollToItem(focused);
  } else {
    entries_->scrollToTop();
  }
  path_->clear();
  SetNote({});  // it was about what was typed in the folder shown before
}

std::string PathDialog::PathOf(const QListWidgetItem* item) const {
  const std::string name = item->data(kNameRole).toByteArray().toStdString();
  if (name == "..") return platform::ParentFolder(folder_);
  return platform::JoinPath(folder_, name);
}

QString PathDialog::Note() const { return note_->text(); }

void PathDialog::SetNote(const QString& note) {
  note_->setText(note);
  note_->setVisible(!note.isEmpty());
}

void PathDialog::Confirm() {
  SetNote({});
  const QList<QListWidgetItem*> selected = entries_->selectedItems();
  const QString typed = path_->text().trimmed();
  // A path in the name field counts while it is being typed, or when nothing is selected.
  if (!typed.isEmpty() && (path_->hasFocus() || selected.isEmpty())) {
    TakeTyped(typed);
  } else if (!selected.isEmpty()) {
    ActOn(selected.first());
  } else if (kind_ == Kind::kFolder && !folder_.empty()) {
    Choose(folder_);  // the list of drives is no folder
  }
}

void PathDialog::ActOn(const QListWidgetItem* item) {
  if (item == nullptr) return;
  if (item->data(kNameRole).toByteArray() == "..") {
    GoUp();
  } else if (item->data(kIsFolderRole).toBool()) {
    ShowFolder(PathOf(item));
  } else {
    Choose(PathOf(item));
  }
}

void PathDialog::GoUp() {
  if (folder_ == platform::TopFolder()) return;
  const std::string left = folder_;
  const std::string parent = platform::ParentFolder(left);
  ShowFolder(parent);
  // Back where it was listed, the folder just left keeps the keyboard's place.
  if (folder_ == platform::ListedFolder(parent) || folder_.empty()) {
    const std::string name = NameInParent(left);
    for (int row = 0; row < entries_->count(); ++row) {
      QListWidgetItem* item = entries_->item(row);
      if (item->data(kNameRole).toByteArray().toStdString() != name) continue;
      entries_->selectionModel()->setCurrentIndex(entries_->indexFromItem(item),
                                                  QItemSelectionModel::NoUpdate);
      entries_->scrollToItem(item);
    }
  }
}

void PathDialog::TakeTyped(const QString& typed) {
  const std::string path = TypedPath(folder_, typed);
  const platform::PathKind kind = platform::KindOfPath(path);
  if (kind == platform::PathKind::kFolder) {
    if (kind_ == Kind::kFolder) {
      Choose(path);
    } else {
      ShowFolder(path);
    }
    return;
  }
  if (kind == platform::PathKind::kNothing) {
    SetNote(QStringLiteral("Нет такого файла или папки: ") + ShownText(path));
  } else if (kind_ == Kind::kFolder) {
    SetNote(QStringLiteral("Это не папка: ") + ShownText(path));
  } else {
    Choose(path);
  }
}

void PathDialog::Choose(const std::string& path) {
  chosen_ = path;
  QDialog::accept();
}

bool PathDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (IsConfirmKey(key->key())) {
    Confirm();
    return true;
  }
  const bool inList = watched == entries_;
  if (key->key() == Qt::Key_Backspace && (inList || path_->text().isEmpty())) {
    GoUp();
    return true;
  }
  if (inList && StartsAPath(key)) {
    path_->setFocus();
    path_->setText(key->text());
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void PathDialog::keyPressEvent(QKeyEvent* event) {
  if (!IsConfirmKey(event->key())) {
    QDialog::keyPressEvent(event);
    return;
  }
  // A focused button does what it says; anywhere else Return is the one step.
  if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
    button->click();
  } else {
    Confirm();
  }
}
