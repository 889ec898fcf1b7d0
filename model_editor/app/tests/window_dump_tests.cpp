// The dump run through the window: START, the progress lines and the list file.
#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <functional>
#include <memory>
#include <new>

#include "RawTextEdit.h"
#include "TextureDumpJob.h"
#include "window_test_support.h"

using ogf_testing::ModelShape;

namespace {

QStringList Lines(const QPlainTextEdit* log) { return log->toPlainText().split(QChar(u'\n')); }

QString Utf8(const char* text) { return QString::fromUtf8(text); }

using ogf_testing::ModelWithTextures;

// The lines a finished run shows above any per-file errors.
QStringList SummaryLines(const QString& folder, int found, int read, int errors,
                         const QString& last) {
  QStringList lines = {Utf8("Создание списка текстур всех файлов *.ogf из:"),
                       "\"" + Native(folder) + "\"", "", Utf8("Поиск файлов...")};
  if (found > 0) lines << Utf8("   Найдено:   %1").arg(found);
  lines << "" << Utf8("Дамп текстур...") << Utf8("   Прочитано: %1").arg(read)
        << Utf8("   Ошибок:    %1").arg(errors) << "" << last;
  return lines;
}

QByteArray ListFile(const QString& folder) {
  QFile file(folder + "/TexturesDump.txt");
  if (!file.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
  return file.readAll();
}

// A model cut off inside its description chunk.
ogf_testing::Bytes BrokenModel() {
  ogf_testing::Bytes desc;
  ogf_testing::PutString(desc, "src");
  return ogf_testing::Concat(
      {ogf_testing::Chunk(1, ogf_testing::Filled(44, 0x01)), ogf_testing::Chunk(18, desc, 40)});
}

// Presses START and waits until the run it started has ended.
bool RunDump(TForm1& form) {
  QSignalSpy finished(&form, &TForm1::dumpFinished);
  form.pngbDump()->click();
  return form.DumpRunning() && finished.wait(120000);
}

// Holds the run's worker at the first stop check that `when` allows, until the test lets it
// go: the test then acts at a known point of the run, however fast the machine.
class WorkerGate {
 public:
  explicit WorkerGate(
      TForm1& form, std::function<bool()> when = [] { return true; })
      : state_(std::make_shared<State>()) {
    form.DumpJob()->SetStopGate([state = state_, when] {
      if (!when() || state->held.exchange(true)) return;
      state->reached.release();
      state->resume.acquire();
    });
  }
  ~WorkerGate() { Release(); }
  void WaitUntilHeld() { state_->reached.acquire(); }
  void Release() {
    if (!released_) state_->resume.release();
    released_ = true;
  }

 private:
  struct State {
    std::atomic<bool> held{false};
    QSemaphore reached;
    QSemaphore resume;
  };
  std::shared_ptr<State> state_;
  bool released_ = false;
};

}  // namespace

class WindowDumpTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  int counter_ = 0;

  QString NewFolder() {
    const QString path = dir_.filePath(QString::number(++counter_));
    QDir().mkpath(path);
    return path;
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    // The list's order follows the user's locale; the tests fix one.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  }

  void modelsInAFolderAndItsSubfolder() {
    const QString folder = NewFolder();
    WriteModel(folder + "/a.ogf", ModelWithTextures({"act\\act_face"}));
    WriteModel(folder + "/sub/b.ogf", ModelWithTextures({"act\\act_face"}));
    WindowUnderTest window({folder});
    TForm1& form = *window.form;
    form.eTextures()->setText(QStringLiteral("textures\\"));
    QVERIFY(RunDump(form));
    QCOMPARE(Lines(form.mDumpLog()), SummaryLines(folder, 2, 2, 0, Utf8("Готово.")));
    // Behind the prefix the names take this system's separator, in the system's order.
#ifdef _WIN32
    QCOMPARE(ListFile(folder), QByteArray("textures\\act\\act_face.dds\r\n"
                                          "textures\\act\\act_face.thm\r\n"
                                          "textures\\act\\act_face_bump#.dds\r\n"
                                          "textures\\act\\act_face_bump.dds\r\n"
                                          "textures\\act\\act_face_bump.thm\r\n"));
#else
    QCOMPARE(ListFile(folder), QByteArray("textures\\act/act_face_bump.dds\r\n"
                                          "textures\\act/act_face_bump.thm\r\n"
                                          "textures\\act/act_face_bump#.dds\r\n"
                                          "textures\\act/act_face.dds\r\n"
                                          "textures\\act/act_face.thm\r\n"));
#endif
    QVERIFY(form.pngbDump()->isEnabled());
    QVERIFY(!form.DumpRunning());
  }

  void boxesNamesAndOrder_data() {
    QTest::addColumn<bool>("textures");
    QTest::addColumn<bool>("extras");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QByteArray>("list");
    // Read first (subfolder): "Act\Face" and two Cyrillic names; then "act\face" adds nothing.
    // In the Russian order Cyrillic comes first: арка, Бочка, Ёлка (their bytes in the game's
    // code page would order them Ёлка, Бочка, арка). The Russian order of Windows itself puts
    // Latin letters before Cyrillic ones, and '#' and '.' before '_'.
#ifdef _WIN32
    const QByteArray names[] = {"Act\\Face", "\xE0\xF0\xEA\xE0", "\xC1\xEE\xF7\xEA\xE0",
                                "\xA8\xEB\xEA\xE0"};
    const std::initializer_list<const char*> extras = {".dds", ".thm", "_bump#.dds", "_bump.dds",
                                                       "_bump.thm"};
#else
    const QByteArray names[] = {"\xE0\xF0\xEA\xE0", "\xC1\xEE\xF7\xEA\xE0", "\xA8\xEB\xEA\xE0",
                                "Act\\Face"};
    const std::initializer_list<const char*> extras = {"_bump.dds", "_bump.thm", "_bump#.dds",
                                                       ".dds", ".thm"};
#endif
    auto list = [&](const QByteArray& prefix, std::initializer_list<const char*> suffixes) {
      QByteArray out;
      for (QByteArray name : names) {
        // Behind a prefix a line is a path: the names take this system's separator.
        if (!prefix.isEmpty()) name.replace('\\', QDir::separator().toLatin1());
        for (const char* suffix : suffixes) out += prefix + name + suffix + "\r\n";
      }
      return out;
    };
    QTest::newRow("no prefix, no extras") << false << false << "tex" << list("", {".dds"});
    QTest::newRow("prefix joined as typed") << true << false << "tex" << list("tex", {".dds"});
    QTest::newRow("Cyrillic prefix in the game's code page")
        << true << false << Utf8("мод\\") << list("\xEC\xEE\xE4\\", {".dds"});
    QTest::newRow("extras") << false << true << "" << list("", extras);
  }

  void boxesNamesAndOrder() {
    QFETCH(bool, textures);
    QFETCH(bool, extras);
    QFETCH(QString, prefix);
    QFETCH(QByteArray, list);
    const QString folder = NewFolder();
    WriteModel(folder + "/sub/first.ogf",
               ModelWithTextures({"Act\\Face", "\xA8\xEB\xEA\xE0", "\xC1\xEE\xF7\xEA\xE0"}));
    WriteModel(folder + "/second.ogf", ModelWithTextures({"act\\face", "\xE0\xF0\xEA\xE0"}));
    WindowUnderTest window({folder});
    TForm1& form = *window.form;
    form.cbTextures()->setChecked(textures);
    form.cbBumps()->setChecked(extras);
    form.eTextures()->setText(prefix);
    QVERIFY(RunDump(form));
    QCOMPARE(ListFile(folder), list);
  }

  void caseVariantsAreOneNameInEveryLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("C") << QLocale::c();
    QTest::newRow("ru_RU") << QLocale(QLocale::Russian, QLocale::Russia);
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates);
  }

  void caseVariantsAreOneNameInEveryLocale() {
    QFETCH(QLocale, locale);
    const QLocale previous;
    QLocale::setDefault(locale);
    const QString folder = NewFolder();
    // "Бочка" and "бОЧКА" in the game's code page; the subfolder's forms are read first.
    WriteModel(folder + "/sub/first.ogf", ModelWithTextures({"Act\\Face", "\xC1\xEE\xF7\xEA\xE0"}));
    WriteModel(folder + "/second.ogf",
               ModelWithTextures({"act\\face", "ACT\\FACE", "\xE1\xCE\xD7\xCA\xC0"}));
    WindowUnderTest window({folder});
    window->cbTextures()->setChecked(false);
    window->cbBumps()->setChecked(false);
    QVERIFY(RunDump(*window.form));
    QLocale::setDefault(previous);
    const QByteArray list = ListFile(folder);
    QVERIFY2(list == "Act\\Face.dds\r\n\xC1\xEE\xF7\xEA\xE0.dds\r\n" ||
                 list == "\xC1\xEE\xF7\xEA\xE0.dds\r\nAct\\Face.dds\r\n",
             list.constData());
  }

  void folderWithoutModels() {
    const QString folder = NewFolder();
    QDir().mkpath(folder + "/empty/.hidden");
    WriteModel(folder + "/empty/.hidden/skipped.ogf");
    WindowUnderTest window({folder});
    QVERIFY(RunDump(*window.form));
    QCOMPARE(Lines(window->mDumpLog()), SummaryLines(folder, 0, 0, 0, Utf8("Готово.")));
    QCOMPARE(ListFile(folder), QByteArray());
  }

  void failingModelsAreListedWithTheirLog() {
    const QString folder = NewFolder();
    WriteModel(folder + "/good.ogf", ModelWithTextures({"a\\b"}));
    const QString bad = WriteBytes(folder + "/bad.ogf", BrokenModel());
    QDir().mkpath(folder + "/x.ogf");  // a folder with a model's name fails to load
    TOGFFile probe;
    QStringList expectedLog;
    for (const QString& path : {bad, folder + "/x.ogf"}) {
      const std::string shown = ogf_testing::Shown(probe.LoadFromFile(path.toStdString()));
      QVERIFY(!shown.empty());
      expectedLog << "" << Utf8("Error: Файл - \"%1\"").arg(Native(path));
      expectedLog << QString::fromStdString(shown).split(QStringLiteral("\r\n"));
    }
    WindowUnderTest window({folder});
    QVERIFY(RunDump(*window.form));
    const QStringList lines = Lines(window->mDumpLog());
    const QStringList summary = SummaryLines(folder, 3, 1, 2, Utf8("Готово."));
    QCOMPARE(lines.mid(0, summary.size()), summary);
    // The listing order of a folder is the system's: compare the errors as a set of blocks.
    QStringList errors = lines.mid(summary.size());
    QCOMPARE(errors.size(), expectedLog.size());
    const int firstBlock = expectedLog.indexOf("", 1);
    const QStringList a = expectedLog.mid(0, firstBlock);
    const QStringList b = expectedLog.mid(firstBlock);
    QVERIFY(errors == a + b || errors == b + a);
    const QByteArray prefix =
        QByteArray::fromStdString(qt_support::PathFromQString(window->eTextures()->text()));
#ifdef _WIN32
    QCOMPARE(ListFile(folder), prefix + "a\\b.dds\r\n" + prefix + "a\\b.thm\r\n" + prefix +
                                   "a\\b_bump#.dds\r\n" + prefix + "a\\b_bump.dds\r\n" + prefix +
                                   "a\\b_bump.thm\r\n");
#else
    QCOMPARE(ListFile(folder), prefix + "a/b_bump.dds\r\n" + prefix + "a/b_bump.thm\r\n" + prefix +
                                   "a/b_bump#.dds\r\n" + prefix + "a/b.dds\r\n" + prefix +
                                   "a/b.thm\r\n");
#endif
  }

  // Counter lines are rewritten only now and then during a run; the finished run still
  // shows the exact counts, and every failed model's lines.
  void manyModelsEndWithTheExactCounts() {
    const QString folder = NewFolder();
    const ogf_testing::Bytes good = ogf_testing::BuildModel(ModelWithTextures({"a\\b"}));
    QStringList broken;
    for (int i = 0; i < 300; ++i) {
      const QString path = folder + QStringLiteral("/d%1/m%2.ogf").arg(i % 7).arg(i);
      if (i % 50 == 49) {
        broken << WriteBytes(path, BrokenModel());
      } else {
        WriteBytes(path, good);
      }
    }
    TOGFFile probe;
    const QStringList logLines =
        QString::fromStdString(ogf_testing::Shown(probe.LoadFromFile(broken.first().toStdString())))
            .split(QStringLiteral("\r\n"));
    QVERIFY(!logLines.first().isEmpty());

    WindowUnderTest window({folder});
    QVERIFY(RunDump(*window.form));
    const QStringList lines = Lines(window->mDumpLog());
    const QStringList summary = SummaryLines(folder, 300, 294, 6, Utf8("Готово."));
    QCOMPARE(lines.mid(0, summary.size()), summary);
    // The failed models' blocks, in the walk's order, which the test does not fix.
    QStringList expectedBlocks;
    for (const QString& path : broken) {
      expectedBlocks << (QStringList{"", Utf8("Error: Файл - \"%1\"").arg(Native(path))} + logLines)
                            .join(QChar(u'\n'));
    }
    const int blockSize = 2 + static_cast<int>(logLines.size());
    const QStringList errorLines = lines.mid(summary.size());
    QCOMPARE(errorLines.size(), blockSize * 6);
    QStringList blocks;
    for (int i = 0; i < errorLines.size(); i += blockSize) {
      blocks << errorLines.mid(i, blockSize).join(QChar(u'\n'));
    }
    blocks.sort();
    expectedBlocks.sort();
    QCOMPARE(blocks, expectedBlocks);
  }

  // However often the counts change, the window redraws them at most once per progress
  // interval. The worker waits at every file until the window has taken in what came before,
  // so without the interval each file would reach the counter lines; the run's end still
  // shows the exact counts.
  void countsAreRedrawnAtMostOncePerInterval() {
    const QString folder = NewFolder();
    const ogf_testing::Bytes model = ogf_testing::BuildModel(ModelWithTextures({"a\\b"}));
    for (int i = 0; i < 40; ++i) WriteBytes(folder + QStringLiteral("/m%1.ogf").arg(i), model);
    WindowUnderTest window({folder});
    TForm1& form = *window.form;
    TextureDumpJob* job = form.DumpJob();
    job->SetProgressInterval(3600 * 1000);  // longer than any run: no redraw before its end
    QObject* gui = &form;
    job->SetStopGate([gui] {
      QMetaObject::invokeMethod(
          gui, [] {}, Qt::BlockingQueuedConnection);
    });
    QSignalSpy progressed(job, &TextureDumpJob::progressed);
    QVERIFY(RunDump(form));
    QCOMPARE(progressed.count(), 0);
    const QStringList lines = Lines(window->mDumpLog());
    QCOMPARE(lines, SummaryLines(folder, 40, 40, 0, Utf8("Готово.")));
  }

  // The window stays responsive while the models are read on the worker, so a hot key
  // pressed after some models were read stops the run between files.
  void hotKeyStopsARunWhileModelsAreRead() {
    const QString folder = NewFolder();
    const ogf_testing::Bytes model = ogf_testing::BuildModel(ModelWithTextures({"a\\b"}));
    for (int i = 0; i < 200; ++i) {
      WriteBytes(folder + QStringLiteral("/d%1/m%2.ogf").arg(i % 20).arg(i), model);
    }
    WindowUnderTest window({folder});
    TForm1& form = *window.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    WorkerGate gate(form, [&form] { return form.DumpJob()->Read() >= 1; });
    QSignalSpy finished(&form, &TForm1::dumpFinished);
    form.pngbDump()->click();
    gate.WaitUntilHeld();
    QVERIFY(form.DumpRunning());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(form.mDumpLog(), &press);
    QVERIFY(form.isVisible());  // the run ends first
    gate.Release();
    QVERIFY(finished.wait(120000));
    const QStringList lines = Lines(form.mDumpLog());
    QCOMPARE(lines.mid(0, 9), SummaryLines(folder, 200, 1, 0, QString()).mid(0, 9));
    QCOMPARE(lines.last(), Utf8("Дамп прерван, список не записан."));
    QCOMPARE(ListFile(folder), QByteArray("<missing>"));
    QVERIFY(!form.isVisible());
  }

  // A failure on the run's threads (here an allocation that fails where the run asks whether
  // to stop: on the walk's thread first, then on the worker) ends the run as a failed one: the
  // window stays, says why, writes no list and can run again.
  void failureOnTheRunsThreadsEndsItAsAFailedRun() {
    const QString folder = NewFolder();
    for (int i = 0; i < 30; ++i) {
      WriteModel(folder + QStringLiteral("/d%1/m%2.ogf").arg(i % 3).arg(i),
                 ModelWithTextures({"a\\b"}));
    }
    WindowUnderTest window({folder});
    TForm1& form = *window.form;
    for (const int failAt : {1, 3, 20}) {
      auto questions = std::make_shared<std::atomic<int>>(0);
      form.DumpJob()->SetStopGate([questions, failAt] {
        if (++*questions == failAt) throw std::bad_alloc();
      });
      QVERIFY(RunDump(form));
      const QString last = Utf8("Дамп прерван из-за ошибки (недостаточно памяти), список не записан.");
      QCOMPARE(Lines(form.mDumpLog()).last(), last);
      QCOMPARE(form.iInfLog()->toolTip(), last);
      QCOMPARE(ListFile(folder), QByteArray("<missing>"));
      QVERIFY(form.pngbDump()->isEnabled());
      QVERIFY(!form.DumpRunning());
    }
    form.DumpJob()->SetStopGate({});
    QVERIFY(RunDump(form));
    QCOMPARE(Lines(form.mDumpLog()).last(), Utf8("Готово."));
  }

  void emptyDumpFolderIsRefused() {
    const QString folder = NewFolder();
    WindowUnderTest window({folder});
    TForm1& form = *window.form;
    window.prompts.folderAnswers = {QString()};
    QTest::keyClick(&form, Qt::Key_F8);  // cancelled: the folder is gone, the mode stays
    QCOMPARE(form.Mode(), 2);
    QVERIFY(form.DumpDir().isEmpty());
    form.mDumpLog()->setPlainText("old text");
    const QStringList before = QDir::current().entryList(QDir::AllEntries | QDir::Hidden);
    form.pngbDump()->click();
    QCOMPARE(Lines(form.mDumpLog()).size(), 1);
    QVERIFY(!form.mDumpLog()->toPlainText().contains("old text"));
    QVERIFY(form.mDumpLog()->toPlainText().contains("F8"));
    QCOMPARE(QDir::current().entryList(QDir::AllEntries | QDir::Hidden), before);
    QCOMPARE(ListFile(folder), QByteArray("<missing>"));
  }

  // The prefix goes into the list in Windows-1251; one that holds a character the code page
  // lacks would be written with '?', so the run writes nothing and says why.
  void prefixWithoutAByteWritesNothing() {
    const QString folder = NewFolder();
    WriteModel(folder + "/a.ogf", ModelWithTextures({"act\\face"}));
    WindowUnderTest window({folder});
    TForm1& form = *window.form;
    form.cbBumps()->setChecked(false);
    form.eTextures()->setText(Utf8("/home/zoë/textures/"));
    form.pngbDump()->click();
    const QString message = Utf8(
        "Поле \"Путь к текстурам\" содержит символ \"ë\", которого нет в "
        "кодировке Windows-1251. Список не записан.");
    QCOMPARE(ListFile(folder), QByteArray("<missing>"));
    QCOMPARE(Lines(form.mDumpLog()), QStringList{message});
    QCOMPARE(form.iInfLog()->toolTip(), message);
    QVERIFY(!form.iInfLog()->pixmap().isNull());
    QCOMPARE(form.eTextures()->text(), Utf8("/home/zoë/textures/"));
    // Unticked, the prefix is not used, so it does not matter what it holds.
    form.cbTextures()->setChecked(false);
    QVERIFY(RunDump(form));
    QCOMPARE(ListFile(folder), QByteArray("act\\face.dds\r\n"));
  }

  void unwritableListIsReported() {
    const QString folder = NewFolder();
    WriteModel(folder + "/a.ogf");
    QDir().mkpath(folder + "/TexturesDump.txt");  // a folder where the list should go
    WindowUnderTest window({folder});
    QVERIFY(RunDump(*window.form));
    const QString text = window->mDumpLog()->toPlainText();
    QVERIFY(!text.contains(Utf8("Готово.")));
    const QStringList lines = Lines(window->mDumpLog());
    const QStringList summary = SummaryLines(folder, 1, 1, 0, QString());
    QCOMPARE(lines.mid(0, summary.size() - 1), summary.mid(0, summary.size() - 1));
    QVERIFY2(lines.last().contains(Native(folder + "/TexturesDump.txt")), qPrintable(lines.last()));
    QVERIFY(window->pngbDump()->isEnabled());
    // The long line stays one line; the box scrolls sideways to it.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
    QTextLayout* layout = window->mDumpLog()->document()->lastBlock().layout();
    QCOMPARE(layout->lineCount(), 1);
    QVERIFY(layout->lineAt(0).naturalTextWidth() > window->mDumpLog()->viewport()->width());
    QVERIFY(window->mDumpLog()->horizontalScrollBar()->isVisible());
    QVERIFY(window->mDumpLog()->horizontalScrollBar()->maximum() > 0);
  }

  // The folder field is always open to edits; the box only decides whether it is used.
  void texturesFolderStaysEnabled() {
    WindowUnderTest window({NewFolder()});
    TForm1& form = *window.form;
    form.cbTextures()->setChecked(false);
    QVERIFY(form.eTextures()->isEnabled());
    form.cbTextures()->setChecked(true);
    QVERIFY(form.eTextures()->isEnabled());
  }

  // Esc, and closing the window, stop a run between files and close once it has ended.
  void closingDuringARunStopsItFirst_data() {
    QTest::addColumn<int>("key");  // 0: the window is closed
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("closing the window") << 0;
  }

  void closingDuringARunStopsItFirst() {
    QFETCH(int, key);
    const QString folder = NewFolder();
    for (int i = 0; i < 3; ++i) WriteModel(folder + QStringLiteral("/m%1.ogf").arg(i));
    WindowUnderTest window({folder});
    TForm1& form = *window.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    WorkerGate gate(form);  // at the run's first stop check, during the walk
    QSignalSpy finished(&form, &TForm1::dumpFinished);
    form.pngbDump()->click();
    gate.WaitUntilHeld();
    QVERIFY(form.DumpRunning());
    QVERIFY(!form.pngbDump()->isEnabled());
    if (key == 0) {
      form.close();
    } else {
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
      QApplication::sendEvent(form.mDumpLog(), &press);
    }
    QVERIFY(form.isVisible());  // nothing acts before the run has ended
    gate.Release();
    QVERIFY(finished.wait(120000));
    QVERIFY(!form.DumpRunning());
    QCOMPARE(ListFile(folder), QByteArray("<missing>"));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 3);  // no leftovers
    QCOMPARE(Lines(form.mDumpLog()).last(), Utf8("Дамп прерван, список не записан."));
    QVERIFY(!form.isVisible());
  }

  // F3 and F8 are held while a run goes on: it ends with its list and its log, and no dialog
  // opens, so no run is cut short without a word and no log is left behind for another folder.
  void openAndPickKeysWaitForTheRun_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("F3") << int(Qt::Key_F3);
    QTest::newRow("F8") << int(Qt::Key_F8);
  }

  void openAndPickKeysWaitForTheRun() {
    QFETCH(int, key);
    const QString folder = NewFolder();
    WriteModel(folder + "/m.ogf", ModelWithTextures({"a\\b"}));
    WindowUnderTest window({folder});
    TForm1& form = *window.form;
    form.cbTextures()->setChecked(false);
    form.cbBumps()->setChecked(false);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    WorkerGate gate(form);
    QSignalSpy finished(&form, &TForm1::dumpFinished);
    form.pngbDump()->click();
    gate.WaitUntilHeld();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(form.mDumpLog(), &press);
    gate.Release();
    QVERIFY(finished.wait(120000));
    QVERIFY(window.prompts.fileRequests.empty());
    QVERIFY(window.prompts.folderTitles.isEmpty());
    QCOMPARE(form.Mode(), 2);
    QCOMPARE(form.DumpDir(), Native(folder));
    QCOMPARE(Lines(form.mDumpLog()), SummaryLines(folder, 1, 1, 0, Utf8("Готово.")));
    QCOMPARE(ListFile(folder), QByteArray("a\\b.dds\r\n"));
    QVERIFY(form.iInfLog()->pixmap().isNull());
    // Once the run has ended the keys act again.
    window.prompts.folderAnswers = {QString()};
    QTest::keyClick(&form, Qt::Key_F8);
    QCOMPARE(window.prompts.folderTitles.size(), 1);
  }
};

QTEST_MAIN(WindowDumpTest)
#include "window_dump_tests.moc"
