#pragma once
// A window on a fresh temporary folder that is the process's current directory, with
// generated sounds in it and helpers that act as the user would (real mouse and keys).
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "browser_window.h"
#include "file_list_box.h"
#include "qt_support/qt_paths.h"
#include "scripted_prompts.h"
#include "sound_fixtures.h"

class WindowHarness {
 public:
  WindowHarness() : saved_cwd_(QDir::currentPath()) { QDir::setCurrent(folder_.path()); }

  ~WindowHarness() {
    form.reset();
    QDir::setCurrent(saved_cwd_);
  }

  // A path in the test folder as the window shows it: the system's own separators ('\\' on
  // Windows), so `Shown("sub/")` is the listed subfolder with its trailing separator.
  QString Shown(const QString& relative) const {
    return QDir::toNativeSeparators(DialogPath(relative));
  }
  // The test folder as the window shows it when listed.
  QString Folder() const { return Shown({}); }
  // A path in the test folder as a file dialog gives it back ('/' on every system).
  QString DialogPath(const QString& relative) const {
    return QDir(folder_.path()).canonicalPath() + "/" + relative;
  }
  // The file name the cores take (the file system's bytes on Linux, UTF-8 on Windows).
  std::string Path(const QString& name) const { return qt_support::PathFromQString(Shown(name)); }

  // A real sound; `record` puts a game record first among its comments.
  void WriteSound(const QString& name, kelbrin::testing::SoundFixtureOptions options = {}) {
    kelbrin::testing::WriteWholeFile(Path(name), kelbrin::testing::MakeSoundFile(options));
  }
  void WriteSoundWithRecord(const QString& name, float minDist, float maxDist, float volume,
                            uint32_t gameType, float aiDist, bool breakChecksum = false) {
    kelbrin::testing::SoundFixtureOptions options;
    options.FirstComment =
        kelbrin::testing::RecordBytes(3, minDist, maxDist, volume, gameType, aiDist);
    options.BreakChecksum = breakChecksum;
    WriteSound(name, options);
  }
  void WriteBytes(const QString& name, const QByteArray& bytes) {
    QFile file(Shown(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
  }
  kelbrin::testing::Bytes Read(const QString& name) const {
    return kelbrin::testing::ReadWholeFile(Path(name));
  }

  TWexaForm& Open() {
    form = std::make_unique<TWexaForm>(prompts);
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) qFatal("the window was not shown");
    // Accelerators only reach the active window.
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) qFatal("the window did not become active");
    return *form;
  }

  QStringList Entries() const {
    QStringList entries;
    for (int row = 0; row < form->lstFiles()->count(); ++row)
      entries << form->lstFiles()->item(row)->text();
    return entries;
  }

  QString Selected() const {
    QListWidgetItem* item = form->lstFiles()->currentItem();
    return item && item->isSelected() ? item->text() : QString();
  }

  // Clicks the list entry with this text; false when it is not listed.
  bool ClickEntry(const QString& text) {
    QListWidgetItem* item = Item(text);
    if (!item) return false;
    form->lstFiles()->scrollToItem(item);
    QTest::mouseClick(form->lstFiles()->viewport(), Qt::LeftButton, {},
                      form->lstFiles()->visualItemRect(item).center());
    return true;
  }

  bool DoubleClickEntry(const QString& text) {
    if (!ClickEntry(text)) return false;
    QTest::mouseDClick(form->lstFiles()->viewport(), Qt::LeftButton, {},
                       form->lstFiles()->visualItemRect(Item(text)).center());
    return true;
  }

  // Replaces a box's text by typing, as the user would (one change per keystroke).
  void Type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
  }

  void Click(QWidget* control, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(control, Qt::LeftButton, modifiers, control->rect().center());
  }

  // Alt+letter on the window; a button pressed this way shows its press before it clicks.
  void PressAccelerator(Qt::Key key) {
    QTest::keyClick(form.get(), key, Qt::AltModifier);
    QTest::qWait(250);
  }

  QString Status() const { return form->sbStatus()->currentMessage(); }

  TScriptedPrompts prompts;
  std::unique_ptr<TWexaForm> form;

 private:
  QListWidgetItem* Item(const QString& text) const {
    const auto found = form->lstFiles()->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
  }

  QString saved_cwd_;
  QTemporaryDir folder_;
};
