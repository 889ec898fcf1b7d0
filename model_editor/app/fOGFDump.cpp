// The window side of the texture list dump: the START button and the progress lines.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "MissingCharacter.h"
#include "NameCollation.h"
#include "RawTextEdit.h"
#include "fOGF.h"
#include "model_editor/core/ReadablePath.h"
#include "model_editor/core/TextureDump.h"

namespace {

// Splits a CR LF joined log into its lines.
std::vector<std::string> LogLines(const std::string& log) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = log.find("\r\n", start);
    lines.push_back(log.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return lines;
}

}  // namespace

int TForm1::DumpLine(std::string_view format, std::initializer_list<LogArg> args, int index) {
  const QString text = QString::fromUtf8(FormatText(format, args));
  QTextDocument* document = mDumpLog->document();
  if (index == 0) {
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    if (dumpLineCount_ > 0) cursor.insertBlock();
    cursor.insertText(text);
    index = dumpLineCount_++;
  } else {
    QTextCursor cursor(document->findBlockByNumber(index));
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(text);
  }
  mDumpLog->verticalScrollBar()->setValue(0);
  mDumpLog->horizontalScrollBar()->setValue(0);
  ProcessDumpEventsWhenDue();
  return index;
}

bool TForm1::DumpEventsDue() const {
  return !dumpEventsTimer_.isValid() || dumpEventsTimer_.elapsed() >= kDumpEventsInterval;
}

// Letting the window process its events after every one of tens of thousands of lines
// would cost more than the dump itself; every kDumpEventsInterval ms keeps it responsive.
void TForm1::ProcessDumpEventsWhenDue() {
  if (!DumpEventsDue()) return;
  QCoreApplication::processEvents();
  dumpEventsTimer_.start();
}

void TForm1::pngbDumpClick() {
  if (dumpRunning_) return;
  mDumpLog->clear();
  dumpLineCount_ = 0;
  dumpEventsTimer_.invalidate();  // the first line lets the window process its events
  if (dumpDir_.empty()) {
    DumpLine("Папка для дампа не выбрана: нажмите F8 и выберите папку.", {}, 0);
    return;
  }
  // The prefix goes into the list in the game's code page; a character it lacks would be
  // written as '?', so nothing is written at all.
  Cp1251Encoding prefix = cbTextures->isChecked() ? eTextures->rawText() : Cp1251Encoding{};
  if (!prefix.Complete()) {
    const std::string message =
        MissingCharacterText("Путь к текстурам", prefix.missing) + " Список не записан.";
    DumpLine("%s", {message}, 0);
    ShowStatus(false, "%s", {message});
    return;
  }
  dumpRunning_ = true;
  stopRequested_ = false;
  pngbDump->setEnabled(false);

  // The folder is taken once, for the walk and for the list file alike.
  const std::string folder = dumpDir_;
  DumpLine("Создание списка текстур всех файлов *.ogf из:", {}, 0);
  DumpLine("\"%s\"", {DumpDir.toStdString()}, 0);
  DumpLine("", {}, 0);
  DumpLine("Поиск файлов...", {}, 0);

  // A counter's line is rewritten when the window is due to process its events, and once
  // more with the final value before the run's last line.
  struct Counter {
    const char* format;
    int line = 0;  // 0: no line yet
    int value = 0;
    int shown = 0;
  };
  Counter found{"   Найдено:   %d"};
  Counter read{"   Прочитано: %d"};
  Counter errors{"   Ошибок:    %d"};
  auto showCounters = [&] {
    for (Counter* counter : {&found, &read, &errors}) {
      if (counter->line == 0 || counter->shown == counter->value) continue;
      DumpLine(counter->format, {counter->value}, counter->line);
      counter->shown = counter->value;
    }
  };
  auto showCountersWhenDue = [&] {
    if (!DumpEventsDue()) return;
    showCounters();
    ProcessDumpEventsWhenDue();  // when no counter changed, so no line did it
  };

  int doneLine = 0;
  auto startDumpSection = [&] {
    if (doneLine != 0) return;
    showCounters();  // the final count of files found
    DumpLine("", {}, 0);
    DumpLine("Дамп текстур...", {}, 0);
    read.line = DumpLine(read.format, {0}, 0);
    errors.line = DumpLine(errors.format, {0}, 0);
    DumpLine("", {}, 0);
    doneLine = DumpLine("", {}, 0);
  };

  DumpOptions options;
  options.dumpDir = folder;
  // The list file holds the names in the game's code page, the typed prefix included.
  options.prefix = std::move(prefix.bytes);
  options.extras = cbBumps->isChecked();
  options.outputPath = folder + '/' + "TexturesDump.txt";

  DumpEvents events;
  events.onFound = [&](int count, const std::string&) {
    found.value = count;
    if (found.line == 0) {
      // The first one makes the line, which then stays between the walk's other lines.
      found.line = DumpLine(found.format, {count}, 0);
      found.shown = count;
    } else {
      showCountersWhenDue();
    }
  };
  events.onWalkDone = [&](int) { startDumpSection(); };
  events.onRead = [&](int count) {
    startDumpSection();
    read.value = count;
    showCountersWhenDue();
  };
  events.onError = [&](int count, const std::string& path, const std::string& log) {
    startDumpSection();
    errors.value = count;
    showCountersWhenDue();
    DumpLine("", {}, 0);
    DumpLine("Error: Файл - \"%s\"", {ReadablePath(path)}, 0);
    for (const std::string& line : LogLines(log)) DumpLine("%s", {line}, 0);
  };
  events.shouldStop = [this] { return stopRequested_; };

  NameCollation collation;
  const DumpResult result = RunTextureDump(
      options, events,
      [&collation](std::string_view a, std::string_view b) { return collation.Compare(a, b); });
  startDumpSection();
  showCounters();

  if (result.stopped) {
    DumpLine("Дамп прерван, список не записан.", {}, doneLine);
    // The key that stopped the run may take the user elsewhere; the icon still tells them.
    ShowStatus(false, "Дамп прерван, список не записан.", {});
  } else if (!result.written) {
    DumpLine("Ошибка: не удалось записать файл \"%s\": %s.",
             {ReadablePath(result.outputPath), result.writeError}, doneLine);
  } else {
    DumpLine("Готово.", {}, doneLine);
  }

  dumpRunning_ = false;
  stopRequested_ = false;
  pngbDump->setEnabled(true);
  ActAfterDump();
}
