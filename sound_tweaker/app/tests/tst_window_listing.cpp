// Folder listing and navigation: what is listed, entering folders, the open dialog, the
// refresh, the file manager, playing a file.
#include <QComboBox>
#include <QtTest>

#include "caption_panel.h"
#include "window_harness.h"

namespace {
const QString kNoFile = QStringLiteral("< No File Selected >");
}

// Each private slot is one Qt Test case; a slot ending in _data supplies the rows for the slot of
// the same name.
class WindowListingTest : public QObject {
  Q_OBJECT

 private slots:
  // Folders come first, each prefixed "<dir>  " and led by "..", then files; dot names are
  // dropped, and only names ending in ".ogg" in any case are listed, so notes.txt and x.ogg5 are
  // absent while a folder named dir.ogg still shows as a folder.
  void listsFoldersFirstWithoutHiddenEntries() {
    WindowHarness h;
    QDir folder(h.Folder());
    // The names are given out of order so that the listing's own ordering is what the comparison
    // checks.
    for (const char* name : {"beta", "alpha", ".hidden", "dir.ogg"}) QVERIFY(folder.mkdir(name));
    for (const char* name : {"b.ogg", "A.OGG", "a.ogg.ogg", ".quiet.ogg", "notes.txt", "x.ogg5"})
      h.WriteBytes(name, "x");
    h.Open();
    QCOMPARE(h.form->pnlCurrentDir->text(), h.Folder());
    QCOMPARE(h.Entries(), (QStringList{"<dir>  ..", "<dir>  alpha", "<dir>  beta", "<dir>  dir.ogg",
                                       "A.OGG", "a.ogg.ogg", "b.ogg"}));
    // Opening a folder selects no entry and loads nothing.
    QCOMPARE(h.Selected(), QString());
    QCOMPARE(h.form->pnlFileName->text(), kNoFile);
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
    // The record's third value is the base value, so 1 shows with seven decimals as 1.0000000.
    h.WriteSoundWithRecord(name, 2, 100, 1, 0, 50);
    h.Open();
    QVERIFY(h.ClickEntry(name));
    QCOMPARE(h.form->pnlFileName->text(), name);
    QCOMPARE(h.form->txtBaseValue->text(), QStringLiteral("1.0000000"));

    // A Ctrl-click on the folder button refreshes the listing instead of opening the dialog;
    // CtrlDown confirms that the window saw the modifier.
    h.Click(h.form->btnSelectDirectory, Qt::ControlModifier);  // Ctrl-click: refresh
    QVERIFY(h.form->CtrlDown());
    QCOMPARE(h.Entries(), (QStringList{"<dir>  ..", name}));
    // After the refresh, A.OGG and a.ogg.ogg are still listed but not reselected, so the display
    // falls back to kNoFile with empty boxes and an empty info combo.
    QCOMPARE(h.Selected(), reselected ? name : QString());
    QCOMPARE(h.form->pnlFileName->text(), reselected ? name : kNoFile);
    QCOMPARE(h.form->txtBaseValue->text(), reselected ? QStringLiteral("1.0000000") : QString());
    QCOMPARE(h.form->cmbInfo->count() > 0, reselected);
    // No question came up without a queued answer.
    QVERIFY(h.prompts.unexpected().isEmpty());
  }

  void doubleClickAndEnterChangeFolder() {
    WindowHarness h;
    QVERIFY(QDir(h.Folder()).mkdir("sub"));
    h.WriteBytes("sub/inner.ogg", "x");
    h.WriteBytes("top.ogg", "x");
    h.Open();

    QVERIFY(h.DoubleClickEntry("top.ogg"));  // a file: the folder stays
    QCOMPARE(h.form->pnlCurrentDir->text(), h.Folder());

    QVERIFY(h.DoubleClickEntry("<dir>  sub"));
    QCOMPARE(h.form->pnlCurrentDir->text(), h.Folder() + "sub/");
    // Entering a folder also moves the process's current directory; currentPath has no trailing
    // slash, hence the appended "/".
    QCOMPARE(QDir::currentPath() + "/", h.Folder() + "sub/");
    QCOMPARE(h.Entries(), (QStringList{"<dir>  ..", "inner.ogg"}));

    QVERIFY(h.ClickEntry("<dir>  .."));
    // Return on the selected ".." entry goes up one folder, just as a double-click would.
    QTest::keyClick(h.form->lstFiles, Qt::Key_Return);
    QCOMPARE(h.form->pnlCurrentDir->text(), h.Folder());
    QVERIFY(h.Entries().contains("top.ogg"));
  }

  void folderThatVanishedIsIgnored() {
    WindowHarness h;
    QVERIFY(QDir(h.Folder()).mkdir("gone"));
    h.Open();
    QVERIFY(QDir(h.Folder()).rmdir("gone"));
    // The double-click on a folder that no longer exists is expected to succeed while leaving the
    // folder and the status text as they were.
    QVERIFY(h.DoubleClickEntry("<dir>  gone"));
    QCOMPARE(h.form->pnlCurrentDir->text(), h.Folder());
    QCOMPARE(h.Status(), QString());
  }

  void arrowKeysLoadLikeAClick() {
    WindowHarness h;
    h.WriteSoundWithRecord("a.ogg", 2, 100, 1, 0, 50);
    h.WriteSoundWithRecord("b.ogg", 3, 90, 0.5f, 0, 40);
    h.Open();
    QVERIFY(h.ClickEntry("a.ogg"));
    // The Down key moves the selection and loads b.ogg as a click would, showing its base value
    // 0.5.
    QTest::keyClick(h.form->lstFiles, Qt::Key_Down);
    QCOMPARE(h.Selected(), QStringLiteral("b.ogg"));
    QCOMPARE(h.form->pnlFileName->text(), QStringLiteral("b.ogg"));
    QCOMPARE(h.form->txtBaseValue->text(), QStringLiteral("0.5000000"));
  }

  // The open dialog: a picked .ogg is listed and loaded; X.OGG and "Folder Selection." only
  // list the folder; Cancel changes nothing. The panel starts the dialog in the listed folder,
  // the button leaves its folder alone.
  void openDialogChoosesFolderAndFile_data() {
    QTest::addColumn<bool>("fromPanel");
    // The stored path is h.Folder() plus this value, so the empty value of the cancelled row is
    // turned into std::nullopt instead.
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
      h.prompts.open_paths.push_back(h.Folder() + picked);

    // Both branches are cast to QWidget* so that the conditional operator gets a common type from
    // the two different control types.
    h.Click(fromPanel ? static_cast<QWidget*>(h.form->pnlCurrentDir)
                      : static_cast<QWidget*>(h.form->btnSelectDirectory));
    // The dialog is always offered "Folder Selection." as its file name, whichever control opened
    // it.
    QCOMPARE(h.prompts.open_requests, QStringList{"Folder Selection."});
    // Only the panel moves the dialog to the listed folder.
    QCOMPARE(h.prompts.open_folders, fromPanel ? QStringList{h.Folder()} : QStringList{});
    // For a cancelled dialog the listed column is empty, so the folder stays the test folder.
    QCOMPARE(h.form->pnlCurrentDir->text(), h.Folder() + listed);
    QCOMPARE(QDir::currentPath() + "/", h.Folder() + listed);
    QCOMPARE(h.Selected(), loaded);
    QCOMPARE(h.form->pnlFileName->text(), loaded.isEmpty() ? kNoFile : loaded);
    if (!loaded.isEmpty()) QCOMPARE(h.form->txtMaxDist->text(), QStringLiteral("100.0000000"));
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
    // Typing 1.5 leaves an unsaved edit, which would normally bring up the save question.
    h.Type(h.form->txtBaseValue, "1.5");
    QVERIFY(h.form->btnApply->isEnabled());

    h.Click(fromPanel ? static_cast<QWidget*>(h.form->pnlCurrentDir)
                      : static_cast<QWidget*>(h.form->btnSelectDirectory),
            Qt::ShiftModifier);
    QVERIFY(h.form->ShiftDown());
    QCOMPARE(h.prompts.programs.size(), size_t{1});
    // The launched program and its arguments must match what FileBrowserCommand builds for the
    // listed folder, and the status bar shows that command's shown text.
    const ProgramCommand expected = FileBrowserCommand(h.Folder());
    QCOMPARE(h.prompts.programs[0].program, expected.program);
    QCOMPARE(h.prompts.programs[0].arguments, expected.arguments);
    QCOMPARE(h.Status(), expected.shown);
    QVERIFY(h.prompts.questions.isEmpty());
    QVERIFY(h.prompts.open_requests.isEmpty());
    QCOMPARE(h.form->txtBaseValue->text(), QStringLiteral("1.5"));
  }

  // Clicking the file name plays the file with the registered program, even after a
  // rejected load; with no file nothing happens.
  void fileNamePlaysTheFile() {
    WindowHarness h;
    h.WriteBytes("junk.ogg", "not a sound");
    h.Open();
    // With no file selected, clicking the name launches nothing.
    h.Click(h.form->pnlFileName);
    QVERIFY(h.prompts.shell_opens.isEmpty());

    QVERIFY(h.ClickEntry("junk.ogg"));
    QCOMPARE(h.form->pnlAttrStatus->text(), QStringLiteral("Not an Ogg file."));
    QVERIFY(h.form->pnlAttrStatus->isVisible());
    h.Click(h.form->pnlFileName);
    // The file is still handed to the shell by its full path even though its load was rejected.
    QCOMPARE(h.prompts.shell_opens, QStringList{h.Folder() + "junk.ogg"});
    QCOMPARE(h.Status(), " Attempting to play " + h.Folder() + "junk.ogg");
  }
};

// The .moc include below is needed because a Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(WindowListingTest)
#include "tst_window_listing.moc"
