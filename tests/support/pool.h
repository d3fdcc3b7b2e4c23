// A byte pool for tests whose operands lie anywhere in one block of memory:
// read and written as the library does, element by element at any address.
#pragma once

#include <cstddef>
#include <cstring>
#include <vector>

namespace vt {

struct Pool {
  std::vector<unsigned char> b;
  explicit Pool(std::size_t n) : b(n) {}
  template <class T>
  T ld(std::size_t at) const {
    T v;
    std::memcpy(&v, b.data() + at, sizeof(T));
    return v;
  }
  template <class T>
  void st(std::size_t at, T v) {
    std::memcpy(b.data() + at, &v, sizeof(T));
  }
  template <class T>
  T* ptr(std::size_t at) {
    return reinterpret_cast<T*>(b.data() + at);
  }
};

}  // namespace vt
