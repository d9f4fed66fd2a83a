// The messages of the login exchange: a version check, then one login or one account operation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/record.h"

namespace saltmere {

inline constexpr int OpRegisterCode = 1;
inline constexpr int OpRegisterConfirm = 2;
inline constexpr int OpResetCode = 3;
inline constexpr int OpResetConfirm = 4;

struct VersionCheck {
  static constexpr uint16_t MessageType = 1;
  int version = 0;

  RECORD_FIELDS(version);
};

struct VersionResult {
  static constexpr uint16_t MessageType = 2;
  bool ok = false;
  int serverVersion = 0;
  std::optional<std::string> message;  // Absent when ok.

  RECORD_FIELDS(ok, serverVersion, message);
};

struct AuthRequest {
  static constexpr uint16_t MessageType = 3;
  std::string username;
  std::string password;
  bool register_ = false;  // Refused: accounts are opened by the account operations.

  RECORD_FIELDS(username, password, register_);
};

struct AuthResponse {
  static constexpr uint16_t MessageType = 4;
  bool ok = false;
  std::string message;
  int id = 0;

  RECORD_FIELDS(ok, message, id);
};

struct AccountOpRequest {
  static constexpr uint16_t MessageType = 5;
  int op = 0;
  std::string username;
  std::string password;
  std::string email;
  std::string code;  // The mailed code; for OpRegisterCode, the proof of work.

  RECORD_FIELDS(op, username, password, email, code);
};

struct AccountOpResult {
  static constexpr uint16_t MessageType = 6;
  int op = 0;
  bool ok = false;
  std::string message;

  RECORD_FIELDS(op, ok, message);
};

}  // namespace saltmere
