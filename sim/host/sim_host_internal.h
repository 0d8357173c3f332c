/* What the host's units share among themselves and never hand out. */
#ifndef SIM_HOST_INTERNAL_H
#define SIM_HOST_INTERNAL_H

#import <Foundation/Foundation.h>

#define SIM_HOST_INTERNAL __attribute__((visibility("hidden")))

/* A retaining setter's body: keeps `value`, lets go of what `*field` held. */
static inline void SimHostAssign(id *field, id value)
{
  [value retain];
  [*field release];
  *field = value;
}

#endif
