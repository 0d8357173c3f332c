/* The compiler's own string objects, each beside its text as a C string. */
#import <Foundation/Foundation.h>

#include "CompilerStrings.h"

#define ROW(text) {@text, text}

static const struct {
  NSString *string;
  const char *text;
} kRows[] = {
    ROW(""), ROW("wxid_abc123"), ROW("代购"), ROW("é"), ROW("aé"), ROW("éa"), ROW("éaé"), ROW("优惠:代购"),
    ROW("代购:ab"), ROW("wxid_bob:今天"), ROW("abcdefgh€"), ROW("🧧"), ROW("a😀b:😀"), ROW("12345678901234é"),
};

size_t compiler_string_count(void)
{
  return sizeof kRows / sizeof kRows[0];
}

id compiler_string(size_t index)
{
  return kRows[index].string;
}

const char *compiler_string_text(size_t index)
{
  return kRows[index].text;
}
