// Runs every registered row (or those whose family contains one of the words
// given on the command line) at 10^4 and 10^6 objects, one thread, and prints
// one table:
//   family  order  type  layout  count  lib ns/obj  loop ns/obj  lib/loop  [peer ns/obj  lib/peer]...
//
// Options: --counts=10000,1000000   object counts (a row may name its own unless given)
//          --batches=N              timed batches per contender (median taken)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "table.h"
#include "vlkcore.h"

namespace vlkm_table {
namespace {

struct Entry {
  Row row;
  Make make;
};

std::vector<Entry>& registry() {
  static std::vector<Entry> r;
  return r;
}

}  // namespace

bool add(Row row, Make make) {
  registry().push_back(Entry{std::move(row), std::move(make)});
  return true;
}

}  // namespace vlkm_table

int main(int argc, char** argv) {
  using namespace vlkm_table;
  std::vector<long> counts{10000, 1000000};
  bool countsGiven = false;
  int batches = 5;
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--counts=", 9) == 0) {
      counts = numbers(argv[i] + 9);
      countsGiven = true;
    } else if (std::strncmp(argv[i], "--batches=", 10) == 0) {
      batches = std::max(1, std::atoi(argv[i] + 10));
    } else {
      words.emplace_back(argv[i]);
    }
  }
  vlkcoreSetNumThreads(1);
  std::printf("%-22s %-9s %-4s %-3s %8s %11s %11s %8s  %s\n", "family", "order", "type", "lay",
              "count", "lib ns/obj", "loop ns/obj", "lib/loop", "peers: ns/obj lib/peer");
  for (auto& e : registry()) {
    if (!selected(e.row.family, words)) continue;
    for (long count : (countsGiven || e.row.counts.empty()) ? counts : e.row.counts) {
      auto inst = e.make(count);
      const std::size_t np = e.row.peers.size();
      std::vector<std::vector<double>> t(2 + np);
      for (int b = 0; b < batches; ++b) {
        t[0].push_back(batch([&] { inst->lib(); }));
        t[1].push_back(batch([&] { inst->loop(); }));
        for (std::size_t p = 0; p < np; ++p) t[2 + p].push_back(batch([&] { inst->peer(int(p)); }));
      }
      const double lib = median(t[0]) * 1e9 / double(count);
      const double loop = median(t[1]) * 1e9 / double(count);
      std::printf("%-22s %-9s %-4s %-3s %8ld %11.2f %11.2f %8.2f ", e.row.family.c_str(),
                  e.row.order.c_str(), e.row.type.c_str(), e.row.layout.c_str(), count, lib, loop,
                  lib / loop);
      for (std::size_t p = 0; p < np; ++p) {
        const double ns = median(t[2 + p]) * 1e9 / double(count);
        std::printf(" %s %.2f %.2f", e.row.peers[p].c_str(), ns, lib / ns);
      }
      std::printf("\n");
      std::fflush(stdout);
    }
  }
  vlkcoreResetNumThreads();
  return 0;
}
