// Folder listing and navigation: what is listed, entering folders, the open dialog, the
// refresh, the file manager, playing a file.
#include <QComboBox>
#include <QScrollBar>
#include <QtTest>

#include "caption_panel.h"
#include "window_harness.h"

namespace {
const QString kNoFile = QStringLiteral("< No File Selected >");
}

class WindowListingTest : public QObject {
  Q_OBJECT

 private slots:
  void listsFoldersFirstWithoutHiddenEntries() {
    WindowHarness h;
    QDir folder(h.Folder());
    for (const char* name : {"beta", "alpha", ".hidden", "dir.ogg"}) QVERIFY(folder.mkdir(name));
    for (const char* name : {"b.ogg", "A.OGG", "a.ogg.ogg", ".quiet.ogg", "notes.txt", "x.ogg5"})
      h.WriteBytes(name, "x");
    h.Open();
    QCOMPARE(h.form->pnlCurrentDir()->text(), h.Folder());
    QCOMPARE(h.Entries(), (QStringList{"<dir>  ..", "<dir>  alpha", "<dir>  beta", "<dir>  dir.ogg",
                                       "A.OGG", "a.ogg.ogg", "b.ogg"}));
    QCOMPARE(h.Selected(), QString());
    QCOMPARE(h.form->pnlFileName()->text(), kNoFile);
  }

  // A folder deep in a mod, past the old limit of 260 characters, is listed (its sub-folders,
  // and on Linux links to folders, as folders to enter; links to sounds as sounds; a link
  // that leads nowhere left out), its sounds load, and its sub-folders are entered.
  void listsAndEntersAFolderPastTheOldPathLimit() {
    WindowHarness h;
    QString deep;
    while (h.Folder().size() + deep.size() < 300) deep += QStringLiteral("gamedata_sounds_voice/");
    QVERIFY(QDir(h.Folder()).mkpath(deep + "sub"));
    QVERIFY(QDir(h.Folder()).mkpath(deep + ".hidden"));
    h.WriteSoundWithRecord(deep + "inner.ogg", 2, 100, 1, 0, 50);
    h.WriteBytes(deep + "sub/below.ogg", "x");
    h.WriteBytes(deep + "notes.txt", "x");
    QStringList expected{"<dir>  ..", "<dir>  sub", "inner.ogg"};
#ifndef _WIN32
    QVERIFY(QFile::link(h.Shown(deep + "sub"), h.Shown(deep + "linked")));
    QVERIFY(QFile::link(h.Shown(deep + "inner.ogg"), h.Shown(deep + "link.ogg")));
    QVERIFY(QFile::link(h.Shown(deep + "gone"), h.Shown(deep + "gone.ogg")));
    expected = QStringList{"<dir>  ..", "<dir>  linked", "<dir>  sub", "inner.ogg", "link.ogg"};
#endif
    QVERIFY(h.Shown(deep + "inner.ogg").size() > 300);
    h.Open();
    h.prompts.open_paths.push_back(h.DialogPath(deep + "inner.ogg"));
    h.Click(h.form->btnSelectDirectory());
    QCOMPARE(h.form->pnlCurrentDir()->text(), h.Shown(deep));
    QCOMPARE(h.Entries(), expected);
    QCOMPARE(h.Selected(), QStringLiteral("inner.ogg"));
    QCOMPARE(h.form->txtMaxDist()->text(), QStringLiteral("100.0000000"));

    QVERIFY(h.DoubleClickEntry("<dir>  sub"));
    QCOMPARE(h.form->pnlCurrentDir()->text(), h.Shown(deep + "sub/"));
    QCOMPARE(h.Entries(), (QStringList{"<dir>  ..", "below.ogg"}));
  }

  // After a refresh only a name whose first ".ogg" (in lower case) ends it is selected again.
  void refreshReselectsOnlyPlainOggNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("reselected");
    QTest::newRow("lower case") << "a.ogg" << true;
    QTest::newRow("upper case") << "A.OGG" << false;
    QTest::newRow("double extension") << "a.ogg.ogg" << false;
  }

  void refreshReselectsOnlyPlainOggNames() {
    QFETCH(QString, name);
    QFETCH(bool, reselected);
    WindowHarness h;
    h.WriteSoundWithRecord(name, 2, 100, 1, 0, 50);
    h.Open();
    QVERIFY(h.ClickEntry(name));
    QCOMPARE(h.form->pnlFileName()->text(), name);
    QCOMPARE(h.form->txtBaseValue()->text(), QStringLiteral("1.0000000"));

    h.Click(h.form->btnSelectDirectory(), Qt::ControlModifier);  // Ctrl-click: refresh
    QVERIFY(!h.form->CtrlDown());                                // it counted for that click only
    QCOMPARE(h.Entries(), (QStringList{"<dir>  ..", name}));
    QCOMPARE(h.Selected(), reselected ? name : QString());
    QCOMPARE(h.form->pnlFileName()->text(), reselected ? name : kNoFile);
    QCOMPARE(h.form->txtBaseValue()->text(), reselected ? QStringLiteral("1.0000000") : QString());
    QCOMPARE(h.form->cmbInfo()->count() > 0, reselected);
    QVERIFY(h.prompts.unexpected().isEmpty());
  }

  void doubleClickAndEnterChangeFolder() {
    WindowHarness h;
    QVERIFY(QDir(h.Folder()).mkdir("sub"));
    h.WriteBytes("sub/inner.ogg", "x");
    h.WriteBytes("top.ogg", "x");
    h.Open();

    QVERIFY(h.DoubleClickEntry("top.ogg"));  // a file: the folder stays
    QCOMPARE(h.form->pnlCurrentDir()->text(), h.Folder());

    QVERIFY(h.DoubleClickEntry("<dir>  sub"));
    QCOMPARE(h.form->pnlCurrentDir()->text(), h.Shown("sub/"));
    // The window keeps the listed folder itself; the process's current directory stays.
    QCOMPARE(QDir::currentPath() + "/", h.DialogPath(QString()));
    QCOMPARE(h.Entries(), (QStringList{"<dir>  ..", "inner.ogg"}));

    QVERIFY(h.ClickEntry("<dir>  .."));
    QTest::keyClick(h.form->lstFiles(), Qt::Key_Return);
    QCOMPARE(h.form->pnlCurrentDir()->text(), h.Folder());
    QVERIFY(h.Entries().contains("top.ogg"));
  }

  void folderThatVanishedIsIgnored() {
    WindowHarness h;
    QVERIFY(QDir(h.Folder()).mkdir("gone"));
    h.Open();
    QVERIFY(QDir(h.Folder()).rmdir("gone"));
    QVERIFY(h.DoubleClickEntry("<dir>  gone"));
    QCOMPARE(h.form->pnlCurrentDir()->text(), h.Folder());
    QCOMPARE(h.Status(), QString());
  }

  void arrowKeysLoadLikeAClick() {
    WindowHarness h;
    h.WriteSoundWithRecord("a.ogg", 2, 100, 1, 0, 50);
    h.WriteSoundWithRecord("b.ogg", 3, 90, 0.5f, 0, 40);
    h.Open();
    QVERIFY(h.ClickEntry("a.ogg"));
    QTest::keyClick(h.form->lstFiles(), Qt::Key_Down);
    QCOMPARE(h.Selected(), QStringLiteral("b.ogg"));
    QCOMPARE(h.form->pnlFileName()->text(), QStringLiteral("b.ogg"));
    QCOMPARE(h.form->txtBaseValue()->text(), QStringLiteral("0.5000000"));
  }

  // "kelbrin FILE.ogg": the file's folder is listed with that sound selected and loaded.
  void aFileGivenAtStartIsSelectedAndLoaded() {
    WindowHarness h;
    h.WriteSoundWithRecord("a.ogg", 2, 100, 1, 0, 50);
    h.WriteSoundWithRecord("b.ogg", 3, 90, 0.5f, 0, 40);
    h.Open();
    h.form->ShowFileAtStart(QStringLiteral("b.ogg"));
    QCOMPARE(h.Selected(), QStringLiteral("b.ogg"));
    QCOMPARE(h.form->pnlFileName()->text(), QStringLiteral("b.ogg"));
    QCOMPARE(h.form->txtBaseValue()->text(), QStringLiteral("0.5000000"));
  }

  // The open dialog: a picked .ogg is listed and loaded; X.OGG and "Folder Selection." only
  // list the folder; Cancel changes nothing. The panel starts the dialog in the folder listed
  // now; the button leaves it where it was.
  void openDialogChoosesFolderAndFile_data() {
    QTest::addColumn<bool>("fromPanel");
    QTest::addColumn<QString>("picked");  // relative to the test folder; empty: cancelled
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("loaded");
    QTest::newRow("button, sound") << false << "sub/inner.ogg"
                                   << "sub/"
                                   << "inner.ogg";
    QTest::newRow("panel, sound") << true << "sub/inner.ogg"
                                  << "sub/"
                                  << "inner.ogg";
    QTest::newRow("upper case sound") << false << "sub/LOUD.OGG"
                                      << "sub/"
                                      << "";
    QTest::newRow("folder selection") << true << "sub/Folder Selection."
                                      << "sub/"
                                      << "";
    QTest::newRow("cancelled") << true << ""
                               << ""
                               << "";
  }

  void openDialogChoosesFolderAndFile() {
    QFETCH(bool, fromPanel);
    QFETCH(QString, picked);
    QFETCH(QString, listed);
    QFETCH(QString, loaded);
    WindowHarness h;
    QVERIFY(QDir(h.Folder()).mkdir("sub"));
    h.WriteSoundWithRecord("sub/inner.ogg", 2, 100, 1, 0, 50);
    h.WriteSoundWithRecord("sub/LOUD.OGG", 2, 100, 1, 0, 50);
    h.Open();
    if (picked.isEmpty())
      h.prompts.open_paths.push_back(std::nullopt);
    else
      h.prompts.open_paths.push_back(h.DialogPath(picked));

    h.Click(fromPanel ? static_cast<QWidget*>(h.form->pnlCurrentDir())
                      : static_cast<QWidget*>(h.form->btnSelectDirectory()));
    QCOMPARE(h.prompts.open_requests, QStringList{"Folder Selection."});
    QCOMPARE(h.prompts.open_folders, fromPanel ? QStringList{h.Folder()} : QStringList{});
    QCOMPARE(h.form->pnlCurrentDir()->text(), h.Shown(listed));
    QCOMPARE(QDir::currentPath() + "/", h.DialogPath(QString()));
    QCOMPARE(h.Selected(), loaded);
    QCOMPARE(h.form->pnlFileName()->text(), loaded.isEmpty() ? kNoFile : loaded);
    if (!loaded.isEmpty()) QCOMPARE(h.form->txtMaxDist()->text(), QStringLiteral("100.0000000"));
  }

  // Shift-click opens the file manager on the listed folder and asks nothing, even with
  // unsaved changes.
  void shiftClickOpensFileManager_data() {
    QTest::addColumn<bool>("fromPanel");
    QTest::newRow("button") << false;
    QTest::newRow("panel") << true;
  }

  void shiftClickOpensFileManager() {
    QFETCH(bool, fromPanel);
    WindowHarness h;
    h.WriteSoundWithRecord("a.ogg", 2, 100, 1, 0, 50);
    h.Open();
    QVERIFY(h.ClickEntry("a.ogg"));
    h.Type(h.form->txtBaseValue(), "1.5");
    QVERIFY(h.form->btnApply()->isEnabled());

    h.Click(fromPanel ? static_cast<QWidget*>(h.form->pnlCurrentDir())
                      : static_cast<QWidget*>(h.form->btnSelectDirectory()),
            Qt::ShiftModifier);
    QVERIFY(!h.form->ShiftDown());  // it counted for that click only
    QCOMPARE(h.prompts.programs.size(), size_t{1});
    const ProgramCommand expected = FileBrowserCommand(h.Folder());
    QCOMPARE(h.prompts.programs[0].program, expected.program);
    QCOMPARE(h.prompts.programs[0].arguments, expected.arguments);
    QCOMPARE(h.Status(), expected.shown);
    QVERIFY(h.prompts.questions.isEmpty());
    QVERIFY(h.prompts.open_requests.isEmpty());
    QCOMPARE(h.form->txtBaseValue()->text(), QStringLiteral("1.5"));
  }

  // Clicking the file name plays the file with the registered program, even after a
  // rejected load; with no file nothing happens.
  void fileNamePlaysTheFile() {
    WindowHarness h;
    h.WriteBytes("junk.ogg", "not a sound");
    h.Open();
    h.Click(h.form->pnlFileName());
    QVERIFY(h.prompts.shell_opens.isEmpty());

    QVERIFY(h.ClickEntry("junk.ogg"));
    QCOMPARE(h.form->pnlAttrStatus()->text(), QStringLiteral("Not an Ogg file."));
    QVERIFY(h.form->pnlAttrStatus()->isVisible());
    h.Click(h.form->pnlFileName());
    QCOMPARE(h.prompts.shell_opens, QStringList{h.Folder() + "junk.ogg"});
    QCOMPARE(h.Status(), " Attempting to play " + h.Folder() + "junk.ogg");
  }

  // Without a desktop launcher, opening a file or the file manager fails: the status bar
  // says so and names what could not be opened.
  void failedLaunchesAreReported() {
    WindowHarness h;
    h.WriteSoundWithRecord("a.ogg", 2, 100, 1, 0, 50);
    h.Open();
    h.prompts.launches_work = false;
    QVERIFY(h.ClickEntry("a.ogg"));
    h.Click(h.form->pnlFileName());
    QCOMPARE(h.Status(), " Could not open " + h.Folder() + "a.ogg");
    h.Click(h.form->btnSelectDirectory(), Qt::ShiftModifier);
    QCOMPARE(h.Status(), " Could not start the file manager on " + h.Folder());
  }

  // A new listing starts at its top; a file selected again is scrolled into view.
  void aNewListingStartsAtTheTop() {
    WindowHarness h;
    QVERIFY(QDir(h.Folder()).mkdir("sub"));
    for (int i = 0; i < 60; ++i) {
      h.WriteBytes(QStringLiteral("f%1.ogg").arg(i, 2, 10, QChar('0')), "x");
      h.WriteBytes(QStringLiteral("sub/g%1.ogg").arg(i, 2, 10, QChar('0')), "x");
    }
    h.Open();
    QScrollBar* bar = h.form->lstFiles()->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    h.form->lstFiles()->scrollToBottom();
    QVERIFY(bar->value() > 0);
    QVERIFY(h.DoubleClickEntry("<dir>  sub"));
    QCOMPARE(h.form->pnlCurrentDir()->text(), h.Shown("sub/"));
    QCOMPARE(bar->value(), 0);

    // A file picked in the open dialog far down the list is shown.
    h.prompts.open_paths.push_back(h.DialogPath("f59.ogg"));
    h.Click(h.form->btnSelectDirectory());
    QCOMPARE(h.Selected(), QStringLiteral("f59.ogg"));
    const QRect row = h.form->lstFiles()->visualItemRect(h.form->lstFiles()->currentItem());
    QVERIFY(h.form->lstFiles()->viewport()->rect().contains(row));
  }

  // A folder picked in the open dialog (or a name that is not there) becomes the current
  // name: a later refresh never selects a file of the old folder's name.
  void pickingAFolderForgetsTheOldFile() {
    WindowHarness h;
    QVERIFY(QDir(h.Folder()).mkdir("sub"));
    h.WriteSoundWithRecord("a.ogg", 2, 100, 1, 0, 50);
    h.WriteSoundWithRecord("sub/a.ogg", 2, 100, 1, 0, 50);
    h.Open();
    QVERIFY(h.ClickEntry("a.ogg"));
    h.prompts.open_paths.push_back(h.DialogPath("sub/Folder Selection."));
    h.Click(h.form->btnSelectDirectory());
    QCOMPARE(h.form->Controller().CurrentFileName(), std::string("Folder Selection."));
    h.Click(h.form->btnSelectDirectory(), Qt::ControlModifier);  // refresh
    QCOMPARE(h.Selected(), QString());
    QCOMPARE(h.form->pnlFileName()->text(), kNoFile);
  }
};

QTEST_MAIN(WindowListingTest)
#include "window_listing_tests.moc"
