/* The device's clock: time() as the library reads it, moved forward by the shell's clock
 * command so a timed block can be seen to end without waiting. The offset lives in the
 * environment, so a relaunch (a new process by execv) keeps the same clock. An exported
 * time here comes before libc's in the lookup order of any program linked against
 * libsimdevice, as its dlopen does. */
#define _GNU_SOURCE
#include "sim_device.h"

#include <stdio.h>
#include <stdlib.h>
#include <sys/time.h>
#include <time.h>

static const char OffsetVariable[] = "SIM_DEVICE_CLOCK_OFFSET";

long long sim_device_clock_offset(void)
{
  const char *text = getenv(OffsetVariable);
  return text != NULL ? strtoll(text, NULL, 10) : 0;
}

int sim_device_advance_clock(long long seconds)
{
  char text[32];
  snprintf(text, sizeof text, "%lld", sim_device_clock_offset() + seconds);
  return setenv(OffsetVariable, text, 1);
}

__attribute__((visibility("default"))) time_t time(time_t *out)
{
  struct timeval now;
  gettimeofday(&now, NULL);
  time_t moved = (time_t)(now.tv_sec + sim_device_clock_offset());
  if (out != NULL) {
    *out = moved;
  }
  return moved;
}
