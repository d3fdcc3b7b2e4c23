// Call table: each element-wise export with the operands of an EwOps, the
// export of either element type picked by T.
#pragma once

// Maps a family, shape and layout to one library call and returns its status. callEw folds the
// three selectors into one number, the switch finds the row, and EW asks pickEw for the float or
// double export, which is then called with strides, offsets, scalars and counts read from the same
// EwOps. Both exports are passed as function pointers, so each row needs its 32f and 64f names
// declared whichever T is used.
template <class T, class F32, class F64>
constexpr auto pickEw(F32 f32, F64 f64) {
  // The two exports have different pointer types, so the return type can only be deduced because
  // if constexpr discards the other branch. An element size other than 4 selects the 64f export.
  if constexpr (sizeof(T) == 4) return f32;
  else return f64;
}
// Uses the T of the enclosing template. An empty sfx pastes to nothing, so the strided rows get
// the bare _32f and _64f names.
#define EW(fn, sfx) pickEw<T>(fn##_32f##sfx, fn##_64f##sfx)

template <class T>
VlkStatusCode callEw(Fam f, Shp s, vt::Layout l, EwOps<T>& o) {
  // The decimal digits are family, shape and layout: 1, 3, 2 gives 132, the pointer-per-element
  // Saxpy over two arrays. Renumbering an enumerator redirects rows without a compile error, and
  // shape and layout must stay below 10 to keep keys unique.
  switch (int(f) * 100 + int(s) * 10 + int(l)) {
    // Cross products take no length, so o.n is not passed; the vv rows take no object count
    // either.
    case 0: return EW(vlkmCrossProduct_vv, )(o.a.p(), o.a.elemStride(), o.b.p(), o.b.elemStride(), o.d.p(), o.d.elemStride());
    case 2: return EW(vlkmCrossProduct_vv, _P)(o.a.cpp(), o.a.ptrOffset(), o.b.cpp(), o.b.ptrOffset(), o.d.pp(), o.d.ptrOffset());
    case 10: return EW(vlkmCrossProduct_vav, )(o.a.p(), o.a.objStride(), o.a.elemStride(), o.b.p(), o.b.elemStride(), o.d.p(), o.d.objStride(), o.d.elemStride(), o.c);
    // With one pointer per object, the object stride gives way to a pointer offset, while the
    // single vector b keeps its plain pointer and element stride.
    case 11: return EW(vlkmCrossProduct_vav, _L)(o.a.cpp(), o.a.ptrOffset(), o.a.elemStride(), o.b.p(), o.b.elemStride(), o.d.pp(), o.d.ptrOffset(), o.d.elemStride(), o.c);
    case 12: return EW(vlkmCrossProduct_vav, _P)(o.a.cpp(), o.a.ptrOffset(), o.a.objStride(), o.b.cpp(), o.b.ptrOffset(), o.d.pp(), o.d.ptrOffset(), o.d.objStride(), o.c);
    case 20: return EW(vlkmCrossProduct_vva, )(o.a.p(), o.a.elemStride(), o.b.p(), o.b.objStride(), o.b.elemStride(), o.d.p(), o.d.objStride(), o.d.elemStride(), o.c);
    case 21: return EW(vlkmCrossProduct_vva, _L)(o.a.p(), o.a.elemStride(), o.b.cpp(), o.b.ptrOffset(), o.b.elemStride(), o.d.pp(), o.d.ptrOffset(), o.d.elemStride(), o.c);
    // With one pointer per element, even the single vector goes through a pointer array; only the
    // array operands add an object stride.
    case 22: return EW(vlkmCrossProduct_vva, _P)(o.a.cpp(), o.a.ptrOffset(), o.b.cpp(), o.b.ptrOffset(), o.b.objStride(), o.d.pp(), o.d.ptrOffset(), o.d.objStride(), o.c);
    case 30: return EW(vlkmCrossProduct_vava, )(o.a.p(), o.a.objStride(), o.a.elemStride(), o.b.p(), o.b.objStride(), o.b.elemStride(), o.d.p(), o.d.objStride(), o.d.elemStride(), o.c);
    case 31: return EW(vlkmCrossProduct_vava, _L)(o.a.cpp(), o.a.ptrOffset(), o.a.elemStride(), o.b.cpp(), o.b.ptrOffset(), o.b.elemStride(), o.d.pp(), o.d.ptrOffset(), o.d.elemStride(), o.c);
    case 32: return EW(vlkmCrossProduct_vava, _P)(o.a.cpp(), o.a.ptrOffset(), o.a.objStride(), o.b.cpp(), o.b.ptrOffset(), o.b.objStride(), o.d.pp(), o.d.ptrOffset(), o.d.objStride(), o.c);
    // The scalar s1 follows the operand a that it belongs to; s2 is not used by this family.
    case 100: return EW(vlkmSaxpy_vv, )(o.a.p(), o.a.elemStride(), o.s1, o.b.p(), o.b.elemStride(), o.d.p(), o.d.elemStride(), o.n);
    case 102: return EW(vlkmSaxpy_vv, _P)(o.a.cpp(), o.a.ptrOffset(), o.s1, o.b.cpp(), o.b.ptrOffset(), o.d.pp(), o.d.ptrOffset(), o.n);
    case 110: return EW(vlkmSaxpy_vav, )(o.a.p(), o.a.objStride(), o.a.elemStride(), o.s1, o.b.p(), o.b.elemStride(), o.d.p(), o.d.objStride(), o.d.elemStride(), o.n, o.c);
    // The length n comes before the object count c wherever both are passed.
    case 111: return EW(vlkmSaxpy_vav, _L)(o.a.cpp(), o.a.ptrOffset(), o.a.elemStride(), o.s1, o.b.p(), o.b.elemStride(), o.d.pp(), o.d.ptrOffset(), o.d.elemStride(), o.n, o.c);
    case 112: return EW(vlkmSaxpy_vav, _P)(o.a.cpp(), o.a.ptrOffset(), o.a.objStride(), o.s1, o.b.cpp(), o.b.ptrOffset(), o.d.pp(), o.d.ptrOffset(), o.d.objStride(), o.n, o.c);
    case 120: return EW(vlkmSaxpy_vva, )(o.a.p(), o.a.elemStride(), o.s1, o.b.p(), o.b.objStride(), o.b.elemStride(), o.d.p(), o.d.objStride(), o.d.elemStride(), o.n, o.c);
    case 121: return EW(vlkmSaxpy_vva, _L)(o.a.p(), o.a.elemStride(), o.s1, o.b.cpp(), o.b.ptrOffset(), o.b.elemStride(), o.d.pp(), o.d.ptrOffset(), o.d.elemStride(), o.n, o.c);
    case 122: return EW(vlkmSaxpy_vva, _P)(o.a.cpp(), o.a.ptrOffset(), o.s1, o.b.cpp(), o.b.ptrOffset(), o.b.objStride(), o.d.pp(), o.d.ptrOffset(), o.d.objStride(), o.n, o.c);
    case 130: return EW(vlkmSaxpy_vava, )(o.a.p(), o.a.objStride(), o.a.elemStride(), o.s1, o.b.p(), o.b.objStride(), o.b.elemStride(), o.d.p(), o.d.objStride(), o.d.elemStride(), o.n, o.c);
    case 131: return EW(vlkmSaxpy_vava, _L)(o.a.cpp(), o.a.ptrOffset(), o.a.elemStride(), o.s1, o.b.cpp(), o.b.ptrOffset(), o.b.elemStride(), o.d.pp(), o.d.ptrOffset(), o.d.elemStride(), o.n, o.c);
    case 132: return EW(vlkmSaxpy_vava, _P)(o.a.cpp(), o.a.ptrOffset(), o.a.objStride(), o.s1, o.b.cpp(), o.b.ptrOffset(), o.b.objStride(), o.d.pp(), o.d.ptrOffset(), o.d.objStride(), o.n, o.c);
    // Here each source is followed by its own scalar, s1 after a and s2 after b.
    case 200: return EW(vlkmLComb_vv, )(o.a.p(), o.a.elemStride(), o.s1, o.b.p(), o.b.elemStride(), o.s2, o.d.p(), o.d.elemStride(), o.n);
    case 202: return EW(vlkmLComb_vv, _P)(o.a.cpp(), o.a.ptrOffset(), o.s1, o.b.cpp(), o.b.ptrOffset(), o.s2, o.d.pp(), o.d.ptrOffset(), o.n);
    case 210: return EW(vlkmLComb_vav, )(o.a.p(), o.a.objStride(), o.a.elemStride(), o.s1, o.b.p(), o.b.elemStride(), o.s2, o.d.p(), o.d.objStride(), o.d.elemStride(), o.n, o.c);
    case 211: return EW(vlkmLComb_vav, _L)(o.a.cpp(), o.a.ptrOffset(), o.a.elemStride(), o.s1, o.b.p(), o.b.elemStride(), o.s2, o.d.pp(), o.d.ptrOffset(), o.d.elemStride(), o.n, o.c);
    case 212: return EW(vlkmLComb_vav, _P)(o.a.cpp(), o.a.ptrOffset(), o.a.objStride(), o.s1, o.b.cpp(), o.b.ptrOffset(), o.s2, o.d.pp(), o.d.ptrOffset(), o.d.objStride(), o.n, o.c);
    // The keys jump from 212 to 230, as this family has no vva row.
    case 230: return EW(vlkmLComb_vava, )(o.a.p(), o.a.objStride(), o.a.elemStride(), o.s1, o.b.p(), o.b.objStride(), o.b.elemStride(), o.s2, o.d.p(), o.d.objStride(), o.d.elemStride(), o.n, o.c);
    case 231: return EW(vlkmLComb_vava, _L)(o.a.cpp(), o.a.ptrOffset(), o.a.elemStride(), o.s1, o.b.cpp(), o.b.ptrOffset(), o.b.elemStride(), o.s2, o.d.pp(), o.d.ptrOffset(), o.d.elemStride(), o.n, o.c);
    case 232: return EW(vlkmLComb_vava, _P)(o.a.cpp(), o.a.ptrOffset(), o.a.objStride(), o.s1, o.b.cpp(), o.b.ptrOffset(), o.b.objStride(), o.s2, o.d.pp(), o.d.ptrOffset(), o.d.objStride(), o.n, o.c);
    default: break;
  }
  // Reached without any export being called, for example by 220 to 222, or by 1, 101 and 201,
  // since a vv shape has no _L row.
  return VlkStatusCode(-1);
}
#undef EW
