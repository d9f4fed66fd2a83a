/*
 * Turns a folder into a list of hashed files and back, and checks such a list against the disk.
 * ScanDir collects entries through FilesBelow, and FormatManifest writes them as text that
 * ParseManifest reads again. Updatable filters both the scan and the parse, so a path that climbs
 * out of the folder enters neither list. HoldsEntry compares one entry with a file on disk, and
 * SignatureHolds checks raw bytes against a public key without parsing them. Failures come back as
 * empty, zero or false values.
 */
#include "client/login/update/manifest.h"

#include <fmt/core.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/core/crypto.h"
#include "platform/core/files.h"
#include "platform/core/numbers.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view VersionPrefix = "#v ";
constexpr std::string_view BackupMarker = "_backup/";
constexpr std::string_view DebugMarker = "_symbols/";
constexpr size_t HashBlockSize = 1 << 16;

// A unique_ptr does not call its deleter on null, so a failed fopen or OpenSSL allocation needs no
// special case when the owner goes away.
template <class T, class Free>
std::unique_ptr<T, Free> Owned(T* pointer, Free free) {
  return {pointer, free};
}

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

// The markers match anywhere in the path and end in a slash, so they hit folders and not files:
// "old_backup/a.png" is excluded, a file named "old_backup" is not.
bool Excluded(std::string_view rel) {
  return rel == LocalManifestName || Contains(rel, BackupMarker) || Contains(rel, DebugMarker);
}

// A single bad name refuses the whole path: in "data/../x" the middle one does it. A zero byte is
// refused because a C file call would end the path there.
bool StaysInside(std::string_view rel) {
  const auto names = Split(rel, '/');
  return std::none_of(names.begin(), names.end(), [](const std::string& name) {
    return name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos;
  });
}

}  // namespace

bool Manifest::Lists(std::string_view rel) const {
  return std::any_of(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.rel == rel; });
}

bool Updatable(std::string_view rel) { return StaysInside(rel) && !Excluded(rel); }

std::vector<std::string> FilesBelow(const std::string& dir) {
  std::vector<std::string> files;
  std::error_code missing;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const fs::directory_entry& file : fs::recursive_directory_iterator(dir, missing)) {
    std::string rel = file.path().lexically_relative(dir).generic_string();
    if (file.is_regular_file() && Updatable(rel)) files.push_back(std::move(rel));
  }
  // Directory iteration has no set order, so sorting is what makes two scans of the same files
  // comparable.
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<Manifest::Entry> ScanDir(const std::string& dir) {
  std::vector<Manifest::Entry> entries;
  for (const std::string& rel : FilesBelow(dir)) {
    const std::string path = JoinPath(dir, rel);
    // An unreadable file stays in the list with an empty hash, which HoldsEntry never matches, as
    // it gets no hash for such a file.
    entries.push_back({FileSha256(path).value_or(""), FileSize(path), rel});
  }
  return entries;
}

std::string FormatManifest(const Manifest& manifest) {
  std::string text = fmt::format("{}{}\n", VersionPrefix, manifest.version);
  for (const auto& [hash, size, rel] : manifest.entries) text += fmt::format("{}\t{}\t{}\n", hash, size, rel);
  return text;
}

Manifest ParseManifest(std::string_view text) {
  Manifest manifest;
  for (const std::string& line : Split(Replace(text, "\r\n", "\n"), '\n')) {
    if (line.starts_with(VersionPrefix)) {
      // "#v 12" gives 12 and a number that does not parse gives 0, while a text without this line
      // keeps the default of -1.
      manifest.version = ParseInt(line.substr(VersionPrefix.size())).value_or(0);
      continue;
    }
    const auto fields = Split(line, '\t');
    if (fields.size() < 3 || !Updatable(fields[2])) continue;
    if (const auto size = ParseLong(fields[1])) manifest.entries.push_back({fields[0], *size, fields[2]});
  }
  return manifest;
}

std::optional<std::string> FileSha256(const std::string& path) {
  // The "e" is glibc's close-on-exec flag, which keeps the handle out of programs started
  // meanwhile.
  const auto file = Owned(std::fopen(path.c_str(), "rbe"), [](FILE* open) { std::fclose(open); });
  const auto digest = Owned(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  if (!file || EVP_DigestInit_ex(digest.get(), EVP_sha256(), nullptr) != 1) return std::nullopt;

  std::string block(HashBlockSize, '\0');
  while (const size_t count = std::fread(block.data(), 1, block.size(), file.get())) {
    EVP_DigestUpdate(digest.get(), block.data(), count);
  }
  // fread returns 0 at the end and on an error alike; without this check a half-read file would
  // get the hash of its first part.
  if (std::ferror(file.get())) return std::nullopt;
  unsigned length = 0;
  EVP_DigestFinal_ex(digest.get(), reinterpret_cast<unsigned char*>(block.data()), &length);
  return ToHex(block.substr(0, length));
}

int64_t FileSize(const std::string& path) {
  std::error_code missing;
  const auto size = fs::file_size(path, missing);
  return missing ? 0 : static_cast<int64_t>(size);
}

bool HoldsEntry(const std::string& dir, const Manifest::Entry& entry) {
  const std::string path = JoinPath(dir, entry.rel);
  // The size is the cheap test, so a file of another length is never read. The hash also tells a
  // missing file from an empty one, since both have size 0.
  return FileSize(path) == entry.size && FileSha256(path) == entry.hash;
}

bool SignatureHolds(std::string_view bytes, std::string_view signature, std::string_view publicKey) {
  if (publicKey.empty()) return false;
  const auto pem = Owned(BIO_new_mem_buf(publicKey.data(), Count(publicKey)), BIO_free);
  const auto key = Owned(PEM_read_bio_PUBKEY(pem.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
  const auto check = Owned(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  // Ed25519 does its own hashing, hence the null digest and the one-shot verify. OpenSSL may also
  // return negative numbers for errors, so only 1 counts as a match.
  return key && EVP_PKEY_get_id(key.get()) == EVP_PKEY_ED25519 &&
         EVP_DigestVerifyInit(check.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
         EVP_DigestVerify(check.get(), Bytes(signature), signature.size(), Bytes(bytes), bytes.size()) == 1;
}

}  // namespace saltmere
