/*
 * Adapts OpenSSL's C objects and calls to C++. Text is printed into a memory BIO and copied out,
 * and a fingerprint is the hash of a public key printed that way as DER.
 */
#include "platform/net/openssl_tools.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include "platform/core/crypto.h"
#include "platform/core/numbers.h"

namespace saltmere {

void OpenSslFree::operator()(BIO* bio) const { BIO_free(bio); }
void OpenSslFree::operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
void OpenSslFree::operator()(SSL* ssl) const { SSL_free(ssl); }
void OpenSslFree::operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
void OpenSslFree::operator()(X509* certificate) const { X509_free(certificate); }

std::string TakeOpenSslError() {
  // The reason is null when the queue is empty or the code has no text; clearing the queue keeps
  // an old error out of a later report.
  const char* reason = ERR_reason_error_string(ERR_peek_last_error());
  ERR_clear_error();
  return reason ? reason : "TLS hatası";
}

std::string PrintedText(const std::function<void(BIO*)>& print) {
  const OpenSslPtr<BIO> bio(BIO_new(BIO_s_mem()));
  print(bio.get());
  std::string text(BIO_ctrl_pending(bio.get()), '\0');
  BIO_read(bio.get(), text.data(), Count(text));
  return text;
}

OpenSslPtr<EVP_PKEY> ReadPrivateKey(std::string_view pem) {
  // The BIO reads the caller's bytes in place, so `pem` must stay valid until the key is parsed.
  const OpenSslPtr<BIO> bio(BIO_new_mem_buf(pem.data(), Count(pem)));
  // Without this, an encrypted key would make OpenSSL ask at the terminal.
  const auto noPassword = [](char*, int, int, void*) { return -1; };
  return OpenSslPtr<EVP_PKEY>(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, noPassword, nullptr)
                                  : nullptr);
}

std::string FingerprintOf(const EVP_PKEY* key) {
  return ToHex(Sha256(PrintedText([&](BIO* out) { i2d_PUBKEY_bio(out, key); })));
}

}  // namespace saltmere
