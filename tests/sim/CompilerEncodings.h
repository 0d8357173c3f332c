/* The type encodings GCC's Objective-C compiler writes, by the C spelling of the type. */
#ifndef VELMUTE_TESTS_COMPILER_ENCODINGS_H
#define VELMUTE_TESTS_COMPILER_ENCODINGS_H

#ifdef __cplusplus
extern "C" {
#endif

/* @encode of the type spelled `type` ("const char *"), or NULL for a type not in the table. */
const char *compiler_encoding(const char *type);

#ifdef __cplusplus
}
#endif

#endif
