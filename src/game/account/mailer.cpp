/*
 * Sends each mail on its own thread and hands the outcome back to the caller's thread. Send starts
 * a delivery, the worker leaves its result in a list under a mutex, and Tick takes that list and
 * runs the completions. The map of deliveries has no lock, so Send, Tick and Busy belong on one
 * thread.
 */
#include "game/account/mailer.h"

#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "game/account/smtp.h"
#include "platform/core/clock.h"
#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

// A relay's address, an account and its password.
constexpr uint64_t MaxSettingsBytes = uint64_t{1} << 20;

// A missing file gives nothing and stays silent, while one that cannot be read or parsed is logged
// as well.
std::optional<MailSettings> LoadSettings(const std::string& path) {
  std::optional<std::string> text;
  MailSettings settings;
  Refusal failure = ReadOperatorFileIfThere(path, text, MaxSettingsBytes);
  if (!failure && !text) return std::nullopt;
  if (!failure) failure = FromJson(*text, settings);
  if (!failure) return settings;
  Log::Warning("Saltmere: e-posta ayari okunamadi: {}", *failure);
  return std::nullopt;
}

// An exception from a completion ends here, so that Tick still handles the results that follow.
void Complete(const Mailer::Completion& completion, const Refusal& failure) {
  try {
    if (completion) completion(failure);
  } catch (const std::exception& error) {
    Log::Error("Saltmere: e-posta sonucu islenemedi: {}", error.what());
  }
}

}  // namespace

struct Mailer::Outbox {
  struct Delivery {
    Completion completion;
    std::jthread thread;
  };
  struct Result {
    int64_t id;
    Refusal failure;
  };

  // The flag is set before any member is destroyed. The deliveries then go first, and each thread
  // is joined while the mutex and the results still exist.
  ~Outbox() { cancelled = true; }

  // Runs on the delivery's thread. An exception leaving it would end the process, so it becomes
  // the failure text instead.
  void Deliver(int64_t id, const MailSettings& settings, const OutgoingMail& mail,
               const std::string& caFile) {
    Refusal failure;
    try {
      failure = SendNow(settings, mail, caFile, cancelled);
    } catch (const std::exception& error) {
      failure = error.what();
    }
    if (failure) Log::Warning("Saltmere: e-posta gonderilemedi ({}): {}", mail.to, *failure);
    const std::lock_guard guard(mutex);
    results.push_back({id, std::move(failure)});
  }

  // Empties the list in one swap, so the completions run without the lock and no worker waits for
  // them.
  std::vector<Result> TakeResults() {
    const std::lock_guard guard(mutex);
    return std::exchange(results, {});
  }

  std::atomic<bool> cancelled = false;
  std::mutex mutex;  // Guards the results.
  std::vector<Result> results;
  int64_t nextId = 0;
  // Last, so that the threads end before what they use.
  std::map<int64_t, Delivery> deliveries;
};

Mailer::Mailer(std::string_view saveDir, const FrameClock& clock, std::string caFile)
    : settingsPath(JoinPath(saveDir, FileName)),
      clock(clock),
      caFile(std::move(caFile)),
      outbox(std::make_unique<Outbox>()) {}

Mailer::~Mailer() = default;

bool Mailer::Configured() const {
  const std::optional<MailSettings> settings = LoadSettings(settingsPath);
  return settings && !settings->user.empty() && !settings->password.empty();
}

void Mailer::Send(std::string to, std::string subject, std::string body, Completion completion) {
  const std::optional<MailSettings> settings = LoadSettings(settingsPath);
  if (!settings || settings->password.empty()) return Complete(completion, "E-posta ayarı yapılmamış.");

  OutgoingMail mail{std::move(to), std::move(subject), std::move(body), clock.UtcNow()};
  const int64_t id = outbox->nextId++;
  // The thread gets its own copies of the settings, mail and path, since the locals here are gone
  // once Send returns. It may finish before the entry is stored, which does no harm: its result
  // waits for Tick.
  outbox->deliveries[id] = {std::move(completion), std::jthread(&Outbox::Deliver, outbox.get(), id, *settings,
                                                                std::move(mail), caFile)};
}

void Mailer::Tick() {
  for (const Outbox::Result& result : outbox->TakeResults()) {
    // Taken out of the map first, so a completion may call Send. The thread is joined when the
    // handle goes, a short wait, as its result is already in.
    const auto delivery = outbox->deliveries.extract(result.id);
    Complete(delivery.mapped().completion, result.failure);
  }
}

bool Mailer::Busy() const { return !outbox->deliveries.empty(); }

bool Mailer::ValidEmail(std::string_view address) {
  if (TextLength(address) > MaxEmailLength || Contains(address, " ") || !FitsSmtpCommand(address))
    return false;
  const std::vector<std::string> halves = Split(address, '@');
  if (halves.size() != 2 || halves[0].empty()) return false;
  const std::string_view domain = halves[1];
  const size_t dot = domain.rfind('.');
  return dot != std::string_view::npos && dot > 0 && TextLength(domain.substr(dot + 1)) >= 2;
}

}  // namespace saltmere
