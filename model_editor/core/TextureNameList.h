#pragma once
// The dump's list of texture file names: sorted by the caller's comparison, each name once,
// the form added first kept.
#include <functional>
#include <memory_resource>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "TextureDump.h"

class TextureNameList {
 public:
  explicit TextureNameList(const NameCompare& compare)
      : seen_(&nodes_), kept_(Order{&compare}, &nodes_) {}

  void Add(const std::string& name);
  std::size_t Count() const { return kept_.size(); }
  // The names in order, moved out of the list, which is left empty.
  std::vector<std::string> TakeNames();
  // Every name followed by CR LF, bytes as added.
  static std::string Text(const std::vector<std::string>& names);

 private:
  struct Order {
    const NameCompare* compare;
    bool operator()(std::string_view a, std::string_view b) const { return (*compare)(a, b) < 0; }
  };
  // Looked up by a viewed name, so that taking a name out allocates nothing.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };

  // Both sets' nodes, given back all at once when the list goes: tens of thousands of small
  // frees would cost the end of a run more than the whole list takes to write.
  std::pmr::monotonic_buffer_resource nodes_;
  // Every byte form ever added: most names repeat exactly, and those must not pay for the
  // caller's comparison. Its nodes never move, so `kept_` can point into them.
  std::pmr::unordered_set<std::string, NameHash, std::equal_to<>> seen_;
  std::pmr::set<std::string_view, Order> kept_;
};
