#include "platform/core/name_identity.h"

#include <unicode/uspoof.h>
#include <utf8proc.h>

#include <cstdlib>
#include <memory>

#include "platform/core/log.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

struct CloseChecker {
  void operator()(USpoofChecker* checker) const { uspoof_close(checker); }
};

// Made once, for it reads its tables when made; once set up it only reads, from any thread.
const USpoofChecker* Checker() {
  static const std::unique_ptr<USpoofChecker, CloseChecker> checker = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<USpoofChecker, CloseChecker> made(uspoof_open(&status));
    uspoof_setChecks(made.get(), USPOOF_RESTRICTION_LEVEL | USPOOF_MIXED_NUMBERS, &status);
    uspoof_setRestrictionLevel(made.get(), USPOOF_HIGHLY_RESTRICTIVE);
    if (U_FAILURE(status)) {
      Log::Error("Saltmere: ad denetcisi kurulamadi: {}", u_errorName(status));
      made.reset();
    }
    return made;
  }();
  return checker.get();
}

int32_t Length(std::string_view text) { return static_cast<int32_t>(text.size()); }

std::string Skeleton(const std::string& text) {
  const USpoofChecker* checker = Checker();
  if (!checker) return text;
  std::string skeleton(text.size() * 2 + 16, '\0');
  for (int tries = 0; tries < 2; ++tries) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uspoof_getSkeletonUTF8(checker, 0, text.data(), Length(text), skeleton.data(),
                                                  Length(skeleton), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      skeleton.resize(static_cast<size_t>(length));
      continue;
    }
    if (U_FAILURE(status)) return text;
    skeleton.resize(static_cast<size_t>(length));
    return skeleton;
  }
  return text;
}

}  // namespace

std::string ComposeName(std::string_view name) {
  const std::string valid = IsValidUtf8(name) ? std::string(name) : EncodeUtf8(DecodeUtf8(name));
  utf8proc_uint8_t* composed = nullptr;
  const auto length = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(valid.data()),
                                   static_cast<utf8proc_ssize_t>(valid.size()), &composed,
                                   static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  std::string result = length < 0 ? valid : std::string(reinterpret_cast<const char*>(composed), length);
  std::free(composed);
  return result;
}

// The skeleton is taken of folded text, so every Turkish and width form of a letter meets before the
// confusables are looked up; folding it again makes one of what the skeleton leaves apart by case alone.
std::string IdentityKey(std::string_view name) {
  std::string key = FoldIdentity(Skeleton(FoldIdentity(name)));
  std::erase(key, ' ');
  return key;
}

std::string SightKey(std::string_view name) {
  std::string key = Skeleton(ComposeName(name));
  std::erase(key, ' ');
  return key;
}

bool MixesScripts(std::string_view name) {
  const USpoofChecker* checker = Checker();
  // Without the checker no new name can be told safe; signing in does not ask.
  if (!checker) return true;
  UErrorCode status = U_ZERO_ERROR;
  const int32_t failed = uspoof_checkUTF8(checker, name.data(), Length(name), nullptr, &status);
  return U_FAILURE(status) || failed != 0;
}

}  // namespace saltmere
