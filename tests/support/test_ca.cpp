/*
 * Makes certificates by running the openssl program, with the files in a temporary folder that the
 * CA owns, so their paths hold only while it lives. The constructor makes a self-signed root, and
 * later certificates are signed with its key.
 */
#include "support/test_ca.h"

#include <stdexcept>

#include "platform/core/text.h"
#include "support/child_process.h"

namespace saltmere {

TestCa::TestCa(const std::string& name) { root = Make(name, {}); }

TestCertificate TestCa::Issue(const std::string& commonName, const std::string& altNames) {
  return Make(commonName, {"-CA", root.certificateFile, "-CAkey", root.keyFile, "-addext",
                           "subjectAltName=" + altNames, "-addext", "basicConstraints=CA:FALSE"});
}

TestCertificate TestCa::Make(const std::string& commonName, const std::vector<std::string>& options) {
  // The root is 1.crt and 1.key, the first issued pair 2.crt and 2.key.
  const std::string stem = folder.Path(std::to_string(++made));
  TestCertificate files{stem + ".crt", stem + ".key"};
  auto command = Split("openssl req -x509 -noenc -days 2 -newkey ec -pkeyopt ec_paramgen_curve:P-256", ' ');
  // These are added after the split at spaces because a name or path may contain one, as the
  // default CA name does.
  command.insert(command.end(),
                 {"-subj", "/CN=" + commonName, "-out", files.certificateFile, "-keyout", files.keyFile});
  command.insert(command.end(), options.begin(), options.end());
  ChildProcess openssl(command);
  if (openssl.WaitForExit() != 0) throw std::runtime_error("openssl failed: " + openssl.Output());
  return files;
}

}  // namespace saltmere
