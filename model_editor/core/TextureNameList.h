#pragma once
// The dump's list of texture file names: sorted by the caller's comparison, each name once,
// the form added first kept.
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "TextureDump.h"

class TextureNameList {
 public:
  explicit TextureNameList(const NameCompare& compare) : kept_(Order{&compare}) {}

  void Add(const std::string& name);
  std::size_t Count() const { return kept_.size(); }
  std::vector<std::string> Names() const;
  // Every name followed by CR LF, bytes as added.
  std::string Text() const;

 private:
  struct Order {
    const NameCompare* compare;
    bool operator()(std::string_view a, std::string_view b) const { return (*compare)(a, b) < 0; }
  };

  // Every byte form ever added: most names repeat exactly, and those must not pay for the
  // caller's comparison. Its nodes never move, so `kept_` can point into them.
  std::unordered_set<std::string> seen_;
  std::set<std::string_view, Order> kept_;
};
