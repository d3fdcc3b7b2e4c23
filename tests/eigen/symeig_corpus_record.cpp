// Prints the corpus hashes (symeig_calls.h) of a library loaded at run time,
// in the form of the table in symeig_scale_test.cpp. Not part of the build:
//   g++ -std=c++17 -O2 -Iinclude -Itests/eigen tests/eigen/symeig_corpus_record.cpp -ldl -o record
//   ./record path/to/libvlkm.so.7
#include <dlfcn.h>

#include <cinttypes>
#include <cstdio>

#include "symeig_calls.h"

template <class T>
bool print(void* lib) {
  const auto f = symcalls::fnsFrom<T>([&](const char* name) { return dlsym(lib, name); });
  if (!f.complete()) return false;
  for (bool vectors : {false, true}) {
    std::printf("    {");
    for (int v = 0; v < symcalls::kVars; ++v)
      std::printf("%s0x%016" PRIx64 "ull", v ? ", " : "", symcalls::corpusHash(f, v, vectors));
    std::printf("},  // %s %s\n", vectors ? "vectors" : "values", sizeof(T) == 4 ? "32f" : "64f");
  }
  return true;
}

int main(int argc, char** argv) {
  void* lib = argc > 1 ? dlopen(argv[1], RTLD_NOW | RTLD_LOCAL) : nullptr;
  if (!lib) {
    std::fprintf(stderr, "usage: record libvlkm.so (%s)\n", dlerror());
    return 1;
  }
  return print<float>(lib) && print<double>(lib) ? 0 : 1;
}
