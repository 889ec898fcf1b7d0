#pragma once
// The messages a test compares, as the window shows them: Russian, one after another with
// CR LF between them.
#include <string>

#include "messages/message.h"
#include "model_editor/core/ChunkedFile.h"
#include "model_editor/core/Result.h"

namespace ogf_testing {

inline std::string Shown(const messages::Messages& problems) {
  return messages::Render(problems, messages::Language::kRussian, "\r\n");
}

inline std::string Shown(const tavrin::Result& result) { return Shown(result.problems); }

// What the file's reading or writing has met since it was last loaded or cleared.
inline std::string Shown(const TChunkedFile& file) { return Shown(file.Problems()); }

}  // namespace ogf_testing
