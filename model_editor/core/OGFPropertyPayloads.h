#pragma once
// The payloads of the model chunks that hold what modders edit after the meshes: user data,
// motion references (two forms), the LOD reference, and the bone names shown with them.
// Strings are raw Windows-1251 bytes. A reader given a malformed payload (a count that runs
// past the chunk, a string without its zero) is refused with a message naming the chunk.
#include <cstdint>
#include <string>
#include <vector>

#include "ChunkedFile.h"
#include "Result.h"

inline constexpr std::int32_t kOgfBoneNamesChunk = 13;
inline constexpr std::int32_t kOgfUserDataChunk = 17;
inline constexpr std::int32_t kOgfMotionRefsChunk = 19;  // one comma-separated string
inline constexpr std::int32_t kOgfLodsChunk = 23;
inline constexpr std::int32_t kOgfMotionRefs2Chunk = 24;  // a count, then the strings

struct ROgfBone {
  std::string Name;
  std::string Parent;  // empty for the root
};

// Chunk 17: the model's settings as text. Models mostly end it with a zero (bytes after the
// zero are left unread), but the game reads the chunk's bytes as text and needs none: without
// a zero the text is the whole payload. `zeroEnded` tells which form the payload has, so that
// an edited text is written back in the model's own form.
void ReadUserDataPayload(const TData& payload, std::string& text, bool& zeroEnded);
TData UserDataPayload(const std::string& text, bool zeroEnded);

// Chunk 19: the names of one zero-terminated string split at each comma; "" is no name.
tavrin::Result ReadMotionRefsPayload(const TData& payload, std::vector<std::string>& names);
TData MotionRefsPayload(const std::vector<std::string>& names);

// Chunk 24: a 32-bit count, then that many zero-terminated strings.
tavrin::Result ReadMotionRefs2Payload(const TData& payload, std::vector<std::string>& names);
TData MotionRefs2Payload(const std::vector<std::string>& names);

// Chunk 23: the reference up to the first CR, LF or zero; `ending` is everything from there
// (models store "\r\n" and no zero), kept when the reference changes.
void ReadLodPayload(const TData& payload, std::string& reference, std::string& ending);
TData LodPayload(const std::string& reference, const std::string& ending);

// Chunk 13: a 32-bit count; per bone its name and its parent's name (zero-terminated) and a
// 60-byte oriented box.
tavrin::Result ReadBoneNamesPayload(const TData& payload, std::vector<ROgfBone>& bones);
