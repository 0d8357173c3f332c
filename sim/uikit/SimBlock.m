#import "SimBlock.h"

/* The layout every block starts with. */
typedef struct {
  void *isa;
  int flags;
  int reserved;
  void (*invoke)(void *block, id argument);
} SimBlockLiteral;

enum { SimBlockIsGlobal = 1 << 28 };

/* A blocks runtime's, where the process has one (weak: GNUstep Base defines them, GCC's
 * libobjc does not). */
extern void *_Block_copy(const void *block) __attribute__((weak));
extern void _Block_release(const void *block) __attribute__((weak));

void *SimBlockCopy(id block)
{
  if (block == nil) {
    return NULL;
  }
  if (_Block_copy != NULL) {
    return _Block_copy(block);
  }
  SimBlockLiteral *literal = (SimBlockLiteral *)block;
  if ((literal->flags & SimBlockIsGlobal) == 0 || literal->invoke == NULL) {
    [NSException raise:NSInvalidArgumentException
                format:@"a handler that is not a global block cannot be kept without a blocks runtime"];
  }
  return literal;
}

void SimBlockRelease(void *block)
{
  if (block != NULL && _Block_release != NULL) {
    _Block_release(block);
  }
}

void SimBlockCallWithObject(void *block, id argument)
{
  if (block != NULL) {
    SimBlockLiteral *literal = block;
    literal->invoke(literal, argument);
  }
}
