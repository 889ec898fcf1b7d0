// Pictures of the window for the documentation: a folder of generated sounds with one
// selected, and a sound without a record showing the inserted-record strip.
// Usage: kelbrin_screenshots <output folder>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "browser_window.h"
#include "control_hints.h"
#include "file_list_box.h"
#include "qt_support/tooltip_delay_style.h"
#include "scripted_prompts.h"
#include "sound_fixtures.h"
#include "sound_preview.h"
#include "window_texts.h"

namespace {

using kelbrin::testing::RecordBytes;
using kelbrin::testing::SoundFixtureOptions;

// The name is appended to the folder as it stands, so the folder must end in a separator; main
// passes one ending in '/'.
void WriteSound(const QString& folder, const char* name, SoundFixtureOptions options) {
  kelbrin::testing::WriteWholeFile((folder + name).toStdString(),
                                   kelbrin::testing::MakeSoundFile(options));
}

// Makes two empty subfolders and four generated sounds. Three of the sounds carry a record built
// by RecordBytes, and radio_chatter.ogg has none, which is what the second picture needs.
void MakeSampleFolder(const QString& folder) {
  QDir(folder).mkdir("ambient");
  QDir(folder).mkdir("weapons");
  SoundFixtureOptions shot;
  shot.FirstComment = RecordBytes(3, 5.0f, 150.0f, 1.0f, 0x80200000, 120.0f);
  WriteSound(folder, "pistol_shot.ogg", shot);
  SoundFixtureOptions steps;
  // This sound is stereo, 44100 Hz and 1.5 seconds long; the others keep the fixture's defaults.
  steps.Channels = 2;
  steps.SampleRate = 44100;
  steps.Seconds = 1.5;
  steps.FirstComment = RecordBytes(3, 1.5f, 30.0f, 0.8f, 0x20008000, 25.0f);
  WriteSound(folder, "npc_step_gravel.ogg", steps);
  SoundFixtureOptions wind;
  wind.FirstComment = RecordBytes(3, 10.0f, 400.0f, 0.6f, 0x08000080, 0.0f);
  WriteSound(folder, "wind_loop.ogg", wind);
  WriteSound(folder, "radio_chatter.ogg", SoundFixtureOptions{});  // no record yet
}

// Selects the sound and waits until its waveform is drawn.
bool Select(TWexaForm& form, const QString& name) {
  const auto found = form.lstFiles()->findItems(name, Qt::MatchExactly);
  // A name not found in the list fails the whole run.
  if (found.isEmpty()) return false;
  QEventLoop waiting;
  // Connected before the selection, so a decoded signal sent during it is not missed; the
  // 20-second timer ends the wait if no signal comes.
  QObject::connect(form.preview(), &TSoundPreview::decoded, &waiting, &QEventLoop::quit);
  QTimer::singleShot(20000, &waiting, &QEventLoop::quit);
  form.lstFiles()->setCurrentItem(found.first());
  // The signal is emitted by hand after the item is made current, as a user's choice would send
  // it.
  emit form.lstFiles()->userSelected();
  // If the sound was already taken in during the emit, the loop is skipped. Otherwise it runs
  // until decoded or the timeout, and decoded is also sent when decoding fails.
  if (!form.preview()->Sound()) waiting.exec();
  return true;
}

bool Save(TWexaForm& form, const QString& path) {
  // The window is grabbed into a pixmap and saved in the format given by the path's suffix.
  const bool saved = form.grab().save(path);
  std::fprintf(stderr, "%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
  return saved;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kelbrin_screenshots <output folder>\n");
    // The exit code is 2 for wrong usage, 1 when a selection or save failed, and 0 when both
    // pictures were written.
    return 2;
  }
  QApplication application(argc, argv);
  QApplication::setApplicationName(kApplicationTitle);
  QApplication::setStyle(new qt_support::TooltipDelayStyle(kTooltipDelayMs));
  const QString output = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + "/";

  QTemporaryDir sounds(QDir::tempPath() + "/sounds-XXXXXX");
  // canonicalPath resolves links in the temporary folder's path, and the trailing '/' lets
  // WriteSound append names to it.
  const QString folder = QDir(sounds.path()).canonicalPath() + "/";
  MakeSampleFolder(folder);

  TScriptedPrompts prompts;
  TWexaForm form(prompts, folder);
  form.show();

  int result = 1;
  // Runs half a second into the event loop so the window is shown first; the loop keeps running
  // through the decoding until exit is called.
  QTimer::singleShot(500, [&] {
    bool ok = Select(form, "npc_step_gravel.ogg") && Save(form, output + "kelbrin-main.png");
    // The && stops at the first failure, so the second picture is taken only after the first one
    // was saved.
    ok = ok && Select(form, "radio_chatter.ogg") && Save(form, output + "kelbrin-inserted.png");
    result = ok ? 0 : 1;
    QApplication::exit(result);
  });
  application.exec();
  return result;
}
