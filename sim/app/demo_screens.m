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
  Show("The settings screen after the user's changes:");
  surprises += Expect(sim_ui_back() == SIM_UI_OK, "the user goes back");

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
