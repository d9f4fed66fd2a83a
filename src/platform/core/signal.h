// Lets a lower floor tell the higher ones that something happened, without knowing them.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace saltmere {

// Keeps a listener connected for as long as it is held.
using Subscription = std::shared_ptr<void>;

// Listeners hear in the order in which they connected, and may connect or leave while they do.
template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  // For a listener that lives as long as the signal is raised.
  void Connect(Listener listener) { permanent.push_back(Subscribe(std::move(listener))); }

  [[nodiscard]] Subscription Subscribe(Listener listener) {
    if (raising == 0) std::erase_if(listeners, [](const auto& known) { return known.expired(); });
    auto held = std::make_shared<Listener>(std::move(listener));
    listeners.push_back(held);
    return held;
  }

  void operator()(Args... arguments) const {
    ++raising;
    for (size_t i = 0, count = listeners.size(); i < count; ++i) {
      if (const auto listener = listeners[i].lock()) (*listener)(arguments...);
    }
    --raising;
  }

 private:
  std::vector<std::weak_ptr<Listener>> listeners;
  std::vector<Subscription> permanent;
  mutable int raising = 0;
};

}  // namespace saltmere
