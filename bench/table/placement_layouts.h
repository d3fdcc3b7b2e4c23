// Where the placement benchmark's plain loops find their operands: the call's
// arguments (Args), the three layouts (Std, PerObject, PerElement) and the
// accessors the loop bodies read through (Each, EachT, One, OneT, PerObj, Val,
// Ident). A body reads element (r, c) of object m of an R x C operand; the
// layout says where that element lies, so one body serves every layout.
#pragma once

#include <type_traits>

namespace vlkm_placement {

// The operands of one call, copied into the loop's locals first so that no
// store through the destination makes the compiler read them again.
struct Args {
  void* p[8];    // pointer arguments in order; the destination is p[np - 1]
  int np;
  double s[4];   // float arguments in order
  long count;
};
// What a loop is given: the call's operands and the pointer offsets of its
// pointer arrays, in elements.
struct LoopArgs : Args {
  long off[8];
};

using LoopFn = void (*)(const LoopArgs&);

// ---- layouts -------------------------------------------------------------------
// each: element (r, c) of object m of an array operand; one: of a single
// operand; perObject: the constant of object m. Dst: the destination, put
// stores element (r, c) of object m.

// Standard layout: a base pointer, dense objects; single operands and constant
// arrays are plain pointers in every layout that does not say otherwise.
struct Std {
  template <class T, int R, int C, int I, class A>
  [[gnu::always_inline]] static T each(const A& a, long m, int r, int c) {
    return static_cast<const T*>(a.p[I])[m * (R * C) + r * C + c];
  }
  template <class T, int R, int C, int I, class A>
  [[gnu::always_inline]] static T one(const A& a, int r, int c) {
    return static_cast<const T*>(a.p[I])[r * C + c];
  }
  template <class T, int I, class A>
  [[gnu::always_inline]] static T perObject(const A& a, long m) {
    return static_cast<const T*>(a.p[I])[m];
  }
  template <class T>
  struct Dst {
    T* p;
    template <int R, int C>
    [[gnu::always_inline]] void put(long m, int r, int c, T v) const {
      p[m * (R * C) + r * C + c] = v;
    }
  };
  template <class T, class A>
  static Dst<T> dst(const A& a) {
    return {static_cast<T*>(a.p[a.np - 1])};
  }
};

// Pointer per object (_L): entry m of the pointer array, plus the pointer
// offset, is object m; constant arrays too (one constant per pointer).
struct PerObject {
  template <class T, int I, class A>
  [[gnu::always_inline]] static const T* object(const A& a, long m) {
    return static_cast<const T* const*>(a.p[I])[m] + a.off[I];
  }
  template <class T, int R, int C, int I, class A>
  [[gnu::always_inline]] static T each(const A& a, long m, int r, int c) {
    return object<T, I>(a, m)[r * C + c];
  }
  template <class T, int R, int C, int I, class A>
  [[gnu::always_inline]] static T one(const A& a, int r, int c) {
    return Std::one<T, R, C, I>(a, r, c);
  }
  template <class T, int I, class A>
  [[gnu::always_inline]] static T perObject(const A& a, long m) {
    return *object<T, I>(a, m);
  }
  template <class T>
  struct Dst {
    T* const* pp;
    long off;
    template <int R, int C>
    [[gnu::always_inline]] void put(long m, int r, int c, T v) const {
      (pp[m] + off)[r * C + c] = v;
    }
  };
  template <class T, class A>
  static Dst<T> dst(const A& a) {
    return {static_cast<T* const*>(a.p[a.np - 1]), a.off[a.np - 1]};
  }
};

// Pointer per element (_P): entry r * C + c of the pointer array, plus the
// pointer offset, is element (r, c) of the first object; objects follow at the
// object stride: one element (Planes: each element position's values side by
// side) or the object's size (objects stored whole). Single operands are a
// pointer per element; constant arrays are plain pointers, one element apart.
template <bool Planes>
struct PerElement {
  template <int R, int C>
  static constexpr long kStride = Planes ? 1 : R * C;  // object stride in elements

  template <class T, int R, int C, int I, class A>
  [[gnu::always_inline]] static T each(const A& a, long m, int r, int c) {
    return (static_cast<const T* const*>(a.p[I])[r * C + c] + a.off[I])[m * kStride<R, C>];
  }
  template <class T, int R, int C, int I, class A>
  [[gnu::always_inline]] static T one(const A& a, int r, int c) {
    return *(static_cast<const T* const*>(a.p[I])[r * C + c] + a.off[I]);
  }
  template <class T, int I, class A>
  [[gnu::always_inline]] static T perObject(const A& a, long m) {
    return Std::perObject<T, I>(a, m);
  }
  template <class T>
  struct Dst {
    T* const* pp;
    long off;
    template <int R, int C>
    [[gnu::always_inline]] T* element(int r, int c) const {  // element (r, c) of the first object
      return pp[r * C + c] + off;
    }
    template <int R, int C>
    [[gnu::always_inline]] void put(long m, int r, int c, T v) const {
      element<R, C>(r, c)[m * kStride<R, C>] = v;
    }
  };
  template <class T, class A>
  static Dst<T> dst(const A& a) {
    return {static_cast<T* const*>(a.p[a.np - 1]), a.off[a.np - 1]};
  }
};
using Planes = PerElement<true>;
using Whole = PerElement<false>;

// A call's operands with the layouts of its sources (In) and of its
// destination (Out); they differ only in the copies between layouts and where
// the result is a plain array. The standard layout has no pointer offsets.
struct NoOffsets {
  explicit NoOffsets(const LoopArgs&) {}
};
struct Offsets {
  long off[8];
  explicit Offsets(const LoopArgs& a) {
    for (int i = 0; i < 8; ++i) off[i] = a.off[i];
  }
};
template <class In, class Out>
using OffsetsOf = std::conditional_t<std::is_same_v<In, Std> && std::is_same_v<Out, Std>, NoOffsets, Offsets>;

template <class In, class Out>
struct At : Args, OffsetsOf<In, Out> {
  using Src = In;
  using Res = Out;
  explicit At(const LoopArgs& a) : Args(a), OffsetsOf<In, Out>(a) {}
};

// ---- accessors: element (r, c) of object m of an R x C shape ----------------
// Each: one object per m. EachT: the same, stored transposed (square objects).
// One / OneT: one object for every m. PerObj: one constant per object.
// Val: a float argument. Ident: the identity pattern.
template <int I>
struct Each {
  template <class T, int R, int C, class A>
  [[gnu::always_inline]] static T at(const A& a, long m, int r, int c) {
    return A::Src::template each<T, R, C, I>(a, m, r, c);
  }
};
template <int I>
struct EachT {
  template <class T, int R, int C, class A>
  [[gnu::always_inline]] static T at(const A& a, long m, int r, int c) {
    return A::Src::template each<T, R, C, I>(a, m, c, r);
  }
};
template <int I>
struct One {
  template <class T, int R, int C, class A>
  [[gnu::always_inline]] static T at(const A& a, long, int r, int c) {
    return A::Src::template one<T, R, C, I>(a, r, c);
  }
};
template <int I>
struct OneT {
  template <class T, int R, int C, class A>
  [[gnu::always_inline]] static T at(const A& a, long, int r, int c) {
    return A::Src::template one<T, R, C, I>(a, c, r);
  }
};
template <int I>
struct PerObj {
  template <class T, int R, int C, class A>
  [[gnu::always_inline]] static T at(const A& a, long m, int, int) {
    return A::Src::template perObject<T, I>(a, m);
  }
};
template <int I>
struct Val {
  template <class T, int R, int C, class A>
  [[gnu::always_inline]] static T at(const A& a, long, int, int) {
    return T(a.s[I]);
  }
};
struct Ident {
  template <class T, int R, int C, class A>
  [[gnu::always_inline]] static T at(const A&, long, int r, int c) {
    return r == c ? T(1) : T(0);
  }
};

}  // namespace vlkm_placement
