/* A program built against an installed vlkm: prints a version record field and
 * one computed result, so the consumer check can compare both. */
#include <stdio.h>

#include "vlkm.h"

int main(void) {
  const VlkLibVersion* v = vlkmGetLibVersion();
  const float m[2][2] = {{1.0f, 2.0f}, {3.0f, 4.5f}};
  float trace = 0.0f;
  const VlkStatusCode st = vlkmTrace_m_32f(&m[0][0], (int)sizeof m[0], (int)sizeof(float), 2, &trace);
  printf("version %d.%d status %d trace %g\n", v->verMajor, v->verMinor, (int)st, (double)trace);
  return st == vlkStatusOk ? 0 : 1;
}
