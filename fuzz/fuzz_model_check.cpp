// Arbitrary bytes as a model file for the check, and the same bytes as user data for the
// settings reader's rules. Nothing may crash; the check's reading agrees with the full load on
// the children's names; a model the check cannot read is one problem.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ChunkedFile.h"
#include "ModelCheck.h"
#include "OGFCheckFacts.h"
#include "OGFFile.h"
#include "UserDataCheck.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz::Require;
  const std::string input = fuzz::ScratchPath("input.ogf");
  fuzz::WriteFileBytes(input, data, size);

  static TChunkedFile buffer;
  tavrin::OgfCheckFacts facts;
  const bool read = !tavrin::ReadOgfCheckFacts(input, buffer, facts).has_value();
  if (read) {
    TOGFFile model;
    const tavrin::Result loaded = model.LoadFromFile(input);
    if (loaded && facts.surfaces.size() == model.Children.size()) {
      for (std::size_t i = 0; i < facts.surfaces.size(); ++i) {
        Require(facts.surfaces[i].texture == model.Children[i].Texture.Name &&
                    facts.surfaces[i].shader == model.Children[i].Texture.Shader,
                "the check reads the names the full load reads");
      }
    }
  }
  const platform::GameTree nowhere({}, tavrin::GameNameKey);
  const messages::Problems problems = tavrin::CheckModelFile(input, buffer, nowhere);
  if (!read) {
    Require(problems.size() == 1 && problems[0].code == "model-unreadable",
            "a model the check cannot read is one problem");
  }

  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)tavrin::CheckUserData(text, [&text](const std::string&) -> std::optional<std::string> {
    return text.substr(0, text.size() / 2);
  });
  return 0;
}
