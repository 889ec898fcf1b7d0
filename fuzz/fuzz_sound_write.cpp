// Arbitrary bytes as a sound file that is then written: load, collect the record the window
// would show, write it into a scratch folder (with or without a backup) and load it again.
// The same record must come back, the page checksum must be right, and the backup must hold
// the file as it was.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "byte_utils/little_endian.h"
#include "fuzz_support.h"
#include "ogg_page.h"
#include "sound_attributes.h"
#include "sound_file.h"

namespace {

using fuzz::Require;
using namespace kelbrin;

// The record as the boxes show it and Apply collects it; the default when the shown texts do
// not validate (a NaN, a volume out of range, ...).
TSoundAttributes CollectShownRecord(const TSoundAttributes& shown, const NumberFormat& format) {
  AttrTexts texts;
  texts.BaseValue = FormatAttrNumber(shown.BaseValue, format);
  texts.MinDist = FormatAttrNumber(shown.MinDist, format);
  texts.MaxDist = FormatAttrNumber(shown.MaxDist, format);
  texts.MaxAIDist = FormatAttrNumber(shown.MaxAIDist, format);
  texts.GameTypeIndex = GameTypeIndexOf(shown.GameType);
  const CollectResult collected = CollectAttributes(texts, format);
  return collected.Record ? *collected.Record : DefaultAttributes();
}

// Recomputes the comment page checksum of a file on disk from its own bytes.
void CheckPageChecksum(fuzz::Bytes onDisk) {
  const auto pageLength = CommentPageLength(onDisk.data(), onDisk.size());
  Require(pageLength && kCommentPageStart + *pageLength <= onDisk.size(),
          "the written comment page lies inside the file");
  const std::uint32_t stored = byte_utils::ReadU32LE(&onDisk[kCommentCrcOffset]);
  std::memset(&onDisk[kCommentCrcOffset], 0, 4);
  Require(CalcPageCrc(&onDisk[kCommentPageStart], *pageLength) == stored,
          "the written checksum is the page's checksum");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Bytes original(data, data + size);
  const SoundLoadResult loaded = LoadSoundBytes(original, static_cast<std::int64_t>(size));
  if (!loaded.File.CanWrite()) return 0;

  NumberFormat format;
  format.DecimalSeparator = size % 2 == 0 ? "." : ",";
  const TSoundAttributes record = CollectShownRecord(loaded.Attributes, format);
  TSoundFile file = loaded.File;
  Require(StampRecord(file, record), "a writable load takes a record");

  fuzz::EmptyScratchFolder();
  const std::string target = fuzz::ScratchPath("sound.ogg");
  fuzz::WriteFileBytes(target, data, size);
  const bool backup = size % 3 != 0;
  const SoundWriteResult written = WriteSoundData(file, target, backup);
  Require(written.Written && written.Error == 0 && !written.Problem,
          "the write succeeds");
  Require(written.BytesWritten == file.FileSize,
          "the write reports its byte count");

  const fuzz::Bytes onDisk = fuzz::ReadFileBytes(target);
  Require(onDisk == file.FileBuffer, "the file on disk is the stamped copy");
  if (backup) {
    Require(fuzz::ReadFileBytes(target + ".bak") == original, "the backup holds the old file");
  }
  const std::size_t expectedEntries = backup ? 2 : 1;
  Require(fuzz::FolderEntries(fuzz::ScratchFolder()).size() == expectedEntries,
          "no temporary file is left behind");
  CheckPageChecksum(onDisk);

  const SoundLoadResult reloaded = LoadSoundFile(target);
  Require(reloaded.Record == RecordSource::Found, "the written record is found again");
  Require(AttributesToBytes(reloaded.Attributes) == AttributesToBytes(record),
          "the written record reads back unchanged");
  Require(!reloaded.CrcMismatch && !reloaded.WriteDue, "a written file needs no further write");
  Require(reloaded.File.FileSize == file.FileSize, "the written file has the announced size");
  fuzz::EmptyScratchFolder();
  return 0;
}
