#pragma once
// Files a game looks up by name, found as the game finds them: letter case ignored (the game
// runs where the file system ignores it), under the mod's folder first, then under the base
// game's. Both tools resolve every reference a check follows through this one rule.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class GameTree {
 public:
  // Turns a name (one part of a path, as the system lists it or as a reference spells it)
  // into the key names are matched by: names with equal keys are one name to the game.
  using NameKey = std::function<std::string(std::string_view)>;

  // `roots`: the folders searched in turn (a mod's gamedata, then the base game's); an empty
  // one is passed over. Without `key`, ASCII letters are matched without regard to case.
  explicit GameTree(std::vector<std::string> roots, NameKey key = {});

  // The file `relative` names below a root (its parts separated by '\' or '/'), as a path on
  // disk, from the first root that holds it; nothing when none does.
  std::optional<std::string> Find(std::string_view relative) const;
  bool Has(std::string_view relative) const { return Find(relative).has_value(); }

  const std::vector<std::string>& Roots() const { return roots_; }

 private:
  struct Entry {
    std::string name;  // as listed
    bool isFolder = false;
    bool isFile = false;
  };
  // Several entries may share a key where the system tells case apart ("Mod" and "mod"): the
  // game, where it does not, sees one folder holding what both hold.
  using Listing = std::unordered_multimap<std::string, Entry>;
  // A folder's entries by key, listed once.
  const Listing& ListingOf(const std::string& folder) const;
  std::string KeyOf(std::string_view name) const;
  std::optional<std::string> FindBelow(const std::string& folder,
                                       const std::vector<std::string_view>& parts,
                                       std::size_t index) const;

  std::vector<std::string> roots_;
  NameKey key_;
  mutable std::map<std::string, Listing> listings_;
};

}  // namespace platform
