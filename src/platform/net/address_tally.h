// How many connections a listener holds from each address's line and from its /48 (address_keys.h), from
// their accept to their close, those still in their handshake among them. Private to this folder; main
// thread only.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/net/address_keys.h"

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
      keys = std::move(other.keys);
      return *this;
    }
    ~Ticket() { GiveBack(); }

    // The whole address, as it is shown.
    const std::string& Address() const { return address; }
    const AddressKeys& Keys() const { return keys; }

   private:
    friend AddressTally;
    Ticket(std::shared_ptr<Counts> counts, std::string address, AddressKeys keys)
        : counts(std::move(counts)), address(std::move(address)), keys(std::move(keys)) {}

    void GiveBack() {
      if (!counts) return;
      for (const std::string* key : {&keys.line, &keys.wide}) {
        if (key->empty()) continue;
        const auto found = counts->find(*key);
        if (--found->second == 0) counts->erase(found);
      }
      counts.reset();
    }

    std::shared_ptr<Counts> counts;
    std::string address;
    AddressKeys keys;
  };

  // By the address's keys, KeysOf(address). The line's keys and the /48's never meet: the one holds "/64" or
  // is IPv4, the other holds "/48", each before the zone of a scoped address.
  Ticket Take(std::string address, AddressKeys keys) {
    for (const std::string* key : {&keys.line, &keys.wide})
      if (!key->empty()) ++(*counts)[*key];
    return {counts, std::move(address), std::move(keys)};
  }

  OpenFrom Of(const AddressKeys& keys) const { return {CountOf(keys.line), CountOf(keys.wide)}; }

 private:
  int CountOf(const std::string& key) const {
    const auto found = key.empty() ? counts->end() : counts->find(key);
    return found == counts->end() ? 0 : found->second;
  }

  std::shared_ptr<Counts> counts = std::make_shared<Counts>();
};

}  // namespace saltmere
