// The window's own file and folder chooser, driven from the keyboard: names that are not
// UTF-8 are listed, shown readably and handed back as their bytes; Return takes one step,
// Backspace goes up, a path can be typed; paths are the system's own, and on Windows every
// drive can be reached.
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <string>

#include "PathDialog.h"
#include "TavrinPrompts.h"
#include "fOGF.h"
#include "model_editor/testing/ogf_builder.h"
#include "platform/folder_tree.h"
#include "platform/paths.h"
#include "qt_support/qt_paths.h"

namespace {

QStringList Shown(const PathDialog& dialog) {
  QStringList texts;
  for (int i = 0; i < dialog.Entries()->count(); ++i) texts << dialog.Entries()->item(i)->text();
  return texts;
}

QString Selected(const PathDialog& dialog) {
  const QList<QListWidgetItem*> items = dialog.Entries()->selectedItems();
  return items.isEmpty() ? QString() : items.first()->text();
}

// A key pressed where the keyboard's focus is, as the user presses it.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focused = QApplication::focusWidget();
  QVERIFY(focused != nullptr);
  QTest::keyClick(focused, key, modifiers);
}

// Selects `text` in the list with the arrow keys, from the top (Space takes the entry the
// keyboard is on).
void SelectWithKeys(PathDialog& dialog, const QString& text) {
  dialog.Entries()->setFocus();
  Press(Qt::Key_Home);
  Press(Qt::Key_Space);
  for (int i = 0; i <= dialog.Entries()->count() && Selected(dialog) != text; ++i)
    Press(Qt::Key_Down);
  QVERIFY2(Selected(dialog) == text, qPrintable(text));
}

// Types `text` key by key where the focus is; letters beyond ASCII come as a key's text.
void TypeText(const QString& text) {
  for (const QChar c : text) {
    QWidget* widget = QApplication::focusWidget();
    QVERIFY(widget != nullptr);
    if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
      QTest::keyClick(widget, char(c.unicode()));
    } else {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(widget, &press);
    }
  }
}

// Tab from the list to the path field, the path typed, then Return.
void TypeAndConfirm(PathDialog& dialog, const QString& typed) {
  dialog.Entries()->setFocus();
  Press(Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog.PathField()));
  TypeText(typed);
  Press(Qt::Key_Return);
}

bool Open(PathDialog& dialog) {
  dialog.show();
  return QTest::qWaitForWindowActive(&dialog);
}

bool Accepted(const PathDialog& dialog) {
  return !dialog.isVisible() && dialog.result() == QDialog::Accepted;
}

// Windows keeps names in UTF-16, so they are always UTF-8 inside the programs there; the
// raw Windows-1251 bytes of unpacked mods exist only as POSIX names.
#ifdef _WIN32
const std::string kMod = "Мод";
const std::string kModel = "сталкер.OGF";
#else
const std::string kMod = "\xCC\xEE\xE4";                        // "Мод"
const std::string kModel = "\xF1\xF2\xE0\xEB\xEA\xE5\xF0.OGF";  // "сталкер.OGF"
#endif
const std::string kSeparator = QDir::separator().toLatin1() == '/' ? "/" : "\\";
const QString kModShown = QString::fromUtf8("Мод");
const QString kModelShown = QString::fromUtf8("сталкер.OGF");
const QString kSub = QString::fromUtf8("Б");

using Kind = PathDialog::Kind;

}  // namespace

class PathDialogTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  std::string root_;  // in the system's own form
  std::string mod_;   // root_/Мод

  void MakeFolder(const std::string& path) {
    std::filesystem::create_directories(platform::PathFromUtf8(path));
  }
  std::string In(const std::string& folder, const std::string& name) const {
    return folder + kSeparator + name;
  }

  // Runs `drive` on the chooser that `key` opens from a window with the real dialogs; the
  // chooser is closed afterwards whatever happened.
  void DriveDialogOf(TForm1& form, Qt::Key key, const std::function<void(PathDialog&)>& drive) {
    bool driven = false;
    QTimer::singleShot(0, this, [&] {
      auto* dialog = qobject_cast<PathDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      driven = true;
      dialog->activateWindow();  // the offscreen screen does not activate it by itself
      if (QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); })) drive(*dialog);
      if (dialog->isVisible()) dialog->reject();
    });
    QTest::keyClick(&form, key);
    QVERIFY(driven);
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    root_ = qt_support::PathFromQString(QDir::toNativeSeparators(dir_.path()));
    mod_ = In(root_, kMod);
    MakeFolder(In(mod_, ".hidden"));
    MakeFolder(In(mod_, "Б"));
    ogf_testing::WriteFile(In(mod_, kModel), {});
    ogf_testing::WriteFile(In(mod_, "a.ogf"), {});
    ogf_testing::WriteFile(In(mod_, ".b.ogf"), {});
    ogf_testing::WriteFile(In(mod_, "notes.txt"), {});
  }

  // The toolkit cannot remove names that are not UTF-8; the file system's own calls can.
  void cleanupTestCase() {
    std::error_code error;
    std::filesystem::remove_all(platform::PathFromUtf8(mod_), error);
  }

  void modelFileIsChosenByItsBytes() {
    PathDialog dialog(Kind::kModelFile, "OGF File", root_, nullptr);
    QVERIFY(Open(dialog));
    QCOMPARE(Shown(dialog), (QStringList{"..", kModShown}));
    SelectWithKeys(dialog, kModShown);
    Press(Qt::Key_Return);
    QCOMPARE(dialog.Folder(), mod_);
    // Folders first, then the models in any case, hidden ones too; other files are left out.
    QCOMPARE(Shown(dialog), (QStringList{"..", ".hidden", kSub, ".b.ogf", "a.ogf", kModelShown}));
    SelectWithKeys(dialog, kModelShown);
    QCOMPARE(dialog.PathField()->text(), kModelShown);  // as a system's dialog fills it in
    Press(Qt::Key_Return);
    QVERIFY(Accepted(dialog));
    QCOMPARE(dialog.ChosenPath(), In(mod_, kModel));
  }

  // One Return is one step: a folder is entered and nothing in it is chosen, ".." goes up and
  // stays there, a model is confirmed.
  void returnInTheOpenDialogTakesOneStep() {
    PathDialog dialog(Kind::kModelFile, "OGF File", root_, nullptr);
    QVERIFY(Open(dialog));
    SelectWithKeys(dialog, kModShown);
    Press(Qt::Key_Return);
    QCOMPARE(dialog.Folder(), mod_);
    QVERIFY(dialog.isVisible());
    QCOMPARE(Selected(dialog), QString());
    Press(Qt::Key_Return);  // nothing selected: nothing to do
    QCOMPARE(dialog.Folder(), mod_);
    QVERIFY(dialog.isVisible());
    SelectWithKeys(dialog, "..");
    Press(Qt::Key_Return);
    QCOMPARE(dialog.Folder(), root_);
    // The folder just left keeps the keyboard's place without being selected, so a second
    // Return does not go back in.
    QCOMPARE(dialog.Entries()->currentItem()->text(), kModShown);
    QCOMPARE(Selected(dialog), QString());
    Press(Qt::Key_Return);
    QCOMPARE(dialog.Folder(), root_);
    QVERIFY(dialog.isVisible());
    SelectWithKeys(dialog, kModShown);
    Press(Qt::Key_Return);
    SelectWithKeys(dialog, "a.ogf");
    Press(Qt::Key_Return);
    QVERIFY(Accepted(dialog));
    QCOMPARE(dialog.ChosenPath(), In(mod_, "a.ogf"));
  }

  // In the folder picker Return enters a selected folder; with nothing selected it picks the
  // folder shown.
  void returnInThePickerTakesOneStep_data() {
    QTest::addColumn<QString>("select");  // before the first Return; "" for nothing
    QTest::addColumn<bool>("entered");    // whether that Return entered a folder
    QTest::addColumn<QString>("picked");  // relative to the root; the second Return's
    QTest::newRow("nothing selected: the folder shown") << "" << false << "M";
    QTest::newRow("a subfolder: entered, then picked") << QString::fromUtf8("Б") << true << "M/B";
    QTest::newRow("..: up, then picked") << ".." << true << "";
  }

  void returnInThePickerTakesOneStep() {
    QFETCH(QString, select);
    QFETCH(bool, entered);
    QFETCH(QString, picked);
    PathDialog dialog(Kind::kFolder, "folder", mod_, nullptr);
    QVERIFY(Open(dialog));
    QCOMPARE(Shown(dialog), (QStringList{"..", kSub}));
    QCOMPARE(Selected(dialog), QString());
    if (!select.isEmpty()) SelectWithKeys(dialog, select);
    Press(Qt::Key_Return);
    QCOMPARE(dialog.isVisible(), entered);
    if (entered) Press(Qt::Key_Return);
    QVERIFY(Accepted(dialog));
    const std::string expected = picked == "M" ? mod_ : picked == "M/B" ? In(mod_, "Б") : root_;
    QCOMPARE(dialog.ChosenPath(), expected);
  }

  // Backspace goes up, from the list or from an empty path field; in the field it first
  // deletes what was typed.
  void backspaceGoesUp_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("open dialog") << int(Kind::kModelFile);
    QTest::newRow("folder picker") << int(Kind::kFolder);
  }

  void backspaceGoesUp() {
    QFETCH(int, kind);
    PathDialog dialog(Kind(kind), "x", In(mod_, "Б"), nullptr);
    QVERIFY(Open(dialog));
    Press(Qt::Key_Backspace);
    QCOMPARE(dialog.Folder(), mod_);
    QCOMPARE(dialog.Entries()->currentItem()->text(), kSub);
    Press(Qt::Key_Backspace);
    QCOMPARE(dialog.Folder(), root_);
    Press(Qt::Key_Tab);
    QTest::keyClicks(dialog.PathField(), "x");
    Press(Qt::Key_Backspace);
    QCOMPARE(dialog.PathField()->text(), QString());
    QCOMPARE(dialog.Folder(), root_);
    Press(Qt::Key_Backspace);
    const std::string parent = platform::ParentFolder(root_);
    QCOMPARE(dialog.Folder(), parent);
    Press(Qt::Key_Return);
    if (Kind(kind) == Kind::kFolder) {
      QVERIFY(Accepted(dialog));
      QCOMPARE(dialog.ChosenPath(), parent);
    } else {
      QVERIFY(dialog.isVisible());
    }
  }

  // A typed or pasted path, absolute or from the folder shown, is taken on Return: a folder
  // is entered (open dialog) or picked (picker), a model confirmed. A name that is not
  // UTF-8 is typed as it reads. What names nothing usable is said in the dialog.
  void typedPaths_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");     // "{root}" is the test folder
    QTest::addColumn<QString>("outcome");   // "shown", "chosen" or "note"
    QTest::addColumn<QString>("expected");  // a path relative to the root, or the note's start
    const int model = int(Kind::kModelFile), folder = int(Kind::kFolder);
    const QString mod = QString::fromUtf8("Мод");
    QTest::newRow("open: absolute folder") << model << "{root}/" + mod << "shown"
                                           << "M";
    QTest::newRow("open: relative model") << model << mod + "/" + kModelShown << "chosen"
                                          << "M/model";
    QTest::newRow("open: dots") << model << "./" + mod + "/../" + mod + "/a.ogf"
                                << "chosen"
                                << "M/a.ogf";
    QTest::newRow("open: quoted, with blanks") << model << "  \"{root}/" + mod + "/a.ogf\" "
                                               << "chosen"
                                               << "M/a.ogf";
    QTest::newRow("open: hidden model") << model << mod + "/.b.ogf"
                                        << "chosen"
                                        << "M/.b.ogf";
    QTest::newRow("open: missing") << model << "missing.ogf"
                                   << "note" << QString::fromUtf8("Нет такого файла или папки: ");
    QTest::newRow("picker: relative folder") << folder << mod + "/" + kSub << "chosen"
                                             << "M/B";
    QTest::newRow("picker: absolute folder") << folder << "{root}"
                                             << "chosen"
                                             << "";
    QTest::newRow("picker: a file") << folder << mod + "/a.ogf"
                                    << "note" << QString::fromUtf8("Это не папка: ");
    QTest::newRow("picker: missing") << folder << "nowhere"
                                     << "note" << QString::fromUtf8("Нет такого файла или папки: ");
  }

  void typedPaths() {
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(QString, outcome);
    QFETCH(QString, expected);
    typed.replace("{root}", dir_.path());
    const std::string path = expected == "M"          ? mod_
                             : expected == "M/B"      ? In(mod_, "Б")
                             : expected == "M/model"  ? In(mod_, kModel)
                             : expected == "M/a.ogf"  ? In(mod_, "a.ogf")
                             : expected == "M/.b.ogf" ? In(mod_, ".b.ogf")
                                                      : root_;
    PathDialog dialog(Kind(kind), "x", root_, nullptr);
    QVERIFY(Open(dialog));
    TypeAndConfirm(dialog, typed);
    if (outcome == "shown") {
      QVERIFY(dialog.isVisible());
      QCOMPARE(dialog.Folder(), path);
      QCOMPARE(dialog.PathField()->text(), QString());
    } else if (outcome == "chosen") {
      QVERIFY(Accepted(dialog));
      QCOMPARE(dialog.ChosenPath(), path);
    } else {
      QVERIFY(dialog.isVisible());
      QCOMPARE(dialog.Folder(), root_);
      QVERIFY2(dialog.Note().startsWith(expected), qPrintable(dialog.Note()));
      QCOMPARE(dialog.ChosenPath(), std::string());
      // The note is about the folder shown with it: it goes when another one is shown.
      dialog.PathField()->clear();
      Press(Qt::Key_Backspace);
      QCOMPARE(dialog.Folder(), platform::ParentFolder(root_));
      QCOMPARE(dialog.Note(), QString());
    }
  }

#ifndef _WIN32
  // A key that begins a path, pressed in the list, starts typing it in the path field.
  void slashInTheListStartsAPath() {
    PathDialog dialog(Kind::kModelFile, "x", root_, nullptr);
    QVERIFY(Open(dialog));
    dialog.Entries()->setFocus();
    TypeText(dir_.path() + "/" + QString::fromUtf8("Мод"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog.PathField()));
    Press(Qt::Key_Return);
    QCOMPARE(dialog.Folder(), mod_);
  }
#endif

  // The model chooser lists hidden entries from the start; the folder picker leaves them out
  // until asked for. Ctrl+H turns them on and off in both.
  void hiddenEntries_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("toggled");
    const QStringList all{"..", ".hidden", kSub, ".b.ogf", "a.ogf", kModelShown};
    const QStringList visible{"..", kSub, "a.ogf", kModelShown};
    QTest::newRow("model chooser") << int(Kind::kModelFile) << all << visible;
    QTest::newRow("folder picker") << int(Kind::kFolder) << QStringList{"..", kSub}
                                   << QStringList{"..", ".hidden", kSub};
  }
  void hiddenEntries() {
    QFETCH(int, kind);
    QFETCH(QStringList, first);
    QFETCH(QStringList, toggled);
    PathDialog dialog(Kind(kind), "x", mod_, nullptr);
    QVERIFY(Open(dialog));
    QCOMPARE(Shown(dialog), first);
    Press(Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(Shown(dialog), toggled);
    Press(Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(Shown(dialog), first);
    dialog.Entries()->setFocus();
    Press(Qt::Key_Escape);  // from the list too, Esc cancels
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.ChosenPath(), std::string());
  }

  // A folder deep in a mod, past the old limit of 260 characters: listed (on Linux a link to
  // a folder as a folder to enter), entered, left, and its model chosen from the list or by
  // its whole path typed.
  void folderPastTheOldPathLimit() {
    std::string deep = root_;
    while (deep.size() < 300) deep = In(deep, "gamedata_meshes_actors");
    MakeFolder(In(deep, "sub"));
    ogf_testing::WriteFile(In(deep, "a.ogf"), {});
    ogf_testing::WriteFile(In(deep, "notes.txt"), {});
    QStringList expected{"..", "sub", "a.ogf"};
#ifndef _WIN32
    std::filesystem::create_directory_symlink(In(deep, "sub"), In(deep, "linked"));
    expected = QStringList{"..", "linked", "sub", "a.ogf"};
#endif
    PathDialog dialog(Kind::kModelFile, "x", deep, nullptr);
    QVERIFY(Open(dialog));
    QCOMPARE(dialog.Folder(), deep);
    QCOMPARE(Shown(dialog), expected);
    TypeAndConfirm(dialog, "sub");
    QCOMPARE(dialog.Folder(), In(deep, "sub"));
    Press(Qt::Key_Backspace);
    QCOMPARE(dialog.Folder(), deep);
    SelectWithKeys(dialog, "a.ogf");
    Press(Qt::Key_Return);
    QVERIFY(Accepted(dialog));
    QCOMPARE(dialog.ChosenPath(), In(deep, "a.ogf"));

    PathDialog typed(Kind::kModelFile, "x", root_, nullptr);
    QVERIFY(Open(typed));
    TypeAndConfirm(typed, qt_support::QStringFromPath(In(deep, "a.ogf")));
    QVERIFY(Accepted(typed));
    QCOMPARE(typed.ChosenPath(), In(deep, "a.ogf"));
    std::error_code error;
    std::filesystem::remove_all(platform::PathFromUtf8(In(root_, "gamedata_meshes_actors")), error);
  }

  // A folder entered from far down a long list is shown from its top: ".." and its first
  // entries in sight, not the scroll position of the folder left.
  void enteredFolderIsShownFromTheTop_data() {
    QTest::addColumn<bool>("typed");  // entered by a typed name, else selected with the keys
    QTest::newRow("selected") << false;
    QTest::newRow("typed") << true;
  }

  void enteredFolderIsShownFromTheTop() {
    QFETCH(bool, typed);
    const std::string many = In(root_, "many");
    const QString last = QStringLiteral("d79");
    for (int i = 0; i < 80; ++i) {
      const std::string name = QStringLiteral("d%1").arg(i, 2, 10, QLatin1Char('0')).toStdString();
      MakeFolder(In(In(many, last.toStdString()), name));
      MakeFolder(In(many, name));
    }
    PathDialog dialog(Kind::kModelFile, "x", many, nullptr);
    QVERIFY(Open(dialog));
    QListWidget* list = dialog.Entries();
    SelectWithKeys(dialog, last);  // the list scrolls down to it
    QTest::qWait(0);
    QVERIFY(list->verticalScrollBar()->value() > 0);
    if (typed) {
      TypeAndConfirm(dialog, last);
    } else {
      Press(Qt::Key_Return);
    }
    QCOMPARE(dialog.Folder(), In(many, last.toStdString()));
    QTest::qWait(0);
    QCOMPARE(list->item(0)->text(), QStringLiteral(".."));
    QCOMPARE(list->verticalScrollBar()->value(), 0);
    QVERIFY(list->viewport()->rect().contains(list->visualItemRect(list->item(0))));
    std::error_code error;
    std::filesystem::remove_all(platform::PathFromUtf8(many), error);
  }

  void folderThatCannotBeListedFallsBackToAParent() {
    PathDialog dialog(Kind::kModelFile, "x", In(In(root_, "gone"), "deeper"), nullptr);
    QCOMPARE(dialog.Folder(), root_);
  }

  // F3 and F8 through the real dialogs: the open dialog's title is its filter's caption, the
  // picker's the window's own question; both take a typed path and Return.
  void hotKeysOpenTheRealChooser() {
    const std::string model = In(mod_, "a.ogf");
    ogf_testing::WriteFile(model, ogf_testing::BuildModel({}));
    QtTavrinPrompts prompts;
    TForm1 form(prompts, {});
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    DriveDialogOf(form, Qt::Key_F3, [&](PathDialog& dialog) {
      QCOMPARE(dialog.windowTitle(), QStringLiteral("OGF File"));
      QCOMPARE(dialog.findChild<QLabel*>("filter")->text(), QStringLiteral("OGF File (*.ogf)"));
      TypeAndConfirm(dialog, dir_.path() + QString::fromUtf8("/Мод/a.ogf"));
    });
    QCOMPARE(form.Mode(), 1);
    QCOMPARE(form.FileName(),
             QDir::toNativeSeparators(dir_.path() + QString::fromUtf8("/Мод/a.ogf")));
    DriveDialogOf(form, Qt::Key_F8, [&](PathDialog& dialog) {
      QCOMPARE(dialog.windowTitle(),
               QString::fromUtf8("Выбирете папку для дампа текстур из файлов OGF:"));
      QCOMPARE(dialog.Folder(), platform::TopFolder());
      TypeAndConfirm(dialog, dir_.path());
    });
    QCOMPARE(form.Mode(), 2);
    QCOMPARE(form.DumpDir(), QDir::toNativeSeparators(dir_.path()));
    std::filesystem::remove(platform::PathFromUtf8(model));
    ogf_testing::WriteFile(model, {});
  }

  // The top of the folder tree: "/" with no ".." above it; on Windows the list of drives,
  // above every drive's root. Paths given with '/' are taken in the system's own form.
  void topOfTheTree() {
#ifdef _WIN32
    PathDialog dialog(Kind::kFolder, "x", "C:/", nullptr);
    QVERIFY(Open(dialog));
    QCOMPARE(dialog.Folder(), std::string("C:\\"));  // a drive's root, not "C:"
    QCOMPARE(Shown(dialog).first(), QStringLiteral(".."));
    Press(Qt::Key_Backspace);
    QCOMPARE(dialog.Folder(), std::string());
    const QStringList drives = Shown(dialog);
    QVERIFY2(drives.contains("C:\\") && drives.contains("Z:\\") && !drives.contains(".."),
             qPrintable(drives.join(' ')));
    // The list of drives is no folder to choose: with no drive selected, Return does nothing.
    QCOMPARE(Selected(dialog), QString());
    Press(Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    SelectWithKeys(dialog, "Z:\\");
    Press(Qt::Key_Return);
    QCOMPARE(dialog.Folder(), std::string("Z:\\"));
    QVERIFY(Shown(dialog).contains("tmp"));
    Press(Qt::Key_Backspace);
    SelectWithKeys(dialog, "C:\\");
    Press(Qt::Key_Return);
    Press(Qt::Key_Return);
    QVERIFY(Accepted(dialog));
    QCOMPARE(dialog.ChosenPath(), std::string("C:\\"));

    // Nothing given, or a drive that is not there: the list of drives.
    for (const std::string& start : {std::string(), std::string("Q:\\missing\\folder")}) {
      PathDialog top(Kind::kModelFile, "x", start, nullptr);
      QCOMPARE(top.Folder(), std::string());
      QCOMPARE(Shown(top), drives);
    }
    // ".." from a folder gives its parent in the system's own form.
    PathDialog chooser(Kind::kModelFile, "x", root_, nullptr);
    QVERIFY(Open(chooser));
    SelectWithKeys(chooser, "..");
    Press(Qt::Key_Return);
    QCOMPARE(chooser.Folder(), root_.substr(0, root_.rfind('\\')));
#else
    for (const std::string start : {"", "/", "//"}) {
      PathDialog dialog(Kind::kFolder, "x", start, nullptr);
      QCOMPARE(dialog.Folder(), std::string("/"));
      QVERIFY(!Shown(dialog).contains(".."));
      QVERIFY(Shown(dialog).contains("tmp"));
    }
    PathDialog dialog(Kind::kFolder, "x", "/tmp/", nullptr);
    QVERIFY(Open(dialog));
    QCOMPARE(dialog.Folder(), std::string("/tmp"));
    SelectWithKeys(dialog, "..");
    Press(Qt::Key_Return);
    QCOMPARE(dialog.Folder(), std::string("/"));
    Press(Qt::Key_Backspace);  // nothing above the top
    QCOMPARE(dialog.Folder(), std::string("/"));
    QCOMPARE(dialog.Entries()->currentItem()->text(), QStringLiteral("tmp"));
#endif
  }
};

QTEST_MAIN(PathDialogTest)
#include "window_path_dialog_tests.moc"
