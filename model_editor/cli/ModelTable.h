#pragma once
// The CSV table of tavrin-cli `export` and `import`: one row per child mesh; the model-wide
// strings (description, user data, motion references, LOD reference) on the model's first row
// only, so that each has one place to be edited (ModelImportPlan.h: how rows are read).
// Game strings are Windows-1251 in the models and UTF-8 in the table.
#include <array>

namespace model_table {

inline constexpr const char* kPath = "path";
inline constexpr const char* kChild = "child";  // the index, from 0; empty for a model without
inline constexpr const char* kTexture = "texture";
inline constexpr const char* kShader = "shader";
inline constexpr std::array<const char*, 4> kDescription = {"source_file", "build_name",
                                                            "create_name", "modif_name"};
// The chunks after the meshes; the motion references joined by ','.
// A table without one of these columns leaves that value as it is.
inline constexpr std::array<const char*, 3> kProperties = {"userdata", "motion_refs", "lod"};
inline constexpr const char* kError = "error";  // why the model could not be read

}  // namespace model_table
