// Kelbrin's start: its name and icon on the desktop, the folder argument, and where Help
// finds the help file in the build tree and once installed.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "browser_window.h"
#include "help_file_location.h"
#include "kelbrin_application.h"
#include "qt_prompts.h"
#include "scripted_prompts.h"

namespace {

void Touch(const QString& path) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
}

}  // namespace

class KelbrinApplicationTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir config_;  // the user's settings folder, for this test run

 private slots:
  void initTestCase() {
    // Before anything reads settings: the toolkit takes the user's folder once.
    QVERIFY(config_.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
    SetUpKelbrinApplication();
  }

  // The file dialogs' own settings are written as a dialog goes; none of them is left in the
  // user's settings folder, nor anywhere once the run has ended.
  void fileDialogsLeaveNoSettingsFile() {
    QString runFile;
    {
      const RunOwnToolkitSettings settings;
      runFile = QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
      TQtPrompts prompts;
      prompts.SetOpenDialogFolder(config_.path());  // the open dialog is made here
    }
    const QStringList left =
        QDir(config_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
    QVERIFY2(!QFileInfo::exists(runFile), qPrintable(runFile));
  }

  // Task bars and window lists name the window by its class and draw its icon.
  void nameAndIconOnTheDesktop() {
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Kelbrin"));
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("kelbrin"));
    TScriptedPrompts prompts;
    TWexaForm form(prompts);
    const QIcon icon = form.windowIcon();
    QVERIFY(!icon.isNull());
    for (const int size : {16, 32, 48, 256}) {
      QCOMPARE(icon.pixmap(size).size(), QSize(size, size));
      QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    }
  }

  void folderArgument_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("entered");
    QTest::addColumn<QString>("selected");
    QTest::newRow("a folder") << QStringList{"kelbrin", "sounds"} << true << QString();
    QTest::newRow("no argument") << QStringList{"kelbrin"} << false << QString();
    QTest::newRow("a file: its folder, the file selected")
        << QStringList{"kelbrin", "sounds/a.ogg"} << true << QStringLiteral("a.ogg");
    QTest::newRow("a missing folder") << QStringList{"kelbrin", "missing"} << false << QString();
    QTest::newRow("a missing file") << QStringList{"kelbrin", "sounds/b.ogg"} << false << QString();
  }

  // The arguments are relative to the starting folder, as a shell gives them. The folder is
  // listed, never made the process's current directory.
  void folderArgument() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, entered);
    QFETCH(QString, selected);
    QTemporaryDir root;
    Touch(root.filePath("sounds/a.ogg"));
    const QString start = QDir::currentPath();
    QVERIFY(QDir::setCurrent(root.path()));
    const StartPlace place = StartPlaceOf(arguments);
    const QString listed = place.folder;
    QCOMPARE(place.selected, selected);
    const QString now = QDir::currentPath();
    QVERIFY(QDir::setCurrent(start));
    const QString expected = entered ? root.filePath("sounds") : root.path();
    QCOMPARE(QFileInfo(listed).canonicalFilePath(), QFileInfo(expected).canonicalFilePath());
    QCOMPARE(QFileInfo(now).canonicalFilePath(), QFileInfo(root.path()).canonicalFilePath());
  }

  void helpFileLookup_data() {
    QTest::addColumn<QStringList>("present");  // help files made, relative to the tree's root
    QTest::addColumn<QString>("found");
    const QString beside = "bin/Kelbrin_Help.txt";
    const QString installed = "share/tavrin-kelbrin/Kelbrin_Help.txt";
    QTest::newRow("build tree: beside the program") << QStringList{beside} << beside;
    QTest::newRow("installed: the data folder") << QStringList{installed} << installed;
    QTest::newRow("both: the one beside wins") << QStringList{beside, installed} << beside;
    QTest::newRow("neither: names the place beside") << QStringList{} << beside;
    QTest::newRow("another package's folder does not count")
        << QStringList{"share/other/Kelbrin_Help.txt"} << beside;
  }

  // A tree laid out as installing it lays out a prefix: bin/ and share/<package>/.
  void helpFileLookup() {
    QFETCH(QStringList, present);
    QFETCH(QString, found);
    QTemporaryDir prefix;
    QVERIFY(QDir(prefix.path()).mkpath("bin"));
    for (const QString& file : present) Touch(prefix.filePath(file));
    const QString programDir = QDir::toNativeSeparators(prefix.filePath("bin")) + QDir::separator();
    QCOMPARE(HelpFilePath(programDir), QDir::toNativeSeparators(prefix.filePath(found)));
  }
};

QTEST_MAIN(KelbrinApplicationTest)
#include "kelbrin_application_tests.moc"
