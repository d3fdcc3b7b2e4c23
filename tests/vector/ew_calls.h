// Generated call table: each element-wise export with the operands of an EwOps.
#pragma once

template <class T>
VlkStatusCode callEw(Fam f, Shp s, vt::Layout l, EwOps<T>& o) {
  const int key = int(f) * 100 + int(s) * 10 + int(l);
  (void)key;
  if constexpr (sizeof(T) == 4) {
    switch (key) {
      case 0: return vlkmCrossProduct_vv_32f(o.a.p(), o.a.elemStride(), o.b.p(), o.b.elemStride(), o.d.p(), o.d.elemStride());
      case 2: return vlkmCrossProduct_vv_32f_P(o.a.cpp(), o.a.ptrOffset(), o.b.cpp(), o.b.ptrOffset(), o.d.pp(), o.d.ptrOffset());
      case 10: return vlkmCrossProduct_vav_32f(o.a.p(), o.a.objStride(), o.a.elemStride(), o.b.p(), o.b.elemStride(), o.d.p(), o.d.objStride(), o.d.elemStride(), o.c);
      case 11: return vlkmCrossProduct_vav_32f_L(o.a.cpp(), o.a.ptrOffset(), o.a.elemStride(), o.b.p(), o.b.elemStride(), o.d.pp(), o.d.ptrOffset(), o.d.elemStride(), o.c);
      case 12: return vlkmCrossProduct_vav_32f_P(o.a.cpp(), o.a.ptrOffset(), o.a.objStride(), o.b.cpp(), o.b.ptrOffset(), o.d.pp(), o.d.ptrOffset(), o.d.objStride(), o.c);
      case 20: return vlkmCrossProduct_vva_32f(o.a.p(), o.a.elemStride(), o.b.p(), o.b.objStride(), o.b.elemStride(), o.d.p(), o.d.objStride(), o.d.elemStride(), o.c);
      case 21: return vlkmCrossProduct_vva_32f_L(o.a.p(), o.a.elemStride(), o.b.cpp(), o.b.ptrOffset(), o.b.elemStride(), o.d.pp(), o.d.ptrOffset(), o.d.elemStride(), o.c);
      case 22: return vlkmCrossProduct_vva_32f_P(o.a.cpp(), o.a.ptrOffset(), o.b.cpp(), o.b.ptrOffset(), o.b.objStride(), o.d.pp(), o.d.ptrOffset(), o.d.objStride(), o.c);
      case 30: return vlkmCrossProduct_vava_32f(o.a.p(), o.a.objStride(), o.a.elemStride(), o.b.p(), o.b.objStride(), o.b.elemStride(), o.d.p(), o.d.objStride(), o.d.elemStride(), o.c);
      case 31: return vlkmCrossProduct_vava_32f_L(o.a.cpp(), o.a.ptrOffset(), o.a.elemStride(), o.b.cpp(), o.b.ptrOffset(), o.b.elemStride(), o.d.pp(), o.d.ptrOffset(), o.d.elemStride(), o.c);
      case 32: return vlkmCrossProduct_vava_32f_P(o.a.cpp(), o.a.ptrOffset(), o.a.objStride(), o.b.cpp(), o.b.ptrOffset(), o.b.objStride(), o.d.pp(), o.d.ptrOffset(), o.d.objStride(), o.c);
      case 100: return vlkmSaxpy_vv_32f(o.a.p(), o.a.elemStride(), o.s1, o.b.p(), o.b.elemStride(), o.d.p(), o.d.elemStride(), o.n);
      case 102: return vlkmSaxpy_vv_32f_P(o.a.cpp(), o.a.ptrOffset(), o.s1, o.b.cpp(), o.b.ptrOffset(), o.d.pp(), o.d.ptrOffset(), o.n);
      case 110: return vlkmSaxpy_vav_32f(o.a.p(), o.a.objStride(), o.a.elemStride(), o.s1, o.b.p(), o.b.elemStride(), o.d.p(), o.d.objStride(), o.d.elemStride(), o.n, o.c);
      case 111: return vlkmSaxpy_vav_32f_L(o.a.cpp(), o.a.ptrOffset(), o.a.elemStride(), o.s1, o.b.p(), o.b.elemStride(), o.d.pp(), o.d.ptrOffset(), o.d.elemStride(), o.n, o.c);
      case 112: return vlkmSaxpy_vav_32f_P(o.a.cpp(), o.a.ptrOffset(), o.a.objStride(), o.s1, o.b.cpp(), o.b.ptrOffset(), o.d.pp(), o.d.ptrOffset(), o.d.objStride(), o.n, o.c);
      case 120: return vlkmSaxpy_vva_32f(o.a.p(), o.a.elemStride(), o.s1, o.b.p(), o.b.objStride(), o.b.elemStride(), o.d.p(), o.d.objStride(), o.d.elemStride(), o.n, o.c);
      case 121: return vlkmSaxpy_vva_32f_L(o.a.p(), o.a.elemStride(), o.s1, o.b.cpp(), o.b.ptrOffset(), o.b.elemStride(), o.d.pp(), o.d.ptrOffset(), o.d.elemStride(), o.n, o.c);
      case 122: return vlkmSaxpy_vva_32f_P(o.a.cpp(), o.a.ptrOffset(), o.s1, o.b.cpp(), o.b.ptrOffset(), o.b.objStride(), o.d.pp(), o.d.ptrOffset(), o.d.objStride(), o.n, o.c);
      case 130: return vlkmSaxpy_vava_32f(o.a.p(), o.a.objStride(), o.a.elemStride(), o.s1, o.b.p(), o.b.objStride(), o.b.elemStride(), o.d.p(), o.d.objStride(), o.d.elemStride(), o.n, o.c);
      case 131: return vlkmSaxpy_vava_32f_L(o.a.cpp(), o.a.ptrOffset(), o.a.elemStride(), o.s1, o.b.cpp(), o.b.ptrOffset(), o.b.elemStride(), o.d.pp(), o.d.ptrOffset(), o.d.elemStride(), o.n, o.c);
      case 132: return vlkmSaxpy_vava_32f_P(o.a.cpp(), o.a.ptrOffset(), o.a.objStride(), o.s1, o.b.cpp(), o.b.ptrOffset(), o.b.objStride(), o.d.pp(), o.d.ptrOffset(), o.d.objStride(), o.n, o.c);
      case 200: return vlkmLComb_vv_32f(o.a.p(), o.a.elemStride(), o.s1, o.b.p(), o.b.elemStride(), o.s2, o.d.p(), o.d.elemStride(), o.n);
      case 202: return vlkmLComb_vv_32f_P(o.a.cpp(), o.a.ptrOffset(), o.s1, o.b.cpp(), o.b.ptrOffset(), o.s2, o.d.pp(), o.d.ptrOffset(), o.n);
      case 210: return vlkmLComb_vav_32f(o.a.p(), o.a.objStride(), o.a.elemStride(), o.s1, o.b.p(), o.b.elemStride(), o.s2, o.d.p(), o.d.objStride(), o.d.elemStride(), o.n, o.c);
      case 211: return vlkmLComb_vav_32f_L(o.a.cpp(), o.a.ptrOffset(), o.a.elemStride(), o.s1, o.b.p(), o.b.elemStride(), o.s2, o.d.pp(), o.d.ptrOffset(), o.d.elemStride(), o.n, o.c);
      case 212: return vlkmLComb_vav_32f_P(o.a.cpp(), o.a.ptrOffset(), o.a.objStride(), o.s1, o.b.cpp(), o.b.ptrOffset(), o.s2, o.d.pp(), o.d.ptrOffset(), o.d.objStride(), o.n, o.c);
      case 230: return vlkmLComb_vava_32f(o.a.p(), o.a.objStride(), o.a.elemStride(), o.s1, o.b.p(), o.b.objStride(), o.b.elemStride(), o.s2, o.d.p(), o.d.objStride(), o.d.elemStride(), o.n, o.c);
      case 231: return vlkmLComb_vava_32f_L(o.a.cpp(), o.a.ptrOffset(), o.a.elemStride(), o.s1, o.b.cpp(), o.b.ptrOffset(), o.b.elemStride(), o.s2, o.d.pp(), o.d.ptrOffset(), o.d.elemStride(), o.n, o.c);
      case 232: return vlkmLComb_vava_32f_P(o.a.cpp(), o.a.ptrOffset(), o.a.objStride(), o.s1, o.b.cpp(), o.b.ptrOffset(), o.b.objStride(), o.s2, o.d.pp(), o.d.ptrOffset(), o.d.objStride(), o.n, o.c);
      default: break;
    }
  }
  if constexpr (sizeof(T) == 8) {
    switch (key) {
      case 0: return vlkmCrossProduct_vv_64f(o.a.p(), o.a.elemStride(), o.b.p(), o.b.elemStride(), o.d.p(), o.d.elemStride());
      case 2: return vlkmCrossProduct_vv_64f_P(o.a.cpp(), o.a.ptrOffset(), o.b.cpp(), o.b.ptrOffset(), o.d.pp(), o.d.ptrOffset());
      case 10: return vlkmCrossProduct_vav_64f(o.a.p(), o.a.objStride(), o.a.elemStride(), o.b.p(), o.b.elemStride(), o.d.p(), o.d.objStride(), o.d.elemStride(), o.c);
      case 11: return vlkmCrossProduct_vav_64f_L(o.a.cpp(), o.a.ptrOffset(), o.a.elemStride(), o.b.p(), o.b.elemStride(), o.d.pp(), o.d.ptrOffset(), o.d.elemStride(), o.c);
      case 12: return vlkmCrossProduct_vav_64f_P(o.a.cpp(), o.a.ptrOffset(), o.a.objStride(), o.b.cpp(), o.b.ptrOffset(), o.d.pp(), o.d.ptrOffset(), o.d.objStride(), o.c);
      case 20: return vlkmCrossProduct_vva_64f(o.a.p(), o.a.elemStride(), o.b.p(), o.b.objStride(), o.b.elemStride(), o.d.p(), o.d.objStride(), o.d.elemStride(), o.c);
      case 21: return vlkmCrossProduct_vva_64f_L(o.a.p(), o.a.elemStride(), o.b.cpp(), o.b.ptrOffset(), o.b.elemStride(), o.d.pp(), o.d.ptrOffset(), o.d.elemStride(), o.c);
      case 22: return vlkmCrossProduct_vva_64f_P(o.a.cpp(), o.a.ptrOffset(), o.b.cpp(), o.b.ptrOffset(), o.b.objStride(), o.d.pp(), o.d.ptrOffset(), o.d.objStride(), o.c);
      case 30: return vlkmCrossProduct_vava_64f(o.a.p(), o.a.objStride(), o.a.elemStride(), o.b.p(), o.b.objStride(), o.b.elemStride(), o.d.p(), o.d.objStride(), o.d.elemStride(), o.c);
      case 31: return vlkmCrossProduct_vava_64f_L(o.a.cpp(), o.a.ptrOffset(), o.a.elemStride(), o.b.cpp(), o.b.ptrOffset(), o.b.elemStride(), o.d.pp(), o.d.ptrOffset(), o.d.elemStride(), o.c);
      case 32: return vlkmCrossProduct_vava_64f_P(o.a.cpp(), o.a.ptrOffset(), o.a.objStride(), o.b.cpp(), o.b.ptrOffset(), o.b.objStride(), o.d.pp(), o.d.ptrOffset(), o.d.objStride(), o.c);
      case 100: return vlkmSaxpy_vv_64f(o.a.p(), o.a.elemStride(), o.s1, o.b.p(), o.b.elemStride(), o.d.p(), o.d.elemStride(), o.n);
      case 102: return vlkmSaxpy_vv_64f_P(o.a.cpp(), o.a.ptrOffset(), o.s1, o.b.cpp(), o.b.ptrOffset(), o.d.pp(), o.d.ptrOffset(), o.n);
      case 110: return vlkmSaxpy_vav_64f(o.a.p(), o.a.objStride(), o.a.elemStride(), o.s1, o.b.p(), o.b.elemStride(), o.d.p(), o.d.objStride(), o.d.elemStride(), o.n, o.c);
      case 111: return vlkmSaxpy_vav_64f_L(o.a.cpp(), o.a.ptrOffset(), o.a.elemStride(), o.s1, o.b.p(), o.b.elemStride(), o.d.pp(), o.d.ptrOffset(), o.d.elemStride(), o.n, o.c);
      case 112: return vlkmSaxpy_vav_64f_P(o.a.cpp(), o.a.ptrOffset(), o.a.objStride(), o.s1, o.b.cpp(), o.b.ptrOffset(), o.d.pp(), o.d.ptrOffset(), o.d.objStride(), o.n, o.c);
      case 120: return vlkmSaxpy_vva_64f(o.a.p(), o.a.elemStride(), o.s1, o.b.p(), o.b.objStride(), o.b.elemStride(), o.d.p(), o.d.objStride(), o.d.elemStride(), o.n, o.c);
      case 121: return vlkmSaxpy_vva_64f_L(o.a.p(), o.a.elemStride(), o.s1, o.b.cpp(), o.b.ptrOffset(), o.b.elemStride(), o.d.pp(), o.d.ptrOffset(), o.d.elemStride(), o.n, o.c);
      case 122: return vlkmSaxpy_vva_64f_P(o.a.cpp(), o.a.ptrOffset(), o.s1, o.b.cpp(), o.b.ptrOffset(), o.b.objStride(), o.d.pp(), o.d.ptrOffset(), o.d.objStride(), o.n, o.c);
      case 130: return vlkmSaxpy_vava_64f(o.a.p(), o.a.objStride(), o.a.elemStride(), o.s1, o.b.p(), o.b.objStride(), o.b.elemStride(), o.d.p(), o.d.objStride(), o.d.elemStride(), o.n, o.c);
      case 131: return vlkmSaxpy_vava_64f_L(o.a.cpp(), o.a.ptrOffset(), o.a.elemStride(), o.s1, o.b.cpp(), o.b.ptrOffset(), o.b.elemStride(), o.d.pp(), o.d.ptrOffset(), o.d.elemStride(), o.n, o.c);
      case 132: return vlkmSaxpy_vava_64f_P(o.a.cpp(), o.a.ptrOffset(), o.a.objStride(), o.s1, o.b.cpp(), o.b.ptrOffset(), o.b.objStride(), o.d.pp(), o.d.ptrOffset(), o.d.objStride(), o.n, o.c);
      case 200: return vlkmLComb_vv_64f(o.a.p(), o.a.elemStride(), o.s1, o.b.p(), o.b.elemStride(), o.s2, o.d.p(), o.d.elemStride(), o.n);
      case 202: return vlkmLComb_vv_64f_P(o.a.cpp(), o.a.ptrOffset(), o.s1, o.b.cpp(), o.b.ptrOffset(), o.s2, o.d.pp(), o.d.ptrOffset(), o.n);
      case 210: return vlkmLComb_vav_64f(o.a.p(), o.a.objStride(), o.a.elemStride(), o.s1, o.b.p(), o.b.elemStride(), o.s2, o.d.p(), o.d.objStride(), o.d.elemStride(), o.n, o.c);
      case 211: return vlkmLComb_vav_64f_L(o.a.cpp(), o.a.ptrOffset(), o.a.elemStride(), o.s1, o.b.p(), o.b.elemStride(), o.s2, o.d.pp(), o.d.ptrOffset(), o.d.elemStride(), o.n, o.c);
      case 212: return vlkmLComb_vav_64f_P(o.a.cpp(), o.a.ptrOffset(), o.a.objStride(), o.s1, o.b.cpp(), o.b.ptrOffset(), o.s2, o.d.pp(), o.d.ptrOffset(), o.d.objStride(), o.n, o.c);
      case 230: return vlkmLComb_vava_64f(o.a.p(), o.a.objStride(), o.a.elemStride(), o.s1, o.b.p(), o.b.objStride(), o.b.elemStride(), o.s2, o.d.p(), o.d.objStride(), o.d.elemStride(), o.n, o.c);
      case 231: return vlkmLComb_vava_64f_L(o.a.cpp(), o.a.ptrOffset(), o.a.elemStride(), o.s1, o.b.cpp(), o.b.ptrOffset(), o.b.elemStride(), o.s2, o.d.pp(), o.d.ptrOffset(), o.d.elemStride(), o.n, o.c);
      case 232: return vlkmLComb_vava_64f_P(o.a.cpp(), o.a.ptrOffset(), o.a.objStride(), o.s1, o.b.cpp(), o.b.ptrOffset(), o.b.objStride(), o.s2, o.d.pp(), o.d.ptrOffset(), o.d.objStride(), o.n, o.c);
      default: break;
    }
  }
  return VlkStatusCode(-1);
}
