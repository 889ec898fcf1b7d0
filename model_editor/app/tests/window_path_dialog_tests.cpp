// The window's own file and folder chooser: names that are not UTF-8 are listed, shown
// readably and handed back as their bytes.
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <string>

#include "PathDialog.h"
#include "model_editor/testing/ogf_builder.h"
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

}  // namespace

class PathDialogTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  std::string root_;
  const std::string mod_ = "\xCC\xEE\xE4";                        // "Мод"
  const std::string model_ = "\xF1\xF2\xE0\xEB\xEA\xE5\xF0.OGF";  // "сталкер.OGF"

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    root_ = platform::PathFromQString(dir_.path());
    std::filesystem::create_directories(root_ + "/" + mod_ + "/.hidden");
    std::filesystem::create_directories(root_ + "/" + mod_ + "/Б");
    ogf_testing::WriteFile(root_ + "/" + mod_ + "/" + model_, {});
    ogf_testing::WriteFile(root_ + "/" + mod_ + "/a.ogf", {});
    ogf_testing::WriteFile(root_ + "/" + mod_ + "/notes.txt", {});
  }

  void modelFileIsChosenByItsBytes() {
    PathDialog dialog(PathDialog::Kind::kModelFile, "OGF File (*.ogf)", root_, nullptr);
    QCOMPARE(Shown(dialog), (QStringList{"..", QString::fromUtf8("Мод")}));
    Activate(dialog, QString::fromUtf8("Мод"));
    QCOMPARE(dialog.Folder(), root_ + "/" + mod_);
    // Folders first (hidden ones too), then the models in any case; other files are left out.
    QCOMPARE(Shown(dialog), (QStringList{"..", ".hidden", QString::fromUtf8("Б"), "a.ogf",
                                         QString::fromUtf8("сталкер.OGF")}));
    Activate(dialog, QString::fromUtf8("сталкер.OGF"));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.ChosenPath(), root_ + "/" + mod_ + "/" + model_);
  }

  void folderIsTheSelectedOneOrTheOneShown() {
    PathDialog dialog(PathDialog::Kind::kFolder, "folder", root_ + "/" + mod_, nullptr);
    QCOMPARE(Shown(dialog), (QStringList{"..", ".hidden", QString::fromUtf8("Б")}));
    dialog.Entries()->setCurrentRow(0);  // ".."
    dialog.accept();
    QCOMPARE(dialog.ChosenPath(), root_ + "/" + mod_);
    Activate(dialog, "..");
    QCOMPARE(dialog.Folder(), root_);
    dialog.Entries()->setCurrentRow(1);
    dialog.accept();
    QCOMPARE(dialog.ChosenPath(), root_ + "/" + mod_);
  }

  void folderThatCannotBeListedFallsBackToAParent() {
    PathDialog dialog(PathDialog::Kind::kModelFile, "x", root_ + "/gone/deeper", nullptr);
    QCOMPARE(dialog.Folder(), root_);
  }
};

QTEST_MAIN(PathDialogTest)
#include "window_path_dialog_tests.moc"
