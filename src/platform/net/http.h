// An HTTPS client that never waits: transfers move along, and end, only within Poll.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/date.h"
#include "platform/core/refusal.h"

namespace saltmere {

// Names and values, of headers or of a form.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

// Leaves only letters, digits and "-._~" as they are.
std::string UrlEscape(std::string_view text);

struct PeerCertificate {
  // Why it could not be read; the other fields are then empty.
  Refusal unreadable;
  std::string subject;
  // The text of every subject-alternative-name extension.
  std::string altNames;
  std::string issuer;
  // In UTC.
  Ticks notBefore = 0;
  Ticks notAfter = 0;
};

struct HttpRequest {
  enum class Method { Get, Head, Post };

  // Nothing but https:// is spoken, also after a redirect.
  std::string url;
  Method method = Method::Get;
  HttpFields headers;
  std::string body;
  // For the whole transfer; 0 is none. Even then one that stalls for half a minute fails.
  double timeoutSeconds = 0;

  // The body of a successful answer goes into this file instead of into memory.
  std::string file;
  // Asks for the bytes from here on and appends them; the file is replaced if the server sends all of it.
  int64_t resumeFrom = 0;
  // Otherwise the file is removed when the transfer fails or is cancelled.
  bool keepPartialFile = false;

  // Asked after the normal validation and before anything is sent; a no fails the transfer with status 0.
  std::function<bool(const PeerCertificate&)> certificateCheck;

  // Makes this a POST of a URL-encoded form.
  void SetForm(const HttpFields& form);
};

struct HttpResponse {
  // Empty only when an answer with a status of 2xx arrived whole.
  Refusal failure;
  // 0 when no answer came.
  int status = 0;
  HttpFields headers;
  // Also that of an error answer.
  std::string body;

  // The name's case does not matter; empty when there is no such header.
  std::string Header(std::string_view name) const;
};

// Destroying a transfer cancels it, and its completion is never called.
class HttpTransfer {
 public:
  virtual ~HttpTransfer() = default;

  virtual bool Done() const = 0;
  // Complete once it is done.
  virtual const HttpResponse& Response() const = 0;
  // Of a successful answer's body, in this transfer.
  virtual int64_t ReceivedBytes() const = 0;
  // Within 0..1; 0 while the size is unknown.
  virtual float Progress() const = 0;
};

class HttpClient {
 public:
  // May start and destroy transfers, its own too.
  using Completion = std::function<void(const HttpResponse&)>;

  // With a CA file, that is trusted in place of the system's roots.
  explicit HttpClient(std::string caFile = {});

  [[nodiscard]] std::unique_ptr<HttpTransfer> Start(HttpRequest request, Completion completion = {});
  // Once a frame; costs nothing while there is no transfer. Completions come in the order of their ends.
  void Poll();

 private:
  struct Session;
  class Transfer;

  std::shared_ptr<Session> session;
};

}  // namespace saltmere
