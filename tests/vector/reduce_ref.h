// Reference sums for the dot-product and norm tests: fixed expressions of
// lengths 3 to 6 written as index formulas, and the running, blocked and
// even/odd sums as plain loops over the terms.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vr {

// Evaluates a formula such as "((1+2)+0)" over the terms p.
template <class T>
T evalFormula(const std::string& f, const std::vector<T>& p, std::size_t& pos) {
  // Each operand is either a single digit or a bracketed pair, and pos is shared by reference, so
  // the left side must be read before the right. "((1+2)+0)" gives (p[1]+p[2])+p[0], rounded in
  // that order.
  if (f[pos] == '(') {
    ++pos;
    const T a = evalFormula(f, p, pos);
    ++pos;  // '+'
    const T b = evalFormula(f, p, pos);
    ++pos;  // ')'
    return a + b;
  }
  // One character is one index, so a formula can reach only p[0] to p[9], and p must hold every
  // index it names.
  return p[std::size_t(f[pos++] - '0')];
}
template <class T>
T formula(const std::string& f, const std::vector<T>& p) {
  std::size_t pos = 0;
  return evalFormula(f, p, pos);
}

// Formulas for lengths 3, 4, 5, 6.
struct Fixed {
  // Entry n - 3 serves length n.
  const char* f[4];
};
// clang-format off
inline const Fixed kSeq{{"((0+1)+2)", "(((0+1)+2)+3)", "((((0+1)+2)+3)+4)", "(((((0+1)+2)+3)+4)+5)"}};
// Differs from kSeq only at length 4, where two pair sums are added.
inline const Fixed kPairs4{{"((0+1)+2)", "((0+1)+(2+3))", "((((0+1)+2)+3)+4)", "(((((0+1)+2)+3)+4)+5)"}};
inline const Fixed kGrouped{{"((0+1)+2)", "((0+1)+(2+3))", "(((0+1)+(2+3))+4)", "(((0+1)+(2+3))+(4+5))"}};
inline const Fixed kPaired{{"((0+1)+2)", "((0+2)+(1+3))", "(((0+2)+(1+3))+4)", "((0+(2+4))+(1+(3+5)))"}};
inline const Fixed kRotA{{"((1+2)+0)", "(((3+1)+2)+0)", "((((4+2)+3)+0)+1)", "(((((5+3)+4)+0)+1)+2)"}};
inline const Fixed kRotB{{"((1+2)+0)", "(((2+3)+1)+0)", "((((3+4)+2)+0)+1)", "(((((4+5)+3)+0)+1)+2)"}};
inline const Fixed kStrided{{"((0+1)+2)", "(((3+0)+1)+2)", "((((3+4)+0)+1)+2)", "(((((4+5)+0)+1)+2)+3)"}};
inline const Fixed kRotated{{"((0+1)+2)", "(((3+0)+1)+2)", "((((4+0)+1)+2)+3)", "(((((5+0)+1)+2)+3)+4)"}};
inline const Fixed kEven{{"((0+2)+1)", "((0+2)+(1+3))", "(((0+2)+4)+(1+3))", "(((0+2)+4)+((1+3)+5))"}};
inline const Fixed kArrF{{"((0+1)+2)", "(((0+1)+2)+3)", "(((0+1)+(2+3))+4)", "(((0+2)+4)+((1+3)+5))"}};
inline const Fixed kArrF5{{"((0+1)+2)", "(((0+1)+2)+3)", "(((0+2)+(1+3))+4)", "(((0+2)+4)+((1+3)+5))"}};
inline const Fixed kGrp3{{"((0+2)+1)", "((0+1)+(2+3))", "(((0+1)+(2+3))+4)", "(((0+1)+(2+3))+(4+5))"}};
// clang-format on

enum class General { Z, Blocked, EvenOdd };

// fixed is read only for lengths 3 to 6, gen for the other lengths, and h only by the blocked sum.
struct Plan {
  const Fixed* fixed;
  General gen;
  int h = 0;  // peel count of the blocked sum; -1: running sum
};

template <class T>
T runningSum(const std::vector<T>& p, std::size_t a, std::size_t b) {
  // Starting from zero turns a sum of nothing but negative zeros into +0, whereas a formula over
  // the same terms keeps -0.
  T r = T(0);
  for (std::size_t i = a; i < b; ++i) r = r + p[i];
  return r;
}

template <class T>
T blockedSum(const std::vector<T>& p, int h) {
  const int n = int(p.size());
  // Without one whole block of 8 after the peel, the plain running sum is used.
  if (h < 0 || n < h + 8) return runningSum(p, 0, p.size());
  // End of the whole blocks: n = 21 and h = 2 give e = 18, so blocks start at 2 and 10, and terms
  // 18 to 20 are left for the tail.
  const int e = n - (n - h) % 8;
  T r;
  if (sizeof(T) == 4) {
    std::vector<T> A(4, T(0)), B(4, T(0));
    // The peeled head seeds lane 0, so the blocks are added on top of it.
    A[0] = runningSum(p, 0, std::size_t(h));
    for (int j = h; j < e; j += 8)
      for (int k = 0; k < 4; ++k) {
        A[k] = A[k] + p[j + k];
        B[k] = B[k] + p[j + 4 + k];
      }
    r = ((A[0] + B[0]) + (A[1] + B[1])) + ((A[2] + B[2]) + (A[3] + B[3]));
  } else {
    T A0 = runningSum(p, 0, std::size_t(h)), A1 = T(0), B0 = T(0), B1 = T(0);
    for (int j = h; j < e; j += 8) {
      // Each accumulator takes two separate additions per block; adding p[j] + p[j + 4] first
      // would round differently.
      A0 = A0 + p[j];
      B0 = B0 + p[j + 2];
      A0 = A0 + p[j + 4];
      B0 = B0 + p[j + 6];
      A1 = A1 + p[j + 1];
      B1 = B1 + p[j + 3];
      A1 = A1 + p[j + 5];
      B1 = B1 + p[j + 7];
    }
    r = (A0 + B0) + (A1 + B1);
  }
  for (int i = e; i < n; ++i) r = r + p[i];
  return r;
}

template <class T>
T evenOddSum(const std::vector<T>& p) {
  T e = T(0), o = T(0);
  const std::size_t n = p.size();
  // Writing k + 1 < n instead of k < n - 1 keeps an empty p from wrapping the unsigned bound.
  for (std::size_t k = 0; k + 1 < n; k += 2) {
    e = e + p[k];
    o = o + p[k + 1];
  }
  T r = e + o;
  // An odd last term joins after the halves meet: five terms give ((p0+p2)+(p1+p3))+p4.
  if (n % 2) r = r + p[n - 1];
  return r;
}

template <class T>
T sumBy(const Plan& pl, const std::vector<T>& p) {
  const std::size_t n = p.size();
  if (n >= 3 && n <= 6) return formula(pl.fixed->f[n - 3], p);
  switch (pl.gen) {
    case General::Z: return runningSum(p, 0, n);
    case General::Blocked: return blockedSum(p, pl.h);
    default: return evenOddSum(p);
  }
}

// Elements to the next 16-byte boundary, -1 when not a multiple of the element size.
template <class T>
int peelAt(const void* p) {
  // With 4-byte elements, remainder 8 gives (16 - 8) / 4 = 2, and remainder 6 gives -1.
  const unsigned a = unsigned(reinterpret_cast<std::uintptr_t>(p) % 16);
  if (a == 0) return 0;
  if (a % sizeof(T)) return -1;
  return int((16 - a) / sizeof(T));
}
inline bool at16(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % 16 == 0; }

// A copy of a pointer array at a chosen address modulo 16.
template <class T>
class PtrCopy {
 public:
  PtrCopy(const T* const* src, int n, int mod16) : buf_(std::size_t(n) * sizeof(void*) + 32) {
    auto a = reinterpret_cast<std::uintptr_t>(buf_.data());
    // The offset is at most 15 for mod16 from 0 to 15, within the 32 spare bytes. A buffer at
    // remainder 12 with mod16 = 4 gets offset 8, and 12 + 8 = 20 leaves 4.
    off_ = std::size_t((16 + mod16 - int(a % 16)) % 16);
    std::memcpy(buf_.data() + off_, src, std::size_t(n) * sizeof(void*));
  }
  // The result points into buf_, so it must not outlive this object.
  const T** get() { return reinterpret_cast<const T**>(buf_.data() + off_); }

 private:
  std::vector<unsigned char> buf_;
  std::size_t off_ = 0;
};

}  // namespace vr
