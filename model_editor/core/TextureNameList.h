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
      : kept_(Order{&compare}, &nodes_), seen_(&nodes_) {}

  void Add(const std::string& name);
  std::size_t Count() const { return kept_.size(); }
  // The names in order, moved out of the list, which is left empty.
  std::vector<std::string> TakeNames();
  // Every name followed by CR LF, bytes as given.
  static std::string Text(const std::vector<std::string>& names);

 private:
  struct Order {
    const NameCompare* compare;
    bool operator()(std::string_view a, std::string_view b) const { return (*compare)(a, b) < 0; }
  };

  // The nodes of both sets and the bytes of the forms not kept, given back all at once when
  // the list goes: tens of thousands of small frees would cost the end of a run more than
  // writing the list does.
  std::pmr::monotonic_buffer_resource nodes_;
  std::pmr::set<std::string, Order> kept_;
  // Every byte form ever added, a view of its kept name or of its own copy in `nodes_`: most
  // names repeat exactly, and those must not pay for the caller's comparison. The nodes of
  // `kept_` never move, so the views stay valid until the names are taken out.
  std::pmr::unordered_set<std::string_view> seen_;
};
