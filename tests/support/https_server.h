// A small HTTPS server on the loopback address that answers as a test tells it to.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/http.h"
#include "support/test_ca.h"

namespace saltmere {

struct ServedRequest {
  std::string method;
  // The path with its query.
  std::string target;
  HttpFields headers;
  std::string body;

  std::string Header(std::string_view name) const { return HttpResponse{.headers = headers}.Header(name); }
};

struct ServedAnswer {
  int status = 200;
  std::string body;
  HttpFields headers;
  // Sends only this much of the body, though it announces all.
  size_t cutAfter = std::string::npos;
  // Then keeps the connection open, in silence.
  bool stall = false;
};

// Answers with the content, or the range of it that is asked for.
ServedAnswer ServeFile(const ServedRequest& request, const std::string& content);

class HttpsServer {
 public:
  // Runs on the server's own thread, for one request at a time.
  using Handler = std::function<ServedAnswer(const ServedRequest&)>;

  HttpsServer(const TestCertificate& certificate, Handler handler);
  ~HttpsServer();

  int Port() const;
  // As https://localhost:PORT/path.
  std::string Url(std::string_view path = "/") const;
  // All that came so far.
  std::vector<ServedRequest> Requests() const;

 private:
  struct State;

  std::unique_ptr<State> state;
};

}  // namespace saltmere
