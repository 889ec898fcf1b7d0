// Hearing the selected sound: the format in the info lines, playback at the box's volume and
// the chosen distance through SDL2's file-writing output (never a real device), Space, the
// waveform, and a machine without audio output.
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>
#include <cstring>

#include "distance_falloff.h"
#include "distance_slider.h"
#include "sound_preview.h"
#include "waveform_view.h"
#include "window_harness.h"

namespace {

QStringList InfoLines(const TWexaForm& form) {
  QStringList lines;
  for (int i = 0; i < form.cmbInfo()->count(); ++i) lines << form.cmbInfo()->itemText(i);
  return lines;
}

kelbrin::testing::SoundFixtureOptions Shape(int channels, long rate, double seconds) {
  kelbrin::testing::SoundFixtureOptions options;
  options.Channels = channels;
  options.SampleRate = rate;
  options.Seconds = seconds;
  options.FirstComment = kelbrin::testing::RecordBytes(3, 2.0f, 40.0f, 0.5f, 0x20008000u, 25.0f);
  return options;
}

// Audio goes to a file in the test's folder, `delay` ms per buffer.
QString UseFileOutput(const WindowHarness& h, const char* delay) {
  const QString out = h.Shown("output.raw");
  qputenv("SDL_AUDIODRIVER", "disk");
  qputenv("SDL_DISKAUDIOFILE", out.toLocal8Bit());
  qputenv("SDL_DISKAUDIODELAY", delay);
  return out;
}

bool WaitDecoded(TWexaForm& form) {
  if (form.preview()->Sound()) return true;
  QSignalSpy decoded(form.preview(), &TSoundPreview::decoded);
  return decoded.wait(20000);
}

}  // namespace

class WindowPreviewTest : public QObject {
  Q_OBJECT

 private slots:
  void infoLinesShowTheLengthAndTheEnginesLimits() {
    WindowHarness h;
    h.WriteSound("stereo.ogg", Shape(2, 22050, 0.25));
    h.WriteSound("mono.ogg", Shape(1, 44100, 1.5));
    h.Open();
    QVERIFY(h.ClickEntry("stereo.ogg"));
    const QStringList stereo = InfoLines(*h.form);
    QVERIFY2(stereo.contains("Length:                         0.250 s (5512 samples)"),
             qPrintable(stereo.join('\n')));
    QVERIFY(stereo.contains("  ** sample rate 22050 Hz: the game expects 44100 Hz **"));
    QVERIFY(stereo.contains("  ** 2 channels: the game positions only mono sounds **"));
    // The load's own lines come first, as before.
    QVERIFY(stereo.first().startsWith("Number of channels:  2"));

    QVERIFY(h.ClickEntry("mono.ogg"));
    const QStringList mono = InfoLines(*h.form);
    QVERIFY(mono.contains("Length:                         1.500 s (66150 samples)"));
    QVERIFY(!mono.join('\n').contains("**"));
  }

  void playsAtTheBoxVolumeAndTheDistanceChosen() {
#ifdef _WIN32
    // SDL's file-writing output of the Windows build ignores SDL_DISKAUDIOFILE; the samples
    // are checked on Linux only until that is sorted out.
    QSKIP("SDL's file-writing output ignores SDL_DISKAUDIOFILE in the Windows build");
#endif
    WindowHarness h;
    const QString out = UseFileOutput(h, "1");
    h.WriteSound("a.ogg", Shape(1, 22050, 0.25));
    h.WriteSound("b.ogg", Shape(2, 44100, 0.5));
    h.Open();
    QVERIFY(h.ClickEntry("a.ogg"));
    TSoundPreview& preview = *h.form->preview();
    QVERIFY(WaitDecoded(*h.form));

    // The AI distance is marked; the slider runs a quarter beyond the max distance.
    QCOMPARE(preview.trkDistance()->Mark(), 250);
    QCOMPARE(preview.trkDistance()->maximum(), 500);
    // An edit is heard before Apply.
    h.Type(h.form->txtBaseValue(), "0.8");
    QVERIFY(h.form->btnApply()->isEnabled());
    preview.trkDistance()->setValue(100);  // 10 m
    const float gain = kelbrin::PlaybackGain(0.8f, 10.0f, 2.0f, 40.0f);
    QCOMPARE(preview.CurrentGain(), gain);
    QCOMPARE(preview.lblDistance()->text(), QStringLiteral("10.0 m: gain 0.20"));

    // Space in a box types a space there and plays nothing.
    QTest::keyClick(h.form->txtMinDist(), Qt::Key_Space);
    QVERIFY(!preview.IsPlaying());
    QVERIFY(h.form->txtMinDist()->text().contains(' '));
    h.Type(h.form->txtMinDist(), "2");

    // Space on the list plays.
    h.form->lstFiles()->setFocus();
    QTest::keyClick(h.form->lstFiles(), Qt::Key_Space);
    QCOMPARE(preview.btnPlay()->text(), QStringLiteral("Stop"));
    QTRY_VERIFY_WITH_TIMEOUT(!preview.IsPlaying(), 20000);
    preview.Stop();
    QCOMPARE(preview.btnPlay()->text(), QStringLiteral("Play"));

    const auto sound = preview.Sound();
    const kelbrin::testing::Bytes raw = kelbrin::testing::ReadWholeFile(qt_support::PathFromQString(out));
    QVERIFY(raw.size() / sizeof(float) >= sound->Samples.size());
    std::vector<float> written(raw.size() / sizeof(float));
    std::memcpy(written.data(), raw.data(), written.size() * sizeof(float));
    for (std::size_t i = 0; i < sound->Samples.size(); ++i) {
      if (written[i] != sound->Samples[i] * gain) {
        QFAIL(qPrintable(QStringLiteral("sample %1: %2, not %3")
                             .arg(i).arg(written[i]).arg(sound->Samples[i] * gain)));
      }
    }
    // The picture: one band per channel, a column per pixel.
    QCOMPARE(preview.pbWaveform()->Peaks().size(), std::size_t{1});
    QCOMPARE(static_cast<int>(preview.pbWaveform()->Peaks()[0].size()),
             preview.pbWaveform()->width() - 2);
  }

  void selectingAnotherSoundOrClosingStops() {
    WindowHarness h;
    UseFileOutput(h, "40");  // slow enough to be still playing when the next sound is chosen
    h.WriteSound("a.ogg", Shape(1, 44100, 3.0));
    h.WriteSound("b.ogg", Shape(2, 22050, 0.5));
    h.Open();
    QVERIFY(h.ClickEntry("a.ogg"));
    TSoundPreview& preview = *h.form->preview();
    QVERIFY(WaitDecoded(*h.form));
    h.Click(preview.btnPlay());
    QVERIFY(preview.IsPlaying());
    // The position plays along on the waveform.
    QTRY_VERIFY_WITH_TIMEOUT(preview.pbWaveform()->Position() > 0.0, 20000);

    QVERIFY(h.ClickEntry("b.ogg"));
    QVERIFY(!preview.IsPlaying());
    QCOMPARE(preview.pbWaveform()->Position(), -1.0);
    QVERIFY(WaitDecoded(*h.form));
    QCOMPARE(preview.Sound()->Channels, 2);
    QCOMPARE(preview.pbWaveform()->Peaks().size(), std::size_t{2});

    h.Click(preview.btnPlay());
    QVERIFY(preview.IsPlaying());
    h.form->close();
    QVERIFY(!preview.IsPlaying());
  }

  void noAudioOutputSaysSoInTheStatusBar() {
    WindowHarness h;
    qputenv("SDL_AUDIODRIVER", "no-such-output");
    h.WriteSound("a.ogg", Shape(1, 44100, 0.25));
    h.Open();
    QVERIFY(h.ClickEntry("a.ogg"));
    QVERIFY(WaitDecoded(*h.form));
    h.Click(h.form->preview()->btnPlay());
    QVERIFY(!h.form->preview()->IsPlaying());
    QVERIFY2(h.Status().startsWith(" No audio output to play on: "), qPrintable(h.Status()));
    QCOMPARE(h.form->preview()->btnPlay()->text(), QStringLiteral("Play"));
  }

  void nothingSelectedNothingToPlay() {
    WindowHarness h;
    h.WriteBytes("not.ogg", "not a sound");
    h.Open();
    QVERIFY(!h.form->preview()->btnPlay()->isEnabled());
    QVERIFY(h.ClickEntry("not.ogg"));
    QVERIFY(!h.form->preview()->btnPlay()->isEnabled());
    QTest::keyClick(h.form->lstFiles(), Qt::Key_Space);
    QVERIFY(!h.form->preview()->IsPlaying());
  }
};

QTEST_MAIN(WindowPreviewTest)
#include "window_preview_tests.moc"
