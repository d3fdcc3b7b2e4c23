/* Compiled as strict C99: the public header must be valid C and usable from C. */
#include <stdio.h>
#include <string.h>

#include "vlkm.h"

int main(void) {
  const VlkLibVersion* v = vlkmGetLibVersion();
  float m[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  float tr = 0.0f;
  VlkStatusCode st = vlkmTrace_m_32f(m, 12, 4, 3, &tr);
  if (v == NULL || v->verMajor != 7 || strcmp(v->versionText, "7.0 build 205.23") != 0) return 1;
  if (st != vlkStatusOk || tr != 15.0f) return 2;
  if (vlkmTrace_m_32f(NULL, 12, 4, 3, &tr) != vlkStatusNullPointer) return 3;
  printf("C99 header ok: %s\n", v->libName);
  return 0;
}
