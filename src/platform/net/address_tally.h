// How many connections a listener holds from each address, from their accept to their close, those still in
// their handshake among them. Private to this folder; main thread only.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace saltmere {

class AddressTally {
  using Counts = std::unordered_map<std::string, int>;

 public:
  // One connection's place in the count, given back when it goes. It may outlive its tally.
  class Ticket {
   public:
    Ticket() = default;
    Ticket(Ticket&& other) noexcept = default;
    Ticket& operator=(Ticket&& other) noexcept {
      if (this == &other) return *this;
      GiveBack();
      counts = std::move(other.counts);
      address = std::move(other.address);
      return *this;
    }
    ~Ticket() { GiveBack(); }

    const std::string& Address() const { return address; }

   private:
    friend AddressTally;
    Ticket(std::shared_ptr<Counts> counts, std::string address)
        : counts(std::move(counts)), address(std::move(address)) {}

    void GiveBack() {
      if (!counts) return;
      const auto found = counts->find(address);
      if (--found->second == 0) counts->erase(found);
      counts.reset();
    }

    std::shared_ptr<Counts> counts;
    std::string address;
  };

  Ticket Take(const std::string& address) {
    ++(*counts)[address];
    return {counts, address};
  }

  int Of(const std::string& address) const {
    const auto found = counts->find(address);
    return found == counts->end() ? 0 : found->second;
  }

 private:
  std::shared_ptr<Counts> counts = std::make_shared<Counts>();
};

}  // namespace saltmere
