/*
 * Resolves a relative game path to a file on disk one part at a time. Find splits the path into
 * parts and tries each root in turn; FindBelow matches one part against a folder's entries by key
 * and descends, backtracking across every entry that shares the key. Each folder's listing is read
 * once and kept in a map for the tree's whole life, so later changes on disk go unseen. Keys come
 * from the caller's function, or from ASCII lowercasing when none was given.
 */
#include "game_tree.h"

#include <utility>

#include "folder_listing.h"
#include "paths.h"

namespace platform {

namespace {

std::string AsciiLower(std::string_view name) {
  std::string key(name);
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

// Either separator splits the path, and empty parts are dropped: "\\a//b/" gives {"a", "b"}, while
// "" or "/" gives no parts, and Find then reports nothing.
std::vector<std::string_view> PartsOf(std::string_view relative) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t at = 0; at <= relative.size(); ++at) {
    if (at == relative.size() || relative[at] == '\\' || relative[at] == '/') {
      if (at > start) parts.push_back(relative.substr(start, at - start));
      start = at + 1;
    }
  }
  return parts;
}

}  // namespace

GameTree::GameTree(std::vector<std::string> roots, NameKey key)
    : roots_(std::move(roots)), key_(std::move(key)) {}

std::string GameTree::KeyOf(std::string_view name) const {
  return key_ ? key_(name) : AsciiLower(name);
}

const GameTree::Listing& GameTree::ListingOf(const std::string& folder) const {
  const auto found = listings_.find(folder);
  if (found != listings_.end()) return found->second;
  Listing listing;
  std::vector<ListedEntry> entries;
  // ListFolder's error number is dropped, but any entries it read before failing are still kept.
  ListFolder(folder, entries);  // a folder that cannot be listed holds nothing to the game
  for (ListedEntry& entry : entries) {
    // A link that leads to a folder counts as a folder here, so a lookup descends through it.
    Entry kept{entry.name, entry.isFolder || entry.leadsToFolder, entry.isFile};
    listing.emplace(KeyOf(entry.name), std::move(kept));
  }
  return listings_.emplace(folder, std::move(listing)).first->second;
}

std::optional<std::string> GameTree::FindBelow(const std::string& folder,
                                               const std::vector<std::string_view>& parts,
                                               std::size_t index) const {
  const bool last = index + 1 == parts.size();
  const Listing& listing = ListingOf(folder);
  // Several entries may share the key. Each is tried in turn, so a "Mod" folder that lacks the
  // rest of the path does not hide a "mod" folder that holds it.
  const auto [from, to] = listing.equal_range(KeyOf(parts[index]));
  for (auto entry = from; entry != to; ++entry) {
    const std::string path = JoinPath(folder, entry->second.name);
    // The last part must name a file; a folder of that name does not match.
    if (last && entry->second.isFile) return path;
    if (!last && entry->second.isFolder) {
      if (std::optional<std::string> found = FindBelow(path, parts, index + 1)) return found;
    }
  }
  return std::nullopt;
}

std::optional<std::string> GameTree::Find(std::string_view relative) const {
  const std::vector<std::string_view> parts = PartsOf(relative);
  if (parts.empty()) return std::nullopt;
  for (const std::string& root : roots_) {
    if (root.empty()) continue;
    if (std::optional<std::string> found = FindBelow(root, parts, 0)) return found;
  }
  return std::nullopt;
}

}  // namespace platform
