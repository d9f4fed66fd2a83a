// What a stranger can send inside TLS before logging in: framed messages of any type, and bare bytes.
#include "fuzz/fuzz_input.h"

namespace saltmere {
namespace {

struct Harbour {
  bool Usable() const { return true; }

  TestWorld world;
};

}  // namespace

void Fuzz(FuzzInput input) {
  constexpr int Bare = 15;
  TestWorld& world = SharedScene<Harbour>().world;
  const std::unique_ptr<Link> link = world.OpenLink();
  while (input.HasMore() && link->GetStatus() == Link::Status::Open) {
    const auto type = static_cast<uint16_t>(input.Below(Bare + 1));
    std::string bytes;
    if (type == Bare) {
      bytes = input.Piece();
    } else {
      MessageWriter out(bytes, type, "fuzz");
      for (const char byte : input.Piece()) out.Fixed(byte);
    }
    link->Send(bytes);
    world.Step();
  }
  link->Close();
  world.Step();
  world.log.Clear();
}

}  // namespace saltmere
