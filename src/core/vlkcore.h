/* vlkcore: the small core library that vlkm imports.
 *
 * vlkm asks it three things: how many threads it may use, whether a processor
 * feature is present, and the size of the largest cache. The control functions
 * (vlkcoreSet..., vlkcoreGet...) let programs and tests fix those answers and
 * observe how often the thread count was asked for.
 */
#ifndef VLKCORE_H
#define VLKCORE_H

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define VLKCORE_API __attribute__((visibility("default")))
#else
#define VLKCORE_API
#endif

/* Number of threads vlkm may use for one call. By default the OpenMP runtime's
 * maximum thread count, clamped to [1, 256]. */
VLKCORE_API int ownGetNumThreads(void);

/* Processor-feature query. Mask 0x80 stands for SSE4.1 on x86-64: nonzero when
 * the processor has it (always the case where vlkm runs, since it is built for
 * SSE4.1). Any other mask answers 0. The second argument is reserved (0). */
VLKCORE_API int ownGetFeature(int mask, int reserved);

/* Writes the size in bytes of the largest data cache through pSizeBytes (0 when
 * unknown). Returns 0, or -8 for a null pointer. */
VLKCORE_API int vlkGetMaxCacheSizeB(int* pSizeBytes);

/* ---- control surface ---------------------------------------------------- */

/* Fixes the answer of ownGetNumThreads (any value, also 0 or negative);
 * vlkcoreResetNumThreads returns to the default. */
VLKCORE_API void vlkcoreSetNumThreads(int n);
VLKCORE_API void vlkcoreResetNumThreads(void);

/* Fixes the answer of ownGetFeature(0x80, 0) to 0 or nonzero; a negative value
 * returns to the probed answer. */
VLKCORE_API void vlkcoreSetFeature(int answer);

/* Number of ownGetNumThreads calls made so far by the calling thread. */
VLKCORE_API long long vlkcoreGetNumThreadsQueries(void);

#ifdef __cplusplus
}
#endif

#endif
