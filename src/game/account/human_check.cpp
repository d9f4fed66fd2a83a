/*
 * Makes a form cost computing time. The client's thread searches for a nonce whose hash, taken
 * with the user, the email and the current time bucket, begins with enough zero bits; the server
 * repeats that single hash and accepts each solution once. Both sides use the same KeyOf and
 * Puzzle, so a change to either makes old clients' tokens fail.
 */
#include "game/account/human_check.h"

#include <fmt/core.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/core/clock.h"
#include "platform/core/crypto.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

// However lucky the search, the tick box is seen to check.
constexpr std::chrono::milliseconds ShortestSearch{600};
constexpr int64_t FirstNonces = 1 << 20;
constexpr size_t NonceBytes = 8;

int64_t CurrentBucket(const FrameClock& clock) { return clock.UtcNow() / HumanCheck::BucketTicks; }

// Letter case and outer spaces do not matter, so retyping them leaves a token valid.
std::string KeyOf(std::string_view user, std::string_view email) {
  return ToLower(Trim(user)) + "|" + ToLower(Trim(email));
}

class Puzzle {
 public:
  Puzzle(std::string_view key, int64_t bucket)
      : bytes(fmt::format("Saltmere|{}|{}", key, bucket).append(NonceBytes, '\0')) {}

  bool SolvedBy(int64_t nonce) {
    for (size_t i = 0; i < NonceBytes; ++i) {
      // The nonce fills the last eight bytes, lowest byte first: 258 is stored as 2, 1 and six
      // zeros.
      bytes[bytes.size() - NonceBytes + i] = static_cast<char>(static_cast<uint64_t>(nonce) >> 8 * i);
    }
    hasher.Add(bytes);
    uint32_t firstBits = 0;
    for (const char byte : hasher.Finish().substr(0, 4))
      firstBits = firstBits << 8 | static_cast<uint8_t>(byte);
    // The first four hash bytes form one number whose top Bits must be zero; were Bits 20, it
    // would have to be below 4096. The shift needs Bits from 1 to 32.
    return firstBits >> (32 - HumanCheck::Bits) == 0;
  }

 private:
  std::string bytes;
  Sha256Hasher hasher;
};

}  // namespace

// Destroying it stops its thread, so a search that was given up can publish nothing.
struct HumanCheck::Search {
  Search(std::string key, int64_t bucket)
      : tokenFor(std::move(key)),
        bucket(bucket),
        thread([this](const std::stop_token& stop) { Run(stop); }) {}

  void Run(const std::stop_token& stop) {
    const auto earliest = std::chrono::steady_clock::now() + ShortestSearch;
    Puzzle puzzle(tokenFor, bucket);
    // A random start makes a repeated search in the same bucket likely to end at another nonce;
    // the same one would be refused as used.
    auto nonce = static_cast<int64_t>(SecureRandomNumber() % FirstNonces);
    while (!stop.stop_requested() && !puzzle.SolvedBy(nonce)) ++nonce;

    std::unique_lock guard(mutex);
    // The condition is never true, so this ends at the earliest time or on a stop. The mutex is
    // released meanwhile, and Token does not block.
    std::condition_variable_any().wait_until(guard, stop, earliest, [] { return false; });
    if (!stop.stop_requested()) token = fmt::format("{}:{}", bucket, nonce);
  }

  const std::string tokenFor;
  const int64_t bucket;
  std::mutex mutex;  // Guards the token.
  std::string token;
  // Declared last: it starts when the other members exist, and is joined before they are
  // destroyed.
  std::jthread thread;
};

HumanCheck::HumanCheck(const FrameClock& clock) : clock(clock) {}

HumanCheck::~HumanCheck() = default;

void HumanCheck::Start(std::string_view user, std::string_view email) {
  // Replacing a running search waits for its thread to end, which takes about one more hash.
  job = std::make_unique<Search>(KeyOf(user, email), CurrentBucket(clock));
}

void HumanCheck::Reset() { job.reset(); }

bool HumanCheck::Solving() const { return job && Token().empty(); }

std::string HumanCheck::Token() const {
  if (!job) return {};
  const std::lock_guard guard(job->mutex);
  return job->token;
}

bool HumanCheck::ReadyFor(std::string_view user, std::string_view email) const {
  // A token implies a job, so this order avoids a null job. The previous bucket is refused here
  // although the server still takes it, which leaves a ready token time to arrive.
  return !Token().empty() && job->tokenFor == KeyOf(user, email) && job->bucket >= CurrentBucket(clock);
}

bool HumanCheckVerifier::Verify(std::string_view user, std::string_view email, std::string_view token) {
  const size_t colon = token.find(':');
  if (colon == std::string_view::npos) return false;
  const std::optional<int64_t> bucket = ParseLong(token.substr(0, colon));
  const std::optional<int64_t> nonce = ParseLong(token.substr(colon + 1));
  const int64_t now = CurrentBucket(clock);
  // If now is 500, buckets 500 and 499 pass, while 498 and 501 fail.
  const auto isLive = [now](int64_t period) { return period == now || period == now - 1; };
  if (!bucket || !nonce || !isLive(*bucket)) return false;

  // Tokens of older buckets already fail above, so their records need not be kept.
  std::erase_if(used, [&](const auto& period) { return !isLive(period.first); });
  const std::string key = KeyOf(user, email);
  // The hash is tested first, so wrong nonces are not recorded. The insertion fails for a solution
  // seen before; it holds the parsed number, so another spelling of it does not count as new.
  return Puzzle(key, *bucket).SolvedBy(*nonce) &&
         used[*bucket].insert(fmt::format("{}:{}", key, *nonce)).second;
}

}  // namespace saltmere
