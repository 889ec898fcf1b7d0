/*
 * Runs the sound browser window: it keeps the listed folder itself, lists its entries, and
 * forwards clicks and edits to the SoundController, after which Render copies the controller's
 * view back into the controls. Shift and Ctrl are recorded at the mouse press by the event filter
 * and used up by the next click. A save question or write returns a result that FollowWrite turns
 * into a relist and reselect. The status bar shows hints, except while an error is shown, and
 * populating_ keeps Render's own control updates from being read back as edits.
 */
#include "browser_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <optional>
#include <utility>

#include "about_text.h"
#include "caption_panel.h"
#include "directory_listing.h"
#include "file_list_box.h"
#include "format_info_lines.h"
#include "sound_format_messages.h"
#include "help_file_location.h"
#include "qt_support/qt_paths.h"
#include "sound_preview.h"
#include "window_captions.h"
#include "window_prompts.h"
#include "window_texts.h"

namespace {

using kelbrin::AfterWrite;
using kelbrin::AttrField;
using kelbrin::SaveAnswer;

// Compared with the file-name panel's caption, so clicking that panel with no file shown does
// nothing.
const QString kNoFileSelected = QString::fromLatin1(kelbrin::kNoFileSelected);

// Only the decimal separator comes from the user's locale; the other fields of NumberFormat keep
// their defaults.
kelbrin::NumberFormat UserNumberFormat() {
  kelbrin::NumberFormat format;
  format.DecimalSeparator = QLocale().decimalPoint().toStdString();
  return format;
}

// Adds the native separator unless the folder already ends in it or in '/', so listed names can be
// appended straight on; "C:\Sounds" becomes "C:\Sounds\" on Windows.
QString WithTrailingSeparator(QString folder) {
  const QString separator = QDir::separator();
  if (!folder.endsWith(separator) && !folder.endsWith(QLatin1Char('/'))) folder += separator;
  return folder;
}

}  // namespace

// controller_prompts_ is built before controller_, which is given it; its callback re-renders this
// window.
TWexaForm::TWexaForm(TWindowPrompts& prompts, const QString& startFolder, QWidget* parent)
    : QWidget(parent),
      prompts_(prompts),
      controller_prompts_(prompts, [this] { Render(); }),
      controller_(controller_prompts_, UserNumberFormat()) {
  setObjectName(QStringLiteral("WexaForm"));
  setWindowTitle(kWindowCaption);
  resize(720, 498);
  // The controls must exist before ConnectEvents wires them and before FormCreate lists the folder
  // into them.
  CreateControls();
  ConnectEvents();
  // The program's own folder, ending in a separator, where the help file is looked for.
  program_dir_ =
      WithTrailingSeparator(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
  FormCreate(startFolder.isEmpty() ? QDir::currentPath() : startFolder);
}

TWexaForm::~TWexaForm() = default;

void TWexaForm::ConnectEvents() {
  connect(btnSelectDirectory_, &QPushButton::clicked, this, &TWexaForm::btnSelectDirectoryClick);
  connect(pnlCurrentDir_, &TCaptionPanel::clicked, this, &TWexaForm::pnlCurrentDirClick);
  connect(pnlCurrentDir_, &TCaptionPanel::mouseDown, this, &TWexaForm::btnMouseDown);
  // Mouse presses on these two buttons are watched so the modifiers held at the press reach the
  // click handler.
  btnSelectDirectory_->installEventFilter(this);
  btnApply_->installEventFilter(this);

  connect(lstFiles_, &TFileListBox::userSelected, this, &TWexaForm::lstFilesClick);
  connect(lstFiles_, &QListWidget::itemDoubleClicked, this, &TWexaForm::lstFilesDblClick);
  connect(lstFiles_, &TFileListBox::enterPressed, this, &TWexaForm::lstFilesKeyPress);
  connect(pnlFileName_, &TCaptionPanel::clicked, this, &TWexaForm::pnlFileNameClick);
  connect(btnHelp_, &QPushButton::clicked, this, &TWexaForm::btnHelpClick);
  connect(btnAbout_, &QPushButton::clicked, this, &TWexaForm::btnAboutClick);
  connect(btnApply_, &QPushButton::clicked, this, &TWexaForm::btnApplyClick);
  connect(btnRevert_, &QPushButton::clicked, this, &TWexaForm::btnRevertClick);
  connect(btnCopy_, &QPushButton::clicked, this, &TWexaForm::btnCopyClick);
  connect(btnPaste_, &QPushButton::clicked, this, &TWexaForm::btnPasteClick);

  connect(preview_, &TSoundPreview::status, this, &TWexaForm::SetStatus);
  // Space plays or stops wherever it types nothing: an edit box with the focus keeps it.
  auto* play = new QShortcut(QKeySequence(Qt::Key_Space), this);
  play->setObjectName(QStringLiteral("playShortcut"));
  connect(play, &QShortcut::activated, preview_, &TSoundPreview::TogglePlay);

  connect(cmbGameType_, &QComboBox::currentIndexChanged, this, &TWexaForm::DataChangedGameType);
  // Each box carries its field into the lambda, so one DataChanged handler serves all four boxes.
  const std::pair<QLineEdit*, AttrField> boxes[] = {{txtBaseValue_, AttrField::BaseValue},
                                                    {txtMinDist_, AttrField::MinDist},
                                                    {txtMaxDist_, AttrField::MaxDist},
                                                    {txtMaxAIDist_, AttrField::MaxAIDist}};
  for (const auto& [box, field] : boxes) {
    // The filter on the boxes is what swallows Alt+letter keys.
    box->installEventFilter(this);
    connect(box, &QLineEdit::textChanged, this,
            [this, field = field](const QString& text) { DataChanged(field, text); });
  }
}

void TWexaForm::FormCreate(const QString& startFolder) {
  // Render with Always so the first status is shown even though nothing changed.
  listed_folder_ = WithTrailingSeparator(QDir::toNativeSeparators(startFolder));
  ListCurrentDirectory();
  Render(StatusUpdate::Always);
}

// ---------------------------------------------------------------------------------------------
// Hints and mouse-down state

bool TWexaForm::event(QEvent* event) {
  // Status tips of hovered controls go through ApplicationHint instead of the default handling;
  // true marks them handled.
  if (event->type() == QEvent::StatusTip) {
    ApplicationHint(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QWidget::event(event);
}

void TWexaForm::ApplicationHint(const QString& hint) {
  if (error_shown_) return;  // an error stays until the user acts on it
  // Only the text after the first bar is shown: "Apply|Writes the record" shows "Writes the
  // record", and a hint without a bar shows whole.
  const qsizetype bar = hint.indexOf(QLatin1Char('|'));
  SetStatus(bar < 0 ? hint : hint.mid(bar + 1));
}

bool TWexaForm::eventFilter(QObject* watched, QEvent* event) {
  // A letter with Alt is a button's accelerator, never text for a box: one whose button is
  // disabled (Alt+A with nothing to apply) reaches the box and must type nothing there.
  // Ctrl+Alt is left alone: on Windows it is AltGr, which types letters of its own.
  if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched) != nullptr) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers().testFlag(Qt::AltModifier) &&
        !key->modifiers().testFlag(Qt::ControlModifier) && !key->text().isEmpty()) {
      // Returning true eats the key before the box sees it.
      return true;
    }
  }
  if (event->type() == QEvent::MouseButtonPress &&
      (watched == btnSelectDirectory_ || watched == btnApply_)) {
    // Only the modifiers are recorded; the press goes on to the button, which later emits clicked.
    btnMouseDown(static_cast<QMouseEvent*>(event)->modifiers());
  }
  return QWidget::eventFilter(watched, event);
}

void TWexaForm::btnMouseDown(Qt::KeyboardModifiers modifiers) {
  // Both flags are overwritten at each press, so a press without modifiers clears a stale Shift or
  // Ctrl.
  shift_down_ = modifiers.testFlag(Qt::ShiftModifier);
  ctrl_down_ = modifiers.testFlag(Qt::ControlModifier);
}

void TWexaForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The panels are laid out again after the base class has applied the new size.
  DockPanels();
}

// ---------------------------------------------------------------------------------------------
// Folder listing and changes

void TWexaForm::ListCurrentDirectory() {
  pnlCurrentDir_->setText(listed_folder_);
  lstFiles_->clear();
  lstFiles_->addItems(ListDirectoryEntries(listed_folder_));
  lstFiles_->scrollToTop();  // a new listing starts at its top
}

void TWexaForm::RefreshFileList() {
  // Reselects the controller's current file name, so after a write or a folder change the same
  // file stays selected and loaded.
  RefreshFileListSelecting(qt_support::QStringFromPath(controller_.CurrentFileName()));
}

void TWexaForm::ShowFileAtStart(const QString& name) { RefreshFileListSelecting(name); }

void TWexaForm::RefreshFileListSelecting(const QString& name) {
  ListCurrentDirectory();
  // Only a name that passes IsReselectableSoundName and is found in the new listing is selected,
  // and then loaded through lstFilesClick as a user click would; focus goes to the list either
  // way.
  if (IsReselectableSoundName(name) && SelectEntry(name)) lstFilesClick();
  lstFiles_->setFocus();
}

bool TWexaForm::SelectEntry(const QString& name) {
  for (int row = 0; row < lstFiles_->count(); ++row) {
    // Case is ignored, so "Shot.OGG" selects "shot.ogg"; the first match wins.
    if (lstFiles_->item(row)->text().compare(name, Qt::CaseInsensitive) == 0) {
      lstFiles_->setCurrentRow(row);
      lstFiles_->scrollToItem(lstFiles_->item(row));
      return true;
    }
  }
  // No match leaves no current row and no selection, so a later lstFilesClick loads nothing.
  lstFiles_->setCurrentRow(-1);
  lstFiles_->clearSelection();
  return false;
}

void TWexaForm::btnSelectDirectoryClick() {
  // The keys held at this click count for this click only.
  const bool shift = std::exchange(shift_down_, false);
  const bool ctrl = std::exchange(ctrl_down_, false);
  // Shift opens the system file manager on the listed folder; no save question is asked.
  if (shift) {
    const ProgramCommand command = FileBrowserCommand(pnlCurrentDir_->text());
    if (prompts_.StartProgram(command)) {
      SetStatus(command.shown);
    } else {
      SetStatus(QStringLiteral(" Could not start the file manager on ") + pnlCurrentDir_->text());
    }
    return;
  }
  // Unsaved changes are asked about first; a write that answer makes is followed up before
  // anything else, and Stay ends the click there.
  const kelbrin::QueryResult query = controller_.QuerySaveChanges(Context());
  Render();
  FollowWrite(query.Then);
  if (query.Answer == SaveAnswer::Stay) return;

  // Ctrl clears the display and relists the same folder without a dialog.
  if (ctrl) {
    controller_.ClearFileDisplay();
    Render(StatusUpdate::Always);
    RefreshFileList();
    return;
  }

  // The dialog returns a file path; its folder becomes the listed one, and no answer leaves
  // everything as it was.
  const std::optional<QString> chosen = prompts_.AskOpenPath(kFolderSelectionName);
  if (!chosen) return;
  const QFileInfo picked(*chosen);
  listed_folder_ = WithTrailingSeparator(QDir::toNativeSeparators(picked.absolutePath()));
  pnlCurrentDir_->setText(listed_folder_);
  SetStatus(QStringLiteral("Changing directory to ") + listed_folder_);
  // The name picked is the current one now, even one that is not a sound of this folder.
  controller_.SetCurrentFileName(qt_support::PathFromQString(picked.fileName()));
  controller_.ClearFileDisplay();
  Render(StatusUpdate::Always);
  // The picked name is selected and loaded only if it passes the reselect test and appears in the
  // listing.
  RefreshFileListSelecting(picked.fileName());
}

// The panel opens the dialog in the listed folder; the button leaves it where it was.
void TWexaForm::pnlCurrentDirClick() {
  // Modifiers recorded at the panel's mouseDown count for this click just as they do for the
  // button.
  prompts_.SetOpenDialogFolder(listed_folder_);
  btnSelectDirectoryClick();
}

void TWexaForm::lstFilesClick() {
  QListWidgetItem* selected = lstFiles_->currentItem();
  // A current item that is not selected, as after SelectEntry found nothing, loads nothing.
  if (!selected || !selected->isSelected()) return;
  const kelbrin::QueryResult result =
      controller_.lstFilesClick(qt_support::PathFromQString(selected->text()), Context());
  // After Stay the previous file is still loaded, so the preview keeps its sound.
  if (result.Answer != SaveAnswer::Stay) PreviewLoadedSound();
  Render(StatusUpdate::Always);
  if (result.Then != AfterWrite::Nothing) {
    // The question led to a write that changed the listing; show it with the file now loaded.
    ListCurrentDirectory();
  }
  // After Stay the selection goes back to the file still loaded; after a relist the fresh listing
  // needs its entry selected again.
  if (result.Answer == SaveAnswer::Stay || result.Then != AfterWrite::Nothing) {
    SelectEntry(qt_support::QStringFromPath(controller_.CurrentFileName()));
  }
}

void TWexaForm::lstFilesDblClick() {
  QListWidgetItem* selected = lstFiles_->currentItem();
  if (!selected || !selected->isSelected()) return;
  const QString entry = selected->text();
  // Only entries with kDirPrefix are folders; a double click or Enter on a sound does nothing
  // here.
  if (!entry.startsWith(kDirPrefix)) return;
  const std::optional<QString> entered =
      EnterableFolder(listed_folder_, entry.mid(kDirPrefix.size()));
  // A folder that cannot be entered leaves the listing as it was.
  if (!entered) return;
  listed_folder_ = WithTrailingSeparator(*entered);
  ListCurrentDirectory();
}

// Enter in the list acts as a double click.
void TWexaForm::lstFilesKeyPress() { lstFilesDblClick(); }

// ---------------------------------------------------------------------------------------------
// Playing, help, about

void TWexaForm::pnlFileNameClick() {
  if (pnlFileName_->text() == kNoFileSelected) return;
  // The directory caption ends in a separator, so the name appends directly.
  const QString path = pnlCurrentDir_->text() + pnlFileName_->text();
  SetStatus(QStringLiteral(" Attempting to play ") + path);
  if (!prompts_.ShellOpen(path)) SetStatus(QStringLiteral(" Could not open ") + path);
}

void TWexaForm::btnHelpClick() {
  const QString path = HelpFilePath(program_dir_);
  if (QFileInfo::exists(path)) {
    SetStatus(QStringLiteral(" ") + path);
    // On success the status keeps showing the path.
    if (prompts_.ShellOpen(path)) return;
    // No program for .txt files: the system's own editor, where there is one.
    const std::optional<ProgramCommand> editor = TextEditorCommand(path);
    if (!editor || !prompts_.StartProgram(*editor)) {
      SetStatus(QStringLiteral(" Could not open ") + path);
    }
  } else {
    SetStatus(QStringLiteral(" Could not find ") + path);
  }
}

// ShowMessage takes a std::string, so the text crosses by the same conversion as paths.
void TWexaForm::btnAboutClick() { prompts_.ShowMessage(qt_support::PathFromQString(AboutText())); }

// ---------------------------------------------------------------------------------------------
// Attribute editing and saving

void TWexaForm::DataChanged(AttrField box, const QString& text) {
  // Change signals fired while Render fills the boxes are not edits and are dropped.
  if (populating_) return;
  // The raw text goes on unparsed; the controller decides what it means.
  controller_.DataChanged(box, text.toStdString());
  Render();
}

void TWexaForm::DataChangedGameType(int index) {
  if (populating_) return;
  controller_.DataChangedGameType(index);
  Render();
}

void TWexaForm::btnApplyClick() {
  // Shift counts for the click that writes, never for a later one.
  const bool shift = std::exchange(shift_down_, false);
  // Ctrl is cleared too, so neither key lingers for a later click.
  ctrl_down_ = false;
  const AfterWrite then = controller_.btnApplyClick(Context(shift));
  Render(StatusUpdate::Always);
  // The write's follow-up runs after its status is shown.
  FollowWrite(then);
}

void TWexaForm::FollowWrite(AfterWrite then) {
  switch (then) {
    case AfterWrite::Nothing:
      return;
    case AfterWrite::RelistSelect:
      // Relisting with the current name selects and reloads the written file.
      RefreshFileList();
      return;
    case AfterWrite::RelistCleared:
      // Saved into another folder: the listed folder stays listed.
      Render(StatusUpdate::Always);
      RefreshFileList();
      return;
  }
}

void TWexaForm::btnCopyClick() {
  controller_.btnCopyClick();
  Render();
}

void TWexaForm::btnPasteClick() {
  controller_.btnPasteClick();
  // A paste always reports in the status bar, even when its text is unchanged.
  Render(StatusUpdate::Always);
}

void TWexaForm::btnRevertClick() {
  controller_.btnRevertClick();
  Render();
}

void TWexaForm::closeEvent(QCloseEvent* event) {
  // Closing asks the same save question as leaving the folder; Stay ignores the close event, so
  // the window stays open.
  const kelbrin::QueryResult query = controller_.QuerySaveChanges(Context());
  Render();
  if (query.Answer == SaveAnswer::Stay) {
    event->ignore();
    return;
  }
  // The preview is stopped only once the close is accepted.
  preview_->Stop();
  event->accept();
}

// Built fresh for each controller call from the listed folder and the checkbox as they are now.
kelbrin::WriteContext TWexaForm::Context(bool shift) const {
  kelbrin::WriteContext context;
  context.ListedFolder = qt_support::PathFromQString(listed_folder_);
  context.ShiftDown = shift;
  context.RenameOriginals = cbxRenameOriginals_->isChecked();
  return context;
}

// ---------------------------------------------------------------------------------------------
// Rendering the controller's view

QLineEdit* TWexaForm::BoxOf(AttrField field) const {
  switch (field) {
    case AttrField::BaseValue:
      return txtBaseValue_;
    case AttrField::MinDist:
      return txtMinDist_;
    case AttrField::MaxDist:
      return txtMaxDist_;
    case AttrField::MaxAIDist:
      return txtMaxAIDist_;
  }
  // Reached only for a value outside the four fields listed.
  return txtBaseValue_;
}

void TWexaForm::PreviewLoadedSound() {
  // Without a comment header the sound gets no format lines and the preview is emptied.
  if (!controller_.CommentHeaderFound()) {
    format_.reset();
    preview_->Clear();
    return;
  }
  // listed_folder_ ends in a separator, so the file name appends directly.
  const std::string path = qt_support::PathFromQString(listed_folder_) + controller_.CurrentFileName();
  format_ = kelbrin::ReadSoundFormat(path);  // two small reads: the first page and the tail
  preview_->Load(path);
}

namespace {

// A box's number as the user's locale writes it, or as the record stores it.
float BoxNumber(const QLineEdit* box, float fallback) {
  bool ok = false;
  // The user's locale is tried first, then C's: in a comma locale both "0,5" and "0.5" read, and
  // text neither reads keeps the record's value.
  float value = QLocale().toFloat(box->text().trimmed(), &ok);
  if (!ok) value = QLocale::c().toFloat(box->text().trimmed(), &ok);
  return ok ? value : fallback;
}

}  // namespace

void TWexaForm::PreviewRecordFromBoxes() {
  const kelbrin::TSoundAttributes& record = controller_.CurrentAttrs();
  PreviewRecord shown;
  shown.BaseVolume = BoxNumber(txtBaseValue_, record.BaseValue);
  shown.MinDist = BoxNumber(txtMinDist_, record.MinDist);
  shown.MaxDist = BoxNumber(txtMaxDist_, record.MaxDist);
  shown.MaxAIDist = BoxNumber(txtMaxAIDist_, record.MaxAIDist);
  preview_->SetRecord(shown);
}

void TWexaForm::SetStatus(const QString& text) {
  sbStatus_->showMessage(text);
  error_shown_ = false;
}

void TWexaForm::Render(StatusUpdate status) {
  const kelbrin::SoundViewState& view = controller_.View();
  // Set for the whole fill, so setText and setCurrentIndex below do not feed back into
  // DataChanged.
  populating_ = true;

  pnlFileName_->setText(qt_support::QStringFromPath(view.FileNameCaption));
  pnlAttrStatus_->setText(qt_support::QStringFromPath(StripCaption(view.AttrStatus)));
  pnlAttrStatus_->setVisible(view.AttrStatusVisible);
  // Placed after its text and visibility are set, since the strip's height follows the text.
  PlaceAttrStatus();

  QStringList info;
  for (const std::string& line : view.InfoLines) info << qt_support::QStringFromPath(line);
  // Format lines are added only when a format was read and the controller shows info lines at all.
  if (format_ && !view.InfoLines.empty()) {
    for (const messages::Message& line : kelbrin::FormatInfoLines(*format_)) {
      // Warnings are indented as the load's own ones are.
      const std::string indent = line.Is(kelbrin::kWarningLine) ? "  " : "";
      info << QString::fromStdString(indent +
                                     messages::Render(line, messages::Language::kEnglish));
    }
  }
  QStringList shown;
  for (int i = 0; i < cmbInfo_->count(); ++i) shown << cmbInfo_->itemText(i);
  // The combo is rebuilt only when its lines differ, not at every render an edit causes.
  if (shown != info) {
    cmbInfo_->clear();
    cmbInfo_->addItems(info);
  }
  cmbInfo_->setCurrentIndex(view.InfoSelectedIndex);

  cmbGameType_->setCurrentIndex(view.Attrs.GameTypeIndex);
  const std::pair<QLineEdit*, const std::string*> boxes[] = {
      {txtBaseValue_, &view.Attrs.BaseValue},
      {txtMinDist_, &view.Attrs.MinDist},
      {txtMaxDist_, &view.Attrs.MaxDist},
      {txtMaxAIDist_, &view.Attrs.MaxAIDist}};
  for (const auto& [box, text] : boxes) {
    const QString wanted = QString::fromStdString(*text);
    // Leave a box the user is typing in alone, so its cursor stays where it is.
    if (box->text() != wanted) box->setText(wanted);
  }

  btnApply_->setEnabled(view.ApplyEnabled);
  btnRevert_->setEnabled(view.RevertEnabled);
  btnCopy_->setEnabled(view.CopyEnabled);
  btnPaste_->setEnabled(view.PasteEnabled);
  // Cleared before the status and focus work, which makes no change events of its own to suppress.
  populating_ = false;

  const std::optional<AttrField> focus = controller_.TakeFocusRequest();
  const std::string statusCaption = StatusCaption(view.Status);
  // A focus request forces the status through even when its text is unchanged, as does a change in
  // the error state.
  if (status == StatusUpdate::Always || focus || statusCaption != rendered_status_ ||
      view.StatusIsError != error_shown_) {
    SetStatus(qt_support::QStringFromPath(statusCaption));
    // SetStatus clears error_shown_, so the error flag is set again after it.
    error_shown_ = view.StatusIsError;
  }
  // Remembered even when not shown, so the same text later does not push out a hint shown
  // meanwhile.
  rendered_status_ = statusCaption;
  PreviewRecordFromBoxes();  // edits are heard before they are applied
  // Focus moves last, once the boxes hold their final text.
  if (focus) BoxOf(*focus)->setFocus();
}
