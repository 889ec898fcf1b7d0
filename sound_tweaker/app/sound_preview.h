#pragma once
// Hearing and seeing the selected sound in the window: a Play/Stop button, the listener's
// distance and the waveform. The sound is decoded and its picture computed on a worker
// thread; playback runs on the audio output's own thread, so the window never waits.
#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "decoded_sound.h"
#include "sound_player.h"
#include "waveform.h"

class QLabel;
class QPushButton;
class QTimer;
class QWidget;
class TDistanceSlider;
class TWaveformView;

// The record's numbers as the boxes show them now (edits included), for playing.
struct PreviewRecord {
  float BaseVolume = 1.0f;
  float MinDist = 0.0f;
  float MaxDist = 0.0f;
  float MaxAIDist = 0.0f;
};

class TSoundPreview : public QObject {
  Q_OBJECT
 public:
  // Creates its controls in `parent`, from `top` down.
  TSoundPreview(QWidget* parent, int top);
  ~TSoundPreview() override;

  // A newly selected sound: stops what plays, reads and decodes the file at `path` on a
  // worker.
  void Load(const std::string& path);
  // No sound selected.
  void Clear();
  void SetRecord(const PreviewRecord& record);
  // Play, or Stop when playing.
  void TogglePlay();
  void Stop();

  QPushButton* btnPlay() const { return btnPlay_; }
  TDistanceSlider* trkDistance() const { return trkDistance_; }
  QLabel* lblDistance() const { return lblDistance_; }
  TWaveformView* pbWaveform() const { return pbWaveform_; }
  bool IsPlaying() const { return player_.IsPlaying(); }
  // The gain playback has now, or would start with.
  float CurrentGain() const;
  // The sound decoded last (nothing while decoding or when it could not be decoded).
  std::shared_ptr<const kelbrin::DecodedSound> Sound() const { return sound_; }

 signals:
  // A text for the status bar: why nothing plays, or what was wrong with the sound.
  void status(const QString& text);
  // The worker's result was taken in (for tests).
  void decoded();

 private:
  void Decoded(int generation, std::shared_ptr<const kelbrin::DecodedSound> sound,
               std::vector<std::vector<kelbrin::PeakColumn>> peaks, QString problems);
  void UpdateDistance();
  void Follow();  // the position line and the button while playing
  float Distance() const;

  QPushButton* btnPlay_;
  QLabel* lblDistance_;
  TDistanceSlider* trkDistance_;
  TWaveformView* pbWaveform_;
  QTimer* follow_;
  kelbrin::SoundPlayer player_;
  std::shared_ptr<const kelbrin::DecodedSound> sound_;
  PreviewRecord record_;
  // The newest sound asked for; a worker whose sound is older gives up or is ignored.
  std::shared_ptr<std::atomic<int>> latest_ = std::make_shared<std::atomic<int>>(0);
  bool play_when_decoded_ = false;
};
