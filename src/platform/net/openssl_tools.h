// Ownership of OpenSSL's objects and the few things that several files ask of them. Private to this folder.
#pragma once

#include <openssl/types.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace saltmere {

struct OpenSslFree {
  void operator()(BIO* bio) const;
  void operator()(EVP_PKEY* key) const;
  void operator()(SSL* ssl) const;
  void operator()(SSL_CTX* context) const;
  void operator()(X509* certificate) const;
};

template <class T>
using OpenSslPtr = std::unique_ptr<T, OpenSslFree>;

// Words for this thread's latest OpenSSL error, which it clears.
std::string TakeOpenSslError();
// What `print` writes.
std::string PrintedText(const std::function<void(BIO*)>& print);

// Null when the text holds none.
OpenSslPtr<EVP_PKEY> ReadPrivateKey(std::string_view pem);
std::string FingerprintOf(const EVP_PKEY* key);

}  // namespace saltmere
