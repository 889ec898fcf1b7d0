/*
 * Decodes a whole Ogg Vorbis sound held in memory into interleaved floats. The read, seek and tell
 * callbacks let libvorbisfile walk a byte vector as if it were a file. DecodeSound opens the
 * stream through them and reads blocks of up to 4096 frames until the end, an error, a channel
 * change or the sample cap, recording each problem it meets. DecodeSoundFile reads the file first
 * and passes its bytes on.
 */
#include "decoded_sound.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "audio_messages.h"
#include "platform/file_reader.h"
#include "platform/file_ops.h"

namespace kelbrin {

namespace {

// Read position within Bytes; the vector must outlive the decoder reading it.
struct MemorySource {
  const std::vector<uint8_t>* Bytes;
  std::size_t Position = 0;
};

size_t ReadMemory(void* into, size_t size, size_t count, void* source) {
  auto* s = static_cast<MemorySource*>(source);
  if (size == 0) return 0;
  // Copies at most what remains after Position and returns the count of whole items, like fread,
  // so 0 marks the end.
  const std::size_t n = std::min(size * count, s->Bytes->size() - s->Position);
  if (n > 0) std::memcpy(into, s->Bytes->data() + s->Position, n);
  s->Position += n;
  return n / size;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* s = static_cast<MemorySource*>(source);
  const auto size = static_cast<ogg_int64_t>(s->Bytes->size());
  const ogg_int64_t base = whence == SEEK_SET   ? 0
                           : whence == SEEK_CUR ? static_cast<ogg_int64_t>(s->Position)
                                                : size;
  // Offsets larger than the vector are refused first, so base + offset cannot overflow; a result
  // outside 0 .. size also fails with -1.
  if (offset > size || offset < -size) return -1;
  const ogg_int64_t position = base + offset;
  if (position < 0 || position > size) return -1;
  s->Position = static_cast<std::size_t>(position);
  return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemorySource*>(source)->Position); }

const char* OpenErrorText(int error) {
  switch (error) {
    case OV_ENOTVORBIS: return "it holds no Vorbis stream";
    case OV_EVERSION: return "its Vorbis version is unknown";
    case OV_EBADHEADER: return "its Vorbis headers are damaged";
    case OV_EREAD: return "it could not be read";
    default: return "its Ogg stream is damaged";
  }
}

}  // namespace

DecodeResult DecodeSound(const std::vector<uint8_t>& bytes, std::size_t maxSamples) {
  DecodeResult result;
  MemorySource source{&bytes};
  OggVorbis_File file;
  // No close callback: the bytes belong to the caller, so ov_clear has nothing to close.
  const ov_callbacks callbacks = {ReadMemory, SeekMemory, nullptr, TellMemory};
  if (const int error = ov_open_callbacks(&source, &file, nullptr, 0, callbacks); error != 0) {
    result.Problems.emplace_back(kNotDecodable, OpenErrorText(error));
    return result;
  }
  // From here on every return clears the decoder, the early one for bad headers included.
  struct ClearOnExit {
    OggVorbis_File& file;
    ~ClearOnExit() { ov_clear(&file); }
  } clear{file};

  const vorbis_info* info = ov_info(&file, -1);
  if (info == nullptr || info->channels <= 0 || info->rate <= 0) {
    result.Problems.emplace_back(kNotDecodable, "its Vorbis headers are damaged");
    return result;
  }
  DecodedSound sound;
  sound.Channels = info->channels;
  sound.SampleRate = info->rate;
  const auto channels = static_cast<std::size_t>(sound.Channels);
  // The cap counts samples over all channels: a cap of 44100 with 2 channels allows 22050 frames.
  const std::size_t maxFrames = maxSamples / channels;
  // The length the last page gives, when it is believable, saves growing the buffer.
  const ogg_int64_t total = ov_pcm_total(&file, -1);
  if (total > 0) sound.Samples.reserve(std::min<std::size_t>(static_cast<std::size_t>(total), maxFrames) * channels);

  std::size_t frames = 0;
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    // Each read asks for at most 4096 frames, and fewer near the cap, so the cap is never overrun.
    const int wanted = static_cast<int>(std::min<std::size_t>(4096, maxFrames - frames));
    if (wanted == 0) {
      // Reaching the cap is reported as a cut, in whole seconds kept: 22050 frames at 22050 Hz
      // give 1.
      result.Problems.emplace_back(kDecodeTooLong, static_cast<long long>(frames) / sound.SampleRate);
      break;
    }
    const long got = ov_read_float(&file, &pcm, wanted, &section);
    if (got == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
    if (got < 0) {
      result.Problems.emplace_back(kDecodeStoppedEarly, static_cast<long long>(frames));
      break;
    }
    // 0 is the stream's end: the sound is complete and no problem is recorded.
    if (got == 0) break;
    // A chained stream may change its channel count; only the first stream's is played.
    const vorbis_info* now = ov_info(&file, section);
    if (now == nullptr || now->channels != sound.Channels) break;
    for (long i = 0; i < got; ++i) {
      // ov_read_float gives one array per channel; they are interleaved here frame by frame.
      for (std::size_t c = 0; c < channels; ++c) sound.Samples.push_back(pcm[c][i]);
    }
    frames += static_cast<std::size_t>(got);
  }
  // After a decoding error the frames decoded so far are still kept as the sound.
  result.Sound = std::move(sound);
  return result;
}

DecodeResult DecodeSoundFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  // The decoded samples are capped; the file read is capped to match at a generous ratio.
  constexpr std::uint64_t kMaxFileSize = std::uint64_t{1} << 30;
  if (const int error = platform::ReadWholeFile(path, kMaxFileSize, bytes); error != 0) {
    DecodeResult result;
    // A failed read gives no Sound, only the system's reason.
    result.Problems.emplace_back(kSoundUnreadable, platform::SystemMessage(error));
    return result;
  }
  return DecodeSound(bytes);
}

}  // namespace kelbrin
