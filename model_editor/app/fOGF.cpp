#include "fOGF.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <utility>

#include "DumpProgress.h"
#include "HintTimings.h"
#include "MissingCharacter.h"
#include "ModelViewWindow.h"
#include "OpenDialog.h"
#include "PathText.h"
#include "RawTextEdit.h"
#include "StatusPictures.h"
#include "StatusTimer.h"
#include "StatusTip.h"
#include "TavrinPrompts.h"
#include "TextureDumpJob.h"
#include "WindowMessages.h"
#include "model_editor/core/EnteredText.h"
#include "model_editor/core/OGFEditCarry.h"
#include "model_editor/core/TexturesFolder.h"
#include "platform/folder_tree.h"
#include "platform/path_kind.h"
#include "platform/paths.h"
#include "qt_support/qt_paths.h"

namespace {

constexpr int kClientWidth = 433;
constexpr int kHelpClientHeight = 189;
// The help's designed place. Its text decides the final size: Windows' fonts, and any larger
// font or scaling, need more room than the designed cells, and a line cut off would hide a key.
constexpr QRect kHelpPlace{34, 14, 364, 160};
constexpr int kHelpBottomMargin = kHelpClientHeight - 14 - 160;
constexpr int kStatusIconRightMargin = 43;  // the status icon's left edge from the right side
constexpr int kDumpClientHeight = 333;
constexpr int kRowPitch = 90;
constexpr int kSmallestRowsArea = 76;  // one row
constexpr int kSuccessShowMs = 6000;
constexpr int kFailureShowMs = 15000;

const char* const kHelpText =
    "Программа Tavrin 1.5.\r\n\r\nПредназначена для изменения имён текстур и\r\nшейдеров, а также "
    "информации об исходниках,\r\nо создании и компиляции файла.\r\n\r\nУправление осуществляется "
    "горячими клавишами:\r\nF3 - Открыть файл\r\nF4 - Свойства модели\r\nF5 - Сохранить "
    "файл\r\nEsc - "
    "Выход";

const char* const kPickerTitle = "\r\nВыбирете папку для дампа текстур из файлов OGF:";

// Labels show CR LF as one line break.
QString LabelText(const char* text) {
  return QString::fromUtf8(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

template <typename Control>
Control* Place(QWidget* parent, const char* name, int left, int top, int width, int height) {
  auto* control = new Control(parent);
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(left, top, width, height);
  return control;
}

QLabel* PlaceLabel(QWidget* parent, const char* name, int left, int top, int width, int height,
                   const char* text) {
  auto* label = Place<QLabel>(parent, name, left, top, width, height);
  label->setText(QString::fromUtf8(text));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

void SetBold(QWidget* widget, int pixelSize = 0) {
  QFont font = widget->font();
  font.setBold(true);
  if (pixelSize > 0) font.setPixelSize(pixelSize);
  widget->setFont(font);
}

bool IsHotKey(int key) {
  return key == Qt::Key_Escape || key == Qt::Key_F3 || key == Qt::Key_F4 || key == Qt::Key_F5 ||
         key == Qt::Key_F6 || key == Qt::Key_F8;
}

}  // namespace

TForm1::TForm1(TavrinPrompts& prompts, const std::vector<std::string>& arguments, QWidget* parent,
               StatusTimer* statusTimer)
    : QWidget(parent), prompts_(prompts) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Tavrin 1.5"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  // A cell height of 13 pixels, as designed, less the font's internal leading.
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(11);
  setFont(font);
  CreateControls(statusTimer);
  qApp->installEventFilter(this);
  FormCreate(arguments);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect desk = screen->availableGeometry();
    move(desk.center() - QPoint(width() / 2, height() / 2));
  }
}

TForm1::~TForm1() { qApp->removeEventFilter(this); }

bool TForm1::DumpRunning() const { return dumpJob_->Running(); }

void TForm1::CreateControls(StatusTimer* statusTimer) {
  lHelp_ = Place<QLabel>(this, "lHelp", kHelpPlace.left(), kHelpPlace.top(), kHelpPlace.width(),
                         kHelpPlace.height());
  lHelp_->setText(LabelText(kHelpText));
  lHelp_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  lFileName_ = Place<QLabel>(this, "lFileName", 10, 9, 414, 20);
  lFileName_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  SetBold(lFileName_, 13);  // a cell height of 16

  lSourceFile_ = PlaceLabel(this, "lSourceFile", 9, 52, 65, 16, "SourceFile");
  lBuildName_ = PlaceLabel(this, "lBuildName", 9, 79, 67, 16, "BuildName");
  lCreateName_ = PlaceLabel(this, "lCreateName", 9, 106, 77, 16, "CreateName");
  lModifName_ = PlaceLabel(this, "lModifName", 9, 133, 70, 16, "ModifName");
  eSourceName_ = Place<RawTextEdit>(this, "eSourceName", 90, 48, 333, 24);
  eBuildName_ = Place<RawTextEdit>(this, "eBuildName", 90, 75, 333, 24);
  eCreateName_ = Place<RawTextEdit>(this, "eCreateName", 90, 102, 333, 24);
  eModifName_ = Place<RawTextEdit>(this, "eModifName", 90, 129, 333, 24);

  sbDDS_ = Place<QScrollArea>(this, "sbDDS", 9, 180, 414, 145);
  sbDDS_->setFrameShape(QFrame::NoFrame);
  sbDDS_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sbDDS_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  sbDDS_->verticalScrollBar()->setTracking(true);
  sbDDS_->setFocusPolicy(Qt::NoFocus);
  sbDDS_->setWidgetResizable(false);
  rowsContent_ = new QWidget;
  rowsContent_->setObjectName(QStringLiteral("sbDDSContent"));
  sbDDS_->setWidget(rowsContent_);

  cbTextures_ = Place<QCheckBox>(this, "cbTextures", 9, 8, 189, 17);
  cbTextures_->setText(QStringLiteral("Путь к текстурам"));
  cbTextures_->setChecked(true);
  cbTextures_->setToolTip(QString::fromUtf8(
      "К именам текстур из файлов OGF добавляется путь к папке с текстурами,\r\nуказанный в "
      "соответствующем поле ниже."));
  cbBumps_ = Place<QCheckBox>(this, "cbBumps", 9, 31, 189, 17);
  cbBumps_->setText(QStringLiteral("Дополнительные файлы"));
  cbBumps_->setChecked(true);
  cbBumps_->setToolTip(QString::fromUtf8(
      "В итоговый список добавляются имена самих файлов текстур,\r\nа также файлов "
      "\"*_bump.dds\" \"*_bump#.dds\" и \"*.thm\"."));
  eTextures_ = Place<RawTextEdit>(this, "eTextures", 9, 56, 414, 24);
  eTextures_->setText(QStringLiteral("textures") + QChar(platform::kPathSeparator));
  eTextures_->setToolTip(QStringLiteral("Путь к файлам текстур"));

  mDumpLog_ = Place<QPlainTextEdit>(this, "mDumpLog", 9, 91, 414, 233);
  mDumpLog_->setReadOnly(true);
  // A line stays one line, as the log reads; a long one is scrolled to sideways.
  mDumpLog_->setLineWrapMode(QPlainTextEdit::NoWrap);
  mDumpLog_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mDumpLog_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mDumpLog_->setFocusPolicy(Qt::ClickFocus);

  iOK_ = Place<QLabel>(this, "iOK", 0, 0, 33, 33);
  iOK_->setPixmap(MakeSuccessPicture());
  iOK_->hide();
  iErr_ = Place<QLabel>(this, "iErr", 0, 0, 33, 33);
  iErr_->setPixmap(MakeFailurePicture());
  iErr_->hide();
  // Above the file name so that resting the mouse on it shows the status text.
  iInfLog_ = Place<QLabel>(this, "iInfLog", 390, 8, 33, 33);
  iInfLog_->setScaledContents(true);
  iInfLog_->setAttribute(Qt::WA_TranslucentBackground);

  // Last, so the empty status icon never covers it in the dump mode.
  pngbDump_ = Place<QPushButton>(this, "pngbDump", 350, 14, 73, 28);
  pngbDump_->setText(QStringLiteral("START"));
  connect(pngbDump_, &QPushButton::clicked, this, [this] { pngbDumpClick(); });
  dumpJob_ = new TextureDumpJob(this);
  ConnectDumpJob();

  odOGF_ = new TOpenDialog(prompts_, this);
  odOGF_->setObjectName(QStringLiteral("odOGF"));
  odOGF_->Filter = QStringLiteral("OGF File|*.ogf");

  tWait_ = statusTimer != nullptr ? statusTimer : new ToolkitStatusTimer;
  tWait_->setParent(this);
  tWait_->setObjectName(QStringLiteral("tWait"));
  connect(tWait_, &StatusTimer::timeout, this, [this] { tWaitTimer(); });

  for (QWidget* edit : {static_cast<QWidget*>(eSourceName_), static_cast<QWidget*>(eBuildName_),
                        static_cast<QWidget*>(eCreateName_), static_cast<QWidget*>(eModifName_),
                        static_cast<QWidget*>(eTextures_)}) {
    edit->setFocusPolicy(Qt::StrongFocus);
  }
  setTabOrder(eSourceName_, eBuildName_);
  setTabOrder(eBuildName_, eCreateName_);
  setTabOrder(eCreateName_, eModifName_);
  setTabOrder(eModifName_, eTextures_);
  setTabOrder(eTextures_, cbTextures_);
  setTabOrder(cbTextures_, cbBumps_);
  setTabOrder(cbBumps_, pngbDump_);
}

void TForm1::FormCreate(const std::vector<std::string>& arguments) {
  Loaded_ = false;
  SetMode(kHelpMode);
  if (arguments.empty()) return;
  const std::string& argument = arguments.front();
  const platform::PathKind kind = platform::KindOfPath(argument);
  if (kind == platform::PathKind::kFolder) {
    SetMode(kDumpMode);
    SetDumpDir(argument);
    eTextures_->setText(ShownText(TexturesFolderForArgument(dumpDir_, platform::kPathSeparator)));
    return;
  }
  // A path that names nothing leaves the window in help mode.
  if (kind == platform::PathKind::kNothing) return;
  SetFilePath(argument);
  OpenOGF();
}

// Paths are kept and shown in the system's own form, whatever form they came in.
void TForm1::SetFilePath(const std::string& bytes) {
  filePath_ = platform::NativePath(bytes);
  FileName_ = ShownText(filePath_);
}

void TForm1::SetDumpDir(const std::string& bytes) {
  dumpDir_ = platform::NativePath(bytes);
  DumpDir_ = ShownText(dumpDir_);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == iInfLog_ && type == QEvent::ToolTip) {
    ShowStatusTip(static_cast<QHelpEvent*>(event)->globalPos());
    return true;
  }
  if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || !watched->isWidgetType()) {
    return QWidget::eventFilter(watched, event);
  }
  auto* widget = static_cast<QWidget*>(watched);
  auto* key = static_cast<QKeyEvent*>(event);
  if (widget->window() != this || !IsHotKey(key->key()))
    return QWidget::eventFilter(watched, event);
  key->accept();
  if (type == QEvent::KeyPress) FormShortCut(key->key());
  return true;
}

bool TForm1::FormShortCut(int key) {
  if (!IsHotKey(key)) return false;
  if (DumpRunning()) {
    // F3 and F8 wait for the run's end, so that its list is written and its log read; Esc
    // stops the run and closes the window once it has ended.
    if (key == Qt::Key_Escape) close();
    return true;
  }
  switch (key) {
    case Qt::Key_Escape:
      close();
      break;
    case Qt::Key_F3:
      if (odOGF_->InitialDir.empty()) odOGF_->InitialDir = StartFolderForOpen();
      if (odOGF_->Execute(this)) {
        SetFilePath(odOGF_->FileName);
        OpenOGF();
      }
      break;
    case Qt::Key_F4:
      EditModelProperties();
      break;
    case Qt::Key_F5:
      if (Loaded_) SaveOGF();
      break;
    case Qt::Key_F6:
      ShowModelView();
      break;
    case Qt::Key_F8:
      EnterDumpModeFromPicker();
      break;
  }
  return true;
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (DumpRunning()) {
    // The run ends first, so that its last line and the list file are settled.
    dumpJob_->RequestStop();
    closeAfterDump_ = true;
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

void TForm1::ActAfterDump() {
  if (!closeAfterDump_) return;
  closeAfterDump_ = false;
  close();
}

void TForm1::EnterDumpModeFromPicker() {
  std::string chosen;
  const bool picked = SelectDumpFolder(chosen);
  SetDumpDir(chosen);
  if (!picked || !platform::IsFolder(dumpDir_)) return;
  tWaitTimer();
  SetMode(kDumpMode);
  Loaded_ = false;
  eTextures_->setText(ShownText(TexturesFolderForPickedFolder(dumpDir_, platform::kPathSeparator)));
}

std::string TForm1::StartFolderForOpen() const {
  return platform::NativePath(qt_support::PathFromQString(QDir::currentPath()));
}

// The picker starts at the top of the folder tree ("/", on Windows the list of drives).
bool TForm1::SelectDumpFolder(std::string& path) {
  path.clear();
  std::string chosen = platform::NativePath(
      prompts_.pickDumpFolder(this, QString::fromUtf8(kPickerTitle), platform::TopFolder()));
  if (chosen.empty()) return false;
  path = std::move(chosen);
  return true;
}

void TForm1::tWaitTimer() {
  tWait_->stop();
  iInfLog_->clear();
  iInfLog_->setToolTip(QString());
  HideStatusTip();
}

void TForm1::ShowStatus(bool success, const messages::Message& message) {
  ShowStatus(success, tavrin::WindowText(message));
}

void TForm1::ShowStatus(bool success, const std::string& shown) {
  const QString text = QString::fromStdString(shown);
  tWait_->stop();
  HideStatusTip();  // it tells the status this one replaces
  iInfLog_->setPixmap(success ? iOK_->pixmap() : iErr_->pixmap());
  tWait_->start(success ? kSuccessShowMs : kFailureShowMs);
  iInfLog_->setToolTip(text);
}

// The status text is shown wrapped (a long path would run off the screen) for as long as any
// hint stays; it goes with the status, when the timer clears the icon.
void TForm1::ShowStatusTip(const QPoint& where) {
  if (iInfLog_->toolTip().isEmpty()) return;
  statusTip_ = WrappingTip(iInfLog_->toolTip());
  QToolTip::showText(where, statusTip_, iInfLog_, QRect(), kHintShowMs);
}

void TForm1::HideStatusTip() {
  if (!statusTip_.isEmpty() && QToolTip::isVisible() && QToolTip::text() == statusTip_)
    QToolTip::hideText();
  statusTip_.clear();
}

void TForm1::OpenOGF() {
  Model_ = std::make_unique<TOGFFile>();
  // Taken before the read: a change made while reading makes the stamp older, never newer.
  diskStamp_ = platform::StampOf(filePath_);
  if (const tavrin::Result loaded = Model_->LoadFromFile(filePath_); !loaded) {
    ShowStatus(false, messages::Message(tavrin::kStatusReadFailed, ShownPath(),
                                        tavrin::WindowLines(loaded.problems)));
    Loaded_ = false;
    SetMode(kHelpMode);
    return;
  }
  Read_ = std::make_unique<TOGFFile>(*Model_);
  ShowStatus(true, messages::Message(tavrin::kStatusRead, ShownPath()));
  ShowModel();
}

void TForm1::ShowModel() {
  SetMode(kEditMode);
  ShowModelName(QFileInfo(FileName_).fileName());
  eSourceName_->setRawText(Model_->GetSourceFile());
  eBuildName_->setRawText(Model_->GetBuildName());
  eCreateName_->setRawText(Model_->GetCreateName());
  eModifName_->setRawText(Model_->GetModifName());
  BuildTextureRows();
  FitToRows();
  Loaded_ = true;
  // An open model view follows the model that is open now.
  if (modelView_) ShowModelView();
}

// A long name is elided in the middle, so that its start and its ".ogf" stay visible; the
// whole name is in the tooltip.
void TForm1::ShowModelName(const QString& name) {
  const QFontMetrics metrics(lFileName_->font());
  const QString frame = QStringLiteral("[  ]");
  const QString shown = metrics.elidedText(name, Qt::ElideMiddle,
                                           lFileName_->width() - metrics.horizontalAdvance(frame));
  lFileName_->setText(QStringLiteral("[ ") + shown + QStringLiteral(" ]"));
  lFileName_->setToolTip(shown == name ? QString() : name);
}

void TForm1::BuildTextureRows() {
  const int count = Model_->ChildCount();
  const int editWidth = count <= 5 ? 333 : 300;
  QWidget* previous = cbBumps_;
  int y = 1;
  for (int i = 0; i < count; ++i) {
    RTextureRow row;
    row.IndexLabel = new QLabel(QStringLiteral("dds[%1]:").arg(i), rowsContent_);
    row.IndexLabel->setGeometry(0, y, 81, 15);
    SetBold(row.IndexLabel);
    row.TextureLabel = new QLabel(QStringLiteral("Texture"), rowsContent_);
    row.TextureLabel->setGeometry(0, y + 27, 81, 15);
    row.TextureEdit = new RawTextEdit(rowsContent_);
    row.TextureEdit->setGeometry(81, y + 23, editWidth, 24);
    row.TextureEdit->setRawText(Model_->GetTexture(i));
    row.ShaderLabel = new QLabel(QStringLiteral("Shader"), rowsContent_);
    row.ShaderLabel->setGeometry(0, y + 54, 81, 15);
    row.ShaderEdit = new RawTextEdit(rowsContent_);
    row.ShaderEdit->setGeometry(81, y + 50, editWidth, 24);
    row.ShaderEdit->setRawText(Model_->GetShader(i));
    for (QWidget* control :
         {static_cast<QWidget*>(row.IndexLabel), static_cast<QWidget*>(row.TextureLabel),
          static_cast<QWidget*>(row.TextureEdit), static_cast<QWidget*>(row.ShaderLabel),
          static_cast<QWidget*>(row.ShaderEdit)}) {
      control->show();
    }
    for (RawTextEdit* edit : {row.TextureEdit, row.ShaderEdit})
      connect(edit, &QLineEdit::textChanged, this, [this] { SendTypedNames(); });
    setTabOrder(previous, row.TextureEdit);
    setTabOrder(row.TextureEdit, row.ShaderEdit);
    previous = row.ShaderEdit;
    TextureRows_.push_back(row);
    y += kRowPitch;
  }
  setTabOrder(previous, pngbDump_);
  // The scrolled extent ends at the last shader field.
  rowsContent_->resize(81 + editWidth, count == 0 ? 0 : y - kRowPitch + 50 + 24);
}

void TForm1::FitToRows() {
  const int count = Model_->ChildCount();
  // At most five rows are visible at once; a model without children sizes as for one row.
  const int lastVisible = count <= 5 ? std::max(count - 1, 0) : 4;
  int areaHeight = 76 + kRowPitch * lastVisible;
  // On a screen too small for that, the rows area gives way and scrolls.
  const QRect available = AvailableArea();
  const int decoration = std::max(frameGeometry().height() - height(), 0);
  const int room = available.height() - decoration - sbDDS_->y() - 9;
  areaHeight = std::max(std::min(areaHeight, room), kSmallestRowsArea);
  sbDDS_->resize(sbDDS_->width(), areaHeight);
  sbDDS_->verticalScrollBar()->setValue(0);
  SetClientHeight(sbDDS_->y() + areaHeight + 9);
  KeepWithinScreen();
}

QRect TForm1::AvailableArea() const {
  const QScreen* where = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  return where != nullptr ? where->availableGeometry() : QRect(0, 0, 1 << 15, 1 << 15);
}

// A window that grew downwards is moved up as far as needed to stay on the screen.
void TForm1::KeepWithinScreen() {
  const QRect available = AvailableArea();
  const QRect frame = frameGeometry();
  const int top =
      std::max(std::min(frame.top(), available.bottom() + 1 - frame.height()), available.top());
  if (top != frame.top()) move(frame.left(), top);
}

void TForm1::SaveOGF() {
  // Every field is encoded before the model is touched: a character the code page lacks
  // would otherwise be written as '?' and reported as saved.
  std::vector<std::pair<std::string, const RawTextEdit*>> fields = {{"SourceFile", eSourceName_},
                                                                    {"BuildName", eBuildName_},
                                                                    {"CreateName", eCreateName_},
                                                                    {"ModifName", eModifName_}};
  for (int i = 0; i < static_cast<int>(TextureRows_.size()); ++i) {
    const std::string row = "dds[" + std::to_string(i) + "] ";
    fields.emplace_back(row + "Texture", TextureRows_[i].TextureEdit);
    fields.emplace_back(row + "Shader", TextureRows_[i].ShaderEdit);
  }
  std::vector<std::string> bytes;
  for (const auto& [name, edit] : fields) {
    Cp1251Encoding encoded = edit->rawText();
    if (!encoded.Complete()) {
      ShowStatus(false, messages::Message(
                            tavrin::kStatusWriteFailed, ShownPath(),
                            tavrin::WindowText(messages::Message(
                                tavrin::kFileUnchanged,
                                tavrin::WindowText(MissingCharacterMessage(name, encoded))))));
      return;
    }
    // A texture or shader name the user changed: the game's paths have no space at an end.
    const std::size_t index = bytes.size();
    const bool changedName =
        index >= 4 && encoded.bytes != (index % 2 == 0 ? Model_->GetTexture(int(index - 4) / 2)
                                                       : Model_->GetShader(int(index - 4) / 2));
    if (changedName && HasBlankAtEnd(encoded.bytes)) {
      ShowStatus(false, messages::Message(tavrin::kStatusWriteFailed, ShownPath(),
                                          tavrin::WindowText(messages::Message(
                                              tavrin::kFileUnchanged,
                                              tavrin::WindowText(BlankAtEndMessage(name))))));
      return;
    }
    bytes.push_back(std::move(encoded.bytes));
  }
  // The strings shown are the model's from here on, whatever the save does.
  Model_->SetSourceFile(bytes[0]);
  Model_->SetBuildName(bytes[1]);
  Model_->SetCreateName(bytes[2]);
  Model_->SetModifName(bytes[3]);
  for (int i = 0; i < static_cast<int>(TextureRows_.size()); ++i) {
    Model_->SetTexture(i, bytes[4 + 2 * i]);
    Model_->SetShader(i, bytes[5 + 2 * i]);
  }
  std::unique_ptr<TOGFFile> overwritten;
  if (!ConfirmSaveOverChanges(overwritten)) return;
  if (const tavrin::Result saved = (overwritten ? *overwritten : *Model_).SaveToFile(filePath_);
      !saved) {
    ShowStatus(false, messages::Message(tavrin::kStatusWriteFailed, ShownPath(),
                                        tavrin::WindowLines(saved.problems)));
    return;
  }
  diskStamp_ = platform::StampOf(filePath_);
  if (overwritten) {
    // What the file holds now: the other program's change with the edits on it.
    Model_ = std::move(overwritten);
    ShowModel();
  }
  Read_ = std::make_unique<TOGFFile>(*Model_);
  ShowStatus(true, messages::Message(tavrin::kStatusSaved, ShownPath()));
}

// The model's file must still be what was read (or last saved): another program's change, or
// its deletion, is written over only when the user says so, and then only by the edits: the
// file is read again as it is now and they are put onto it. Reload reads the file again.
bool TForm1::ConfirmSaveOverChanges(std::unique_ptr<TOGFFile>& overwritten) {
  const platform::FileStamp now = platform::StampOf(filePath_);
  if (now == diskStamp_) return true;
  const QString text =
      QStringLiteral("Файл:\n%1\n").arg(FileName_) +
      (now.Exists ? QStringLiteral("изменён другой программой после того, как был прочитан.\n\n"
                                   "Перезаписать: сохранить показанные строки поверх этого "
                                   "изменения.\n"
                                   "Перечитать: прочитать файл заново, ваши правки пропадут.\n"
                                   "Отмена: ничего не сохранять.")
                  : QStringLiteral("удалён или перемещён другой программой после того, как был "
                                   "прочитан.\n\n"
                                   "Перезаписать: записать его заново с показанными строками.\n"
                                   "Перечитать: забыть ваши правки.\n"
                                   "Отмена: ничего не сохранять."));
  switch (prompts_.askAboutChangedModel(this, text)) {
    case TavrinPrompts::ChangedModelAnswer::kOverwrite:
      return !now.Exists || ReadWithEdits(overwritten);
    case TavrinPrompts::ChangedModelAnswer::kReload:
      OpenOGF();
      return false;
    case TavrinPrompts::ChangedModelAnswer::kCancel:
      break;
  }
  ShowStatus(false, messages::Message(tavrin::kStatusChangedNotSaved, ShownPath()));
  return false;
}

// The model's file as it is now, with the user's edits put onto it; false (shown) when it
// cannot be read or an edit has no place in it.
bool TForm1::ReadWithEdits(std::unique_ptr<TOGFFile>& overwritten) {
  auto current = std::make_unique<TOGFFile>();
  if (const tavrin::Result loaded = current->LoadFromFile(filePath_); !loaded) {
    ShowStatus(false, messages::Message(tavrin::kStatusChangedUnreadable, ShownPath(),
                                        tavrin::WindowLines(loaded.problems)));
    return false;
  }
  if (const tavrin::Result carried = CarryModelEdits(*Read_, *Model_, *current); !carried) {
    ShowStatus(false, messages::Message(tavrin::kStatusWriteFailed, ShownPath(),
                                        tavrin::WindowLines(carried.problems)));
    return false;
  }
  overwritten = std::move(current);
  return true;
}

void TForm1::SetMode(int mode) {
  // Deferred: a hot key may arrive through one of these very fields.
  for (const RTextureRow& row : TextureRows_) {
    for (QWidget* control :
         {static_cast<QWidget*>(row.IndexLabel), static_cast<QWidget*>(row.TextureLabel),
          static_cast<QWidget*>(row.ShaderLabel), static_cast<QWidget*>(row.TextureEdit),
          static_cast<QWidget*>(row.ShaderEdit)}) {
      control->hide();
      control->setParent(nullptr);
      control->deleteLater();
    }
  }
  TextureRows_.clear();
  rowsContent_->resize(0, 0);
  // The view shows the model being edited; outside edit mode there is none.
  if (mode != kEditMode && modelView_) modelView_->close();
  mode_ = mode;
  lHelp_->setVisible(mode == kHelpMode);
  for (QWidget* control : {static_cast<QWidget*>(lFileName_), static_cast<QWidget*>(lSourceFile_),
                           static_cast<QWidget*>(lBuildName_), static_cast<QWidget*>(lCreateName_),
                           static_cast<QWidget*>(lModifName_), static_cast<QWidget*>(eSourceName_),
                           static_cast<QWidget*>(eBuildName_), static_cast<QWidget*>(eCreateName_),
                           static_cast<QWidget*>(eModifName_), static_cast<QWidget*>(sbDDS_)}) {
    control->setVisible(mode == kEditMode);
  }
  for (QWidget* control : {static_cast<QWidget*>(cbBumps_), static_cast<QWidget*>(cbTextures_),
                           static_cast<QWidget*>(pngbDump_), static_cast<QWidget*>(eTextures_),
                           static_cast<QWidget*>(mDumpLog_)}) {
    control->setVisible(mode == kDumpMode);
  }
  if (mode == kHelpMode)
    FitHelpToText();
  else
    SetClientHeight(mode == kDumpMode ? kDumpClientHeight : kHelpClientHeight);
}

void TForm1::SetClientHeight(int height) { SetClientSize(kClientWidth, height); }

// The status icon keeps to the top right corner.
void TForm1::SetClientSize(int width, int height) {
  setFixedSize(width, height);
  iInfLog_->move(width - kStatusIconRightMargin, iInfLog_->y());
}

// The help label as large as its text in its font, never smaller than designed, centred; the
// window grows around it.
void TForm1::FitHelpToText() {
  QRect place = kHelpPlace;
  place.setSize(place.size().expandedTo(lHelp_->sizeHint()));
  const int clientWidth = std::max(kClientWidth, place.width() + 2 * kHelpPlace.left());
  place.moveLeft((clientWidth - place.width()) / 2);
  lHelp_->setGeometry(place);
  SetClientSize(clientWidth, place.bottom() + 1 + kHelpBottomMargin);
}

// Another font (the system's, a larger one) draws the help in other sizes.
void TForm1::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  const QEvent::Type type = event->type();
  if ((type == QEvent::FontChange || type == QEvent::StyleChange) && lHelp_ != nullptr &&
      mode_ == kHelpMode) {
    FitHelpToText();
  }
}
