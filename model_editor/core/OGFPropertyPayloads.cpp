/*
 * Encodes and decodes the payloads of the user-data, motion-reference, LOD and bone-name chunks.
 * Readers of counted or zero-terminated data go through two helpers. ReadCount bounds a leading
 * count by the payload size. ReadZeroString advances a shared offset past each string. Failures
 * become messages that name the chunk and the offset. Each writer builds the layout its reader
 * parses. For user data and the LOD reference, the writer takes back the zeroEnded flag or the
 * ending that the reader reported, so the model's own form is kept.
 */
#include "OGFPropertyPayloads.h"

#include <algorithm>

#include "ModelMessages.h"
#include "OGFFile.h"
#include "byte_utils/little_endian.h"

namespace {

// These bytes follow a bone's two names; ReadBoneNamesPayload steps over them without reading
// them.
constexpr std::size_t kBoneBoxBytes = 60;

messages::Message NoZeroMessage(std::int32_t id, std::size_t at) {
  return messages::Message(tavrin::kPayloadNoZero, OgfChunkName(id), at);
}

messages::Message CutShortMessage(std::int32_t id, std::size_t at) {
  return messages::Message(tavrin::kPayloadCutShort, OgfChunkName(id), at);
}

messages::Message CountMessage(std::int32_t id, std::uint32_t count, std::size_t size) {
  return messages::Message(tavrin::kPayloadCount, OgfChunkName(id), count, size);
}

// Reads the zero-terminated string at `at` and moves past its zero.
tavrin::Result ReadZeroString(const TData& payload, std::int32_t id, std::size_t& at,
                              std::string& out) {
  // Scans from `at` for the first zero. The string excludes the zero, and `at` moves one past it:
  // bytes 'a', 'b', 0 read from 0 give "ab" and an `at` of 3.
  for (std::size_t end = at; end < payload.size(); ++end) {
    if (payload[end] != 0) continue;
    out.assign(payload.begin() + static_cast<std::ptrdiff_t>(at),
               payload.begin() + static_cast<std::ptrdiff_t>(end));
    at = end + 1;
    return {};
  }
  // When no zero comes before the end, the refusal reports the offset where the string began, and
  // `out` and `at` are left untouched.
  return NoZeroMessage(id, at);
}

// Reads the leading count, refusing one that cannot fit `perItem` bytes each in the payload.
tavrin::Result ReadCount(const TData& payload, std::int32_t id, std::size_t perItem,
                         std::uint32_t& count) {
  // Fewer than four bytes cannot hold the count, so the refusal reports offset 0.
  if (payload.size() < 4) return CutShortMessage(id, 0);
  count = byte_utils::ReadU32LE(payload.data());
  // The product is taken in 64 bits and acts as a minimum size. With count 5 and perItem 62, 310
  // bytes must follow the count, so a 300-byte payload is refused before anything is resized.
  if (static_cast<std::uint64_t>(count) * perItem > payload.size() - 4) {
    return CountMessage(id, count, payload.size());
  }
  return {};
}

void AppendZeroString(TData& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
}

}  // namespace

void ReadUserDataPayload(const TData& payload, std::string& text, bool& zeroEnded) {
  // Without a zero, `zero` is end(): the whole payload becomes the text and zeroEnded is false.
  // Bytes after a zero are not part of the text.
  const auto zero = std::find(payload.begin(), payload.end(), std::uint8_t{0});
  zeroEnded = zero != payload.end();
  text.assign(payload.begin(), zero);
}

TData UserDataPayload(const std::string& text, bool zeroEnded) {
  TData out(text.begin(), text.end());
  if (zeroEnded) out.push_back(0);
  return out;
}

tavrin::Result ReadMotionRefsPayload(const TData& payload, std::vector<std::string>& names) {
  names.clear();
  std::string list;
  std::size_t at = 0;
  if (tavrin::Result read = ReadZeroString(payload, kOgfMotionRefsChunk, at, list); !read) {
    return read;
  }
  // An empty list string gives no names rather than one empty name.
  if (list.empty()) return {};
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = list.find(',', start);
    // A length of npos takes the rest of the string. "a,,b" gives "a", "" and "b", and a trailing
    // comma adds an empty last name.
    names.push_back(list.substr(start, comma == std::string::npos ? comma : comma - start));
    if (comma == std::string::npos) return {};
    start = comma + 1;
  }
}

TData MotionRefsPayload(const std::vector<std::string>& names) {
  std::string list;
  // Names are joined with bare commas and nothing is escaped; MotionRefProblem refuses names
  // holding a comma before they are written.
  for (std::size_t i = 0; i < names.size(); ++i) list += (i > 0 ? "," : "") + names[i];
  TData out;
  AppendZeroString(out, list);
  return out;
}

tavrin::Result ReadMotionRefs2Payload(const TData& payload, std::vector<std::string>& names) {
  names.clear();
  std::uint32_t count = 0;
  // With perItem 1, each string needs at least its zero byte, so the count can be at most the
  // payload size minus 4.
  if (tavrin::Result counted = ReadCount(payload, kOgfMotionRefs2Chunk, 1, count); !counted) {
    return counted;
  }
  std::size_t at = 4;
  names.resize(count);
  for (std::string& name : names) {
    if (tavrin::Result read = ReadZeroString(payload, kOgfMotionRefs2Chunk, at, name); !read) {
      return read;
    }
  }
  return {};
}

TData MotionRefs2Payload(const std::vector<std::string>& names) {
  TData out;
  // The count is names.size() narrowed to 32 bits.
  byte_utils::AppendU32LE(out, static_cast<std::uint32_t>(names.size()));
  for (const std::string& name : names) AppendZeroString(out, name);
  return out;
}

void ReadLodPayload(const TData& payload, std::string& reference, std::string& ending) {
  std::size_t end = 0;
  // The reference stops at the first zero, CR or LF. "tree\r\n" gives reference "tree" and ending
  // "\r\n"; a payload with none of these is all reference with an empty ending.
  while (end < payload.size() && payload[end] != 0 && payload[end] != '\r' && payload[end] != '\n')
    ++end;
  reference.assign(payload.begin(), payload.begin() + static_cast<std::ptrdiff_t>(end));
  ending.assign(payload.begin() + static_cast<std::ptrdiff_t>(end), payload.end());
}

TData LodPayload(const std::string& reference, const std::string& ending) {
  TData out(reference.begin(), reference.end());
  // The saved ending is appended as it was, so the old terminator and any bytes after it are kept.
  out.insert(out.end(), ending.begin(), ending.end());
  return out;
}

tavrin::Result ReadBoneNamesPayload(const TData& payload, std::vector<ROgfBone>& bones) {
  bones.clear();
  std::uint32_t count = 0;
  // Each bone needs at least two zero bytes plus its 60-byte box, 62 bytes in all, which bounds
  // the count before `bones` is sized.
  if (tavrin::Result counted = ReadCount(payload, kOgfBoneNamesChunk, 2 + kBoneBoxBytes, count);
      !counted) {
    return counted;
  }
  std::size_t at = 4;
  bones.resize(count);
  for (ROgfBone& bone : bones) {
    // The name is read before the parent, both through the same moving offset.
    for (std::string* name : {&bone.Name, &bone.Parent}) {
      if (tavrin::Result read = ReadZeroString(payload, kOgfBoneNamesChunk, at, *name); !read) {
        return read;
      }
    }
    // After ReadZeroString, `at` is at most payload.size(), so this subtraction cannot wrap. A box
    // cut short is reported at its offset.
    if (payload.size() - at < kBoneBoxBytes) return CutShortMessage(kOgfBoneNamesChunk, at);
    at += kBoneBoxBytes;
  }
  return {};
}
