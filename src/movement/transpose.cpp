// Transpose: destination element (c, r) of every matrix is source element
// (r, c). Pure data movement: elements travel as integer words of their size
// or inside vector registers, never as floating-point values, so NaN payloads,
// signed zeros and subnormals arrive unchanged.
//
// Every kernel copies square orders 3..6 with straight-line code that reads
// the whole matrix before it writes any of it (so a square matrix transposed
// onto itself comes out right); a 2x2 matrix is read whole before it is
// written for the same reason. Other shapes take the kernel's general path:
//   ColumnStrips  source columns in strips of 4, then the leftover columns;
//   ColumnPairs   source column by column, two rows per step;
//   RowPairs      source row by row, two columns per step;
//   Blocked       single-precision contiguous: blocks of up to 32 source rows,
//                 4x4 register tiles with aligned 16-byte destination stores.
// The single-precision contiguous array kernel has a vector path of its own
// for 4x4 matrices. No move touches a byte outside the caller's operands.
#include <emmintrin.h>

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "elementwise/engine.h"
#include "frame/access.h"
#include "frame/check.h"
#include "frame/parallel.h"
#include "vlkm.h"

namespace vlkm {
namespace {

// Elements are moved as unsigned words of the element size.
template <class T>
using Word = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;

// Word views of the caller's operands (the address formulas of access.h).
template <class T, bool C = false>
MatS<Word<T>, C> viewS(const T* p, int obj, int row, int el = int(sizeof(T))) {
  return MatS<Word<T>, C>{mut(p), obj, row, {el}};
}
template <class T, bool C = false>
MatL<Word<T>, C> viewL(const void* pp, int off, int row, int el = int(sizeof(T))) {
  return MatL<Word<T>, C>{pp, off, row, {el}};
}
template <class T>
MatP<Word<T>> viewP(const void* pp, int off, int obj, int cols) {
  return MatP<Word<T>>{pp, off, obj, cols};
}

// ---- square orders 3..6 ------------------------------------------------------
// A pointer-per-element operand of order N with its N*N element pointers (plus
// the offset) read once; object m then only adds m * obj.
template <class W, idx N>
struct MatPTable {
  using value_type = W;
  char* p[N * N];
  idx obj;
  explicit MatPTable(const MatP<W>& a) : obj(a.obj) {
    for (idx k = 0; k < N * N; ++k) p[k] = entry(a.pp, k) + a.off;
  }
  char* addr(idx m, idx r, idx c) const { return p[r * N + c] + m * obj; }
  W ld(idx m, idx r, idx c) const { return load<W>(addr(m, r, c)); }
  void st(idx m, idx r, idx c, W v) const { store<W>(addr(m, r, c), v); }
};
template <idx N, class A>
const A& squareView(const A& a) {
  return a;
}
template <idx N, class W>
MatPTable<W, N> squareView(const MatP<W>& a) {
  return MatPTable<W, N>(a);
}

// All N*N reads, then all N*N writes, as straight-line code.
template <idx N, class S, class D, std::size_t... K>
inline void squareMoves(const S& s, const D& d, idx m, std::index_sequence<K...>) {
  const typename S::value_type v[] = {s.ld(m, idx(K) / N, idx(K) % N)...};
  (d.st(m, idx(K) % N, idx(K) / N, v[K]), ...);
}
template <idx N, class S, class D>
void squareRun(const S& src, const D& dst, idx count) {
  const auto& s = squareView<N>(src);
  const auto& d = squareView<N>(dst);
  for (idx m = 0; m < count; ++m) squareMoves<N>(s, d, m, std::make_index_sequence<std::size_t(N * N)>{});
}

// ---- general paths (matrix m of w columns and h rows) ---------------------------
template <class S, class D>
inline void move1(const S& s, const D& d, idx m, idx r, idx c) {
  d.st(m, c, r, s.ld(m, r, c));
}

// Source columns in strips of 4: each strip walks every row and moves the
// row's 4 elements into the strip's 4 destination rows; leftover columns walk
// the rows alone.
struct ColumnStrips {
  template <class S, class D>
  static void move(const S& s, const D& d, idx m, idx w, idx h) {
    idx c = 0;
    for (; c + 4 <= w; c += 4)
      for (idx r = 0; r < h; ++r) {
        const auto a0 = s.ld(m, r, c), a1 = s.ld(m, r, c + 1), a2 = s.ld(m, r, c + 2), a3 = s.ld(m, r, c + 3);
        d.st(m, c, r, a0);
        d.st(m, c + 1, r, a1);
        d.st(m, c + 2, r, a2);
        d.st(m, c + 3, r, a3);
      }
    for (; c < w; ++c)
      for (idx r = 0; r < h; ++r) move1(s, d, m, r, c);
  }
};

// Source column by column (destination row by row), two neighbouring
// destination elements per step, then the odd last row.
struct ColumnPairs {
  template <class S, class D>
  static void move(const S& s, const D& d, idx m, idx w, idx h) {
    for (idx c = 0; c < w; ++c) {
      idx r = 0;
      for (; r + 2 <= h; r += 2) {
        const auto a0 = s.ld(m, r, c), a1 = s.ld(m, r + 1, c);
        d.st(m, c, r, a0);
        d.st(m, c, r + 1, a1);
      }
      if (r < h) move1(s, d, m, r, c);
    }
  }
};

// Source row by row, two columns per step, then the odd last column.
struct RowPairs {
  template <class S, class D>
  static void move(const S& s, const D& d, idx m, idx w, idx h) {
    for (idx r = 0; r < h; ++r) {
      idx c = 0;
      for (; c + 2 <= w; c += 2) {
        const auto a0 = s.ld(m, r, c), a1 = s.ld(m, r, c + 1);
        d.st(m, c, r, a0);
        d.st(m, c + 1, r, a1);
      }
      if (c < w) move1(s, d, m, r, c);
    }
  }
};

// ---- vector moves (SSE2 integer registers) ---------------------------------------
inline bool aligned(const void* p, std::uintptr_t to) { return reinterpret_cast<std::uintptr_t>(p) % to == 0; }
// 8-byte moves at any address (the low or high half of a register).
inline __m128i ld8(const char* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
inline __m128i ld8x2(const char* lo, const char* hi) {
  return _mm_castps_si128(_mm_loadh_pi(_mm_castsi128_ps(ld8(lo)), reinterpret_cast<const __m64*>(hi)));
}
inline void st8(char* p, __m128i v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }
inline void st8hi(char* p, __m128i v) { _mm_storeh_pi(reinterpret_cast<__m64*>(p), _mm_castsi128_ps(v)); }
// 16-byte moves at addresses the caller has found 16-byte aligned.
inline __m128i ld16a(const char* p) { return _mm_load_si128(reinterpret_cast<const __m128i*>(p)); }
inline void st16a(char* p, __m128i v) { _mm_store_si128(reinterpret_cast<__m128i*>(p), v); }
inline std::uint32_t ld4(const char* p) { return load<std::uint32_t>(p); }
inline void st4(char* p, std::uint32_t v) { store<std::uint32_t>(p, v); }

// ---- blocked transposer, single precision, contiguous elements --------------------
constexpr idx kBlockRows = 32;

// One 4x4 tile: source rows read as two 8-byte halves, destination rows
// written with one aligned 16-byte store each.
inline void tile4x4(const char* s, idx srcRow, char* d, idx dstRow) {
  const char* s1 = s + srcRow;
  const char* s2 = s1 + srcRow;
  const char* s3 = s2 + srcRow;
  const __m128i r0 = ld8x2(s, s + 8), r1 = ld8x2(s1, s1 + 8), r2 = ld8x2(s2, s2 + 8), r3 = ld8x2(s3, s3 + 8);
  const __m128i t0 = _mm_unpacklo_epi32(r0, r1), t1 = _mm_unpackhi_epi32(r0, r1);
  const __m128i t2 = _mm_unpacklo_epi32(r2, r3), t3 = _mm_unpackhi_epi32(r2, r3);
  st16a(d, _mm_unpacklo_epi64(t0, t2));
  st16a(d + dstRow, _mm_unpackhi_epi64(t0, t2));
  st16a(d + 2 * dstRow, _mm_unpacklo_epi64(t1, t3));
  st16a(d + 3 * dstRow, _mm_unpackhi_epi64(t1, t3));
}

// Source column of `rows` elements into one destination row: single elements
// up to a 16-byte boundary of the destination, then aligned groups of 4.
inline void columnToRow(const char* s, idx srcRow, char* d, idx rows) {
  idx r = 0;
  for (; r < rows && !aligned(d + 4 * r, 16); ++r) st4(d + 4 * r, ld4(s + r * srcRow));
  for (; r + 4 <= rows; r += 4) {
    const char* p = s + r * srcRow;
    st16a(d + 4 * r, _mm_setr_epi32(int(ld4(p)), int(ld4(p + srcRow)), int(ld4(p + 2 * srcRow)),
                                    int(ld4(p + 3 * srcRow))));
  }
  for (; r < rows; ++r) st4(d + 4 * r, ld4(s + r * srcRow));
}

// A block of `rows` source rows and `width` columns into the same columns of
// all `width` destination rows.
void ownTranspose_m_32f_Contig_Block(const char* pSrc, idx srcRowStride, char* pDst, idx dstRowStride, idx width,
                                     idx rows) {
  const bool tiles = aligned(pSrc, 8) && srcRowStride % 8 == 0 && aligned(pDst, 16) && dstRowStride % 16 == 0;
  idx c = 0;
  if (tiles) {
    for (; c + 4 <= width; c += 4) {
      const char* s = pSrc + 4 * c;
      char* d = pDst + c * dstRowStride;
      idx r = 0;
      for (; r + 4 <= rows; r += 4) tile4x4(s + r * srcRowStride, srcRowStride, d + 4 * r, dstRowStride);
      for (; r < rows; ++r)
        for (idx k = 0; k < 4; ++k) st4(d + k * dstRowStride + 4 * r, ld4(s + r * srcRowStride + 4 * k));
    }
  }
  for (; c < width; ++c) columnToRow(pSrc + 4 * c, srcRowStride, pDst + c * dstRowStride, rows);
}

// One matrix in blocks of up to 32 source rows; block k fills destination
// columns 32k.. of every destination row.
void ownTranspose_m_32f_Contig_Gen(const char* pSrc, idx srcRowStride, char* pDst, idx dstRowStride, idx width,
                                   idx height) {
  idx b = std::min(height, kBlockRows);
  for (idx left = height; left > 0;) {
    ownTranspose_m_32f_Contig_Block(pSrc, srcRowStride, pDst, dstRowStride, width, b);
    pSrc += b * srcRowStride;
    pDst += b * 4;
    left -= b;
    b = std::min(b, left);
  }
}

struct Blocked {
  template <class S, class D>
  static void move(const S& s, const D& d, idx m, idx w, idx h) {
    ownTranspose_m_32f_Contig_Gen(s.addr(m, 0, 0), s.row, d.addr(m, 0, 0), d.row, w, h);
  }
};

// Contiguous general paths: the blocked transposer in single precision.
template <class T, class Otherwise>
using ContigPath = std::conditional_t<sizeof(T) == 4, Blocked, Otherwise>;

// The whole call: square orders 2..6 unrolled, every other shape by General.
template <class General, class S, class D>
VlkStatusCode transposeRun(const S& s, const D& d, idx w, idx h, idx count) {
  if (w == h) switch (w) {
      case 2: squareRun<2>(s, d, count); return vlkStatusOk;  // read whole too, so it may be done in place
      case 3: squareRun<3>(s, d, count); return vlkStatusOk;
      case 4: squareRun<4>(s, d, count); return vlkStatusOk;
      case 5: squareRun<5>(s, d, count); return vlkStatusOk;
      case 6: squareRun<6>(s, d, count); return vlkStatusOk;
      default: break;
    }
  for (idx m = 0; m < count; ++m) General::move(s, d, m, w, h);
  return vlkStatusOk;
}

// 4x4 single-precision matrices, contiguous standard layout. Every matrix is
// read completely before it is written.
void quads4x4(const char* s, idx srcObj, idx srcRow, char* d, idx dstObj, idx dstRow, idx count) {
  if (aligned(s, 16) && aligned(d, 16) && srcObj % 16 == 0 && dstObj % 16 == 0 && srcRow == 16 && dstRow == 16) {
    for (idx m = 0; m < count; ++m, s += srcObj, d += dstObj) {
      const __m128i r0 = ld16a(s), r1 = ld16a(s + 16), r2 = ld16a(s + 32), r3 = ld16a(s + 48);
      const __m128i u0 = _mm_unpacklo_epi32(r0, r2), u1 = _mm_unpackhi_epi32(r0, r2);
      const __m128i u2 = _mm_unpacklo_epi32(r1, r3), u3 = _mm_unpackhi_epi32(r1, r3);
      st16a(d, _mm_unpacklo_epi32(u0, u2));
      st16a(d + 16, _mm_unpackhi_epi32(u0, u2));
      st16a(d + 32, _mm_unpacklo_epi32(u1, u3));
      st16a(d + 48, _mm_unpackhi_epi32(u1, u3));
    }
    return;
  }
  for (idx m = 0; m < count; ++m, s += srcObj, d += dstObj) {
    // Columns 0-1 (x) and 2-3 (y) of each source row.
    const char* s1 = s + srcRow;
    const char* s2 = s1 + srcRow;
    const char* s3 = s2 + srcRow;
    const __m128i x0 = ld8(s), x1 = ld8(s1), x2 = ld8(s2), x3 = ld8(s3);
    const __m128i y0 = ld8(s + 8), y1 = ld8(s1 + 8), y2 = ld8(s2 + 8), y3 = ld8(s3 + 8);
    const __m128i a = _mm_unpacklo_epi32(x0, x1);  // (a00 a10 a01 a11)
    const __m128i b = _mm_unpacklo_epi32(x2, x3);  // (a20 a30 a21 a31)
    const __m128i e = _mm_unpacklo_epi32(y0, y1);  // (a02 a12 a03 a13)
    const __m128i f = _mm_unpacklo_epi32(y2, y3);  // (a22 a32 a23 a33)
    st8(d, a);
    st8(d + 8, b);
    st8hi(d + dstRow, a);
    st8hi(d + dstRow + 8, b);
    st8(d + 2 * dstRow, e);
    st8(d + 2 * dstRow + 8, f);
    st8hi(d + 3 * dstRow, e);
    st8hi(d + 3 * dstRow + 8, f);
  }
}

// ---- kernels ---------------------------------------------------------------------
template <class T>
VlkStatusCode ownTranspose_m_Contig(const T* pSrc, int srcRowStride, int width, int height, T* pDst,
                                    int dstRowStride) {
  return transposeRun<ContigPath<T, ColumnStrips>>(viewS<T, true>(pSrc, 0, srcRowStride),
                                                   viewS<T, true>(pDst, 0, dstRowStride), width, height, 1);
}
template <class T>
VlkStatusCode ownTranspose_m_Strided(const T* pSrc, int srcRowStride, int srcElemStride, int width, int height,
                                     T* pDst, int dstRowStride, int dstElemStride) {
  return transposeRun<ColumnStrips>(viewS<T>(pSrc, 0, srcRowStride, srcElemStride),
                                    viewS<T>(pDst, 0, dstRowStride, dstElemStride), width, height, 1);
}
template <class T>
VlkStatusCode ownTranspose_m_P(const T** ppSrc, int srcPtrOffset, int width, int height, T** ppDst,
                               int dstPtrOffset) {
  return transposeRun<RowPairs>(viewP<T>(ppSrc, srcPtrOffset, 0, width), viewP<T>(ppDst, dstPtrOffset, 0, height),
                                width, height, 1);
}
// Array kernels from object `first` on (the objects before it are done).
template <class T>
VlkStatusCode ownTranspose_ma_Contig(const T* pSrc, int srcObjStride, int srcRowStride, int width, int height,
                                     T* pDst, int dstObjStride, int dstRowStride, int count, idx first = 0) {
  if constexpr (sizeof(T) == 4) {
    if (width == 4 && height == 4) {
      quads4x4(reinterpret_cast<const char*>(pSrc) + first * srcObjStride, srcObjStride, srcRowStride,
               reinterpret_cast<char*>(pDst) + first * dstObjStride, dstObjStride, dstRowStride, count - first);
      return vlkStatusOk;
    }
  }
  return transposeRun<ContigPath<T, ColumnPairs>>(viewS<T, true>(pSrc, srcObjStride, srcRowStride).at(first),
                                                  viewS<T, true>(pDst, dstObjStride, dstRowStride).at(first), width,
                                                  height, count - first);
}
template <class T>
VlkStatusCode ownTranspose_ma_Strided(const T* pSrc, int srcObjStride, int srcRowStride, int srcElemStride,
                                      int width, int height, T* pDst, int dstObjStride, int dstRowStride,
                                      int dstElemStride, int count, idx first = 0) {
  return transposeRun<ColumnPairs>(viewS<T>(pSrc, srcObjStride, srcRowStride, srcElemStride).at(first),
                                   viewS<T>(pDst, dstObjStride, dstRowStride, dstElemStride).at(first), width, height,
                                   count - first);
}
template <class T>
VlkStatusCode ownTranspose_ma_L_Contig(const T** ppSrc, int srcPtrOffset, int srcRowStride, int width, int height,
                                       T** ppDst, int dstPtrOffset, int dstRowStride, int count, idx first = 0) {
  return transposeRun<ContigPath<T, ColumnPairs>>(viewL<T, true>(ppSrc, srcPtrOffset, srcRowStride).at(first),
                                                  viewL<T, true>(ppDst, dstPtrOffset, dstRowStride).at(first), width,
                                                  height, count - first);
}
template <class T>
VlkStatusCode ownTranspose_ma_L_Strided(const T** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride,
                                        int width, int height, T** ppDst, int dstPtrOffset, int dstRowStride,
                                        int dstElemStride, int count, idx first = 0) {
  return transposeRun<ColumnPairs>(viewL<T>(ppSrc, srcPtrOffset, srcRowStride, srcElemStride).at(first),
                                   viewL<T>(ppDst, dstPtrOffset, dstRowStride, dstElemStride).at(first), width,
                                   height, count - first);
}
template <class T>
VlkStatusCode ownTranspose_ma_P(const T** ppSrc, int srcPtrOffset, int srcObjStride, int width, int height,
                                T** ppDst, int dstPtrOffset, int dstObjStride, int count, idx first = 0) {
  return transposeRun<RowPairs>(viewP<T>(ppSrc, srcPtrOffset, srcObjStride, width).at(first),
                                viewP<T>(ppDst, dstPtrOffset, dstObjStride, height).at(first), width, height,
                                count - first);
}

// The element-wise engine's roads for the move dst(c, r) = src(r, c) (the
// same bits, taken where they apply, see engine.h): the first object they did
// not do, from which the kernels go on.
template <class D, class S>
idx engineRoads(const D& d, const S& s, int width, int height, int count) {
  return ew::roads<false>(ew::Move{}, ew::Shape{height, width, count}, d, trans(s));
}

// Kernel names by element type.
inline constexpr auto ownTranspose_m_32f_Contig = ownTranspose_m_Contig<float>;
inline constexpr auto ownTranspose_m_64f_Contig = ownTranspose_m_Contig<double>;
inline constexpr auto ownTranspose_m_32f_Strided = ownTranspose_m_Strided<float>;
inline constexpr auto ownTranspose_m_64f_Strided = ownTranspose_m_Strided<double>;
inline constexpr auto ownTranspose_m_32f_P = ownTranspose_m_P<float>;
inline constexpr auto ownTranspose_m_64f_P = ownTranspose_m_P<double>;
inline constexpr auto ownTranspose_ma_32f_Contig = ownTranspose_ma_Contig<float>;
inline constexpr auto ownTranspose_ma_64f_Contig = ownTranspose_ma_Contig<double>;
inline constexpr auto ownTranspose_ma_32f_Strided = ownTranspose_ma_Strided<float>;
inline constexpr auto ownTranspose_ma_64f_Strided = ownTranspose_ma_Strided<double>;
inline constexpr auto ownTranspose_ma_32f_L_Contig = ownTranspose_ma_L_Contig<float>;
inline constexpr auto ownTranspose_ma_64f_L_Contig = ownTranspose_ma_L_Contig<double>;
inline constexpr auto ownTranspose_ma_32f_L_Strided = ownTranspose_ma_L_Strided<float>;
inline constexpr auto ownTranspose_ma_64f_L_Strided = ownTranspose_ma_L_Strided<double>;
inline constexpr auto ownTranspose_ma_32f_P = ownTranspose_ma_P<float>;
inline constexpr auto ownTranspose_ma_64f_P = ownTranspose_ma_P<double>;

}  // namespace

// ---- entry points: checks, then one serial kernel for the whole call -----------------
template <class T>
VlkStatusCode transposeM(const T* pSrc, int srcRowS, int srcElS, int width, int height, T* pDst, int dstRowS,
                         int dstElS) {
  if (VlkStatusCode st = Check<T>().null(pSrc, pDst).size(width, height).stride(srcRowS, srcElS, dstRowS, dstElS))
    return st;
  return contiguous<T>(srcElS, dstElS)
             ? ownTranspose_m_Contig(pSrc, srcRowS, width, height, pDst, dstRowS)
             : ownTranspose_m_Strided(pSrc, srcRowS, srcElS, width, height, pDst, dstRowS, dstElS);
}
template <class T>
VlkStatusCode transposeMP(const T** ppSrc, int srcOff, int width, int height, T** ppDst, int dstOff) {
  if (VlkStatusCode st = Check<T>().null(ppSrc, ppDst).size(width, height).offset(srcOff, dstOff)) return st;
  return ownTranspose_m_P(ppSrc, srcOff, width, height, ppDst, dstOff);
}
template <class T>
VlkStatusCode transposeMa(const T* pSrc, int srcObjS, int srcRowS, int srcElS, int width, int height, T* pDst,
                          int dstObjS, int dstRowS, int dstElS, int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(pSrc, pDst)
                             .count(count)
                             .size(width, height)
                             .stride(srcObjS, srcRowS, srcElS, dstObjS, dstRowS, dstElS))
    return st;
  const bool contig = contiguous<T>(srcElS, dstElS);
  // Float 4 x 4 contiguous matrices keep their kernel of aligned tiles.
  const bool quads = sizeof(T) == 4 && contig && width == 4 && height == 4;
  const idx first = quads ? 0 : ew::byContig(contig, [&](auto c) {
    constexpr bool C = decltype(c)::value;
    return engineRoads(matS<C>(pDst, dstObjS, dstRowS, dstElS), matS<C>(pSrc, srcObjS, srcRowS, srcElS), width,
                       height, count);
  });
  if (first >= count) return vlkStatusOk;
  return contig ? ownTranspose_ma_Contig(pSrc, srcObjS, srcRowS, width, height, pDst, dstObjS, dstRowS, count, first)
                : ownTranspose_ma_Strided(pSrc, srcObjS, srcRowS, srcElS, width, height, pDst, dstObjS, dstRowS,
                                          dstElS, count, first);
}
template <class T>
VlkStatusCode transposeMaL(const T** ppSrc, int srcOff, int srcRowS, int srcElS, int width, int height, T** ppDst,
                           int dstOff, int dstRowS, int dstElS, int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc, ppDst)
                             .count(count)
                             .size(width, height)
                             .stride(srcRowS, srcElS, dstRowS, dstElS)
                             .offset(srcOff, dstOff))
    return st;
  const bool contig = contiguous<T>(srcElS, dstElS);
  const idx first = ew::byContig(contig, [&](auto c) {
    constexpr bool C = decltype(c)::value;
    return engineRoads(matL<C>(ptrs(ppDst), dstOff, dstRowS, dstElS), matL<C>(ptrs(ppSrc), srcOff, srcRowS, srcElS),
                       width, height, count);
  });
  if (first >= count) return vlkStatusOk;
  return contig ? ownTranspose_ma_L_Contig(ppSrc, srcOff, srcRowS, width, height, ppDst, dstOff, dstRowS, count,
                                           first)
                : ownTranspose_ma_L_Strided(ppSrc, srcOff, srcRowS, srcElS, width, height, ppDst, dstOff, dstRowS,
                                            dstElS, count, first);
}
template <class T>
VlkStatusCode transposeMaP(const T** ppSrc, int srcOff, int srcObjS, int width, int height, T** ppDst, int dstOff,
                           int dstObjS, int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc, ppDst)
                             .count(count)
                             .size(width, height)
                             .stride(srcObjS, dstObjS)
                             .offset(srcOff, dstOff))
    return st;
  const idx first = engineRoads(matP(ptrs(ppDst), dstOff, dstObjS, height), matP(ptrs(ppSrc), srcOff, srcObjS, width),
                                width, height, count);
  if (first >= count) return vlkStatusOk;
  return ownTranspose_ma_P(ppSrc, srcOff, srcObjS, width, height, ppDst, dstOff, dstObjS, count, first);
}

}  // namespace vlkm

using namespace vlkm;

extern "C" {
VLKM_API VlkStatusCode vlkmTranspose_m_32f(const float* pSrc, int srcRowStride, int srcElemStride, int width, int height, float* pDst, int dstRowStride, int dstElemStride) { return transposeM(pSrc, srcRowStride, srcElemStride, width, height, pDst, dstRowStride, dstElemStride); }
VLKM_API VlkStatusCode vlkmTranspose_m_64f(const double* pSrc, int srcRowStride, int srcElemStride, int width, int height, double* pDst, int dstRowStride, int dstElemStride) { return transposeM(pSrc, srcRowStride, srcElemStride, width, height, pDst, dstRowStride, dstElemStride); }
VLKM_API VlkStatusCode vlkmTranspose_m_32f_P(const float** ppSrc, int srcPtrOffset, int width, int height, float** ppDst, int dstPtrOffset) { return transposeMP(ppSrc, srcPtrOffset, width, height, ppDst, dstPtrOffset); }
VLKM_API VlkStatusCode vlkmTranspose_m_64f_P(const double** ppSrc, int srcPtrOffset, int width, int height, double** ppDst, int dstPtrOffset) { return transposeMP(ppSrc, srcPtrOffset, width, height, ppDst, dstPtrOffset); }
VLKM_API VlkStatusCode vlkmTranspose_ma_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, int width, int height, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count) { return transposeMa(pSrc, srcObjStride, srcRowStride, srcElemStride, width, height, pDst, dstObjStride, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmTranspose_ma_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, int width, int height, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count) { return transposeMa(pSrc, srcObjStride, srcRowStride, srcElemStride, width, height, pDst, dstObjStride, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmTranspose_ma_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, int width, int height, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count) { return transposeMaL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, width, height, ppDst, dstPtrOffset, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmTranspose_ma_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, int width, int height, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count) { return transposeMaL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, width, height, ppDst, dstPtrOffset, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmTranspose_ma_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, int width, int height, float** ppDst, int dstPtrOffset, int dstObjStride, int count) { return transposeMaP(ppSrc, srcPtrOffset, srcObjStride, width, height, ppDst, dstPtrOffset, dstObjStride, count); }
VLKM_API VlkStatusCode vlkmTranspose_ma_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, int width, int height, double** ppDst, int dstPtrOffset, int dstObjStride, int count) { return transposeMaP(ppSrc, srcPtrOffset, srcObjStride, width, height, ppDst, dstPtrOffset, dstObjStride, count); }
}
