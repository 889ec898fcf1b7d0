// The window's own file and folder chooser: names that are not UTF-8 are listed, shown
// readably and handed back as their bytes; paths are the system's own, and on Windows every
// drive can be reached.
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <string>

#include "PathDialog.h"
#include "model_editor/testing/ogf_builder.h"
#include "platform/paths.h"
#include "platform/qt_paths.h"

namespace {

QStringList Shown(const PathDialog& dialog) {
  QStringList texts;
  for (int i = 0; i < dialog.Entries()->count(); ++i) texts << dialog.Entries()->item(i)->text();
  return texts;
}

void Activate(PathDialog& dialog, const QString& text) {
  const QList<QListWidgetItem*> items = dialog.Entries()->findItems(text, Qt::MatchExactly);
  QVERIFY2(items.size() == 1, qPrintable(text));
  dialog.Entries()->setCurrentItem(items.first());
  emit dialog.Entries()->itemActivated(items.first());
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

}  // namespace

class PathDialogTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  std::string root_;  // in the system's own form

  void MakeFolder(const std::string& path) {
    std::filesystem::create_directories(platform::PathFromUtf8(path));
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    root_ = platform::PathFromQString(QDir::toNativeSeparators(dir_.path()));
    const std::string mod = root_ + kSeparator + kMod + kSeparator;
    MakeFolder(mod + ".hidden");
    MakeFolder(mod + "Б");
    ogf_testing::WriteFile(mod + kModel, {});
    ogf_testing::WriteFile(mod + "a.ogf", {});
    ogf_testing::WriteFile(mod + "notes.txt", {});
  }

  void modelFileIsChosenByItsBytes() {
    PathDialog dialog(PathDialog::Kind::kModelFile, "OGF File (*.ogf)", root_, nullptr);
    QCOMPARE(Shown(dialog), (QStringList{"..", QString::fromUtf8("Мод")}));
    Activate(dialog, QString::fromUtf8("Мод"));
    QCOMPARE(dialog.Folder(), root_ + kSeparator + kMod);
    // Folders first (hidden ones too), then the models in any case; other files are left out.
    QCOMPARE(Shown(dialog), (QStringList{"..", ".hidden", QString::fromUtf8("Б"), "a.ogf",
                                         QString::fromUtf8("сталкер.OGF")}));
    Activate(dialog, QString::fromUtf8("сталкер.OGF"));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.ChosenPath(), root_ + kSeparator + kMod + kSeparator + kModel);
  }

  void folderIsTheSelectedOneOrTheOneShown() {
    PathDialog dialog(PathDialog::Kind::kFolder, "folder", root_ + kSeparator + kMod, nullptr);
    QCOMPARE(Shown(dialog), (QStringList{"..", ".hidden", QString::fromUtf8("Б")}));
    dialog.Entries()->setCurrentRow(0);  // ".."
    dialog.accept();
    QCOMPARE(dialog.ChosenPath(), root_ + kSeparator + kMod);
    Activate(dialog, "..");
    QCOMPARE(dialog.Folder(), root_);
    dialog.Entries()->setCurrentRow(1);
    dialog.accept();
    QCOMPARE(dialog.ChosenPath(), root_ + kSeparator + kMod);
  }

  void folderThatCannotBeListedFallsBackToAParent() {
    PathDialog dialog(PathDialog::Kind::kModelFile, "x",
                      root_ + kSeparator + "gone" + kSeparator + "deeper", nullptr);
    QCOMPARE(dialog.Folder(), root_);
  }

  // The top of the folder tree: "/" with no ".." above it; on Windows the list of drives,
  // above every drive's root. Paths given with '/' are taken in the system's own form.
  void topOfTheTree() {
#ifdef _WIN32
    PathDialog dialog(PathDialog::Kind::kFolder, "x", "C:/", nullptr);
    QCOMPARE(dialog.Folder(), std::string("C:\\"));  // a drive's root, not "C:"
    QCOMPARE(Shown(dialog).first(), QStringLiteral(".."));
    Activate(dialog, "..");
    QCOMPARE(dialog.Folder(), std::string());
    const QStringList drives = Shown(dialog);
    QVERIFY2(drives.contains("C:\\") && drives.contains("Z:\\") && !drives.contains(".."),
             qPrintable(drives.join(' ')));
    // The list of drives is no folder to choose: with no drive selected, Open does nothing.
    dialog.Entries()->setCurrentItem(nullptr);
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.ChosenPath(), std::string());
    Activate(dialog, "Z:\\");
    QCOMPARE(dialog.Folder(), std::string("Z:\\"));
    QVERIFY(Shown(dialog).contains("tmp"));
    Activate(dialog, "..");
    dialog.Entries()->setCurrentRow(int(drives.indexOf("C:\\")));
    dialog.accept();
    QCOMPARE(dialog.ChosenPath(), std::string("C:\\"));

    // Nothing given, or a drive that is not there: the list of drives.
    for (const std::string& start : {std::string(), std::string("Q:\\missing\\folder")}) {
      PathDialog top(PathDialog::Kind::kModelFile, "x", start, nullptr);
      QCOMPARE(top.Folder(), std::string());
      QCOMPARE(Shown(top), drives);
    }
    // ".." from a folder gives its parent in the system's own form.
    PathDialog chooser(PathDialog::Kind::kModelFile, "x", root_, nullptr);
    Activate(chooser, "..");
    QCOMPARE(chooser.Folder(), root_.substr(0, root_.rfind('\\')));
#else
    for (const std::string start : {"", "/", "//"}) {
      PathDialog dialog(PathDialog::Kind::kFolder, "x", start, nullptr);
      QCOMPARE(dialog.Folder(), std::string("/"));
      QVERIFY(!Shown(dialog).contains(".."));
      QVERIFY(Shown(dialog).contains("tmp"));
    }
    PathDialog dialog(PathDialog::Kind::kFolder, "x", "/tmp/", nullptr);
    QCOMPARE(dialog.Folder(), std::string("/tmp"));
    Activate(dialog, "..");
    QCOMPARE(dialog.Folder(), std::string("/"));
#endif
  }
};

QTEST_MAIN(PathDialogTest)
#include "window_path_dialog_tests.moc"
