// The entry of a fuzz target: libFuzzer's, or else a replay of the given files and of some random inputs.
#include "fuzz/fuzz_input.h"
#include "platform/core/files.h"
#include "platform/core/random.h"

#ifdef SALTMERE_FUZZ

#include <fmt/format.h>

// The installed library has this under the name that GCC gives it, and Clang asks for another.
template void fmt::detail::vformat_to(buffer<char>&, string_view, basic_format_args<FMT_BUFFER_CONTEXT(char)>,
                                      locale_ref);

extern "C" int LLVMFuzzerTestOneInput(const char* bytes, size_t size) {
  saltmere::Fuzz(saltmere::FuzzInput({bytes, size}));
  return 0;
}

#else

int main(int argc, char** argv) {
  using namespace saltmere;
  constexpr int RandomInputs = 40;
  for (int i = 1; i < argc; ++i) Fuzz(FuzzInput(ReadFile(argv[i]).value()));

  Random random(1);
  for (int i = 0; i < RandomInputs; ++i) {
    std::string bytes(random.Next() % 600, 0);
    for (char& byte : bytes) byte = static_cast<char>(random.Next());
    Fuzz(FuzzInput(bytes));
  }
}

#endif
