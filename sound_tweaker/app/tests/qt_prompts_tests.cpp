// The real dialogs behind the window's prompts, answered from a timer as a user would.
#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "qt_prompts.h"
#include "window_texts.h"

namespace {

// Runs `act` on the next modal box as soon as it is up.
void WhenModalShows(std::function<void(QWidget*)> act) {
  QTimer::singleShot(10, [act] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      act(modal);
    } else {
      WhenModalShows(act);
    }
  });
}

}  // namespace

class QtPromptsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setApplicationName(kApplicationTitle); }

  // The open dialog takes the proposed "Folder Selection." as it is, so accepting it picks
  // the folder; it stays in that folder for the next time.
  void openDialogAcceptsFolderSelection() {
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).canonicalPath();
    TQtPrompts prompts;
    prompts.SetOpenDialogFolder(path);
    QStringList filters;
    for (int round = 0; round < 2; ++round) {
      WhenModalShows([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        filters = dialog->nameFilters();
        static_cast<QDialog*>(dialog)->accept();  // as the Open/Save button does
      });
      const std::optional<QString> chosen = prompts.AskOpenPath(kFolderSelectionName);
      QVERIFY(chosen.has_value());
      QCOMPARE(*chosen, path + "/Folder Selection.");
    }
    QCOMPARE(filters, (QStringList{"Ogg Vorbis sound files (*.ogg)", "All files (*)"}));
  }

  // A name in a folder that does not exist is refused with a word, and the dialog stays up,
  // as it is when the name is typed into it; a missing name in a folder that exists is taken.
  void openDialogRefusesAMissingFolder_data() {
    QTest::addColumn<QString>("typed");  // relative to the test folder
    QTest::addColumn<bool>("taken");
    QTest::newRow("missing folder") << "missing/Folder Selection." << false;
    QTest::newRow("missing folders") << "missing/deeper/a.ogg" << false;
    QTest::newRow("existing folder") << "Folder Selection." << true;
  }

  void openDialogRefusesAMissingFolder() {
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).canonicalPath();
    TQtPrompts prompts;
    prompts.SetOpenDialogFolder(path);
    QStringList warnings;
    bool stayedUp = false;
    WhenModalShows([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      QVERIFY(dialog);
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      QVERIFY(name);
      name->setText(path + "/" + typed);
      // Answers a warning while the Open button waits on it; gone with the dialog's turn.
      QTimer answerer;
      QObject::connect(&answerer, &QTimer::timeout, [&] {
        if (auto* warning = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          warnings << warning->text();
          warning->accept();
        }
      });
      answerer.start(10);
      static_cast<QDialog*>(dialog)->accept();  // as the Open button does
      answerer.stop();
      stayedUp = dialog->isVisible();
      if (stayedUp) dialog->reject();
    });
    const std::optional<QString> chosen = prompts.AskOpenPath(kFolderSelectionName);
    QCOMPARE(chosen.has_value(), taken);
    QCOMPARE(stayedUp, !taken);
    if (taken) {
      QCOMPARE(*chosen, path + "/" + typed);
      QVERIFY(warnings.isEmpty());
    } else {
      QCOMPARE(warnings.size(), 1);
      QVERIFY2(warnings.first().endsWith("\nPath not found.\nCheck the path and try again."),
               qPrintable(warnings.first()));
    }
  }

  void openDialogCancelled() {
    TQtPrompts prompts;
    WhenModalShows([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    QCOMPARE(prompts.AskOpenPath(kFolderSelectionName), std::nullopt);
  }

  // The save dialog starts in the given folder with the given name, adds ".ogg" to a name
  // without it and asks before overwriting.
  void saveDialogAddsTheSuffix() {
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).canonicalPath() + "/";
    TQtPrompts prompts;
    QString proposed;
    bool confirms = false;
    WhenModalShows([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      QVERIFY(dialog);
      proposed = dialog->selectedFiles().value(0);
      confirms = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
      dialog->selectFile(QStringLiteral("fresh"));
      static_cast<QDialog*>(dialog)->accept();  // as the Open/Save button does
    });
    const auto chosen = prompts.AskSaveAsPath(path.toStdString(), "a.ogg");
    QCOMPARE(proposed, path + "a.ogg");
    QVERIFY(confirms);
    QVERIFY(chosen.has_value());
    // In the system's own form, as the listed folder it is compared with.
    QCOMPARE(QString::fromStdString(*chosen), QDir::toNativeSeparators(path + "fresh.ogg"));
  }

  void messageBoxHasTheApplicationTitle() {
    TQtPrompts prompts;
    QString title, text;
    WhenModalShows([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      QVERIFY(box);
      title = box->windowTitle();
      text = box->text();
      box->accept();
    });
    prompts.ShowMessage(" Floating point value is not valid.");
    QCOMPARE(title, QStringLiteral("Kelbrin 1.1"));
    QCOMPARE(text, QStringLiteral(" Floating point value is not valid."));
  }

  void questionAnswers_data() {
    QTest::addColumn<int>("button");  // QMessageBox::StandardButton, or 0 for Escape
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << int(QMessageBox::Yes) << int(kelbrin::PromptAnswer::Yes);
    QTest::newRow("no") << int(QMessageBox::No) << int(kelbrin::PromptAnswer::No);
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << int(kelbrin::PromptAnswer::Cancel);
    QTest::newRow("escape closes as cancel") << 0 << int(kelbrin::PromptAnswer::Cancel);
  }

  void questionAnswers() {
    QFETCH(int, button);
    QFETCH(int, answer);
    TQtPrompts prompts;
    QString title;
    WhenModalShows([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      QVERIFY(box);
      title = box->windowTitle();
      if (button == 0) {
        QTest::keyClick(box, Qt::Key_Escape);
      } else {
        box->button(QMessageBox::StandardButton(button))->click();
      }
    });
    const auto given = prompts.AskYesNoCancel("Save changes first?", "The data has changed");
    QCOMPARE(int(given), answer);
    QCOMPARE(title, QStringLiteral("The data has changed"));
  }
  void changedFileAnswers_data() {
    QTest::addColumn<QString>("button");  // the button's text, or empty for Escape / Enter
    QTest::addColumn<int>("key");         // pressed when no button is named
    QTest::addColumn<int>("answer");
    using kelbrin::ChangedFileAnswer;
    QTest::newRow("overwrite") << "&Overwrite" << 0 << int(ChangedFileAnswer::Overwrite);
    QTest::newRow("reload") << "&Reload" << 0 << int(ChangedFileAnswer::Reload);
    QTest::newRow("cancel") << "&Cancel" << 0 << int(ChangedFileAnswer::Cancel);
    QTest::newRow("escape closes as cancel")
        << "" << int(Qt::Key_Escape) << int(ChangedFileAnswer::Cancel);
    QTest::newRow("a stray Enter writes nothing")
        << "" << int(Qt::Key_Return) << int(ChangedFileAnswer::Cancel);
  }

  // The question about a file changed on disk names its three ways out on its buttons.
  void changedFileAnswers() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, answer);
    TQtPrompts prompts;
    QString title;
    QStringList buttons;
    WhenModalShows([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      QVERIFY(box);
      title = box->windowTitle();
      QAbstractButton* chosen = nullptr;
      for (QAbstractButton* each : box->buttons()) {
        buttons << each->text();
        if (each->text() == button) chosen = each;
      }
      if (chosen != nullptr) {
        chosen->click();
      } else {
        QTest::keyClick(box, Qt::Key(key));
      }
    });
    const auto given =
        prompts.AskAboutChangedFile("a.ogg has been changed", "The file has changed");
    QCOMPARE(int(given), answer);
    QCOMPARE(title, QStringLiteral("The file has changed"));
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"&Cancel", "&Overwrite", "&Reload"}));
  }
};

QTEST_MAIN(QtPromptsTest)
#include "qt_prompts_tests.moc"
