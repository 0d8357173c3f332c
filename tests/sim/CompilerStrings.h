/* Strings as GCC's Objective-C compiler lays them out (@"..."), with their UTF-8 text. */
#ifndef VELMUTE_TESTS_COMPILER_STRINGS_H
#define VELMUTE_TESTS_COMPILER_STRINGS_H

#include <stddef.h>

#include <objc/objc.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The number of strings in the table. */
size_t compiler_string_count(void);
/* The string at `index` (below the count), made by the compiler. */
id compiler_string(size_t index);
/* The same string's text as the C literal it was written as. */
const char *compiler_string_text(size_t index);

#ifdef __cplusplus
}
#endif

#endif
