// The outside translation services: how each is asked, how it answers, and which certificates it may show.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/record.h"
#include "platform/net/http.h"

namespace saltmere {

// One of the operator's keys.
struct TranslationProvider {
  struct Answer {
    std::string text;
    // Empty when the service did not say.
    std::string sourceLanguage;
  };

  struct Failure {
    std::string reason;
    // For how long the key is left alone.
    double restSeconds;
  };

  // "deepl", "microsoft" or "google"; any other is taken for the first.
  std::string type = "deepl";
  std::string key;
  std::string region;
  bool enabled = true;

  RECORD_FIELDS(type, key, region, enabled);

  // Entries with the same one rest together. It holds the key, so the log gets the label.
  std::string Id() const;
  std::string Label() const;

  // The URL may hold the key: never log it. An origin, if given, is asked in place of the service's own.
  HttpRequest BuildRequest(const std::string& text, const std::string& target,
                           std::string_view origin = {}) const;
  std::optional<Answer> ParseResponse(std::string_view body) const;
  // On top of the usual validation: the certificate is the service's, and from an issuer that it is known to
  // use.
  bool ApiCert(const PeerCertificate& certificate, Ticks utcNow) const;

  // The status is 0 when no answer came.
  static Failure Explain(int status, std::string_view body);
};

}  // namespace saltmere
