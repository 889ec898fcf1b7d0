// Loading a model into the window, its rows, saving it back and the status icon.
#include <QAbstractEventDispatcher>
#include <QClipboard>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QtTest>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>

#include "RawTextEdit.h"
#include "WindowMessages.h"
#include "model_editor/core/Cp1251.h"
#include "platform/file_ops.h"
#include "platform/paths.h"
#include "window_test_support.h"

using ogf_testing::Bytes;
using ogf_testing::ModelShape;

namespace {

QImage ImageOf(const QPixmap& pixmap) {
  return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

bool ShowsPicture(TForm1& form, QLabel* picture) {
  return !form.iInfLog()->pixmap().isNull() &&
         ImageOf(form.iInfLog()->pixmap()) == ImageOf(picture->pixmap());
}

QString Decoded(const std::string& bytes) {
  return QString::fromStdU16String(Cp1251ToUtf16(bytes));
}

// A model cut off inside its description chunk, before the build name's value.
Bytes MalformedDescModel() {
  Bytes desc;
  ogf_testing::PutString(desc, "src");
  ogf_testing::PutString(desc, "build");
  return ogf_testing::Concat(
      {ogf_testing::Chunk(1, ogf_testing::Filled(44, 0x01)), ogf_testing::Chunk(18, desc, 40)});
}

// The longest time the toolkit gives the tooltip shown now before it hides it on its own;
// 0 when none is shown.
int ShownTooltipTime() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() != QStringLiteral("qtooltip_label") || !widget->isVisible()) continue;
    int longest = 0;
    for (const auto& timer : QAbstractEventDispatcher::instance()->registeredTimers(widget))
      longest = std::max(longest, timer.interval);
    return longest;
  }
  return 0;
}

std::string AllByteValues(int first) {
  std::string s;
  for (int i = 0; i < 255; ++i) s += static_cast<char>(1 + (first + i) % 255);
  return s;
}

}  // namespace

class WindowModelTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  int counter_ = 0;

  QString NewPath(const QString& name = QStringLiteral("model.ogf")) {
    return dir_.filePath(QString::number(++counter_) + "/" + name);
  }

 private slots:
  void initTestCase() { QVERIFY(dir_.isValid()); }

  void rowsAndSizes_data() {
    QTest::addColumn<int>("children");
    QTest::addColumn<int>("edit_width");
    QTest::addColumn<int>("area_height");
    QTest::addColumn<int>("client_height");
    QTest::newRow("no children") << 0 << 333 << 76 << 265;
    QTest::newRow("1") << 1 << 333 << 76 << 265;
    QTest::newRow("3") << 3 << 333 << 256 << 445;
    QTest::newRow("5") << 5 << 333 << 436 << 625;
    QTest::newRow("6") << 6 << 300 << 436 << 625;
    QTest::newRow("8") << 8 << 300 << 436 << 625;
  }

  void rowsAndSizes() {
    QFETCH(int, children);
    QFETCH(int, edit_width);
    QFETCH(int, area_height);
    QFETCH(int, client_height);
    const ModelShape shape = ModelWithChildren(children);
    WindowUnderTest window({WriteModel(NewPath(), shape)});
    TForm1& form = *window.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.Mode(), 1);
    QVERIFY(form.Loaded());
    QCOMPARE(form.sbDDS()->geometry(), QRect(9, 180, 414, area_height));
    QCOMPARE(form.size(), QSize(433, client_height));
    QCOMPARE(int(form.TextureRows().size()), children);
    for (int i = 0; i < children; ++i) {
      const RTextureRow& row = form.TextureRows()[i];
      const int y = 1 + 90 * i;
      QCOMPARE(row.IndexLabel->geometry(), QRect(0, y, 81, 15));
      QCOMPARE(row.TextureLabel->geometry(), QRect(0, y + 27, 81, 15));
      QCOMPARE(row.TextureEdit->geometry(), QRect(81, y + 23, edit_width, 24));
      QCOMPARE(row.ShaderLabel->geometry(), QRect(0, y + 54, 81, 15));
      QCOMPARE(row.ShaderEdit->geometry(), QRect(81, y + 50, edit_width, 24));
      QCOMPARE(row.IndexLabel->text(), QStringLiteral("dds[%1]:").arg(i));
      QVERIFY(row.IndexLabel->font().bold());
      QCOMPARE(row.TextureLabel->text(), QStringLiteral("Texture"));
      QCOMPARE(row.ShaderLabel->text(), QStringLiteral("Shader"));
      QCOMPARE(row.TextureEdit->text(), Decoded(shape.children[i].texture));
      QCOMPARE(row.ShaderEdit->text(), Decoded(shape.children[i].shader));
      for (QWidget* control :
           {static_cast<QWidget*>(row.IndexLabel), static_cast<QWidget*>(row.ShaderEdit)}) {
        QCOMPARE(control->parentWidget()->parentWidget(), form.sbDDS()->viewport());
      }
    }
    // Five rows fit; the others are reached by scrolling.
    QScrollBar* bar = form.sbDDS()->verticalScrollBar();
    QCOMPARE(bar->maximum() > 0, children > 5);
    if (children > 5) {
      QWidget* last = form.TextureRows().back().ShaderEdit;
      QVERIFY(!form.sbDDS()->viewport()->rect().contains(
          last->mapTo(form.sbDDS()->viewport(), QPoint(0, 23))));
      bar->setValue(bar->maximum());
      QVERIFY(form.sbDDS()->viewport()->rect().contains(
          last->mapTo(form.sbDDS()->viewport(), QPoint(0, 23))));
    }
  }

  void successfulLoadFillsTheFields() {
    ModelShape shape = ModelWithChildren(2);
    shape.sourceFile =
        "d:\\art\\\xEC\xEE\xE4\xE5\xEB\xFC.object";  // "модель" in the game's code page
    const QString path = WriteModel(NewPath("stalker.ogf"), shape);
    WindowUnderTest window({path});
    TForm1& form = *window.form;
    QCOMPARE(form.lFileName()->text(), QStringLiteral("[ stalker.ogf ]"));
    QCOMPARE(form.eSourceName()->text(), QString::fromUtf8("d:\\art\\модель.object"));
    QCOMPARE(form.eBuildName()->text(), QStringLiteral("builder"));
    QCOMPARE(form.eCreateName()->text(), QStringLiteral("creator"));
    QCOMPARE(form.eModifName()->text(), QStringLiteral("modifier"));
    QVERIFY(ShowsPicture(form, form.iOK()));
    QCOMPARE(form.iInfLog()->toolTip(),
             QString::fromUtf8("Файл:\r\n%1.\r\nУспешно прочитан!").arg(Native(path)));
    QVERIFY(form.tWait()->isActive());
    QCOMPARE(form.tWait()->interval(), 6000);
  }

  void failedLoadShowsTheLogAndReturnsToHelp() {
    WindowUnderTest window;
    TForm1& form = *window.form;
    // A model first, so the failure also has something to drop.
    const QString good = WriteModel(NewPath());
    // Placeholders in the path must come out as typed.
    const QString bad = WriteBytes(NewPath("bad%s%d.ogf"), MalformedDescModel());
    window.prompts.fileAnswers = {good, bad};
    QTest::keyClick(&form, Qt::Key_F3);
    QVERIFY(form.Loaded());
    QTest::keyClick(&form, Qt::Key_F3);
    TOGFFile probe;  // the messages the window's load met
    const QString log =
        QString::fromStdString(ogf_testing::Shown(probe.LoadFromFile(bad.toStdString())));
    QVERIFY(!log.isEmpty());
    QCOMPARE(form.iInfLog()->toolTip(), QString::fromUtf8("Файл:\r\n") + Native(bad) +
                                            QString::fromUtf8(".\r\nОшибка чтения!\r\n") + log);
    QVERIFY(ShowsPicture(form, form.iErr()));
    QVERIFY(form.tWait()->isActive());
    QCOMPARE(form.tWait()->interval(), 15000);
    QCOMPARE(form.Mode(), 0);
    QVERIFY(!form.Loaded());
    QVERIFY(form.TextureRows().empty());
    // Back at the help, at the help's fixed size: the designed 433x189 where the text fits it,
    // larger in a font that needs more (the layout tests check each case).
    QVERIFY(form.width() >= 433 && form.height() >= 189);
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(form.size(), form.minimumSize());
    QVERIFY(form.lHelp()->isVisibleTo(&form));
  }

  // A status stays 6 s (success) or 15 s (failure) from ShowStatus, its hint as long; a
  // second status replaces the first and restarts the time.
  void statusStaysForItsTime_data() {
    QTest::addColumn<bool>("success");
    QTest::addColumn<int>("time");
    QTest::newRow("success") << true << 6000;
    QTest::newRow("failure") << false << 15000;
  }

  void statusStaysForItsTime() {
    QFETCH(bool, success);
    QFETCH(int, time);
    WindowUnderTest window;
    TForm1& form = *window.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.ShowStatus(!success, std::string("earlier"));
    window.clock->Advance(3000);
    // A message is shown as the window renders it.
    form.ShowStatus(success, messages::Message(tavrin::kStatusRead, "status"));
    QCOMPARE(form.iInfLog()->toolTip(), QString::fromUtf8("Файл:\r\nstatus.\r\nУспешно прочитан!"));
    QVERIFY(ShowsPicture(form, success ? form.iOK() : form.iErr()));
    QCOMPARE(form.tWait()->interval(), time);
    QCOMPARE(form.tWait()->remainingTime(), time);  // restarted in full

    // Resting the mouse on the icon shows the text until the status ends.
    window.clock->Advance(time / 2);
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), form.iInfLog()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(form.iInfLog(), &help);
    QVERIFY(QToolTip::isVisible());
    QVERIFY(QToolTip::text().contains(QString::fromUtf8("Успешно прочитан!")));
    // The toolkit would hide the hint on its own only after the status has gone.
    QVERIFY2(ShownTooltipTime() >= time, qPrintable(QString::number(ShownTooltipTime())));
    window.clock->Advance(time - time / 2 - 1);
    QVERIFY(!form.iInfLog()->pixmap().isNull());
    QVERIFY(QToolTip::isVisible());
    window.clock->Advance(1);
    QVERIFY(form.iInfLog()->pixmap().isNull());
    QVERIFY(form.iInfLog()->toolTip().isEmpty());
    QVERIFY(!form.tWait()->isActive());
    // Hidden now; the toolkit fades a hint out within a moment, far sooner than it would
    // have let it stand on its own.
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 3000);
  }

  // A failed open keeps its red icon the full 15 s.
  void failedOpenShowsItsIconFifteenSeconds() {
    WindowUnderTest window;
    TForm1& form = *window.form;
    window.prompts.fileAnswers = {WriteBytes(NewPath(), MalformedDescModel())};
    QTest::keyClick(&form, Qt::Key_F3);
    QCOMPARE(form.Mode(), 0);
    window.clock->Advance(14999);
    QVERIFY(ShowsPicture(form, form.iErr()));
    window.clock->Advance(1);
    QVERIFY(form.iInfLog()->pixmap().isNull());
  }

  void saveAsksAboutAModelChangedOnDisk_data() {
    QTest::addColumn<QString>("change");  // what another program did after the model was read
    QTest::addColumn<int>("answer");      // -1: no question may be asked
    using Answer = TavrinPrompts::ChangedModelAnswer;
    const int overwrite = static_cast<int>(Answer::kOverwrite);
    const int reload = static_cast<int>(Answer::kReload);
    const int cancel = static_cast<int>(Answer::kCancel);
    QTest::newRow("untouched") << "none" << -1;
    QTest::newRow("rewritten in place, overwrite") << "rewritten" << overwrite;
    QTest::newRow("replaced, overwrite") << "replaced" << overwrite;
    QTest::newRow("replaced, reload") << "replaced" << reload;
    QTest::newRow("rewritten in place, cancel") << "rewritten" << cancel;
    QTest::newRow("deleted, overwrite") << "deleted" << overwrite;
    QTest::newRow("deleted, reload") << "deleted" << reload;
    QTest::newRow("deleted, cancel") << "deleted" << cancel;
  }

  // Another program (tavrin-cli set, say) changed or deleted the model after the window read
  // it: F5 asks before it writes anything, and each answer does what it says. An untouched
  // model, also one F5 has just saved, is saved without a question.
  void saveAsksAboutAModelChangedOnDisk() {
    QFETCH(QString, change);
    QFETCH(int, answer);
    using Answer = TavrinPrompts::ChangedModelAnswer;
    const ModelShape original = ModelWithChildren(2);
    const QString path = WriteModel(NewPath(), original);
    const std::filesystem::path file = qt_support::PathFromQString(path);
    // Long ago, so that any later write shows in the time whatever the clock's steps.
    std::filesystem::last_write_time(
        file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(24));
    WindowUnderTest window({path});
    TForm1& form = *window.form;
    form.eModifName()->setText(QStringLiteral("mine"));
    form.TextureRows()[1].ShaderEdit->setText(QStringLiteral("mine\\shader"));

    // Another texture, and user data and a LOD reference the model had not.
    ModelShape theirs = original;
    theirs.children[0].texture = "theirs\\texture";
    theirs.tail = ogf_testing::Concat({original.tail, ogf_testing::UserDataChunk("theirs = 1"),
                                       ogf_testing::LodChunk("objects\\theirs\r\n")});
    const Bytes other = ogf_testing::BuildModel(theirs);
    if (change == "rewritten") WriteBytes(path, other);
    if (change == "replaced") {
      QCOMPARE(platform::ReplaceFileContents(qt_support::PathFromQString(path), other.data(),
                                             other.size()),
               0);
    }
    if (change == "deleted") std::filesystem::remove(file);
    if (answer >= 0) window.prompts.changedAnswers.push_back(static_cast<Answer>(answer));

    QTest::keyClick(&form, Qt::Key_F5);

    const QString changed = QString::fromUtf8(
        "изменён другой программой после того, как был прочитан.\n\nПерезаписать: сохранить "
        "показанные строки поверх этого изменения.\nПеречитать: прочитать файл заново, ваши "
        "правки пропадут.\nОтмена: ничего не сохранять.");
    const QString gone = QString::fromUtf8(
        "удалён или перемещён другой программой после того, как был прочитан.\n\n"
        "Перезаписать: записать его заново с показанными строками.\nПеречитать: забыть ваши "
        "правки.\nОтмена: ничего не сохранять.");
    const QString asked =
        QString::fromUtf8("Файл:\n%1\n").arg(Native(path)) + (change == "deleted" ? gone : changed);
    const int questions = answer >= 0 ? 1 : 0;
    QCOMPARE(window.prompts.changedQuestions.size(), questions);
    if (answer >= 0) QCOMPARE(window.prompts.changedQuestions[0], asked);
    // Overwrite puts the edits onto the other program's change; a deleted model is written
    // again as shown.
    ModelShape mine = change == "rewritten" || change == "replaced" ? theirs : original;
    mine.modifName = "mine";
    mine.children[1].shader = "mine\\shader";
    const bool written = answer < 0 || answer == static_cast<int>(Answer::kOverwrite);
    if (written) {
      QCOMPARE(ReadBytes(path), ogf_testing::BuildModel(mine));
      QVERIFY(ShowsPicture(form, form.iOK()));
      // The window shows what the file now holds.
      QCOMPARE(form.TextureRows()[0].TextureEdit->text(),
               QString::fromStdString(mine.children[0].texture));
      QCOMPARE(form.TextureRows()[1].ShaderEdit->text(), QStringLiteral("mine\\shader"));
      // Saved now, so the next F5 saves without a question.
      form.eBuildName()->setText(QStringLiteral("again"));
      QTest::keyClick(&form, Qt::Key_F5);
      mine.buildName = "again";
      QCOMPARE(ReadBytes(path), ogf_testing::BuildModel(mine));
      QCOMPARE(window.prompts.changedQuestions.size(), questions);
      return;
    }
    if (change == "deleted") {
      QVERIFY(!std::filesystem::exists(file));
    } else {
      QCOMPARE(ReadBytes(path), other);
    }
    QVERIFY(ShowsPicture(form, form.iErr()) ==
            (answer == static_cast<int>(Answer::kCancel) || change == "deleted"));
    if (answer == static_cast<int>(Answer::kCancel)) {
      QCOMPARE(form.iInfLog()->toolTip(),
               QString::fromUtf8("Файл:\r\n%1.\r\nНе сохранён: файл изменён другой программой.")
                   .arg(Native(path)));
      QCOMPARE(form.eModifName()->text(), QStringLiteral("mine"));
      QVERIFY(form.Loaded());
    } else if (change == "deleted") {
      QVERIFY(form.iInfLog()->toolTip().contains(QString::fromUtf8("Ошибка чтения!")));
      QVERIFY(!form.Loaded());
    } else {
      // Reloaded: the model as the other program left it.
      QCOMPARE(form.iInfLog()->toolTip(),
               QString::fromUtf8("Файл:\r\n%1.\r\nУспешно прочитан!").arg(Native(path)));
      QCOMPARE(form.TextureRows()[0].TextureEdit->text(), QStringLiteral("theirs\\texture"));
      QCOMPARE(form.eModifName()->text(), QString::fromStdString(original.modifName));
      QVERIFY(form.Loaded());
    }
  }

  void editedStringsAreSaved() {
    const ModelShape original = ModelWithChildren(2);
    const QString path = WriteModel(NewPath(), original);
    WindowUnderTest window({path});
    TForm1& form = *window.form;
    form.TextureRows()[1].TextureEdit->setText(QStringLiteral("new\\texture"));
    form.TextureRows()[1].ShaderEdit->setText(QStringLiteral("effects\\glass"));
    form.eModifName()->setText(QString::fromUtf8("Иван"));
    QTest::keyClick(&form, Qt::Key_F5);

    ModelShape expected = original;
    expected.children[1].texture = "new\\texture";
    expected.children[1].shader = "effects\\glass";
    expected.modifName = "\xC8\xE2\xE0\xED";
    QCOMPARE(ReadBytes(path), ogf_testing::BuildModel(expected));
    QCOMPARE(form.iInfLog()->toolTip(),
             QString::fromUtf8("Файл:\r\n%1.\r\nУспешно сохранён!").arg(Native(path)));
    QVERIFY(ShowsPicture(form, form.iOK()));
    QCOMPARE(form.Mode(), 1);
    QCOMPARE(form.Model()->GetTexture(1), std::string("new\\texture"));
  }

  void characterWithoutAByteIsRefused_data() {
    QTest::addColumn<QString>("field");  // the field's name in the message
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("missing");
    QTest::newRow("ModifName") << "ModifName" << QString::fromUtf8("Zoë中")
                               << QString::fromUtf8("ë");
    QTest::newRow("SourceFile") << "SourceFile" << QString::fromUtf8("façade")
                                << QString::fromUtf8("ç");
    QTest::newRow("a texture") << "dds[1] Texture" << QString::fromUtf8("act\\中")
                               << QString::fromUtf8("中");
    QTest::newRow("a shader") << "dds[0] Shader" << QString::fromUtf8("😀")
                              << QString::fromUtf8("😀");
  }

  // Saving "?" in place of the character and calling it a success would corrupt the model
  // silently: the file stays as it was, the status is red and names the field and character.
  void characterWithoutAByteIsRefused() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, missing);
    const QString path = WriteModel(NewPath(), ModelWithChildren(2));
    const Bytes before = ReadBytes(path);
    WindowUnderTest window({path});
    TForm1& form = *window.form;
    RawTextEdit* edit = field == "ModifName"        ? form.eModifName()
                        : field == "SourceFile"     ? form.eSourceName()
                        : field == "dds[1] Texture" ? form.TextureRows()[1].TextureEdit
                                                    : form.TextureRows()[0].ShaderEdit;
    edit->setText(text);
    form.eBuildName()->setText(QStringLiteral("also edited"));
    QTest::keyClick(&form, Qt::Key_F5);

    QCOMPARE(ReadBytes(path), before);
    QVERIFY(ShowsPicture(form, form.iErr()));
    QCOMPARE(form.iInfLog()->toolTip(),
             QString::fromUtf8("Файл:\r\n%1.\r\nОшибка записи!\r\nПоле \"%2\" содержит символ "
                               "\"%3\", которого нет в кодировке Windows-1251. Файл не изменён.")
                 .arg(Native(path), field, missing));
    QCOMPARE(edit->text(), text);
    QCOMPARE(form.eBuildName()->text(), QStringLiteral("also edited"));
    QCOMPARE(form.Model()->GetBuildName(), ModelWithChildren(2).buildName);
    QCOMPARE(form.Mode(), 1);
    QVERIFY(form.Loaded());
  }

  void refusedNameIsNotWritten_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");  // the status line after the field's name
    const QString control = QString::fromUtf8(" содержит управляющий символ %1, которого в нём быть "
                                              "не может.");
    // A NUL would end the texture name early and turn the rest of it into the shader name.
    QTest::newRow("NUL in a texture")
        << "dds[1] Texture" << QString::fromUtf8("act\\a") + QChar(0) + QStringLiteral("b")
        << control.arg("U+0000");
    QTest::newRow("tab in ModifName") << "ModifName" << QStringLiteral("me\tyou")
                                      << control.arg("U+0009");
    QTest::newRow("unit separator in a shader")
        << "dds[0] Shader" << QStringLiteral("models\x1F") << control.arg("U+001F");
    // The game's paths never start or end with a space: one typed there is refused as
    // tavrin-cli refuses it.
    const QString blank = QString::fromUtf8(" начинается или кончается пробелом; имена файлов игры "
                                            "так не пишутся.");
    QTest::newRow("blank before a texture") << "dds[1] Texture" << QStringLiteral(" act\\face")
                                            << blank;
    QTest::newRow("blank after a shader") << "dds[0] Shader" << QStringLiteral("models\\model ")
                                          << blank;
  }

  // A control character typed or pasted into a field, or a name with a blank at an end, is
  // refused as a missing character is: nothing is written, and the status names the field and
  // what is wrong.
  void refusedNameIsNotWritten() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, reason);
    const QString path = WriteModel(NewPath(), ModelWithChildren(2));
    const Bytes before = ReadBytes(path);
    WindowUnderTest window({path});
    TForm1& form = *window.form;
    RawTextEdit* edit = field == "ModifName"        ? form.eModifName()
                        : field == "dds[1] Texture" ? form.TextureRows()[1].TextureEdit
                                                    : form.TextureRows()[0].ShaderEdit;
    edit->setText(text);
    QTest::keyClick(&form, Qt::Key_F5);

    QCOMPARE(ReadBytes(path), before);
    QVERIFY(ShowsPicture(form, form.iErr()));
    QCOMPARE(form.iInfLog()->toolTip(),
             QString::fromUtf8("Файл:\r\n%1.\r\nОшибка записи!\r\nПоле \"%2\"%3 Файл не изменён.")
                 .arg(Native(path), field, reason));
    QCOMPARE(form.Mode(), 1);
  }

  // A string that already holds a control character is no new text: left as it is, it keeps
  // its bytes when another field is saved.
  void controlCharacterTheModelHeldIsKept() {
    ModelShape shape = ModelWithChildren(2);
    shape.children[1].texture = "act\\a\x01b";
    shape.modifName = "me\tyou";
    const QString path = WriteModel(NewPath(), shape);
    WindowUnderTest window({path});
    TForm1& form = *window.form;
    form.eBuildName()->setText(QStringLiteral("edited"));
    QTest::keyClick(&form, Qt::Key_F5);

    QVERIFY2(ShowsPicture(form, form.iOK()), qPrintable(form.iInfLog()->toolTip()));
    shape.buildName = "edited";
    QCOMPARE(ReadBytes(path), ogf_testing::BuildModel(shape));
  }

  // A file whose names have Russian letters opens from the command line and from the dialog,
  // shows readably and is saved to the same path. Unpacked Russian mods often name them in raw
  // Windows-1251 bytes, which are not UTF-8: such names exist only on POSIX systems (Windows
  // keeps names in UTF-16), so the Windows build has the UTF-8 rows only.
  void fileNameWithRussianLetters_data() {
    QTest::addColumn<bool>("fromDialog");
    QTest::addColumn<QByteArray>("folder");  // bytes
    QTest::addColumn<QByteArray>("name");
    const QByteArray utf8Folder = "Мод", utf8Name = "сталкер.ogf";
    QTest::newRow("UTF-8, command line") << false << utf8Folder << utf8Name;
    QTest::newRow("UTF-8, open dialog") << true << utf8Folder << utf8Name;
#ifndef _WIN32
    const QByteArray cp1251Folder = "\xCC\xEE\xE4";                    // "Мод"
    const QByteArray cp1251Name = "\xF1\xF2\xE0\xEB\xEA\xE5\xF0.ogf";  // "сталкер.ogf"
    QTest::newRow("not UTF-8, command line") << false << cp1251Folder << cp1251Name;
    QTest::newRow("not UTF-8, open dialog") << true << cp1251Folder << cp1251Name;
#endif
  }

  void fileNameWithRussianLetters() {
    QFETCH(bool, fromDialog);
    QFETCH(QByteArray, folder);
    QFETCH(QByteArray, name);
    const std::string folderPath = qt_support::PathFromQString(dir_.path()) + "/" +
                                   std::to_string(++counter_) + "/" + folder.toStdString();
    QVERIFY(std::filesystem::create_directories(platform::PathFromUtf8(folderPath)));
    const std::string path = folderPath + "/" + name.toStdString();
    ogf_testing::WriteFile(path, ogf_testing::BuildModel(ModelWithChildren(1)));
    WindowUnderTest window(fromDialog ? std::vector<std::string>{}
                                      : std::vector<std::string>{path});
    TForm1& form = *window.form;
    if (fromDialog) {
      window.prompts.fileByteAnswers = {path};
      QTest::keyClick(&form, Qt::Key_F3);
    }
    QCOMPARE(form.Mode(), 1);
    const QString shown = Native(dir_.path() + "/" + QString::number(counter_) +
                                 QString::fromUtf8("/Мод/сталкер.ogf"));
    QCOMPARE(form.FileName(), shown);
    QCOMPARE(form.lFileName()->text(), QString::fromUtf8("[ сталкер.ogf ]"));
    QVERIFY(form.iInfLog()->toolTip().contains(shown));

    form.eModifName()->setText(QStringLiteral("saved"));
    QTest::keyClick(&form, Qt::Key_F5);
    QVERIFY(ShowsPicture(form, form.iOK()));
    ModelShape expected = ModelWithChildren(1);
    expected.modifName = "saved";
    QCOMPARE(ogf_testing::ReadFile(path), ogf_testing::BuildModel(expected));
  }

  // Opening a model with many meshes grows the window downwards from where help mode left
  // it; it stays within the screen's available area, moved up as needed.
  void grownWindowStaysOnTheScreen() {
    WindowUnderTest window;
    TForm1& form = *window.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect available = form.screen()->availableGeometry();
    QCOMPARE(available.height(), 768);  // the tests' laptop screen
    window.prompts.fileAnswers = {WriteModel(NewPath(), ModelWithChildren(8))};
    QTest::keyClick(&form, Qt::Key_F3);
    QCOMPARE(form.Mode(), 1);
    QCOMPARE(form.sbDDS()->height(), 436);  // as designed: the screen has room for it
    QVERIFY2(available.contains(form.frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(form.frameGeometry().x())
                            .arg(form.frameGeometry().y())
                            .arg(form.frameGeometry().width())
                            .arg(form.frameGeometry().height())));
  }

  // A long name is elided in the middle under the status icon, its start and ".ogf" kept,
  // with the whole name in the tooltip; the status text's tooltip wraps.
  void longNamesAreElidedAndStatusTextsWrap() {
    const QString name = QString(60, QChar(u'a')) + QString::fromUtf8("_середина_") +
                         QString(60, QChar(u'z')) + ".ogf";
    const QString path = WriteModel(NewPath(name));
    WindowUnderTest window({path});
    TForm1& form = *window.form;
    const QString shown = form.lFileName()->text();
    QVERIFY2(shown.startsWith("[ aaaa") && shown.endsWith("zzz.ogf ]") &&
                 shown.contains(QChar(0x2026)) && !shown.contains(QString::fromUtf8("середина")),
             qPrintable(shown));
    QVERIFY(QFontMetrics(form.lFileName()->font()).horizontalAdvance(shown) <=
            form.lFileName()->width());
    QCOMPARE(form.lFileName()->toolTip(), name);

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), form.iInfLog()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(form.iInfLog(), &help);
    QWidget* tip = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->inherits("QTipLabel") && widget->isVisible()) tip = widget;
    }
    QVERIFY(tip != nullptr);
    QVERIFY2(tip->width() < form.screen()->availableGeometry().width() / 2,
             qPrintable(QString::number(tip->width())));
    QCOMPARE(form.iInfLog()->toolTip(),
             QString::fromUtf8("Файл:\r\n%1.\r\nУспешно прочитан!").arg(Native(path)));
  }

  void everyByteValueSurvivesUnedited() {
    ModelShape shape = ModelWithChildren(2);
    shape.sourceFile = AllByteValues(0);
    shape.buildName = AllByteValues(100);
    shape.createName = AllByteValues(200);
    shape.modifName = std::string("\x98\x7F\x01\x1F\r\n\t", 7);
    shape.children[0].texture = AllByteValues(50);
    shape.children[1].shader = AllByteValues(150);
    const Bytes bytes = ogf_testing::BuildModel(shape);
    const QString path = WriteBytes(NewPath(), bytes);
    WindowUnderTest window({path});
    TForm1& form = *window.form;
    QCOMPARE(form.eSourceName()->text(), Decoded(shape.sourceFile));
    QCOMPARE(form.TextureRows()[0].TextureEdit->text(), Decoded(shape.children[0].texture));
    // An edit elsewhere leaves the untouched fields' bytes alone.
    form.eCreateName()->setText(QStringLiteral("someone"));
    QTest::keyClick(&form, Qt::Key_F5);
    shape.createName = "someone";
    QCOMPARE(ReadBytes(path), ogf_testing::BuildModel(shape));
  }

  // A field takes a text of any length: a long one pasted is saved whole, and a long string
  // read from a model is shown whole and saved whole after an edit.
  void longTextsAreKeptWhole() {
    ModelShape shape = ModelWithChildren(1);
    shape.sourceFile = std::string(40000, 's');
    const QString path = WriteModel(NewPath(), shape);
    WindowUnderTest window({path});
    TForm1& form = *window.form;
    QCOMPARE(form.eSourceName()->text().size(), 40000);
    const QString pasted = QString(20000, QChar(u'a')) + QString(20000, QChar(u'b'));
    QGuiApplication::clipboard()->setText(pasted);
    form.eModifName()->selectAll();
    form.eModifName()->paste();
    QCOMPARE(form.eModifName()->text(), pasted);
    form.eSourceName()->end(false);
    form.eSourceName()->insert(QStringLiteral("!"));
    QTest::keyClick(&form, Qt::Key_F5);
    QVERIFY(ShowsPicture(form, form.iOK()));
    shape.modifName = pasted.toStdString();
    shape.sourceFile += "!";
    QCOMPARE(ReadBytes(path), ogf_testing::BuildModel(shape));
  }

#ifndef _WIN32
  // POSIX only: permission bits. A model without write permission is refused whoever saves
  // it (root too, whom the system would let write it), and the message says why.
  void readOnlyModelIsNamedAsTheCause() {
    const QString path = WriteModel(NewPath());
    WindowUnderTest window({path});
    TForm1& form = *window.form;
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const Bytes before = ReadBytes(path);
    form.eBuildName()->setText(QStringLiteral("edited"));
    QTest::keyClick(&form, Qt::Key_F5);
    QCOMPARE(form.iInfLog()->toolTip(),
             QString::fromUtf8("Файл:\r\n%1.\r\nОшибка записи!\r\nОшибка сохранения файла:\r\n"
                               "файл доступен только для чтения (%2).")
                 .arg(Native(path), QString::fromStdString(platform::SystemMessage(EACCES))));
    QVERIFY(ShowsPicture(form, form.iErr()));
    QCOMPARE(ReadBytes(path), before);
  }
#endif

  void failedSaveKeepsTheEdits() {
    const QString path = WriteModel(NewPath());
    WindowUnderTest window({path});
    TForm1& form = *window.form;
    form.eBuildName()->setText(QStringLiteral("kept"));
    QVERIFY(QDir(QFileInfo(path).absolutePath()).removeRecursively());
    // The model is gone with its folder: asked about it first, the user writes it anyway.
    window.prompts.changedAnswers.push_back(TavrinPrompts::ChangedModelAnswer::kOverwrite);
    QTest::keyClick(&form, Qt::Key_F5);
    QCOMPARE(window.prompts.changedQuestions.size(), 1);
    TOGFFile probe;  // a save into the missing folder meets what the window's save met
    const QString log =
        QString::fromStdString(ogf_testing::Shown(probe.SaveToFile(path.toStdString())));
    QVERIFY(!log.isEmpty());
    QCOMPARE(form.iInfLog()->toolTip(), QString::fromUtf8("Файл:\r\n") + Native(path) +
                                            QString::fromUtf8(".\r\nОшибка записи!\r\n") + log);
    QVERIFY(ShowsPicture(form, form.iErr()));
    QCOMPARE(form.tWait()->interval(), 15000);
    QCOMPARE(form.Mode(), 1);
    QVERIFY(form.Loaded());
    QCOMPARE(form.eBuildName()->text(), QStringLiteral("kept"));
  }

  void f5WithoutALoadedModelDoesNothing_data() {
    QTest::addColumn<QString>("situation");
    QTest::newRow("before any load") << "fresh";
    QTest::newRow("after a failed load") << "failed";
    QTest::newRow("dump mode from the command line") << "dump";
    QTest::newRow("dump mode after a load") << "f8";
  }

  void f5WithoutALoadedModelDoesNothing() {
    QFETCH(QString, situation);
    const QString path = WriteModel(NewPath());
    const Bytes before = ReadBytes(path);
    QStringList arguments;
    if (situation == "dump") arguments = {QFileInfo(path).absolutePath()};
    if (situation == "f8") arguments = {path};
    WindowUnderTest window(arguments);
    TForm1& form = *window.form;
    if (situation == "failed") {
      window.prompts.fileAnswers = {WriteBytes(NewPath(), MalformedDescModel())};
      QTest::keyClick(&form, Qt::Key_F3);
      QCOMPARE(form.Mode(), 0);
    }
    if (situation == "f8") {
      form.eModifName()->setText(QStringLiteral("changed"));
      window.prompts.folderAnswers = {dir_.path()};
      QTest::keyClick(&form, Qt::Key_F8);
      QCOMPARE(form.Mode(), 2);
    }
    const QString tip = form.iInfLog()->toolTip();
    const bool active = form.tWait()->isActive();
    QTest::keyClick(&form, Qt::Key_F5);
    QCOMPARE(ReadBytes(path), before);
    QCOMPARE(form.iInfLog()->toolTip(), tip);
    QCOMPARE(form.tWait()->isActive(), active);
  }
};

QTEST_MAIN(WindowModelTest)
#include "window_model_tests.moc"
