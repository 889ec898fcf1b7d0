// The window's controls, their places and texts, the modes and the application settings.
#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include "OpenDialog.h"
#include "RawTextEdit.h"
#include "TavrinApplication.h"
#include "window_test_support.h"

namespace {

// An expected child of the window: its object name, a class it must inherit, its geometry within
// its parent, and the modes it is visible in; an empty modes string means visible in none, as with
// iOK and iErr.
struct ControlSpec {
  const char* name;
  const char* kind;
  QRect geometry;
  const char* modes;  // h, e, d: the modes it shows in
};

// sbDDS is listed with its designed height; the edit mode fits it to the rows.
const ControlSpec kControls[] = {
    {"lHelp", "QLabel", {34, 14, 364, 160}, "h"},
    {"lFileName", "QLabel", {10, 9, 414, 20}, "e"},
    {"lSourceFile", "QLabel", {9, 52, 65, 16}, "e"},
    {"lBuildName", "QLabel", {9, 79, 67, 16}, "e"},
    {"lCreateName", "QLabel", {9, 106, 77, 16}, "e"},
    {"lModifName", "QLabel", {9, 133, 70, 16}, "e"},
    {"eSourceName", "QLineEdit", {90, 48, 333, 24}, "e"},
    {"eBuildName", "QLineEdit", {90, 75, 333, 24}, "e"},
    {"eCreateName", "QLineEdit", {90, 102, 333, 24}, "e"},
    {"eModifName", "QLineEdit", {90, 129, 333, 24}, "e"},
    {"sbDDS", "QScrollArea", {9, 180, 414, 145}, "e"},
    {"cbTextures", "QCheckBox", {9, 8, 189, 17}, "d"},
    {"cbBumps", "QCheckBox", {9, 31, 189, 17}, "d"},
    {"eTextures", "QLineEdit", {9, 56, 414, 24}, "d"},
    {"pngbDump", "QPushButton", {350, 14, 73, 28}, "d"},
    {"mDumpLog", "QPlainTextEdit", {9, 91, 414, 233}, "d"},
    {"iInfLog", "QLabel", {390, 8, 33, 33}, "hed"},
    {"iOK", "QLabel", {0, 0, 33, 33}, ""},
    {"iErr", "QLabel", {0, 0, 33, 33}, ""},
};

// The member of each control, to check that it is the object carrying the name.
QObject* Member(TForm1& f, const QString& name) {
  // odOGF and tWait are no widgets; the geometry loop never looks them up, and they are checked by
  // findChild after it.
  const std::pair<const char*, QObject*> members[] = {
      {"lHelp", f.lHelp()},
      {"lFileName", f.lFileName()},
      {"lSourceFile", f.lSourceFile()},
      {"lBuildName", f.lBuildName()},
      {"lCreateName", f.lCreateName()},
      {"lModifName", f.lModifName()},
      {"eSourceName", f.eSourceName()},
      {"eBuildName", f.eBuildName()},
      {"eCreateName", f.eCreateName()},
      {"eModifName", f.eModifName()},
      {"sbDDS", f.sbDDS()},
      {"cbTextures", f.cbTextures()},
      {"cbBumps", f.cbBumps()},
      {"eTextures", f.eTextures()},
      {"pngbDump", f.pngbDump()},
      {"mDumpLog", f.mDumpLog()},
      {"iInfLog", f.iInfLog()},
      {"iOK", f.iOK()},
      {"iErr", f.iErr()},
      {"odOGF", f.odOGF()},
      {"tWait", f.tWait()},
  };
  for (const auto& [memberName, member] : members) {
    if (name == QLatin1String(memberName)) return member;
  }
  // An unknown name gives nullptr, which fails the comparison with the control found.
  return nullptr;
}

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// The designed size of lHelp, the same as its entry in kControls.
const QSize kHelpDesignSize(364, 160);

// Whether the help text, in the font the window draws it with, needs no more than the designed
// room (the case with the fonts on Linux).
bool HelpFitsItsDesign(const TForm1& form) {
  const QLabel& help = *form.lHelp();
  // Lays out the whole text, with the label's own alignment, in a box of the designed size; the
  // box measured grows past it when a line is too wide or there are too many lines.
  const QRect text = help.fontMetrics().boundingRect(QRect(QPoint(0, 0), kHelpDesignSize),
                                                     int(help.alignment()), help.text());
  return text.width() <= kHelpDesignSize.width() && text.height() <= kHelpDesignSize.height();
}

// Where each line of a label's text is drawn, in the window's coordinates: the label lays the
// text out as the font metrics do, so a line ends where the text up to it ends.
QList<QPair<QString, QRect>> HelpLines(const TForm1& form) {
  const QLabel& help = *form.lHelp();
  const QFontMetrics metrics = help.fontMetrics();
  const QRect area = help.contentsRect();
  const int flags = int(help.alignment());
  const QStringList lines = help.text().split(QLatin1Char('\n'));
  QList<QPair<QString, QRect>> placed;
  // One entry for each line of the text, in order, empty lines included.
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QRect upToLine = metrics.boundingRect(area, flags, lines.mid(0, i + 1).join('\n'));
    QRect line =
        metrics.boundingRect(area, flags, lines[i].isEmpty() ? QStringLiteral(" ") : lines[i]);
    // For the third line, e.g., its own box is moved down until its bottom meets the bottom of the
    // first three lines.
    line.moveBottom(upToLine.bottom());
    // mapTo turns the box from the label's coordinates into the window's.
    placed.append({lines[i], QRect(help.mapTo(&form, line.topLeft()), line.size())});
  }
  return placed;
}

}  // namespace

class WindowLayoutTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;

  // "h" gives no arguments, "e" writes one.ogf with WriteModel's default model (one child, as the
  // data rows expect) and "d" gives a meshes folder; calls repeat on the same paths.
  QStringList ArgumentsFor(const QString& mode) {
    if (mode == "h") return {};
    if (mode == "e") return {WriteModel(dir_.filePath("one.ogf"))};
    QDir().mkpath(dir_.filePath("meshes"));
    return {dir_.filePath("meshes")};
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    // Called once, before any window of this class is built.
    SetUpTavrinApplication(*qApp);
  }

  void controlsOfEachMode_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("mode_number");
    QTest::addColumn<int>("client_height");
    // The height of the window's client area in each mode; the width is 433 in all of them.
    QTest::newRow("help") << "h" << 0 << 189;
    QTest::newRow("edit, one child") << "e" << 1 << 265;
    QTest::newRow("dump") << "d" << 2 << 333;
  }

  void controlsOfEachMode() {
    QFETCH(QString, mode);
    QFETCH(int, mode_number);
    QFETCH(int, client_height);
    WindowUnderTest window(ArgumentsFor(mode));
    TForm1& form = *window.form;
    QCOMPARE(form.Mode(), mode_number);
    // A font whose help text needs more than the designed room grows the help, in height and
    // width (helpTextFits checks that it then holds every line).
    if (mode == "h" && !HelpFitsItsDesign(form)) {
      QVERIFY(form.width() >= 433);
      // geometry().bottom() is the label's last row, so the window ends 16 pixels below the help.
      QCOMPARE(form.height(), form.lHelp()->geometry().bottom() + 16);
    } else {
      QCOMPARE(form.size(), QSize(433, client_height));
    }
    QCOMPARE(form.minimumSize(), form.maximumSize());  // fixed size

    for (const ControlSpec& shape : kControls) {
      const QString name = QString::fromLatin1(shape.name);
      auto* control = form.findChild<QWidget*>(name);
      QVERIFY2(control != nullptr, shape.name);
      QCOMPARE(control, Member(form, name));
      QVERIFY2(control->inherits(shape.kind), shape.name);
      QRect expected = shape.geometry;
      // With one child the rows need less room, so edit mode fits sbDDS to 76 instead of its
      // designed 145.
      if (name == "sbDDS" && mode == "e") expected.setHeight(76);
      if (!HelpFitsItsDesign(form)) {
        if (name == "lHelp") continue;  // helpTextFits checks it
        // The help grown wider: the status icon keeps to the top right corner.
        const bool inHelp = QString::fromLatin1(shape.modes).contains('h');
        // 433 / 2 is 216; in help mode a visible control right of that, which is iInfLog at 390,
        // moves right by however much wider the window has grown.
        if (mode == "h" && inHelp && expected.left() > 433 / 2)
          expected.translate(form.width() - 433, 0);
      }
      QCOMPARE(control->geometry(), expected);
      // isVisibleTo judges visibility relative to the window, which is never shown in this test.
      const bool shown = QString::fromLatin1(shape.modes).contains(mode);
      QVERIFY2(control->isVisibleTo(&form) == shown, shape.name);
    }
    // The dialog and the timer are found by name, as objects of their own types, and they are the
    // ones the window's accessors return.
    QVERIFY(form.findChild<TOpenDialog*>("odOGF") == form.odOGF());
    QVERIFY(form.findChild<StatusTimer*>("tWait") == form.tWait());
  }

  // The help shows every line, "F5 - Сохранить файл" and "Esc - Выход" last, whatever font the
  // system draws it with and however large: the window grows to the text, never cuts it. Run
  // also with QT_SCALE_FACTOR=1.5 (CTest's tavrin_window_help_scaled_tests).
  void helpTextFits_data() {
    QTest::addColumn<double>("font_scale");
    QTest::newRow("the window's font") << 1.0;
    QTest::newRow("1.5 times larger") << 1.5;
    QTest::newRow("twice as large") << 2.0;
  }

  void helpTextFits() {
    QFETCH(double, font_scale);
    WindowUnderTest window;
    TForm1& form = *window.form;
    if (font_scale != 1.0) {
      QFont font = form.font();
      // Only the pixel size is scaled; the new font is set on the window, so that the help label
      // inherits it.
      font.setPixelSize(qRound(font.pixelSize() * font_scale));
      form.setFont(font);
    }
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.Mode(), int(TForm1::kHelpMode));
    QVERIFY(form.lHelp()->isVisible());
    const QRect label = form.lHelp()->geometry();
    // The help label lies wholly inside the window.
    QVERIFY(form.rect().contains(label));
    // Never smaller than designed, and centred.
    QVERIFY(label.width() >= kHelpDesignSize.width() && label.height() >= kHelpDesignSize.height());
    // Centred means left plus right equals the window's right edge within 1: at the designed 34
    // and width 364 the label's right is 397, 34 + 397 = 431 against a window right of 432.
    QVERIFY(qAbs(label.left() + label.right() - form.rect().right()) <= 1);
    const auto lines = HelpLines(form);
    // Eleven lines: the title, an empty line, three lines of description, an empty line, the
    // hot-key heading and the four keys.
    QCOMPARE(lines.size(), 11);
    QCOMPARE(lines.last().first, Utf8("Esc - Выход"));
    for (const auto& [text, where] : lines) {
      const QString place = QStringLiteral("\"%1\" at %2,%3 %4x%5 in the label %6,%7 %8x%9")
                                .arg(text)
                                .arg(where.x())
                                .arg(where.y())
                                .arg(where.width())
                                .arg(where.height())
                                .arg(label.x())
                                .arg(label.y())
                                .arg(label.width())
                                .arg(label.height());
      // Each line's box must lie inside the label; a failure message names the line and both
      // boxes.
      QVERIFY2(label.contains(where), qPrintable(place));
    }
    // The status icon stays in the top right corner of a wider window.
    QCOMPARE(form.iInfLog()->geometry().right(), form.width() - 11);
  }

  // Task bars and window lists name the window by its class and draw its icon.
  void nameAndIconOnTheDesktop() {
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Tavrin"));
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("tavrin"));
    WindowUnderTest window;
    const QIcon icon = window.form->windowIcon();
    QVERIFY(!icon.isNull());
    // Each size must be among the icon's own sizes, not just scaled to it from another one.
    for (const int size : {16, 32, 48, 256}) {
      QCOMPARE(icon.pixmap(size).size(), QSize(size, size));
      QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    }
  }

  void textsAndSettings() {
    WindowUnderTest window;
    TForm1& form = *window.form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Tavrin 1.5"));
    QCOMPARE(form.lHelp()->text(),
             Utf8("Программа Tavrin 1.5.\n\nПредназначена для изменения имён текстур и\nшейдеров, "
                  "а также информации об исходниках,\nо создании и компиляции файла.\n\n"
                  "Управление осуществляется горячими клавишами:\nF3 - Открыть файл\n"
                  "F4 - Свойства модели\nF5 - Сохранить файл\nEsc - Выход"));
    QVERIFY(form.lHelp()->alignment() & Qt::AlignHCenter);
    QVERIFY(form.lFileName()->alignment() & Qt::AlignHCenter);
    QVERIFY(form.lFileName()->font().bold());
    QCOMPARE(form.lSourceFile()->text(), QStringLiteral("SourceFile"));
    QCOMPARE(form.lBuildName()->text(), QStringLiteral("BuildName"));
    QCOMPARE(form.lCreateName()->text(), QStringLiteral("CreateName"));
    QCOMPARE(form.lModifName()->text(), QStringLiteral("ModifName"));
    QCOMPARE(form.cbTextures()->text(), Utf8("Путь к текстурам"));
    QCOMPARE(form.cbBumps()->text(), Utf8("Дополнительные файлы"));
    QVERIFY(form.cbTextures()->isChecked());
    QVERIFY(form.cbBumps()->isChecked());
    // The tooltips are stored with carriage return and line feed between lines.
    QCOMPARE(form.cbTextures()->toolTip(),
             Utf8("К именам текстур из файлов OGF добавляется путь к папке с текстурами,\r\n"
                  "указанный в соответствующем поле ниже."));
    QCOMPARE(form.cbBumps()->toolTip(),
             Utf8("В итоговый список добавляются имена самих файлов текстур,\r\nа также файлов "
                  "\"*_bump.dds\" \"*_bump#.dds\" и \"*.thm\"."));
    QCOMPARE(form.eTextures()->toolTip(), Utf8("Путь к файлам текстур"));
    QCOMPARE(form.pngbDump()->text(), QStringLiteral("START"));
    QVERIFY(form.mDumpLog()->isReadOnly());
    // Both scroll bars and no word wrap: a long line stays one line.
    QCOMPARE(form.mDumpLog()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(form.mDumpLog()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(form.mDumpLog()->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(form.sbDDS()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(form.sbDDS()->frameShape(), QFrame::NoFrame);
    // Before any F3 the open dialog has the OGF filter and no start folder of its own.
    QCOMPARE(form.odOGF()->Filter, QStringLiteral("OGF File|*.ogf"));
    QVERIFY(form.odOGF()->InitialDir.empty());
    QVERIFY(form.iInfLog()->pixmap().isNull());
    QVERIFY(form.iInfLog()->toolTip().isEmpty());
    // Nothing is loaded at the start, so there is no model either.
    QVERIFY(!form.Loaded());
    QVERIFY(!form.Model());
  }

  // Without a timer given, the window runs on the toolkit's: stopped, 15 s as designed.
  void statusTimerAtStart() {
    QueuedPrompts prompts;
    // Built directly, with an empty second argument instead of a timer, so the window has to make
    // its own.
    TForm1 form(prompts, {});
    QVERIFY(qobject_cast<ToolkitStatusTimer*>(form.tWait()) != nullptr);
    QVERIFY(!form.tWait()->isActive());
    QCOMPARE(form.tWait()->interval(), 15000);
    // Showing a status starts the timer with 6000 ms in place of the 15000 it was made with.
    form.ShowStatus(true, std::string("ok"));
    QVERIFY(form.tWait()->isActive());
    QCOMPARE(form.tWait()->interval(), 6000);
  }

  void windowIsCentred() {
    WindowUnderTest window;
    const QRect desk = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint offset = window->geometry().center() - desk.center();
    // A window can be off by rounding when the free desktop area or the window has an odd size, so
    // up to 2 pixels in all are allowed.
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QString("offset %1,%2").arg(offset.x()).arg(offset.y())));
  }

  void tabOrderFollowsTheDesign() {
    // Two children, so the rows' fields join the chain after the dump controls.
    WindowUnderTest window({WriteModel(dir_.filePath("two.ogf"), ModelWithChildren(2))});
    TForm1& form = *window.form;
    const QList<QWidget*> expected = {form.eSourceName(),
                                      form.eBuildName(),
                                      form.eCreateName(),
                                      form.eModifName(),
                                      form.eTextures(),
                                      form.cbTextures(),
                                      form.cbBumps(),
                                      form.TextureRows()[0].TextureEdit,
                                      form.TextureRows()[0].ShaderEdit,
                                      form.TextureRows()[1].TextureEdit,
                                      form.TextureRows()[1].ShaderEdit,
                                      form.pngbDump()};
    QList<QWidget*> chain;
    QWidget* widget = form.eSourceName();
    // Walks the focus chain from eSourceName around to it again, keeping only widgets that take
    // Tab focus, so that labels and the like drop out.
    do {
      if (widget->focusPolicy() & Qt::TabFocus) chain.append(widget);
      widget = widget->nextInFocusChain();
    } while (widget != form.eSourceName());
    QCOMPARE(chain, expected);
    // The log is read-only and is left out of the Tab chain.
    QVERIFY(!(form.mDumpLog()->focusPolicy() & Qt::TabFocus));
  }

  void statusPicturesAreDrawn_data() {
    QTest::addColumn<bool>("success");
    QTest::newRow("tick") << true;
    QTest::newRow("cross") << false;
  }

  void statusPicturesAreDrawn() {
    QFETCH(bool, success);
    WindowUnderTest window;
    // The tick picture for success, the cross for failure.
    const QImage image = (success ? window->iOK() : window->iErr())
                             ->pixmap()
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(33, 33));
    QVERIFY(image.hasAlphaChannel());
    // The top left corner lies outside the circle and must be fully transparent.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);  // transparent outside the circle
    int white = 0;
    int ground = 0;
    for (int y = 0; y < 33; ++y) {
      for (int x = 0; x < 33; ++x) {
        const QRgb p = image.pixel(x, y);
        // Only fully opaque pixels count, so the smoothed edges of the circle and the mark are
        // skipped.
        if (qAlpha(p) < 255) continue;
        if (qRed(p) > 240 && qGreen(p) > 240 && qBlue(p) > 240) ++white;
        // A pixel counts as green when its green is over twice its red and twice its blue, and as
        // red the other way round.
        const bool green = qGreen(p) > 2 * qRed(p) && qGreen(p) > 2 * qBlue(p);
        const bool red = qRed(p) > 2 * qGreen(p) && qRed(p) > 2 * qBlue(p);
        if (success ? green : red) ++ground;
      }
    }
    // Of the 33 × 33 = 1089 pixels, more than 20 must be near white and more than 400 in the
    // circle's colour.
    QVERIFY2(white > 20, "the white mark");
    QVERIFY2(ground > 400, "the coloured circle");
  }

  void hintsAppearSoonAndShowWholeLines() {
    // Tooltips wake up after 200 ms.
    QCOMPARE(qApp->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 200);
    WindowUnderTest window({ArgumentsFor("d")});
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
    // A tooltip event at (5, 5) inside cbBumps is sent straight to the control rather than waiting
    // for the mouse to hover.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), window->cbBumps()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(window->cbBumps(), &help);
    // QTRY_VERIFY polls until the tooltip is up or the time runs out.
    QTRY_VERIFY(QToolTip::isVisible());
    // The tooltip shown has only a line feed where the stored text has carriage return and line
    // feed.
    QCOMPARE(QToolTip::text(),
             Utf8("В итоговый список добавляются имена самих файлов текстур,\nа также файлов "
                  "\"*_bump.dds\" \"*_bump#.dds\" и \"*.thm\"."));
    // Hidden again, so that no later test sees this tooltip.
    QToolTip::hideText();
  }

  // The toolkit's own texts (dialog buttons, context menus) are Russian where the
  // translations are installed; without them the program starts all the same.
  void toolkitTextsAreRussian() {
    // A folder that does not exist gives false.
    QVERIFY(!InstallQtTranslations(*qApp, dir_.path() + "/nothing-here"));
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The test is skipped where the toolkit's Russian translation file is not installed.
    if (!QFile::exists(folder + "/qtbase_ru.qm")) QSKIP("qtbase_ru.qm is not installed");
    QVERIFY(InstallQtTranslations(*qApp, folder));
    // Once installed, the toolkit's own Cancel text comes out in Russian.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), Utf8("Отмена"));
  }
};

QTEST_MAIN(WindowLayoutTest)
#include "window_layout_tests.moc"
