// The hot keys, the command line and the two dialogs.
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSettings>
#include <QTimer>
#include <QtTest>

#include "OpenDialog.h"
#include "RawTextEdit.h"
#include "window_test_support.h"

namespace {

// Counts the key presses that reach a control.
class KeyRecorder : public QObject {
 public:
  // Key codes of every press that reached the control, in order and with repeats; releases and
  // other events are ignored.
  QList<int> keys;

 protected:
  // Returning false lets every event go on to the control, so the recorder only watches; a key is
  // absent from keys only when the press was never delivered to the control.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) keys.append(static_cast<QKeyEvent*>(event)->key());
    return false;
  }
};

// The exact title the folder picker must be asked with on F8, leading carriage return and line
// feed included; f8WithoutAUsableFolderChangesNothing compares against it.
const char* const kPickerTitle = "\r\nВыбирете папку для дампа текстур из файлов OGF:";

}  // namespace

class WindowKeysTest : public QObject {
  Q_OBJECT

 private:
  // One temporary root shared by every test of the class; it and all it holds go when the test
  // object is destroyed.
  QTemporaryDir dir_;
  // Numbers the folders NewFolder makes, so no two calls and no two tests share a folder or a
  // file.
  int counter_ = 0;

  // Each call makes a fresh numbered folder under the root, creating parents as needed: the third
  // call with "meshes" gives <root>/3/meshes, and with no argument <root>/3, cleanPath dropping
  // the trailing slash.
  QString NewFolder(const QString& relative = QString()) {
    const QString path = dir_.filePath(QString::number(++counter_) + "/" + relative);
    QDir().mkpath(path);
    return QDir::cleanPath(path);
  }
  // Writes a model with the given number of children into a folder of its own and returns the path
  // WriteModel hands back.
  QString NewModel(int children = 1) {
    return WriteModel(NewFolder() + "/model.ogf", ModelWithChildren(children));
  }
  // "edit" gives a two-child model, so that row index 1 exists for the "row" place; "dump" gives a
  // folder named meshes; any other mode, "help" included, gives no arguments.
  QStringList ArgumentsFor(const QString& mode) {
    if (mode == "edit") return {NewModel(2)};
    if (mode == "dump") return {NewFolder("meshes")};
    return {};
  }

 private slots:
  void initTestCase() { QVERIFY(dir_.isValid()); }

  // Every place is crossed with every key, 5 × 10 = 50 rows, each named after its mode, control
  // and key.
  void hotKeysNeverReachTheFocusedControl_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("consumed");
    const struct {
      const char* mode;
      const char* control;
    } places[] = {{"edit", "eSourceName"},
                  {"edit", "row"},
                  {"dump", "eTextures"},
                  {"dump", "mDumpLog"},
                  {"help", "form"}};
    // Esc, F3, Shift+F3, F4, F5, Ctrl+F5 and F8 must be taken by the window; F2, A and Home must
    // still reach the focused control.
    const struct {
      const char* name;
      int key;
      int modifiers;
      bool consumed;
    } keys[] = {{"Esc", Qt::Key_Escape, 0, true},
                {"F3", Qt::Key_F3, 0, true},
                {"Shift+F3", Qt::Key_F3, Qt::ShiftModifier, true},
                {"F4", Qt::Key_F4, 0, true},
                {"F5", Qt::Key_F5, 0, true},
                {"Ctrl+F5", Qt::Key_F5, Qt::ControlModifier, true},
                {"F8", Qt::Key_F8, 0, true},
                {"F2", Qt::Key_F2, 0, false},
                {"A", Qt::Key_A, 0, false},
                {"Home", Qt::Key_Home, 0, false}};
    for (const auto& place : places) {
      for (const auto& key : keys) {
        QTest::addRow("%s %s %s", place.mode, place.control, key.name)
            << place.mode << place.control << key.key << key.modifiers << key.consumed;
      }
    }
  }

  void hotKeysNeverReachTheFocusedControl() {
    QFETCH(QString, mode);
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, consumed);
    // The window starts in the mode the row names, through the same command-line arguments the
    // program would be given.
    WindowUnderTest window(ArgumentsFor(mode));
    // F3 and F8 open their dialog wherever the focus is; both are cancelled.
    window.prompts.fileAnswers = {QString()};
    window.prompts.folderAnswers = {QString()};
    TForm1& form = *window.form;
    form.show();
    // The window must be active before keys are clicked, so that focus and shortcut handling work
    // as they do for a user.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // "form" aims at the window itself, "row" at the shader field of the second texture row, and
    // any other name at the child carrying that object name.
    QWidget* target = control == "form"  ? static_cast<QWidget*>(&form)
                      : control == "row" ? static_cast<QWidget*>(form.TextureRows()[1].ShaderEdit)
                                         : form.findChild<QWidget*>(control);
    QVERIFY(target);
    target->setFocus();
    KeyRecorder recorder;
    // The filter goes on after focusing and just before the click, so only this one press can be
    // recorded.
    target->installEventFilter(&recorder);
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // A consumed key must never show up at the control; any other key must.
    QCOMPARE(recorder.keys.contains(key), !consumed);
  }

  void escapeClosesInEveryMode_data() {
    QTest::addColumn<QString>("mode");
    QTest::newRow("help") << "help";
    QTest::newRow("edit") << "edit";
    QTest::newRow("dump") << "dump";
  }

  // Esc has to close the window in each mode without opening the file dialog or the folder picker.
  void escapeClosesInEveryMode() {
    QFETCH(QString, mode);
    WindowUnderTest window(ArgumentsFor(mode));
    TForm1& form = *window.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // In edit mode a field is changed first, so the window closes even with unsaved changes and
    // asks nothing.
    if (mode == "edit") form.eBuildName()->setText(QStringLiteral("unsaved"));
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(!form.isVisible());
    QVERIFY(window.prompts.fileRequests.empty());
    QVERIFY(window.prompts.folderTitles.isEmpty());
  }

  void commandLine_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("status");  // what the status icon says: "", "read" or "error"
    // Mode numbers as Mode() returns them: 0 help, 1 edit, 2 dump.
    QTest::newRow("a model file") << "file" << 1 << "read";
    QTest::newRow("a folder") << "folder" << 2 << "";
    // A path that names neither a file nor a folder leaves the window in help mode.
    QTest::newRow("a missing path") << "missing" << 0 << "";
    QTest::newRow("no argument") << "none" << 0 << "";
    // Only the first argument counts; the folder after the model changes nothing.
    QTest::newRow("extra arguments ignored") << "extra" << 1 << "read";
  }

  void commandLine() {
    QFETCH(QString, kind);
    QFETCH(int, mode);
    QFETCH(QString, status);
    const QString model = NewModel();
    QStringList arguments;
    if (kind == "file") arguments = {model};
    // The model's own folder as the argument makes the window open in dump mode on that folder.
    if (kind == "folder") arguments = {QFileInfo(model).absolutePath()};
    // The suffix turns the model's path into one that does not exist.
    if (kind == "missing") arguments = {model + ".gone"};
    if (kind == "extra") arguments = {model, QFileInfo(model).absolutePath()};
    WindowUnderTest window(arguments);
    QCOMPARE(window->Mode(), mode);
    // A model counts as loaded only in edit mode.
    QCOMPARE(window->Loaded(), mode == 1);
    // A file name is kept only for rows with a status, that is, when the first argument was read
    // as a model.
    QCOMPARE(window->FileName(), status.isEmpty() ? QString() : Native(arguments.constFirst()));
    QCOMPARE(window->DumpDir(), mode == 2 ? Native(QFileInfo(model).absolutePath()) : QString());
    // The status icon carries a picture exactly when the row expects a status.
    QCOMPARE(window->iInfLog()->pixmap().isNull(), status.isEmpty());
    const QString tip = window->iInfLog()->toolTip();
    // After a read, the icon's tooltip ends with the success message.
    if (status == "read") QVERIFY(tip.endsWith(QString::fromUtf8("Успешно прочитан!")));
  }

  void commandLineFolderProposesTextures_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("proposal");
    // A folder named meshes without a trailing slash gets a sibling textures folder proposed; with
    // a trailing slash, e.g. game/meshes/, the proposal is textures inside it.
    QTest::newRow("game/meshes") << "game/meshes"
                                 << "game/textures/";
    QTest::newRow("game/meshes/") << "game/meshes/"
                                  << "game/meshes/textures/";
  }

  void commandLineFolderProposesTextures() {
    QFETCH(QString, folder);
    QFETCH(QString, proposal);
    const QString root = NewFolder();
    // The folder is created before the window is made, so the argument names an existing folder.
    QDir().mkpath(root + "/" + folder);
    WindowUnderTest window({root + "/" + folder});
    QCOMPARE(window->Mode(), 2);
    QCOMPARE(window->DumpDir(), Native(root + "/" + folder));
    QCOMPARE(window->eTextures()->text(), Native(root + "/" + proposal));
  }

  void f3OpensTheChosenModel() {
    // No arguments, so the window starts in help mode.
    WindowUnderTest window;
    TForm1& form = *window.form;
    const QString model = NewModel(3);
    window.prompts.fileAnswers = {model};
    QTest::keyClick(&form, Qt::Key_F3);
    // One F3 asks the dialog once, with the OGF filter and the process's current folder as its
    // start.
    QCOMPARE(int(window.prompts.fileRequests.size()), 1);
    QCOMPARE(window.prompts.fileRequests[0].filter, QStringLiteral("OGF File|*.ogf"));
    QCOMPARE(window.prompts.fileRequests[0].initialDir, Native(QDir::currentPath()));
    QCOMPARE(form.Mode(), 1);
    QCOMPARE(form.FileName(), Native(model));
    // One texture row for each child of the three-child model.
    QCOMPARE(int(form.TextureRows().size()), 3);

    // Cancelled: nothing changes, and the dialog keeps its first folder.
    form.odOGF()->InitialDir = qt_support::PathFromQString(dir_.path());
    window.prompts.fileAnswers = {QString()};
    QTest::keyClick(&form, Qt::Key_F3);
    // Index 1 is the request made by the second F3.
    QCOMPARE(window.prompts.fileRequests[1].initialDir, dir_.path());
    QCOMPARE(form.Mode(), 1);
    QVERIFY(form.Loaded());
    QCOMPARE(form.FileName(), Native(model));
    QCOMPARE(int(form.TextureRows().size()), 3);

    // Loading from a row's own field replaces that field under the key.
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const QString other = NewModel(1);
    window.prompts.fileAnswers = {other};
    form.TextureRows()[2].ShaderEdit->setFocus();
    // F3 pressed inside the third row's field, which the new load removes along with every other
    // row.
    QTest::keyClick(form.TextureRows()[2].ShaderEdit, Qt::Key_F3);
    QCOMPARE(form.FileName(), Native(other));
    QCOMPARE(int(form.TextureRows().size()), 1);
    // Only the one new row's two fields are left under the scroll area; no field of the old rows
    // stays.
    QCOMPARE(form.sbDDS()->widget()->findChildren<QLineEdit*>().size(), 2);
  }

  // Nothing survives from one run to the next, and nothing is kept for the next F3 either:
  // the open dialog starts in the process's current folder, the picker at the top of the
  // folder tree, whatever was opened or chosen before; no settings file is written.
  void dialogsStartWhereTheyAlwaysStart() {
    // Both settings formats of the user scope are pointed at a temporary folder, so any write
    // lands there and never in the user's real settings.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    const QString model = NewModel();
    const QString folder = QFileInfo(NewModel()).absolutePath();
    // Two runs, each with a window of its own, so that anything carried between runs would show up
    // in the second.
    for (int run = 0; run < 2; ++run) {
      WindowUnderTest window;
      // In each run the first F3 opens the model and the second is cancelled; the picker likewise
      // gets a folder, then a cancel.
      window.prompts.fileAnswers = {model, QString()};
      window.prompts.folderAnswers = {folder, QString()};
      // Each round presses F3 and then F8, so that each dialog sees the other's choice before it
      // opens again.
      for (int round = 0; round < 2; ++round) {
        QTest::keyClick(window.form.get(), Qt::Key_F3);
        QTest::keyClick(window.form.get(), Qt::Key_F8);
      }
      // Two F3 presses per run give exactly two file requests, both starting in the current
      // folder.
      QCOMPARE(int(window.prompts.fileRequests.size()), 2);
      for (const auto& request : window.prompts.fileRequests)
        QCOMPARE(request.initialDir, Native(QDir::currentPath()));
      QCOMPARE(window.prompts.folderStarts, (QStringList{kTopFolder, kTopFolder}));
    }
    // After both runs the settings folder holds no entry at all, hidden ones included.
    QCOMPARE(
        QDir(settings.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList());
  }

  void f8WithoutAUsableFolderChangesNothing_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("answer");
    // Each mode is crossed with each unusable answer, giving nine rows.
    for (const char* mode : {"help", "edit", "dump"}) {
      QTest::addRow("%s, cancelled", mode) << mode << "";
      QTest::addRow("%s, missing folder", mode) << mode << "missing";
      QTest::addRow("%s, a file", mode) << mode << "file";
    }
  }

  void f8WithoutAUsableFolderChangesNothing() {
    QFETCH(QString, mode);
    QFETCH(QString, answer);
    WindowUnderTest window(ArgumentsFor(mode));
    TForm1& form = *window.form;
    // In help mode a status is shown first, so that there is a tooltip to keep unchanged.
    if (mode == "help") form.ShowStatus(false, std::string("earlier"));
    const QString textures = form.eTextures()->text();
    const QString tip = form.iInfLog()->toolTip();
    const QSize size = form.size();
    // "missing" names a path under the root that is never created, "file" an existing model file
    // rather than a folder, and an empty answer is a cancel.
    const QString chosen = answer == "missing" ? dir_.filePath("nowhere")
                           : answer == "file"  ? NewModel()
                                               : QString();
    window.prompts.folderAnswers = {chosen};
    QTest::keyClick(&form, Qt::Key_F8);
    // The picker is asked exactly once, with its expected title.
    QCOMPARE(window.prompts.folderTitles, QStringList{QString::fromUtf8(kPickerTitle)});
    // Each mode stays the one the window started in.
    QCOMPARE(form.Mode(), mode == "edit" ? 1 : mode == "dump" ? 2 : 0);
    QCOMPARE(form.Loaded(), mode == "edit");
    QCOMPARE(form.eTextures()->text(), textures);
    QCOMPARE(form.iInfLog()->toolTip(), tip);
    QCOMPARE(form.size(), size);
    // Edit mode keeps the two rows of its model; the other modes have none.
    QCOMPARE(int(form.TextureRows().size()), mode == "edit" ? 2 : 0);
    // The picker's result stays behind: empty after a cancel.
    QCOMPARE(form.DumpDir(), Native(chosen));
  }

  void f8EntersTheDumpMode_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("proposal");
    // A path with meshes higher up gets textures proposed next to that meshes folder; the
    // capitalised Meshes is not taken as one, so textures is proposed inside it.
    QTest::newRow("gamedata/meshes/actors") << "gamedata/meshes/actors"
                                            << "gamedata/textures/";
    QTest::newRow("mods/Meshes") << "mods/Meshes"
                                 << "mods/Meshes/textures/";
    QTest::newRow("mods/Meshes/") << "mods/Meshes/"
                                  << "mods/Meshes/textures/";
  }

  void f8EntersTheDumpMode() {
    QFETCH(QString, folder);
    QFETCH(QString, proposal);
    const QString root = NewFolder();
    QDir().mkpath(root + "/" + folder);
    // The window starts in edit mode on a four-child model.
    WindowUnderTest window({NewModel(4)});
    TForm1& form = *window.form;
    // The read status has started the status timer; the switch to dump mode has to stop it and
    // clear the icon.
    QVERIFY(form.tWait()->isActive());
    window.prompts.folderAnswers = {root + "/" + folder};
    QTest::keyClick(&form, Qt::Key_F8);
    QCOMPARE(form.Mode(), 2);
    QVERIFY(!form.Loaded());
    QCOMPARE(form.DumpDir(), Native(root + "/" + folder));
    QCOMPARE(form.eTextures()->text(), Native(root + "/" + proposal));
    QVERIFY(form.iInfLog()->pixmap().isNull());
    QVERIFY(form.iInfLog()->toolTip().isEmpty());
    QVERIFY(!form.tWait()->isActive());
    QVERIFY(form.TextureRows().empty());
    // The dump-mode size, 433 × 333.
    QCOMPARE(form.size(), QSize(433, 333));
  }
};

QTEST_MAIN(WindowKeysTest)
#include "window_keys_tests.moc"
