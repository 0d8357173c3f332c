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

/* A stretch of a chat item's text in one look. */
typedef struct {
  char *text;
  char *colour; /* "#RRGGBB" as the host's markup gives it, or NULL */
  bool link;
} screen_run;

typedef enum { SCREEN_ITEM_MESSAGE, SCREEN_ITEM_NOTICE } screen_item_kind;

/* One thing a chat shows: a message from the other side, or a notice in its middle. */
typedef struct {
  screen_item_kind kind;
  char *sender; /* a group member's name above the message, or NULL */
  screen_run *runs;
  size_t run_count;
} screen_item;

typedef enum { SCREEN_BUTTON_DEFAULT, SCREEN_BUTTON_CANCEL, SCREEN_BUTTON_DESTRUCTIVE } screen_button_style;

typedef struct {
  char *text;
  char *placeholder; /* or NULL */
} screen_field;

typedef struct {
  char *title;
  screen_button_style style;
} screen_button;

/* An alert over the screen: a box in its middle, the screen dimmed below it; an action
 * sheet (`sheet`) is a panel at its bottom instead. */
typedef struct {
  bool sheet;
  char *title;
  char *message; /* or NULL */
  screen_field *fields;
  size_t field_count;
  screen_button *buttons;
  size_t button_count;
} screen_alert;

/* A table screen (sections) or, when `chat` is set, a chat (items); with `alert`, the alert
 * over `covered` (or over nothing). */
typedef struct screen screen;
struct screen {
  char *title;
  char *back;
  char *right;
  screen_section *sections;
  size_t section_count;
  bool chat;
  screen_item *items;
  size_t item_count;
  screen_alert *alert;
  screen *covered;
};

void screen_free(screen *s);

#endif
