/* The compiler's own answers: @encode of each type the binding can pass. */
#import <Foundation/Foundation.h>
#include <stdbool.h>
#include <string.h>

#import "UIKit.h"
#include "CompilerEncodings.h"

typedef void (*SimFunction)(void);

#define ROW(type) {#type, @encode(type)}

static const struct {
  const char *type;
  const char *encoding;
} kRows[] = {
    ROW(void), ROW(char), ROW(signed char), ROW(unsigned char), ROW(short), ROW(unsigned short), ROW(int),
    ROW(unsigned int), ROW(long), ROW(unsigned long), ROW(long long), ROW(unsigned long long), ROW(float),
    ROW(double), ROW(bool), ROW(BOOL), ROW(NSInteger), ROW(NSUInteger), ROW(NSStringEncoding), ROW(id), ROW(Class),
    ROW(SEL), ROW(void *), ROW(const void *), ROW(id *), ROW(const id *), ROW(char *), ROW(const char *),
    ROW(unsigned char *), ROW(int *), ROW(const int *), ROW(unichar *), ROW(SimFunction), ROW(NSRange),
    ROW(NSRange *), ROW(CGPoint), ROW(CGSize), ROW(CGRect), ROW(CGRect *), ROW(CGRect **), ROW(const CGRect *),
};

const char *compiler_encoding(const char *type)
{
  for (size_t i = 0; i < sizeof kRows / sizeof kRows[0]; ++i) {
    if (strcmp(kRows[i].type, type) == 0) {
      return kRows[i].encoding;
    }
  }
  return NULL;
}
