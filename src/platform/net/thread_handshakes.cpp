/*
 * Takes each accepted socket through its TLS handshake to an open channel or a reported failure.
 * Begin files it in `pending`, which alone says what is still under way; readiness queues it for a
 * turn, Step takes the turns, and StepOne, Cancel or DropLate removes it. The turns and deadlines
 * hold plain pointers that can outlast their entry, so they are looked up in `pending` before use.
 * Only `settled` is shared between threads, under `mutex`.
 */
#include "platform/net/thread_handshakes.h"

#include <asio/post.hpp>

#include "platform/net/tls_channel.h"

namespace saltmere {

ThreadHandshakes::ThreadHandshakes(asio::io_context& io, const LinkThreads::Handshakes& handshakes,
                                   size_t readLimit, Opened opened)
    : io(io),
      context(handshakes.context),
      patience(
          std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(handshakes.seconds))),
      stepsPerTurn(handshakes.stepsPerTurn),
      readLimit(readLimit),
      opened(std::move(opened)) {}

void ThreadHandshakes::Begin(std::shared_ptr<Share> share, asio::ip::tcp::socket socket, OpenSocket counted,
                             uint64_t key) {
  auto channel = TlsChannel::Start(std::move(socket), readLimit);
  channel->Count(std::move(counted));
  // Start has already dropped a socket that refused its options, so it never enters `pending`.
  if (channel->GetStatus() == Link::Status::Closed) return Tell(key, false);
  Share* place = share.get();
  channel->OnReadable([this, place] { turns.Queue(place); });
  pending.emplace(place, Pending{.share = std::move(share), .channel = std::move(channel), .key = key});
  deadlines.push_back({Steady::now() + patience, place, key});
  AwaitDeadline();
}

bool ThreadHandshakes::Cancel(Share* share) {
  const auto found = pending.find(share);
  if (found == pending.end()) return false;
  found->second.channel->Reset();
  pending.erase(found);
  return true;
}

void ThreadHandshakes::Step() {
  using Turns = HandshakeTurns<Share*>;
  const bool more = turns.Take(stepsPerTurn, [this](Share* share) {
    const auto found = pending.find(share);
    if (found == pending.end() || !found->second.channel->Readable()) return Turns::Step::Gone;
    StepOne(found);
    return Turns::Step::Taken;
  });
  if (more) asio::post(io, [] {});
}

void ThreadHandshakes::StepOne(Place found) {
  TlsChannel& channel = *found->second.channel;
  channel.Accept(context);
  if (channel.GetStatus() == Link::Status::Connecting) {
    // A step that stopped at its read limit leaves the socket readable and no wait armed, so no
    // notice would queue it again.
    if (channel.Readable()) turns.Queue(found->first);
    return;
  }
  // Keeps the channel alive past the erase, since `channel` is only a reference.
  Pending ended = std::move(found->second);
  pending.erase(found);
  const bool open = channel.GetStatus() == Link::Status::Open;
  if (open) {
    ended.channel->OnReadable(nullptr);
    opened(std::move(ended.share), std::move(ended.channel));
  }
  Tell(ended.key, open);
}

void ThreadHandshakes::Tell(uint64_t key, bool open) {
  const std::lock_guard lock(mutex);
  settled.emplace_back(key, open);
}

void ThreadHandshakes::TakeSettled(std::vector<Report>& reports) {
  const std::lock_guard lock(mutex);
  // `reports` must come in empty, or its old contents would come back at the next call.
  reports.swap(settled);
}

void ThreadHandshakes::AwaitDeadline() {
  // At most one wait is armed at a time.
  if (deadlines.empty() || std::exchange(timing, true)) return;
  deadline.expires_at(deadlines.front().when);
  deadline.async_wait([this](asio::error_code) {
    timing = false;
    DropLate();
  });
}

void ThreadHandshakes::DropLate() {
  const Steady::time_point now = Steady::now();
  for (; !deadlines.empty() && deadlines.front().when <= now; deadlines.pop_front()) {
    const Deadline& late = deadlines.front();
    const auto found = pending.find(late.share);
    // Entries stay until their time even when the handshake ended early. The key tells a newer
    // handshake whose share has the same address.
    if (found == pending.end() || found->second.key != late.key) continue;
    found->second.channel->Drop({});
    pending.erase(found);
    Tell(late.key, false);
  }
  AwaitDeadline();
}

}  // namespace saltmere
