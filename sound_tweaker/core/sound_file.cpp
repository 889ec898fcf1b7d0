#include "sound_file.h"

namespace kelbrin {

bool TSoundFile::CanWrite() const { return false; }

SoundLoadResult LoadSoundFile(const std::string&) { return {}; }
SoundLoadResult LoadSoundBytes(std::vector<uint8_t>, int64_t) { return {}; }
bool StampRecord(TSoundFile&, const TSoundAttributes&) { return false; }
SoundWriteResult WriteSoundData(const TSoundFile&, const std::string&, bool) { return {}; }

}  // namespace kelbrin
