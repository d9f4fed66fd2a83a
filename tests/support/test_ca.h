// A certificate authority that lasts as long as a test.
#pragma once

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace saltmere {

// Paths of PEM files.
struct TestCertificate {
  std::string certificateFile;
  std::string keyFile;
};

class TestCa {
 public:
  // The name becomes the issuer of its certificates.
  explicit TestCa(const std::string& name = "Saltmere Test CA");

  // What a client must trust.
  const std::string& CaFile() const { return root.certificateFile; }

  // A server's certificate, with its alternative names as OpenSSL spells them.
  TestCertificate Issue(const std::string& commonName = "localhost",
                        const std::string& altNames = "DNS:localhost,IP:127.0.0.1");

 private:
  TestCertificate Make(const std::string& commonName, const std::vector<std::string>& options);

  TempDir folder;
  int made = 0;
  TestCertificate root;
};

}  // namespace saltmere
