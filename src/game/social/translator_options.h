// Lets a stand-in take the place of the translation services.
#pragma once

#include <string>

namespace saltmere {

struct TranslatorOptions {
  // "https://host:port", asked in place of every service.
  std::string origin;
  // Trusted in place of the system's certificate authorities.
  std::string caFile;
};

}  // namespace saltmere
