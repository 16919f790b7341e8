// assert.h: programmer mistakes stop a debug build with a message that says what to do instead.
#pragma once

#include <cstdio>
#include <cstdlib>

#ifdef NDEBUG
#define NABIH_ASSERT(cond) ((void)0)
#else
#define NABIH_ASSERT(cond)                                                                                             \
    ((cond) ? (void)0                                                                                                  \
            : (std::fprintf(stderr, "%s:%d: assertion failed: %s\n", __FILE__, __LINE__, #cond), std::abort()))
#endif
