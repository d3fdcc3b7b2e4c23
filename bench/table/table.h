// The speed table: one program that times every small-object family against a
// plain loop doing the same arithmetic and, where one exists, a peer (Eigen
// fixed-size, LAPACK, a stream kernel, memcpy), all in the same run, and prints
// one table with the ratios.
//
// A family file registers its rows once at start-up:
//
//   static const bool reg = vlkm_table::add({"Mul_mama", "4", "32f", {"Eigen"}},
//       [](long count) { return std::make_unique<MyInstance>(count); });
//
// An Instance owns the operands of one row at one object count and runs each
// contender once over the whole array: lib() the library call, loop() the plain
// loop, peer(i) the i-th peer named in the row. The harness repeats each, takes
// the median of several timed batches (contenders interleaved, so they see the
// same machine) and divides by the object count.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vlkm_table {

struct Instance {
  virtual ~Instance() = default;
  virtual void lib() = 0;
  virtual void loop() = 0;
  virtual void peer(int /*i*/) {}
};

struct Row {
  std::string family;            // export stem, e.g. "Mul_mama" or "Invert_ma"
  std::string order;             // "4", "3x3", "len 1000", ...
  std::string type;              // "32f" or "64f"
  std::vector<std::string> peers;  // e.g. {"Eigen"} or {"stream", "memcpy"}
  std::string layout = "S";      // "S", "L" or "P"
  std::vector<long> counts{};     // object counts of this row (empty: 10^4 and 10^6)
};

using Make = std::function<std::unique_ptr<Instance>(long count)>;

// Layouts of a row's operands, by the names rows give them.
enum class Lay { S, L, P };
inline const char* layName(Lay l) { return l == Lay::S ? "S" : l == Lay::L ? "L" : "P"; }

// The export for the element type T: the float one or the double one.
template <class T, class F32, class F64>
constexpr auto byType(F32 f32, F64 f64) {
  if constexpr (sizeof(T) == 4) return f32;
  else return f64;
}

// Registers a row; returns true so it can initialise a static.
bool add(Row row, Make make);

// Seconds of one run of f, repeated until the batch lasts at least
// minSeconds (20 ms unless given), after one warm run.
template <class F>
double batch(F&& f, double minSeconds = 0.02) {
  using Clock = std::chrono::steady_clock;
  f();  // warm
  int reps = 1;
  for (;;) {
    const auto t0 = Clock::now();
    for (int i = 0; i < reps; ++i) f();
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    if (s >= minSeconds || reps >= (1 << 20)) return s / reps;
    reps *= 2;
  }
}

inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The numbers of a comma-separated list such as "10000,1000000".
inline std::vector<long> numbers(const char* p) {
  std::vector<long> v;
  while (*p) {
    char* end = nullptr;
    v.push_back(std::strtol(p, &end, 10));
    if (end == p || *end != ',') break;
    p = end + 1;
  }
  return v;
}

// Whether a family is among those the command line names (every one when it
// names none): its name contains one of the words.
inline bool selected(const std::string& family, const std::vector<std::string>& words) {
  if (words.empty()) return true;
  for (const auto& w : words)
    if (family.find(w) != std::string::npos) return true;
  return false;
}

// Keeps the optimiser from dropping a result.
template <class T>
inline void keep(const T* p) {
  asm volatile("" : : "r"(p) : "memory");
}

}  // namespace vlkm_table
