#pragma once
// What modders edit in the chunks after a model's meshes: the user data, the motion
// references and the LOD reference, with the bone names shown beside them. The model keeps
// carrying those chunks as its opaque `Tail`; these functions read it, and each setter
// rewrites only its own chunk, adding it where the model has none and removing it when the
// value is emptied. Every other chunk keeps its bytes and its order.
// A tail that cannot be read (not a run of whole chunks, or a malformed payload) is reported
// through the message log, and no setter changes it.
#include <string>
#include <vector>

#include "ChunkedFile.h"
#include "OGFPropertyPayloads.h"

struct ROgfProperties {
  std::string UserData;
  std::vector<std::string> MotionRefs;
  std::string LodReference;
  std::vector<ROgfBone> Bones;
};

// False, with the log's message, when the tail cannot be read.
bool ReadOgfProperties(const TData& tail, ROgfProperties& properties);

// Why each value cannot be stored, or an empty string when it can: a zero byte ends every
// string; a motion reference must not be empty nor hold a comma (the list form splits at
// commas); the LOD reference ends at a CR or LF.
std::string UserDataProblem(const std::string& text);
std::string MotionRefProblem(const std::string& name);
std::string LodReferenceProblem(const std::string& reference);

// Each setter leaves the tail as it is when the value equals the current one. Motion
// references are written in the form the model uses (chunk 19 or 24; both, if it has both);
// a model with neither gets chunk 24. False, with a message in the log and the tail unchanged,
// when the tail cannot be read or the value cannot be stored.
bool SetOgfUserData(TData& tail, const std::string& text);
bool SetOgfMotionRefs(TData& tail, const std::vector<std::string>& names);
bool SetOgfLodReference(TData& tail, const std::string& reference);
