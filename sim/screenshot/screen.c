#include "screen.h"

#include <stdlib.h>
#include <string.h>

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
  free(s->title);
  free(s->back);
  free(s->right);
  memset(s, 0, sizeof *s);
}
