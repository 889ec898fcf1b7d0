/*
 * Shows a model's properties for editing and turns the edits back into Windows-1251 bytes. The
 * constructor fills the widgets and keeps each editable value's original bytes together with the
 * text its widget showed for them. Collect, run by accept, compares the current text with that
 * shown text. It hands back the original bytes for anything untouched, and encodes and checks only
 * what changed. Any refusal puts its message in lProblem_ and keeps the dialog open; the three
 * results are stored only once every value has passed.
 */
#include "PropertiesDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <map>
#include <optional>

#include "MissingCharacter.h"
#include "RawTextEdit.h"
#include "WindowMessages.h"
#include "model_editor/core/Cp1251.h"
#include "model_editor/core/EnteredText.h"

namespace {

// Decodes the bytes as Windows-1251 for display only; what is saved comes from the original bytes
// or from re-encoding the edited text.
QString Shown(const std::string& bytes) { return QString::fromStdU16String(Cp1251ToUtf16(bytes)); }

QPushButton* Button(QWidget* parent, const char* name, const char* text) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(QString::fromLatin1(name));
  // A focused helper button does not become the dialog's default, so Return is not taken from OK.
  button->setAutoDefault(false);
  return button;
}

// A reference is edited in a line editor with no length limit: the toolkit's default of 32767
// characters would cut a longer pasted name without a word, and the cut name would be saved.
class ReferenceDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // qobject_cast gives null for any editor that is not a line editor, which is then left as the
    // base delegate made it.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
      line->setMaxLength(std::numeric_limits<int>::max());
    return editor;
  }
};

}  // namespace

TPropertiesDialog::TPropertiesDialog(const ROgfProperties& properties, QWidget* parent)
    : QDialog(parent),
      originalUserData_(properties.UserData),
      originalRefs_(properties.MotionRefs) {
  setObjectName(QStringLiteral("PropertiesDialog"));
  setWindowTitle(QStringLiteral("Свойства модели"));

  mUserData_ = new QPlainTextEdit(this);
  mUserData_->setObjectName(QStringLiteral("mUserData"));
  mUserData_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Tab moves on to the next widget instead of typing a tab into the user data.
  mUserData_->setTabChangesFocus(true);
  // The game separates the lines by CR LF; the box shows one break for each.
  shownUserData_ = Shown(properties.UserData).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  mUserData_->setPlainText(shownUserData_);
  // The text is read back from the box, so an untouched box compares equal in Collect whatever the
  // box made of the characters it was given.
  shownUserData_ = mUserData_->toPlainText();

  lstMotionRefs_ = new QListWidget(this);
  lstMotionRefs_->setObjectName(QStringLiteral("lstMotionRefs"));
  // The delegate is parented to the list, which deletes it.
  lstMotionRefs_->setItemDelegate(new ReferenceDelegate(lstMotionRefs_));
  for (const std::string& name : properties.MotionRefs) {
    auto* item = new QListWidgetItem(Shown(name), lstMotionRefs_);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
  }
  // This snapshot lets Collect tell an untouched list from an edited one; a reorder or a changed
  // row counts as an edit.
  shownRefs_ = RefTexts();
  btnAddRef_ = Button(this, "btnAddRef", "Добавить");
  btnRemoveRef_ = Button(this, "btnRemoveRef", "Удалить");
  btnRefUp_ = Button(this, "btnRefUp", "Выше");
  btnRefDown_ = Button(this, "btnRefDown", "Ниже");
  connect(btnAddRef_, &QPushButton::clicked, this, [this] { AddRef(); });
  connect(btnRemoveRef_, &QPushButton::clicked, this,
          [this] { delete lstMotionRefs_->currentItem(); });
  connect(btnRefUp_, &QPushButton::clicked, this, [this] { MoveRef(-1); });
  connect(btnRefDown_, &QPushButton::clicked, this, [this] { MoveRef(1); });

  eLodRef_ = new RawTextEdit(this);
  eLodRef_->setObjectName(QStringLiteral("eLodRef"));
  eLodRef_->setRawText(properties.LodReference);
  // Kept so that Collect applies its blank-at-end rule only to a LOD reference that has been
  // changed.
  originalLod_ = properties.LodReference;

  tvBones_ = new QTreeWidget(this);
  tvBones_->setObjectName(QStringLiteral("tvBones"));
  tvBones_->setHeaderHidden(true);
  // The tree cannot be edited but still takes focus, so it can be scrolled from the keyboard.
  tvBones_->setFocusPolicy(Qt::StrongFocus);
  FillBones(properties.Bones);

  lProblem_ = new QLabel(this);
  lProblem_->setObjectName(QStringLiteral("lProblem"));
  lProblem_->setWordWrap(true);
  lProblem_->setStyleSheet(QStringLiteral("color: #b00000"));
  lProblem_->hide();

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  btnOK_ = buttons->button(QDialogButtonBox::Ok);
  btnOK_->setObjectName(QStringLiteral("btnOK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
  // QDialog::accept is virtual, so OK runs this class's accept and goes through Collect.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* refButtons = new QVBoxLayout;
  for (QPushButton* button : {btnAddRef_, btnRemoveRef_, btnRefUp_, btnRefDown_}) {
    refButtons->addWidget(button);
  }
  refButtons->addStretch();
  auto* refs = new QHBoxLayout;
  refs->addWidget(lstMotionRefs_);
  refs->addLayout(refButtons);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("UserData"), this), 0, 0, Qt::AlignTop);
  grid->addWidget(mUserData_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("MotionRefs"), this), 1, 0, Qt::AlignTop);
  grid->addLayout(refs, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("LOD"), this), 2, 0);
  grid->addWidget(eLodRef_, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("Bones"), this), 3, 0, Qt::AlignTop);
  grid->addWidget(tvBones_, 3, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(lProblem_);
  layout->addWidget(buttons);
  resize(460, 520);
}

void TPropertiesDialog::FillBones(const std::vector<ROgfBone>& bones) {
  // A bone goes under the first bone of its parent's name; one whose parent is not there
  // (the root) is at the top.
  std::map<std::string, QTreeWidgetItem*> byName;
  std::vector<QTreeWidgetItem*> items;
  for (const ROgfBone& bone : bones) {
    auto* item = new QTreeWidgetItem(QStringList(Shown(bone.Name)));
    items.push_back(item);
    // try_emplace keeps the first bone of each name, so children of a duplicated name all go under
    // its first occurrence.
    byName.try_emplace(bone.Name, item);
  }
  for (std::size_t i = 0; i < bones.size(); ++i) {
    const auto parent = byName.find(bones[i].Parent);
    // A bone becomes a child only when its parent name is non-empty, is found, and is not the bone
    // itself. For example, "spine" with parent "bip01" goes under "bip01"; a bone with parent ""
    // or an unknown name is put at the top.
    if (parent != byName.end() && parent->second != items[i] && !bones[i].Parent.empty()) {
      parent->second->addChild(items[i]);
    } else {
      tvBones_->addTopLevelItem(items[i]);
    }
  }
  tvBones_->expandAll();
}

void TPropertiesDialog::AddRef() {
  auto* item = new QListWidgetItem(QString(), lstMotionRefs_);
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  lstMotionRefs_->setCurrentItem(item);
  lstMotionRefs_->editItem(item);
}

void TPropertiesDialog::MoveRef(int step) {
  const int row = lstMotionRefs_->currentRow();
  const int target = row + step;
  // Out-of-range moves do nothing. For example, row 0 with step -1 gives target -1, and the last
  // of three rows with step 1 gives target 3.
  if (row < 0 || target < 0 || target >= lstMotionRefs_->count()) return;
  QListWidgetItem* item = lstMotionRefs_->takeItem(row);
  lstMotionRefs_->insertItem(target, item);
  // The moved row stays current, so pressing the button again keeps moving the same row.
  lstMotionRefs_->setCurrentItem(item);
}

bool TPropertiesDialog::Collect() {
  const auto refuse = [this](const QString& text) {
    lProblem_->setText(text);
    lProblem_->show();
    // Returning false from Collect makes accept leave the dialog open.
    return false;
  };
  // The user data: the bytes it came with while unchanged, else the text with the game's
  // line breaks.
  const QString userText = mUserData_->toPlainText();
  std::string userData = originalUserData_;
  if (userText != shownUserData_) {
    QString withBreaks = userText;
    // Edited lines keep the original's breaks when it used bare LF only, as in "a\nb". Otherwise
    // every break becomes CR LF; an original with no breaks at all, such as "", also gets CR LF.
    const bool bareLf = originalUserData_.find('\n') != std::string::npos &&
                        originalUserData_.find("\r\n") == std::string::npos;
    if (!bareLf) withBreaks.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    Cp1251Encoding encoded = EncodeCp1251Exactly(withBreaks.toStdString());
    if (!encoded.Complete()) {
      return refuse(
          QString::fromStdString(tavrin::WindowText(MissingCharacterMessage("UserData", encoded))));
    }
    userData = std::move(encoded.bytes);
  }
  // The references: the names they came with while the list is unchanged (empty names of a
  // hand-edited list included), else the names listed.
  std::vector<std::string> refs = originalRefs_;
  const QStringList refTexts = RefTexts();
  // With the list untouched, the original names are kept byte for byte, empty ones included.
  if (refTexts != shownRefs_) {
    refs.clear();
    for (const QString& text : refTexts) {
      if (text.isEmpty()) continue;  // a row added and left empty
      Cp1251Encoding encoded = EncodeEnteredText(text.toStdString());
      if (!encoded.Complete()) {
        return refuse(QString::fromStdString(
            tavrin::WindowText(MissingCharacterMessage("MotionRefs", encoded))));
      }
      const bool held = std::find(originalRefs_.begin(), originalRefs_.end(), encoded.bytes) !=
                        originalRefs_.end();
      // A trailing blank is refused only in a name that is not already among the original
      // references, so a name loaded with one still passes.
      if (!held && HasBlankAtEnd(encoded.bytes)) {
        return refuse(QString::fromStdString(tavrin::WindowText(BlankAtEndMessage("MotionRefs"))));
      }
      // Unlike the blank check, this check runs on every listed name, loaded ones included.
      if (const std::optional<messages::Message> problem = MotionRefProblem(encoded.bytes)) {
        return refuse(QStringLiteral("MotionRefs: ") +
                      QString::fromStdString(tavrin::WindowText(*problem)));
      }
      refs.push_back(std::move(encoded.bytes));
    }
  }
  Cp1251Encoding lod = eLodRef_->rawText();
  if (!lod.Complete()) {
    return refuse(QString::fromStdString(tavrin::WindowText(MissingCharacterMessage("LOD", lod))));
  }
  // The LOD reference is checked even when unchanged, whereas the blank-at-end rule below applies
  // only to a changed value.
  if (const std::optional<messages::Message> problem = LodReferenceProblem(lod.bytes)) {
    return refuse(QStringLiteral("LOD: ") + QString::fromStdString(tavrin::WindowText(*problem)));
  }
  if (lod.bytes != originalLod_ && HasBlankAtEnd(lod.bytes)) {
    return refuse(QString::fromStdString(tavrin::WindowText(BlankAtEndMessage("LOD"))));
  }
  // The results are written only after every check has passed, so a refused OK leaves them as they
  // were.
  userData_ = std::move(userData);
  motionRefs_ = std::move(refs);
  lodReference_ = std::move(lod.bytes);
  return true;
}

QStringList TPropertiesDialog::RefTexts() const {
  QStringList texts;
  // The texts come in row order, so comparing them with shownRefs_ also notices a reorder.
  for (int i = 0; i < lstMotionRefs_->count(); ++i) texts << lstMotionRefs_->item(i)->text();
  return texts;
}

void TPropertiesDialog::accept() {
  if (Collect()) QDialog::accept();
}
