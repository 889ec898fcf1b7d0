// The window as built: controls, places, fonts, hints, start state, about box, help.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include "browser_window.h"
#include "caption_panel.h"
#include "control_hints.h"
#include "directory_listing.h"
#include "file_list_box.h"
#include "scripted_prompts.h"
#include "shell_services.h"
#ifndef _WIN32
#include "test_support/program_run.h"
#endif

// Qt Test runs every private slot here as a test, except init, cleanup and those ending in _data,
// which feed rows to the slot of the same stem. init and cleanup run around each test function,
// once for each data row, so every row gets a new window and a new set of scripted prompts.
class WindowLayoutTest : public QObject {
  Q_OBJECT

 private:
  // One folder serves the whole test object: it is created once, shared by every test, and removed
  // with the object when the run ends, so tests must not leave files in it that others would list.
  QTemporaryDir folder_;
  // Restored in cleanup, so the process does not stay inside the temporary folder between tests or
  // after them.
  QString saved_cwd_;
  // Held by pointer so that cleanup can check its record of unexpected prompts and then destroy it
  // after form_, the reverse of the order in which init creates them.
  std::unique_ptr<TScriptedPrompts> prompts_;
  std::unique_ptr<TWexaForm> form_;

  // Finds the control by objectName anywhere under the window. A missing name calls qFatal, which
  // stops the whole run rather than failing one test, because every caller dereferences the
  // result.
  QWidget* Control(const QString& name) {
    QWidget* widget = form_->findChild<QWidget*>(name);
    if (!widget) qFatal("no control %s", qPrintable(name));
    return widget;
  }

 private slots:
  void init() {
    saved_cwd_ = QDir::currentPath();
    QVERIFY(folder_.isValid());
    // The current folder must be set before the window is built: captionsAndStartState expects the
    // folder line to show the current folder, and the window is created without naming a folder.
    QVERIFY(QDir::setCurrent(folder_.path()));
    prompts_ = std::make_unique<TScriptedPrompts>();
    form_ = std::make_unique<TWexaForm>(*prompts_);
    form_->show();
    // Waiting until the window is exposed lets the layout settle, so the geometry checks and
    // tooltip events see the shown sizes.
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }

  void cleanup() {
    // Fails the test when any prompt came that the script did not expect, with their texts joined
    // by "; " as the message. It runs before the window is destroyed, so prompts raised during the
    // test are all counted.
    QVERIFY2(prompts_->unexpected().isEmpty(), qPrintable(prompts_->unexpected().join("; ")));
    form_.reset();
    prompts_.reset();
    QDir::setCurrent(saved_cwd_);
  }

  // Each row gives a control's objectName, its expected parent's objectName (empty for the window
  // itself) and its rectangle in the parent's coordinates.
  void geometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("form") << "WexaForm"
                          << "" << QRect(0, 0, 720, 498);
    QTest::newRow("folder button") << "btnSelectDirectory"
                                   << "pnlMetaControl" << QRect(14, 6, 151, 25);
    QTest::newRow("backup box") << "cbxRenameOriginals"
                                << "pnlMetaControl" << QRect(184, 12, 189, 17);
    QTest::newRow("help") << "btnHelp"
                          << "pnlHelpAbout" << QRect(14, 6, 75, 25);
    QTest::newRow("about") << "btnAbout"
                           << "pnlHelpAbout" << QRect(105, 6, 75, 25);
    QTest::newRow("info") << "cmbInfo"
                          << "pnlAttributes" << QRect(120, 44, 325, 24);
    QTest::newRow("type") << "cmbGameType"
                          << "pnlAttributes" << QRect(256, 92, 189, 24);
    QTest::newRow("volume") << "txtBaseValue"
                            << "pnlAttributes" << QRect(256, 132, 189, 24);
    QTest::newRow("min") << "txtMinDist"
                         << "pnlAttributes" << QRect(256, 164, 189, 24);
    QTest::newRow("max") << "txtMaxDist"
                         << "pnlAttributes" << QRect(256, 196, 189, 24);
    QTest::newRow("ai") << "txtMaxAIDist"
                        << "pnlAttributes" << QRect(256, 228, 189, 24);
    QTest::newRow("apply") << "btnApply"
                           << "pnlFileChange" << QRect(14, 10, 75, 25);
    QTest::newRow("revert") << "btnRevert"
                            << "pnlFileChange" << QRect(134, 10, 75, 25);
    QTest::newRow("copy") << "btnCopy"
                          << "pnlFileChange" << QRect(254, 10, 75, 25);
    QTest::newRow("paste") << "btnPaste"
                           << "pnlFileChange" << QRect(374, 10, 75, 25);
  }

  // Compares the size for every row, and the position only for rows that name a parent.
  void geometry() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, rect);
    // The window is special-cased because Control searches only its children.
    QWidget* control = name == "WexaForm" ? form_.get() : Control(name);
    if (!parent.isEmpty()) QCOMPARE(control->parentWidget()->objectName(), parent);
    // The backup box is the one flexible size: its width must be at least 189 and at least its own
    // size hint, while its height must still be exactly 17.
    if (name == "cbxRenameOriginals") {
      // Grows only when the platform's font needs more room for the caption.
      QVERIFY(control->width() >= rect.width());
      QVERIFY(control->width() >= control->sizeHint().width());
      QCOMPARE(control->height(), rect.height());
    } else {
      QCOMPARE(control->geometry().size(), rect.size());
    }
    // The window's own top-left is placed by the window system, so it is never compared.
    if (!parent.isEmpty()) QCOMPARE(control->geometry().topLeft(), rect.topLeft());
  }

  // Panels docked to the window's edges keep their fixed thickness.
  void dockedPanels_data() {
    // Top is measured in the window's coordinates. Left is not checked, since width and top are
    // enough for panels docked to an edge.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("top bar") << "pnlMetaControl" << 0 << 720 << 37;
    QTest::newRow("folder line") << "pnlCurrentDir" << 37 << 720 << 25;
    // The status bar sits at the bottom edge: 498 - 27 = 471.
    QTest::newRow("status bar") << "sbStatus" << 498 - 27 << 720 << 27;
    // The list fills the space between the folder line and the status bar: it starts at 37 + 25 =
    // 62 and is 498 - 62 - 27 = 409 high.
    QTest::newRow("file list") << "pnlFileList" << 62 << 245 << 498 - 62 - 27;
  }

  void dockedPanels() {
    QFETCH(QString, name);
    QFETCH(int, top);
    QFETCH(int, width);
    QFETCH(int, height);
    const QRect rect = Control(name)->geometry();
    QCOMPARE(rect.top(), top);
    QCOMPARE(rect.width(), width);
    QCOMPARE(rect.height(), height);
  }

  void innerPanels() {
    QCOMPARE(form_->pnlHelpAbout()->width(), 196);
    // The help/about panel must reach to within 2 pixels of the top bar's width, which keeps it at
    // the bar's right end; the >= also lets it run to the very edge.
    QVERIFY(form_->pnlHelpAbout()->geometry().right() >= form_->pnlMetaControl()->width() - 2);
    QCOMPARE(form_->pnlFileName()->height(), 32);
    // The file-name panel starts at the top of the attributes panel's contents rectangle, inside
    // its frame, and the status strip ends at the bottom of that rectangle.
    QCOMPARE(form_->pnlFileName()->y(), form_->pnlAttributes()->contentsRect().y());
    QCOMPARE(form_->pnlAttrStatus()->height(), 28);
    QCOMPARE(form_->pnlAttrStatus()->geometry().bottom() + 1,
             form_->pnlAttributes()->contentsRect().bottom() + 1);
    QCOMPARE(form_->pnlFileChange()->height(), 48);
    QCOMPARE(form_->pnlFileChange()->geometry().bottom(),
             form_->pnlControl()->contentsRect().bottom());
    // The list exactly fills its panel's contents rectangle, with no margin.
    QCOMPARE(form_->lstFiles()->geometry(), form_->pnlFileList()->contentsRect());
    // The labels end just left of their controls.
    for (QLabel* label : {form_->lblGameSoundType(), form_->lblBaseValue(), form_->lblMinDist(),
                          form_->lblMaxDist(), form_->lblMaxAIDist()}) {
      // QRect::right() is left + width - 1, so right() + 1 is the first column past the label.
      // Here that column is x 245.
      QCOMPARE(label->geometry().right() + 1, 245);
      QVERIFY(label->alignment().testFlag(Qt::AlignRight));
    }
    // The info label ends at x 109, before the info box, which geometry_data places at x 120.
    QCOMPARE(form_->lblInfo()->geometry().right() + 1, 109);
  }

  // Grown beyond its starting size, the window keeps the list 245 wide and gives the panels
  // the rest.
  void resizingKeepsDocking() {
    // The window is enlarged from 720x498 to 900x600 to check that the extra room goes to the
    // panels.
    form_->resize(900, 600);
    // The status bar's bottom row is 599, the last row of a 600-high window, so it stays on the
    // bottom edge.
    QCOMPARE(form_->sbStatus()->geometry().bottom(), 599);
    QCOMPARE(form_->pnlFileList()->width(), 245);
    // The control panel takes all of the remaining width: 900 - 245 = 655.
    QCOMPARE(form_->pnlControl()->width(), 900 - 245);
    QCOMPARE(form_->pnlHelpAbout()->geometry().right(), form_->pnlMetaControl()->width() - 2);
  }

  // The list is not among the controls with hints: no entry of a listed folder has a tooltip,
  // not even a name too long for the list.
  void theListHasNoTooltips() {
    // A separate folder keeps the shared test folder empty for the other tests.
    QTemporaryDir listed;
    // The long name has 64 characters (60 n's plus ".ogg"), which is far wider than a 245-pixel
    // list at 10 points.
    const QString longName = QString(60, QLatin1Char('n')) + ".ogg";
    for (const QString& name : {QStringLiteral("a.ogg"), longName}) {
      // Opening the file for writing creates it empty. The contents do not matter, since only the
      // listing is checked.
      QFile file(QDir(listed.path()).filePath(name));
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The second constructor argument makes the window list this folder instead of the current
    // one.
    TWexaForm form(*prompts_, listed.path());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QListWidget* list = form.lstFiles();
    // Two files give three entries, so the list holds one entry besides the files.
    QCOMPARE(list->count(), 3);
    QVERIFY(list->findItems(longName, Qt::MatchExactly).size() == 1);
    // Sends the ToolTip help event that hovering would deliver to the viewport, where item views
    // handle tooltips. It returns the text of any tooltip that is now showing, or an empty string.
    const auto tooltipAt = [list](int row) {
      const QPoint at = list->visualItemRect(list->item(row)).center();
      QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
      QApplication::sendEvent(list->viewport(), &help);
      return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    for (int row = 0; row < list->count(); ++row) QCOMPARE(tooltipAt(row), QString());
    // The list widget itself carries no tooltip either.
    QCOMPARE(list->toolTip(), QString());
  }

  void fonts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("bold");
    QTest::newRow("folder line") << "pnlCurrentDir" << 8 << false;
    QTest::newRow("status bar") << "sbStatus" << 8 << false;
    QTest::newRow("folder button") << "btnSelectDirectory" << 10 << false;
    QTest::newRow("backup box") << "cbxRenameOriginals" << 10 << false;
    QTest::newRow("list") << "lstFiles" << 10 << false;
    QTest::newRow("label") << "lblMaxAIDist" << 10 << false;
    QTest::newRow("type") << "cmbGameType" << 10 << false;
    QTest::newRow("box") << "txtMinDist" << 10 << false;
    QTest::newRow("file name") << "pnlFileName" << 10 << true;
    QTest::newRow("strip") << "pnlAttrStatus" << 10 << true;
    QTest::newRow("apply") << "btnApply" << 10 << true;
    QTest::newRow("paste") << "btnPaste" << 10 << true;
    QTest::newRow("help") << "btnHelp" << 10 << false;
  }

  // QFont::pointSize() is -1 when a font is sized in pixels, so a pixel-sized font fails here even
  // if it looks right.
  void fonts() {
    QFETCH(QString, name);
    QFETCH(int, points);
    QFETCH(bool, bold);
    const QFont font = Control(name)->font();
    QCOMPARE(font.pointSize(), points);
    QCOMPARE(font.bold(), bold);
  }

#ifndef _WIN32
  // One version throughout: the package's is what the program answers to --version, and what
  // its caption and About box say.
  void versionIsThePackagesOne() {
    // Runs the built program as a separate process; this test exists only where the process helper
    // is compiled in, not on Windows.
    const test_support::RunResult run =
        test_support::RunProgram(test_support::ProgramPath("kelbrin"), {"--version"});
    QCOMPARE(run.exitCode, 0);
    // PACKAGE_VERSION is a string macro from the build, joined to the neighbouring literals at
    // compile time.
    QCOMPARE(QString::fromStdString(run.out), QStringLiteral("kelbrin " PACKAGE_VERSION "\n"));
    QCOMPARE(form_->windowTitle(), QStringLiteral("S.T.A.L.K.E.R. Pondrel " PACKAGE_VERSION));
    QTest::mouseClick(form_->btnAbout(), Qt::LeftButton);
    QCOMPARE(prompts_->messages.size(), 1);
    // QStringList::value returns an empty string when there are fewer than four lines, so a short
    // message fails the comparison instead of reading past the end.
    QCOMPARE(prompts_->messages.first().split('\n').value(3),
             QStringLiteral("Version " PACKAGE_VERSION));
  }
#endif

  void captionsAndStartState() {
    // This is the literal "1.1", while versionIsThePackagesOne uses PACKAGE_VERSION. Where both
    // tests are built, both pass only when the package version is 1.1.
    QCOMPARE(form_->windowTitle(), QStringLiteral("S.T.A.L.K.E.R. Pondrel 1.1"));
    QCOMPARE(form_->btnSelectDirectory()->text(), QStringLiteral("Select Drive/Directory"));
    QCOMPARE(form_->cbxRenameOriginals()->text(), QStringLiteral("Rename Originals with .bak"));
    QVERIFY(form_->cbxRenameOriginals()->isChecked());
    QCOMPARE(form_->pnlFileName()->text(), QStringLiteral("< No File Selected >"));
    QCOMPARE(form_->lblInfo()->text(), QStringLiteral("Sound File Info"));
    QCOMPARE(form_->lblBaseValue()->text(), QStringLiteral("Base Sound Volume"));
    // The folder line shows the current folder with the system's separators and a trailing
    // separator.
    QCOMPARE(form_->pnlCurrentDir()->text(), QDir::toNativeSeparators(QDir::currentPath() + "/"));
    // The strip is hidden at start even though the window is shown.
    QVERIFY(!form_->pnlAttrStatus()->isVisible());
    for (QPushButton* button :
         {form_->btnApply(), form_->btnRevert(), form_->btnCopy(), form_->btnPaste()})
      QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
    // 21 types occupy indexes 0 to 20, and at start none is chosen (-1).
    QCOMPARE(form_->cmbGameType()->count(), 21);
    QCOMPARE(form_->cmbGameType()->itemText(0), QStringLiteral("undefined"));
    QCOMPARE(form_->cmbGameType()->itemText(7), QStringLiteral("NPC_attacking"));
    QCOMPARE(form_->cmbGameType()->itemText(20), QStringLiteral("world_ambient"));
    QCOMPARE(form_->cmbGameType()->currentIndex(), -1);
    QVERIFY(!form_->cmbGameType()->isEditable());
    QVERIFY(!form_->cmbInfo()->isEditable());
    QCOMPARE(form_->lstFiles()->currentRow(), -1);
    QVERIFY(!form_->ShiftDown());
    QVERIFY(!form_->CtrlDown());
    // The trailing separator lets callers append a file name directly, as
    // helpOpensTheFileBesideTheProgram does.
    QVERIFY(form_->ProgramDir().endsWith(QDir::separator()));
  }

  void accelerators_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("apply") << "btnApply" << QKeySequence(Qt::ALT | Qt::Key_A);
    QTest::newRow("revert") << "btnRevert" << QKeySequence(Qt::ALT | Qt::Key_R);
    QTest::newRow("copy") << "btnCopy" << QKeySequence(Qt::ALT | Qt::Key_C);
    QTest::newRow("paste") << "btnPaste" << QKeySequence(Qt::ALT | Qt::Key_P);
  }

  // QKeySequence::mnemonic finds the character after '&' in the caption and returns Alt plus that
  // key; a caption with '&' before A yields Alt+A. A caption with no '&' yields an empty sequence,
  // which fails the comparison.
  void accelerators() {
    QFETCH(QString, name);
    QFETCH(QKeySequence, keys);
    auto* button = qobject_cast<QPushButton*>(Control(name));
    QVERIFY(button);
    QCOMPARE(QKeySequence::mnemonic(button->text()), keys);
  }

  // Before the first bar: the tooltip (only where one pops up); after it: the status text.
  void hints_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QString>("status");
    QTest::newRow("folder button") << "btnSelectDirectory"
                                   << "Shift-click to open Explorer"
                                   << "Shift-click to open Explorer";
    QTest::newRow("backup box")
        << "cbxRenameOriginals"
        << "Make backups when saving"
        << "When a changed file is saved, the original can be renamed with .bak extension";
    // An empty tooltip column with a status text is a hint that begins with the bar, as in the
    // "|long" row of splitHint_data.
    QTest::newRow("folder line (no tooltip part)")
        << "pnlCurrentDir"
        << ""
        << "Click for Open dialog, Shift-click to explore this dir, Ctrl-click to refresh list";
    QTest::newRow("file name (status only)")
        << "pnlFileName"
        << ""
        << "Click to play valid Ogg sounds with your registered player";
    QTest::newRow("info") << "cmbInfo"
                          << "Read-only details about the sound"
                          << "Read-only details about the sound";
    QTest::newRow("type") << "cmbGameType"
                          << "Determines how AI will react"
                          << "Determines how AI will react if they hear the sound.";
    QTest::newRow("volume") << "txtBaseValue"
                            << "0.0 to 2.0, typically 1.0"
                            << "0.0 to 2.0, typically 1.0";
    QTest::newRow("min") << "txtMinDist"
                         << "Full volume up to here"
                         << "You will still hear the sound at full volume up to this distance.";
    QTest::newRow("max") << "txtMaxDist"
                         << "Still hear sound up to here"
                         << "You will still be able to hear the sound up to this distance.";
    QTest::newRow("ai")
        << "txtMaxAIDist"
        << "AI will react up to this distance"
        << "Up to this distance, AI will \"hear\" the sound for certain sound types.";
    QTest::newRow("apply") << "btnApply"
                           << "Shift-click for Save as..."
                           << "Shift-click for Save as...";
    QTest::newRow("revert") << "btnRevert"
                            << "Restore original file attributes"
                            << "Restore original file attributes";
    QTest::newRow("copy") << "btnCopy"
                          << "Make a copy of these attributes"
                          << "Make a copy of these attributes";
    QTest::newRow("paste") << "btnPaste"
                           << "Use previously-copied attributes"
                           << "Use previously-copied attributes";
    // With no hint at all, entering the control leaves the earlier status message untouched.
    QTest::newRow("help has none") << "btnHelp"
                                   << ""
                                   << "";
  }

  void hints() {
    QFETCH(QString, name);
    QFETCH(QString, tooltip);
    QFETCH(QString, status);
    QWidget* control = Control(name);
    QCOMPARE(control->toolTip(), tooltip);
    // A tooltip, when present, stays up for 10000 ms.
    if (!tooltip.isEmpty()) QCOMPARE(control->toolTipDuration(), 10000);

    // The mouse coming onto the control puts the long part into the status bar; leaving it
    // clears the bar again.
    form_->sbStatus()->showMessage(QStringLiteral("before"));
    // The local, scene and global positions are all (1, 1); only the event's type matters here.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(control, &enter);
    // The "before" message shows whether entering changed the bar: it must still be there when the
    // control has no status part.
    QCOMPARE(form_->sbStatus()->currentMessage(), status.isEmpty() ? "before" : status);
    if (!status.isEmpty()) {
      QEvent leave(QEvent::Leave);
      QApplication::sendEvent(control, &leave);
      // Leaving the control clears the bar to an empty message rather than restoring "before".
      QCOMPARE(form_->sbStatus()->currentMessage(), QString());
    }
  }

  void splitHint_data() {
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QString>("status");
    QTest::newRow("no bar serves as both") << "a b"
                                           << "a b"
                                           << "a b";
    // The first bar divides the hint: the tooltip is the text before it and the status text is the
    // text after it.
    QTest::newRow("short|long") << "s|long text"
                                << "s"
                                << "long text";
    QTest::newRow("empty short part") << "|long"
                                      << ""
                                      << "long";
    // Only the first bar splits the hint, so later bars stay inside the status text.
    QTest::newRow("only the first bar splits") << "a|b|c"
                                               << "a"
                                               << "b|c";
  }

  void splitHint() {
    QFETCH(QString, hint);
    QFETCH(QString, tooltip);
    QFETCH(QString, status);
    // SplitHint is checked on its own, and then through the window's ApplicationHint, which must
    // show the same status part in the bar.
    const SplitHintText parts = SplitHint(hint);
    QCOMPARE(parts.tooltip, tooltip);
    QCOMPARE(parts.status, status);
    form_->ApplicationHint(hint);
    QCOMPARE(form_->sbStatus()->currentMessage(), status);
  }

  // The About box is recorded by the scripted prompts as one message text instead of being shown
  // as a dialog.
  void aboutBox() {
    QTest::mouseClick(form_->btnAbout(), Qt::LeftButton);
    QCOMPARE(prompts_->messages.size(), 1);
    const QStringList lines = prompts_->messages.first().split('\n');
    // The message must have exactly 20 lines, with title, version, two free lines, two ruled
    // headings and the credits at fixed indexes.
    QCOMPARE(lines.size(), 20);
    const QString rule(34, '_');
    const QString indent(8, ' ');
    QCOMPARE(lines[0], QStringLiteral("Ogg Vorbis Pondrel"));
    QCOMPARE(lines[1], QStringLiteral("for S.T.A.L.K.E.R. SoC/CS/CoP"));
    QCOMPARE(lines[3], QStringLiteral("Version 1.1"));
    for (int empty : {2, 4, 8, 11, 14}) QVERIFY2(lines[empty].isEmpty(), qPrintable(lines[empty]));
    QVERIFY(!lines[5].trimmed().isEmpty());
    QVERIFY(!lines[6].trimmed().isEmpty());
    QCOMPARE(lines[7], rule);
    QCOMPARE(lines[9], QStringLiteral("   Acknowledgements with great thanks:"));
    QCOMPARE(lines[10], rule);
    QCOMPARE(lines[12], QStringLiteral("    Public domain CRC-32 implementation:"));
    QCOMPARE(lines[15], QStringLiteral("    Reference material sources:"));
    // Each credit line is indented by exactly 8 blanks: it starts with the indent, and its ninth
    // character is not a blank.
    for (int credited : {13, 16, 17, 18, 19}) {
      QVERIFY(lines[credited].startsWith(indent));
      QVERIFY(lines[credited].at(8) != ' ');
    }
    QVERIFY(lines[18].endsWith(QStringLiteral(" (comment structure)")));
    QVERIFY(lines[19].endsWith(QStringLiteral(" (Ogg Vorbis specs)")));
  }

  // The build puts the help file beside the programs, so Help finds and opens it.
  void helpOpensTheFileBesideTheProgram() {
    // ProgramDir already ends in a separator, so the file name is appended directly.
    const QString path = form_->ProgramDir() + "Kelbrin_Help.txt";
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    QTest::mouseClick(form_->btnHelp(), Qt::LeftButton);
    // The status bar shows the opened path after a leading blank.
    QCOMPARE(form_->sbStatus()->currentMessage(), " " + path);
    // shell_opens records each path handed to the desktop's open action; the first click must
    // record only the help file.
    QCOMPARE(prompts_->shell_opens, QStringList{path});

    // No program for .txt files: Notepad on Windows; nothing more to try elsewhere.
    prompts_->no_registered_programs = true;
    // The count is taken before the click, so only programs started by this click are compared.
    const std::size_t started = prompts_->programs.size();
    QTest::mouseClick(form_->btnHelp(), Qt::LeftButton);
#ifdef Q_OS_WIN
    // On Windows, with no registered program, Notepad is started with the path in native
    // separators, and the status still shows the path.
    QCOMPARE(form_->sbStatus()->currentMessage(), " " + path);
    QCOMPARE(prompts_->programs.size(), started + 1);
    QCOMPARE(prompts_->programs.back().program, QStringLiteral("notepad.exe"));
    QCOMPARE(prompts_->programs.back().arguments, QStringList{QDir::toNativeSeparators(path)});
#else
    // Elsewhere there is no fallback: nothing is started and the status reports the failure.
    QCOMPARE(form_->sbStatus()->currentMessage(), " Could not open " + path);
    QCOMPARE(prompts_->programs.size(), started);
#endif

    // With launches failing as well, even the Notepad fallback fails, so every system reports that
    // the file could not be opened.
    prompts_->launches_work = false;  // no desktop launcher installed, Notepad neither
    QTest::mouseClick(form_->btnHelp(), Qt::LeftButton);
    QCOMPARE(form_->sbStatus()->currentMessage(), " Could not open " + path);
    // launches_work is not reset here, because cleanup destroys these prompts after every test.
    prompts_->no_registered_programs = false;
  }

  void reselectableNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("reselected");
    // A name is reselected only when it ends in lower-case ".ogg" with text before it and no
    // earlier ".ogg". Upper case is allowed in the base name, and the "<dir>" prefix does not
    // prevent it.
    QTest::newRow("plain") << "a.ogg" << true;
    QTest::newRow("upper case extension") << "A.OGG" << false;
    QTest::newRow("mixed case extension") << "x.Ogg" << false;
    QTest::newRow("first .ogg not at the end") << "a.ogg.ogg" << false;
    QTest::newRow("only the extension") << ".ogg" << false;
    QTest::newRow("extension not at the end") << "a.ogg5" << false;
    QTest::newRow("upper case name") << "LOUD.ogg" << true;
    QTest::newRow("directory entry") << "<dir>  x.ogg" << true;
  }

  void reselectableNames() {
    QFETCH(QString, name);
    QFETCH(bool, reselected);
    QCOMPARE(IsReselectableSoundName(name), reselected);
  }

  void fileBrowserCommand() {
    const ProgramCommand command = FileBrowserCommand(QStringLiteral("/some dir/"));
#ifdef Q_OS_WIN
    // On Windows only the shown command line is checked; the program and its arguments are left
    // unchecked.
    QCOMPARE(command.shown, QStringLiteral("Explorer.exe /n,/e,/some dir/"));
#else
    QCOMPARE(command.program, QStringLiteral("xdg-open"));
    // One argument, passed as it is: a blank in the folder does not split it.
    QCOMPARE(command.arguments, QStringList{QStringLiteral("/some dir/")});
    QCOMPARE(command.shown, QStringLiteral("xdg-open /some dir/"));
#endif
  }
};

// QTEST_MAIN creates the application object and runs every test slot. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(WindowLayoutTest)
#include "window_layout_tests.moc"
