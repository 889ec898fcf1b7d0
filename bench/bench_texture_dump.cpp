// How long the texture list dump takes over a large generated tree of models, next to the
// time it takes merely to read the same files, and through the window with its progress lines.
//
//   bench_texture_dump [--models N] [--folder PATH] [--repeat R] [--cli PATH-TO-tavrin-cli]
//
// (a) walk the tree and read every model whole into one reused buffer: the file system's share;
// (a2) the same with the walk on one thread and the reads on another, as the dump does it:
//      the least a dump on two cores has to do, and the yardstick for (b), (c) and (d);
// (b) RunTextureDump with a locale-aware comparison, reading while it walks;
// (c) the same dump started from the window, progress lines included (when built with it);
// (d) tavrin-cli dump run as a process (with --cli).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "byte_utils/ascii_case.h"
#include "load_average.h"
#include "model_editor/core/TextureDump.h"
#include "model_tree.h"

#ifdef BENCH_WITH_QT_CORE
#include <QLocale>

#include "NameCollation.h"
#endif
#ifdef BENCH_WITH_WINDOW
#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTextBlock>

#include "RawTextEdit.h"
#include "TavrinPrompts.h"
#include "fOGF.h"
#endif

namespace {

namespace fs = std::filesystem;

constexpr const char* kPrefix = "textures\\";

struct Settings {
  ModelTreeShape shape;
  int repeat = 5;
  std::string cli;  // tavrin-cli, when (d) is wanted
};

bool ParseArguments(int argc, char** argv, Settings& settings) {
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    if (option == "--models") {
      settings.shape.models = std::atoi(value.c_str());
    } else if (option == "--folder") {
      settings.shape.folder = value;
    } else if (option == "--repeat") {
      settings.repeat = std::atoi(value.c_str());
    } else if (option == "--cli") {
      settings.cli = value;
    } else {
      return false;
    }
  }
  return settings.shape.models > 0 && settings.repeat > 0;
}

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

bool HasModelExtension(const fs::path& path) {
  return byte_utils::HasExtension(path.filename().string(), ".ogf");
}

struct BaselineOutcome {
  int files = 0;
  std::uint64_t bytes = 0;
};

// Reads one file whole into `buffer`, grown as needed; returns the bytes read.
std::size_t ReadWhole(const char* path, std::unique_ptr<char[]>& buffer, std::size_t& capacity) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  std::size_t done = 0;
  struct stat info {};
  if (::fstat(fd, &info) == 0) {
    const auto size = static_cast<std::size_t>(info.st_size);
    if (size > capacity) {
      capacity = size;
      buffer = std::make_unique_for_overwrite<char[]>(capacity);
    }
    while (done < size) {
      const ssize_t got = ::read(fd, buffer.get() + done, size - done);
      if (got <= 0) break;
      done += static_cast<std::size_t>(got);
    }
  }
  ::close(fd);
  return done;
}

// The least any dump has to do: find the models and read each one whole.
BaselineOutcome ReadTreeWhole(const std::string& folder) {
  BaselineOutcome outcome;
  std::size_t capacity = 0;
  std::unique_ptr<char[]> buffer;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() || !HasModelExtension(entry.path())) continue;
    outcome.bytes += ReadWhole(entry.path().c_str(), buffer, capacity);
    ++outcome.files;
  }
  return outcome;
}

// (a2): one thread walks and queues the models' paths, this one reads each whole as soon as
// it is queued.
BaselineOutcome ReadTreeWholeWhileWalking(const std::string& folder) {
  std::mutex mutex;
  std::condition_variable more;
  std::vector<std::string> queued;
  bool ended = false;
  std::thread walker([&] {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file() || !HasModelExtension(entry.path())) continue;
      std::lock_guard lock(mutex);
      queued.push_back(entry.path().string());
      more.notify_one();
    }
    std::lock_guard lock(mutex);
    ended = true;
    more.notify_one();
  });
  BaselineOutcome outcome;
  std::size_t capacity = 0;
  std::unique_ptr<char[]> buffer;
  std::vector<std::string> taken;
  while (true) {
    {
      std::unique_lock lock(mutex);
      more.wait(lock, [&] { return !queued.empty() || ended; });
      if (queued.empty() && ended) break;
      taken.swap(queued);
    }
    for (const std::string& path : taken) {
      outcome.bytes += ReadWhole(path.c_str(), buffer, capacity);
      ++outcome.files;
    }
    taken.clear();
  }
  walker.join();
  return outcome;
}

DumpOptions OptionsFor(const std::string& folder) {
  DumpOptions options;
  options.readAhead = true;
  options.dumpDir = folder;
  options.prefix = kPrefix;
  options.extras = true;
  return options;
}

std::string ReadList(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return {};
  std::string text;
  char chunk[65536];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
  std::fclose(file);
  return text;
}

#ifdef BENCH_WITH_WINDOW
class NoPrompts : public TavrinPrompts {
 public:
  std::string openModelFile(QWidget*, const QString&, const std::string&) override { return {}; }
  std::string pickDumpFolder(QWidget*, const QString&, const std::string&) override { return {}; }
  ChangedModelAnswer askAboutChangedModel(QWidget*, const QString&) override {
    return ChangedModelAnswer::kCancel;
  }
};

// Returns the last line the window wrote, to check that the run completed.
QString RunWindowDump(const std::string& folder) {
  NoPrompts prompts;
  TForm1 form(prompts, {folder});
  form.cbTextures()->setChecked(true);
  form.eTextures()->setRawText(kPrefix);
  form.cbBumps()->setChecked(true);
  form.show();
  QCoreApplication::processEvents();
  QEventLoop untilFinished;
  QObject::connect(&form, &TForm1::dumpFinished, &untilFinished, &QEventLoop::quit);
  form.pngbDumpClick();
  untilFinished.exec();
  QTextDocument* log = form.mDumpLog()->document();
  return log->findBlockByNumber(log->blockCount() > 10 ? 10 : log->blockCount() - 1).text();
}
#endif

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  if (!ParseArguments(argc, argv, settings)) {
    std::fprintf(stderr, "usage: %s [--models N] [--folder PATH] [--repeat R]\n", argv[0]);
    return 2;
  }
#ifdef BENCH_WITH_WINDOW
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
#endif

  ModelTree tree;
  const double prepared = Seconds([&] { tree = PrepareModelTree(settings.shape); });
  std::printf(
      "tree: %s\n  %d models in %d folders, %.1f MB, about %d distinct textures (%s in %.1f s)\n",
      tree.folder.c_str(), tree.models, tree.folders, tree.bytes / 1048576.0, tree.distinctTextures,
      tree.generatedNow ? "generated" : "reused", prepared);

  NameCompare compare = CompareNamesIgnoringCase;
  const char* comparisonName = "CompareNamesIgnoringCase (Windows-1251 case folding, no locale)";
#ifdef BENCH_WITH_QT_CORE
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  std::unique_ptr<NameCollation> order;
  compare = [&order](std::string_view a, std::string_view b) { return order->Compare(a, b); };
  const std::string localeText = "QCollator, case-insensitive, locale " +
                                 QLocale().name().toStdString() +
                                 ", on case-folded Windows-1251-decoded names, sort keys cached";
  comparisonName = localeText.c_str();
#endif
  std::printf("comparison for (b): %s\n", comparisonName);

  // The first read fills the page cache; every measured run then finds the files there.
  BaselineOutcome warm;
  const double warmUp = Seconds([&] { warm = ReadTreeWhole(tree.folder); });
  std::printf("warm-up read: %d files, %.1f MB in %.3f s\n", warm.files, warm.bytes / 1048576.0,
              warmUp);

  std::printf("load average before: %s\n", LoadAverages().c_str());
  std::vector<double> baseline, overlapped, dump, window, cli;
  std::vector<double> walkPart, loadPart, writePart;
  DumpResult last;
  std::string dumpList;
  bool windowCompleted = true;
  bool windowListMatches = true;
  bool cliListMatches = true;
  int cliStatus = 0;
  for (int run = 0; run < settings.repeat; ++run) {
    baseline.push_back(Seconds([&] { ReadTreeWhole(tree.folder); }));
    overlapped.push_back(Seconds([&] { ReadTreeWholeWhileWalking(tree.folder); }));
    dump.push_back(Seconds([&] {
#ifdef BENCH_WITH_QT_CORE
      order = std::make_unique<NameCollation>();
#endif
      // Where the time goes: the walk, the loads, and the sorting out and writing of the list.
      using Clock = std::chrono::steady_clock;
      const Clock::time_point start = Clock::now();
      Clock::time_point walked = start, loaded = start;
      DumpEvents events;
      events.onWalkDone = [&](int) { walked = loaded = Clock::now(); };
      events.onRead = [&](int) { loaded = Clock::now(); };
      last = RunTextureDump(OptionsFor(tree.folder), events, compare);
      const Clock::time_point end = Clock::now();
      walkPart.push_back(std::chrono::duration<double>(walked - start).count());
      loadPart.push_back(std::chrono::duration<double>(loaded - walked).count());
      writePart.push_back(std::chrono::duration<double>(end - loaded).count());
    }));
    dumpList = ReadList(last.outputPath);
#ifdef BENCH_WITH_WINDOW
    QString lastLine;
    window.push_back(Seconds([&] { lastLine = RunWindowDump(tree.folder); }));
    windowCompleted = windowCompleted && lastLine == QStringLiteral("Готово.");
    windowListMatches = windowListMatches && ReadList(last.outputPath) == dumpList;
#endif
    if (!settings.cli.empty()) {
      // The tool orders names by the locale of its environment: the one (b) was given.
      const std::string command = "LC_ALL=ru_RU.UTF-8 '" + settings.cli + "' dump '" + tree.folder +
                                  "' --prefix 'textures\\' > /dev/null 2>&1";
      cli.push_back(Seconds([&] { cliStatus = std::system(command.c_str()); }));
      cliListMatches = cliListMatches && ReadList(last.outputPath) == dumpList;
    }
  }

  std::printf("dump: found %d, read %d, errors %d, %zu names, list %s\n", last.found, last.read,
              last.errors, last.names.size(), last.written ? "written" : "NOT written");
  std::printf("median of %d runs, warm page cache:\n", settings.repeat);
  const double a = Median(baseline);
  const double a2 = Median(overlapped);
  const double b = Median(dump);
  std::printf("  (a) walk + read whole files : %8.3f s\n", a);
  std::printf("  (a2) walk | read, 2 threads : %8.3f s\n", a2);
  std::printf("  (b) RunTextureDump          : %8.3f s  (walk %.3f, loads %.3f, list %.3f)\n", b,
              Median(walkPart), Median(loadPart), Median(writePart));
  if (!window.empty()) {
    const double c = Median(window);
    std::printf(
        "  (c) window dump (offscreen) : %8.3f s  (run completed: %s, same list as (b): %s)\n", c,
        windowCompleted ? "yes" : "NO", windowListMatches ? "yes" : "NO");
    std::printf("  b/a = %.3f   c/b = %.3f   b/a2 = %.3f   c/a2 = %.3f\n", b / a, c / b, b / a2,
                c / a2);
  } else {
    std::printf("  (c) window dump             : not built (no window library)\n");
    std::printf("  b/a = %.3f   b/a2 = %.3f\n", b / a, b / a2);
  }
  if (!cli.empty()) {
    const double d = Median(cli);
    std::printf(
        "  (d) tavrin-cli dump process : %8.3f s  (exit status %d, same list as (b): %s)   d/a2 = "
        "%.3f\n",
        d, cliStatus, cliListMatches ? "yes" : "NO", d / a2);
  }
  std::printf("load average after: %s (on %ld processors)\n", LoadAverages().c_str(),
              sysconf(_SC_NPROCESSORS_ONLN));
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak memory (ru_maxrss): %.1f MB\n", usage.ru_maxrss / 1024.0);
  return last.written && last.errors == 0 && last.found == tree.models ? 0 : 1;
}
