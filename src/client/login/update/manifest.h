// The list of a build's files with their hashes, by which an update is compared and verified.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace saltmere {

// At an update base.
inline constexpr std::string_view ManifestName = "manifest.txt";
inline constexpr std::string_view SignatureName = "manifest.sig";
// In the game folder.
inline constexpr std::string_view LocalManifestName = "saltmere_manifest.txt";
inline constexpr std::string_view ProgramName = "saltmere";

struct Manifest {
  struct Entry {
    std::string hash;
    int64_t size = 0;
    // From the game folder, with "/" between folders.
    std::string rel;

    bool operator==(const Entry&) const = default;
  };

  int version = -1;
  std::vector<Entry> entries;

  bool Lists(std::string_view rel) const;
};

// Whether an update may write or remove the path: it stays inside the folder, and is neither the local
// manifest nor a by-product of building.
bool Updatable(std::string_view rel);

// The updatable files below a folder, sorted.
std::vector<std::string> FilesBelow(const std::string& dir);
std::vector<Manifest::Entry> ScanDir(const std::string& dir);
std::string FormatManifest(const Manifest& manifest);
// Passes over lines that are no entry, and entries that are not updatable.
Manifest ParseManifest(std::string_view text);

// Nothing for a file that cannot be read.
std::optional<std::string> FileSha256(const std::string& path);
// 0 for a file that is not there.
int64_t FileSize(const std::string& path);
// Whether the folder holds the entry's file, with its size and its hash.
bool HoldsEntry(const std::string& dir, const Manifest::Entry& entry);

// Checks a detached Ed25519 signature with a public key in PEM form.
bool SignatureHolds(std::string_view bytes, std::string_view signature, std::string_view publicKey);

}  // namespace saltmere
