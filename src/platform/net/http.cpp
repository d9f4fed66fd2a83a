/*
 * Runs HTTPS transfers on curl's multi interface without blocking the caller's frame. Starting one
 * configures an easy handle and adds it to the client's shared session; bytes move only while the
 * client is polled, where curl's callbacks check the certificate and put the body in memory or in
 * a file. Ended transfers are then finished: status and headers are copied, the file is closed and
 * the completion is called. Destroying an unfinished transfer cancels it without calling its
 * completion.
 */
#include "platform/net/http.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/files.h"
#include "platform/core/numbers.h"
#include "platform/core/text.h"
#include "platform/net/openssl_tools.h"

namespace saltmere {
namespace {

// The download is the program's own file: a link at its name is never written through, and nothing but a
// regular file is written into.
FILE* OpenOwnFile(const std::string& path, bool append) {
  constexpr mode_t OwnerOnly = 0600;
  // Without O_NONBLOCK, opening a FIFO at this name would wait for a reader; with it the open
  // returns at once, and the check below turns away what is not a regular file.
  const int descriptor = open(
      path.c_str(),
      O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (append ? O_APPEND : O_TRUNC),
      OwnerOnly);
  if (descriptor < 0) return nullptr;
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    // The caller reports `errno` as text, and a successful fstat sets none for a wrong file type.
    errno = EINVAL;
    return nullptr;
  }
  FILE* file = fdopen(descriptor, append ? "ab" : "wb");
  // fdopen owns the descriptor only when it succeeds.
  if (!file) close(descriptor);
  return file;
}

constexpr long MaxRedirects = 8;
constexpr long StallSeconds = 30;
constexpr size_t MaxBodyInMemory = size_t{16} * 1024 * 1024;
// A round moves as little as one TLS record, so a download gets several in a frame.
constexpr int MaxRoundsPerPoll = 128;
constexpr int PartialContent = 206;

bool IsSuccess(int status) { return status / 100 == 2; }

std::string NameText(const X509_NAME* name) {
  // Letters outside ASCII stay readable as UTF-8 instead of becoming backslash escapes.
  constexpr unsigned long InUtf8 = XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB;
  return PrintedText([&](BIO* out) { X509_NAME_print_ex(out, name, 0, InUtf8); });
}

bool ReadTime(const ASN1_TIME* time, Ticks& ticks) {
  tm t{};
  if (!ASN1_TIME_to_tm(time, &t)) return false;
  // `tm` counts years from 1900 and months from 0: March 2025 is 125 and 2, passed on as 2025 and
  // 3.
  ticks = ToTicks({t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec});
  return true;
}

// Whatever fails, the result carries the reason in its first field, `unreadable`. The certificate
// is borrowed from curl's live TLS session, so it is not freed here.
PeerCertificate ReadCertificate(CURL* easy) {
  curl_tlssessioninfo* tls = nullptr;
  curl_easy_getinfo(easy, CURLINFO_TLS_SSL_PTR, &tls);
  const bool usable = tls && tls->backend == CURLSSLBACKEND_OPENSSL && tls->internals;
  const X509* x509 = usable ? SSL_get0_peer_certificate(static_cast<SSL*>(tls->internals)) : nullptr;
  if (!x509) return {"sertifika yok"};

  PeerCertificate read{{}, NameText(X509_get_subject_name(x509)), {}, NameText(X509_get_issuer_name(x509))};
  if (!ReadTime(X509_get0_notBefore(x509), read.notBefore) ||
      !ReadTime(X509_get0_notAfter(x509), read.notAfter)) {
    return {TakeOpenSslError()};
  }
  // The search starts after the index it is given, so -1 begins at the first extension and each
  // hit leads to the next; a negative result ends it.
  for (int i = -1; (i = X509_get_ext_by_NID(x509, NID_subject_alt_name, i)) >= 0;) {
    read.altNames += PrintedText([&](BIO* out) { X509V3_EXT_print(out, X509_get_ext(x509, i), 0, 0); });
  }
  return read;
}

}  // namespace

std::string UrlEscape(std::string_view text) {
  // curl takes length 0 to mean "measure the string", which an empty view, perhaps with a null
  // pointer, could not bear.
  if (text.empty()) return {};
  const std::unique_ptr<char, void (*)(void*)> escaped(curl_easy_escape(nullptr, text.data(), Count(text)),
                                                       curl_free);
  return escaped.get();
}

// Names and values are escaped before joining, so their own separators survive: a = "x y", b =
// "1&2" gives "a=x%20y&b=1%262". It replaces any earlier body and method.
void HttpRequest::SetForm(const HttpFields& form) {
  std::vector<std::string> pairs;
  for (const auto& [name, value] : form) pairs.push_back(UrlEscape(name) + "=" + UrlEscape(value));
  method = Method::Post;
  body = Join(pairs, "&");
  headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
}

// The first match wins when a header is repeated; an absent one reads the same as an empty one.
std::string HttpResponse::Header(std::string_view name) const {
  for (const auto& [known, value] : headers) {
    if (EqualsIgnoreCase(known, name)) return value;
  }
  return {};
}

// Shared with the transfers, which may outlive their client.
struct HttpClient::Session {
  std::string caFile;
  // Null until the first Start.
  std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> multi{nullptr, curl_multi_cleanup};
  // Transfers added to `multi` and not yet stopped; at zero a poll returns at once.
  int running = 0;
  // Grows with each piece of body received, so that Poll can tell whether a round brought
  // anything.
  int64_t deliveries = 0;
};

class HttpClient::Transfer final : public HttpTransfer {
 public:
  // curl is handed `this` and pointers into `request` and `headerLines`, so a transfer must stay
  // at one address for its whole life. The options are set before the handle joins the session.
  Transfer(std::shared_ptr<Session> owner, HttpRequest wanted, Completion completion)
      : session(std::move(owner)), request(std::move(wanted)), completion(std::move(completion)) {
    SetRequest();
    SetSecurity();
    SetLimits();
    SetCallbacks();
    curl_multi_add_handle(session->multi.get(), easy.get());
    ++session->running;
  }

  ~Transfer() override {
    if (!done) Stop("iptal edildi");
  }

  bool Done() const override { return done; }
  const HttpResponse& Response() const override { return *response; }
  int64_t ReceivedBytes() const override { return received; }

  // Only success reads as 1; a failed transfer keeps the fraction it reached. An unknown length,
  // which curl gives as -1, reads as 0.
  float Progress() const override {
    if (done && !response->failure) return 1;
    curl_off_t size = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
    return size > 0 ? Clamp01(static_cast<float>(received) / static_cast<float>(size)) : 0;
  }

  // The status must be stored before Outcome judges it, and Stop must run before the completion,
  // which then sees the transfer done. The -1 asks for the headers of the last request alone, not
  // those of redirects before it.
  void Finish(CURLcode result) {
    // A redirect that led nowhere is no answer.
    response->status = result != CURLE_OK && Status() / 100 == 3 ? 0 : Status();
    for (curl_header* header = nullptr;
         (header = curl_easy_nextheader(easy.get(), CURLH_HEADER, -1, header));) {
      response->headers.emplace_back(header->name, header->value);
    }
    Stop(Outcome(result));
    // Both are held here, because the completion may destroy this transfer.
    const std::shared_ptr<const HttpResponse> answer = response;
    if (const Completion call = std::move(completion)) call(*answer);
  }

 private:
  template <class Value>
  void Set(CURLoption option, Value value) {
    curl_easy_setopt(easy.get(), option, value);
  }

  void SetRequest() {
    Set(CURLOPT_URL, request.url.c_str());
    Set(CURLOPT_USERAGENT, "Saltmere");
    if (request.method == HttpRequest::Method::Head) Set(CURLOPT_NOBODY, 1L);
    if (request.method == HttpRequest::Method::Post) {
      Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      // curl keeps this pointer without copying the bytes, and setting it is what makes the
      // request a POST.
      Set(CURLOPT_POSTFIELDS, request.body.data());
    }
    if (request.resumeFrom > 0)
      request.headers.emplace_back("Range", fmt::format("bytes={}-", request.resumeFrom));
    for (const auto& [name, value] : request.headers) {
      std::string line = fmt::format("{}: {}", name, value);
      // A line break in a value would otherwise begin a header of its own: "1\r\nX: 2" is sent as
      // "1X: 2".
      std::erase_if(line, [](char c) { return c == '\r' || c == '\n'; });
      headerLines.reset(curl_slist_append(headerLines.release(), line.c_str()));
    }
    Set(CURLOPT_HTTPHEADER, headerLines.get());
  }

  void SetSecurity() {
    Set(CURLOPT_PROTOCOLS_STR, "https");
    Set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
    Set(CURLOPT_FOLLOWLOCATION, 1L);
    Set(CURLOPT_MAXREDIRS, MaxRedirects);
    Set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    char* rootsFolder = nullptr;
    curl_easy_getinfo(easy.get(), CURLINFO_CAPATH, &rootsFolder);
    if (!session->caFile.empty()) {
      Set(CURLOPT_CAINFO, session->caFile.c_str());
      // With a root file given, the default folder is cleared, or its roots would be accepted as
      // well.
      Set(CURLOPT_CAPATH, nullptr);
    } else if (rootsFolder) {
      // The folder gives one root at a time; parsing the bundle of all of them would cost several frames.
      Set(CURLOPT_CAINFO, nullptr);
    }
  }

  void SetLimits() {
    // Rounded up, because curl takes 0 as no limit: 0.0004 seconds becomes 1 ms, not 0.
    Set(CURLOPT_TIMEOUT_MS, long{CeilToInt(request.timeoutSeconds * 1000)});
    Set(CURLOPT_CONNECTTIMEOUT, StallSeconds);
    // Less than a byte a second for `StallSeconds` ends the transfer, whatever its overall
    // timeout.
    Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    Set(CURLOPT_LOW_SPEED_TIME, StallSeconds);
    Set(CURLOPT_NOSIGNAL, 1L);
    // Otherwise ending a transfer waits for its name look-up.
    Set(CURLOPT_QUICK_EXIT, 1L);
  }

  void SetCallbacks() {
    // Poll gets from an ended handle back to its transfer by this pointer.
    Set(CURLOPT_PRIVATE, this);
    Set(CURLOPT_WRITEDATA, this);
    Set(CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    if (!request.certificateCheck) return;
    Set(CURLOPT_PREREQDATA, this);
    Set(CURLOPT_PREREQFUNCTION, &Transfer::OnConnected);
  }

  // Returning anything but `size` makes curl abort; `ownFailure` keeps the real reason, which
  // curl's own code would not tell.
  static size_t OnBody(char* bytes, size_t, size_t size, void* self) {
    Transfer& transfer = *static_cast<Transfer*>(self);
    transfer.ownFailure = transfer.TakeBody({bytes, size});
    return transfer.ownFailure ? CURL_WRITEFUNC_ERROR : size;
  }

  // Runs before each request, also on a connection that is used again.
  static int OnConnected(void* self, char*, char*, int, int) {
    Transfer& transfer = *static_cast<Transfer*>(self);
    const PeerCertificate certificate = ReadCertificate(transfer.easy.get());
    // The check is called even for an unreadable certificate, but its consent does not count then.
    // Aborting here comes after the TLS handshake and before the request is sent.
    if (transfer.request.certificateCheck(certificate) && !certificate.unreadable) return CURL_PREREQFUNC_OK;
    transfer.ownFailure = "sertifika reddedildi";
    return CURL_PREREQFUNC_ABORT;
  }

  int Status() const {
    long status = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    return static_cast<int>(status);
  }

  // Only a successful answer goes to the file or counts as received. An error's body is kept in
  // memory, so an error page never ends up in the download.
  Refusal TakeBody(std::string_view bytes) {
    ++session->deliveries;
    const bool success = IsSuccess(Status());
    if (success) received += Count(bytes);
    if (success && !request.file.empty()) return WriteToFile(bytes);
    if (response->body.size() + bytes.size() > MaxBodyInMemory) return "yanıt çok büyük";
    response->body += bytes;
    return {};
  }

  Refusal WriteToFile(std::string_view bytes) {
    // A server may ignore the range and send the whole file with 200; appending that would
    // duplicate the start. So only 206 continues the old file, and any other success truncates it.
    const bool append = request.resumeFrom > 0 && Status() == PartialContent;
    if (!file) file.reset(OpenOwnFile(request.file, append));
    if (file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size()) return {};
    return std::strerror(errno);
  }

  // The transfer's own reason comes first, since an abort from a callback also makes curl report a
  // vaguer error.
  Refusal Outcome(CURLcode result) {
    if (ownFailure) return ownFailure;
    if (result != CURLE_OK) return curl_easy_strerror(result);
    if (!IsSuccess(response->status)) return fmt::format("HTTP {}", response->status);
    // An empty body has not created its file yet.
    return request.file.empty() ? Refusal() : WriteToFile("");
  }

  // Runs once for each transfer, from Finish or else from the destructor, which `done` keeps from
  // repeating it; a second run would spoil the `running` count.
  void Stop(Refusal failure) {
    curl_multi_remove_handle(session->multi.get(), easy.get());
    --session->running;
    done = true;
    // Buffered bytes may fail to reach the disk only at fclose, so its error fails the transfer,
    // unless an earlier reason stands. The pointer is released first because fclose ends the
    // stream even when it fails.
    if (file && std::fclose(file.release()) != 0 && !failure) failure = std::strerror(errno);
    if (failure && !request.file.empty() && !request.keepPartialFile) (void)RemoveFile(request.file);
    response->failure = std::move(failure);
  }

  std::shared_ptr<Session> session;
  HttpRequest request;
  Completion completion;
  std::shared_ptr<HttpResponse> response = std::make_shared<HttpResponse>();
  // Declared before `easy`, so it is destroyed after the handle that points to it.
  std::unique_ptr<curl_slist, void (*)(curl_slist*)> headerLines{nullptr, curl_slist_free_all};
  std::unique_ptr<CURL, void (*)(CURL*)> easy{curl_easy_init(), curl_easy_cleanup};
  std::unique_ptr<FILE, int (*)(FILE*)> file{nullptr, std::fclose};
  Refusal ownFailure;
  // Bytes of this answer alone, without the part that a resumed file already had.
  int64_t received = 0;
  bool done = false;
};

HttpClient::HttpClient(std::string caFile) : session(std::make_shared<Session>()) {
  session->caFile = std::move(caFile);
}

std::unique_ptr<HttpTransfer> HttpClient::Start(HttpRequest request, Completion completion) {
  // A static local runs the global set-up once, before the first handle is made.
  [[maybe_unused]] static const CURLcode Initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (!session->multi) session->multi.reset(curl_multi_init());
  return std::make_unique<Transfer>(session, std::move(request), std::move(completion));
}

void HttpClient::Poll() {
  if (session->running == 0) return;
  int left = 0;
  for (int round = 0; round < MaxRoundsPerPoll; ++round) {
    const int64_t before = session->deliveries;
    curl_multi_perform(session->multi.get(), &left);
    // A round without body bytes ends the loop, so an idle connection costs one round, not the
    // full number.
    if (session->deliveries == before) break;
  }
  while (const CURLMsg* ended = curl_multi_info_read(session->multi.get(), &left)) {
    void* transfer = nullptr;
    curl_easy_getinfo(ended->easy_handle, CURLINFO_PRIVATE, &transfer);
    // The result is copied out as an argument before Finish removes the handle, which invalidates
    // `ended`.
    static_cast<Transfer*>(transfer)->Finish(ended->data.result);
  }
}

}  // namespace saltmere
