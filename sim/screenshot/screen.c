/*
 * Releases everything a screen owns, working from the innermost texts out to the arrays that hold
 * them, because each array is needed to reach its elements' pointers.
 */
#include "screen.h"

#include <stdlib.h>
#include <string.h>

/* Frees the contents but not `s` itself, which stays the caller's. Each count must match its
   array, and absent texts must be NULL. */
void screen_free(screen *s)
{
  for (size_t i = 0; i < s->section_count; i++) {
    screen_section *section = &s->sections[i];
    for (size_t j = 0; j < section->row_count; j++) {
      free(section->rows[j].title);
      free(section->rows[j].right);
    }
    free(section->rows);
    free(section->header);
    free(section->footer);
  }
  free(s->sections);
  for (size_t i = 0; i < s->item_count; i++) {
    for (size_t j = 0; j < s->items[i].run_count; j++) {
      free(s->items[i].runs[j].text);
      free(s->items[i].runs[j].colour);
    }
    free(s->items[i].runs);
    free(s->items[i].sender);
  }
  free(s->items);
  if (s->alert != NULL) {
    for (size_t i = 0; i < s->alert->field_count; i++) {
      free(s->alert->fields[i].text);
      free(s->alert->fields[i].placeholder);
    }
    for (size_t i = 0; i < s->alert->button_count; i++) {
      free(s->alert->buttons[i].title);
    }
    free(s->alert->fields);
    free(s->alert->buttons);
    free(s->alert->title);
    free(s->alert->message);
    free(s->alert);
  }
  /* The recursive call leaves the covered struct's own memory allocated, so it is freed here. */
  if (s->covered != NULL) {
    screen_free(s->covered);
    free(s->covered);
  }
  free(s->title);
  free(s->back);
  free(s->right);
  /* Zeroed counts and pointers make a second call on the same screen do nothing. */
  memset(s, 0, sizeof *s);
}
