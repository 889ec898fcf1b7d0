// F4: the model's user data, motion references, LOD reference and bones in "Свойства модели".
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <chrono>
#include <filesystem>

#include "PropertiesDialog.h"
#include "RawTextEdit.h"
#include "model_editor/core/OGFProperties.h"
#include "model_editor/core/OGFTailChunks.h"
#include "model_editor/testing/shown_messages.h"
#include "window_test_support.h"

using ogf_testing::Bytes;
using ogf_testing::ModelShape;

namespace {

// Builds a model shape that keeps every default of ModelShape and swaps in only the given tail
// chunks. The chunks before the tail therefore stay as TailOf expects them.
ModelShape WithTail(const Bytes& tail) {
  ModelShape shape;
  shape.tail = tail;
  return shape;
}

// Cuts the file at the tail offset of a default ModelShape. The cut is right only for files whose
// chunks before the tail have that default layout, which holds for models made by WithTail.
Bytes TailOf(const Bytes& file) {
  const std::size_t at = ogf_testing::LayoutOf(ModelShape{}).tailAt;
  return Bytes(file.begin() + static_cast<std::ptrdiff_t>(at), file.end());
}

// Empty values when the tail cannot be read; `problems` then says why.
ROgfProperties PropertiesOf(const Bytes& file, std::string* problems = nullptr) {
  ROgfProperties p;
  // Shown turns the read result into text, and the tests treat an empty text as a read without
  // problems. On a failed read, p is left as it was default-built.
  const std::string shown = ogf_testing::Shown(ReadOgfProperties(TailOf(file), p));
  if (problems != nullptr) *problems = shown;
  return p;
}

// Returns the rows' texts in display order, so a comparison also checks the order of the
// references.
QStringList ListTexts(QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

}  // namespace

// Each test writes its own model, opens a WindowUnderTest on it and drives the window with key
// clicks. F4 opens the properties dialog and F5 saves. The file's bytes are compared before and
// after.
class WindowPropertiesTest : public QObject {
  Q_OBJECT

 private:
  // Removed with its contents when the test object is destroyed, so the models never outlive the
  // run.
  QTemporaryDir dir_;
  // Numbers each model's subfolder (1/model.ogf, 2/model.ogf, …) so that no two tests share a file
  // or its timestamp.
  int counter_ = 0;

  QString NewModel(const Bytes& tail) {
    return WriteModel(dir_.filePath(QString::number(++counter_) + "/model.ogf"), WithTail(tail));
  }

 private slots:
  // Every model path is taken from dir_, so an invalid folder would break every later test.
  void initTestCase() { QVERIFY(dir_.isValid()); }

  void f4ShowsTheModelsValuesAndF5SavesTheEditsMadeThere() {
    const QString path = NewModel(ogf_testing::FullTail());
    const Bytes original = ReadBytes(path);
    WindowUnderTest window({path});
    TForm1& form = *window.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The key goes to a field inside the window, so F4 must work while a child widget has focus.
    QTest::keyClick(form.eSourceName(), Qt::Key_F4);
    TPropertiesDialog* dialog = form.PropertiesDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Свойства модели"));
    QCOMPARE(dialog->mUserData()->toPlainText(),
             QStringLiteral("; physics\n[collide]\nignore_static = 1"));
    QCOMPARE(ListTexts(dialog->lstMotionRefs()),
             QStringList({"actors\\stalker_animation", "actors\\stalker_hero"}));
    QCOMPARE(dialog->eLodRef()->text(), QStringLiteral("objects\\lod_object"));
    // The bones as a tree: each under its parent, and read-only.
    QTreeWidget* bones = dialog->tvBones();
    QCOMPARE(bones->topLevelItemCount(), 1);
    QCOMPARE(bones->topLevelItem(0)->text(0), QStringLiteral("root"));
    QCOMPARE(bones->topLevelItem(0)->child(0)->text(0), QStringLiteral("spine"));
    QCOMPARE(bones->topLevelItem(0)->child(0)->child(0)->text(0), QStringLiteral("head"));
    // Only the top item's flags are checked here.
    QVERIFY(!(bones->topLevelItem(0)->flags() & Qt::ItemIsEditable));

    // Edit: new user data, a reference added and moved to the top, one removed, a new LOD.
    dialog->mUserData()->setPlainText(QStringLiteral("; новое\nmass = 80"));
    // The list starts as [animation, hero]. Add appends a row and makes it current, which the next
    // line relies on to rename it.
    dialog->btnAddRef()->click();
    dialog->lstMotionRefs()->currentItem()->setText(QStringLiteral("actors\\новый"));
    // Two moves up take the new row from row 2 to row 0, giving [новый, animation, hero]. Row 2 is
    // then hero, which Remove drops, leaving [новый, animation] as saved below.
    dialog->btnRefUp()->click();
    dialog->btnRefUp()->click();
    dialog->lstMotionRefs()->setCurrentRow(2);
    dialog->btnRemoveRef()->click();
    dialog->eLodRef()->setText(QStringLiteral("objects\\lod_other"));
    dialog->btnOK()->click();
    // QTRY, because the dialog may be deleted later than the click itself.
    QTRY_VERIFY(form.PropertiesDialog() == nullptr);
    QVERIFY2(ReadBytes(path) == original, "OK keeps the edits in memory only");

    // Only F5 writes, and it saves the edits that OK kept in memory.
    QTest::keyClick(&form, Qt::Key_F5);
    std::string problems;
    const ROgfProperties saved = PropertiesOf(ReadBytes(path), &problems);
    QCOMPARE(problems, std::string());
    // The editor's "\n" is saved as "\r\n", and the non-ASCII letters become the single bytes in
    // this literal.
    QCOMPARE(saved.UserData, std::string("; \xED\xEE\xE2\xEE\xE5\r\nmass = 80"));
    QCOMPARE(saved.MotionRefs, (std::vector<std::string>{"actors\\\xED\xEE\xE2\xFB\xE9",
                                                         "actors\\stalker_animation"}));
    QCOMPARE(saved.LodReference, std::string("objects\\lod_other"));

    // Reloaded, the dialog shows what was saved.
    WindowUnderTest again({path});
    QTest::keyClick(again.form.get(), Qt::Key_F4);
    TPropertiesDialog* reopened = again->PropertiesDialog();
    QVERIFY(reopened);
    QCOMPARE(reopened->mUserData()->toPlainText(), QStringLiteral("; новое\nmass = 80"));
    QCOMPARE(ListTexts(reopened->lstMotionRefs()),
             QStringList({"actors\\новый", "actors\\stalker_animation"}));
    QCOMPARE(reopened->eLodRef()->text(), QStringLiteral("objects\\lod_other"));
  }

  // A reference edited in the list takes a text of any length, as the window's fields do: a
  // long one pasted into the row's editor is saved whole, never cut without a word.
  void longMotionReferenceIsKeptWhole() {
    const QString path = NewModel(ogf_testing::FullTail());
    WindowUnderTest window({path});
    TForm1& form = *window.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::keyClick(&form, Qt::Key_F4);
    TPropertiesDialog* dialog = form.PropertiesDialog();
    QVERIFY(dialog);
    QListWidget* refs = dialog->lstMotionRefs();
    refs->setCurrentRow(0);
    refs->editItem(refs->item(0));
    // editItem opens a QLineEdit inside the list's viewport, and this finds it so that text can be
    // pasted into it as a user would.
    auto* editor = refs->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    // That is 40000 characters, above QLineEdit's default maxLength of 32767. The halves differ so
    // that a cut anywhere shows in the compared text.
    const QString pasted = QString(20000, QChar(u'a')) + QString(20000, QChar(u'b'));
    QGuiApplication::clipboard()->setText(pasted);
    editor->selectAll();
    editor->paste();
    QTest::keyClick(editor, Qt::Key_Return);
    // The row takes the editor's text only when Return commits it, so the length is polled.
    QTRY_COMPARE(refs->item(0)->text().size(), pasted.size());
    dialog->btnOK()->click();
    QTRY_VERIFY(form.PropertiesDialog() == nullptr);
    QTest::keyClick(&form, Qt::Key_F5);
    // The status line's tooltip holds the save result, and it must end with the success message.
    QVERIFY(form.iInfLog()->toolTip().endsWith(QString::fromUtf8("Успешно сохранён!")));
    std::string problems;
    const ROgfProperties saved = PropertiesOf(ReadBytes(path), &problems);
    QCOMPARE(problems, std::string());
    QCOMPARE(saved.MotionRefs,
             (std::vector<std::string>{pasted.toStdString(), "actors\\stalker_hero"}));
  }

  // Each row is a tail that must survive OK and Cancel byte for byte, including forms the dialog
  // would not write itself.
  void okWithoutChangesAndCancelLeaveEveryByte_data() {
    QTest::addColumn<Bytes>("tail");
    QTest::newRow("as models have them") << ogf_testing::FullTail();
    // Hand-edited values: mixed and lone line breaks, empty names in the list form.
    QTest::newRow("hand-edited") << ogf_testing::Concat(
        {ogf_testing::UserDataChunk("; a\r\nb = 1\nc = 2\rd"),
         ogf_testing::MotionRefsChunk("actors\\a,,actors\\b,")});
    // As some models of public mods store it, and the game reads it.
    QTest::newRow("user data without its zero")
        << ogf_testing::Concat({ogf_testing::UserDataChunkWithoutZero("[light]\r\nrange = 4"),
                                ogf_testing::LodChunk("objects\\lod\r\n")});
  }

  void okWithoutChangesAndCancelLeaveEveryByte() {
    QFETCH(Bytes, tail);
    const QString path = NewModel(tail);
    const Bytes original = ReadBytes(path);
    WindowUnderTest window({path});
    TForm1& form = *window.form;
    // The first round is OK with nothing edited.
    QTest::keyClick(&form, Qt::Key_F4);
    QVERIFY(form.PropertiesDialog());
    form.PropertiesDialog()->btnOK()->click();
    QTRY_VERIFY(form.PropertiesDialog() == nullptr);
    QTest::keyClick(&form, Qt::Key_F4);
    // The second round edits the user data, then cancels.
    form.PropertiesDialog()->mUserData()->setPlainText(QStringLiteral("dropped"));
    // reject is the dialog's Cancel path, so the edit made above is dropped.
    form.PropertiesDialog()->reject();
    QTRY_VERIFY(form.PropertiesDialog() == nullptr);
    // F5 with no kept edit must leave every byte as it was, including line breaks and the empty
    // names in the list.
    QTest::keyClick(&form, Qt::Key_F5);
    QVERIFY(ReadBytes(path) == original);
  }

  // User data stored without a final zero is shown, and an edit keeps that form.
  void userDataWithoutItsZeroIsShownAndEditedInItsForm() {
    // Kept to build the expected tail below, where the LOD chunk must come back unchanged after
    // the user-data edit.
    const Bytes lod = ogf_testing::LodChunk("objects\\lod\r\n");
    const QString path = NewModel(
        ogf_testing::Concat({ogf_testing::UserDataChunkWithoutZero("[light]\r\nrange = 4"), lod}));
    WindowUnderTest window({path});
    TForm1& form = *window.form;
    QTest::keyClick(&form, Qt::Key_F4);
    TPropertiesDialog* dialog = form.PropertiesDialog();
    QVERIFY2(dialog, qPrintable(form.iInfLog()->toolTip()));
    // The stored "\r\n" is shown as "\n".
    QCOMPARE(dialog->mUserData()->toPlainText(), QStringLiteral("[light]\nrange = 4"));
    dialog->mUserData()->setPlainText(QStringLiteral("[light]\nrange = 5"));
    dialog->btnOK()->click();
    QTRY_VERIFY(form.PropertiesDialog() == nullptr);
    QTest::keyClick(&form, Qt::Key_F5);
    QVERIFY2(form.iInfLog()->toolTip().contains(QString::fromUtf8("Успешно сохранён")),
             qPrintable(form.iInfLog()->toolTip()));
    // Only the tail is compared. The user data is saved again without its zero, and the "\r\n"
    // form returns.
    QVERIFY(TailOf(ReadBytes(path)) ==
            ogf_testing::Concat(
                {ogf_testing::UserDataChunkWithoutZero("[light]\r\nrange = 5"), lod}));
  }

  // Overwrite, asked about a model another program changed meanwhile, puts the values edited
  // here onto that change: the other program's LOD reference and texture stay.
  void overwritePutsTheEditsMadeHereOntoAnotherProgramsChange() {
    // The LOD chunk is always given a trailing "\r\n", matching how the other tests store it.
    const auto tail = [](const std::string& userData, const std::string& lod) {
      return ogf_testing::Concat(
          {ogf_testing::UserDataChunk(userData), ogf_testing::LodChunk(lod + "\r\n")});
    };
    const QString path = NewModel(tail("k = 1", "objects\\lod"));
    const std::filesystem::path file = qt_support::PathFromQString(path);
    // Long ago, so that the other program's write shows in the time whatever the clock's steps.
    std::filesystem::last_write_time(
        file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(24));
    // The window records the file's state when it opens, and the rewrite below comes later.
    WindowUnderTest window({path});
    TForm1& form = *window.form;
    QTest::keyClick(&form, Qt::Key_F4);
    QVERIFY(form.PropertiesDialog());
    form.PropertiesDialog()->mUserData()->setPlainText(QStringLiteral("mine = 2"));
    form.PropertiesDialog()->btnOK()->click();
    QTRY_VERIFY(form.PropertiesDialog() == nullptr);

    // The other program keeps the user data but changes the LOD reference and one child's texture.
    ModelShape theirs = WithTail(tail("k = 1", "objects\\theirs"));
    theirs.children[0].texture = "theirs\\texture";
    WriteBytes(path, ogf_testing::BuildModel(theirs));
    // Queued so that the changed-model question is answered with Overwrite instead of being left
    // unanswered.
    window.prompts.changedAnswers.push_back(TavrinPrompts::ChangedModelAnswer::kOverwrite);
    QTest::keyClick(&form, Qt::Key_F5);
    // Exactly one question, so the save did not ask again after the answer.
    QCOMPARE(window.prompts.changedQuestions.size(), 1);
    QVERIFY2(form.iInfLog()->toolTip().contains(QString::fromUtf8("Успешно сохранён")),
             qPrintable(form.iInfLog()->toolTip()));
    // The result is their model with only the user data edited here. The LOD reference was not
    // edited in this window, so theirs stays.
    ModelShape expected = theirs;
    expected.tail = tail("mine = 2", "objects\\theirs");
    QVERIFY(ReadBytes(path) == ogf_testing::BuildModel(expected));
  }

  // With no arguments the window is in help mode, and F4 must not open a dialog.
  void f4DoesNothingInHelpAndDumpModes() {
    WindowUnderTest help;
    QTest::keyClick(help.form.get(), Qt::Key_F4);
    QVERIFY(help->PropertiesDialog() == nullptr);
    QCOMPARE(help->Mode(), int(TForm1::kHelpMode));

    // A folder argument puts the window in dump mode, where F4 must do nothing either.
    const QString folder = dir_.filePath("dump/meshes");
    QDir().mkpath(folder);
    WindowUnderTest dump({folder});
    QTest::keyClick(dump.form.get(), Qt::Key_F4);
    QVERIFY(dump->PropertiesDialog() == nullptr);
    QCOMPARE(dump->Mode(), int(TForm1::kDumpMode));
  }

  void aCharacterWindows1251LacksIsRefusedAndTheDialogStays() {
    const QString path = NewModel(ogf_testing::FullTail());
    const Bytes original = ReadBytes(path);
    WindowUnderTest window({path});
    TForm1& form = *window.form;
    QTest::keyClick(&form, Qt::Key_F4);
    TPropertiesDialog* dialog = form.PropertiesDialog();
    QVERIFY(dialog);
    // The problem text is checked for the emoji and for the field's name "LOD".
    dialog->eLodRef()->setText(QStringLiteral("objects\\lod_€_😀"));
    dialog->btnOK()->click();
    // The same dialog stays open after OK, so the values typed in it are not lost.
    QVERIFY(form.PropertiesDialog() == dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->lProblem()->isVisible());
    QVERIFY(dialog->lProblem()->text().contains(QStringLiteral("😀")));
    QVERIFY(dialog->lProblem()->text().contains(QStringLiteral("LOD")));
    // A comma would split the name in a model that lists its references in one string.
    dialog->eLodRef()->setText(QStringLiteral("objects\\lod"));
    // Restores a valid LOD first, so the comma is the only reason left to refuse.
    dialog->lstMotionRefs()->item(0)->setText(QStringLiteral("a,b"));
    dialog->btnOK()->click();
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->lProblem()->text().contains(QStringLiteral("MotionRefs")));
    // The names are checked as tavrin-cli checks them: no control character, no space at
    // either end of a name the game looks a file up by.
    const struct {
      QString ref, lod, said;
    } refused[] = {
        {QStringLiteral("actors\\a\tb"), QStringLiteral("objects\\lod"), QStringLiteral("U+0009")},
        {QStringLiteral("actors\\a\x1b"), QStringLiteral("objects\\lod"), QStringLiteral("U+001B")},
        {QStringLiteral("actors\\a "), QStringLiteral("objects\\lod"), QStringLiteral("пробелом")},
        {QStringLiteral("actors\\a"), QStringLiteral(" objects\\lod"), QStringLiteral("пробелом")},
    };
    // Each case pairs one refused value with a valid one in the other field, so the message must
    // name that one reason.
    for (const auto& c : refused) {
      dialog->lstMotionRefs()->item(0)->setText(c.ref);
      dialog->eLodRef()->setText(c.lod);
      dialog->btnOK()->click();
      QVERIFY(dialog->isVisible());
      QVERIFY2(dialog->lProblem()->text().contains(c.said), qPrintable(dialog->lProblem()->text()));
    }
    // After every refusal the edits stay in the dialog only, so a cancel followed by F5 must leave
    // the file as it was.
    dialog->reject();
    QTest::keyClick(&form, Qt::Key_F5);
    QVERIFY(ReadBytes(path) == original);
  }

  void aModelWhoseChunksCannotBeReadShowsTheFailureAndNoDialog() {
    // The first malformed case is expected to fail on the OGF_S_MOTION_REFS2 chunk, which the
    // status text names.
    const QString path = NewModel(ogf_testing::MalformedTailCases().front().tail);
    WindowUnderTest window({path});
    TForm1& form = *window.form;
    QCOMPARE(form.Mode(), int(TForm1::kEditMode));
    QTest::keyClick(&form, Qt::Key_F4);
    QVERIFY(form.PropertiesDialog() == nullptr);
    QVERIFY(form.iInfLog()->toolTip().contains(QStringLiteral("OGF_S_MOTION_REFS2")));
    // The failed read leaves the window in edit mode.
    QCOMPARE(form.Mode(), int(TForm1::kEditMode));
  }
};

// QTEST_MAIN makes the application object and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(WindowPropertiesTest)
#include "window_properties_tests.moc"
