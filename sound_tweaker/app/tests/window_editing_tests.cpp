// Editing, saving and the save question, driven through the window with real keys and clicks
// on sounds made by the encoder.
#include <QCheckBox>
#include <QComboBox>
#include <QtTest>
#include <chrono>
#include <filesystem>

#include "caption_panel.h"
#include "sound_file.h"
#include "window_harness.h"

namespace {

const QString kNoFile = QStringLiteral("< No File Selected >");
const QString kNotValid = QStringLiteral(" Floating point value is not valid.");

// The record a file on disk carries, as a fresh load finds it.
kelbrin::SoundLoadResult Reload(const WindowHarness& h, const QString& name) {
  return kelbrin::LoadSoundFile(h.Path(name));
}

// How a write comes after a Shift-click on a folder control.
enum class LaterWrite { QuestionYes, Accelerator, PlainClick };

QString WroteText(size_t bytes) { return QStringLiteral(" Wrote %1 bytes").arg(bytes); }

}  // namespace

class WindowEditingTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
  void cleanup() { QLocale::setDefault(QLocale::system()); }

  // Values are shown with the user's decimal separator and seven decimals.
  void loadShowsTheRecord_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("volume");
    QTest::addColumn<QString>("minimum");
    QTest::newRow("point") << QLocale(QLocale::English, QLocale::UnitedStates) << "0.7500000"
                           << "2.5000000";
    QTest::newRow("comma") << QLocale(QLocale::German, QLocale::Germany) << "0,7500000"
                           << "2,5000000";
  }

  void loadShowsTheRecord() {
    QFETCH(QLocale, locale);
    QFETCH(QString, volume);
    QFETCH(QString, minimum);
    QLocale::setDefault(locale);
    WindowHarness h;
    h.WriteSoundWithRecord("a.ogg", 2.5f, 100, 0.75f, 0x20002000, 50);
    h.Open();
    QVERIFY(h.ClickEntry("a.ogg"));
    QCOMPARE(h.form->pnlFileName()->text(), QStringLiteral("a.ogg"));
    QCOMPARE(h.form->txtBaseValue()->text(), volume);
    QCOMPARE(h.form->txtMinDist()->text(), minimum);
    QCOMPARE(h.form->cmbGameType()->currentText(), QStringLiteral("NPC_attacking"));
    QCOMPARE(h.form->cmbInfo()->currentIndex(), 0);
    QCOMPARE(h.form->cmbInfo()->currentText(), QStringLiteral("Number of channels:  1 "));
    QCOMPARE(h.Status(), QStringLiteral(" Read %1 bytes. ").arg(h.Read("a.ogg").size()));
    QVERIFY(!h.form->pnlAttrStatus()->isVisible());
    QVERIFY(h.form->btnCopy()->isEnabled());
    QVERIFY(!h.form->btnApply()->isEnabled());
    QVERIFY(!h.form->btnRevert()->isEnabled());

    // An edit typed with the same separator is written as that number.
    h.Type(h.form->txtBaseValue(), QString(volume).replace("0", "1").left(3));  // "1.7" / "1,7"
    QVERIFY(h.form->btnApply()->isEnabled());
    QVERIFY(h.form->btnRevert()->isEnabled());
    h.Click(h.form->btnApply());
    QVERIFY(h.prompts.messages.isEmpty());
    QCOMPARE(Reload(h, "a.ogg").Attributes.BaseValue, 1.7f);
  }

  // Apply writes in place, keeps the first backup for good and reports the bytes written;
  // with the box cleared no backup is made.
  void applyWritesAndKeepsTheFirstBackup_data() {
    QTest::addColumn<bool>("backup");
    QTest::newRow("backup ticked") << true;
    QTest::newRow("backup cleared") << false;
  }

  void applyWritesAndKeepsTheFirstBackup() {
    QFETCH(bool, backup);
    WindowHarness h;
    h.WriteSoundWithRecord("a.ogg", 2, 100, 1, 0, 50);
    const auto original = h.Read("a.ogg");
    h.Open();
    h.form->cbxRenameOriginals()->setChecked(backup);
    QVERIFY(h.ClickEntry("a.ogg"));

    h.Type(h.form->txtBaseValue(), "1.5");
    h.Click(h.form->btnApply());
    QCOMPARE(h.Status(), WroteText(original.size()));
    QVERIFY(!h.form->btnApply()->isEnabled());
    QCOMPARE(Reload(h, "a.ogg").Attributes.BaseValue, 1.5f);
    QCOMPARE(kelbrin::testing::OggStreamProblem(h.Read("a.ogg")), std::nullopt);

    h.Type(h.form->txtMaxAIDist(), "75");
    h.Click(h.form->btnApply());
    const auto second = Reload(h, "a.ogg");
    QCOMPARE(second.Attributes.BaseValue, 1.5f);
    QCOMPARE(second.Attributes.MaxAIDist, 75.0f);
    QCOMPARE(QFileInfo::exists(h.Folder() + "a.ogg.bak"), backup);
    if (backup) QVERIFY(h.Read("a.ogg.bak") == original);

    // Typing a written value again offers Apply, which then writes nothing.
    h.Type(h.form->txtMaxAIDist(), "75");
    QVERIFY(h.form->btnApply()->isEnabled());
    const auto lastWritten = h.Read("a.ogg");
    h.Click(h.form->btnApply());
    QVERIFY(h.Read("a.ogg") == lastWritten);
    QCOMPARE(h.Status(), QStringLiteral(" Nothing written -- nothing changed!"));
    QVERIFY(h.prompts.unexpected().isEmpty());
  }

  // Folder and file names with any letters are listed, entered, loaded and written (on
  // Windows the window's names go to the file system as UTF-16, never the local code page).
  void namesWithAnyLettersLoadAndSave() {
    const QString folder = QStringLiteral("Звуки");
    const QString name = QStringLiteral("выстрел_ёж.ogg");
    WindowHarness h;
    QVERIFY(QDir(h.Folder()).mkdir(folder));
    h.WriteSoundWithRecord(folder + "/" + name, 2, 100, 1, 0, 50);
    const auto original = h.Read(folder + "/" + name);
    h.Open();
    QVERIFY(h.DoubleClickEntry("<dir>  " + folder));
    QCOMPARE(h.form->pnlCurrentDir()->text(), h.Shown(folder + "/"));
    QCOMPARE(h.Entries(), (QStringList{"<dir>  ..", name}));
    QVERIFY(h.ClickEntry(name));
    QCOMPARE(h.form->pnlFileName()->text(), name);
    QCOMPARE(h.form->txtMaxDist()->text(), QStringLiteral("100.0000000"));

    h.Type(h.form->txtBaseValue(), "1.5");
    h.Click(h.form->btnApply());
    QCOMPARE(h.Status(), WroteText(original.size()));
    QCOMPARE(Reload(h, folder + "/" + name).Attributes.BaseValue, 1.5f);
    QVERIFY(h.Read(folder + "/" + name + ".bak") == original);
    QCOMPARE(QDir(h.Shown(folder)).entryList(QDir::Files), (QStringList{name, name + ".bak"}));
  }

  // A file with a wrong checksum is fixed by Apply without any edit.
  void badChecksumFixedByApplyAlone() {
    WindowHarness h;
    h.WriteSoundWithRecord("a.ogg", 2, 100, 1, 0, 50, /*breakChecksum=*/true);
    QVERIFY(kelbrin::testing::OggStreamProblem(h.Read("a.ogg")).has_value());
    h.Open();
    QVERIFY(h.ClickEntry("a.ogg"));
    QVERIFY(h.form->pnlAttrStatus()->isVisible());
    QCOMPARE(h.form->pnlAttrStatus()->text(),
             QStringLiteral("File has a bad CRC checksum. Click Apply to fix."));
    QVERIFY(h.form->btnApply()->isEnabled());

    h.Click(h.form->btnApply());
    const auto fixed = h.Read("a.ogg");
    QCOMPARE(kelbrin::testing::OggStreamProblem(fixed), std::nullopt);
    QCOMPARE(Reload(h, "a.ogg").Attributes.MaxDist, 100.0f);
    QVERIFY(!h.form->btnApply()->isEnabled());
  }

  // A file without a record gets the default one, written on Apply and found on reload.
  void insertedRecordWrittenAndReloadedClean() {
    WindowHarness h;
    h.WriteSound("plain.ogg");
    const auto before = h.Read("plain.ogg");
    h.Open();
    QVERIFY(h.ClickEntry("plain.ogg"));
    QCOMPARE(h.form->pnlAttrStatus()->text(),
             QStringLiteral("Comment block inserted.  Adjust values and click Apply to fix."));
    QCOMPARE(h.form->txtMaxDist()->text(), QStringLiteral("100.0000000"));
    QCOMPARE(h.form->cmbGameType()->currentText(), QStringLiteral("undefined"));
    QVERIFY(h.form->btnApply()->isEnabled());

    h.Click(h.form->btnApply());
    const auto after = h.Read("plain.ogg");
    QVERIFY(after.size() == before.size() + 28 || after.size() == before.size() + 29);
    QCOMPARE(kelbrin::testing::OggStreamProblem(after), std::nullopt);

    h.Click(h.form->btnSelectDirectory(), Qt::ControlModifier);  // reload from disk
    QCOMPARE(h.form->pnlFileName()->text(), QStringLiteral("plain.ogg"));
    QVERIFY(!h.form->pnlAttrStatus()->isVisible());
    QVERIFY(!h.form->btnApply()->isEnabled());
    QCOMPARE(h.form->txtMaxAIDist()->text(), QStringLiteral("50.0000000"));
    const QString sizeLine = QStringLiteral(" %1 bytes").arg(after.size());
    bool found = false;
    for (int i = 0; i < h.form->cmbInfo()->count(); ++i)
      found |= h.form->cmbInfo()->itemText(i).startsWith("File size:") &&
               h.form->cmbInfo()->itemText(i).endsWith(sizeLine);
    QVERIFY(found);
    QVERIFY(h.prompts.unexpected().isEmpty());
  }

  // Yes to the save question writes what the strip asked Apply for; the file stays shown
  // (the open dialog is cancelled) and the strip says nothing more about it.
  void yesToTheSaveQuestionSettlesTheStrip_data() {
    QTest::addColumn<bool>("withRecord");  // else the record is inserted
    QTest::newRow("inserted record") << false;
    QTest::newRow("bad checksum") << true;
  }

  void yesToTheSaveQuestionSettlesTheStrip() {
    QFETCH(bool, withRecord);
    WindowHarness h;
    if (withRecord) {
      h.WriteSoundWithRecord("a.ogg", 2, 100, 1, 0, 50, /*breakChecksum=*/true);
    } else {
      h.WriteSound("a.ogg");
    }
    h.Open();
    QVERIFY(h.ClickEntry("a.ogg"));
    QVERIFY(h.form->pnlAttrStatus()->text().contains("Apply to fix"));
    h.Type(h.form->txtBaseValue(), "1.25");
    h.prompts.answers.push_back(kelbrin::PromptAnswer::Yes);
    h.prompts.open_paths.push_back(std::nullopt);
    h.Click(h.form->btnSelectDirectory());
    QCOMPARE(h.prompts.questions, QStringList{"Save changes first? / The data has changed"});
    QCOMPARE(Reload(h, "a.ogg").Attributes.BaseValue, 1.25f);
    QCOMPARE(h.form->pnlFileName()->text(), QStringLiteral("a.ogg"));
    QVERIFY2(!h.form->pnlAttrStatus()->isVisible(), qPrintable(h.form->pnlAttrStatus()->text()));
    QVERIFY(!h.form->btnApply()->isEnabled());
  }

  // Save as into the listed folder selects and loads the new file; the old one is untouched
  // and no backup is made.
  void saveAsIntoListedFolderLoadsTheNewFile() {
    WindowHarness h;
    h.WriteSoundWithRecord("a.ogg", 2, 100, 1, 0, 50);
    const auto original = h.Read("a.ogg");
    h.Open();
    QVERIFY(h.ClickEntry("a.ogg"));
    h.Type(h.form->txtMinDist(), "4");
    h.prompts.save_paths.push_back(h.Path("copy.ogg"));
    h.Click(h.form->btnApply(), Qt::ShiftModifier);

    QCOMPARE(h.prompts.save_requests.size(), size_t{1});
    QCOMPARE(QString::fromStdString(h.prompts.save_requests[0].folder), h.Folder());
    QCOMPARE(QString::fromStdString(h.prompts.save_requests[0].file_name), QStringLiteral("a.ogg"));
    QVERIFY(h.Read("a.ogg") == original);
    QVERIFY(!QFileInfo::exists(h.Folder() + "a.ogg.bak"));
    QVERIFY(!QFileInfo::exists(h.Folder() + "copy.ogg.bak"));
    QCOMPARE(h.Entries(), (QStringList{"<dir>  ..", "a.ogg", "copy.ogg"}));
    QCOMPARE(h.Selected(), QStringLiteral("copy.ogg"));
    QCOMPARE(h.form->pnlFileName()->text(), QStringLiteral("copy.ogg"));
    QCOMPARE(h.form->txtMinDist()->text(), QStringLiteral("4.0000000"));
    QCOMPARE(Reload(h, "copy.ogg").Attributes.MinDist, 4.0f);
  }

  // A Save as into another folder lists the folder that was listed and selects nothing.
  void saveAsIntoAnotherFolderClearsTheDisplay() {
    WindowHarness h;
    QVERIFY(QDir(h.Folder()).mkdir("elsewhere"));
    h.WriteSoundWithRecord("a.ogg", 2, 100, 1, 0, 50);
    h.Open();
    QVERIFY(h.ClickEntry("a.ogg"));
    h.Type(h.form->txtMinDist(), "4");
    h.prompts.save_paths.push_back(h.Path("elsewhere/moved.ogg"));
    h.Click(h.form->btnApply(), Qt::ShiftModifier);
    QCOMPARE(Reload(h, "elsewhere/moved.ogg").Attributes.MinDist, 4.0f);
    QCOMPARE(h.form->pnlCurrentDir()->text(), h.Folder());
    QCOMPARE(h.form->pnlFileName()->text(), kNoFile);
    QCOMPARE(h.Selected(), QString());
    QCOMPARE(h.form->txtMinDist()->text(), QString());
    QCOMPARE(QDir::currentPath() + "/", h.DialogPath(QString()));  // never followed the list
  }

  // Leaving a changed file asks first: Yes writes, No drops the edit, Cancel stays with the
  // previous selection.
  void applyAsksAboutASoundChangedOnDisk_data() {
    QTest::addColumn<bool>("deleted");  // else rewritten by another program
    QTest::addColumn<int>("answer");
    using kelbrin::ChangedFileAnswer;
    QTest::newRow("changed, overwrite") << false << int(ChangedFileAnswer::Overwrite);
    QTest::newRow("changed, reload") << false << int(ChangedFileAnswer::Reload);
    QTest::newRow("changed, cancel") << false << int(ChangedFileAnswer::Cancel);
    QTest::newRow("deleted, overwrite") << true << int(ChangedFileAnswer::Overwrite);
    QTest::newRow("deleted, reload") << true << int(ChangedFileAnswer::Reload);
    QTest::newRow("deleted, cancel") << true << int(ChangedFileAnswer::Cancel);
  }

  // Another program changed or deleted the selected sound: Apply asks before writing, and the
  // window shows what each answer did.
  void applyAsksAboutASoundChangedOnDisk() {
    QFETCH(bool, deleted);
    QFETCH(int, answer);
    using kelbrin::ChangedFileAnswer;
    WindowHarness h;
    h.WriteSoundWithRecord("a.ogg", 2, 100, 1, 0, 50);
    // Long ago, so that any later write shows in the time whatever the clock's steps.
    std::filesystem::last_write_time(
        h.Path("a.ogg"), std::filesystem::file_time_type::clock::now() - std::chrono::hours(24));
    h.Open();
    h.form->cbxRenameOriginals()->setChecked(false);
    QVERIFY(h.ClickEntry("a.ogg"));
    h.Type(h.form->txtBaseValue(), "1.5");
    if (deleted) {
      QVERIFY(QFile::remove(h.Shown("a.ogg")));
    } else {
      h.WriteSoundWithRecord("a.ogg", 2, 100, 0.25f, 0, 50);
    }
    const bool existed = !deleted;
    const auto theirs = existed ? h.Read("a.ogg") : kelbrin::testing::Bytes{};
    h.prompts.changed_file_answers.push_back(ChangedFileAnswer(answer));

    h.Click(h.form->btnApply());

    QCOMPARE(h.prompts.changed_file_questions.size(), 1);
    QCOMPARE(h.prompts.changed_file_questions[0],
             deleted ? "a.ogg has been deleted or moved by another program since Kelbrin read "
                       "it.\n\nOverwrite: write it again with the values shown.\n"
                       "Reload: forget your changes.\nCancel: write nothing now. / "
                       "The file has changed"
                     : "a.ogg has been changed by another program since Kelbrin read it.\n\n"
                       "Overwrite: write the values shown over that change.\n"
                       "Reload: read the file again; your changes are lost.\n"
                       "Cancel: write nothing now. / The file has changed");
    switch (ChangedFileAnswer(answer)) {
      case ChangedFileAnswer::Overwrite:
        QCOMPARE(Reload(h, "a.ogg").Attributes.BaseValue, 1.5f);
        QCOMPARE(h.Status(), WroteText(h.Read("a.ogg").size()));
        QVERIFY(!h.form->btnApply()->isEnabled());
        QVERIFY(h.Entries().contains("a.ogg"));
        break;
      case ChangedFileAnswer::Reload:
        if (deleted) {
          QVERIFY(!QFileInfo::exists(h.Shown("a.ogg")));
          QVERIFY(!h.Entries().contains("a.ogg"));
          QCOMPARE(h.form->pnlAttrStatus()->text(),
                   QStringLiteral("Could not open file for reading."));
        } else {
          QVERIFY(h.Read("a.ogg") == theirs);
          QCOMPARE(h.form->txtBaseValue()->text(), QStringLiteral("0.2500000"));
          QCOMPARE(h.Selected(), QStringLiteral("a.ogg"));
        }
        QVERIFY(!h.form->btnApply()->isEnabled());
        break;
      case ChangedFileAnswer::Cancel:
        QCOMPARE(QFileInfo::exists(h.Shown("a.ogg")), existed);
        if (existed) QVERIFY(h.Read("a.ogg") == theirs);
        QCOMPARE(h.Status(),
                 QStringLiteral(" Nothing written: the file has changed since it was read."));
        QCOMPARE(h.form->txtBaseValue()->text(), QStringLiteral("1.5"));
        QVERIFY(h.form->btnApply()->isEnabled());
        break;
    }
    QVERIFY(!QFileInfo::exists(h.Shown("a.ogg.bak")));
  }

  void saveQuestionOnLeavingAFile_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("shownAfter");
    QTest::addColumn<float>("volumeOnDisk");
    QTest::newRow("yes") << int(kelbrin::PromptAnswer::Yes) << "b.ogg" << 1.25f;
    QTest::newRow("no") << int(kelbrin::PromptAnswer::No) << "b.ogg" << 1.0f;
    QTest::newRow("cancel") << int(kelbrin::PromptAnswer::Cancel) << "a.ogg" << 1.0f;
  }

  void saveQuestionOnLeavingAFile() {
    QFETCH(int, answer);
    QFETCH(QString, shownAfter);
    QFETCH(float, volumeOnDisk);
    WindowHarness h;
    h.WriteSoundWithRecord("a.ogg", 2, 100, 1, 0, 50);
    h.WriteSoundWithRecord("b.ogg", 2, 100, 0.5f, 0, 50);
    h.Open();
    QVERIFY(h.ClickEntry("a.ogg"));
    h.Type(h.form->txtBaseValue(), "1.25");
    h.prompts.answers.push_back(kelbrin::PromptAnswer(answer));
    QVERIFY(h.ClickEntry("b.ogg"));

    QCOMPARE(h.prompts.questions, QStringList{"Save changes first? / The data has changed"});
    QCOMPARE(h.Selected(), shownAfter);
    QCOMPARE(h.form->pnlFileName()->text(), shownAfter);
    QCOMPARE(h.form->txtBaseValue()->text(),
             shownAfter == "a.ogg" ? QStringLiteral("1.25") : QStringLiteral("0.5000000"));
    QCOMPARE(Reload(h, "a.ogg").Attributes.BaseValue, volumeOnDisk);
  }

  // An invalid edit makes the question answer "stay" before asking anything.
  void invalidEditKeepsTheFileWithoutAsking() {
    WindowHarness h;
    h.WriteSoundWithRecord("a.ogg", 2, 100, 1, 0, 50);
    h.WriteSoundWithRecord("b.ogg", 2, 100, 0.5f, 0, 50);
    h.Open();
    QVERIFY(h.ClickEntry("a.ogg"));
    h.Type(h.form->txtMaxDist(), "1");  // below the minimum distance
    QVERIFY(h.ClickEntry("b.ogg"));
    QVERIFY(h.prompts.questions.isEmpty());
    QCOMPARE(h.Selected(), QStringLiteral("a.ogg"));
    QCOMPARE(h.Status(), QStringLiteral(" Number value must be equal to or greater than minimum"));
    QCOMPARE(QApplication::focusWidget(), h.form->txtMaxDist());
  }

  // Apply's own validation: the status text, the box with the focus, a message box only for
  // text that is not a number.
  void applyRejectsInvalidValues_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("messages");
    QTest::newRow("volume above 2") << "txtBaseValue"
                                    << "2.01"
                                    << " Must be valid floating point value from 0.0 to 2.0" << 0;
    QTest::newRow("volume empty") << "txtBaseValue"
                                  << ""
                                  << " Must be valid floating point value from 0.0 to 2.0" << 1;
    QTest::newRow("negative AI distance")
        << "txtMaxAIDist"
        << "-1"
        << " Number value must be equal to or greater than 0.0" << 0;
  }

  void applyRejectsInvalidValues() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, status);
    QFETCH(int, messages);
    WindowHarness h;
    h.WriteSoundWithRecord("a.ogg", 2, 100, 1, 0, 50);
    const auto original = h.Read("a.ogg");
    h.Open();
    QVERIFY(h.ClickEntry("a.ogg"));
    auto* edit = h.form->findChild<QLineEdit*>(box);
    h.Type(edit, text);
    h.prompts.messages.clear();  // only what Apply reports counts here
    h.form->btnCopy()->setFocus();
    h.Click(h.form->btnApply());
    QCOMPARE(h.Status(), status);
    QCOMPARE(h.prompts.messages.size(), messages);
    QCOMPARE(QApplication::focusWidget(), edit);
    QVERIFY(h.Read("a.ogg") == original);
  }

  // Alt with a letter never types into a box, whether its button is disabled (Apply, Revert
  // and Paste with nothing to do) or there is no such button at all.
  void altLetterTypesNothingIntoABox_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Alt+A, Apply disabled") << int(Qt::Key_A);
    QTest::newRow("Alt+R, Revert disabled") << int(Qt::Key_R);
    QTest::newRow("Alt+P, Paste disabled") << int(Qt::Key_P);
    QTest::newRow("Alt+X, no button") << int(Qt::Key_X);
  }

  void altLetterTypesNothingIntoABox() {
    QFETCH(int, key);
    WindowHarness h;
    h.WriteSoundWithRecord("a.ogg", 2, 100, 1, 0, 50);
    const auto original = h.Read("a.ogg");
    h.Open();
    QVERIFY(h.ClickEntry("a.ogg"));
    QVERIFY(!h.form->btnApply()->isEnabled());
    QLineEdit* box = h.form->txtMaxDist();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key(key), Qt::AltModifier);
    QCOMPARE(box->text(), QStringLiteral("100.0000000"));
    QVERIFY(!h.form->btnApply()->isEnabled());
    QVERIFY(h.prompts.messages.isEmpty());
    QVERIFY(h.Read("a.ogg") == original);
  }

  // Each keystroke is judged: text that is not a number is reported at once, in the status
  // bar and a message box, and the focus stays on its box (a lone minus sign is reported at the
  // first keystroke); typing on makes a number. An empty box is reported by Apply only.
  void textThatIsNotANumberIsReportedAtTheKeystroke_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("firstKeyReported");
    QTest::addColumn<int>("messages");  // one for each keystroke that left no number
    QTest::newRow("minus") << "-3" << true << 1;
    QTest::newRow("leading point") << ".5" << true << 1;
    QTest::newRow("exponent") << "1e-2" << false << 2;
    QTest::newRow("a number all along") << "12" << false << 0;
  }

  void textThatIsNotANumberIsReportedAtTheKeystroke() {
    QFETCH(QString, typed);
    QFETCH(bool, firstKeyReported);
    QFETCH(int, messages);
    WindowHarness h;
    h.WriteSoundWithRecord("a.ogg", 2, 100, 1, 0, 50);
    h.Open();
    QVERIFY(h.ClickEntry("a.ogg"));
    h.Type(h.form->txtMinDist(), typed.left(1));
    QCOMPARE(h.Status() == kNotValid, firstKeyReported);
    QCOMPARE(h.prompts.messages.size(), firstKeyReported ? 1 : 0);
    QCOMPARE(QApplication::focusWidget(), h.form->txtMinDist());
    QTest::keyClicks(h.form->txtMinDist(), typed.mid(1));
    QCOMPARE(h.form->txtMinDist()->text(), typed);
    QCOMPARE(h.prompts.messages, QStringList(messages, kNotValid));
    QVERIFY(h.Status() != kNotValid);  // a number now: the report has done its job

    h.prompts.messages.clear();
    h.Type(h.form->txtMinDist(), QString());
    h.form->btnCopy()->setFocus();  // leaving an empty box reports nothing
    QVERIFY(h.prompts.messages.isEmpty());
    QVERIFY(h.Status() != kNotValid);
    h.Click(h.form->btnApply());
    QCOMPARE(h.Status(), QStringLiteral(" Number value must be equal to or greater than 0.0"));
    QCOMPARE(h.prompts.messages, QStringList{kNotValid});
    QCOMPARE(QApplication::focusWidget(), h.form->txtMinDist());
  }

  // While a message box is up, the status bar already says what is wrong (at the keystroke, and
  // when Apply finds a box empty); at the keystroke the focus is on the box concerned.
  void theReportIsInViewWhileTheMessageBoxIsUp() {
    WindowHarness h;
    h.WriteSoundWithRecord("a.ogg", 2, 100, 1, 0, 50);
    h.Open();
    QVERIFY(h.ClickEntry("a.ogg"));
    QStringList statusAtMessage;
    QList<QWidget*> focusAtMessage;
    h.prompts.on_message = [&] {
      statusAtMessage << h.Status();
      focusAtMessage << QApplication::focusWidget();
    };
    h.Type(h.form->txtMaxDist(), "-");
    h.Type(h.form->txtMinDist(), QString());
    h.form->btnCopy()->setFocus();
    h.Click(h.form->btnApply());
    QCOMPARE(statusAtMessage,
             (QStringList{kNotValid, " Number value must be equal to or greater than 0.0"}));
    QCOMPARE(focusAtMessage.value(0), h.form->txtMaxDist());
    QCOMPARE(QApplication::focusWidget(), h.form->txtMinDist());
    QCOMPARE(h.prompts.messages, (QStringList{kNotValid, kNotValid}));
  }

  // A value from another tool that needs more than the seven decimals shown is written back
  // exactly when its box was left as shown.
  void untouchedBoxesKeepExactValues() {
    WindowHarness h;
    h.WriteSoundWithRecord("a.ogg", 0.12345679f, 1.2345679e19f, 1, 0x20004000, 0.00000001f);
    h.Open();
    QVERIFY(h.ClickEntry("a.ogg"));
    QCOMPARE(h.form->txtMaxAIDist()->text(), QStringLiteral("0.0000000"));
    h.Type(h.form->txtBaseValue(), "0.5");
    h.Click(h.form->btnApply());
    // Compared exactly: the toolkit's float comparison would forgive the rounding.
    const kelbrin::TSoundAttributes written = Reload(h, "a.ogg").Attributes;
    QVERIFY(written.BaseValue == 0.5f);
    QVERIFY(written.MinDist == 0.12345679f);
    QVERIFY(written.MaxDist == 1.2345679e19f);
    QVERIFY(written.MaxAIDist == 0.00000001f);
  }

  // A report longer than the strip is wide shows whole: the strip grows upwards, never over
  // the number boxes, and shrinks back for a short one.
  void aLongReportShowsWhole() {
    WindowHarness h;
    h.WriteSoundWithRecord("a.ogg", 2, 100, 1, 0, 50);
    h.WriteSoundWithRecord("bad.ogg", 2, 100, 1, 0, 50, /*breakChecksum=*/true);
    h.Open();
    QVERIFY(h.ClickEntry("a.ogg"));
    h.Type(h.form->txtMinDist(), "4");
    const std::string target = h.Path("missing/copy.ogg");
    h.prompts.save_paths.push_back(target);
    h.Click(h.form->btnApply(), Qt::ShiftModifier);
    TCaptionPanel* strip = h.form->pnlAttrStatus();
    // The system's own reason follows, in its own words (they differ between systems).
    const QString report = " Problem creating/writing updated file " +
                           QString::fromStdString(target) + ": ";
    QVERIFY2(strip->text().startsWith(report) && strip->text().size() > report.size() + 8,
             qPrintable(strip->text()));
    QVERIFY(strip->isVisible());
    QVERIFY(strip->height() > 28);
    const int longHeight = strip->height();
    QVERIFY(strip->height() >= strip->heightForWidth(strip->width()));
    QVERIFY(strip->y() > h.form->txtMaxAIDist()->geometry().bottom());

    h.prompts.answers.push_back(kelbrin::PromptAnswer::No);
    QVERIFY(h.ClickEntry("bad.ogg"));
    QCOMPARE(strip->text(), QStringLiteral("File has a bad CRC checksum. Click Apply to fix."));
    // Back to one line's height, or as little more as the system's font needs for this text.
    const int tall = 28 + 2 * strip->fontMetrics().lineSpacing();
    QVERIFY(strip->height() >= 28 && strip->height() < tall && strip->height() < longHeight);
    QVERIFY(strip->height() >= strip->heightForWidth(strip->width()));
  }

  // An error in the status bar stays until the user acts on it: a hover hint does not hide
  // it. A close held up, by an error or by Cancel, keeps the window and adds nothing.
  void errorsStayUntilTheUserActs() {
    WindowHarness h;
    h.WriteSoundWithRecord("a.ogg", 2, 100, 1, 0, 50);
    h.Open();
    QVERIFY(h.ClickEntry("a.ogg"));
    h.Type(h.form->txtBaseValue(), "2.5");
    h.Click(h.form->btnApply());
    const QString range = QStringLiteral(" Must be valid floating point value from 0.0 to 2.0");
    QCOMPARE(h.Status(), range);
    h.form->ApplicationHint(QStringLiteral("Apply|Writes the values"));
    QCOMPARE(h.Status(), range);

    QVERIFY(!h.form->close());
    QVERIFY(h.form->isVisible());
    QCOMPARE(h.Status(), range);

    h.Type(h.form->txtBaseValue(), "1.5");  // acting on it
    h.form->ApplicationHint(QStringLiteral("Apply|Writes the values"));
    QCOMPARE(h.Status(), QStringLiteral("Writes the values"));
    h.prompts.answers.push_back(kelbrin::PromptAnswer::Cancel);
    QVERIFY(!h.form->close());
    QVERIFY(h.form->isVisible());
    QCOMPARE(h.Status(), QStringLiteral("Writes the values"));
    QVERIFY(h.prompts.unexpected().isEmpty());
  }

  void pasteWithNoFileSelected() {
    WindowHarness h;
    QVERIFY(QDir(h.Folder()).mkdir("sub"));
    h.WriteSoundWithRecord("a.ogg", 2, 100, 1, 0, 50);
    h.Open();
    QVERIFY(h.ClickEntry("a.ogg"));
    h.Click(h.form->btnCopy());
    QVERIFY(h.form->btnPaste()->isEnabled());
    QVERIFY(h.ClickEntry("<dir>  sub"));  // a folder entry clears the display
    QCOMPARE(h.form->pnlFileName()->text(), kNoFile);
    QVERIFY(!h.form->btnPaste()->isEnabled());  // nothing here could take the values
    h.Click(h.form->btnPaste());
    QCOMPARE(h.form->txtBaseValue()->text(), QString());
    QVERIFY(!h.form->btnApply()->isEnabled());
  }

  // Copy on one file, Paste on another: Revert right after shows the file's own values;
  // Apply after Paste writes the copied ones.
  void copyPasteRevertBetweenFiles() {
    WindowHarness h;
    h.WriteSoundWithRecord("a.ogg", 2, 100, 1, 0x80200000, 50);
    h.WriteSoundWithRecord("b.ogg", 3, 80, 0.5f, 0, 40);
    h.Open();
    QVERIFY(h.ClickEntry("a.ogg"));
    h.Click(h.form->btnCopy());
    QVERIFY(h.ClickEntry("b.ogg"));

    h.Click(h.form->btnPaste());
    QCOMPARE(h.form->txtBaseValue()->text(), QStringLiteral("1.0000000"));
    QCOMPARE(h.form->cmbGameType()->currentText(), QStringLiteral("weapon_shooting"));
    QVERIFY(h.form->btnApply()->isEnabled());
    QVERIFY(h.form->btnRevert()->isEnabled());

    h.Click(h.form->btnRevert());
    QCOMPARE(h.form->txtBaseValue()->text(), QStringLiteral("0.5000000"));
    QCOMPARE(h.form->cmbGameType()->currentText(), QStringLiteral("undefined"));
    QVERIFY(!h.form->btnRevert()->isEnabled());
    QVERIFY(!h.form->btnApply()->isEnabled());

    h.PressAccelerator(Qt::Key_P);  // Paste by its accelerator
    h.Click(h.form->btnApply());
    const auto written = Reload(h, "b.ogg").Attributes;
    QCOMPARE(written.BaseValue, 1.0f);
    QCOMPARE(written.MaxDist, 100.0f);
    QCOMPARE(written.GameType, 0x80200000u);
  }

  // Shift counts for the click it was held on only: after a Shift-click on a folder control
  // or on Apply (its Save as cancelled), a later Yes to the question, Apply by its
  // accelerator or a plain click on Apply writes in place.
  void shiftIsNeverRememberedForALaterWrite_data() {
    QTest::addColumn<int>("shiftOn");  // 0: folder button, 1: folder panel, 2: Apply
    QTest::addColumn<int>("write");
    QTest::newRow("button, then Yes to the question") << 0 << int(LaterWrite::QuestionYes);
    QTest::newRow("panel, then Alt+A") << 1 << int(LaterWrite::Accelerator);
    QTest::newRow("button, then a plain click on Apply") << 0 << int(LaterWrite::PlainClick);
    QTest::newRow("Apply, then Yes to the question") << 2 << int(LaterWrite::QuestionYes);
  }

  void shiftIsNeverRememberedForALaterWrite() {
    QFETCH(int, shiftOn);
    QFETCH(int, write);
    WindowHarness h;
    h.WriteSoundWithRecord("a.ogg", 2, 100, 1, 0, 50);
    h.WriteSoundWithRecord("b.ogg", 2, 100, 1, 0, 50);
    const auto original = h.Read("a.ogg");
    h.Open();
    QVERIFY(h.ClickEntry("a.ogg"));
    h.Type(h.form->txtBaseValue(), "0.25");
    QWidget* const shiftTargets[] = {h.form->btnSelectDirectory(), h.form->pnlCurrentDir(),
                                     h.form->btnApply()};
    if (shiftOn == 2) h.prompts.save_paths.push_back(std::nullopt);  // Save as cancelled
    h.Click(shiftTargets[shiftOn], Qt::ShiftModifier);
    const size_t saveRequests = h.prompts.save_requests.size();
    if (shiftOn == 2) h.Type(h.form->txtBaseValue(), "0.25");  // changed again after the attempt
    switch (LaterWrite(write)) {
      case LaterWrite::QuestionYes:
        h.prompts.answers.push_back(kelbrin::PromptAnswer::Yes);
        QVERIFY(h.ClickEntry("b.ogg"));
        break;
      case LaterWrite::Accelerator:
        h.PressAccelerator(Qt::Key_A);
        break;
      case LaterWrite::PlainClick:
        h.Click(h.form->btnApply());
        break;
    }
    QVERIFY(!h.form->ShiftDown());
    QCOMPARE(h.prompts.save_requests.size(), saveRequests);
    QCOMPARE(Reload(h, "a.ogg").Attributes.BaseValue, 0.25f);
    QVERIFY(h.Read("a.ogg.bak") == original);
    QVERIFY(h.prompts.unexpected().isEmpty());
  }

  // Closing asks about unsaved changes: Cancel keeps the window open, No closes it.
  void closingWithUnsavedChangesAsksFirst() {
    WindowHarness h;
    h.WriteSoundWithRecord("a.ogg", 2, 100, 1, 0, 50);
    h.Open();
    QVERIFY(h.ClickEntry("a.ogg"));
    h.Type(h.form->txtMaxDist(), "200");
    h.prompts.answers = {kelbrin::PromptAnswer::Cancel, kelbrin::PromptAnswer::No};
    QVERIFY(!h.form->close());
    QVERIFY(h.form->isVisible());
    QCOMPARE(h.prompts.questions.size(), 1);
    QVERIFY(h.form->close());
    QVERIFY(!h.form->isVisible());
    QCOMPARE(h.prompts.questions.size(), 2);
    QCOMPARE(Reload(h, "a.ogg").Attributes.MaxDist, 100.0f);
  }

  void closingWithoutChangesAsksNothing() {
    WindowHarness h;
    h.WriteSoundWithRecord("a.ogg", 2, 100, 1, 0, 50);
    h.Open();
    QVERIFY(h.ClickEntry("a.ogg"));
    QVERIFY(h.form->close());
    QVERIFY(h.prompts.questions.isEmpty());
  }

  // A rejected file has no record to write into: edits and Paste never offer Apply, and
  // leaving it asks nothing.
  void rejectedFileNeverWrites() {
    WindowHarness h;
    h.WriteSoundWithRecord("a.ogg", 2, 100, 1, 0, 50);
    h.WriteBytes("junk.ogg", QByteArray("OggS") + QByteArray(200, 'x'));
    const auto junk = h.Read("junk.ogg");
    h.Open();
    QVERIFY(h.ClickEntry("a.ogg"));
    h.Click(h.form->btnCopy());
    QVERIFY(h.ClickEntry("junk.ogg"));
    QVERIFY(h.form->pnlAttrStatus()->isVisible());
    h.Type(h.form->txtBaseValue(), "1");
    QVERIFY(!h.form->btnApply()->isEnabled());
    h.Click(h.form->btnPaste());
    QVERIFY(!h.form->btnApply()->isEnabled());
    h.PressAccelerator(Qt::Key_A);
    QVERIFY(h.ClickEntry("a.ogg"));
    QVERIFY(h.prompts.questions.isEmpty());
    QCOMPARE(h.form->pnlFileName()->text(), QStringLiteral("a.ogg"));
    QVERIFY(h.Read("junk.ogg") == junk);
    QVERIFY(!QFileInfo::exists(h.Folder() + "junk.ogg.bak"));
  }
};

QTEST_MAIN(WindowEditingTest)
#include "window_editing_tests.moc"
