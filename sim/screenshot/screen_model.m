#include "screen_model.h"

#import <Foundation/Foundation.h>

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef struct {
  char *text;
  size_t size;
  int failed;
} problem_sink;

static void fail(problem_sink *sink, const char *place, const char *format, ...)
{
  if (sink->failed) {
    return;
  }
  sink->failed = 1;
  int used = snprintf(sink->text, sink->size, "%s: ", place);
  if (used < 0 || (size_t)used >= sink->size) {
    return;
  }
  va_list args;
  va_start(args, format);
  vsnprintf(sink->text + used, sink->size - (size_t)used, format, args);
  va_end(args);
}

static char *copy_text(NSString *text)
{
  const char *utf8 = [text UTF8String];
  return strdup(utf8 != NULL ? utf8 : "");
}

/* A string under `key`; NULL when absent (a failure when `required`). */
static char *read_text(NSDictionary *dict, NSString *key, BOOL required, const char *place, problem_sink *sink)
{
  id value = [dict objectForKey:key];
  if (value == nil) {
    if (required) {
      fail(sink, place, "\"%s\" is missing", [key UTF8String]);
    }
    return NULL;
  }
  if (![value isKindOfClass:[NSString class]]) {
    fail(sink, place, "\"%s\" is not a string", [key UTF8String]);
    return NULL;
  }
  return copy_text(value);
}

/* A BOOL under `key`; NO when absent. */
static bool read_flag(NSDictionary *dict, NSString *key, const char *place, problem_sink *sink)
{
  id value = [dict objectForKey:key];
  if (value == nil) {
    return false;
  }
  if (![value isKindOfClass:[NSNumber class]]) {
    fail(sink, place, "\"%s\" is not a number", [key UTF8String]);
    return false;
  }
  return [value boolValue] ? true : false;
}

static NSArray *read_array(NSDictionary *dict, NSString *key, const char *place, problem_sink *sink)
{
  id value = [dict objectForKey:key];
  if (![value isKindOfClass:[NSArray class]]) {
    fail(sink, place, value == nil ? "\"%s\" is missing" : "\"%s\" is not an array", [key UTF8String]);
    return nil;
  }
  return value;
}

static void read_row(id model, screen_row *row, const char *place, problem_sink *sink)
{
  if (![model isKindOfClass:[NSDictionary class]]) {
    fail(sink, place, "not a dictionary");
    return;
  }
  row->title = read_text(model, @"title", YES, place, sink);
  char *kind = read_text(model, @"kind", YES, place, sink);
  if (kind != NULL) {
    if (strcmp(kind, "switch") == 0) {
      row->kind = SCREEN_ROW_SWITCH;
    } else if (strcmp(kind, "value") == 0) {
      row->kind = SCREEN_ROW_VALUE;
    } else if (strcmp(kind, "check") == 0) {
      row->kind = SCREEN_ROW_CHECK;
    } else {
      fail(sink, place, "kind \"%s\" is not switch, value or check", kind);
    }
    free(kind);
  }
  row->on = read_flag(model, @"on", place, sink);
  row->right = read_text(model, @"right", NO, place, sink);
  row->disclosure = read_flag(model, @"disclosure", place, sink);
  row->checked = read_flag(model, @"checked", place, sink);
}

static void read_section(id model, screen_section *section, const char *place, problem_sink *sink)
{
  if (![model isKindOfClass:[NSDictionary class]]) {
    fail(sink, place, "not a dictionary");
    return;
  }
  section->header = read_text(model, @"header", NO, place, sink);
  section->footer = read_text(model, @"footer", NO, place, sink);
  NSArray *rows = read_array(model, @"rows", place, sink);
  if (rows == nil) {
    return;
  }
  NSUInteger count = [rows count];
  section->rows = calloc(count > 0 ? count : 1, sizeof *section->rows);
  if (section->rows == NULL) {
    fail(sink, place, "out of memory");
    return;
  }
  section->row_count = count;
  for (NSUInteger i = 0; i < count && !sink->failed; i++) {
    char rowPlace[96];
    snprintf(rowPlace, sizeof rowPlace, "%s.rows[%lu]", place, (unsigned long)i);
    read_row([rows objectAtIndex:i], &section->rows[i], rowPlace, sink);
  }
}

static void read_run(id model, screen_run *run, const char *place, problem_sink *sink)
{
  if (![model isKindOfClass:[NSDictionary class]]) {
    fail(sink, place, "not a dictionary");
    return;
  }
  run->text = read_text(model, @"text", YES, place, sink);
  run->colour = read_text(model, @"colour", NO, place, sink);
  run->link = read_flag(model, @"link", place, sink);
}

/* A message's "text" is its one run; a notice has "runs". */
static void read_item(id model, screen_item *item, const char *place, problem_sink *sink)
{
  if (![model isKindOfClass:[NSDictionary class]]) {
    fail(sink, place, "not a dictionary");
    return;
  }
  char *kind = read_text(model, @"kind", YES, place, sink);
  if (kind == NULL) {
    return;
  }
  BOOL notice = strcmp(kind, "notice") == 0;
  if (!notice && strcmp(kind, "message") != 0) {
    fail(sink, place, "kind \"%s\" is not message or notice", kind);
  }
  free(kind);
  item->kind = notice ? SCREEN_ITEM_NOTICE : SCREEN_ITEM_MESSAGE;
  item->sender = read_text(model, @"sender", NO, place, sink);
  if (!notice) {
    item->runs = calloc(1, sizeof *item->runs);
    if (item->runs == NULL) {
      fail(sink, place, "out of memory");
      return;
    }
    item->run_count = 1;
    item->runs[0].text = read_text(model, @"text", YES, place, sink);
    return;
  }
  NSArray *runs = read_array(model, @"runs", place, sink);
  if (runs == nil) {
    return;
  }
  item->runs = calloc([runs count] > 0 ? [runs count] : 1, sizeof *item->runs);
  if (item->runs == NULL) {
    fail(sink, place, "out of memory");
    return;
  }
  item->run_count = [runs count];
  for (NSUInteger i = 0; i < item->run_count && !sink->failed; i++) {
    char runPlace[64];
    snprintf(runPlace, sizeof runPlace, "%s.runs[%lu]", place, (unsigned long)i);
    read_run([runs objectAtIndex:i], &item->runs[i], runPlace, sink);
  }
}

static void read_items(NSArray *items, screen *out, problem_sink *sink)
{
  out->chat = true;
  out->items = calloc([items count] > 0 ? [items count] : 1, sizeof *out->items);
  if (out->items == NULL) {
    fail(sink, "model", "out of memory");
    return;
  }
  out->item_count = [items count];
  for (NSUInteger i = 0; i < out->item_count && !sink->failed; i++) {
    char place[32];
    snprintf(place, sizeof place, "messages[%lu]", (unsigned long)i);
    read_item([items objectAtIndex:i], &out->items[i], place, sink);
  }
}

static void read_screen(id dict, screen *out, const char *place, problem_sink *sink, int depth);

static void read_field(id model, screen_field *field, const char *place, problem_sink *sink)
{
  if (![model isKindOfClass:[NSDictionary class]]) {
    fail(sink, place, "not a dictionary");
    return;
  }
  field->text = read_text(model, @"text", YES, place, sink);
  field->placeholder = read_text(model, @"placeholder", NO, place, sink);
}

static void read_button(id model, screen_button *button, const char *place, problem_sink *sink)
{
  if (![model isKindOfClass:[NSDictionary class]]) {
    fail(sink, place, "not a dictionary");
    return;
  }
  button->title = read_text(model, @"title", YES, place, sink);
  char *style = read_text(model, @"style", NO, place, sink);
  if (style == NULL || strcmp(style, "default") == 0) {
    button->style = SCREEN_BUTTON_DEFAULT;
  } else if (strcmp(style, "cancel") == 0) {
    button->style = SCREEN_BUTTON_CANCEL;
  } else if (strcmp(style, "destructive") == 0) {
    button->style = SCREEN_BUTTON_DESTRUCTIVE;
  } else {
    fail(sink, place, "style \"%s\" is not default, cancel or destructive", style);
  }
  free(style);
}

static void read_alert(id model, screen *out, problem_sink *sink)
{
  if (![model isKindOfClass:[NSDictionary class]]) {
    fail(sink, "alert", "not a dictionary");
    return;
  }
  screen_alert *alert = calloc(1, sizeof *alert);
  if (alert == NULL) {
    fail(sink, "alert", "out of memory");
    return;
  }
  out->alert = alert;
  char *style = read_text(model, @"style", NO, "alert", sink);
  if (style != NULL) {
    alert->sheet = strcmp(style, "sheet") == 0;
    if (!alert->sheet && strcmp(style, "alert") != 0) {
      fail(sink, "alert", "style \"%s\" is not alert or sheet", style);
    }
    free(style);
  }
  alert->title = read_text(model, @"title", YES, "alert", sink);
  alert->message = read_text(model, @"message", NO, "alert", sink);
  NSArray *fields = read_array(model, @"fields", "alert", sink);
  NSArray *actions = sink->failed ? nil : read_array(model, @"actions", "alert", sink);
  if (sink->failed) {
    return;
  }
  alert->fields = calloc([fields count] > 0 ? [fields count] : 1, sizeof *alert->fields);
  alert->buttons = calloc([actions count] > 0 ? [actions count] : 1, sizeof *alert->buttons);
  if (alert->fields == NULL || alert->buttons == NULL) {
    fail(sink, "alert", "out of memory");
    return;
  }
  alert->field_count = [fields count];
  alert->button_count = [actions count];
  for (NSUInteger i = 0; i < alert->field_count && !sink->failed; i++) {
    char place[40];
    snprintf(place, sizeof place, "alert.fields[%lu]", (unsigned long)i);
    read_field([fields objectAtIndex:i], &alert->fields[i], place, sink);
  }
  for (NSUInteger i = 0; i < alert->button_count && !sink->failed; i++) {
    char place[40];
    snprintf(place, sizeof place, "alert.actions[%lu]", (unsigned long)i);
    read_button([actions objectAtIndex:i], &alert->buttons[i], place, sink);
  }
}

int screen_read_model(void *model, screen *out, char *problem, size_t problemSize)
{
  problem_sink sink = {problem, problemSize, 0};
  memset(out, 0, sizeof *out);
  read_screen((id)model, out, "model", &sink, 0);
  if (sink.failed) {
    screen_free(out);
    return -1;
  }
  return 0;
}

/* One screen of the model; an alert's covered screen is read the same way, one level deep. */
static void read_screen(id dict, screen *out, const char *place, problem_sink *sink, int depth)
{
  if (![dict isKindOfClass:[NSDictionary class]]) {
    fail(sink, place, "not a dictionary");
    return;
  }
  out->title = read_text(dict, @"title", YES, place, sink);
  out->back = read_text(dict, @"back", NO, place, sink);
  out->right = read_text(dict, @"right", NO, place, sink);
  if ([dict objectForKey:@"messages"] != nil) {
    NSArray *items = read_array(dict, @"messages", place, sink);
    if (items != nil) {
      read_items(items, out, sink);
    }
  }
  NSArray *sections = out->chat || sink->failed ? nil : read_array(dict, @"sections", place, sink);
  if (sections != nil) {
    NSUInteger count = [sections count];
    out->sections = calloc(count > 0 ? count : 1, sizeof *out->sections);
    if (out->sections == NULL) {
      fail(sink, place, "out of memory");
    } else {
      out->section_count = count;
    }
    for (NSUInteger i = 0; i < out->section_count && !sink->failed; i++) {
      char sectionPlace[48];
      snprintf(sectionPlace, sizeof sectionPlace, "%s%ssections[%lu]", depth > 0 ? place : "", depth > 0 ? "." : "",
               (unsigned long)i);
      read_section([sections objectAtIndex:i], &out->sections[i], sectionPlace, sink);
    }
  }
  if ([dict objectForKey:@"alert"] != nil && !sink->failed) {
    read_alert([dict objectForKey:@"alert"], out, sink);
  }
  id covered = [dict objectForKey:@"covered"];
  if (covered != nil && !sink->failed) {
    if (depth > 0) {
      fail(sink, place, "a covered screen covers another");
      return;
    }
    out->covered = calloc(1, sizeof *out->covered);
    if (out->covered == NULL) {
      fail(sink, place, "out of memory");
      return;
    }
    read_screen(covered, out->covered, "covered", sink, depth + 1);
  }
}
