/* What the demo's user sees and touches, through the simulated device's screens. */
#import <Foundation/Foundation.h>
#include "demo_screens.h"
#include "sim_ui.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void Print(const char *line)
{
  printf("%s\n", line);
}

/* Prints the top screen as drawn, indented. */
static void Show(const char *caption)
{
  char *drawn = sim_ui_draw();
  printf("\n%s\n", caption);
  NSArray *lines = [[NSString stringWithUTF8String:drawn != NULL ? drawn : ""] componentsSeparatedByString:@"\n"];
  for (NSString *line in lines) {
    if ([line length] > 0) {
      printf("  | %s\n", [line UTF8String]);
    }
  }
  free(drawn);
}

static BOOL Drawn(const char *line)
{
  char *drawn = sim_ui_draw();
  NSArray *lines = [[NSString stringWithUTF8String:drawn != NULL ? drawn : ""] componentsSeparatedByString:@"\n"];
  free(drawn);
  return [lines containsObject:[NSString stringWithUTF8String:line]];
}

static int Expect(BOOL ok, const char *what)
{
  if (!ok) {
    printf("  <- NOT as expected: %s\n", what);
  }
  return ok ? 0 : 1;
}

static BOOL TopIs(const char *className)
{
  char *top = sim_ui_top_class();
  BOOL is = top != NULL && strcmp(top, className) == 0;
  free(top);
  return is;
}

static const char *const switches[] = {"开启私聊消息屏蔽", "开启群消息屏蔽", "开启消息屏蔽", "开启屏蔽提醒"};

/* The settings screen is on top: the user turns each switch on. */
static int TurnSwitchesOn(int noticesOn)
{
  int surprises = 0;
  size_t count = noticesOn ? 4 : 3;
  for (size_t i = 0; i < count; i++) {
    char on[128];
    snprintf(on, sizeof on, "  %s  [on]", switches[i]);
    printf("  The user turns on \"%s\".\n", switches[i]);
    surprises += Expect(sim_ui_flip(switches[i]) == SIM_UI_OK, "the switch is there to flip");
    surprises += Expect(Drawn(on), "the switch shows on");
  }
  return surprises;
}

/* The settings screen is on top: the user opens a list row's picker, ticks `name` and taps
 * "完成"; the row then shows `count`. */
static int ChooseInPicker(const char *row, const char *name, const char *count)
{
  int surprises = 0;
  char line[160];
  printf("  The user taps \"%s\".\n", row);
  surprises += Expect(sim_ui_tap(row) == SIM_UI_OK && TopIs("MultiSelectContactsViewController"),
                      "the row opens the host's contact picker");
  Show("The host's contact picker, with Velmute's \"完成\" button:");
  surprises += Expect(Drawn("right: 完成"), "the picker has the 完成 button");
  printf("  The user ticks \"%s\" and taps \"完成\".\n", name);
  surprises += Expect(sim_ui_tap(name) == SIM_UI_OK, "the contact is listed to tick");
  surprises += Expect(sim_ui_tap("完成") == SIM_UI_OK && TopIs("VelmuteViewController"),
                      "完成 closes the picker");
  snprintf(line, sizeof line, "  %s  %s >", row, count);
  surprises += Expect(Drawn(line), "the row counts the choice");
  return surprises;
}

/* From the host's settings page: the user opens the member's contact page and turns on
 * "屏蔽此人消息". */
static int BlockFromContactPage(const char *userName)
{
  int surprises = 0;
  surprises += Expect(sim_ui_open_contact(userName) == SIM_UI_OK, "the contact's page opens");
  Show("The member's contact page (资料设置), with Velmute's switch:");
  Print("  The user turns on \"屏蔽此人消息\".");
  surprises += Expect(sim_ui_flip("屏蔽此人消息") == SIM_UI_OK, "the switch is on the contact page");
  surprises += Expect(Drawn("  屏蔽此人消息  [on]"), "the switch shows on");
  surprises += Expect(sim_ui_back() == SIM_UI_OK, "the user goes back");
  return surprises;
}

int sim_demo_walk_screens(int noticesOn)
{
  NSAutoreleasePool *pool = [[NSAutoreleasePool alloc] init];
  int surprises = 0;
  surprises += Expect(sim_ui_launch() == SIM_UI_OK && sim_ui_open_settings() == SIM_UI_OK,
                      "the host's settings page opens");
  Show("The host's settings page (我 > 设置):");
  surprises += Expect(Drawn("  消息屏蔽  版本1.0-3 >"), "the entry 消息屏蔽 with 版本1.0-3 is there");

  Print("  The user taps \"消息屏蔽\".");
  surprises += Expect(sim_ui_tap("消息屏蔽") == SIM_UI_OK, "the entry can be tapped");
  surprises += Expect(TopIs("VelmuteViewController"), "the settings screen opens");
  Show("Velmute's settings screen, as it opens:");
  surprises += TurnSwitchesOn(noticesOn);
  surprises += ChooseInPicker("已屏蔽群列表", "Deals & Coupons", "已选 1 个群");
  surprises += ChooseInPicker("已屏蔽用户列表", "Promo Bot", "已选 1 位好友");
  Show("The settings screen after the user's changes:");
  surprises += Expect(sim_ui_back() == SIM_UI_OK, "the user goes back");
  surprises += BlockFromContactPage("wxid_dave");

  /* The demo installs the plugin manager beside Velmute. */
  surprises += Expect(sim_ui_open_plugin_list() == SIM_UI_OK, "the plugin manager's list opens");
  Show("The plugin manager's list:");
  surprises += Expect(Drawn("  消息屏蔽  1.0-3 >"), "the screen is registered with the plugin manager");
  Print("  The user taps \"消息屏蔽\".");
  surprises += Expect(sim_ui_tap("消息屏蔽") == SIM_UI_OK && TopIs("VelmuteViewController"),
                      "the plugin manager opens the settings screen by its class name");
  Show("The settings screen, opened from the plugin manager:");
  [pool release];
  return surprises;
}
