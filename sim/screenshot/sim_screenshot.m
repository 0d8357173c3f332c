#include "sim_screenshot.h"

#include "screen_draw.h"
#include "screen_model.h"

#import <Foundation/Foundation.h>

#include <errno.h>
#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static const double kScale = 2.0;
/* cairo's image surfaces hold at most this many pixels a side. */
static const double kMaxPixels = 32767.0;

static __thread char lastError[512];

static int failure(int code, const char *format, ...)
{
  va_list args;
  va_start(args, format);
  vsnprintf(lastError, sizeof lastError, format, args);
  va_end(args);
  return code;
}

const char *sim_screenshot_error(void)
{
  return lastError;
}

static cairo_status_t write_to_file(void *file, const unsigned char *data, unsigned int length)
{
  return fwrite(data, 1, length, file) == length ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

/* Writes the PNG beside `path` and renames it into place, so a failed write never leaves
 * half a picture (or destroys the previous one). */
static int write_png(cairo_surface_t *surface, const char *path)
{
  size_t size = strlen(path) + sizeof ".partial";
  char *partial = malloc(size);
  if (partial == NULL) {
    return failure(SIM_SCREENSHOT_WRITE_FAILED, "%s: out of memory", path);
  }
  snprintf(partial, size, "%s.partial", path);
  int code = SIM_SCREENSHOT_OK;
  FILE *file = fopen(partial, "wb");
  if (file == NULL) {
    code = failure(SIM_SCREENSHOT_WRITE_FAILED, "%s: %s", partial, strerror(errno));
  } else {
    cairo_status_t status = cairo_surface_write_to_png_stream(surface, write_to_file, file);
    int closed = fclose(file);
    if (status != CAIRO_STATUS_SUCCESS || closed != 0) {
      code = failure(SIM_SCREENSHOT_WRITE_FAILED, "%s: %s", partial,
                     status != CAIRO_STATUS_SUCCESS ? cairo_status_to_string(status) : strerror(errno));
    } else if (rename(partial, path) != 0) {
      code = failure(SIM_SCREENSHOT_WRITE_FAILED, "%s: %s", path, strerror(errno));
    }
    if (code != SIM_SCREENSHOT_OK) {
      unlink(partial);
    }
  }
  free(partial);
  return code;
}

/* The content's height in points, measured on a surface of the picture's scale. */
static double measure(const screen *s)
{
  cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
  cairo_t *cr = cairo_create(surface);
  cairo_scale(cr, kScale, kScale);
  double height = screen_draw(cr, s, false);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return height;
}

static int render(const screen *s, const char *path)
{
  const double height = ceil(measure(s) * kScale);
  if (height > kMaxPixels) {
    return failure(SIM_SCREENSHOT_TOO_TALL, "the screen is %.0f pixels tall, more than %.0f", height, kMaxPixels);
  }
  cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, (int)(SCREEN_WIDTH * kScale), (int)height);
  cairo_t *cr = cairo_create(surface);
  cairo_scale(cr, kScale, kScale);
  screen_draw(cr, s, true);
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  int code = status == CAIRO_STATUS_SUCCESS
                 ? write_png(surface, path)
                 : failure(SIM_SCREENSHOT_DRAW_FAILED, "drawing failed: %s", cairo_status_to_string(status));
  cairo_surface_destroy(surface);
  return code;
}

int sim_screenshot_png(void *model, const char *path)
{
  lastError[0] = '\0';
  if (model == NULL || path == NULL || path[0] == '\0') {
    return failure(SIM_SCREENSHOT_BAD_ARGUMENT, model == NULL ? "no model" : "no file name");
  }
  NSAutoreleasePool *pool = [[NSAutoreleasePool alloc] init];
  screen s;
  char problem[256];
  int code;
  if (screen_read_model(model, &s, problem, sizeof problem) != 0) {
    code = failure(SIM_SCREENSHOT_BAD_MODEL, "%s", problem);
  } else {
    code = render(&s, path);
    screen_free(&s);
  }
  [pool release];
  return code;
}
