#pragma once
// What modders edit in the chunks after a model's meshes: the user data, the motion
// references and the LOD reference, with the bone names shown beside them. The model keeps
// carrying those chunks as its opaque `Tail`; these functions read it, and each setter
// rewrites only its own chunk, adding it where the model has none and removing it when the
// value is emptied. Every other chunk keeps its bytes and its order.
// A tail that cannot be read (not a run of whole chunks, or a malformed payload) is reported
// with its messages, and no setter changes it.
#include <optional>
#include <string>
#include <vector>

#include "ChunkedFile.h"
#include "OGFPropertyPayloads.h"
#include "Result.h"
#include "messages/message.h"

struct ROgfProperties {
  std::string UserData;
  std::vector<std::string> MotionRefs;
  std::string LodReference;
  std::vector<ROgfBone> Bones;
};

// Refused, with its message, when the tail cannot be read.
tavrin::Result ReadOgfProperties(const TData& tail, ROgfProperties& properties);

// Why each value cannot be stored, or nothing when it can: a zero byte ends every
// string; a motion reference must not be empty nor hold a comma (the list form splits at
// commas); the LOD reference ends at a CR or LF.
std::optional<messages::Message> UserDataProblem(const std::string& text);
std::optional<messages::Message> MotionRefProblem(const std::string& name);
std::optional<messages::Message> LodReferenceProblem(const std::string& reference);

// Each setter leaves the tail as it is when the value equals the current one. Motion
// references are written in the form the model uses (chunk 19 or 24; both, if it has both);
// a model with neither gets chunk 24. Refused, with its messages and the tail unchanged, when
// the tail cannot be read or the value cannot be stored (then: the chunk's refusal, and why).
tavrin::Result SetOgfUserData(TData& tail, const std::string& text);
tavrin::Result SetOgfMotionRefs(TData& tail, const std::vector<std::string>& names);
tavrin::Result SetOgfLodReference(TData& tail, const std::string& reference);
