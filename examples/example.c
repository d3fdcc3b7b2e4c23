/* A small vlkm program: the version record, then the inverses of a batch of
 * 4x4 matrices in one array call, one of the matrices singular. */
#include <stdio.h>

#include "vlkm.h"

#define ORDER 4
#define COUNT 4

static void print_rows(const float m[ORDER][ORDER]) {
  for (int r = 0; r < ORDER; ++r) {
    printf("   ");
    /* + 0.0f prints a negative zero as 0 */
    for (int c = 0; c < ORDER; ++c) printf(" %9.4f", m[r][c] + 0.0f);
    printf("\n");
  }
}

int main(void) {
  const VlkLibVersion* v = vlkmGetLibVersion();
  printf("%s %s (%s), version %d.%d, build %d.%d\n", v->libName, v->versionText, v->buildDateText, v->verMajor,
         v->verMinor, v->buildMajor, v->buildNumber);

  /* Four 4x4 matrices stored one after another, row by row. */
  const float src[COUNT][ORDER][ORDER] = {
      {{2, 0, 0, 0}, {0, 4, 0, 0}, {0, 0, 5, 0}, {0, 0, 0, 8}},  /* a scaling */
      {{1, 2, 3, 4}, {2, 4, 6, 8}, {0, 1, 0, 1}, {1, 0, 1, 0}},  /* row 1 = 2 * row 0: singular */
      {{1, 0, 0, 3}, {0, 1, 0, -2}, {0, 0, 1, 1}, {0, 0, 0, 1}}, /* a translation */
      {{0, -1, 0, 0}, {1, 0, 0, 0}, {0, 0, 2, 0}, {0, 0, 0, 1}}, /* a turn by 90 degrees and a stretch */
  };
  float dst[COUNT][ORDER][ORDER] = {{{0}}};
  /* The work buffer: order * order elements followed by order ints. */
  float buffer[ORDER * ORDER + ORDER];
  const int objStride = (int)sizeof src[0], rowStride = (int)sizeof src[0][0], elemStride = (int)sizeof(float);

  VlkStatusCode status[COUNT];
  VlkStatusCode st = vlkmInvert_ma_32f(&src[0][0][0], objStride, rowStride, elemStride, buffer, &dst[0][0][0],
                                       objStride, rowStride, elemStride, ORDER, COUNT);
  if (st == vlkStatusOk) {
    for (int k = 0; k < COUNT; ++k) status[k] = vlkStatusOk;
  } else if (st == vlkStatusSingular) {
    /* At least one matrix is singular: an array run stops at the first one
     * (a run split across threads at the first one of each part), leaving the
     * rest unwritten. Invert one matrix at a time to tell which ones. */
    printf("batch inverse: some matrix is singular (status %d); one at a time:\n", st);
    for (int k = 0; k < COUNT; ++k) {
      status[k] = vlkmInvert_m_32f(&src[k][0][0], rowStride, elemStride, buffer, &dst[k][0][0], rowStride,
                                   elemStride, ORDER);
      if (status[k] != vlkStatusOk && status[k] != vlkStatusSingular) {
        printf("vlkmInvert_m_32f failed: %d\n", status[k]);
        return 1;
      }
    }
  } else {
    printf("vlkmInvert_ma_32f failed: %d\n", st);
    return 1;
  }

  int inverted = 0;
  for (int k = 0; k < COUNT; ++k) {
    if (status[k] == vlkStatusSingular) {
      printf("matrix %d: singular, no inverse\n", k);
      continue;
    }
    ++inverted;
    printf("matrix %d: inverse\n", k);
    print_rows(dst[k]);
  }
  printf("%d of %d matrices inverted\n", inverted, COUNT);
  return 0;
}
