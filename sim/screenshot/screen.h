/* A screen as plain C data: what the drawing needs, read once from the model. */
#ifndef SIM_SCREEN_H
#define SIM_SCREEN_H

#include <stdbool.h>
#include <stddef.h>

typedef enum { SCREEN_ROW_SWITCH, SCREEN_ROW_VALUE, SCREEN_ROW_CHECK } screen_row_kind;

/* Every text is UTF-8, owned by the screen; optional ones are NULL when absent. */
typedef struct {
  char *title;
  screen_row_kind kind;
  bool on;
  char *right;
  bool disclosure;
  bool checked;
} screen_row;

typedef struct {
  char *header;
  char *footer;
  screen_row *rows;
  size_t row_count;
} screen_section;

typedef struct {
  char *title;
  char *back;
  char *right;
  screen_section *sections;
  size_t section_count;
} screen;

void screen_free(screen *s);

#endif
