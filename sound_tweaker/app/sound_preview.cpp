/*
 * Builds the preview's controls in the parent widget and ties them together. Load decodes a file
 * on the global thread pool, Decoded takes the result back on the window's thread, and TogglePlay,
 * Stop and Follow drive the player and the waveform's position line. Load, Clear and the
 * destructor all bump a shared atomic counter, latest_. Each worker carries the value it was
 * started with, and its result is dropped unless that value still matches. SetRecord sets the
 * slider's range from the record's distances, and UpdateDistance turns the slider into the gain
 * that the label shows and the player uses.
 */
#include "sound_preview.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

#include "distance_falloff.h"
#include "distance_slider.h"
#include "preview_messages.h"
#include "waveform_view.h"

namespace {

QString Text(const messages::Message& message) {
  return QString::fromStdString(messages::Render(message, messages::Language::kEnglish));
}

QString Number(double value, int decimals) { return QString::number(value, 'f', decimals); }

// For example, a slider value of 125 reads as 12.5 m in Distance().
constexpr int kTenths = 10;  // the slider counts tenths of a metre

}  // namespace

TSoundPreview::TSoundPreview(QWidget* parent, int top) : QObject(parent) {
  pbWaveform_ = new TWaveformView(parent);
  pbWaveform_->setObjectName(QStringLiteral("pbWaveform"));
  pbWaveform_->setGeometry(14, top, 431, 34);

  btnPlay_ = new QPushButton(parent);
  btnPlay_->setObjectName(QStringLiteral("btnPlay"));
  btnPlay_->setText(Text(messages::Message(kelbrin::kPlayCaption)));
  btnPlay_->setGeometry(14, top + 40, 75, 25);
  btnPlay_->setAutoDefault(false);
  btnPlay_->setFocusPolicy(Qt::TabFocus);
  btnPlay_->setStatusTip(Text(messages::Message(kelbrin::kPreviewHint)));

  trkDistance_ = new TDistanceSlider(parent);
  trkDistance_->setObjectName(QStringLiteral("trkDistance"));
  trkDistance_->setGeometry(100, top + 40, 205, 25);
  trkDistance_->setStatusTip(Text(messages::Message(kelbrin::kDistanceHint)));

  lblDistance_ = new QLabel(parent);
  lblDistance_->setObjectName(QStringLiteral("lblDistance"));
  lblDistance_->setGeometry(312, top + 40, 133, 25);

  follow_ = new QTimer(this);
  follow_->setInterval(30);
  connect(follow_, &QTimer::timeout, this, &TSoundPreview::Follow);
  connect(btnPlay_, &QPushButton::clicked, this, &TSoundPreview::TogglePlay);
  connect(trkDistance_, &QSlider::valueChanged, this, &TSoundPreview::UpdateDistance);
  // Starts with the button disabled and the caption empty until Load is called.
  Clear();
}

TSoundPreview::~TSoundPreview() {
  latest_->fetch_add(1);  // a worker still running gives its result to no one
  player_.Stop();
}

void TSoundPreview::Clear() {
  Stop();
  // Bumping the counter makes any decode in flight give up or be ignored.
  latest_->fetch_add(1);
  sound_.reset();
  play_when_decoded_ = false;
  pbWaveform_->SetCaption(QString());
  btnPlay_->setEnabled(false);
}

void TSoundPreview::Load(const std::string& path) {
  Stop();
  // fetch_add returns the old value, so adding one gives this load's number: a counter at 3
  // becomes 4, and this load is generation 4.
  const int generation = latest_->fetch_add(1) + 1;
  sound_.reset();
  play_when_decoded_ = false;
  // The button is enabled while decoding, so a click can queue playback through
  // play_when_decoded_.
  btnPlay_->setEnabled(true);
  pbWaveform_->SetCaption(Text(messages::Message(kelbrin::kDecodingCaption)));
  // The peak columns number the view's width less two, never fewer than one; a 431-wide view gives
  // 429.
  const int columns = std::max(1, pbWaveform_->width() - 2);
  QPointer<TSoundPreview> self(this);
  // The worker holds its own share of the counter and only a guarded pointer to the preview. The
  // counter therefore lives on after the preview, and the pointer reads null once the preview is
  // gone.
  std::shared_ptr<std::atomic<int>> latest = latest_;
  QThreadPool::globalInstance()->start([self, latest, generation, columns, path] {
    // Arrowing through the list asks for many sounds; only the newest is worth decoding.
    if (latest->load() != generation) return;
    kelbrin::DecodeResult result = kelbrin::DecodeSoundFile(path);
    std::shared_ptr<const kelbrin::DecodedSound> sound;
    std::vector<std::vector<kelbrin::PeakColumn>> peaks;
    if (result.Sound) {
      peaks = kelbrin::WaveformPeaks(*result.Sound, columns);
      sound = std::make_shared<const kelbrin::DecodedSound>(std::move(*result.Sound));
    }
    const QString problems = QString::fromStdString(
        messages::Render(result.Problems, messages::Language::kEnglish, " "));
    // Checked again after the slow decode, so a result overtaken in the meantime is not even
    // posted.
    if (latest->load() != generation) return;
    // The window's thread takes the result, if the preview is still there.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, generation, sound, peaks = std::move(peaks), problems]() mutable {
          if (self) self->Decoded(generation, sound, std::move(peaks), problems);
        },
        Qt::QueuedConnection);
  });
}

void TSoundPreview::Decoded(int generation, std::shared_ptr<const kelbrin::DecodedSound> sound,
                            std::vector<std::vector<kelbrin::PeakColumn>> peaks,
                            QString problems) {
  // A third check, on the window's thread: a Load or Clear that came before this result was
  // delivered has made it stale.
  if (generation != latest_->load()) return;
  sound_ = std::move(sound);
  if (sound_) {
    pbWaveform_->SetPeaks(std::move(peaks));
  } else {
    // On failure the caption carries the problems text, and the button stays disabled until the
    // next Load.
    pbWaveform_->SetCaption(Text(messages::Message(kelbrin::kNoSoundCaption, problems.toStdString())));
    btnPlay_->setEnabled(false);
  }
  if (!problems.isEmpty()) emit status(QLatin1Char(' ') + problems);
  // std::exchange always clears the flag, and playback starts only if a click came while decoding
  // and the sound did decode.
  if (sound_ && std::exchange(play_when_decoded_, false)) TogglePlay();
  emit decoded();
}

void TSoundPreview::SetRecord(const PreviewRecord& record) {
  record_ = record;
  // From 0 to a quarter beyond the max distance, so that the silence past it can be heard.
  const float maxDist = std::isfinite(record.MaxDist) ? std::clamp(record.MaxDist, 1.0f, 100000.0f) : 100.0f;
  const int top = static_cast<int>(std::ceil(maxDist * 1.25f * kTenths));
  // The slider's signals are blocked because setRange can move the value and fire valueChanged;
  // UpdateDistance is called once below instead.
  const QSignalBlocker quiet(trkDistance_);
  trkDistance_->setRange(0, top);
  trkDistance_->setPageStep(std::max(1, top / 10));
  // The mark sits at MaxAIDist in tenths, so 25 m gives 250; -1 is passed when that distance is
  // negative or not finite.
  trkDistance_->SetMark(std::isfinite(record.MaxAIDist) && record.MaxAIDist >= 0.0f
                            ? static_cast<int>(std::lround(record.MaxAIDist * kTenths))
                            : -1);
  UpdateDistance();
}

float TSoundPreview::Distance() const {
  return static_cast<float>(trkDistance_->value()) / kTenths;
}

float TSoundPreview::CurrentGain() const {
  return kelbrin::PlaybackGain(record_.BaseVolume, Distance(), record_.MinDist, record_.MaxDist);
}

void TSoundPreview::UpdateDistance() {
  const float gain = CurrentGain();
  lblDistance_->setText(Text(messages::Message(kelbrin::kDistanceText,
                                               Number(Distance(), 1).toStdString(),
                                               Number(gain, 2).toStdString())));
  // The player gets the new gain whether or not it is playing.
  player_.SetGain(gain);
}

void TSoundPreview::TogglePlay() {
  // Stopping is checked first, so a call while playing stops whatever the button's state.
  if (player_.IsPlaying()) {
    Stop();
    return;
  }
  // The button is disabled after Clear or a failed decode, and then nothing plays.
  if (!btnPlay_->isEnabled()) return;
  if (!sound_) {
    play_when_decoded_ = true;  // still decoding: it plays once it can
    return;
  }
  // Play returns a message when it cannot start; that message goes to the status bar, and the
  // button keeps its Play caption.
  if (const auto problem = player_.Play(sound_, CurrentGain())) {
    emit status(QLatin1Char(' ') + Text(*problem));
    return;
  }
  btnPlay_->setText(Text(messages::Message(kelbrin::kStopCaption)));
  emit status(Text(messages::Message(kelbrin::kPlayingStatus, Number(Distance(), 1).toStdString(),
                                     Number(CurrentGain(), 2).toStdString())));
  // While playing, follow_ fires every 30 ms to move the position line.
  follow_->start();
}

void TSoundPreview::Stop() {
  player_.Stop();
  play_when_decoded_ = false;
  follow_->stop();
  pbWaveform_->SetPosition(-1.0);
  btnPlay_->setText(Text(messages::Message(kelbrin::kPlayCaption)));
}

void TSoundPreview::Follow() {
  // Stops everything once the player has stopped on its own. It also keeps the division below from
  // running with zero frames.
  if (!player_.IsPlaying() || !sound_ || sound_->Frames() == 0) {
    Stop();
    return;
  }
  // The position is a fraction of the whole sound: frame 22050 of 66150 puts the line a third of
  // the way along.
  pbWaveform_->SetPosition(static_cast<double>(player_.Position()) /
                           static_cast<double>(sound_->Frames()));
}
