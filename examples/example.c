/* A small vlkm program: the version record and the traces of a matrix array. */
#include <stdio.h>

#include "vlkm.h"

int main(void) {
  const VlkLibVersion* v = vlkmGetLibVersion();
  printf("%s %s (%s), version %d.%d, build %d.%d\n", v->libName, v->versionText, v->buildDateText, v->verMajor,
         v->verMinor, v->buildMajor, v->buildNumber);

  /* Three 3x3 matrices stored one after another. */
  float m[3][3][3];
  for (int k = 0; k < 3; ++k)
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) m[k][r][c] = (float)(k * 10 + r * 3 + c);
  float traces[3];
  VlkStatusCode st = vlkmTrace_ma_32f(&m[0][0][0], (int)sizeof m[0], (int)sizeof m[0][0], (int)sizeof(float), 3,
                                      traces, 3);
  if (st != vlkStatusOk) {
    printf("vlkmTrace_ma_32f failed: %d\n", st);
    return 1;
  }
  for (int k = 0; k < 3; ++k) printf("trace of matrix %d: %g\n", k, traces[k]);
  return 0;
}
